/*
 * Runs one scripted match. The constructor builds a MatchController over the game and a manual
 * clock, routes its record-failure events to the notice, starts it and runs whatever the start
 * left on the clock. Execute splits a line into words and sends dart, aim and the one-word
 * commands to the controller. Done then runs the clock, so a computer's turn happens before the
 * answer. State renders the controller as JSON.
 */
#include "playsession.h"

#include "play/matchstate.h"
#include "rules/darttext.h"
#include "rules/fieldcode.h"
#include "support/utf8text.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace ochebox::cli {

namespace {

// Two words mean no position, so x and y stay 0. Four words need two whole numbers of 0 or more.
// Any other count is refused, and so is "dart t20 5 -1".
bool ParsePosition(const std::vector<std::string>& words, int& x, int& y, std::string& error)
{
    x = 0;
    y = 0;
    if (words.size() == 2)
        return true;
    if (words.size() == 4 && ParseInteger(words[2], x) && ParseInteger(words[3], y) && x >= 0 && y >= 0)
        return true;
    error = "expected: " + words[0] + " FIELD [X Y] with X and Y whole numbers of 0 or more";
    return false;
}

// The default rules with aim entry kept on.
MatchRules ScriptRules()
{
    MatchRules rules;
    rules.keepAim = true;
    return rules;
}

} // namespace

PlaySession::PlaySession(std::unique_ptr<BaseGameClass> game, std::string dataDir)
    : PlaySession(std::move(game), std::move(dataDir), ScriptRules())
{
}

PlaySession::PlaySession(
    std::unique_ptr<BaseGameClass> game, std::string dataDir, MatchRules rules, const Handicaps& handicaps)
    : m_game(std::move(game))
{
    // m_game and m_clock are declared before m_match, so the controller that refers to them is
    // destroyed first.
    m_match = std::make_unique<MatchController>(*m_game, rules, m_clock, std::filesystem::path(dataDir));
    // Handicaps are set before Start, so the first leg already uses them. A refusal throws, and no
    // session is made.
    if (const auto outcome = m_match->SetHandicaps(handicaps); !outcome)
        throw std::invalid_argument(outcome.why);
    // Only GameKept and GameLost events reach the notice. Without a notice set, nothing is
    // reported.
    m_match->Observe([this](const MatchEvent& event) {
        if (!m_notice)
            return;
        if (event.kind == MatchEventKind::GameKept)
            m_notice("the game could not be recorded (" + event.detail + "); it is kept in " + event.text);
        else if (event.kind == MatchEventKind::GameLost)
            m_notice("the game could not be recorded (" + event.detail + "); it could not be kept either: "
                + event.text);
    });
    m_match->Start();
    m_clock.RunAll();
}

PlaySession::~PlaySession() = default;

bool PlaySession::Done(const MatchController::Outcome& outcome, std::string& error)
{
    // A computer player throws its turn at once.
    m_clock.RunAll();
    // The reason is copied only on failure, and error is left alone otherwise.
    if (!outcome)
        error = outcome.why;
    return outcome.ok;
}

bool PlaySession::Execute(const std::string& line, std::string& error)
{
    if (!IsValidUtf8(line)) {
        error = "the command is not valid UTF-8 text";
        return false;
    }
    // Splitting on whitespace ignores extra blanks, so "dart  t20" reads the same as "dart t20".
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (words.empty()) {
        error = "empty command";
        return false;
    }
    const std::string& command = words[0];
    if (command == "dart" || command == "aim") {
        if (words.size() < 2) {
            error = "expected: " + command + " FIELD [X Y]";
            return false;
        }
        int x = 0;
        int y = 0;
        if (!ParsePosition(words, x, y, error))
            return false;
        const DartText field = DartText::Read(words[1]);
        if (!field.Ok()) {
            error = field.ErrorText();
            return false;
        }
        return Done(command == "dart" ? m_match->EnterDart(field.Code(), x, y) : m_match->EnterAim(field.Code(), x, y),
            error);
    }
    // The argument count is checked before the name, so "foo bar" is reported as taking no
    // arguments rather than as unknown.
    if (words.size() != 1) {
        error = "the command " + command + " takes no arguments";
        return false;
    }
    if (command == "cleardart")
        return Done(m_match->ClearDart(), error);
    if (command == "checkin")
        return Done(m_match->Checkin(), error);
    if (command == "undo")
        return Done(m_match->Undo(), error);
    if (command == "next")
        return Done(m_match->GoOn(true), error);
    if (command == "stop")
        return Done(m_match->GoOn(false), error);
    // This changes nothing; the caller prints State after every command.
    if (command == "state")
        return true;
    error = "unknown command \"" + command + "\" (dart, aim, cleardart, checkin, undo, next, stop, state)";
    return false;
}

nlohmann::ordered_json PlaySession::State()
{
    return MatchState(*m_match);
}

} // namespace ochebox::cli
