/*
 * Subtracts a fixed frame allowance from the screen's available geometry to size a top-level
 * window's content.
 */
#include "widgets/windowroom.h"

#include <QScreen>

namespace ochebox {

QSize WindowRoom(const QScreen* screen)
{
    if (!screen)
        return {};
    const QSize area = screen->availableGeometry().size();
    return { area.width() - kWindowFrameWidth, area.height() - kWindowFrameHeight };
}

} // namespace ochebox
