/*
 * Checks that SameNickname treats two names as one when they differ only in letter case, across
 * Latin, Greek and Cyrillic letters, and that RepeatedNickname reports the first entry that
 * repeats an earlier one.
 */
#include "support/nickname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ochebox;

TEST(Nickname, OneNameWhateverItsCase)
{
    struct Case {
        std::string a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"Kim", "KIM", true},
        {"Kim", "kim", true},
        {"Kim", "Kimi", false},
        {"Kim", "Kim ", false},
        {"Jörg", "JÖRG", true},
        {"Łukasz", "łUKASZ", true},
        {"Ĺubo", "ĺubo", true},
        {"Ÿves", "ÿves", true},
        {"Straße", "STRAẞE", true},
        {"Σοφία", "ΣΟΦΊΑ", true},
        {"Наташа", "НАТАША", true},
        {"Ёжик", "ёжик", true},
        {"Jörg", "Jorg", false},
        {"\xff\xfe", "\xff\xfe", true},  // not UTF-8: byte for byte
        {"\xffKim", "\xffKIM", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        // Each pair is checked in both orders, so the comparison has to give the same answer
        // whichever name comes first.
        EXPECT_EQ(SameNickname(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameNickname(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(Nickname, TheFirstNameGivenAgainIsFound)
{
    EXPECT_EQ(RepeatedNickname({"Ann", "Bob", "Kim"}), std::nullopt);
    EXPECT_EQ(RepeatedNickname({}), std::nullopt);
    // KIM, not ann, comes back: the scan stops at the first entry that matches an earlier one and
    // returns that later spelling.
    EXPECT_EQ(RepeatedNickname({"Kim", "Ann", "KIM", "ann"}), "KIM");
    EXPECT_EQ(RepeatedNickname({"Ann", "Bob", "bob"}), "bob");
}
