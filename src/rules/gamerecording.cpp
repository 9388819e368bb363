/*
 * Collects a finished game through the GameRecorder calls and holds it as plain rows: one game row
 * and lists of turn, double-rate and score rows. ReplayInto hands these rows to another recorder
 * in GameOver's order, pairing the double-rate and score rows by position. ToText and FromText
 * turn the rows into tab-separated lines and back, and the column counts of each row kind must
 * match in both. WriteToFolder, PendingFiles and ReadFile keep such texts as files under the data
 * folder's "unsaved" folder. The Replace methods rename ids before a replay, and Check tests the
 * rows against the shape GameOver produces.
 */
#include "rules/gamerecording.h"

#include "rules/fieldcode.h"
#include "support/atomicfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>

namespace ochebox {

namespace {

// FromText takes a text only when its first line equals this line byte for byte, the tab included;
// any other first line is refused.
constexpr std::string_view kHeader = "ochebox unsaved game\t1";
// TextField refuses longer fields, so one damaged column cannot grow a row without bound.
constexpr std::size_t kMaxFieldBytes = 255;

// Always returns at least one field, so f[0] exists even for an empty line; "a\t\tb" gives "a",
// "", "b" and a trailing tab gives an empty last field. The views point into line, so they live
// only as long as its text.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// Ids, constants and field codes never hold tabs or line breaks; should one
// ever do, it is written with blanks instead so the line stays one row.
std::string Field(const std::string& text)
{
    std::string out = text;
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// Empty fields pass, and so do bytes of 0x80 and above; any control byte below 0x20 (tab, line
// break, NUL) fails, as does a field over kMaxFieldBytes.
bool TextField(std::string_view field, std::string& out)
{
    if (field.size() > kMaxFieldBytes)
        return false;
    for (const char c : field)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    out = std::string(field);
    return true;
}

bool IntField(std::string_view field, int& out)
{
    return ParseInteger(field, out);
}

// The whole field must be consumed, so "1.5x" fails; from_chars also reads "inf" and "nan", which
// isfinite then refuses.
bool DoubleField(std::string_view field, double& out)
{
    const auto result = std::from_chars(field.data(), field.data() + field.size(), out);
    return result.ec == std::errc() && result.ptr == field.data() + field.size() && std::isfinite(out);
}

// Seventeen significant digits give back the same double when FromText parses it, so a date with a
// fraction of a day survives the round trip.
std::string DoubleText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Keeps only ASCII letters, digits and '-', so no id can put a path separator or ".." into the
// file name; "{AB-12}" becomes "game-AB-12", and an empty id gives just "game-".
std::string FileStem(const std::string& gameId)
{
    std::string stem = "game-";
    for (const char c : gameId)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-')
            stem += c;
    return stem;
}

} // namespace

void GameRecording::Clear()
{
    m_game = {};
    m_turns.clear();
    m_doublerates.clear();
    m_scores.clear();
    m_hasGame = false;
    m_complete = false;
}

void GameRecording::BeginRecording()
{
    // Clearing here lets one object be reused for several games without rows of the last one
    // staying behind.
    Clear();
}

void GameRecording::CommitRecording()
{
    // A commit without a NewGame call leaves the recording incomplete, so WriteToFolder and Check
    // refuse it.
    m_complete = m_hasGame;
}

void GameRecording::RollbackRecording() noexcept
{
    Clear();
}

void GameRecording::NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                            const std::string& WinThrowID)
{
    // A second NewGame call replaces the game row; rows already added stay.
    m_game = {sGuid, sTyp, ddate, WinThrowID};
    m_hasGame = true;
}

void GameRecording::AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID)
{
    m_turns.push_back({turn, sGameID, sPlayerID});
}

void GameRecording::UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid, int throws,
                                           int hits)
{
    m_doublerates.push_back({gameguid, playerguid, throws, hits});
}

void GameRecording::UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score)
{
    m_scores.push_back({gametypid, playerguid, score});
}

// Turns are consumed in one pass: for score row p, the turns that follow and belong to that
// score's player go first, then double-rate row p, then score row p. Turns left over (a player
// without a score, or out of order) are handed over at the end. Example: scores A, B and turns A,
// A, B, C give A, A, rate A, score A, B, rate B, score B, then C.
void GameRecording::ReplayInto(GameRecorder& recorder) const
{
    recorder.BeginRecording();
    try {
        recorder.NewGame(m_game.gameId, m_game.gameType, m_game.date, m_game.winThrowId);
        // GameOver hands over each player's turns, then his double rate and score.
        std::size_t turn = 0;
        for (std::size_t p = 0; p < m_scores.size(); ++p) {
            const std::string& player = m_scores[p].playerId;
            while (turn < m_turns.size() && m_turns[turn].playerId == player) {
                recorder.AddThrow(m_turns[turn].turn, m_turns[turn].gameId, m_turns[turn].playerId);
                ++turn;
            }
            if (p < m_doublerates.size())
                recorder.UpdatePlayerDoublerate(m_doublerates[p].gameId, m_doublerates[p].playerId,
                                                m_doublerates[p].throws, m_doublerates[p].hits);
            recorder.UpdatePlayerScore(m_scores[p].gameType, m_scores[p].playerId, m_scores[p].score);
        }
        for (; turn < m_turns.size(); ++turn)
            recorder.AddThrow(m_turns[turn].turn, m_turns[turn].gameId, m_turns[turn].playerId);
        recorder.CommitRecording();
    } catch (...) {
        recorder.RollbackRecording();
        throw;
    }
}

// Writes five fields for the game row, 8 + 3 × 8 = 32 for a turn, five for a double rate and four
// for a score; FromText checks exactly these counts, so a column added here must be added there
// too. Flags are written as "1" or "0".
std::string GameRecording::ToText() const
{
    std::string text(kHeader);
    text += '\n';
    text += "game\t" + Field(m_game.gameId) + '\t' + Field(m_game.gameType) + '\t' + DoubleText(m_game.date) + '\t'
        + Field(m_game.winThrowId) + '\n';
    for (const TurnRow& row : m_turns) {
        const Throwclass& t = row.turn;
        text += "turn\t" + Field(row.gameId) + '\t' + Field(row.playerId) + '\t' + Field(t.ID()) + '\t'
            + std::to_string(t.CountIndex()) + '\t' + (t.Tocount() ? "1" : "0") + '\t' + std::to_string(t.Points())
            + '\t' + std::to_string(t.ValueIndex());
        // Darts are numbered 1 to 3 in Hit; each adds eight fields in the order FromText reads
        // them back.
        for (int i = 1; i <= 3; ++i) {
            const Hitclass& h = t.Hit(i);
            text += '\t' + Field(h.AimIndex()) + '\t' + std::to_string(h.XAim()) + '\t' + std::to_string(h.YAim())
                + '\t' + Field(h.HitIndex()) + '\t' + std::to_string(h.XHit()) + '\t' + std::to_string(h.YHit())
                + '\t' + std::to_string(h.toCount()) + '\t' + (h.Valid() ? "1" : "0");
        }
        text += '\n';
    }
    for (const DoublerateRow& row : m_doublerates)
        text += "doublerate\t" + Field(row.gameId) + '\t' + Field(row.playerId) + '\t' + std::to_string(row.throws)
            + '\t' + std::to_string(row.hits) + '\n';
    for (const ScoreRow& row : m_scores)
        text += "score\t" + Field(row.gameType) + '\t' + Field(row.playerId) + '\t' + std::to_string(row.score) + '\n';
    // The closing "end" line lets FromText tell a complete text from one cut short.
    text += "end\n";
    return text;
}

// Rows are read into a local object and moved into out only at the end, so out stays empty
// whenever false is returned. Rows of each kind need an earlier game row, a second game row counts
// as unexpected, and the order among turn, double-rate and score lines is left to Check.
// lineNumber counts from 1 so messages name the row in the file.
bool GameRecording::FromText(std::string_view text, GameRecording& out, std::string& error)
{
    out.Clear();
    GameRecording read;
    int lineNumber = 0;
    bool ended = false;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a line break takes the rest of the text, so a missing final newline
        // is accepted.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        // Lines ending in CR LF are read like lines ending in LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Any line after "end", even an empty one, is refused; a single line break after "end"
        // leaves the text empty and ends the loop.
        if (ended)
            return bad("text after the end of the game");
        if (lineNumber == 1) {
            if (line != kHeader)
                return bad("not a saved game of this program");
            continue;
        }
        const auto f = SplitTabs(line);
        if (f[0] == "game" && f.size() == 5 && !read.m_hasGame) {
            GameRow game;
            if (!TextField(f[1], game.gameId) || game.gameId.empty() || !TextField(f[2], game.gameType)
                || !DoubleField(f[3], game.date) || !TextField(f[4], game.winThrowId))
                return bad("damaged game row");
            read.m_game = game;
            read.m_hasGame = true;
        } else if (f[0] == "turn" && f.size() == 32 && read.m_hasGame) {
            TurnRow row;
            std::string id;
            int countIndex = 0, tocount = 0, points = 0, valueIndex = 0;
            if (!TextField(f[1], row.gameId) || !TextField(f[2], row.playerId) || !TextField(f[3], id)
                || !IntField(f[4], countIndex) || !IntField(f[5], tocount) || !IntField(f[6], points)
                || !IntField(f[7], valueIndex) || (tocount != 0 && tocount != 1))
                return bad("damaged turn row");
            row.turn.SetID(id);
            row.turn.SetCountIndex(countIndex);
            row.turn.SetTocount(tocount == 1);
            row.turn.SetPoints(points);
            row.turn.SetValueIndex(valueIndex);
            for (int i = 1; i <= 3; ++i) {
                // Dart i starts at field 8 + (i − 1) × 8: 8, 16 and 24; dart 3 then ends at field
                // 31, the last of the 32.
                const std::size_t at = 8 + static_cast<std::size_t>(i - 1) * 8;
                std::string aim, hit;
                int xa = 0, ya = 0, xh = 0, yh = 0, count = 0, valid = 0;
                if (!TextField(f[at], aim) || !IntField(f[at + 1], xa) || !IntField(f[at + 2], ya)
                    || !TextField(f[at + 3], hit) || !IntField(f[at + 4], xh) || !IntField(f[at + 5], yh)
                    || !IntField(f[at + 6], count) || !IntField(f[at + 7], valid) || (valid != 0 && valid != 1))
                    return bad("damaged dart in a turn row");
                Hitclass& dart = row.turn.Hit(i);
                dart.SetAimIndex(aim);
                dart.SetXAim(xa);
                dart.SetYAim(ya);
                dart.SetHitIndex(hit);
                dart.SetXHit(xh);
                dart.SetYHit(yh);
                dart.SettoCount(count);
                dart.SetValid(valid == 1);
            }
            read.m_turns.push_back(std::move(row));
        } else if (f[0] == "doublerate" && f.size() == 5 && read.m_hasGame) {
            DoublerateRow row;
            if (!TextField(f[1], row.gameId) || !TextField(f[2], row.playerId) || !IntField(f[3], row.throws)
                || !IntField(f[4], row.hits))
                return bad("damaged double-rate row");
            read.m_doublerates.push_back(row);
        } else if (f[0] == "score" && f.size() == 4 && read.m_hasGame) {
            ScoreRow row;
            if (!TextField(f[1], row.gameType) || !TextField(f[2], row.playerId) || !IntField(f[3], row.score))
                return bad("damaged score row");
            read.m_scores.push_back(row);
        } else if (f[0] == "end" && f.size() == 1 && read.m_hasGame) {
            ended = true;
        } else {
            return bad("unexpected line");
        }
    }
    // This message carries no line number, since the fault is the end of the text, not a row in
    // it.
    if (!ended) {
        error = "the file ends before the end of the game";
        return false;
    }
    // A text read in full counts as complete, so it can be checked, replayed or written again.
    read.m_complete = true;
    out = std::move(read);
    return true;
}

std::filesystem::path GameRecording::WriteToFolder(const std::filesystem::path& dataFolder, std::string& error) const
{
    // Only a committed game is written, so every file in the folder is a whole game.
    if (!m_complete) {
        error = "there is no finished game to write";
        return {};
    }
    const std::filesystem::path folder = dataFolder / FolderName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "Cannot create \"" + folder.string() + "\": " + ec.message();
        return {};
    }
    const std::string stem = FileStem(m_game.gameId);
    std::filesystem::path file = folder / (stem + ".txt");
    // The first free name wins: when game-AB.txt and game-AB-2.txt exist, the file becomes
    // game-AB-3.txt, so an earlier unsaved game is never overwritten.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (stem + "-" + std::to_string(n) + ".txt");
    if (!AtomicFile::Write(file, ToText(), error))
        return {};
    return file;
}

// A missing or unreadable folder gives an empty list rather than an error. Only regular files
// named "game-….txt" are listed, sorted by comparing their paths.
std::vector<std::filesystem::path> GameRecording::PendingFiles(const std::filesystem::path& dataFolder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dataFolder / FolderName, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto& path = it->path();
        const std::string name = path.filename().string();
        if (name.rfind("game-", 0) == 0 && path.extension() == ".txt" && it->is_regular_file(ec))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool GameRecording::ReadFile(const std::filesystem::path& file, GameRecording& out, std::string& error)
{
    std::string text;
    // The size cap keeps a damaged or foreign file from being read whole into memory.
    if (!AtomicFile::Read(file, MaxFileBytes, text, error))
        return false;
    if (!FromText(text, out, error)) {
        // The path is put before FromText's reason, so the message names both the file and the
        // line.
        error = "\"" + file.string() + "\", " + error;
        return false;
    }
    return true;
}

} // namespace ochebox

namespace ochebox {

// Player ids are collected from the turn rows first, then the double-rate and score rows, with
// each id kept only the first time it is seen.
std::vector<std::string> GameRecording::PlayerIds() const
{
    std::vector<std::string> ids;
    const auto note = [&ids](const std::string& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (const auto& row : m_turns)
        note(row.playerId);
    for (const auto& row : m_doublerates)
        note(row.playerId);
    for (const auto& row : m_scores)
        note(row.playerId);
    return ids;
}

// When to is already the id of another player in the game, the two players' rows end up under one
// id, and Check then finds a second score.
void GameRecording::ReplacePlayerId(const std::string& from, const std::string& to)
{
    for (auto& row : m_turns)
        if (row.playerId == from)
            row.playerId = to;
    for (auto& row : m_doublerates)
        if (row.playerId == from)
            row.playerId = to;
    for (auto& row : m_scores)
        if (row.playerId == from)
            row.playerId = to;
}

} // namespace ochebox

namespace ochebox {

// Score rows name the game type, not the game, so they keep their values.
void GameRecording::ReplaceGameId(const std::string& gameId)
{
    m_game.gameId = gameId;
    for (auto& row : m_turns)
        row.gameId = gameId;
    for (auto& row : m_doublerates)
        row.gameId = gameId;
}

// newId is called once per turn. The winning id is compared with the turn's old id before that
// turn is renamed; a winning id that names no kept turn stays as it was.
void GameRecording::ReplaceTurnIds(const std::function<std::string(const std::string&)>& newId)
{
    for (auto& row : m_turns) {
        const std::string id = newId(row.turn.ID());
        if (row.turn.ID() == m_game.winThrowId)
            m_game.winThrowId = id;
        row.turn.SetID(id);
    }
}

bool GameRecording::Check(std::string& error) const
{
    // Lines as the text form numbers them, so a message leads to the row.
    const std::size_t firstTurnLine = 3;
    const std::size_t firstDoublerateLine = firstTurnLine + m_turns.size();
    const std::size_t firstScoreLine = firstDoublerateLine + m_doublerates.size();
    const auto bad = [&error](std::size_t line, const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return false;
    };
    if (!m_complete)
        return bad(1, "not a finished game");
    if (m_game.gameType.empty())
        return bad(2, "the game has no type");
    // Day numbers from 1899-12-30 to the end of the year 9999.
    if (!(m_game.date > 0.0 && m_game.date < 2958466.0))
        return bad(2, "the game's date is out of range");
    // With no scores, firstScoreLine is the line where "end" stands in the text.
    if (m_scores.empty())
        return bad(firstScoreLine, "the game has no players");
    if (m_turns.empty())
        return bad(firstTurnLine, "the game has no turns");
    // No turn moves a figure by more than 180 beyond its start, which no game
    // sets anywhere near this; far larger numbers are damage.
    const long long limit = 10000 + 180LL * static_cast<long long>(m_turns.size());
    const auto inRange = [limit](int value) { return value >= -limit && value <= limit; };

    std::vector<std::string> players;
    // The score rows fix the players and their order; the double rates and turns below are checked
    // against this list.
    for (std::size_t p = 0; p < m_scores.size(); ++p) {
        const ScoreRow& row = m_scores[p];
        const std::size_t line = firstScoreLine + p;
        if (row.playerId.empty())
            return bad(line, "a score without a player");
        if (std::find(players.begin(), players.end(), row.playerId) != players.end())
            return bad(line, "a second score of player \"" + row.playerId + "\"");
        if (row.gameType != m_game.gameType)
            return bad(line, "a score of another type of game");
        if (!inRange(row.score))
            return bad(line, "a score out of range");
        players.push_back(row.playerId);
    }
    if (m_doublerates.size() != players.size())
        return bad(firstDoublerateLine, "not one double rate for each player");
    // Double-rate row p must belong to the player of score row p, the pairing ReplayInto relies
    // on.
    for (std::size_t p = 0; p < m_doublerates.size(); ++p) {
        const DoublerateRow& row = m_doublerates[p];
        const std::size_t line = firstDoublerateLine + p;
        if (row.gameId != m_game.gameId)
            return bad(line, "a double rate of another game");
        if (row.playerId != players[p])
            return bad(line, "a double rate of another player than the score in its place");
        if (row.throws < 0 || row.hits < 0 || row.hits > row.throws)
            return bad(line, "hits at double out of range");
    }

    std::set<std::string> turnIds;
    std::vector<int> turnsOf(players.size(), 0);
    // current is the index of the player whose turns came last; it may only grow. With players A,
    // B the turns A, A, B pass and A, B, A fail at the third. Each player's CountIndex must run 0,
    // 1, 2, … without gaps.
    std::size_t current = 0;
    for (std::size_t t = 0; t < m_turns.size(); ++t) {
        const TurnRow& row = m_turns[t];
        const Throwclass& turn = row.turn;
        const std::size_t line = firstTurnLine + t;
        if (row.gameId != m_game.gameId)
            return bad(line, "a turn of another game");
        const auto player = std::find(players.begin(), players.end(), row.playerId);
        if (player == players.end())
            return bad(line, "a turn of player \"" + row.playerId + "\", who has no score in the game");
        const auto p = static_cast<std::size_t>(player - players.begin());
        // A game hands over each player's turns together, in the players' order.
        if (p < current)
            return bad(line, "a turn out of its player's order");
        current = p;
        if (turn.CountIndex() != turnsOf[p])
            return bad(line, "turn number " + std::to_string(turn.CountIndex()) + " where "
                                 + std::to_string(turnsOf[p]) + " comes");
        ++turnsOf[p];
        if (turn.ID().empty())
            return bad(line, "a turn without an id");
        if (!turnIds.insert(turn.ID()).second)
            return bad(line, "a second turn with the id \"" + turn.ID() + "\"");
        if (turn.ValueIndex() < 0 || !inRange(turn.Points()))
            return bad(line, "a turn's figures out of range");
        // Once a dart is "na", every later dart in the turn must be "na" too; "na" itself skips
        // the board field test.
        bool notThrown = false;
        for (int i = 1; i <= 3; ++i) {
            const Hitclass& dart = turn.Hit(i);
            const std::string dartName = "dart " + std::to_string(i);
            if (dart.HitIndex() == "na") {
                notThrown = true;
            } else if (!IsBoardFieldCode(dart.HitIndex(), true)) {
                return bad(line, dartName + " hit \"" + dart.HitIndex() + "\", which is no field of the board");
            } else if (notThrown) {
                return bad(line, dartName + " thrown after a dart that was not");
            }
            // An empty aim is allowed; any other aim must be a board field code.
            if (!dart.AimIndex().empty() && !IsBoardFieldCode(dart.AimIndex(), true))
                return bad(line, dartName + " aimed at \"" + dart.AimIndex() + "\", which is no field of the board");
            if (dart.XHit() < 0 || dart.YHit() < 0 || dart.XAim() < 0 || dart.YAim() < 0)
                return bad(line, dartName + " at a position out of range");
            if (dart.toCount() < 0 || dart.toCount() > 3)
                return bad(line, dartName + " with marks out of range");
        }
    }
    // The winning turn is the leader's last; a computer's turns are not kept, so
    // it may be none of these.
    if (m_game.winThrowId.empty())
        return bad(2, "the game has no winning turn");
    return true;
}

} // namespace ochebox
