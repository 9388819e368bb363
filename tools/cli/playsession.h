#pragma once

#include "play/matchclock.h"
#include "play/matchcontroller.h"
#include "play/matchrules.h"
#include "rules/basegameclass.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ochebox::cli {

// One scripted match: takes the commands of standard input one line at a time
// ("dart FIELD [X Y]", "aim FIELD [X Y]", "cleardart", "checkin", "undo",
// "next", "stop", "state"; FIELD as DartText reads it, "t20", "20", "bull",
// "m" or "LS20") and answers each with the state of the match as JSON. The
// match itself is a MatchController: a computer player's turn is thrown at
// once after the command that handed it the oche. A command that cannot be
// carried out leaves the match as it was and reports why.
class PlaySession {
public:
    // game: configured, players added, InitGame and StartNewGame done; its
    // recorder, if any, stores the finished games. dataDir: where checkout.ini
    // is read and a game that cannot be stored is kept (ends with "/").
    // handicaps: given to the match before it starts (MatchController::
    // SetHandicaps); one it refuses throws std::invalid_argument with the reason.
    PlaySession(
        std::unique_ptr<BaseGameClass> game, std::string dataDir, MatchRules rules, const Handicaps& handicaps = {});
    // The rules of a scripted match: aim entry on (the darts of a target game
    // are aimed at their targets, and an aim is given with "aim").
    PlaySession(std::unique_ptr<BaseGameClass> game, std::string dataDir);
    ~PlaySession();

    // Carries out one line. Returns false and sets error when the command was
    // refused or malformed (also a line that is no valid UTF-8 text); the match
    // is then unchanged.
    bool Execute(const std::string& line, std::string& error);

    // The state of the match, as printed after every command.
    nlohmann::ordered_json State();

    BaseGameClass& Game() { return *m_game; }
    MatchController& Match() { return *m_match; }
    // Told once for each finished game that could not be stored: the message
    // says where it is kept, or why it could not be kept either.
    void OnRecordingFailed(std::function<void(const std::string& message)> notice) { m_notice = std::move(notice); }

private:
    bool Done(const MatchController::Outcome& outcome, std::string& error);

    std::unique_ptr<BaseGameClass> m_game;
    ManualClock m_clock;
    std::unique_ptr<MatchController> m_match;
    std::function<void(const std::string&)> m_notice;
};

} // namespace ochebox::cli
