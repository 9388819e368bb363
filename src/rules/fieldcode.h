#pragma once

#include <string>
#include <string_view>

namespace ochebox {

// Field codes name one field of the board: "T20", "D16", "LS5" (outer single),
// "SS5" (inner single), "SS25" (single bull), "D25" (bull's eye), "0" (miss),
// "na" (not thrown), "" (not entered yet).

// The score value of a field code: "T20" 60, "t20" 60, "D25" 50, "SS25" 25, "LS7" 7,
// a bare number its number, "0", "00", "do", "na" and "" 0.
// Throws EConvertError when the number part is not an integer.
int GetHitValue(std::string_view code);

// The segment number of a field code (1..20, 25), 0 for "0", "do" and "".
// Throws EConvertError when the number part is not an integer ("na" is one such code).
int GetBaseValue(std::string_view code);

// A double is any code whose upper-cased text begins with "D" ("D25" included);
// a treble begins with "T".
bool IsDoubleCode(std::string_view code);
bool IsTripleCode(std::string_view code);

// 2 for a double, 3 for a treble, else 1.
int ValueTimes(std::string_view code);

// Value divided by the multiplier, rounded to the nearest integer (halves to even).
int BaseValueOf(std::string_view code);

// The exact-hit rule: an aim at the single bull "SS25" is hit by "SS25" and "D25";
// any other aim only by the same text (case-sensitive).
bool IsExactHit(std::string_view aim, std::string_view hit);

// Cricket marks of a code on a number (1..20, 25): singles 1, doubles 2, trebles 3,
// 0 for any other number, a miss or an unthrown dart.
int MarksOnNumber(std::string_view code, int number);

// A field a dart can land in, as the board names it: "T1".."T20", "D1".."D20",
// "D25", "LS1".."LS20", "SS1".."SS20", "SS25", in upper case; with withMiss also
// "0". Any other text (a mistyped "D2O", "XX", "T21", "t20") is none.
bool IsBoardFieldCode(std::string_view code, bool withMiss = false);

// Parses a decimal integer with an optional sign; false when text is anything else.
bool ParseInteger(std::string_view text, int& value);

} // namespace ochebox
