/*
 * Keeps the keys of a THash in 128 buckets, chosen by the low seven bits of a hash over UTF-16
 * code units, and leaves the values to the subclass's store, which is addressed by slot number.
 * Every operation looks keys up through Locate, which also gives the bucket where a missing key
 * would go. Adding, deleting and renaming reserve memory before they change anything, reuse freed
 * slots from f_SpareItems, and clear f_NextAllowed, which Next, Previous and CurrentKey check
 * until Restart sets it again. Compact renumbers the slots and rewrites each record's ItemIndex to
 * match.
 */
#include "support/thash.h"

#include <algorithm>

namespace ochebox {

namespace {

// With fewer free slots than this, CompactIfWorthwhile never compacts.
constexpr std::size_t kCompactMinimumSpares = 100;

// Makes room for one more element up front, growing geometrically, so that the
// step after it cannot fail half way.
template <typename Vector>
void ReserveOneMore(Vector& v)
{
    // Growth doubles the size and gives at least 4 places: an empty vector gets 4, and a full one
    // of 4 gets 8.
    if (v.size() == v.capacity())
        v.reserve(std::max<std::size_t>(4, v.size() * 2));
}

// Decodes UTF-8 and hands each UTF-16 code unit to add. Malformed bytes become
// U+FFFD one by one, so every byte string has a hash.
template <typename Add>
void ForEachUtf16Unit(std::string_view text, Add add)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Each step starts as one byte read as U+FFFD; only a complete, well-formed sequence
        // replaces code and length below.
        std::uint32_t code = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else {
            // The lead byte sets how many continuation bytes follow, the bits it adds and the
            // smallest code point that length may carry; a stray continuation byte or a lead of
            // 0xF8 and above leaves extra at 0 and so fails.
            std::size_t extra = 0;
            std::uint32_t value = 0;
            std::uint32_t minimum = 0;
            if ((lead & 0xE0) == 0xC0) {
                extra = 1, value = lead & 0x1F, minimum = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                extra = 2, value = lead & 0x0F, minimum = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                extra = 3, value = lead & 0x07, minimum = 0x10000;
            }
            bool ok = extra > 0;
            for (std::size_t k = 1; ok && k <= extra; ++k) {
                // A sequence cut short by the end of text fails, and its bytes are then read one
                // by one as U+FFFD.
                if (i + k >= text.size()) {
                    ok = false;
                    break;
                }
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80)
                    ok = false;
                else
                    value = (value << 6) | (next & 0x3F);
            }
            // This refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), code
            // points past U+10FFFF and encoded surrogates; the lead byte then yields a single
            // U+FFFD.
            if (ok && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
                code = value;
                length = extra + 1;
            }
        }
        // Code points above U+FFFF become a surrogate pair: U+1F600 gives 0xF600, so 0xD800 + 0x3D
        // = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            add(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            add(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            add(static_cast<std::uint16_t>(code));
        }
        i += length;
    }
}

} // namespace

THash::THash() = default;

THash::~THash() = default;

std::uint32_t THash::HashOf(std::string_view key)
{
    // Each code unit is shifted in four bits at a time, and the top nibble is ORed back in at bits
    // 4 to 7 while staying in place. For "A" (0x41), 0x12345670 << 4 is 0x23456700; plus 0x41 that
    // is 0x23456741, whose top nibble 0x2 ORs in 0x20 to give 0x23456761, which lands in bucket
    // 0x61 (97).
    std::uint32_t h = 0x12345670u;
    ForEachUtf16Unit(key, [&h](std::uint16_t c) {
        h = (h << 4) + c;
        const std::uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h |= g >> 24;
    });
    return h;
}

bool THash::Locate(std::string_view key, int& bucket, int& index) const
{
    if (key.empty())
        throw EHashInvalidKeyError();
    // The bucket is set even when the key is missing, so AcquireItemIndex and Rename know where a
    // new record goes; records are compared by hash first and by exact bytes only after that.
    const std::uint32_t hash = HashOf(key);
    bucket = static_cast<int>(hash & f_CurrentItemMask);
    const auto& records = f_Keys[static_cast<std::size_t>(bucket)];
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Hash == hash && records[i].Key == key) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool THash::Exists(std::string_view key) const
{
    int bucket = 0;
    int index = 0;
    return Locate(key, bucket, index);
}

int THash::ItemIndexOf(std::string_view key) const
{
    int bucket = 0;
    int index = 0;
    if (!Locate(key, bucket, index))
        throw EHashFindError(key);
    return f_Keys[static_cast<std::size_t>(bucket)][static_cast<std::size_t>(index)].ItemIndex;
}

int THash::AcquireItemIndex(std::string_view key, bool& isNew)
{
    int bucket = 0;
    int index = 0;
    // A present key keeps its slot and leaves f_NextAllowed alone, so replacing a value does not
    // end the iteration.
    if (Locate(key, bucket, index)) {
        isNew = false;
        return f_Keys[static_cast<std::size_t>(bucket)][static_cast<std::size_t>(index)].ItemIndex;
    }
    auto& records = f_Keys[static_cast<std::size_t>(bucket)];
    ReserveOneMore(records); // the only step that can fail comes first
    int slot = 0;
    // Freed slots are reused last in, first out; with none spare, the slot is one past the store's
    // highest, for example 5 for a store of slots 0 to 4.
    if (!f_SpareItems.empty()) {
        slot = f_SpareItems.back();
        f_SpareItems.pop_back();
    } else {
        slot = HighestItemIndex() + 1;
    }
    records.push_back(THashRecord{HashOf(key), slot, std::string(key)});
    f_NextAllowed = false;
    isNew = true;
    return slot;
}

void THash::RemoveRecord(int bucket, int index)
{
    auto& records = f_Keys[static_cast<std::size_t>(bucket)];
    // Removal takes constant time but reorders the bucket: removing a from [a, b, c] leaves [c,
    // b].
    if (static_cast<std::size_t>(index) + 1 != records.size())
        records[static_cast<std::size_t>(index)] = std::move(records.back());
    records.pop_back();
}

void THash::Delete(std::string_view key)
{
    int bucket = 0;
    int index = 0;
    if (!Locate(key, bucket, index))
        throw EHashFindError(key);
    const int slot = f_Keys[static_cast<std::size_t>(bucket)][static_cast<std::size_t>(index)].ItemIndex;
    // The spare list is reserved before the record is removed, so the push_back below cannot throw
    // once the record is gone and its slot would be lost.
    ReserveOneMore(f_SpareItems);
    RemoveRecord(bucket, index);
    f_NextAllowed = false;
    f_SpareItems.push_back(slot);
    // The slot stays in the store, empty, until it is reused or compacted, so HighestItemIndex
    // does not shrink here.
    FreeItemAt(slot);
    CompactIfWorthwhile();
}

void THash::Rename(std::string_view key, std::string_view newKey)
{
    if (newKey.empty())
        throw EHashInvalidKeyError();
    int bucket = 0;
    int index = 0;
    if (!Locate(key, bucket, index))
        throw EHashFindError(key);
    // The iteration ends even when a key is renamed to itself.
    f_NextAllowed = false;
    if (key == newKey)
        return;

    int newBucket = 0;
    int newIndex = 0;
    // When newKey exists, key's slot replaces its slot; newKey's old value is released and that
    // slot joins the spares.
    const bool replacing = Locate(newKey, newBucket, newIndex);
    // Room first, so nothing below can fail half way.
    if (replacing)
        ReserveOneMore(f_SpareItems);
    else
        ReserveOneMore(f_Keys[static_cast<std::size_t>(newBucket)]);

    const int slot = f_Keys[static_cast<std::size_t>(bucket)][static_cast<std::size_t>(index)].ItemIndex;
    RemoveRecord(bucket, index);
    if (replacing) {
        // In the same bucket, RemoveRecord may have moved newKey's record: [key, x, newKey]
        // becomes [newKey, x], so the index found earlier is stale.
        Locate(newKey, newBucket, newIndex); // the removal may have moved it
        THashRecord& target = f_Keys[static_cast<std::size_t>(newBucket)][static_cast<std::size_t>(newIndex)];
        const int replaced = target.ItemIndex;
        target.ItemIndex = slot;
        f_SpareItems.push_back(replaced);
        FreeItemAt(replaced);
    } else {
        // newBucket was set by the failed Locate above.
        f_Keys[static_cast<std::size_t>(newBucket)].push_back(THashRecord{HashOf(newKey), slot, std::string(newKey)});
    }
    CompactIfWorthwhile();
}

void THash::Restart()
{
    f_CurrentIterator = NewIterator();
    f_CurrentKey.clear();
    f_NextAllowed = true;
}

bool THash::Next()
{
    if (!f_NextAllowed)
        throw EHashIterateError("Cannot get Next as the hash has been modified since Restart was called");

    // A position before the start (ck -1) begins at bucket 0, and inside the buckets the next
    // candidate is cx + 1; a negative cx set from outside starts at the bucket's first key, and a
    // ck past the end gives false at once.
    int ck = f_CurrentIterator.ck;
    std::size_t cx = 0;
    if (ck < 0) {
        ck = 0;
    } else if (ck < f_CurrentItemCount && f_CurrentIterator.cx >= 0) {
        cx = static_cast<std::size_t>(f_CurrentIterator.cx) + 1;
    }
    // This skips empty buckets and any cx past a bucket's end, which clamps a position set from
    // outside.
    while (ck < f_CurrentItemCount && cx >= f_Keys[static_cast<std::size_t>(ck)].size()) {
        ++ck;
        cx = 0;
    }
    if (ck >= f_CurrentItemCount) {
        // After the last key the position stays one past the end, where further Next calls also
        // return false and Previous starts from the last key.
        f_CurrentIterator = THashIterator{f_CurrentItemCount, 0};
        return false;
    }
    f_CurrentIterator = THashIterator{ck, static_cast<int>(cx)};
    f_CurrentKey = f_Keys[static_cast<std::size_t>(ck)][cx].Key;
    return true;
}

bool THash::Previous()
{
    if (!f_NextAllowed)
        throw EHashIterateError("Cannot get Next as the hash has been modified since Restart was called");

    int ck = f_CurrentIterator.ck;
    if (ck < 0) {
        f_CurrentIterator = NewIterator();
        return false;
    }
    // cx + 1 is the number of keys of bucket ck that lie before the new position.
    long long cx = 0;
    // From past the end, the walk back starts at the last record of bucket 127.
    if (ck >= f_CurrentItemCount) {
        ck = f_CurrentItemMaxIdx;
        cx = static_cast<long long>(f_Keys[static_cast<std::size_t>(ck)].size()) - 1;
    } else {
        // The min clamps an outside cx larger than the bucket: at {5, 9} in a bucket of 3 keys, cx
        // becomes 2, its last key.
        cx = std::min<long long>(f_CurrentIterator.cx, static_cast<long long>(f_Keys[static_cast<std::size_t>(ck)].size()))
            - 1;
    }
    // Empty buckets are passed over: at {5, 0} cx is -1, so bucket 4's last key is taken, or
    // bucket 3's when bucket 4 is empty; going past bucket 0 resets to before the start.
    while (cx < 0) {
        --ck;
        if (ck < 0) {
            f_CurrentIterator = NewIterator();
            return false;
        }
        cx = static_cast<long long>(f_Keys[static_cast<std::size_t>(ck)].size()) - 1;
    }
    f_CurrentIterator = THashIterator{ck, static_cast<int>(cx)};
    f_CurrentKey = f_Keys[static_cast<std::size_t>(ck)][static_cast<std::size_t>(cx)].Key;
    return true;
}

const std::string& THash::CurrentKey() const
{
    if (!f_NextAllowed)
        throw EHashIterateError("Cannot find CurrentKey as the hash has been modified since Restart was called");
    // No stored key is empty, since Locate refuses "", so an empty f_CurrentKey means that no key
    // has been reached yet.
    if (f_CurrentKey.empty())
        throw EHashIterateError("Cannot find CurrentKey as Next has not yet been called after Restart");
    return f_CurrentKey;
}

void THash::Clear()
{
    ClearItems();
    // Once the store is empty, no slot number is free any more.
    f_SpareItems.clear();
    for (auto& records : f_Keys)
        records.clear();
    f_NextAllowed = false;
}

THashIterator THash::NewIterator() const
{
    return THashIterator{};
}

int THash::ItemCount() const
{
    // The count walks all 128 buckets instead of keeping a running total.
    std::size_t count = 0;
    for (const auto& records : f_Keys)
        count += records.size();
    return static_cast<int>(count);
}

void THash::CompactIfWorthwhile()
{
    // Spares fewer than twice the highest slot: with 100 or more spares this
    // holds for practically every store, so a compaction runs at the latest
    // after every 100 deletions.
    if (f_AllowCompact && f_SpareItems.size() >= kCompactMinimumSpares
        && static_cast<long long>(f_SpareItems.size()) < 2LL * HighestItemIndex())
        Compact();
}

void THash::Compact()
{
    const int highest = HighestItemIndex();
    // An empty store has no slots to move, so any spares are stale.
    if (highest < 0) {
        f_SpareItems.clear();
        return;
    }
    const auto slots = static_cast<std::size_t>(highest) + 1;
    // free marks the spare slots, and spares outside 0 to highest are ignored; moved maps each old
    // slot to its new one and starts as the identity.
    std::vector<bool> free(slots, false);
    for (const int spare : f_SpareItems)
        if (spare >= 0 && spare <= highest)
            free[static_cast<std::size_t>(spare)] = true;

    std::vector<int> moved(slots);
    for (std::size_t i = 0; i < slots; ++i)
        moved[i] = static_cast<int>(i);

    // low seeks the lowest free slot and high the highest filled one, and the top value moves down
    // until they meet. With slots 0 to 4 and spares {1, 3}, slot 4 moves to 1, then low reaches 3
    // and high falls to 3, so the loop stops.
    int low = 0;
    int high = highest;
    while (true) {
        while (low < high && !free[static_cast<std::size_t>(low)])
            ++low;
        while (high > low && free[static_cast<std::size_t>(high)])
            --high;
        if (low >= high)
            break;
        MoveItem(high, low);
        moved[static_cast<std::size_t>(high)] = low;
        free[static_cast<std::size_t>(low)] = false;
        free[static_cast<std::size_t>(high)] = true;
    }
    // Trailing free slots are cut: in that example slots 4 and 3 are free, so the store keeps
    // length 3.
    int length = highest + 1;
    while (length > 0 && free[static_cast<std::size_t>(length - 1)])
        --length;
    TrimItems(length);
    f_SpareItems.clear();

    // Records are rewritten in place and keep their bucket order, so the iteration stays valid.
    for (auto& records : f_Keys)
        for (THashRecord& record : records)
            if (record.ItemIndex >= 0 && record.ItemIndex <= highest)
                record.ItemIndex = moved[static_cast<std::size_t>(record.ItemIndex)];
}

} // namespace ochebox
