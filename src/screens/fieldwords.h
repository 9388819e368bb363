#pragma once

#include <QString>

namespace ochebox {

class Translate;

// Field codes as the players say them, and what they type back into codes.
// Storage, files and the command-line tool keep the codes ("LS20", "SS25");
// every screen shows the words.
class FieldWords {
public:
    // "T20", "D16" stay; a single "LS20" or "SS20" is "20", or "S20" with
    // showSingle (a route or target, where the ring is part of the advice);
    // "SS25" is "25"; "D25" the translation of "strBull"; a miss "0" or "00"
    // the translation of "strMiss"; "na" and the empty text give the empty text.
    // Anything else is shown as it is. tr may be null (built-in English words).
    static QString Of(const QString& code, const Translate* tr, bool showSingle = false);

    // The field code of a typed field, or the empty text when the text is no
    // field: "t20" "T20", "d16" "D16", "20" and "s20" "LS20" (a typed single
    // has no ring; the larger outer single stands for it), "25" and "s25"
    // "SS25", "bull", "50" and "d25" "D25", "0", "m" and "miss" "0". Case and
    // spaces around it do not matter.
    static QString Parse(const QString& typed);

    // True when the text can still become a field by typing more ("t", "d1",
    // "bu"), or already is one. The entry line refuses any other keystroke.
    static bool CanBecomeField(const QString& typed);
};

} // namespace ochebox
