#pragma once

#include "support/thash.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace ochebox {

// A THash whose values are objects of type T that it owns: an object stored
// under a key lives until its key is deleted, it is replaced, the map is
// cleared or the map is destroyed.
template <typename T>
class TObjectHash : public THash {
public:
    TObjectHash() = default;
    ~TObjectHash() override = default;

    // The object stored under key; it stays owned by the map. Raises
    // EHashFindError when key is missing, EHashInvalidKeyError when it is empty.
    T& Items(std::string_view key);
    const T& Items(std::string_view key) const;

    // Stores item under key, taking ownership. An object already stored under
    // key is released and the iteration stays valid; a new key ends the
    // iteration. A null item raises std::invalid_argument and changes nothing.
    void SetItems(std::string_view key, std::unique_ptr<T> item);

protected:
    void FreeItemAt(int index) override;
    void MoveItem(int from, int to) override;
    void TrimItems(int length) override;
    void ClearItems() override;
    int HighestItemIndex() const override;

private:
    std::vector<std::unique_ptr<T>> f_Items; // the value store, indexed by slot
};

// Templates are defined where they are declared.

template <typename T>
T& TObjectHash<T>::Items(std::string_view key)
{
    return *f_Items[static_cast<std::size_t>(ItemIndexOf(key))];
}

template <typename T>
const T& TObjectHash<T>::Items(std::string_view key) const
{
    return *f_Items[static_cast<std::size_t>(ItemIndexOf(key))];
}

template <typename T>
void TObjectHash<T>::SetItems(std::string_view key, std::unique_ptr<T> item)
{
    if (!item)
        throw std::invalid_argument("TObjectHash cannot store a null object");
    if (key.empty())
        throw EHashInvalidKeyError();
    // Room for a new slot is made before the key is added, so a failing
    // allocation leaves the map as it was.
    if (f_Items.size() == f_Items.capacity())
        f_Items.reserve(f_Items.size() < 4 ? 4 : f_Items.size() * 2);
    bool isNew = false;
    const auto slot = static_cast<std::size_t>(AcquireItemIndex(key, isNew));
    if (slot >= f_Items.size())
        f_Items.resize(slot + 1);
    f_Items[slot] = std::move(item); // releases the object it replaces
}

template <typename T>
void TObjectHash<T>::FreeItemAt(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < f_Items.size())
        f_Items[static_cast<std::size_t>(index)].reset();
}

template <typename T>
void TObjectHash<T>::MoveItem(int from, int to)
{
    f_Items[static_cast<std::size_t>(to)] = std::move(f_Items[static_cast<std::size_t>(from)]);
}

template <typename T>
void TObjectHash<T>::TrimItems(int length)
{
    if (length >= 0 && static_cast<std::size_t>(length) < f_Items.size())
        f_Items.resize(static_cast<std::size_t>(length));
}

template <typename T>
void TObjectHash<T>::ClearItems()
{
    f_Items.clear();
}

template <typename T>
int TObjectHash<T>::HighestItemIndex() const
{
    return static_cast<int>(f_Items.size()) - 1;
}

} // namespace ochebox
