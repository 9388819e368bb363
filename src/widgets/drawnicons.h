#pragma once

#include <QIcon>

namespace ochebox {

// Tool bar icons drawn in the colours of the skin in use, for the buttons whose
// standard icons lose their meaning when a dark skin turns them into plain
// shapes. Each is exactly size x size pixels.
class DrawnIcons {
public:
    // A bar chart on two axes: "View statistics".
    static QIcon Statistics(int size);
    // A painter's palette with colour blobs: "Change look".
    static QIcon Look(int size);
};

} // namespace ochebox
