/*
 * Tests the key hash, its owning variant TObjectHash and its slot bookkeeping, each through the
 * public calls a caller would make. Counted objects report through a shared counter how many
 * stored values are still alive, which shows when the hash frees what it owns. SlotHash derives
 * from THash over a vector of optional strings, so the slot chosen for each key and the packing of
 * the store can be checked directly. The iteration tests drive Restart, then Next or Previous,
 * then CurrentKey, and check that any change to the key set ends a running iteration until Restart
 * is called again.
 */
#include "support/tobjecthash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

// A value that counts how many of its kind are alive.
struct Counted {
    // The constructor raises the shared counter and the destructor lowers it, so *alive is the
    // number of Counted objects not yet destroyed.
    explicit Counted(std::string text, int* alive)
        : text(std::move(text))
        , alive(alive)
    {
        ++*alive;
    }
    ~Counted() { --*alive; }
    std::string text;
    // Not owned; it must outlive every Counted that points at it.
    int* alive;
};

class ObjectHash : public ::testing::Test {
protected:
    void Put(const std::string& key, const std::string& text)
    {
        hash.SetItems(key, std::make_unique<Counted>(text, &alive));
    }
    // Restarts and collects keys in the order Next visits them, leaving the iteration past the
    // end.
    std::vector<std::string> KeysForward()
    {
        std::vector<std::string> keys;
        hash.Restart();
        while (hash.Next())
            keys.push_back(hash.CurrentKey());
        return keys;
    }
    // Declared before hash, so hash is destroyed first and its objects can still lower the
    // counter.
    int alive = 0;
    TObjectHash<Counted> hash;
};

// A hash over a plain store that shows which slot each value takes.
class SlotHash : public THash {
public:
    // The base class picks the slot, an existing key keeping its own and a new key getting a free
    // or fresh one; the vector grows to reach it and the slot is returned so tests can check
    // placement.
    int Put(const std::string& key, const std::string& value)
    {
        bool isNew = false;
        const int slot = AcquireItemIndex(key, isNew);
        if (slot >= static_cast<int>(store.size()))
            store.resize(static_cast<std::size_t>(slot) + 1);
        store[static_cast<std::size_t>(slot)] = value;
        return slot;
    }
    int SlotOf(const std::string& key) const { return ItemIndexOf(key); }
    // A slot that holds no value reads as "<empty>".
    std::string Get(const std::string& key) const { return store[static_cast<std::size_t>(ItemIndexOf(key))].value_or("<empty>"); }
    int StoreSize() const { return static_cast<int>(store.size()); }

protected:
    // Empties the slot but keeps the vector's size, so later slots keep their indices.
    void FreeItemAt(int index) override { store[static_cast<std::size_t>(index)].reset(); }
    void MoveItem(int from, int to) override
    {
        // Copies then empties, so the source slot reads as free afterwards.
        store[static_cast<std::size_t>(to)] = store[static_cast<std::size_t>(from)];
        store[static_cast<std::size_t>(from)].reset();
    }
    void TrimItems(int length) override { store.resize(static_cast<std::size_t>(length)); }
    void ClearItems() override { store.clear(); }
    int HighestItemIndex() const override { return static_cast<int>(store.size()) - 1; }

private:
    std::vector<std::optional<std::string>> store;
};

// Keys "k0", "k1", ... that fall into one bucket.
std::vector<std::string> KeysOfOneBucket(std::size_t count)
{
    // Groups keys by the low seven bits of their hash and returns the first group to reach count
    // keys, in ascending i; the loop ends only when some group fills.
    std::map<std::uint32_t, std::vector<std::string>> buckets;
    for (int i = 0;; ++i) {
        const std::string key = "k" + std::to_string(i);
        auto& keys = buckets[THash::HashOf(key) & 127];
        keys.push_back(key);
        if (keys.size() == count)
            return keys;
    }
}

// Returns the what() text of an Error that action throws, or "<nothing raised>" if it returns
// normally; other exception types pass through to the test.
template <typename Error>
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "<nothing raised>";
}

} // namespace

TEST(HashOf, RunsOverUtf16CodeUnits)
{
    // Key and key have the same hash, so the hash ignores letter case although lookups do not.
    const struct {
        const char* key;
        std::uint32_t hash;
    } cases[] = {
        {"a", 0x23456761u},
        {"Key", 0x456773C9u},
        {"key", 0x456773C9u},
        {"Ä", 0x234567E4u},                    // one code unit, not two UTF-8 bytes
        {"€uro", 0x587B3CDFu},
        {"😀", 0x3464D1F0u},                   // a surrogate pair
        {"StartForm.btnStart", 0x9BFFAC94u},
        {"abcdefghijklmnop", 0x10101070u},
        {"\xff", 0x234666FDu},                 // not UTF-8: counts as U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(THash::HashOf(c.key), c.hash) << c.key;
}

TEST_F(ObjectHash, StoresAndOwnsObjects)
{
    Put("Yes", "Ja");
    Put("No", "Nein");
    EXPECT_EQ(hash.ItemCount(), 2);
    EXPECT_EQ(alive, 2);
    EXPECT_TRUE(hash.Exists("Yes"));
    EXPECT_FALSE(hash.Exists("Cancel"));
    EXPECT_EQ(hash.Items("No").text, "Nein");
    // Items returns a reference, so the object is changed in place and the const overload reads
    // the change back.
    hash.Items("No").text = "Nein!";
    EXPECT_EQ(std::as_const(hash).Items("No").text, "Nein!");

    // Replacing releases the old object and keeps the keys and the iteration.
    hash.Restart();
    ASSERT_TRUE(hash.Next());
    // Replacing the value of a key mid-iteration frees the old object, as alive stays 2, but is
    // not a key change, so CurrentKey and Next must not throw.
    Put("Yes", "Jawohl");
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(hash.ItemCount(), 2);
    EXPECT_EQ(hash.Items("Yes").text, "Jawohl");
    EXPECT_NO_THROW(hash.CurrentKey());
    EXPECT_NO_THROW(hash.Next());

    hash.Delete("Yes");
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(hash.Exists("Yes"));
    hash.Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(hash.ItemCount(), 0);
    // The hash stays usable after Clear.
    Put("OK", "OK");
    EXPECT_EQ(hash.Items("OK").text, "OK");
}

TEST(ObjectHashLifetime, DestroyingTheMapReleasesEveryObject)
{
    int alive = 0;
    {
        TObjectHash<Counted> hash;
        for (int i = 0; i < 300; ++i)
            hash.SetItems("key" + std::to_string(i), std::make_unique<Counted>("v", &alive));
        // Deletes key0, key3, ..., key297, which is 100 keys, so 200 remain; the destructor must
        // free those.
        for (int i = 0; i < 300; i += 3)
            hash.Delete("key" + std::to_string(i));
        EXPECT_EQ(alive, 200);
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(ObjectHash, KeysDifferingInCaseAreDifferentKeys)
{
    // Both keys land in one bucket, so telling them apart rests on comparing the keys themselves.
    ASSERT_EQ(THash::HashOf("Key") & 127, THash::HashOf("key") & 127);
    Put("Key", "upper");
    Put("key", "lower");
    EXPECT_EQ(hash.ItemCount(), 2);
    EXPECT_EQ(hash.Items("Key").text, "upper");
    EXPECT_EQ(hash.Items("key").text, "lower");
    EXPECT_FALSE(hash.Exists("KEY"));
}

TEST_F(ObjectHash, EmptyKeysAreRefused)
{
    Put("x", "1");
    // Every call that takes a key, on either side of Rename too, refuses an empty key with the
    // same message, and none may change the count or free the stored object.
    const std::vector<std::function<void()>> actions = {
        [&] { hash.Exists(""); },
        [&] { hash.Items(""); },
        [&] { Put("", "v"); },
        [&] { hash.Delete(""); },
        [&] { hash.Rename("", "y"); },
        [&] { hash.Rename("x", ""); },
    };
    for (const auto& action : actions)
        EXPECT_EQ(MessageOf<EHashInvalidKeyError>(action), "Key cannot be an empty string");
    EXPECT_EQ(hash.ItemCount(), 1);
    EXPECT_EQ(alive, 1);
    // A null object is refused with std::invalid_argument, not a hash error, and no key is added.
    EXPECT_THROW(hash.SetItems("y", nullptr), std::invalid_argument);
    EXPECT_FALSE(hash.Exists("y"));
}

TEST_F(ObjectHash, MissingKeysRaiseTheFindError)
{
    Put("x", "1");
    EXPECT_EQ(MessageOf<EHashFindError>([&] { hash.Items("Cancel"); }), "Key \"Cancel\" not found");
    // Lookups are case-sensitive, so X is missing although x exists; the message quotes the key as
    // given.
    EXPECT_EQ(MessageOf<EHashFindError>([&] { hash.Delete("X"); }), "Key \"X\" not found");
    EXPECT_EQ(MessageOf<EHashFindError>([&] { hash.Rename("Über", "y"); }), "Key \"Über\" not found");
    try {
        hash.Items("gone");
        FAIL();
    } catch (const EHashFindError& e) {
        EXPECT_EQ(e.Key(), "gone");
    }
    // All errors share one base, itself a runtime error.
    EXPECT_THROW(hash.Items("gone"), EHashError);
    // Both the empty-key and the missing-key error are caught through EHashError.
    EXPECT_THROW(hash.Items(""), EHashError);
    EXPECT_THROW(hash.Items("gone"), std::runtime_error);
    EXPECT_EQ(hash.ItemCount(), 1);
}

TEST_F(ObjectHash, IteratesOverEveryKeyOnceInBothDirections)
{
    hash.Restart();
    EXPECT_FALSE(hash.Next()); // empty map: false at once
    EXPECT_FALSE(hash.Previous());

    std::set<std::string> expected;
    for (int i = 0; i < 500; ++i) {
        Put("key" + std::to_string(i), "v");
        expected.insert("key" + std::to_string(i));
    }
    const std::vector<std::string> forward = KeysForward();
    EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()), expected);
    ASSERT_EQ(forward.size(), 500u);
    // Buckets in ascending order.
    for (std::size_t i = 1; i < forward.size(); ++i)
        EXPECT_LE(THash::HashOf(forward[i - 1]) & 127, THash::HashOf(forward[i]) & 127);

    // After the end, Previous walks the same keys back.
    EXPECT_FALSE(hash.Next());
    std::vector<std::string> backward;
    while (hash.Previous())
        backward.push_back(hash.CurrentKey());
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);

    // Next and Previous step over the same key.
    hash.Restart();
    // Forward twice and back once lands on the first key; Previous from it returns false, and the
    // following Next gives the first key again.
    ASSERT_TRUE(hash.Next());
    ASSERT_TRUE(hash.Next());
    ASSERT_TRUE(hash.Previous());
    EXPECT_EQ(hash.CurrentKey(), forward[0]);
    EXPECT_FALSE(hash.Previous());
    ASSERT_TRUE(hash.Next());
    EXPECT_EQ(hash.CurrentKey(), forward[0]);
}

TEST_F(ObjectHash, ChangingTheKeysEndsTheIteration)
{
    Put("a", "1");
    Put("b", "2");
    const std::string next = "Cannot get Next as the hash has been modified since Restart was called";
    const std::string current = "Cannot find CurrentKey as the hash has been modified since Restart was called";

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"new key", [&] { Put("c", "3"); }},
        {"delete", [&] { hash.Delete("a"); }},
        {"rename", [&] { hash.Rename("a", "z"); }},
        {"rename to itself", [&] { hash.Rename("b", "b"); }},
        {"clear", [&] { hash.Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        hash.Clear();
        Put("a", "1");
        Put("b", "2");
        hash.Restart();
        ASSERT_TRUE(hash.Next());
        change();
        EXPECT_EQ(MessageOf<EHashIterateError>([&] { hash.Next(); }), next);
        EXPECT_EQ(MessageOf<EHashIterateError>([&] { hash.Previous(); }), next);
        EXPECT_EQ(MessageOf<EHashIterateError>([&] { hash.CurrentKey(); }), current);
        // Restart is how an iteration resumes after a change.
        hash.Restart();
        EXPECT_NO_THROW(hash.Next());
    }

    hash.Restart();
    // Before the first Next after Restart, CurrentKey raises its own message, distinct from the
    // one for a changed hash.
    EXPECT_EQ(MessageOf<EHashIterateError>([&] { hash.CurrentKey(); }),
              "Cannot find CurrentKey as Next has not yet been called after Restart");
}

TEST_F(ObjectHash, DeleteInABucketMovesItsLastKeyIntoThePlace)
{
    const std::vector<std::string> keys = KeysOfOneBucket(4);
    for (const std::string& key : keys)
        Put(key, key);
    EXPECT_EQ(KeysForward(), keys);
    // The bucket's last key, keys[3], moves into the place of keys[1], so the order becomes
    // keys[0], keys[3], keys[2], and the moved key keeps its value.
    hash.Delete(keys[1]);
    EXPECT_EQ(KeysForward(), (std::vector<std::string>{keys[0], keys[3], keys[2]}));
    EXPECT_EQ(hash.Items(keys[3]).text, keys[3]);
}

TEST_F(ObjectHash, RenameMovesTheValue)
{
    Put("a", "A");
    Put("b", "B");
    hash.Rename("a", "c");
    EXPECT_FALSE(hash.Exists("a"));
    EXPECT_EQ(hash.Items("c").text, "A");
    EXPECT_EQ(alive, 2);

    // Onto an existing key: that key's object is released.
    hash.Rename("c", "b");
    // The object that was under b is released, so only the renamed one is left alive.
    EXPECT_EQ(hash.Items("b").text, "A");
    EXPECT_EQ(hash.ItemCount(), 1);
    EXPECT_EQ(alive, 1);

    hash.Rename("b", "b");
    EXPECT_EQ(hash.Items("b").text, "A");
    EXPECT_EQ(alive, 1);

    // Within one bucket, over the key that the removal moves.
    const std::vector<std::string> keys = KeysOfOneBucket(3);
    for (const std::string& key : keys)
        Put(key, key);
    // keys[2] is both the target and the bucket's last key, the one a removal would move into the
    // place of keys[0]; it must still end up holding the value of keys[0] with keys[1] untouched.
    hash.Rename(keys[0], keys[2]);
    EXPECT_FALSE(hash.Exists(keys[0]));
    EXPECT_EQ(hash.Items(keys[2]).text, keys[0]);
    EXPECT_EQ(hash.Items(keys[1]).text, keys[1]);
    EXPECT_EQ(alive, 3);
}

TEST(HashSlots, FreedSlotsAreReusedLastFirst)
{
    SlotHash hash;
    EXPECT_EQ(hash.Put("a", "A"), 0);
    EXPECT_EQ(hash.Put("b", "B"), 1);
    EXPECT_EQ(hash.Put("c", "C"), 2);
    EXPECT_EQ(hash.Put("d", "D"), 3);
    hash.Delete("b");
    hash.Delete("d");
    // b freed slot 1, then d freed slot 3; e gets 3 and f gets 1, so the latest freed slot is
    // reused first, and g, with none free, gets the new slot 4.
    EXPECT_EQ(hash.Put("e", "E"), 3);
    EXPECT_EQ(hash.Put("f", "F"), 1);
    EXPECT_EQ(hash.Put("g", "G"), 4);
    EXPECT_EQ(hash.Put("a", "A2"), 0); // an existing key keeps its slot
    hash.Rename("c", "e");             // e's slot is freed, e takes c's
    EXPECT_EQ(hash.SlotOf("e"), 2);
    // h gets slot 3, which e held until the rename freed it.
    EXPECT_EQ(hash.Put("h", "H"), 3);
    EXPECT_EQ(hash.Get("e"), "C");
}

TEST(HashSlots, CompactsOnceEnoughSlotsAreFree)
{
    SlotHash hash;
    for (int i = 0; i < 400; ++i)
        hash.Put("key" + std::to_string(i), "value" + std::to_string(i));
    // Deletes key0, key4, ..., key392, which is 99 keys.
    for (int i = 0; i < 99; ++i)
        hash.Delete("key" + std::to_string(i * 4));
    EXPECT_EQ(hash.StoreSize(), 400); // 99 free slots: not yet
    hash.Delete("key396");
    // With 100 of the 400 slots free, the store is packed to 300 slots and every remaining value
    // must still be found under its key.
    EXPECT_EQ(hash.StoreSize(), 300); // the 100th: the highest values move down

    for (int i = 0; i < 400; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 4 == 0 && i <= 396)
            EXPECT_FALSE(hash.Exists(key));
        else
            EXPECT_EQ(hash.Get(key), "value" + std::to_string(i));
    }
    // No spare slot is left: the next value goes to the end.
    EXPECT_EQ(hash.Put("new", "N"), 300);
}

TEST(HashSlots, CompactionCanBeTurnedOffAndRunByHand)
{
    SlotHash hash;
    hash.SetAllowCompact(false);
    for (int i = 0; i < 300; ++i)
        hash.Put("key" + std::to_string(i), std::to_string(i));
    hash.Restart();
    for (int i = 0; i < 300; i += 2)
        hash.Delete("key" + std::to_string(i));
    // key0 was deleted, so the rename brings it back holding the value of key1, "1".
    hash.Rename("key1", "key0");
    EXPECT_EQ(hash.StoreSize(), 300);

    hash.Restart();
    hash.Next();
    const std::string current = hash.CurrentKey();
    // 300 keys minus 150 deleted leaves 150 values, so the store is packed to 150 slots; packing
    // does not count as a change to the keys, so the iteration goes on.
    hash.Compact();
    EXPECT_EQ(hash.StoreSize(), 150);
    EXPECT_EQ(hash.CurrentKey(), current); // keys and iteration unaffected
    EXPECT_EQ(hash.Get("key0"), "1");
    for (int i = 3; i < 300; i += 2)
        EXPECT_EQ(hash.Get("key" + std::to_string(i)), std::to_string(i));
    hash.Compact(); // nothing left to do
    EXPECT_EQ(hash.StoreSize(), 150);
}

// Random work against a reference map: values, key set and iteration agree.
// Phases of mostly adding and mostly removing keys make the store compact
// again and again.
TEST(HashSlots, AgreesWithAReferenceMap)
{
    SlotHash hash;
    std::map<std::string, std::string> reference;
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed, so every run takes the same steps.
    auto random = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    int shrinks = 0;
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "k" + std::to_string(random(1000));
        const std::string value = std::to_string(step);
        // Phases of 2500 steps alternate: in growing phases rolls 0 to 6 put and 7 deletes, in
        // shrinking ones 0 to 1 put and 2 to 7 delete; 8 and 9 always rename.
        const bool growing = (step / 2500) % 2 == 0;
        const unsigned roll = random(10);
        const int action = roll < (growing ? 7u : 2u) ? 0 : roll < 8 ? 1 : 2;
        const int storeBefore = hash.StoreSize();
        switch (action) {
        case 0:
            hash.Put(key, value);
            reference[key] = value;
            break;
        case 1:
            if (reference.erase(key))
                hash.Delete(key);
            else
                EXPECT_THROW(hash.Delete(key), EHashFindError);
            break;
        default: {
            const std::string target = "k" + std::to_string(random(1000));
            if (reference.count(key)) {
                const std::string moved = reference[key];
                reference.erase(key);
                reference[target] = moved;
                hash.Rename(key, target);
            } else {
                EXPECT_THROW(hash.Rename(key, target), EHashFindError);
            }
        }
        }
        // Counts the steps that shrank the store, to show packing happened more than five times.
        shrinks += hash.StoreSize() < storeBefore;
    }
    EXPECT_GT(shrinks, 5);
    ASSERT_EQ(hash.ItemCount(), static_cast<int>(reference.size()));
    std::map<std::string, std::string> seen;
    hash.Restart();
    while (hash.Next())
        seen[hash.CurrentKey()] = hash.Get(hash.CurrentKey());
    EXPECT_EQ(seen, reference);
}

TEST_F(ObjectHash, AStoredPositionNeverLeadsAstray)
{
    for (int i = 0; i < 20; ++i)
        Put("key" + std::to_string(i), "v");
    // Stored positions outside any real bucket or index, negative or far past the end; from each,
    // Next and Previous must end within the 20 keys, and the loop caps at 100 so a runaway walk
    // fails instead of hanging.
    const THashIterator positions[] = {{-5, 7}, {0, -3}, {0, 1000}, {127, 99}, {128, 0}, {5000, -1}, {-1, 0}};
    for (const THashIterator& position : positions) {
        hash.Restart();
        hash.SetCurrentIterator(position);
        int steps = 0;
        while (hash.Next() && steps < 100)
            ++steps;
        EXPECT_LE(steps, 20);
        hash.SetCurrentIterator(position);
        steps = 0;
        while (hash.Previous() && steps < 100)
            ++steps;
        EXPECT_LE(steps, 20);
    }
    const THashIterator fresh = hash.NewIterator();
    EXPECT_EQ(fresh.ck, -1);
    EXPECT_EQ(fresh.cx, 0);
}
