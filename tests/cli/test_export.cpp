// ochebox-cli export: the CSV of a statistics page for a recorded game, and the
// messages for bad input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Wraps text in single quotes for a POSIX shell, so spaces, non-ASCII names and shell characters
// reach the CLI unchanged; each single quote inside becomes '\'' (close, escaped quote, reopen),
// e.g. a'b gives 'a'\''b'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Reads in binary mode so the CRLF line ends and the UTF-8 byte-order mark of the CSV reach the
// assertions byte for byte.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own folder under the temporary root; Run leaves the CLI's standard output and
// error in out and err for the assertions that follow it.
class CliExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, and wiped first, so neither test sees files from the other
        // or from an earlier run.
        folder = fs::path(OCHEBOX_TEST_TMP) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Only a path: the recording run fills it, and the bad-input cases point export at it
        // while it holds no database.
        data = folder / "data";
    }

    // Returns the CLI's exit code, or -1 when the process did not exit normally. The arguments are
    // pasted into the shell line as they are, so callers must Quote any path or value in them.
    int Run(const std::string& arguments, const std::string& input = "")
    {
        const fs::path in = folder / "in.txt";
        // The temporary stream is flushed and closed at the end of this statement, before the
        // shell reads the file.
        std::ofstream(in) << input;
        const std::string command = Quote(OCHEBOX_CLI) + " " + arguments + " < " + Quote(in.string()) + " > "
            + Quote((folder / "out.txt").string()) + " 2> " + Quote((folder / "err.txt").string());
        // On POSIX std::system returns a wait status, not the exit code; WIFEXITED and WEXITSTATUS
        // unpack it.
        const int raw = std::system(command.c_str());
        out = ReadFile(folder / "out.txt");
        err = ReadFile(folder / "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path folder;
    fs::path data;
    std::string out;
    std::string err;
};

} // namespace

TEST_F(CliExportTest, RecordedGameGivesOneCsvRow)
{
    // 301 single out in two turns: 180, then T20 T11 D14 (121).
    ASSERT_EQ(Run("play --game ThreeO1SOut --players Jörg --record --data-dir " + Quote(data.string()),
                  "aim T20\ndart T20\naim T20\ndart T20\naim T20\ndart T20\ncheckin\n"
                  "dart T20\ndart T11\ndart D14\ncheckin\n"),
              0)
        << err;
    ASSERT_EQ(Run("export --data-dir " + Quote(data.string()) + " --player Jörg --type const301sout"), 0) << err;
    // Today's row: captions, then darts, average and points per dart, checkout, best turn.
    EXPECT_EQ(out.rfind("\xEF\xBB\xBF"
                        "Darts;Avg. / PPD;> Check;> Score;% Treffer;",
                        0),
              0u)
        << out;
    // Traced: 301 in 6 darts gives 301/6 = 50.17 points per dart and 301/2 = 150.50 per turn; 121
    // is the checkout and 180 the best turn. The leading CRLF puts the row right after the caption
    // line.
    EXPECT_NE(out.find("\r\n6;150.50/50.17;121;180;50.00;-;-;100.00;1 (50.00%);0;1 (50.00%);2 (6);"), std::string::npos) << out;
    // One newline ends the caption line and one ends the row, so exactly one game row was
    // exported.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);

    // Another game type has no rows, only the captions.
    ASSERT_EQ(Run("export --data-dir " + Quote(data.string()) + " --player Jörg --type 5 --interval game"), 0);
    // Only the caption line: nothing of type 5 was recorded.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    // The captions follow the requested type, not the recorded game.
    EXPECT_NE(out.find("MPR"), std::string::npos);
}

TEST_F(CliExportTest, BadInputIsRefusedWithAMessage)
{
    // Leading space so it can be appended straight after "export".
    const std::string dir = " --data-dir " + Quote(data.string());
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 2 for arguments refused before any data is read, 1 when the arguments pass but the
    // folder holds no database; the first case leaves out --data-dir altogether.
    const Case cases[] = {
        {"export --player Ann --type const501dout", 2, "required"},
        {"export" + dir + " --player Ann --type const999", 2, "--type"},
        {"export" + dir + " --player Ann --type 0", 2, "all game types"},
        {"export" + dir + " --player Ann --type 4 --interval year", 2, "--interval"},
        {"export" + dir + " --player Ann --type 4 --from 2026-02-30", 2, "--from"},
        {"export" + dir + " --player Ann --type 4 --to 13.12.2026", 2, "--to"},
        {"export" + dir + " --player Ann --type 4", 1, "dart.mdb"}, // no database in the folder
    };
    for (const auto& c : cases) {
        // Tags every failure in this pass with the arguments that caused it.
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(Run(c.arguments), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(out.empty());
    }
}
