#pragma once

#include "support/ehasherror.h"
#include "support/ehashfinderror.h"
#include "support/ehashinvalidkeyerror.h"
#include "support/ehashiterateerror.h"
#include "support/thashiterator.h"
#include "support/thashrecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// A map from non-empty text keys to values kept in a separate value store, with
// a restartable iteration over the keys.
//
// THash holds the keys (128 buckets, keys compared exactly, so "Key" and "key"
// are two keys) and the iteration; a variant such as TObjectHash supplies the
// value store through the five slot operations. A freed slot is reused before
// the store grows (last freed, first reused); once at least 100 slots are free
// the store is compacted after a Delete or Rename.
//
// Any change of the key set (a new key, Delete, Rename, Clear) ends the current
// iteration: Next, Previous and CurrentKey then raise EHashIterateError until
// Restart. Storing a new value under an existing key does not end it.
// Every operation given an empty key raises EHashInvalidKeyError.
class THash {
public:
    THash();
    virtual ~THash();
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;

    // True if key is in the map.
    bool Exists(std::string_view key) const;

    // Removes key and releases its value. Raises EHashFindError when key is missing.
    void Delete(std::string_view key);

    // Moves the value of key to newKey. A value already stored under newKey is
    // released. Raises EHashFindError when key is missing.
    void Rename(std::string_view key, std::string_view newKey);

    // Sets the iteration before the first key and makes it valid.
    void Restart();
    // Advances to the next key (buckets in ascending order, keys of a bucket in
    // their order there); false after the last key, and then Previous walks back
    // from the last key.
    bool Next();
    // Moves back in the same order; false before the first key, and then Next
    // starts again at the first key. A false return leaves CurrentKey as it was.
    bool Previous();
    // The key reached by the last successful Next or Previous. Raises
    // EHashIterateError when the key set changed since Restart or when no key has
    // been reached since Restart.
    const std::string& CurrentKey() const;

    // Releases all values and removes all keys.
    void Clear();
    // Moves the values from the highest slots into the free slots below them and
    // cuts the store after the last value. Keys and iteration are unaffected.
    void Compact();

    // A fresh iteration position, before the first key.
    THashIterator NewIterator() const;

    // The number of keys.
    int ItemCount() const;
    bool AllowCompact() const { return f_AllowCompact; }
    void SetAllowCompact(bool allow) { f_AllowCompact = allow; }
    // The iteration position; a position set from outside is clamped to the keys
    // present, so it can never lead Next or Previous astray.
    THashIterator CurrentIterator() const { return f_CurrentIterator; }
    void SetCurrentIterator(const THashIterator& iterator) { f_CurrentIterator = iterator; }

    // The 32-bit hash of a key, computed over its UTF-16 code units (the UTF-8
    // key is converted; a byte that is not valid UTF-8 counts as U+FFFD).
    static std::uint32_t HashOf(std::string_view key);

protected:
    // The value store, in slot order. FreeItemAt releases the value in a slot and
    // leaves the slot empty; MoveItem moves the value of slot from into slot to;
    // TrimItems cuts the store to length slots; ClearItems releases every value
    // and empties the store; HighestItemIndex is the highest slot, -1 when empty.
    virtual void FreeItemAt(int index) = 0;
    virtual void MoveItem(int from, int to) = 0;
    virtual void TrimItems(int length) = 0;
    virtual void ClearItems() = 0;
    virtual int HighestItemIndex() const = 0;

    // The slot of the value of key. Raises EHashFindError when key is missing.
    int ItemIndexOf(std::string_view key) const;
    // The slot for a value to be stored under key. For a key already present
    // this is its slot (isNew false; the caller replaces the value there). For a
    // new key a slot is taken (the last freed one, else the slot after the
    // highest), the key is added and the iteration ends (isNew true); the caller
    // must then put the value into that slot, growing its store if needed.
    int AcquireItemIndex(std::string_view key, bool& isNew);

private:
    static constexpr int f_CurrentItemShift = 7;
    static constexpr int f_CurrentItemCount = 1 << f_CurrentItemShift;
    static constexpr std::uint32_t f_CurrentItemMask = f_CurrentItemCount - 1;
    static constexpr int f_CurrentItemMaxIdx = f_CurrentItemCount - 1;

    // Finds key; false when it is missing. Raises EHashInvalidKeyError for "".
    bool Locate(std::string_view key, int& bucket, int& index) const;
    // Removes a record: the bucket's last record takes its place.
    void RemoveRecord(int bucket, int index);
    void CompactIfWorthwhile();

    std::array<std::vector<THashRecord>, f_CurrentItemCount> f_Keys;
    std::vector<int> f_SpareItems;
    bool f_NextAllowed = true;
    std::string f_CurrentKey;
    bool f_AllowCompact = true;
    THashIterator f_CurrentIterator;
};

} // namespace ochebox
