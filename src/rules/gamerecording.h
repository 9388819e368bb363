#pragma once

#include "rules/gamerecorder.h"
#include "rules/throwclass.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// A finished game as BaseGameClass::GameOver describes it to a recorder, held in
// memory so that it can be written later: to the database once it is free, or
// to a file in the data folder that the next start offers to import.
//
// As a GameRecorder it only collects: BeginRecording empties it, the writes
// append their rows, CommitRecording marks it complete, RollbackRecording empties
// it again. Nothing it does throws except running out of memory.
class GameRecording : public GameRecorder {
public:
    struct GameRow {
        std::string gameId;
        std::string gameType;
        double date = 0.0;
        std::string winThrowId;
    };
    struct TurnRow {
        Throwclass turn;
        std::string gameId;
        std::string playerId;
    };
    struct DoublerateRow {
        std::string gameId;
        std::string playerId;
        int throws = 0;
        int hits = 0;
    };
    struct ScoreRow {
        std::string gameType;
        std::string playerId;
        int score = 0;
    };

    // The folder of the data folder that holds games that could not be saved.
    static constexpr const char* FolderName = "unsaved";
    // The largest file ReadFile takes; a game of a thousand rounds of eight
    // players stays far below it.
    static constexpr std::size_t MaxFileBytes = 8u * 1024u * 1024u;

    void BeginRecording() override;
    void CommitRecording() override;
    void RollbackRecording() noexcept override;
    void NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                 const std::string& WinThrowID) override;
    void AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID) override;
    void UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid, int throws,
                                int hits) override;
    void UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score) override;

    // A whole game was handed over (CommitRecording came after its rows).
    bool Complete() const { return m_complete; }
    const GameRow& Game() const { return m_game; }
    const std::vector<TurnRow>& Turns() const { return m_turns; }
    const std::vector<DoublerateRow>& Doublerates() const { return m_doublerates; }
    const std::vector<ScoreRow>& Scores() const { return m_scores; }

    // Hands the whole game to recorder, in the order GameOver gives it, between
    // its BeginRecording and CommitRecording. When a call throws, the recorder is
    // rolled back and the exception goes on to the caller; this object is
    // unchanged either way.
    void ReplayInto(GameRecorder& recorder) const;
    // The distinct player ids of the game's rows, in the order they first appear.
    std::vector<std::string> PlayerIds() const;
    // Gives every row of player from the id to instead (the same player under
    // the id another storage knows him by).
    void ReplacePlayerId(const std::string& from, const std::string& to);
    // Gives the game the id gameId, in its game row and in every row that names
    // the game.
    void ReplaceGameId(const std::string& gameId);
    // Gives every turn the id newId(old id) and the game row's winning turn the
    // new id of its turn.
    void ReplaceTurnIds(const std::function<std::string(const std::string&)>& newId);

    // Whether the rows are a finished game as BaseGameClass::GameOver hands one
    // over, each dart as a live dart is taken: one game of a type, each player
    // once with his turns (in order, numbered from 0), one double rate and one
    // score; every row of that game; hits board field codes, a miss "0" or "na"
    // (not thrown, and no dart thrown after it); aims board field codes, "0" or
    // empty; positions 0 or more; marks 0 to 3; hits at double 0 to the attempts;
    // a winning turn named. False with the first fault
    // found (naming its row) otherwise. Whether the players and the type exist is
    // the database's to say.
    bool Check(std::string& error) const;

    // The text form of a complete game: a header line, then one line per row
    // with tab-separated fields, then "end".
    std::string ToText() const;
    // Reads the text form. Returns false with a reason for anything that is not a
    // complete game in that form (a cut file, a damaged line, a field that does
    // not fit its column); out is then empty.
    static bool FromText(std::string_view text, GameRecording& out, std::string& error);

    // Writes the complete game to dataFolder/unsaved/ as a new file (written
    // beside and renamed, so a failure leaves no half file). Returns the file's
    // path, or an empty path and a reason.
    std::filesystem::path WriteToFolder(const std::filesystem::path& dataFolder, std::string& error) const;
    // The files of games waiting in dataFolder/unsaved/, oldest name first.
    static std::vector<std::filesystem::path> PendingFiles(const std::filesystem::path& dataFolder);
    // Reads one such file; false with a reason when it cannot be read or is damaged.
    static bool ReadFile(const std::filesystem::path& file, GameRecording& out, std::string& error);

private:
    void Clear();

    GameRow m_game;
    std::vector<TurnRow> m_turns;
    std::vector<DoublerateRow> m_doublerates;
    std::vector<ScoreRow> m_scores;
    bool m_hasGame = false;
    bool m_complete = false;
};

} // namespace ochebox
