#include "screens/gamescreenwindow.h"

#include "screens/gamescreenlayout.h"
#include "widgets/buttonpictures.h"
#include "widgets/panelpieces.h"
#include "widgets/skinstyle.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <vector>

namespace ochebox {

namespace {

// Keeps a label's text cut to its width ("Maximilia..."), the whole text in its
// tool tip.
class ElideFilter : public QObject {
public:
    ElideFilter(QLabel* label, const QString& text)
        : QObject(label)
        , FText(text)
    {
        label->installEventFilter(this);
    }
    void SetText(QLabel* label, const QString& text)
    {
        FText = text;
        Apply(label);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
            || event->type() == QEvent::StyleChange)
            Apply(static_cast<QLabel*>(watched));
        return false;
    }

private:
    void Apply(QLabel* label)
    {
        const QString shown = label->fontMetrics().elidedText(FText, Qt::ElideRight, label->contentsRect().width());
        if (label->text() != shown)
            label->setText(shown);
        label->setToolTip(shown == FText ? QString() : FText);
    }
    QString FText;
};

} // namespace

GameScreenWindow::GameScreenWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    // The screen fills its background itself (paintEvent), once: left to Qt, a
    // window with a style sheet background is filled twice, with its palette and
    // then with the sheet's colour, which on a 4K screen is a good part of
    // painting it whole.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameScreenWindow::KeepBoardInPlace(QWidget* board)
{
    // Along every row that holds the board (or the column the board sits in),
    // each part gets the share its stretch gives it and nothing for its text:
    // a name, a score or a checkout route never pushes the board aside.
    std::vector<QLayout*> path;
    if (!GameScreenLayout::LayoutHolding(layout(), board, path))
        return;
    for (std::size_t level = 0; level < path.size(); ++level) {
        auto* box = qobject_cast<QBoxLayout*>(path[level]);
        if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft))
            continue;
        for (int i = 0; i < box->count(); ++i) {
            QLayoutItem* item = box->itemAt(i);
            std::vector<QWidget*> widgets;
            if (QWidget* w = item->widget())
                widgets.push_back(w);
            else if (QLayout* inner = item->layout())
                for (int j = 0; j < inner->count(); ++j)
                    if (QWidget* w = inner->itemAt(j)->widget())
                        widgets.push_back(w);
            for (QWidget* w : widgets) {
                QSizePolicy policy = w->sizePolicy();
                policy.setHorizontalPolicy(QSizePolicy::Ignored);
                if (w != board && item->widget() == w)
                    policy.setVerticalPolicy(QSizePolicy::Ignored); // a tall side never grows the window
                w->setSizePolicy(policy);
            }
        }
    }
}

void GameScreenWindow::ShrinkToFit(QLabel* w, int floorPixels)
{
    // Its width comes from the layout alone, never from its type, so a smaller
    // type cannot make the label narrower still.
    QSizePolicy policy = w->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    w->setSizePolicy(policy);
    FFittedLabels.push_back({ w, floorPixels, w->font().pixelSize() });
}

void GameScreenWindow::ShrinkTypeToFit(QLabel* w, int floorPixels)
{
    FFittedLabels.push_back({ w, floorPixels, w->font().pixelSize() });
}

void GameScreenWindow::FitLabels()
{
    for (const FittedLabel& fitted : FFittedLabels) {
        QLabel* w = fitted.label;
        QFont f = w->font();
        int pixels = std::max(fitted.designPixels, fitted.floorPixels);
        const int room = w->contentsRect().width() - 2 * w->margin();
        while (pixels > fitted.floorPixels) {
            f.setPixelSize(pixels);
            if (QFontMetrics(f).horizontalAdvance(w->text()) <= room)
                break;
            pixels -= 2;
        }
        f.setPixelSize(std::max(pixels, fitted.floorPixels));
        if (f != w->font())
            w->setFont(f);
    }
}

void GameScreenWindow::SetElidedText(QLabel* w, const QString& text)
{
    // The label's one filter is kept in a property (it has no meta-object of its own).
    if (auto* filter = static_cast<ElideFilter*>(w->property("ocheboxElide").value<QObject*>())) {
        filter->SetText(w, text);
        return;
    }
    QSizePolicy policy = w->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    w->setSizePolicy(policy);
    auto* filter = new ElideFilter(w, text);
    w->setProperty("ocheboxElide", QVariant::fromValue<QObject*>(filter));
    filter->SetText(w, text);
}

void GameScreenWindow::RefitLabels()
{
    for (FittedLabel& fitted : FFittedLabels)
        fitted.designPixels = fitted.label->font().pixelSize();
    FitLabels();
}

void GameScreenWindow::SetStyleFlag(QWidget* widget, const char* name, bool value)
{
    if (widget->property(name).toBool() == value && widget->property(name).isValid())
        return;
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

void GameScreenWindow::SetStyleTemplate(const QString& css)
{
    // The skin in use gives every colour; texts that a screen's sheet does not
    // colour take the skin's text colour.
    FStyleTemplate = SkinStyle::Resolve(QStringLiteral("QWidget { color: @text; }"
                                                       "QCheckBox, QRadioButton { background: transparent; }"
                                                       "QTreeWidget { background: @card; color: @text;"
                                                       " selection-background-color: @accent;"
                                                       " selection-color: @onAccent; }"
                                                       // The tool bar's controls look alike on every screen.
                                                       "ochebox--TClickLabel { background: @card;"
                                                       " border: 2px solid @fieldBorder; border-radius: 6px;"
                                                       " color: @text; }"
                                                       "ochebox--TDartEntry { background: @card;"
                                                       " border: 2px solid @fieldBorder; border-radius: 6px;"
                                                       " padding: 2px 8px; color: @text; }"
                                                       "ochebox--TDartEntry[refused=\"true\"] {"
                                                       " border: 3px solid @bad; color: @bad; }"
                                                       // So do the bars that hold them.
                                                       "QFrame#pnlToolbar, QFrame#pnlgamedown, QFrame#pnlGameDown {"
                                                       " background: @bar; border-radius: 8px; }"
                                                       "QToolButton { padding: 6px 12px; border-radius: 6px;"
                                                       " background: @button; color: @text;"
                                                       " border: 1px solid @buttonBorder; }"
                                                       "QToolButton#btncheckinThrow[ready=\"true\"] {"
                                                       " background: @accent; color: @onAccent;"
                                                       " font-weight: bold; }")
        + css);
    FStyleScale = 0.0;
    setStyleSheet(css);
    // The buttons look the same from dart to dart: kept as pictures.
    for (QToolButton* button : findChildren<QToolButton*>())
        ButtonPictures::Attach(button);
}

void GameScreenWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const double scale = std::max(0.75, std::min(width() / 1280.0, height() / 800.0));
    if (!FStyleTemplate.isEmpty() && std::abs(scale - FStyleScale) > 0.05) {
        // Borders, corners and padding grow with the type so the screen keeps its look at 4K.
        FStyleScale = scale;
        QString css = FStyleTemplate;
        static const QRegularExpression pixels(QStringLiteral("(\\d+)px"));
        QString scaled;
        qsizetype last = 0;
        auto it = pixels.globalMatch(css);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            scaled += css.mid(last, m.capturedStart() - last);
            const int value = std::max(1, static_cast<int>(std::lround(m.captured(1).toInt() * scale)));
            scaled += QString::number(value) + QStringLiteral("px");
            last = m.capturedEnd();
        }
        scaled += css.mid(last);
        setStyleSheet(scaled);
    }
    Rescale(scale);
}

void GameScreenWindow::paintEvent(QPaintEvent* event)
{
    if (!FSolidPanelsFound) {
        FSolidPanelsFound = true;
        for (const char* name : { "pnlPlayer1", "pnlPlayer2", "pnlCurrent", "pnlPlayers", "pnlToolbar", "pnlGameDown",
                 "pnlgamedown" })
            if (auto* panel = findChild<QFrame*>(QLatin1String(name))) {
                FSolidPanels.emplace_back(panel);
                PanelPieces::Attach(panel);
            }
    }
    // The panels of the players, the tool bar and the bar below the board fill
    // their own background with a solid colour of the skin: the screen's colour
    // is only needed round them and in their rounded corners. A panel that a
    // skin leaves see-through gets the screen's colour behind it as before.
    QRegion region = event->region();
    const int inset = static_cast<int>(std::lround(12 * std::max(1.0, FStyleScale))) + 2;
    for (const QPointer<QWidget>& panel : FSolidPanels) {
        if (!panel || !panel->isVisible() || !panel->palette().brush(QPalette::Window).isOpaque())
            continue;
        const QRect inner
            = QRect(panel->mapTo(this, QPoint(0, 0)), panel->size()).adjusted(inset, inset, -inset, -inset);
        if (inner.isValid())
            region -= inner;
    }
    // The style sheet's background of the screen is its palette's window brush.
    QPainter painter(this);
    const QBrush background = palette().brush(QPalette::Window);
    for (const QRect& r : region)
        painter.fillRect(r, background);
}

int GameScreenWindow::ScaledPixels(double s, double size)
{
    return GameScreenLayout::ScaledPixels(s, size);
}

void GameScreenWindow::SetFontPixels(QWidget* w, int pixels, bool bold)
{
    GameScreenLayout::SetFontPixels(w, pixels, bold);
}

} // namespace ochebox
