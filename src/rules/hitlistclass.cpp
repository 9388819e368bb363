/*
 * Implements an owning list of darts held through unique_ptr. References returned by Add and Get
 * stay valid as the list grows, because only the pointers move when the vector reallocates.
 */
#include "rules/hitlistclass.h"

#include "rules/ruleserrors.h"

namespace ochebox {

Hitclass& Hitlistclass::Add(std::unique_ptr<Hitclass> hit)
{
    m_hits.push_back(std::move(hit));
    return *m_hits.back();
}

Hitclass& Hitlistclass::Add()
{
    return Add(std::make_unique<Hitclass>());
}

Hitclass& Hitlistclass::Get(int index)
{
    // An index outside 0..Count()-1 throws EListError carrying the bad index, instead of reading
    // out of bounds.
    if (index < 0 || index >= Count())
        throw EListError(index);
    return *m_hits[static_cast<std::size_t>(index)];
}

const Hitclass& Hitlistclass::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return *m_hits[static_cast<std::size_t>(index)];
}

} // namespace ochebox
