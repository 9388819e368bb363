/*
 * Reads field codes for their value, segment number, multiplier, cricket marks, the exact-hit rule
 * and strict board validity. ParseInteger is the shared digit parser, and ToInteger turns its
 * failure into EConvertError, which GetHitValue and GetBaseValue let through to their callers.
 * Most helpers accept either case in the first letter, while IsExactHit and IsBoardFieldCode
 * compare case-sensitively.
 */
#include "rules/fieldcode.h"

#include "rules/ruleserrors.h"

#include <cctype>
#include <cmath>

namespace ochebox {

namespace {

char Upper(char c)
{
    // Casting to unsigned char first keeps std::toupper defined for bytes above 127.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

int ToInteger(std::string_view text)
{
    int value = 0;
    if (!ParseInteger(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

} // namespace

bool ParseInteger(std::string_view text, int& value)
{
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        pos = 1;
    }
    const std::string_view digits = text.substr(pos);
    // At most nine digits keep result below 1,000,000,000, so result * 10 never overflows int. An
    // empty digit part, as in "" or "-", is refused.
    if (!AllDigits(digits) || digits.size() > 9)
        return false;
    int result = 0;
    for (char c : digits)
        result = result * 10 + (c - '0');
    value = negative ? -result : result;
    return true;
}

int GetHitValue(std::string_view code)
{
    if (AllDigits(code) && code.size() <= 9)
        return ToInteger(code);
    if (code.empty() || code == "0" || code == "00" || code == "do" || code == "na")
        return 0;
    const char first = Upper(code[0]);
    if (first == 'T')
        return 3 * ToInteger(code.substr(1));
    if (first == 'D')
        return 2 * ToInteger(code.substr(1));
    // Skips a two-letter prefix, so "LS7" gives 7. A code of two characters or fewer that reaches
    // here hands ToInteger empty text, which throws.
    return ToInteger(code.size() > 2 ? code.substr(2) : std::string_view{});
}

int GetBaseValue(std::string_view code)
{
    if (code.empty() || code == "0" || code == "do")
        return 0;
    const char first = Upper(code[0]);
    if (first == 'T' || first == 'D')
        return ToInteger(code.substr(1));
    return ToInteger(code.size() > 2 ? code.substr(2) : std::string_view{});
}

bool IsDoubleCode(std::string_view code)
{
    return !code.empty() && Upper(code[0]) == 'D';
}

bool IsTripleCode(std::string_view code)
{
    return !code.empty() && Upper(code[0]) == 'T';
}

int ValueTimes(std::string_view code)
{
    if (IsDoubleCode(code))
        return 2;
    if (IsTripleCode(code))
        return 3;
    return 1;
}

int BaseValueOf(std::string_view code)
{
    // Worked number: "D25" gives 50 / 2 = 25, and "T20" gives 60 / 3 = 20.
    const double value = static_cast<double>(GetHitValue(code)) / ValueTimes(code);
    return static_cast<int>(std::nearbyint(value)); // default rounding: halves to even
}

bool IsExactHit(std::string_view aim, std::string_view hit)
{
    if (aim == "SS25")
        return hit == "SS25" || hit == "D25";
    return aim == hit;
}

int MarksOnNumber(std::string_view code, int number)
{
    if (code.size() < 2)
        return 0;
    const char first = Upper(code[0]);
    int marks = 0;
    std::string_view rest;
    if (first == 'T') {
        marks = 3;
        rest = code.substr(1);
    } else if (first == 'D') {
        marks = 2;
        rest = code.substr(1);
    } else if ((first == 'L' || first == 'S') && code.size() > 2 && Upper(code[1]) == 'S') {
        marks = 1;
        rest = code.substr(2);
    } else {
        return 0;
    }
    int value = 0;
    if (!ParseInteger(rest, value) || value != number)
        return 0;
    return marks;
}

bool IsBoardFieldCode(std::string_view code, bool withMiss)
{
    if (code == "0")
        return withMiss;
    std::string_view prefix;
    // The comparison is case-sensitive, so "t20" finds no prefix and is refused.
    for (const std::string_view p : {"LS", "SS", "T", "D"}) {
        if (code.substr(0, p.size()) == p) {
            prefix = p;
            break;
        }
    }
    if (prefix.empty())
        return false;
    const std::string_view number = code.substr(prefix.size());
    // Allows one or two digits with no leading zero. "D05" is refused here, while "T21" passes and
    // then fails the range test below.
    if (number.empty() || number.size() > 2 || !AllDigits(number) || number[0] == '0')
        return false;
    int n = 0;
    ParseInteger(number, n);
    if (n >= 1 && n <= 20)
        return true;
    // 25 is a field only as "D25" or "SS25"; "T25" and "LS25" are refused.
    return n == 25 && (prefix == "D" || prefix == "SS");
}

} // namespace ochebox
