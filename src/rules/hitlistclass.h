#pragma once

#include "rules/hitclass.h"

#include <memory>
#include <vector>

namespace ochebox {

// One entry of a game's target list: the darts of one step; owns them.
class Hitlistclass {
public:
    // Appends a dart (the list takes ownership) and returns it.
    Hitclass& Add(std::unique_ptr<Hitclass> hit);
    Hitclass& Add();
    // Dart index; throws EListError outside 0..Count()-1.
    Hitclass& Get(int index);
    const Hitclass& Get(int index) const;
    int Count() const { return static_cast<int>(m_hits.size()); }
    void Clear() { m_hits.clear(); }

private:
    std::vector<std::unique_ptr<Hitclass>> m_hits;
};

} // namespace ochebox
