/*
 * Reads match rules from name and value text: Knows checks a name against the fixed list of rule
 * names, and Set picks the rule's kind (a count of legs or sets, or a flag), parses the value and
 * writes the field only when the parse succeeds.
 */
#include "play/matchrules.h"

#include <array>
#include <charconv>

namespace ochebox {

namespace {

// These seven names are exactly the ones Set handles, so a name that passes Knows always reaches a
// field in Set.
constexpr std::array<const char*, 7> kNames { "MatchPlay", "Legs", "Sets", "TwoClearLegs", "SortAverage", "KeepAim",
    "QuickCheckin" };

bool ReadFlag(const std::string& text, bool& flag)
{
    if (text == "1" || text == "true") {
        flag = true;
        return true;
    }
    if (text == "0" || text == "false") {
        flag = false;
        return true;
    }
    return false;
}

bool ReadCount(const std::string& text, int& count)
{
    int value = 0;
    // from_chars must consume the whole text and does not skip spaces or take a plus sign, so
    // "3x", " 3" and "+3" all fail; "0" and "100" parse but fall outside 1 to 99.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 99)
        return false;
    count = value;
    return true;
}

} // namespace

bool MatchRules::Knows(const std::string& name)
{
    for (const char* known : kNames)
        if (name == known)
            return true;
    return false;
}

bool MatchRules::Set(const std::string& name, const std::string& value)
{
    if (name == "Legs" || name == "Sets") {
        // The conditional picks which field takes the count; when parsing fails neither that field
        // nor matchPlay changes.
        if (!ReadCount(value, name == "Legs" ? legs : sets))
            return false;
        // Any valid count turns match play on, even "1" for a single leg.
        matchPlay = true;
        return true;
    }
    bool* flag = name == "MatchPlay" ? &matchPlay
        : name == "TwoClearLegs"     ? &twoClearLegs
        : name == "SortAverage"      ? &sortByAverage
        : name == "KeepAim"          ? &keepAim
        : name == "QuickCheckin"     ? &quickCheckin
                                     : nullptr;
    // An unknown name leaves flag null and gives false; ReadFlag writes only for the four texts it
    // knows.
    return flag && ReadFlag(value, *flag);
}

} // namespace ochebox
