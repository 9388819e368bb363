/*
 * Translates a game's end-of-game sentence by matching it against known English and German forms,
 * then filling the catalogue text of the matched form with the captured nickname and figures. The
 * forms are tried in order and the first whole-string match wins; without a translation object the
 * message is returned unchanged.
 */
#include "widgets/gameovertext.h"

#include "support/translate.h"

#include <QRegularExpression>

#include <array>

namespace ochebox {

namespace {

struct SentenceForm {
    const char* pattern; // the whole sentence; groups give %1, %2, %3 in order
    const char* key;
};

// The sentences the games write; the nickname is the greedy group, so a name
// holding " after " or " with " still keeps the figures at the end.
constexpr std::array<SentenceForm, 10> Forms { {
    { R"(Game over\. The Winner is: (.*) after (\d+) rounds)", "strSpielendeSiegerRunden" },
    { R"(Game over after (\d+) rounds)", "strSpielendeRunden" },
    { R"(Practice over after (\d+) rounds)", "strTrainingendeRunden" },
    { R"(Game over\. The Winner is: (.*) with (-?\d+) points\.)", "strSpielendeSiegerPunkte" },
    { R"(Game over\. The Winner is: (.*) mit (-?\d+) Punkten)", "strSpielendeSiegerPunkte" },
    { R"(Practice over  with (-?\d+) points\.)", "strTrainingendePunkte" },
    { R"(Game over\. mit (-?\d+) Punkten)", "strTrainingendePunkte" },
    { R"(Practice over! with (\d+) hits out of (\d+) trys\.)", "strTrainingendeTreffer" },
    { R"(Practice over! The best player was: (.*) with (\d+) hits out of (\d+) trys\.)",
        "strTrainingendeBesterTreffer" },
    { R"(Training (?:zu Ende|beendet)\.?)", "strTrainingBeendet" },
} };

} // namespace

QString GameOverText(const std::string& message, const Translate* tr)
{
    const QString text = QString::fromStdString(message);
    if (!tr)
        return text;
    for (const SentenceForm& form : Forms) {
        // Anchoring requires the whole message to match, so a longer sentence that merely contains
        // a form is not taken for it.
        const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(form.pattern)));
        const QRegularExpressionMatch match = re.match(text);
        if (!match.hasMatch())
            continue;
        const QString sentence = QString::fromStdString(tr->GetTranslation(form.key));
        if (sentence.isEmpty())
            return text;
        // The number of groups picks the arg overload: "Game over after 12 rounds" captures one
        // group, giving sentence.arg("12"); the multi-argument overloads replace all markers in
        // one pass, so a nickname holding %2 is not substituted again.
        switch (match.lastCapturedIndex()) {
        case 0:
            return sentence;
        case 1:
            return sentence.arg(match.captured(1));
        case 2:
            return sentence.arg(match.captured(1), match.captured(2));
        default:
            return sentence.arg(match.captured(1), match.captured(2), match.captured(3));
        }
    }
    return text;
}

} // namespace ochebox
