// The stored-list dictionary: index upkeep on removal, rebuild after a load, and the error contract.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/util/SerializableDictionary.h"

namespace {

using Dict = SerializableDictionary<std::string, int>;

// Every stored pair must be found at its own position, and the index must hold nothing else.
void ExpectIndexMatchesList(const Dict& d) {
    // KeyPositions maps a key to its place in List. Once every pair is found at its own place,
    // equal sizes rule out any extra key in the index and any key stored twice in the list.
    const auto& positions = d.KeyPositions();
    ASSERT_EQ(positions.size(), d.List().size());
    for (std::size_t p = 0; p < d.List().size(); ++p) {
        auto it = positions.find(d.List()[p].Key);
        // Must be an ASSERT: the next line dereferences the iterator, which is undefined for
        // end(). It leaves only this helper, and the calling test continues.
        ASSERT_NE(it, positions.end()) << d.List()[p].Key;
        EXPECT_EQ(it->second, p) << d.List()[p].Key;
    }
}

// Walks the dictionary with a range-for instead of calling Keys(), so tests can compare the
// enumeration with the key list independently.
std::vector<std::string> KeysInOrder(const Dict& d) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : d) keys.push_back(key);
    return keys;
}

TEST(SerializableDictionary, RemovingTheFirstOfThreeShiftsTheOthersDown) {
    Dict d;
    d.Add("A", 1);
    d.Add("B", 2);
    d.Add("C", 3);
    // A, B and C stand at 0, 1 and 2. Taking out the first must lower the other two to 0 and 1 in
    // the index as well, or a lookup of B would read C's pair.
    EXPECT_TRUE(d.Remove("A"));
    EXPECT_EQ(d.KeyPositions().at("B"), 0u);
    EXPECT_EQ(d.KeyPositions().at("C"), 1u);
    EXPECT_EQ(d["B"], 2);
    EXPECT_EQ(d["C"], 3);
    ExpectIndexMatchesList(d);

    // Now the last pair goes, so no position needs to shift.
    EXPECT_TRUE(d.Remove("C"));
    EXPECT_EQ(d["B"], 2);
    EXPECT_EQ(d.Count(), 1u);
    ExpectIndexMatchesList(d);

    // Removing an absent key is reported by the return value and does not throw.
    EXPECT_FALSE(d.Remove("C")) << "already gone";
    EXPECT_FALSE(d.Remove("Z"));
}

TEST(SerializableDictionary, RemovingFromTheMiddleOfALongListKeepsEveryLookupRight) {
    Dict d;
    for (int i = 0; i < 20; ++i) d.Add("k" + std::to_string(i), i);
    // The order of removal makes positions and numbers drift apart: once k7 and k0 are gone, k18
    // stands at 16, and k3 is found at 2. An index not lowered after each removal would take out
    // the wrong pair.
    for (int i : {7, 0, 18, 3}) ASSERT_TRUE(d.Remove("k" + std::to_string(i)));
    ExpectIndexMatchesList(d);
    for (int i = 0; i < 20; ++i) {
        const std::string key = "k" + std::to_string(i);
        const bool removed = i == 7 || i == 0 || i == 18 || i == 3;
        ASSERT_EQ(d.ContainsKey(key), !removed) << key;
        // Reading a missing key with [] throws, so only the surviving keys are read.
        if (!removed) {
            EXPECT_EQ(d[key], i);
        }
    }
}

TEST(SerializableDictionary, SetAppendsNewKeysAndOverwritesExistingOnes) {
    Dict d;
    d.Set("x", 1);
    d.Set("y", 2);
    // Overwriting changes the value in place: x keeps its first position and no second pair
    // appears.
    d.Set("x", 10);
    d.Set("x", 11);
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d["x"], 11);
    EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"x", "y"}));
    ExpectIndexMatchesList(d);
}

TEST(SerializableDictionary, ClearForgetsEveryKeyAndAcceptsThemAgain) {
    Dict d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_FALSE(d.ContainsKey("b"));
    // Add refuses a key the index knows, so these calls show that Clear emptied the index and not
    // just the list. The new order follows the new insertions.
    EXPECT_NO_THROW(d.Add("b", 3));
    EXPECT_NO_THROW(d.Add("a", 4));
    EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"b", "a"}));
    ExpectIndexMatchesList(d);
}

TEST(SerializableDictionary, ErrorsCarryTheUsualDictionaryMessages) {
    Dict d;
    d.Add("a", 1);
    try {
        d.Add("a", 2);
        FAIL() << "a second Add of the same key must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An element with the same key already exists in the dictionary.");
    }
    EXPECT_EQ(d["a"], 1) << "the failed Add must not change the value";
    EXPECT_EQ(d.Count(), 1u);
    // The overload that takes a pair follows the same rule as the one with separate arguments.
    EXPECT_THROW(d.Add(std::pair<std::string, int>("a", 5)), std::invalid_argument);
    // Reading a missing key throws, unlike operator[] of std::map, which would insert a default
    // value.
    EXPECT_THROW((void)d["missing"], std::out_of_range);
}

TEST(SerializableDictionary, LookupsByPairIgnoreTheValue) {
    Dict d;
    d.Add(std::pair<std::string, int>("a", 1));
    // Only the key decides, so 999 matches a stored 1, and the Remove below also deletes the pair
    // despite the different value.
    EXPECT_TRUE(d.Contains({"a", 999}));
    EXPECT_FALSE(d.Contains({"b", 1}));
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>("a", 999)));
    EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionary, TryGetValueGivesTheDefaultWhenMissing) {
    Dict d;
    d.Add("a", 7);
    // Starts from neither the stored value nor the default, so the test can tell that a miss
    // overwrites the output with 0 instead of leaving it alone.
    int value = -1;
    EXPECT_TRUE(d.TryGetValue("a", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(d.TryGetValue("b", value));
    EXPECT_EQ(value, 0);
}

TEST(SerializableDictionary, KeysValuesAndEnumerationFollowInsertionOrder) {
    Dict d;
    // The keys are added out of alphabetical order, so a sorted container would fail here.
    d.Add("zeta", 1);
    d.Add("alpha", 2);
    d.Add("mid", 3);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(KeysInOrder(d), d.Keys());
    EXPECT_FALSE(d.IsReadOnly());
}

TEST(SerializableDictionary, CopyToNeedsRoomForEveryPair) {
    Dict d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    std::array<std::pair<std::string, int>, 3> three;
    try {
        // Starting at slot 1 of 3 leaves two slots for three pairs.
        d.CopyTo(three, 1);
        FAIL() << "two slots for three pairs must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "arrayIndex");
    }
    // The room is checked before the first write, so a refused copy leaves the target as it was,
    // not partly filled.
    EXPECT_TRUE(three[1].first.empty()) << "nothing is written when the room is short";
    // Index 4 is beyond the array's size of 3. Working out the room as 3 - 4 in unsigned
    // arithmetic would wrap to a huge number and let the copy run.
    EXPECT_THROW(d.CopyTo(three, 4), std::invalid_argument) << "an index past the end";

    std::array<std::pair<std::string, int>, 4> four;
    // Four slots from index 1 hold the three pairs exactly, so a full fit is accepted and slot 0
    // stays untouched.
    d.CopyTo(four, 1);
    EXPECT_TRUE(four[0].first.empty());
    EXPECT_EQ(four[1], (std::pair<std::string, int>("a", 1)));
    EXPECT_EQ(four[3], (std::pair<std::string, int>("c", 3)));
}

TEST(SerializableDictionary, ALoadReplacesTheIndexWithOneBuiltFromTheLoadedList) {
    Dict d;
    d.Add("old", 1);
    ASSERT_TRUE(d.ContainsKey("old"));  // builds the index before the load
    d.RestoreList({{"p", 1}, {"q", 2}});
    EXPECT_FALSE(d.ContainsKey("old")) << "a stale index would still know the old key";
    EXPECT_EQ(d["q"], 2);
    ExpectIndexMatchesList(d);
}

TEST(SerializableDictionary, ADuplicateKeyInALoadedListResolvesToItsLastPair) {
    Dict d;
    d.RestoreList({{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}});
    // Of the pairs at 0 and 2 the later one wins, so the value is 3 and the remaining order is b,
    // a, c, with a where its last pair stood.
    EXPECT_EQ(d["a"], 3);
    // The earlier "a" is dropped: otherwise it would stay counted, enumerated and saved while no lookup
    // could reach it, and removing "a" would bring it back on the next load.
    EXPECT_EQ(d.Count(), 3u);
    EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"b", "a", "c"}));
    ExpectIndexMatchesList(d);
    // A single Remove must be enough: no earlier pair for the key may come back into view.
    ASSERT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
