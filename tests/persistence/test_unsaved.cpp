// Games kept in the data folder's unsaved/ when the database could not take
// them, imported at a later start: each as a new game of its own, and only
// when every row is one a live game could have written.
#include "persistencefixture.h"

#include "persistence/databaserecorder.h"
#include "persistence/unsavedgames.h"
#include "rules/countdowngame.h"
#include "rules/gamerecording.h"

#include <fstream>
#include <functional>
#include <sstream>

using namespace ochebox;

namespace {

std::string Slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text form, and back.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + '\n';
    return text;
}

// Sets the field-th tab-separated field of the first line that starts with kind
// (skipping `skip` such lines).
std::string WithField(const std::string& text, const std::string& kind, int skip, std::size_t field,
                      const std::string& value)
{
    auto lines = Lines(text);
    for (auto& line : lines) {
        if (line.rfind(kind + '\t', 0) != 0 || skip-- > 0)
            continue;
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, '\t');)
            fields.push_back(f);
        if (line.back() == '\t')
            fields.emplace_back();
        fields.at(field) = value;
        line.clear();
        for (std::size_t i = 0; i < fields.size(); ++i)
            line += (i ? "\t" : "") + fields[i];
        break;
    }
    return Joined(lines);
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class UnsavedTest : public ::testing::TestWithParam<Storage> {
protected:
    void SetUp() override
    {
        OPEN_FRESH_OR_SKIP(db, GetParam());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_data";
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder = std::filesystem::path(OCHEBOX_TEST_TMP) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / GameRecording::FolderName);
        ann = Einfuegen::NewPlayer(*db, "Ann", "Lee", "Ann", false, "", "");
        bob = Einfuegen::NewPlayer(*db, "Bob", "Ray", "Bob", false, "", "");
    }

    // A 301 game of Ann and Bob played to its end, handed to recorder: Ann
    // scores 180, Bob `bobHits` (three darts), Ann finishes with 121.
    void Play(GameRecorder& recorder, const std::string& bobHit, double day)
    {
        ThreeO1SOut game;
        game.PlayerList().Add(std::make_unique<Playerclass>(ann));
        game.PlayerList().Add(std::make_unique<Playerclass>(bob));
        game.InitGame();
        game.StartNewGame();
        game.SetRecorder(&recorder);
        game.SetClock([day] { return day; });
        for (const auto& turn : std::vector<std::vector<std::string>>{
                 {"T20", "T20", "T20"}, {bobHit, bobHit, bobHit}, {"T20", "T20", "LS1"}}) {
            for (const auto& code : turn)
                ASSERT_TRUE(game.AddPoint(code, 120, 80));
            game.CheckinThrow();
        }
        ASSERT_TRUE(game.isGameOver());
        game.GameOver();
    }

    // The text form of such a game, as GameRecording::WriteToFolder keeps it.
    std::string KeptText(const std::string& bobHit = "LS5", double day = 45500.5)
    {
        GameRecording kept;
        Play(kept, bobHit, day);
        EXPECT_TRUE(kept.Complete());
        return kept.ToText();
    }

    std::filesystem::path Keep(const std::string& text, const std::string& name = "game-kept.txt")
    {
        const auto file = folder / GameRecording::FolderName / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    int Count(const std::string& sql, const std::vector<SqlConnection::Value>& values = {})
    {
        return static_cast<int>(db->Sql().ScalarInt(sql, values));
    }

    std::vector<int> Totals()
    {
        return {Count("SELECT count(*) FROM game"), Count("SELECT count(*) FROM throw"),
                Count("SELECT count(*) FROM doublerate"), Count("SELECT count(*) FROM highscores")};
    }

    std::unique_ptr<Database> db;
    std::filesystem::path folder;
    std::string ann, bob;
};

} // namespace

TEST_P(UnsavedTest, KeptGameNamingAStoredGameBecomesANewGame)
{
    DatabaseRecorder recorder(*db);
    Play(recorder, "LS1", 45400.5);
    const std::string stored = ScalarText(*db, "SELECT gameid FROM game");
    ASSERT_EQ(Totals(), (std::vector<int>{1, 3, 2, 2}));

    // A game of its own whose file names the stored game (its game row and all).
    GameRecording kept;
    Play(kept, "T19", 45500.5);
    Keep(ReplacedAll(kept.ToText(), kept.Game().gameId, stored));
    const UnsavedGames::Result result = UnsavedGames::Import(*db, folder);

    EXPECT_EQ(result.imported, 1);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(Totals(), (std::vector<int>{2, 6, 4, 4}));
    // The stored game is as it was; the kept one stands beside it, whole.
    EXPECT_EQ(Count("SELECT count(*) FROM throw WHERE gameid = ?", {stored}), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM throw WHERE gameid = ? AND hit1value = 'LS1'", {stored}), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM throw INNER JOIN game ON game.gameid = throw.gameid "
                    "WHERE game.gameid <> ? AND game.datetime = 45500.5",
                    {stored}),
              3);
    EXPECT_EQ(Count("SELECT count(*) FROM doublerate WHERE gameid = ?", {stored}), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM game WHERE winthrowid IN (SELECT throwid FROM throw)"), 2);
    EXPECT_TRUE(GameRecording::PendingFiles(folder).empty());
}

TEST_P(UnsavedTest, KeptGameAlreadyStoredIsNotStoredTwice)
{
    const std::string text = KeptText();
    Keep(text);
    ASSERT_EQ(UnsavedGames::Import(*db, folder).imported, 1);
    // The file came back (its removal was not seen): the game is there once.
    Keep(text);
    EXPECT_EQ(UnsavedGames::Import(*db, folder).imported, 1);
    EXPECT_EQ(Totals(), (std::vector<int>{1, 3, 2, 2}));
    EXPECT_TRUE(GameRecording::PendingFiles(folder).empty());

    // Another game whose first turn has the id of a stored turn gets ids of its own.
    const std::string taken = ScalarText(*db, "SELECT throwid FROM throw WHERE hit1value = 'LS5'");
    const std::string other = WithField(KeptText("T5"), "turn", 0, 3, taken);
    Keep(other, "game-other.txt");
    EXPECT_EQ(UnsavedGames::Import(*db, folder).imported, 1);
    EXPECT_EQ(Totals(), (std::vector<int>{2, 6, 4, 4}));
    EXPECT_EQ(Count("SELECT count(*) FROM throw WHERE throwid = ?", {taken}), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM game WHERE winthrowid IN (SELECT throwid FROM throw)"), 2);
}

TEST_P(UnsavedTest, GameTheDatabaseRefusesStaysWholeForTheNextTime)
{
    const std::string text = KeptText();
    const auto file = Keep(text);
    // The game and its turns go in before the double rates, which fail.
    db->Sql().Exec("DROP TABLE doublerate");
    const UnsavedGames::Result result = UnsavedGames::Import(*db, folder);

    EXPECT_EQ(result.imported, 0);
    EXPECT_TRUE(result.rejected.empty());
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].file, "game-kept.txt");
    EXPECT_EQ(Count("SELECT count(*) FROM game"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM throw"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM highscores"), 0);
    EXPECT_EQ(Slurp(file), text);
}

// Each case spoils one thing of a real kept game. Line 0 is the header, 1 the
// game, then Ann's two turns, Bob's one, two double rates and two scores.
struct Spoiled {
    const char* name;
    std::function<std::string(const std::string& text, const std::string& ann, const std::string& bob)> spoil;
    const char* reason; // part of the reason given
};

class SpoiledKeptGame : public UnsavedTest {
};

TEST_P(SpoiledKeptGame, IsMovedAsideWhole)
{
    const std::vector<Spoiled> cases{
        {"hit T99", [](auto& t, auto&, auto&) { return WithField(t, "turn", 0, 11, "T99"); }, "T99"},
        {"empty hit", [](auto& t, auto&, auto&) { return WithField(t, "turn", 2, 19, ""); }, "dart 2"},
        {"lower-case hit", [](auto& t, auto&, auto&) { return WithField(t, "turn", 0, 11, "t20"); }, "t20"},
        {"aim D2O", [](auto& t, auto&, auto&) { return WithField(t, "turn", 1, 8, "D2O"); }, "D2O"},
        {"dart after one not thrown", [](auto& t, auto&, auto&) { return WithField(t, "turn", 1, 11, "na"); },
         "thrown after"},
        {"five marks", [](auto& t, auto&, auto&) { return WithField(t, "turn", 0, 14, "5"); }, "marks"},
        {"negative position", [](auto& t, auto&, auto&) { return WithField(t, "turn", 0, 12, "-3"); }, "position"},
        {"turn numbers out of order", [](auto& t, auto&, auto&) { return WithField(t, "turn", 1, 4, "7"); },
         "turn number"},
        {"turn of another game", [](auto& t, auto&, auto&) { return WithField(t, "turn", 2, 1, "{OTHER}"); },
         "another game"},
        {"turn of a stranger", [](auto& t, auto&, auto&) { return WithField(t, "turn", 2, 2, "{STRANGER}"); },
         "STRANGER"},
        {"unknown player throughout",
         [](auto& t, auto&, auto& bob) { return ReplacedAll(t, bob, "{00000000-0000-0000-0000-000000000000}"); },
         "unknown"},
        {"unknown type of game",
         [](auto& t, auto&, auto&) { return ReplacedAll(t, "const301sout", "constmadeup"); }, "constmadeup"},
        {"score of another type", [](auto& t, auto&, auto&) { return WithField(t, "score", 1, 1, "constcricket"); },
         "type"},
        {"score out of range", [](auto& t, auto&, auto&) { return WithField(t, "score", 0, 3, "99999"); },
         "range"},
        {"hits at double above attempts",
         [](auto& t, auto&, auto&) {
             return WithField(WithField(t, "doublerate", 0, 3, "1"), "doublerate", 0, 4, "2");
         },
         "double"},
        {"second score of one player", [](auto& t, auto& ann, auto&) { return WithField(t, "score", 1, 2, ann); },
         "second score"},
        {"date out of range", [](auto& t, auto&, auto&) { return WithField(t, "game", 0, 3, "-2"); }, "date"},
        {"not a kept game", [](auto&, auto&, auto&) { return std::string("hello\n"); }, "line 1"},
    };
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.spoil(KeptText(), ann, bob);
        const auto file = Keep(text);
        const auto before = Totals();
        const UnsavedGames::Result result = UnsavedGames::Import(*db, folder);

        EXPECT_EQ(result.imported, 0);
        EXPECT_EQ(Totals(), before); // nothing of it is stored
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_EQ(result.rejected.size(), 1u);
        EXPECT_NE(result.rejected[0].reason.find(c.reason), std::string::npos) << result.rejected[0].reason;
        // Kept unchanged where the message says.
        EXPECT_EQ(Slurp(UnsavedGames::RejectedFolder(folder) / result.rejected[0].file), text);
    }
    // Every one of them kept under a name of its own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(UnsavedGames::RejectedFolder(folder)),
                            std::filesystem::directory_iterator()),
              static_cast<long>(cases.size()));
    // The real game itself goes in.
    Keep(KeptText());
    EXPECT_EQ(UnsavedGames::Import(*db, folder).imported, 1);
}

INSTANTIATE_TEST_SUITE_P(Storages, UnsavedTest, ::testing::Values(Storage::File, Storage::Server),
                         [](const ::testing::TestParamInfo<Storage>& info) { return StorageName(info.param); });
INSTANTIATE_TEST_SUITE_P(Storages, SpoiledKeptGame, ::testing::Values(Storage::File, Storage::Server),
                         [](const ::testing::TestParamInfo<Storage>& info) { return StorageName(info.param); });
