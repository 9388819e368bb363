/*
 * Draws the splash picture in code and shows it as a borderless, shaped window, with a busy-bar
 * panel and a context menu whose one entry closes it. The window mask is taken from the picture's
 * top-left colour, so SplashPicture must leave that corner in the cut-out colour. closeEvent
 * refuses to close until the 10 ms single-shot timer has fired and SetInitializationDone(true) has
 * been called. Both of those paths call close(), so whichever comes second actually closes the
 * window.
 */
#include "shell/tfsplash.h"

#include "widgets/childsignals.h"
#include "widgets/tbusybar.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ochebox {

namespace {

constexpr int kWidth = 463;
constexpr int kHeight = 647;

} // namespace

QPixmap TfSplash::SplashPicture()
{
    QPixmap picture(kWidth, kHeight);
    const QColor cutOut(255, 0, 255); // the top-left colour: cut out of the window
    picture.fill(cutOut);
    QPainter p(&picture);
    // Without antialiasing the rounded corners get no blended pixels, which the exact-colour mask
    // would leave as a visible fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 36, 36);
    p.fillPath(card, QColor(30, 34, 48));

    // A dartboard in the middle: twenty segments in alternating colours, rings and bull.
    const QPointF centre(kWidth / 2.0, 270);
    // Radii from the outside in: each ring's pies cover the disc painted before, leaving bands.
    // Ring 0 fills to 170 and ring 1 repaints inside 160, so 160 to 170 stays red and green.
    const double radii[] = { 170, 160, 105, 95 };
    for (int ring = 0; ring < 4; ++ring) {
        for (int segment = 0; segment < 20; ++segment) {
            const bool even = segment % 2 == 0;
            QColor colour;
            if (ring == 0 || ring == 2)
                colour = even ? QColor(200, 30, 40) : QColor(20, 140, 60);
            else
                colour = even ? QColor(20, 20, 20) : QColor(240, 225, 190);
            p.setBrush(colour);
            p.setPen(QPen(QColor(190, 190, 200), 1));
            const double r = radii[ring];
            const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
            // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock;
            // segment 0 spans 81° to 99°, centred on the top.
            p.drawPie(box, static_cast<int>((81 + segment * 18) * 16), 18 * 16);
        }
    }
    p.setBrush(QColor(20, 140, 60));
    // Bull radii 16 and 7, painted last over the innermost ring of radius 95.
    p.drawEllipse(centre, 16, 16);
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(centre, 7, 7);

    p.setPen(QColor(240, 240, 245));
    QFont title(QStringLiteral("Sans Serif"), 40, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 470, kWidth, 70), Qt::AlignCenter, QStringLiteral("Ochebox"));
    QFont sub(QStringLiteral("Sans Serif"), 13);
    p.setFont(sub);
    p.setPen(QColor(190, 190, 205));
    p.drawText(QRect(0, 535, kWidth, 30), Qt::AlignCenter, QStringLiteral("Darts scoring and training"));
    // QStringLiteral requires OCHEBOX_VERSION to expand to a string literal.
    p.drawText(QRect(0, 560, kWidth, 30), Qt::AlignCenter, QStringLiteral(OCHEBOX_VERSION));
    return picture;
}

TfSplash::TfSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , FPicture(SplashPicture())
{
    setObjectName(QStringLiteral("fSplash"));
    setFixedSize(kWidth, kHeight);
    // The window shape: every pixel of the top-left colour is cut out.
    const QColor cutOut = FPicture.toImage().pixelColor(0, 0);
    // MaskInColor leaves out exactly the pixels of that colour, which here are the corners outside
    // the rounded card.
    setMask(FPicture.createMaskFromColor(cutOut, Qt::MaskInColor));

    pnlBusy = new QFrame(this);
    pnlBusy->setObjectName(QStringLiteral("pnlBusy"));
    pnlBusy->setFrameShape(QFrame::Panel);
    pnlBusy->setFrameShadow(QFrame::Sunken);
    pnlBusy->setGeometry(60, 605, kWidth - 120, 10);
    pnlBusy->setAutoFillBackground(true);

    PopupMenu1 = new QMenu(this);
    QAction* close1 = PopupMenu1->addAction(QStringLiteral("Close"));
    close1->setObjectName(QStringLiteral("Close1"));
    connect(close1, &QAction::triggered, this, &QWidget::close);

    Timer1.setSingleShot(true);
    // The window cannot close before this timer has fired, even when start-up is already done.
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &TfSplash::Timer1Timer);
    Timer1.start();
}

TfSplash::~TfSplash()
{
    DisconnectChildSignals(*this);
}

void TfSplash::start()
{
    // FAnimation is a QPointer, so a new bar is made only when none exists or the previous one has
    // been destroyed.
    if (!FAnimation)
        FAnimation = new TBusyBar(pnlBusy, 25, palette().color(QPalette::Highlight),
            pnlBusy->palette().color(QPalette::Window), BusyBarRect(pnlBusy));
}

void TfSplash::stop()
{
    if (FAnimation)
        FAnimation->Terminate();
}

void TfSplash::SetInitializationDone(bool done)
{
    FInitializationDone = done;
    // This is only a request; closeEvent refuses it while the timer is pending or when done is
    // false.
    close();
}

void TfSplash::Timer1Timer()
{
    Timer1.stop();
    close();
}

void TfSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, FPicture);
}

void TfSplash::closeEvent(QCloseEvent* event)
{
    // The context menu's "Close" passes through here too.
    if (Timer1.isActive() || !FInitializationDone)
        event->ignore();
    else
        event->accept();
}

void TfSplash::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

} // namespace ochebox
