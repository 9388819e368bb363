#include "rules/darttext.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ochebox {

namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Only ASCII letters are folded: no field has any other, so a text with one is
// refused whatever its case.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Word {
    std::string_view text;
    std::string_view code;
};

// The fields that are not a ring letter and a segment number 1..20.
constexpr std::array<Word, 10> kWords { {
    { "0", "0" },
    { "00", "0" },
    { "m", "0" },
    { "miss", "0" },
    { "25", "SS25" },
    { "s25", "SS25" },
    { "ss25", "SS25" },
    { "bull", "D25" },
    { "50", "D25" },
    { "d25", "D25" },
} };

struct Ring {
    std::string_view prefix;
    std::string_view code;
};

// A bare number and "s" are the outer single: the players do not say which
// single they hit, and the larger one stands for both.
constexpr std::array<Ring, 6> kRings { {
    { "", "LS" },
    { "s", "LS" },
    { "ls", "LS" },
    { "ss", "SS" },
    { "d", "D" },
    { "t", "T" },
} };

// Every accepted text in lower case, for the prefix test of the entry line.
const std::vector<std::string>& AllTexts()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> texts;
        for (const Word& word : kWords)
            texts.emplace_back(word.text);
        for (const Ring& ring : kRings)
            for (int n = 1; n <= 20; ++n)
                texts.push_back(std::string(ring.prefix) + std::to_string(n));
        return texts;
    }();
    return all;
}

} // namespace

DartText DartText::Read(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return Refused(DartTextError::Empty, trimmed);
    if (trimmed.size() > kMaxLength)
        return Refused(DartTextError::TooLong, trimmed);
    const std::string lower = Lower(trimmed);
    DartText read;
    for (const Word& word : kWords)
        if (lower == word.text) {
            read.FCode = word.code;
            return read;
        }
    const std::size_t digitsAt
        = static_cast<std::size_t>(std::find_if(lower.begin(), lower.end(), IsDigit) - lower.begin());
    const std::string_view prefix = std::string_view(lower).substr(0, digitsAt);
    const std::string_view digits = std::string_view(lower).substr(digitsAt);
    const auto ring = std::find_if(kRings.begin(), kRings.end(), [&](const Ring& r) { return r.prefix == prefix; });
    // A number is written without leading zeros ("020" is no field).
    if (ring == kRings.end() || digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)
        || (digits.size() > 1 && digits[0] == '0'))
        return Refused(DartTextError::NoField, trimmed);
    int number = 0;
    for (const char c : digits) // at most kMaxLength digits: no overflow
        number = number * 10 + (c - '0');
    if (number == 25) // the bull's own words were taken above: no treble or outer single of it
        return Refused(DartTextError::NoField, trimmed);
    if (number < 1 || number > 20)
        return Refused(DartTextError::NumberOutOfRange, trimmed);
    read.FCode = std::string(ring->code) + std::to_string(number);
    return read;
}

bool DartText::CanBecomeField(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.size() > kMaxLength)
        return false;
    const std::string lower = Lower(trimmed);
    return std::any_of(AllTexts().begin(), AllTexts().end(),
        [&](const std::string& form) { return form.compare(0, lower.size(), lower) == 0; });
}

std::string DartText::Message(DartTextError error, std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    const std::string quoted = trimmed.size() <= kMaxLength ? "\"" + std::string(trimmed) + "\"" : "the text";
    switch (error) {
    case DartTextError::None:
        return {};
    case DartTextError::Empty:
        return "no field given (t20, d16, 20, 25, bull, m)";
    case DartTextError::TooLong:
        return "the field is longer than " + std::to_string(kMaxLength) + " characters";
    case DartTextError::NoField:
        return quoted + " is no field of the board (t20, d16, 20, 25, bull, m)";
    case DartTextError::NumberOutOfRange:
        return quoted + ": a field's number is 1 to 20, or 25 for the bull";
    }
    return {};
}

DartText DartText::Refused(DartTextError error, std::string_view text)
{
    DartText refused;
    refused.FError = error;
    refused.FErrorText = Message(error, text);
    return refused;
}

} // namespace ochebox
