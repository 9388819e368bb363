#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ochebox {

// Why a dart's text names no field.
enum class DartTextError {
    None,
    Empty, // nothing but blanks
    TooLong, // longer than DartText::kMaxLength once trimmed
    NoField, // a word or code the board does not have ("x9", "t25", "ls25", "020")
    NumberOutOfRange, // a segment number outside 1..20 and 25 ("21", "t0", "d26")
};

// One dart's text as every input reads it: the entry line of the game screens,
// the API's "field" and "aim", and the lines of `ochebox-cli play`.
class DartText {
public:
    // Longer texts are refused before they are looked at.
    static constexpr std::size_t kMaxLength = 8;

    // Reads text, case-insensitively and with blanks around it trimmed. The
    // players' words: "t20", "d16", "20" and "s20" (the outer single "LS20":
    // a typed single has no ring), "25" and "s25" (single bull "SS25"), "bull",
    // "50" and "d25" ("D25"), "0", "m" and "miss" (the miss "0"); and the
    // field codes "T20", "D16", "LS20", "SS20", "SS25", "D25", "0" (and "00",
    // the miss as older files write it). Never throws; anything else gives an
    // empty Code() and an Error() other than None.
    static DartText Read(std::string_view text);

    // True when text can still become a field by typing more ("t", "d1", "bu",
    // "ls"), or already is one; the empty text is such a start. The entry line
    // refuses any other keystroke.
    static bool CanBecomeField(std::string_view text);

    // The error's text, in English, naming the text read where it is short
    // enough to show; empty for None.
    static std::string Message(DartTextError error, std::string_view text);

    bool Ok() const { return FError == DartTextError::None; }
    // The field code ("T20", "LS20", "D25", "0"); empty when not Ok().
    const std::string& Code() const { return FCode; }
    DartTextError Error() const { return FError; }
    // Message(Error(), the text read).
    const std::string& ErrorText() const { return FErrorText; }

private:
    static DartText Refused(DartTextError error, std::string_view text);

    std::string FCode;
    DartTextError FError = DartTextError::None;
    std::string FErrorText;
};

} // namespace ochebox
