#pragma once

namespace ochebox {

// A position of the iteration over the keys of a THash: bucket ck (-1 before the
// first key, the bucket count after the last) and position cx within it.
struct THashIterator {
    int ck = -1;
    int cx = 0;
};

} // namespace ochebox
