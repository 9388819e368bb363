#include "shell/firstshow.h"

#include "screens/gamescreenlayout.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace ochebox {

QSize FirstShowSize(const QWidget& window)
{
    // A window never shrinks below its least size, even on a small screen.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return GameScreenLayout::MaximisedSize(window);
    return window.size();
}

void PrepareFirstShow(QWidget& window)
{
    if (window.isVisible())
        return;
    const QSize size = FirstShowSize(window);
    if (size.isValid() && size != window.size()) {
        // A resize ends "maximized"; the window still opens maximized.
        const Qt::WindowStates state = window.windowState();
        window.resize(size);
        window.setWindowState(state);
    }
    // The native window and its backing store exist before the show, which then
    // only maps the window.
    (void)window.winId();
    QBackingStore* store = window.backingStore();
    if (!store) {
        (void)window.grab();
        return;
    }
    if (store->size() != window.size())
        store->resize(window.size());
    // One paint of the hidden window into its own backing store: every widget is
    // polished, the layouts are activated at this size, style sheet rules, glyphs
    // and icon pixmaps are cached, and the store's memory is touched once. The
    // show paints it all again, from warm caches; nothing is put on screen here.
    const QRect all(QPoint(0, 0), window.size());
    store->beginPaint(QRegion(all));
    if (QPaintDevice* device = store->paintDevice())
        window.render(device, QPoint(), QRegion(all));
    store->endPaint();
}

FirstPaintWatch::FirstPaintWatch(QWidget& window)
    : FWindow(window)
{
    qApp->installEventFilter(this);
}

FirstPaintWatch::~FirstPaintWatch()
{
    qApp->removeEventFilter(this);
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == &FWindow)
        FPainted = true;
    return false;
}

bool FirstPaintWatch::Wait(int maxMs)
{
    QElapsedTimer clock;
    clock.start();
    // The event loop wakes at least every few milliseconds to look at the clock.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(5);
    // The paint that sets the flag has finished, with all the window's widgets,
    // when the event that caused it returns: the loop ends after the whole window painted.
    while (!FPainted && clock.elapsed() < maxMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return FPainted;
}

} // namespace ochebox
