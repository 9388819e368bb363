/*
 * Static helpers for game-screen geometry: eliding label text, letting labels ignore their text
 * width, scaling pixel sizes, finding the layout that holds a widget, and placing a window.
 * FitIntoScreen shrinks a window to the room WindowRoom gives. OpenMaximised first sizes the
 * window to MaximisedSize and only then sets the maximised state.
 */
#include "screens/gamescreenlayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ochebox {

void GameScreenLayout::SetElidedText(QLabel* label, const QString& text, int width)
{
    // A negative width is clamped to 0; the tool tip stays empty whenever nothing was cut.
    const QString shown = QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, std::max(0, width));
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

void GameScreenLayout::IgnoreTextWidth(QLabel* label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    label->setMinimumWidth(1);
}

int GameScreenLayout::ScaledPixels(double s, double size)
{
    // For example, s 1.5 and size 13 give 19.5, rounded to 20; s 0.5 and size 13 give 6.5, rounded
    // away from zero to 7 and then raised to 8.
    return std::max(8, static_cast<int>(std::lround(size * s)));
}

void GameScreenLayout::SetFontPixels(QWidget* w, int pixels, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    w->setFont(f);
}

QLayout* GameScreenLayout::LayoutHolding(QLayout* layout, QWidget* w, std::vector<QLayout*>& path)
{
    if (!layout)
        return nullptr;
    // The path is pushed on entry and popped only when nothing below matched, so on success it
    // holds the chain from the start layout down to the holder.
    path.push_back(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return layout;
        QLayout* inner = item->layout();
        // A widget's own layout is searched too, so w is found inside nested panels.
        if (!inner && item->widget())
            inner = item->widget()->layout();
        if (inner)
            if (QLayout* found = LayoutHolding(inner, w, path))
                return found;
    }
    path.pop_back();
    return nullptr;
}

void GameScreenLayout::FitIntoScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize room = WindowRoom(screen);
    // Shrinks to the room but never below the minimum size, so the minimum wins on a small screen;
    // for example, 1200 x 800 in a room of 1024 x 660 becomes 1024 x 660.
    const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
    // A window that already fits keeps both its size and its position.
    if (size == window.size())
        return;
    window.resize(size);
    window.move(area.topLeft());
}

QSize GameScreenLayout::MaximisedSize(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return window.size();
    const QSize area = (window.windowState() & Qt::WindowFullScreen) ? screen->geometry().size()
                                                                     : screen->availableGeometry().size();
    return area.expandedTo(window.minimumSize()).expandedTo(window.minimumSizeHint());
}

void GameScreenLayout::OpenMaximised(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        const QSize size = MaximisedSize(window);
        if (size != window.size())
            window.resize(size); // a resize ends "maximised": the state is set after it
        window.move(screen->availableGeometry().topLeft());
    }
    // The OR keeps the other state flags, such as full screen, already set.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace ochebox
