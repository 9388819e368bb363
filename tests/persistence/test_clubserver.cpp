#include "persistencefixture.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/clubqueue.h"
#include "persistence/clubsync.h"
#include "persistence/databaserecorder.h"
#include "persistence/databaseschema.h"
#include "persistence/serveraddress.h"
#include "persistence/statssummary.h"
#include "rules/countdownfigures.h"
#include "rules/gamerecording.h"
#include "support/daynumber.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>

extern char** environ;

using namespace ochebox;

namespace {

// A finished game of the given players, made from a seed: four to nine turns
// each with busts, unthrown darts and aims; the first player's last turn wins.
GameRecording RandomGame(unsigned seed, const std::vector<std::string>& players, double date)
{
    std::mt19937 rng(seed);
    const char* codes[] = {"T20", "LS20", "SS20", "D20", "T19", "LS5", "SS25", "D25", "0", "na", "D16"};
    const char* aims[] = {"", "T20", "D20", "SS25", "D16"};
    const char* types[] = {"const501dout", "constcricket", "const301sout"};
    GameRecording game;
    game.BeginRecording();
    std::vector<std::vector<Throwclass>> turns(players.size());
    for (auto& list : turns) {
        const int count = 4 + static_cast<int>(rng() % 6);
        for (int t = 0; t < count; ++t)
            list.push_back(MakeTurn({codes[rng() % std::size(codes)], codes[rng() % std::size(codes)],
                                     codes[rng() % std::size(codes)]},
                                    {aims[rng() % std::size(aims)], aims[rng() % std::size(aims)],
                                     aims[rng() % std::size(aims)]},
                                    rng() % 7 != 0));
    }
    const std::string id = NewGuid();
    const std::string type = types[seed % std::size(types)];
    game.NewGame(id, type, date, turns.front().back().ID());
    for (size_t p = 0; p < players.size(); ++p) {
        for (const auto& turn : turns[p])
            game.AddThrow(turn, id, players[p]);
        game.UpdatePlayerDoublerate(id, players[p], static_cast<int>(rng() % 9), static_cast<int>(rng() % 3));
        game.UpdatePlayerScore(type, players[p], static_cast<int>(rng() % 400));
    }
    game.CommitRecording();
    return game;
}

// The figures of a player over every game type, for comparing two storages.
std::vector<double> Figures(Database& db, const std::string& player)
{
    std::vector<double> figures;
    for (const char* type : {"const501dout", "constcricket", "const301sout"}) {
        abfrageAnzahl q(db);
        q.SetPlayerID(player);
        q.SetGameTyp(type);
        q.SetPeriod(0.0, 100000.0);
        double avg = 0.0, ppd = 0.0;
        q.GetMittelwert(avg, ppd);
        int throws = 0, hits = 0;
        q.GetDoublerate(throws, hits, true);
        figures.insert(figures.end(),
                       {static_cast<double>(q.AnzahlSpiele()), static_cast<double>(q.AnzahlSpieleGewonnen(false)),
                        static_cast<double>(q.AnzahlSpieleGewonnen(true)), static_cast<double>(q.ThrowcountOverall()),
                        static_cast<double>(q.HitCountOverall()), static_cast<double>(q.GetThrowCount("T")),
                        static_cast<double>(q.GetHitcount("D", true)), avg, ppd, q.GetMPR(),
                        static_cast<double>(q.GetBestThrowValue()), static_cast<double>(q.GetBestCheckoutValue()),
                        static_cast<double>(q.GetBestGamescore()), static_cast<double>(q.GetBestRound()),
                        static_cast<double>(q.GetHighscore()), static_cast<double>(throws),
                        static_cast<double>(hits), static_cast<double>(q.GetCountThrowBetterthen(60, 181))});
        // The countdown figures, leg by leg in the order the turns were thrown.
        const CountdownFigures countdown = q.GetCountdownFigures();
        figures.insert(figures.end(),
                       {static_cast<double>(countdown.points), static_cast<double>(countdown.darts),
                        static_cast<double>(countdown.first9Points), static_cast<double>(countdown.first9Darts),
                        static_cast<double>(countdown.n100), static_cast<double>(countdown.n140),
                        static_cast<double>(countdown.n180), static_cast<double>(countdown.legsWon),
                        static_cast<double>(countdown.wonLegDarts)});
        for (const auto& [code, rate] : countdown.doubles)
            figures.insert(figures.end(), {static_cast<double>(rate.darts), static_cast<double>(rate.hits)});
    }
    return figures;
}

std::string PlayerByNickname(Database& db, const std::string& nickname)
{
    std::string id;
    db.Sql().Run("SELECT playerid FROM player WHERE lower(nickname) = lower(?)", {nickname},
                 [&](const SqlRow& row) { id = row.getColumn(0).getString(); });
    return id;
}

// A scratch cluster of its own (its own folder and socket), which the case may
// stop and start again without disturbing the cases that share the other one.
// Its folder is short (a socket's path has at most 107 characters) and goes
// with it.
class PrivateServer {
public:
    PrivateServer()
    {
        char pattern[] = "/tmp/ochebox-pg-XXXXXX";
        if (mkdtemp(pattern))
            m_folder = pattern;
    }
    ~PrivateServer()
    {
        Run("stop");
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    bool Start() { return Run("start") == 0; }
    bool Stop() { return Run("stop") == 0; }
    std::string Address() const
    {
        const std::string command = std::string(OCHEBOX_PGSCRATCH) + " url '" + m_folder.string() + "'";
        std::string url;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe))
                url += buffer;
            pclose(pipe);
        }
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r'))
            url.pop_back();
        return url;
    }

private:
    int Run(const std::string& action) const
    {
        if (m_folder.empty())
            return -1;
        const std::string command = std::string(OCHEBOX_PGSCRATCH) + " " + action + " '" + m_folder.string()
            + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path m_folder;
};

} // namespace

TEST(ServerAddressTest, PasswordsAreRefusedAndNeverRepeated)
{
    struct Case {
        const char* address;
        bool accepted;
        const char* described;
    };
    const Case cases[] = {
        {"postgresql://club@darts.example.org:5433/league", true, "club@darts.example.org:5433/league"},
        {"postgres://club@10.0.0.7/league", true, "club@10.0.0.7/league"},
        {"postgresql://club@/ochebox?host=/run/pg&port=5432", true, "club@/run/pg:5432/ochebox"},
        {"postgresql://club:s3cret@darts.example.org/league", false, "club@darts.example.org/league"},
        {"postgresql://club@darts.example.org/league?password=s3cret", false, "club@darts.example.org/league"},
        {"host=darts.example.org password=s3cret", false, ""},
        {"dart.mdb", false, ""},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(ServerAddress::Check(c.address, reason), c.accepted) << c.address;
        EXPECT_EQ(reason.find("s3cret"), std::string::npos) << reason;
        if (ServerAddress::IsServer(c.address)) {
            EXPECT_EQ(ServerAddress::Describe(c.address), c.described);
            EXPECT_EQ(ServerAddress::Describe(c.address).find("s3cret"), std::string::npos);
        }
    }
    EXPECT_EQ(ServerAddress::Host("postgresql://club@darts.example.org:5433/league"), "darts.example.org");
    // A connection with a password in its address is refused before any
    // connection is tried, and the message does not repeat it.
    try {
        Database::OpenServer("postgresql://club:s3cret@127.0.0.1:1/league");
        ADD_FAILURE() << "an address with a password was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
    }
}

TEST(ClubServerTest, QueuedWhileTheServerIsAwayAndSentOnceWhenItIsBack)
{
    const auto folder = FreshFolder();
    PrivateServer cluster;
    if (!cluster.Start()) {
        if (ServerRequired())
            FAIL() << "the private scratch server did not start";
        GTEST_SKIP() << "no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)";
    }
    auto server = Database::OpenServer(cluster.Address());
    std::filesystem::create_directories(folder / "board");
    std::filesystem::create_directories(folder / "direct");
    auto local = Database::Open((folder / "board").string());
    const std::string ann = Einfuegen::NewPlayer(*server, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*server, "", "", "Bob", false, "", "");
    ClubQueue queue(*local);
    ClubRecorder recorder(*server, queue);

    const GameRecording first = RandomGame(1, {ann, bob}, 46000.5);
    first.ReplayInto(recorder);
    EXPECT_FALSE(recorder.LastQueued());

    // The server goes away in the middle of the session: the next games wait in
    // the local file.
    ASSERT_TRUE(cluster.Stop());
    const GameRecording second = RandomGame(2, {ann, bob}, 46000.6);
    const GameRecording third = RandomGame(3, {bob, ann}, 46000.7);
    second.ReplayInto(recorder);
    EXPECT_TRUE(recorder.LastQueued());
    third.ReplayInto(recorder);
    EXPECT_TRUE(recorder.LastQueued());
    EXPECT_EQ(queue.Count(), 2);
    const auto away = queue.Send(*server);
    EXPECT_TRUE(away.serverAway);
    EXPECT_EQ(away.sent, 0);
    EXPECT_EQ(queue.Count(), 2);

    // Back: the queue is sent, each game once; a second round sends nothing.
    ASSERT_TRUE(cluster.Start());
    const auto back = queue.Send(*server);
    EXPECT_FALSE(back.serverAway);
    EXPECT_TRUE(back.failures.empty()) << (back.failures.empty() ? "" : back.failures.front());
    EXPECT_EQ(back.sent, 2);
    EXPECT_EQ(queue.Count(), 0);
    // A game whose storing reached the server although the board did not hear
    // back waits as well: sending it again writes nothing twice.
    queue.Add(second);
    EXPECT_EQ(queue.Send(*server).sent, 1);
    EXPECT_EQ(queue.Count(), 0);

    // Nothing lost, nothing doubled: the server holds what a file that got the
    // three games directly holds.
    auto direct = Database::Open((folder / "direct").string());
    DatabaseRecorder directRecorder(*direct);
    for (const auto* game : {&first, &second, &third})
        ClubRecorder::StoreOnce(*direct, *game);
    for (const char* table : {"game", "throw", "doublerate", "highscores"})
        EXPECT_EQ(ScalarInt(*server, std::string("SELECT count(*) FROM ") + table),
                  ScalarInt(*direct, std::string("SELECT count(*) FROM ") + table))
            << table;
    EXPECT_EQ(ScalarInt(*server, "SELECT count(DISTINCT throwid) FROM throw"), ScalarInt(*server, "SELECT count(*) FROM throw"));
    for (const auto& player : {ann, bob})
        EXPECT_EQ(Figures(*server, player), Figures(*direct, player));
}

constexpr int kBoards = 4;
constexpr int kGames = 50;

// One board of FourBoardsRecordAtOnceWithoutLosingOrDoublingAGame: runs only in
// the programs that test starts.
TEST(ClubServerTest, BoardProcess)
{
    const char* board = std::getenv("OCHEBOX_TEST_BOARD");
    const char* address = std::getenv("OCHEBOX_TEST_BOARD_ADDRESS");
    if (!board || !address)
        GTEST_SKIP() << "one board of the four-board case; runs only when that case starts it";
    const int number = std::atoi(board);
    const std::array<const char*, kBoards> spellings{"Ann", "ann", "ANN", "aNN"};
    auto db = Database::OpenServer(address);
    const std::string ann = Einfuegen::NewPlayer(*db, "", "", spellings[number % kBoards], false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*db, "", "", "Bob", false, "", "");
    DatabaseRecorder recorder(*db);
    for (int g = 0; g < kGames; ++g)
        RandomGame(1000 * number + g, {ann, bob}, 46000.0 + number + g / 100.0).ReplayInto(recorder);
}

TEST(ClubServerTest, FourBoardsRecordAtOnceWithoutLosingOrDoublingAGame)
{
    std::string address;
    try {
        address = FreshServerAddress();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    SKIP_WITHOUT_SERVER(!address.empty());
    // Every board is a program of its own (this test program again, running
    // only BoardProcess); all start on the empty server at once (one of them
    // creates the tables under the lock) and meet the same nicknames, each in its
    // own spelling.
    std::vector<pid_t> children;
    for (int board = 0; board < kBoards; ++board) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        environment.push_back("OCHEBOX_TEST_BOARD=" + std::to_string(board));
        environment.push_back("OCHEBOX_TEST_BOARD_ADDRESS=" + address);
        std::vector<char*> envp;
        for (auto& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=ClubServerTest.BoardProcess";
        char* args[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, args, envp.data()), 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a board failed";
    }

    auto server = Database::OpenServer(address);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM game"), kBoards * kGames);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(DISTINCT gameid) FROM game"), kBoards * kGames);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM player"), 2);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM gametypes"), 36);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM version"), 1);

    // The same games recorded into a file give every statistic the same.
    auto file = Database::Open(FreshFolder().string());
    const std::string ann = Einfuegen::NewPlayer(*file, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*file, "", "", "Bob", false, "", "");
    DatabaseRecorder recorder(*file);
    for (int board = 0; board < kBoards; ++board)
        for (int g = 0; g < kGames; ++g)
            RandomGame(1000 * board + g, {ann, bob}, 46000.0 + board + g / 100.0).ReplayInto(recorder);
    for (const char* table : {"throw", "doublerate", "highscores"})
        EXPECT_EQ(ScalarInt(*server, std::string("SELECT count(*) FROM ") + table),
                  ScalarInt(*file, std::string("SELECT count(*) FROM ") + table))
            << table;
    const std::string serverAnn = PlayerByNickname(*server, "Ann");
    ASSERT_FALSE(serverAnn.empty());
    for (const auto& [fileId, serverId] :
         {std::pair{ann, serverAnn}, std::pair{bob, PlayerByNickname(*server, "Bob")}}) {
        for (bool summary : {true, false}) {
            server->SetUseSummary(summary);
            file->SetUseSummary(summary);
            EXPECT_EQ(Figures(*server, serverId), Figures(*file, fileId)) << summary;
        }
    }
}

TEST(ClubServerTest, SyncBringsAFilesHistoryOnceAndMeetsKnownNicknames)
{
    const std::string address = FreshServerAddress();
    SKIP_WITHOUT_SERVER(!address.empty());
    auto server = Database::OpenServer(address);
    const std::string clubAnn = Einfuegen::NewPlayer(*server, "Ann", "Club", "ANN", false, "", "");
    DatabaseRecorder serverRecorder(*server);
    RandomGame(7, {clubAnn}, 45990.5).ReplayInto(serverRecorder);

    // A player joins with a file of his own: Ann (known to the club as "ANN") and Cy.
    auto file = Database::Open(FreshFolder().string());
    const std::string ann = Einfuegen::NewPlayer(*file, "", "", "Ann", false, "", "");
    const std::string cy = Einfuegen::NewPlayer(*file, "", "", "Cy", false, "", "");
    DatabaseRecorder recorder(*file);
    for (unsigned g = 0; g < 12; ++g)
        RandomGame(100 + g, {ann, cy}, 45000.0 + g).ReplayInto(recorder);

    const auto first = ClubSync::Send(*file, *server);
    EXPECT_EQ(first.players, 1); // Cy; Ann is the club's ANN
    EXPECT_EQ(first.games, 12);
    EXPECT_EQ(first.highscores, 24);
    const auto again = ClubSync::Send(*file, *server);
    EXPECT_EQ(again.players, 0);
    EXPECT_EQ(again.games, 0);
    EXPECT_EQ(again.highscores, 0);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM game"), 13);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM player"), 2);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM throw"),
              ScalarInt(*file, "SELECT count(*) FROM throw") + ScalarInt(*server, "SELECT count(*) FROM throw WHERE "
                                                                             "gameid IN (SELECT gameid FROM game "
                                                                             "WHERE datetime > 45990)"));
    // The file's figures are the server's, under the club's id for Ann.
    const std::string serverCy = PlayerByNickname(*server, "Cy");
    EXPECT_EQ(serverCy, cy);
    EXPECT_EQ(Figures(*server, serverCy), Figures(*file, cy));
    abfrageAnzahl q(*server);
    q.SetPlayerID(clubAnn);
    q.SetGameTyp("const501dout");
    q.SetIgnoreGameTyp(true);
    q.SetPeriod(0.0, 45500.0);
    abfrageAnzahl local(*file);
    local.SetPlayerID(ann);
    local.SetGameTyp("const501dout");
    local.SetIgnoreGameTyp(true);
    local.SetPeriod(0.0, 45500.0);
    EXPECT_EQ(q.AnzahlSpiele(), local.AnzahlSpiele());
    EXPECT_EQ(q.ThrowcountOverall(), local.ThrowcountOverall());
}

// The countdown figures (first nine, high turns, darts per leg, doubles) read on
// a club server equal those of the same games in a file.
TEST(ClubServerTest, CountdownFiguresEqualThoseOfTheSameGamesInAFile)
{
    auto server = OpenFresh(Storage::Server);
    SKIP_WITHOUT_SERVER(server);
    auto file = OpenFresh(Storage::File);
    const std::string ann = Einfuegen::NewPlayer(*server, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*server, "", "", "Bob", false, "", "");
    file->Sql().Exec("INSERT INTO player (playerid, vorname, nachname, nickname, remoteplayer, ipadress, port) "
                     "VALUES (?, '', '', 'Ann', 0, '', ''), (?, '', '', 'Bob', 0, '', '')",
                     {ann, bob});
    for (unsigned seed = 0; seed < 30; ++seed) {
        const GameRecording game = RandomGame(seed * 3, seed % 2 ? std::vector<std::string>{ann, bob}
                                                                  : std::vector<std::string>{bob, ann},
                                              46000.0 + seed * 0.25);
        ClubRecorder::StoreOnce(*server, game);
        ClubRecorder::StoreOnce(*file, game);
    }
    for (const auto& player : {ann, bob}) {
        abfrageAnzahl onServer(*server);
        abfrageAnzahl onFile(*file);
        for (auto* q : {&onServer, &onFile}) {
            q->SetPlayerID(player);
            q->SetGameTyp("const501dout");
            q->SetPeriod(0.0, 100000.0);
        }
        const CountdownFigures a = onServer.GetCountdownFigures();
        const CountdownFigures b = onFile.GetCountdownFigures();
        EXPECT_GT(a.darts, 0);
        EXPECT_GT(a.first9Darts, 0);
        EXPECT_FALSE(a.doubles.empty());
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.darts, b.darts);
        EXPECT_EQ(a.first9Points, b.first9Points);
        EXPECT_EQ(a.first9Darts, b.first9Darts);
        EXPECT_EQ(std::tie(a.n100, a.n140, a.n180), std::tie(b.n100, b.n140, b.n180));
        EXPECT_EQ(a.legsWon, b.legsWon);
        EXPECT_EQ(a.wonLegDarts, b.wonLegDarts);
        EXPECT_EQ(a.doubles, b.doubles);
    }
}

// A club server's digest of an earlier version (without the double rate) is
// built again when a board opens the server, and then follows new games.
TEST(ClubServerTest, DigestOfAnEarlierVersionIsBuiltAgainOnOpening)
{
    const std::string address = FreshServerAddress();
    SKIP_WITHOUT_SERVER(!address.empty());
    auto read = [](Database& db, bool digest) {
        db.SetUseSummary(digest);
        abfrageAnzahl q(db);
        q.SetPlayerID("ann");
        q.SetGameTyp("const501dout");
        q.SetPeriod(0.0, 100000.0);
        const OverviewFigures f = q.GetOverviewFigures();
        db.SetUseSummary(true);
        return f;
    };
    OverviewFigures before;
    {
        auto db = Database::OpenServer(address);
        for (unsigned seed = 0; seed < 6; ++seed)
            ClubRecorder::StoreOnce(*db, RandomGame(seed, {"ann", "bob"}, 46000.0 + seed));
        before = read(*db, false);
        ASSERT_GT(before.doubleDarts, 0);
        // The earlier digest, with a figure the turns do not give.
        db->Sql().Exec("ALTER TABLE stats_playergame DROP COLUMN throwsatdouble");
        db->Sql().Exec("ALTER TABLE stats_playergame DROP COLUMN hitsatdouble");
        db->Sql().Exec("UPDATE stats_playergame SET darts = 0");
        EXPECT_FALSE(StatsSummary::Exists(db->Sql()));
    }
    auto db = Database::OpenServer(address);
    EXPECT_TRUE(StatsSummary::Exists(db->Sql()));
    EXPECT_EQ(read(*db, true), before);
    ClubRecorder::StoreOnce(*db, RandomGame(99, {"ann", "bob"}, 46010.0));
    EXPECT_EQ(read(*db, true), read(*db, false));
    EXPECT_NE(read(*db, true), before);
}

// A server that got games twice before it knew a game once (two syncs at once:
// one game copied row by row with its high scores, one sent again from a queue
// with new ids for its double rates and high scores) is repaired when a board
// opens it: each game once, its figures those of a file with the games once;
// from then on a game is refused a second time.
TEST(ClubServerTest, GamesStoredTwiceBeforeTheUniqueKeyAreRepairedOnOpening)
{
    const std::string address = FreshServerAddress();
    SKIP_WITHOUT_SERVER(!address.empty());
    auto server = Database::OpenServer(address);
    auto file = OpenFresh(Storage::File);
    const std::string ann = Einfuegen::NewPlayer(*server, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*server, "", "", "Bob", false, "", "");
    file->Sql().Exec("INSERT INTO player (playerid, vorname, nachname, nickname, remoteplayer, ipadress, port) "
                     "VALUES (?, '', '', 'Ann', 0, '', ''), (?, '', '', 'Bob', 0, '', '')",
                     {ann, bob});
    std::vector<GameRecording> games;
    for (unsigned seed = 0; seed < 4; ++seed) {
        games.push_back(RandomGame(seed * 5 + 1, {ann, bob}, 46100.0 + seed * 0.5));
        ClubRecorder::StoreOnce(*server, games.back());
        ClubRecorder::StoreOnce(*file, games.back());
    }
    // The server as it was before it had the keys, then the doubles.
    server->Sql().Exec("DROP INDEX IF EXISTS idx_game_once; DROP INDEX IF EXISTS idx_highscores_once");
    const auto columns = [](const std::string& table) {
        std::string names;
        for (const auto& column : DatabaseSchema::Columns(table))
            names += (names.empty() ? "" : ", ") + column.name;
        return names;
    };
    for (const char* table : {"game", "throw", "doublerate"})
        server->Sql().Exec(std::string("INSERT INTO ") + table + " (" + columns(table) + ") SELECT " + columns(table)
                               + " FROM " + table + " WHERE gameid IN (?, ?)",
                           {games[0].Game().gameId, games[1].Game().gameId});
    server->Sql().Exec("INSERT INTO highscores (" + columns("highscores") + ") SELECT " + columns("highscores")
                       + " FROM highscores");
    {
        DatabaseRecorder again(*server);
        const double date = games[2].Game().date;
        server->SetClock([date] { return date; });
        games[2].ReplayInto(again);
        server->SetClock(&NowDayNumber);
    }
    ASSERT_EQ(ScalarInt(*server, "SELECT count(*) FROM game"), 7);

    server = Database::OpenServer(address);
    for (const char* table : {"game", "throw", "doublerate", "highscores"})
        EXPECT_EQ(ScalarInt(*server, std::string("SELECT count(*) FROM ") + table),
                  ScalarInt(*file, std::string("SELECT count(*) FROM ") + table))
            << table;
    for (const auto& player : {ann, bob})
        EXPECT_EQ(Figures(*server, player), Figures(*file, player));
    EXPECT_FALSE(ClubRecorder::StoreOnce(*server, games[3]));
    DatabaseRecorder plain(*server);
    EXPECT_THROW(games[3].ReplayInto(plain), DatabaseError);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM game"), 4);
}
