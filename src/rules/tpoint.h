#pragma once

namespace ochebox {

// A position in hit-map pixels (x to the right, y downwards); (0, 0) means "no
// position" wherever a dart's position is stored.
struct TPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

} // namespace ochebox
