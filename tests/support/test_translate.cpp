/*
 * Tests Translate, which reads Translation.ini from a given directory and looks up texts in one
 * language section, and the helpers that split and join comma lists with quoting. Each
 * TranslateFile test gets a fresh directory named after the test, so one test's file never leaks
 * into another. kTranslation carries a leading marker and comment line, blanks around the equals
 * sign, a repeated key, an empty value, a line with no equals sign, a name with a blank and a
 * comma, and a second section whose name differs only in case.
 */
#include "support/commatext.h"
#include "support/translate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace ochebox;
namespace fs = std::filesystem;

namespace {

class TranslateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(OCHEBOX_TEST_TMP) / info->name();
        // Clears what an earlier run left, so a test that writes no file really sees none.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void WriteTranslation(const std::string& text) const
    {
        // Binary mode keeps the bytes exactly as given, and trunc replaces any earlier file.
        std::ofstream out(dir / "Translation.ini", std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::path dir;
};

const char* const kTranslation = "\xEF\xBB\xBF; texts of the program\n"
                                 "[German]\n"
                                 "StartForm.btnStart = Start\n"
                                 "StartForm.btnStart.Hint=Spiel starten\n"
                                 "strStatsIntervall=Heute,Woche,Monat,\"Alle Spiele\"\n"
                                 "StrFormel=Schnitt = Punkte / Darts * 3\n"
                                 "StrWait=Bitte warten …\n"
                                 "StrWait=zweiter Eintrag\n"
                                 "strLeer=\n"
                                 "kaputte Zeile\n"
                                 "[English]\n"
                                 "StartForm.btnStart=Go\n"
                                 "[Simplified Chinese]\n"
                                 "StartForm.btnStart=开始\n"
                                 "[Deutsch, Schweiz]\n"
                                 "[german]\n"
                                 "StrOnlyHere=never read\n";

} // namespace

TEST_F(TranslateFile, LooksUpTextsOfTheChosenLanguage)
{
    WriteTranslation(kTranslation);
    const Translate german("German", dir);
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"StartForm.btnStart", "Start"},
        {"startform.BTNSTART", "Start"},                    // key in other letter case
        {"StartForm.btnStart.Hint", "Spiel starten"},
        {"StrFormel", "Schnitt = Punkte / Darts * 3"},      // everything after the first "="
        {"StrWait", "Bitte warten …"},                      // first of two equal keys, UTF-8 kept
        {"strLeer", ""},
        {"StrGibtEsNicht", ""},                              // missing key
        {"", ""},
        {"kaputte Zeile", ""},
        {"StrOnlyHere", ""},                                 // in a later section of the same name
        {"strStatsIntervall", "Heute,Woche,Monat,\"Alle Spiele\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(german.GetTranslation(c.key), c.text) << c.key;
    EXPECT_EQ(german.Language(), "German");
    EXPECT_EQ(german.LoadError(), "");

    // The value keeps its commas and quotes, so SplitCommaText turns it into a list.
    EXPECT_EQ(SplitCommaText(german.GetTranslation("strStatsIntervall")),
              (std::vector<std::string>{"Heute", "Woche", "Monat", "Alle Spiele"}));
}

TEST_F(TranslateFile, LanguageIsMatchedWithoutCase)
{
    WriteTranslation(kTranslation);
    EXPECT_EQ(Translate("ENGLISH", dir).GetTranslation("startform.btnstart"), "Go");
    EXPECT_EQ(Translate("simplified chinese", dir).GetTranslation("StartForm.btnStart"), "开始");
    // Language returns the name as asked, not as the file writes it.
    EXPECT_EQ(Translate("ENGLISH", dir).Language(), "ENGLISH");
}

TEST_F(TranslateFile, OffersEveryLanguageOnceInFileOrder)
{
    WriteTranslation(kTranslation);
    const Translate translate("English", dir);
    // [german] is not listed again, since it matches German without case.
    EXPECT_EQ(translate.Languages(),
              (std::vector<std::string>{"German", "English", "Simplified Chinese", "Deutsch, Schweiz"}));
    EXPECT_EQ(translate.GetLanguagesascommatext(), "German,English,\"Simplified Chinese\",\"Deutsch, Schweiz\"");
    // A name with a blank or a comma comes back as one entry.
    EXPECT_EQ(SplitCommaText(translate.GetLanguagesascommatext()), translate.Languages());
}

TEST_F(TranslateFile, MissingFileOrLanguageGivesEmptyTexts)
{
    const Translate noFile("German", dir);
    EXPECT_EQ(noFile.GetTranslation("StartForm.btnStart"), "");
    EXPECT_TRUE(noFile.Languages().empty());
    EXPECT_EQ(noFile.GetLanguagesascommatext(), "");
    EXPECT_EQ(noFile.LoadError(), ""); // nothing to report

    WriteTranslation(kTranslation);
    const Translate noLanguage("Klingon", dir);
    EXPECT_EQ(noLanguage.GetTranslation("StartForm.btnStart"), "");
    // An unknown language still lists all four sections of the file.
    EXPECT_EQ(noLanguage.Languages().size(), 4u);
}

TEST_F(TranslateFile, UnreadableFileBehavesLikeAMissingOneButSaysWhy)
{
    // A directory under the file's name cannot be read as a file, so loading fails.
    fs::create_directories(dir / "Translation.ini");
    const Translate translate("German", dir);
    EXPECT_EQ(translate.GetTranslation("StartForm.btnStart"), "");
    EXPECT_TRUE(translate.Languages().empty());
    EXPECT_NE(translate.LoadError(), "");
}

TEST(CommaText, SplitsAtCommasHonouringQuotes)
{
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"Spieler, Spiele ,High Score", {"Spieler", "Spiele", "High Score"}},
        {"T20=3,D16=1", {"T20=3", "D16=1"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"\"Deutsch, Schweiz\",English", {"Deutsch, Schweiz", "English"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\" padded \"", {" padded "}},
        {"\"\"", {""}},
        {"\"open, never closed", {"open, never closed"}},
        {"\"a\"b,c", {"ab", "c"}},
        {"Müller,Ölbaum", {"Müller", "Ölbaum"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
}

TEST(CommaText, JoinQuotesOnlyWhatNeedsItAndRoundTrips)
{
    const struct {
        std::vector<std::string> items;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"German", "English"}, "German,English"},
        {{"Simplified Chinese"}, "\"Simplified Chinese\""},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{""}, "\"\""},
        {{"a", ""}, "a,\"\""},
        {{" x", "tab\there"}, "\" x\",\"tab\there\""},
        {{"Bull's", "Français"}, "Bull's,Français"},
        {{"Bull's Eye"}, "\"Bull's Eye\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinCommaText(c.items), c.text);
        // Splitting the joined text must give back the items unchanged.
        EXPECT_EQ(SplitCommaText(JoinCommaText(c.items)), c.items) << c.text;
    }
}
