#include "screens/fieldwords.h"

#include "support/translate.h"

#include <QStringList>

namespace ochebox {

namespace {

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
    if (digits.isEmpty() || digits.size() > 2 || digits.startsWith(u'0'))
        return false;
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && n >= 1 && n <= 20;
}

// Every typed form of every field, for the prefix test of the entry line.
const QStringList& TypedForms()
{
    static const QStringList forms = [] {
        QStringList all { QStringLiteral("0"), QStringLiteral("m"), QStringLiteral("miss"), QStringLiteral("25"),
            QStringLiteral("s25"), QStringLiteral("d25"), QStringLiteral("50"), QStringLiteral("bull") };
        for (int n = 1; n <= 20; ++n) {
            const QString number = QString::number(n);
            all << number << QStringLiteral("s") + number << QStringLiteral("d") + number
                << QStringLiteral("t") + number;
        }
        return all;
    }();
    return forms;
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
    if ((upper.startsWith(QLatin1String("LS")) || upper.startsWith(QLatin1String("SS"))) && IsSegment(upper.mid(2)))
        return showSingle ? QStringLiteral("S") + upper.mid(2) : upper.mid(2);
    return code;
}

QString FieldWords::Parse(const QString& typed)
{
    const QString t = typed.trimmed().toLower();
    if (t == QLatin1String("0") || t == QLatin1String("m") || t == QLatin1String("miss"))
        return QStringLiteral("0");
    if (t == QLatin1String("bull") || t == QLatin1String("50") || t == QLatin1String("d25"))
        return QStringLiteral("D25");
    if (t == QLatin1String("25") || t == QLatin1String("s25"))
        return QStringLiteral("SS25");
    if (IsSegment(t))
        return QStringLiteral("LS") + t;
    if (t.size() >= 2 && IsSegment(t.mid(1))) {
        switch (t.at(0).unicode()) {
        case u's':
            return QStringLiteral("LS") + t.mid(1);
        case u'd':
            return QStringLiteral("D") + t.mid(1);
        case u't':
            return QStringLiteral("T") + t.mid(1);
        default:
            break;
        }
    }
    return {};
}

bool FieldWords::CanBecomeField(const QString& typed)
{
    const QString t = typed.trimmed().toLower();
    if (t.isEmpty())
        return true;
    for (const QString& form : TypedForms())
        if (form.startsWith(t))
            return true;
    return false;
}

} // namespace ochebox
