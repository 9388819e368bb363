/*
 * Keeps one process-wide set of skin colours, the designed light set until SetCurrent replaces it,
 * and uses it to fill @name tokens in style sheets and to tint tool bar icons. A later SetCurrent
 * does not update results: a sheet or icon already made keeps the colours it was made with.
 */
#include "widgets/skinstyle.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <map>

namespace ochebox {

namespace {

SkinColours& Active()
{
    // Initialised on first use, so Current may be called before any SetCurrent.
    static SkinColours colours = SkinStyle::Designed();
    return colours;
}

} // namespace

SkinColours SkinStyle::Designed()
{
    SkinColours c;
    c.screen = QColor(212, 212, 225);
    c.bar = QColor(236, 236, 244);
    c.panel = QColor(246, 246, 250);
    c.card = Qt::white;
    c.text = Qt::black;
    c.muted = QColor(96, 96, 110);
    c.border = QColor(180, 180, 196);
    c.fieldBorder = QColor(150, 150, 170);
    c.frame = QColor(90, 90, 106);
    c.button = QColor(250, 250, 252);
    c.buttonBorder = QColor(160, 160, 176);
    c.accent = QColor(5, 188, 88); // "counts" green, 5815301 as 0x00BBGGRR
    c.onAccent = Qt::black;
    c.good = QColor(0, 120, 56);
    c.bad = QColor(200, 0, 0);
    c.route = QColor(0, 40, 140);
    c.attempt = QColor(170, 0, 0);
    return c;
}

const SkinColours& SkinStyle::Current()
{
    return Active();
}

void SkinStyle::SetCurrent(const SkinColours& colours)
{
    Active() = colours;
}

QString SkinStyle::Css(const QColor& colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString SkinStyle::Resolve(const QString& css)
{
    const SkinColours& c = Current();
    // Built from the current colours on each call, so a sheet resolved after SetCurrent gets the
    // new values.
    const std::map<QString, QColor> names = { { QStringLiteral("screen"), c.screen }, { QStringLiteral("bar"), c.bar },
        { QStringLiteral("panel"), c.panel }, { QStringLiteral("card"), c.card }, { QStringLiteral("text"), c.text },
        { QStringLiteral("muted"), c.muted }, { QStringLiteral("border"), c.border },
        { QStringLiteral("fieldBorder"), c.fieldBorder }, { QStringLiteral("frame"), c.frame }, { QStringLiteral("button"), c.button },
        { QStringLiteral("buttonBorder"), c.buttonBorder }, { QStringLiteral("accent"), c.accent },
        { QStringLiteral("onAccent"), c.onAccent }, { QStringLiteral("good"), c.good }, { QStringLiteral("bad"), c.bad },
        { QStringLiteral("route"), c.route }, { QStringLiteral("attempt"), c.attempt } };
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    QString out;
    qsizetype last = 0;
    auto it = token.globalMatch(css);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto found = names.find(m.captured(1));
        // An unknown name is left as written, since the text before the next known token is copied
        // from last: "x @foo; y @text" becomes "x @foo; y rgb(0,0,0)" with the designed colours.
        if (found == names.end())
            continue;
        out += css.mid(last, m.capturedStart() - last);
        out += Css(found->second);
        last = m.capturedEnd();
    }
    out += css.mid(last);
    return out;
}

QIcon SkinStyle::ToolbarIcon(const QIcon& icon, int size)
{
    // The largest picture the icon has, scaled to the bar's size: an icon that
    // ships only a small picture would otherwise stay small.
    QList<QSize> sizes = icon.availableSizes();
    QSize largest(size, size);
    // The starting size is the requested one, so a wider picture is preferred and otherwise the
    // icon is asked at bar size.
    for (const QSize& s : sizes)
        if (s.width() > largest.width())
            largest = s;
    const QPixmap source
        = icon.pixmap(largest).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap out(size, size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Centres the aspect-kept picture: a 48 x 32 picture at size 24 becomes 24 x 16 and is drawn 4
    // pixels down.
    painter.drawPixmap((size - source.width()) / 2, (size - source.height()) / 2, source);
    if (Current().tintIcons) {
        // SourceIn keeps each pixel's alpha and replaces its colour, so the icon becomes a
        // silhouette in the text colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(out.rect(), Current().text);
    }
    painter.end();
    return QIcon(out);
}

} // namespace ochebox
