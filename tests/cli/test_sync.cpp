// ochebox-cli sync: a file's history sent to a club server, once.

#include "clirunner.h"
#include "persistence/persistencefixture.h"

#include "persistence/databaserecorder.h"

using namespace ochebox;

namespace {

// A file with two games of Ann against Bob.
std::filesystem::path FileWithTwoGames()
{
    const auto folder = FreshFolder();
    auto db = Database::Open(folder.string());
    const std::string ann = Einfuegen::NewPlayer(*db, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*db, "", "", "Bob", false, "", "");
    for (int g = 0; g < 2; ++g) {
        const std::string game = NewGuid();
        const Throwclass win = MakeTurn({"T20", "T20", "D25"});
        Einfuegen::NewGame(*db, game, "const501dout", 45000.5 + g, win.ID());
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "LS1", "LS5"}), game, bob);
        Einfuegen::AddThrow(*db, win, game, ann);
        Einfuegen::UpdatePlayerScore(*db, "const501dout", ann, 0);
    }
    return folder;
}

} // namespace

TEST(CliSync, RefusesMissingOptionsAndAddressesWithAPassword)
{
    EXPECT_EQ(RunCli({"sync", "--data-dir", "/tmp"}).status, 2);
    const auto withPassword = RunCli({"sync", "--data-dir", FreshFolder().string(), "--database",
                                      "postgresql://club:s3cret@127.0.0.1:1/darts"});
    EXPECT_EQ(withPassword.status, 2);
    EXPECT_NE(withPassword.errors.find("password"), std::string::npos) << withPassword.errors;
    EXPECT_EQ(withPassword.errors.find("s3cret"), std::string::npos) << withPassword.errors;
    EXPECT_EQ(RunCli({"sync", "--data-dir", (FreshFolder() / "none").string(), "--database",
                      "postgresql://club@127.0.0.1:1/darts"})
                  .status,
              1);
}

TEST(CliSync, SendsTheHistoryOnce)
{
    const auto folder = FileWithTwoGames();
    const std::string address = FreshServerAddress();
    if (address.empty()) {
        if (ServerRequired())
            FAIL() << "OCHEBOX_TEST_PGURL names no PostgreSQL server, but OCHEBOX_REQUIRE_PG=1";
        GTEST_SKIP() << "no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)";
    }
    const auto first = RunCli({"sync", "--data-dir", folder.string(), "--database", address});
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.Json(0)["players"], 2);
    EXPECT_EQ(first.Json(0)["games"], 2);
    EXPECT_EQ(first.Json(0)["highscores"], 2);
    const auto again = RunCli({"sync", "--data-dir", folder.string(), "--database", address});
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.Json(0)["games"], 0);
    EXPECT_EQ(again.Json(0)["players"], 0);
    auto server = Database::OpenServer(address);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM throw"), 4);
}
