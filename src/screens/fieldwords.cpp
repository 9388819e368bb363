/*
 * Turns board field codes into the words shown on screen, and typed text back into codes. Of gives
 * the short form used on score lines. Name gives the full name for target lists and falls back to
 * Of for the bull, the miss and unknown codes. Both look their words up through Word, which
 * prefers the translation and falls back to built-in English. Parsing and the live check of typed
 * text are passed on to DartText.
 */
#include "screens/fieldwords.h"

#include "rules/darttext.h"
#include "support/translate.h"

namespace ochebox {

namespace {

// An empty translation is treated like a null tr and yields the English fallback, so a missing key
// never shows a blank.
QString Word(const Translate* tr, const char* key, const char* fallback)
{
    if (tr) {
        const QString text = QString::fromStdString(tr->GetTranslation(key));
        if (!text.isEmpty())
            return text;
    }
    return QString::fromLatin1(fallback);
}

// A segment number 1..20 written without a leading zero.
bool IsSegment(const QString& digits)
{
    // Rejects "05" and three or more digits before toInt sees them, so "LS05" or "T200" is no
    // field.
    if (digits.isEmpty() || digits.size() > 2 || digits.startsWith(u'0'))
        return false;
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && n >= 1 && n <= 20;
}

} // namespace

QString FieldWords::Of(const QString& code, const Translate* tr, bool showSingle)
{
    const QString upper = code.trimmed().toUpper();
    if (upper.isEmpty() || upper == QLatin1String("NA"))
        return {};
    if (upper == QLatin1String("0") || upper == QLatin1String("00"))
        return Word(tr, "strMiss", "Miss");
    if (upper == QLatin1String("D25"))
        return Word(tr, "strBull", "Bull");
    if (upper == QLatin1String("SS25"))
        return QStringLiteral("25");
    // For example, "ls7" becomes "LS7" and then "7", or "S7" with showSingle; "SS25" is handled
    // above because 25 is no segment.
    if ((upper.startsWith(QLatin1String("LS")) || upper.startsWith(QLatin1String("SS"))) && IsSegment(upper.mid(2)))
        return showSingle ? QStringLiteral("S") + upper.mid(2) : upper.mid(2);
    // Returns the caller's text unchanged, neither trimmed nor upper-cased.
    return code;
}

QString FieldWords::Name(const QString& code, const Translate* tr)
{
    const QString upper = code.trimmed().toUpper();
    if (upper == QLatin1String("SS25"))
        return Word(tr, "strFeldSingleBull", "Single bull (25)");
    struct Ring {
        const char* prefix;
        const char* key;
        const char* fallback;
    };
    static const Ring rings[] = { { "LS", "strFeldEinfachAussen", "Single %1 (outer)" },
        { "SS", "strFeldEinfachInnen", "Single %1 (inner)" }, { "D", "strFeldDoppel", "Double %1" },
        { "T", "strFeldTriple", "Treble %1" } };
    for (const Ring& ring : rings) {
        const QString prefix = QLatin1String(ring.prefix);
        // For example, "d16" matches the D prefix with segment "16", and "Double %1" gives "Double
        // 16"; "D25" fails IsSegment and reaches Of, which gives the bull.
        if (upper.startsWith(prefix) && IsSegment(upper.mid(prefix.size())))
            return Word(tr, ring.key, ring.fallback).arg(upper.mid(prefix.size()));
    }
    // The bull and the miss have their words already; anything else stays.
    return Of(code, tr);
}

QString FieldWords::Parse(const QString& typed)
{
    return QString::fromStdString(DartText::Read(typed.toStdString()).Code());
}

bool FieldWords::CanBecomeField(const QString& typed)
{
    return DartText::CanBecomeField(typed.toStdString());
}

} // namespace ochebox
