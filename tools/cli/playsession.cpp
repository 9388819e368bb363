#include "playsession.h"

#include "rules/darttext.h"
#include "rules/fieldcode.h"
#include "rules/ruleserrors.h"
#include "support/utf8text.h"

#include <sstream>
#include <vector>

namespace ochebox::cli {

namespace {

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

nlohmann::ordered_json Codes(const Throwclass& turn, bool aims)
{
    nlohmann::ordered_json codes = nlohmann::ordered_json::array();
    for (int i = 1; i <= 3; ++i)
        codes.push_back(aims ? turn.Hit(i).AimIndex() : turn.Hit(i).HitIndex());
    return codes;
}

} // namespace

PlaySession::PlaySession(std::unique_ptr<BaseGameClass> game, std::string dataDir)
    : m_game(std::move(game))
    , m_dataDir(std::move(dataDir))
{
}

bool PlaySession::Execute(const std::string& line, std::string& error)
{
    if (!IsValidUtf8(line)) {
        error = "the command is not valid UTF-8 text";
        return false;
    }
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
        return command == "dart" ? Dart(field.Code(), x, y, error) : Aim(field.Code(), x, y, error);
    }
    if (words.size() != 1) {
        error = "the command " + command + " takes no arguments";
        return false;
    }
    if (command == "cleardart") {
        if (!m_game->ClearDart()) {
            error = "no dart to take back in this turn";
            return false;
        }
        return true;
    }
    if (command == "checkin")
        return Checkin(error);
    if (command == "undo")
        return Undo(error);
    if (command == "state")
        return true;
    error = "unknown command \"" + command + "\" (dart, aim, cleardart, checkin, undo, state)";
    return false;
}

bool PlaySession::Dart(const std::string& code, int x, int y, std::string& error)
{
    if (m_game->isGameOver()) {
        error = "the game is over";
        return false;
    }
    // As the round-the-board screen does with aim entry on, a dart without an aim
    // takes the target suggested for its slot (Splitscore shows no aims).
    Throwclass& turn = m_game->CurrentPlayerObject().MyThrowList().CurrentThrow();
    const int slot = turn.OpenHitIndex();
    if (slot != 0 && !turn.Hit(slot).AimActive() && m_game->GameTyp() != "constsplitscore") {
        try {
            turn.Hit(slot).SetAimIndex(m_game->NextThrow().Hit(slot).AimIndex());
        } catch (const EAbstractError&) {
            // games without targets
        }
    }
    if (!m_game->AddPoint(code, x, y)) {
        error = "the turn is complete: check it in first";
        return false;
    }
    return true;
}

bool PlaySession::Aim(const std::string& code, int x, int y, std::string& error)
{
    if (!m_game->AddAim(code, x, y)) {
        error = "every dart of this turn has its aim already";
        return false;
    }
    return true;
}

bool PlaySession::Checkin(std::string& error)
{
    if (!m_game->CheckinAllowed()) {
        error = "the turn cannot be checked in yet: three darts, a bust or the finish are needed";
        return false;
    }
    if (!m_message.empty()) {
        error = "the game is over";
        return false;
    }
    Playerclass& player = m_game->CurrentPlayerObject();
    const int throwsBefore = player.ThrowsatdoubleCurrentGame();
    const int hitsBefore = player.HitsatdoubleCurrentGame();
    m_game->CountDoubleAims();
    m_doubleLog.push_back({&player, player.ThrowsatdoubleCurrentGame() - throwsBefore,
                           player.HitsatdoubleCurrentGame() - hitsBefore});
    bool over = m_game->isGameOver();
    m_game->CheckinThrow();
    over = over || m_game->isGameOver();
    if (over)
        FinishGame();
    return true;
}

void PlaySession::FinishGame()
{
    Playerclass& winner = m_game->PlayerList().Get(m_game->LeadingPlayer());
    winner.MyThrowList().SetDoubleOutcomplete(true);
    winner.SetLegswon(winner.Legswon() + 1);
    m_message = m_game->GetGameOverMessage();
    m_game->GameOver();
}

bool PlaySession::Undo(std::string& error)
{
    if (!m_game->CanUndoThrow()) {
        error = "this game does not allow taking back a turn";
        return false;
    }
    if (!m_message.empty()) {
        error = "the game is over";
        return false;
    }
    const int before = StoredTurns();
    m_game->UndoCheckin();
    // The turn taken back takes its darts at a double with it.
    if (StoredTurns() < before && !m_doubleLog.empty()) {
        const DoubleCount logged = m_doubleLog.back();
        m_doubleLog.pop_back();
        for (int i = 0; i < m_game->PlayerList().Count(); ++i) {
            Playerclass& player = m_game->PlayerList().Get(i);
            if (&player != logged.player)
                continue;
            player.SetThrowsatdoubleCurrentGame(player.ThrowsatdoubleCurrentGame() - logged.throws);
            player.SetHitsatdoubleCurrentGame(player.HitsatdoubleCurrentGame() - logged.hits);
        }
    }
    return true;
}

int PlaySession::StoredTurns() const
{
    int turns = 0;
    for (int i = 0; i < m_game->PlayerList().Count(); ++i)
        turns += m_game->PlayerList().Get(i).MyThrowList().Count();
    return turns;
}

nlohmann::ordered_json PlaySession::State()
{
    return StateOf(*m_game, m_dataDir, m_message);
}

nlohmann::ordered_json PlaySession::StateOf(BaseGameClass& game, const std::string& dataDir, const std::string& message)
{
    nlohmann::ordered_json state;
    const bool hasPlayers = game.PlayerList().Count() > 0;
    state["round"] = game.Round();
    state["current"] = game.CurrentPlayer();
    state["over"] = hasPlayers && game.isGameOver();
    state["leader"] = hasPlayers ? game.LeadingPlayer() : 0;
    state["canCheckin"] = hasPlayers && message.empty() && game.CheckinAllowed();

    nlohmann::ordered_json suggestion = {"", "", ""};
    nlohmann::ordered_json checkout = {"", "", ""};
    if (hasPlayers) {
        ThrowListClass& list = game.CurrentPlayerObject().MyThrowList();
        const Throwclass& turn = list.CurrentThrow();
        state["turn"] = {{"hits", Codes(turn, false)},
                         {"aims", Codes(turn, true)},
                         {"counts", turn.Tocount()},
                         {"value", turn.GetThrowValue(true)}};
        if (game.ShowsCheckout() && !game.isGameOver())
            checkout = Codes(list.GetCheckOutThrow(dataDir, game.DoubleOut(), game.CheckoutCountsUp()), false);
        try {
            suggestion = Codes(game.NextThrow(), true);
        } catch (const EAbstractError&) {
            // countdown games have no target suggestion
        }
    }

    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (int i = 0; i < game.PlayerList().Count(); ++i) {
        const Playerclass& player = game.PlayerList().Get(i);
        const ThrowListClass& list = player.MyThrowList();
        players.push_back({{"nick", player.NickName()},
                           {"points", list.Points()},
                           {"tmpPoints", list.tmpPoints()},
                           {"average", list.Average()},
                           {"mpr", list.MPR()},
                           {"throws", list.Throws()},
                           {"hits", list.Hits()},
                           {"exHits", list.ExHits()},
                           {"step", list.CurrentValueIndex()},
                           {"turns", list.Count()},
                           {"opened", list.Doubleincomplete()},
                           {"left", nullptr},
                           {"doubleThrows", player.ThrowsatdoubleCurrentGame()},
                           {"doubleHits", player.HitsatdoubleCurrentGame()}});
        if (const auto left = game.TargetsLeft(player))
            players.back()["left"] = *left;
    }
    state["players"] = players;
    state["suggestion"] = suggestion;
    state["checkout"] = checkout;
    state["message"] = message;
    state["level"] = nullptr;
    if (const auto level = game.CurrentLevel())
        state["level"] = *level;
    return state;
}

} // namespace ochebox::cli
