#pragma once

#include "rules/basegameclass.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ochebox::cli {

// One scripted game: takes the commands of standard input one line at a time
// ("dart FIELD [X Y]", "aim FIELD [X Y]", "cleardart", "checkin", "undo",
// "state"; FIELD as DartText reads it, "t20", "20", "bull", "m" or "LS20")
// and answers each with the state of the game as JSON. A command that cannot be
// carried out leaves the game as it was and reports why.
class PlaySession {
public:
    // game: configured, players added, InitGame and StartNewGame done.
    // dataDir: where checkout.ini is read from (ends with "/").
    PlaySession(std::unique_ptr<BaseGameClass> game, std::string dataDir);

    // Carries out one line. Returns false and sets error when the command was
    // refused or malformed (also a line that is no valid UTF-8 text); the game
    // is then unchanged.
    bool Execute(const std::string& line, std::string& error);

    // The state of the game, as printed after every command.
    nlohmann::ordered_json State();
    // The same for any game that is set up and started (a game screen's):
    // message is the game-over message once the game is over, else empty.
    static nlohmann::ordered_json StateOf(BaseGameClass& game, const std::string& dataDir, const std::string& message);

    BaseGameClass& Game() { return *m_game; }

private:
    bool Dart(const std::string& code, int x, int y, std::string& error);
    bool Aim(const std::string& code, int x, int y, std::string& error);
    bool Checkin(std::string& error);
    bool Undo(std::string& error);
    void FinishGame();
    int StoredTurns() const;

    // The darts at a double that each checked-in turn added to its player's
    // counters, so that undo takes them back with the turn.
    struct DoubleCount {
        const Playerclass* player = nullptr;
        int throws = 0;
        int hits = 0;
    };
    std::vector<DoubleCount> m_doubleLog;
    std::unique_ptr<BaseGameClass> m_game;
    std::string m_dataDir;
    std::string m_message;
};

} // namespace ochebox::cli
