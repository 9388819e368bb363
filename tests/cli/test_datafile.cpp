// The data folder's database against a second program that creates it at the
// same moment, against things that are no file, and with its reference rows
// gone: real ochebox-cli processes.

#include "clirunner.h"
#include "namedpipe.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string err;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One ochebox-cli run with its own files for input and output, so several can
// run at once; `timeout` ends one that hangs (status 124).
CliRun RunInFolder(const fs::path& scratch, const std::vector<std::string>& args, const std::string& input = "")
{
    fs::create_directories(scratch);
    std::ofstream(scratch / "in.txt") << input;
    std::string command = "timeout 60 " + ShellQuote(OCHEBOX_CLI);
    for (const auto& arg : args)
        command += " " + ShellQuote(arg);
    command += " < " + ShellQuote((scratch / "in.txt").string()) + " > " + ShellQuote((scratch / "out.txt").string())
        + " 2> " + ShellQuote((scratch / "err.txt").string());
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadText(scratch / "err.txt");
    return run;
}

fs::path FreshFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(OCHEBOX_TEST_TMP) / info->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A one-player 301 won in two turns: 180, then T20 T11 D14.
const std::string kWonGame = "dart T20\ndart T20\ndart T20\ncheckin\ndart T20\ndart T11\ndart D14\ncheckin\n";

} // namespace

// Programs that start recording into a folder without a database at the same
// moment: one creates the file, the others open what it made; every game is
// stored and nothing else is left in the folder.
TEST(DataFile, ProgramsCreatingTheDatabaseAtOnceKeepEveryGame)
{
    const fs::path folder = FreshFolder();
    constexpr int kRounds = 20;
    constexpr int kPrograms = 3;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path data = folder / ("data" + std::to_string(round));
        fs::create_directories(data);
        std::vector<CliRun> runs(kPrograms);
        std::vector<std::thread> programs;
        for (int p = 0; p < kPrograms; ++p)
            programs.emplace_back([&, p] {
                runs[p] = RunInFolder(folder / ("run" + std::to_string(round) + "-" + std::to_string(p)),
                    { "play", "--game", "ThreeO1SOut", "--players", "P" + std::to_string(p), "--record", "--data-dir",
                        data.string() },
                    kWonGame);
            });
        for (auto& program : programs)
            program.join();
        for (int p = 0; p < kPrograms; ++p)
            EXPECT_EQ(runs[p].status, 0) << "round " << round << ", program " << p << ": " << runs[p].err;
        ASSERT_TRUE(fs::is_regular_file(data / "dart.mdb")) << "round " << round;
        SQLite::Database db((data / "dart.mdb").string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM game").getInt(), kPrograms) << "round " << round;
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM throw").getInt(), 2 * kPrograms) << "round " << round;
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM version").getInt(), 1) << "round " << round;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "dart.mdb" || name == "unsaved") << "round " << round << " left " << name;
        }
        if (HasFailure())
            break;
    }
}

// Whatever stands at dart.mdb that is no file is refused with words that say
// what it is, at once (a named pipe used to block every reading command), and
// stays as it was; a link to a missing file never creates one.
TEST(DataFile, NoFileAtTheDatabaseNameIsRefusedAndLeftAlone)
{
    const fs::path folder = FreshFolder();
    const struct {
        const char* kind;
        const char* words;
    } kinds[] = {
        { "pipe", "a named pipe" },
        { "folder", "a folder" },
        { "link to a pipe", "a link to a named pipe" },
        { "broken link", "which does not exist" },
    };
    const std::vector<std::vector<std::string>> commands = {
        { "stats", "--player", "Ann" },
        { "export", "--player", "Ann", "--type", "const301sout" },
        { "play", "--game", "ThreeO1SOut", "--players", "Ann", "--record" },
    };
    int n = 0;
    for (const auto& kind : kinds) {
        for (const auto& command : commands) {
            const fs::path data = folder / ("data" + std::to_string(++n));
            fs::create_directories(data);
            const fs::path file = data / "dart.mdb";
            std::unique_ptr<NamedPipe> pipe;
            const std::string k = kind.kind;
            if (k == "pipe") {
                pipe = std::make_unique<NamedPipe>(file);
            } else if (k == "folder") {
                fs::create_directories(file);
            } else if (k == "link to a pipe") {
                pipe = std::make_unique<NamedPipe>(data / "pipe");
                fs::create_symlink("pipe", file);
            } else {
                fs::create_symlink("elsewhere.mdb", file);
            }
            std::vector<std::string> args = command;
            args.insert(args.end(), { "--data-dir", data.string() });
            const CliRun run = RunInFolder(data.parent_path() / ("run" + std::to_string(n)), args, kWonGame);
            const std::string what = kind.kind + std::string(", ") + command.front();
            EXPECT_EQ(run.status, 1) << what << ": " << run.err;
            EXPECT_NE(run.err.find("dart.mdb"), std::string::npos) << what << ": " << run.err;
            EXPECT_NE(run.err.find(kind.words), std::string::npos) << what << ": " << run.err;
            if (pipe) {
                EXPECT_TRUE(pipe->StillThere()) << what;
            }
            if (k == "folder") {
                EXPECT_TRUE(fs::is_empty(file)) << what;
            }
            EXPECT_FALSE(fs::exists(data / "elsewhere.mdb")) << what;
        }
    }
}

// options.ini that is a named pipe: the export says so and goes on in the
// default language instead of waiting for someone to write into the pipe.
TEST(DataFile, OptionsThatAreNoFileAreSaidAndSkipped)
{
    const fs::path data = FreshFolder() / "data";
    fs::create_directories(data);
    ASSERT_EQ(
        RunInFolder(data.parent_path() / "play",
            { "play", "--game", "ThreeO1SOut", "--players", "Ann", "--record", "--data-dir", data.string() }, kWonGame)
            .status,
        0);
    NamedPipe pipe(data / "options.ini");
    const fs::path scratch = data.parent_path() / "export";
    const CliRun run = RunInFolder(scratch,
        { "export", "--player", "Ann", "--type", "const301sout", "--interval", "game", "--data-dir", data.string() });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("options.ini"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("a named pipe"), std::string::npos) << run.err;
    EXPECT_FALSE(ReadText(scratch / "out.txt").empty());
    EXPECT_TRUE(pipe.StillThere());
}

// A file whose values tables were emptied: stats says so instead of an average
// of 0; the next recording puts the rows back and the figures are whole.
TEST(DataFile, EmptiedValueTablesAreSaidThenFilledAgain)
{
    const fs::path data = FreshFolder() / "data";
    const std::vector<std::string> play
        = { "play", "--game", "ThreeO1SOut", "--players", "Ann", "--record", "--data-dir", data.string() };
    ASSERT_EQ(RunInFolder(data.parent_path() / "play1", play, kWonGame).status, 0);
    {
        SQLite::Database db((data / "dart.mdb").string(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM values1; DELETE FROM values2");
    }
    const std::vector<std::string> stats
        = { "stats", "--player", "Ann", "--type", "const301sout", "--data-dir", data.string() };
    const fs::path scratch = data.parent_path() / "stats";
    CliRun run = RunInFolder(scratch, stats);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("values1 lacks 84 of its 84 field values"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadText(scratch / "out.txt").empty());

    ASSERT_EQ(RunInFolder(data.parent_path() / "play2", play, kWonGame).status, 0);
    run = RunInFolder(scratch, stats);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto figures = nlohmann::json::parse(ReadText(scratch / "out.txt"));
    EXPECT_EQ(figures["games"], 2);
    EXPECT_NEAR(figures["average"].get<double>(), 301.0 / 2, 1e-9);
}
