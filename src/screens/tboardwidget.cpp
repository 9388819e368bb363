#include "screens/tboardwidget.h"

#include "rules/hitmap.h"
#include "screens/boardcursor.h"
#include "screens/fieldwords.h"
#include "widgets/skinstyle.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ochebox {

TBoardWidget::TBoardWidget(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(200, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TBoardWidget::~TBoardWidget() = default;

bool TBoardWidget::SetPicture(const QString& dataFolder, const QString& name)
{
    const QString path = dataFolder + QStringLiteral("pictures/") + name + QStringLiteral(".bmp");
    QImage image;
    if (!dataFolder.isEmpty() && QFile::exists(path) && image.load(path) && !image.isNull()) {
        FPictureFile = image;
        FStyleName.clear();
        RenderPicture();
        update();
        return true;
    }
    if (BoardPainter::IsStyleName(name)) {
        FPictureFile = QImage();
        FStyleName = name;
        RenderPicture();
        update();
    }
    return false;
}

bool TBoardWidget::LoadBoardCursor(const QString& path)
{
    QCursor cursor;
    if (!BoardCursor::Load(path, cursor))
        return false;
    setCursor(cursor);
    return true;
}

// A dart's mark changes only the few pixels under it: repainting those, not the
// whole board, keeps a dart quick on a large screen.
void TBoardWidget::UpdateMarks(const std::vector<Mark>& marks)
{
    for (const Mark& mark : marks)
        update(MarkRect(mark));
}

QRect TBoardWidget::MarkRect(const Mark& mark) const
{
    const double f = FScale.FaktorX();
    const double scale = std::max(f, 0.6);
    const double reach = std::max(mark.radius, mark.dotRadius) * scale + std::max(1.0, scale) + 2.0;
    const double cx = FScale.PictureLeft() + mark.x * f + 0.5;
    const double cy = FScale.PictureTop() + mark.y * f + 0.5;
    return QRectF(cx - reach, cy - reach, 2 * reach, 2 * reach).toAlignedRect();
}

void TBoardWidget::ClearMarks()
{
    if (FMarks.empty())
        return;
    UpdateMarks(FMarks);
    FMarks.clear();
}

void TBoardWidget::AddMark(const Mark& mark)
{
    FMarks.push_back(mark);
    update(MarkRect(mark));
}

void TBoardWidget::AddComputerDart(int x, int y)
{
    FComputerDarts.push_back({ x, y, 7, Qt::white, Qt::black, 2 });
    update(MarkRect(FComputerDarts.back()));
}

void TBoardWidget::ClearComputerDarts()
{
    if (FComputerDarts.empty())
        return;
    UpdateMarks(FComputerDarts);
    FComputerDarts.clear();
}

void TBoardWidget::SetInputEnabled(bool enabled)
{
    FInputEnabled = enabled;
    if (!enabled)
        HideHint();
}

void TBoardWidget::correctxy(int& x, int& y) const
{
    x -= FScale.PictureLeft();
    y -= FScale.PictureTop();
    FScale.correctxy(x, y);
}

QPoint TBoardWidget::WidgetPosOf(int x, int y) const
{
    const double f = FScale.FaktorX();
    return { FScale.PictureLeft() + static_cast<int>(std::lround(x * f)),
        FScale.PictureTop() + static_cast<int>(std::lround(y * f)) };
}

QString TBoardWidget::FieldAt(const QPoint& widgetPos) const
{
    int x = widgetPos.x();
    int y = widgetPos.y();
    correctxy(x, y);
    return QString::fromStdString(HitMap::Shared().CalcHit(x, y));
}

void TBoardWidget::HideHint()
{
    if (FHintWindow)
        FHintWindow->hide();
}

void TBoardWidget::Rescale()
{
    FScale = BoardScale::FormResize(0, 0, width(), height());
    FMarkPictures.clear();
    RenderPicture();
}

void TBoardWidget::RenderPicture()
{
    const QSize size(FScale.PictureWidth(), FScale.PictureHeight());
    if (size.isEmpty()) {
        FRendered = QPixmap();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // Around the board the screen's own background, so that the board sits on
    // the skin in use rather than in a light box.
    pixmap.fill(SkinStyle::Current().screen);
    QPainter painter(&pixmap);
    if (!FPictureFile.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(0, 0, size.width(), size.height()), FPictureFile);
    } else {
        // Hit-map pixel (x, y) is shown at the centre of displayed pixel round(x * f).
        painter.translate(0.5, 0.5);
        painter.scale(FScale.FaktorX(), FScale.FaktorX());
        BoardPainter::Style style = BoardPainter::StyleNamed(FStyleName);
        style.background = SkinStyle::Current().screen;
        BoardPainter::Paint(painter, style);
    }
    FRendered = pixmap;
}

void TBoardWidget::PaintMark(QPainter& painter, const Mark& mark)
{
    const QRect area = MarkRect(mark);
    auto same = [&mark](const MarkPicture& kept) { return kept.mark == mark; };
    auto kept = std::find_if(FMarkPictures.begin(), FMarkPictures.end(), same);
    if (kept == FMarkPictures.end()) {
        // Only the marks of a turn or two are ever on the board.
        if (FMarkPictures.size() >= 32)
            FMarkPictures.clear();
        const qreal dpr = devicePixelRatioF();
        QImage picture(
            QSize(qRound(area.width() * dpr), qRound(area.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Drawn where it sits on the board, moved by whole pixels only, so that
        // its edges fall on the pixels as they would drawn on the board itself.
        p.translate(-area.topLeft());
        const double f = FScale.FaktorX();
        const QPointF centre(FScale.PictureLeft() + mark.x * f + 0.5, FScale.PictureTop() + mark.y * f + 0.5);
        // Marks grow with the picture but never vanish on a small one.
        const double scale = std::max(f, 0.6);
        p.setPen(QPen(QColor(0, 0, 0, 140), std::max(1.0, scale)));
        p.setBrush(mark.fill);
        p.drawEllipse(centre, mark.radius * scale, mark.radius * scale);
        p.setPen(Qt::NoPen);
        p.setBrush(mark.dot);
        p.drawEllipse(centre, mark.dotRadius * scale, mark.dotRadius * scale);
        p.end();
        FMarkPictures.push_back({ mark, std::move(picture) });
        kept = std::prev(FMarkPictures.end());
    }
    painter.drawImage(area.topLeft(), kept->picture);
}

void TBoardWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The background only where the picture does not cover it.
    QRegion background(dirty);
    if (!FRendered.isNull()) {
        const QRect picture(QPoint(FScale.PictureLeft(), FScale.PictureTop()),
            FRendered.deviceIndependentSize().toSize());
        background -= picture;
        const QRect part = picture & dirty;
        if (!part.isEmpty()) {
            const qreal dpr = FRendered.devicePixelRatio();
            const QRect source((part.topLeft() - picture.topLeft()) * dpr, part.size() * dpr);
            painter.drawPixmap(part, FRendered, source);
        }
    }
    for (const QRect& r : background)
        painter.fillRect(r, SkinStyle::Current().screen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Mark& mark : FMarks)
        if (MarkRect(mark).intersects(dirty))
            PaintMark(painter, mark);
    for (const Mark& mark : FComputerDarts)
        if (MarkRect(mark).intersects(dirty))
            PaintMark(painter, mark);
}

void TBoardWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Rescale();
}

void TBoardWidget::mousePressEvent(QMouseEvent* event)
{
    if (!FInputEnabled)
        return;
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    int x = event->position().toPoint().x();
    int y = event->position().toPoint().y();
    correctxy(x, y);
    const QString code = QString::fromStdString(HitMap::Shared().CalcHit(x, y));
    emit boardMouseDown(button, code, x, y);
}

void TBoardWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!FInputEnabled)
        return;
    ShowHintWindow(event->position().toPoint());
}

void TBoardWidget::leaveEvent(QEvent* event)
{
    HideHint();
    QWidget::leaveEvent(event);
}

void TBoardWidget::ShowHintWindow(const QPoint& widgetPos)
{
    if (!FHintWindow) {
        // Drawn on the board and transparent for the mouse: a click on the hint
        // is a click on the field under it.
        FHintWindow = new QLabel(this);
        FHintWindow->setObjectName(QStringLiteral("HintWindow"));
        FHintWindow->setAttribute(Qt::WA_TransparentForMouseEvents);
        FHintWindow->setFocusPolicy(Qt::NoFocus);
        FHintWindow->setAlignment(Qt::AlignCenter);
        FHintWindow->setAutoFillBackground(true);
        QFont font(QStringLiteral("Garmanond"));
        font.setPointSize(18);
        font.setBold(true);
        FHintWindow->setFont(font);
    }
    // In the skin's colours, as the skin may have changed since: the screens'
    // style sheets colour every label's text, which a fixed light background
    // left unreadable in the dark skins.
    const QString sheet = SkinStyle::Resolve(
        QStringLiteral("QLabel#HintWindow { background: @card; color: @text; border: 1px solid @fieldBorder; }"));
    if (FHintWindow->styleSheet() != sheet)
        FHintWindow->setStyleSheet(sheet);
    const QString code = FieldWords::Of(FieldAt(widgetPos), FTranslate);
    setToolTip(QString());
    FHintWindow->setText(code);
    // To the upper right of the pointer; turned to the other side where the
    // board's edge would cut it off.
    const int width = std::max(70, FHintWindow->fontMetrics().horizontalAdvance(code) + 12);
    int left = widgetPos.x() + 30;
    int top = widgetPos.y() - 35;
    if (left + width > this->width())
        left = widgetPos.x() - 30 - width;
    if (top < 0)
        top = widgetPos.y() + 5;
    FHintWindow->setGeometry(left, top, width, 30);
    FHintWindow->raise();
    FHintWindow->show();
}

bool TBoardWidget::UseBoard(const QString& dataFolder, int board)
{
    static const char* const names[] = { "bulladv", "unicorn", "winmau" };
    return SetPicture(dataFolder, QString::fromLatin1(board >= 0 && board <= 2 ? names[board] : names[0]));
}

} // namespace ochebox
