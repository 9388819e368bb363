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

    // A field's whole name, for lists of targets: "Single 20 (outer)", "Single
    // 20 (inner)", "Double 16", "Treble 20", "Single bull (25)", "Bull", "Miss"
    // in the words of tr (null: English). A code that is no field of the board
    // is shown as it is.
    static QString Name(const QString& code, const Translate* tr);

    // The field code of a typed field, or the empty text when the text is no
    // field: DartText::Read, the one reader of every input, for the entry line.
    static QString Parse(const QString& typed);

    // True when the text can still become a field by typing more ("t", "d1",
    // "bu"), or already is one (DartText::CanBecomeField). The entry line
    // refuses any other keystroke.
    static bool CanBecomeField(const QString& typed);
};

} // namespace ochebox
