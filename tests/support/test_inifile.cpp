/*
 * Tests IniFile, which keeps the lines of an INI text, reads values by section and key with ASCII
 * case folding, and edits lines in place so every line not written stays byte for byte. Most cases
 * load text with LoadFromString and check it through the read, list and write methods and
 * ToString. The on-disk fixture gives each test an empty folder under OCHEBOX_TEST_TMP named after
 * the test, where Load and Save meet missing files, folders, named pipes, links, file rights and
 * size limits. Among sections or keys of equal name, the first one is read and written; damaged
 * lines are kept but never read.
 */
#include "support/inifile.h"

#include "namedpipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

using namespace ochebox;
namespace fs = std::filesystem;

namespace {

// Binary mode returns CR bytes and a byte-order mark unchanged; a file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncates and writes in binary mode, so the test text reaches the disk exactly, with no line-end
// translation.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class IniFileOnDisk : public ::testing::Test {
protected:
    // Removing the folder first makes each test start empty even if an earlier run left files
    // there; naming it after the test keeps tests from sharing a folder.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(OCHEBOX_TEST_TMP) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

} // namespace

// One read case: the name feeds SCOPED_TRACE, and nullopt means ValueExists is false and
// ReadString returns the default passed in.
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected; // nullopt: the key is not found
};

TEST(IniFileRead, FindsValuesAsTheyAreWritten)
{
    // Names match after trimming blanks and folding ASCII letters only. A value is trimmed at both
    // ends and split only at its first equals sign, and a later section of equal name is neither
    // merged nor read. A header without a closing bracket ends the section before it and opens
    // none, so the keys after it belong to no section.
    const ReadCase cases[] = {
        {"plain", "[S]\nkey=value\n", "S", "key", "value"},
        {"section and key in other case", "[Settings]\nLanguage=English\n", "SETTINGS", "language", "English"},
        {"blanks around line and equals", "  [ S ]  \n\t key \t=  some value  \n", "s", "KEY", "some value"},
        {"further equals signs belong to the value", "[S]\nk=a=b = c\n", "S", "k", "a=b = c"},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"first of two equal keys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"first of two equal sections", "[S]\nk=1\n[s]\nk=2\n", "S", "k", "1"},
        {"a later equal section is not read", "[S]\nk=1\n[s]\nj=3\n", "S", "j", std::nullopt},
        {"comment line", "[S]\n;k=1\n", "S", "k", std::nullopt},
        {"comment after blanks", "[S]\n   ; k=1\n", "S", "k", std::nullopt},
        {"damaged line is skipped", "[S]\ngarbage here\nk=1\n", "S", "k", "1"},
        {"line without key is skipped", "[S]\n= orphan\nk=1\n", "S", "k", "1"},
        {"key before any section", "k=1\n[S]\n", "S", "k", std::nullopt},
        {"header with a remark", "[S] ; the options\nk=1\n", "S", "k", "1"},
        {"damaged header closes the section before it", "[S]\nk=1\n[T\nj=2\n", "S", "j", std::nullopt},
        {"damaged header opens no section", "[S]\nk=1\n[T\nj=2\n", "T", "j", std::nullopt},
        {"key of another section", "[S]\nk=1\n[T]\nj=2\n", "S", "j", std::nullopt},
        {"missing section", "[S]\nk=1\n", "X", "k", std::nullopt},
        {"CR LF line ends", "[S]\r\nk=1\r\nj=2\r\n", "S", "j", "2"},
        {"no line end at the end", "[S]\nk=last", "S", "k", "last"},
        {"byte-order mark", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "1"},
        {"UTF-8 kept byte for byte", "[Deutsch]\nStrHinweis=Bitte prüfen – 20 € “ok”\n", "deutsch", "strhinweis",
         "Bitte prüfen – 20 € “ok”"},
        {"case folding is ASCII only", "[S]\nÄrger=1\n", "S", "äRGER", std::nullopt},
        {"key with blanks inside", "[S]\nHigh Score=Höchstwert\n", "S", "high score", "Höchstwert"},
        {"section name with blanks and brackets", "[Simplified Chinese [beta]]\nk=1\n", "simplified chinese [beta]",
         "k", "1"},
        {"empty file", "", "S", "k", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ini.LoadFromString(c.text);
        // Both checks use the same case: ValueExists must agree with whether ReadString falls back
        // to its default.
        EXPECT_EQ(ini.ValueExists(c.section, c.key), c.expected.has_value());
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected.value_or("<default>"));
    }
}

TEST(IniFileRead, NumbersAndBooleans)
{
    // ReadInteger takes only whole decimal numbers with at most one sign and outer blanks;
    // anything else gives the default, including a value too large for long long. ReadFloat also
    // takes a decimal point and an exponent, but not a comma, nan, inf or an overflowing exponent.
    const struct {
        const char* value;
        long long integer; // with default -99
        double number;     // with default -99.5
        int boolean;       // ReadBool with default false / true: 0, 1, or -1 for "the default"
    } cases[] = {
        {"1", 1, 1.0, 1},
        {"0", 0, 0.0, 0},
        {"2", 2, 2.0, 1},
        {"-3", -3, -3.0, 1},
        {"+7", 7, 7.0, 1},
        {" 42 ", 42, 42.0, 1},
        {"007", 7, 7.0, 1},
        {"4.5", -99, 4.5, -1},
        {"-0.25", -99, -0.25, -1},
        {"1e3", -99, 1000.0, -1},
        {"4,5", -99, -99.5, -1},
        {"true", -99, -99.5, -1},
        {"yes", -99, -99.5, -1},
        {"", -99, -99.5, -1},
        {"12abc", -99, -99.5, -1},
        {"0x10", -99, -99.5, -1},
        {"++1", -99, -99.5, -1},
        {"- 1", -99, -99.5, -1},
        {"99999999999999999999", -99, 99999999999999999999.0, -1},
        {"nan", -99, -99.5, -1},
        {"inf", -99, -99.5, -1},
        {"1e999", -99, -99.5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        IniFile ini;
        ini.LoadFromString(std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "k", -99), c.integer);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "k", -99.5), c.number);
        // ReadBool follows ReadInteger: any integer other than zero is true, and a value that is
        // not an integer returns whichever default is passed, which the calls with false and with
        // true tell apart.
        if (c.boolean >= 0) {
            EXPECT_EQ(ini.ReadBool("S", "k", false), c.boolean == 1);
            EXPECT_EQ(ini.ReadBool("S", "k", true), c.boolean == 1);
        } else {
            EXPECT_FALSE(ini.ReadBool("S", "k", false));
            EXPECT_TRUE(ini.ReadBool("S", "k", true));
        }
    }
    IniFile empty;
    EXPECT_EQ(empty.ReadInteger("S", "k", 5), 5);
    EXPECT_TRUE(empty.ReadBool("S", "k", true));
    EXPECT_DOUBLE_EQ(empty.ReadFloat("S", "k", 1.5), 1.5);
}

TEST(IniFileRead, ReadUnquotedStripsOnePairOfEnclosingQuotes)
{
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"\"a b\"", "a b"},
        {"'T20=3,D16=1'", "T20=3,D16=1"},
        {"\"\"a\"\"", "\"a\""},
        {"\"\"", ""},
        {"\"", "\""},
        {"'", "'"},
        {"\"a'", "\"a'"},
        {"a\"b\"", "a\"b\""},
        {"plain", "plain"},
    };
    // One pair is stripped only when the first and last characters are the same quote and there
    // are at least two characters; a lone quote, mixed quotes or inner quotes stay, and the
    // default goes through the same stripping.
    for (const auto& c : cases) {
        IniFile ini;
        ini.LoadFromString(std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(ini.ReadUnquoted("S", "k"), c.expected) << c.value;
    }
    IniFile ini;
    EXPECT_EQ(ini.ReadUnquoted("S", "k", "'dflt'"), "dflt");
}

TEST(IniFileRead, ListsSectionsKeysAndValuesInFileOrder)
{
    IniFile ini;
    // Sections lists each name once in its first spelling and drops the damaged header [C. Keys
    // and SectionValues cover only the first [B] block in file order, skipping the damaged line
    // and the repeated key spelled Z.
    ini.LoadFromString("; options\n[B]\nz=1\ny=2\nZ=3\nbad line\nx=4\n[A]\nk=v\n[b]\nw=5\n[C\nq=1\n[Leer]\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"B", "A", "Leer"}));
    EXPECT_EQ(ini.Keys("b"), (std::vector<std::string>{"z", "y", "x"}));
    EXPECT_EQ(ini.SectionValues("B"),
              (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"y", "2"}, {"x", "4"}}));
    EXPECT_TRUE(ini.Keys("Leer").empty());
    EXPECT_TRUE(ini.Keys("C").empty());
    EXPECT_TRUE(ini.SectionExists("leer"));
    EXPECT_FALSE(ini.SectionExists("C"));
}

TEST(IniFileWrite, KeepsEverythingElseInItsPlace)
{
    // The exact round trip through ToString is asserted before any write, so the later comparison
    // shows only what the writes changed.
    const std::string original = "; written by hand\n"
                                 "[settings]\n"
                                 "Language = German\n"
                                 "this line is damaged\n"
                                 "; a remark\n"
                                 "update=1\n"
                                 "\n"
                                 "[columnsize]\n"
                                 "view1=50,60\n"
                                 "\n";
    IniFile ini;
    ini.LoadFromString(original);
    ASSERT_EQ(ini.ToString(), original);

    ini.WriteString("SETTINGS", "language", "English"); // the key keeps its spelling
    ini.WriteBool("settings", "NoFullScreen", true);    // after the last line of the section
    ini.WriteInteger("columnsize", "view2", -5);
    ini.WriteFloat("new", "ratio", 0.1);                // a new section at the end

    // A replaced line loses the blanks around its equals sign. A new key goes after the section's
    // last key line, ahead of its blank line. A new section comes at the end, after the blank line
    // already there, which is not doubled.
    EXPECT_EQ(ini.ToString(), "; written by hand\n"
                              "[settings]\n"
                              "Language=English\n"
                              "this line is damaged\n"
                              "; a remark\n"
                              "update=1\n"
                              "NoFullScreen=1\n"
                              "\n"
                              "[columnsize]\n"
                              "view1=50,60\n"
                              "view2=-5\n"
                              "\n"
                              "[new]\n"
                              "ratio=0.1\n");
    EXPECT_EQ(ini.ReadString("Settings", "LANGUAGE"), "English");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("new", "ratio", 0), 0.1);
}

TEST(IniFileWrite, WritesGoToTheSectionAndKeyThatCount)
{
    IniFile ini;
    // The write goes to the first k of the first S and leaves the repeated k=2 and the later [s].
    // The damaged [T header counts as no section, so writing to T appends a new [T] block, and its
    // key is the one read.
    ini.LoadFromString("[S]\nk=1\nk=2\n[T\nk=9\n[s]\nk=3\n");
    ini.WriteString("s", "K", "new");
    EXPECT_EQ(ini.ToString(), "[S]\nk=new\nk=2\n[T\nk=9\n[s]\nk=3\n");
    ini.WriteString("T", "k", "t");
    EXPECT_EQ(ini.ToString(), "[S]\nk=new\nk=2\n[T\nk=9\n[s]\nk=3\n\n[T]\nk=t\n");
    EXPECT_EQ(ini.ReadString("t", "k"), "t");
}

TEST(IniFileWrite, FloatsReadBackExactlyWithAPoint)
{
    // Values such as 0.1, 1/3 and the extremes have no short decimal form, so reading back with ==
    // needs WriteFloat to write enough digits; the comma check rules out a locale decimal
    // separator.
    const double values[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 1e-300, 12345678.875, -1e300};
    for (const double v : values) {
        IniFile ini;
        ini.WriteFloat("S", "k", v);
        EXPECT_EQ(ini.ReadString("S", "k").find(','), std::string::npos);
        EXPECT_EQ(ini.ReadFloat("S", "k", 42.0), v);
    }
}

TEST(IniFileWrite, UnsafeNamesAndValuesCannotAddLines)
{
    IniFile ini;
    // Each line-break character in a section name or value becomes a blank, so CR LF turns into
    // two blanks and no text can start a new line or section; reading with the raw name finds the
    // same section.
    ini.WriteString("Training\n[settings]", "def", "'T20=3'\nlanguage=Evil\r\nx");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Training [settings]"}));
    EXPECT_EQ(ini.Keys("Training [settings]"), (std::vector<std::string>{"def"}));
    EXPECT_EQ(ini.ReadString("Training\n[settings]", "def"), "'T20=3' language=Evil  x");
    EXPECT_FALSE(ini.SectionExists("settings"));

    // A key that is empty or blank, holds an equals sign or a line break, or starts after blanks
    // with a comment or header character is refused with invalid_argument by both write methods,
    // and the text stays as it was.
    const char* const badKeys[] = {"", "   ", "a=b", "a\nb", "a\rb", ";key", " [key"};
    for (const char* key : badKeys) {
        const std::string before = ini.ToString();
        EXPECT_THROW(ini.WriteString("S", key, "v"), std::invalid_argument) << key;
        EXPECT_THROW(ini.WriteBool("S", key, true), std::invalid_argument) << key;
        EXPECT_EQ(ini.ToString(), before);
    }
}

TEST(IniFileWrite, EraseSectionAndDeleteKey)
{
    IniFile ini;
    ini.LoadFromString("[A]\na=1\n[Training]\ndef='T20=3'\nrounds=2\n[B]\nb=1\nb=2\nc=3\n[training]\nx=1\n");
    // EraseSection removes every block whose name matches regardless of case, here both spellings
    // of Training, with all their lines; DeleteKey removes both b lines of the section.
    ini.EraseSection("TRAINING");
    EXPECT_EQ(ini.ToString(), "[A]\na=1\n[B]\nb=1\nb=2\nc=3\n");
    ini.DeleteKey("b", "B");
    EXPECT_EQ(ini.ToString(), "[A]\na=1\n[B]\nc=3\n");
    EXPECT_FALSE(ini.ValueExists("B", "b"));
    // Erasing or deleting what is not there leaves the text unchanged and throws nothing.
    ini.EraseSection("missing");
    ini.DeleteKey("missing", "a");
    ini.DeleteKey("A", "missing");
    EXPECT_EQ(ini.ToString(), "[A]\na=1\n[B]\nc=3\n");

    // Saving a training: erase, then write; the section comes back at the end.
    ini.EraseSection("A");
    ini.WriteString("A", "a", "2");
    EXPECT_EQ(ini.ToString(), "[B]\nc=3\n\n[A]\na=2\n");
}

// Whatever bytes a file holds, reading never fails, writing back an untouched
// file gives the same bytes, and a value written is the value read.
TEST(IniFileRead, AnyBytesRoundTripAndStayWritable)
{
    // A fixed seed makes every run build the same 500 texts, so a failure can be repeated. The
    // alphabet mixes structural characters, bytes that are not valid UTF-8, a NUL and byte-order
    // marks, which may land anywhere in the text.
    std::mt19937 random(20261213);
    const std::string alphabet[] = {"[", "]", "=", ";", " ", "\t", "\n", "\n", "a", "B", "k", "ä", "\xff", "\xc3",
                                    std::string(1, '\0'), "\xEF\xBB\xBF"};
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int pieces = static_cast<int>(random() % 80);
        for (int i = 0; i < pieces; ++i)
            text += alphabet[random() % std::size(alphabet)];
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        IniFile ini;
        ini.LoadFromString(text);
        ASSERT_EQ(ini.ToString(), text);

        for (const std::string& section : ini.Sections())
            for (const auto& [key, value] : ini.SectionValues(section))
                EXPECT_EQ(ini.ReadString(section, key), value);

        // The names include one starting with a bracket and one that is not ASCII, and the value
        // holds an equals sign; the write must still read back after reloading through ToString
        // and LoadFromString.
        const std::string sections[] = {"a", "B", "k", "[a", "ä"};
        const std::string& section = sections[random() % std::size(sections)];
        ini.WriteString(section, "key", "value=ä");
        EXPECT_EQ(ini.ReadString(section, "KEY"), "value=ä");
        IniFile reread;
        reread.LoadFromString(ini.ToString());
        EXPECT_EQ(reread.ReadString(section, "key"), "value=ä") << text;
    }
}

// A missing file is no error: Load returns true, leaves the error text untouched and drops what
// was loaded before.
TEST_F(IniFileOnDisk, MissingFileLoadsEmpty)
{
    IniFile ini;
    ini.LoadFromString("[S]\nk=1\n");
    std::string error = "untouched";
    EXPECT_TRUE(ini.Load(dir / "options.ini", &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(ini.Sections().empty());
    EXPECT_EQ(ini.ToString(), "");
}

TEST_F(IniFileOnDisk, UnreadableFileReportsAndLeavesTheObjectEmpty)
{
    // What stands where the file should be, and the words that say so.
    fs::create_directories(dir / "folder.ini");
    // Load must refuse the pipe and the link to it without waiting on the pipe or removing it, as
    // StillThere checks after the loop.
    NamedPipe pipe(dir / "pipe.ini");
    fs::create_symlink("pipe.ini", dir / "linked.ini");
    const struct {
        const char* name;
        const char* words;
    } cases[] = {
        {"folder.ini", "a folder"},
        {"pipe.ini", "a named pipe"},
        {"linked.ini", "a link to a named pipe"},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.LoadFromString("[S]\nk=1\n");
        std::string error;
        // Each failure names the path and what stands there and clears the earlier content; the
        // second Load shows the error pointer may be left out.
        EXPECT_FALSE(ini.Load(dir / c.name, &error)) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        EXPECT_TRUE(ini.Sections().empty());
        EXPECT_FALSE(ini.Load(dir / c.name)); // no error text asked for
    }
    EXPECT_TRUE(pipe.StillThere());

    // A link to a file not made yet is a new file; saving makes the target.
    fs::create_symlink("elsewhere.ini", dir / "options.ini");
    IniFile ini;
    // The dangling link loads as a new empty file, since its target does not exist yet.
    EXPECT_TRUE(ini.Load(dir / "options.ini"));
    EXPECT_TRUE(ini.Sections().empty());
}

TEST_F(IniFileOnDisk, SavesAndReloadsByteForByte)
{
    // The text has a byte-order mark, CR LF line ends, blanks around an equals sign and a damaged
    // line, all of which the edit must leave in place.
    const std::string text = "\xEF\xBB\xBF; Übersetzung\r\n[Deutsch]\r\nStrWait = Bitte warten …\r\nkaputt\r\n";
    WriteFile(dir / "Translation.ini", text);
    IniFile ini;
    ASSERT_TRUE(ini.Load(dir / "Translation.ini"));
    EXPECT_EQ(ini.ReadString("deutsch", "strwait"), "Bitte warten …");
    ini.WriteString("Deutsch", "StrWeiter", "Weiter");
    std::string error;
    ASSERT_TRUE(ini.Save(dir / "Translation.ini", &error)) << error;

    // Line ends become "\n"; the byte-order mark, the damaged line and the
    // spelling of every other line stay.
    EXPECT_EQ(ReadFile(dir / "Translation.ini"),
              "\xEF\xBB\xBF; Übersetzung\n[Deutsch]\nStrWait = Bitte warten …\nkaputt\nStrWeiter=Weiter\n");
    // Only the file itself is left, no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    IniFile reread;
    ASSERT_TRUE(reread.Load(dir / "Translation.ini"));
    EXPECT_EQ(reread.ToString(), ini.ToString());
}

TEST_F(IniFileOnDisk, FailedSaveReportsAndKeepsTheOldFile)
{
    IniFile ini;
    ini.WriteString("S", "k", "1");
    std::string error;
    // Save makes no missing folders, and its error names the file.
    EXPECT_FALSE(ini.Save(dir / "no such folder" / "options.ini", &error));
    EXPECT_NE(error.find("options.ini"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "no such folder"));

    // A folder in the file's place cannot be replaced: the folder stays and no
    // temporary file is left behind.
    fs::create_directories(dir / "taken.ini" / "inside");
    error.clear();
    EXPECT_FALSE(ini.Save(dir / "taken.ini", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "taken.ini" / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, SavingKeepsALinkItsTargetAndTheFilesRights)
{
    fs::create_directories(dir / "real");
    WriteFile(dir / "real" / "options.ini", "[settings]\nBoard=1\n");
    // Rights are narrowed to owner read and write, so a save that put a new file with default
    // rights in place would show.
    fs::permissions(dir / "real" / "options.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(fs::path("real") / "options.ini", dir / "options.ini");

    IniFile ini;
    ASSERT_TRUE(ini.Load(dir / "options.ini"));
    ini.WriteInteger("settings", "Board", 2);
    std::string error;
    ASSERT_TRUE(ini.Save(dir / "options.ini", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "options.ini")));
    EXPECT_EQ(ReadFile(dir / "real" / "options.ini"), "[settings]\nBoard=2\n");
    EXPECT_EQ(fs::status(dir / "real" / "options.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, SizeLimitsAreKeptAndSaid)
{
    // A line over the limit is kept but never read as a key.
    const std::string longValue(IniFile::kMaxLineBytes + 10, 'x');
    WriteFile(dir / "long.ini", "[S]\nbig=" + longValue + "\nsmall=1\n");
    IniFile ini;
    ASSERT_TRUE(ini.Load(dir / "long.ini"));
    EXPECT_FALSE(ini.ValueExists("S", "big"));
    EXPECT_EQ(ini.ReadString("S", "small"), "1");
    // LoadNote says why part of the file was not read; it is checked by phrase, so rewording the
    // note breaks this test.
    EXPECT_NE(ini.LoadNote().find("longer than"), std::string::npos) << ini.LoadNote();
    ini.WriteString("S", "small", "2");
    ASSERT_TRUE(ini.Save(dir / "long.ini"));
    // The over-long line is written back whole next to the edited key.
    EXPECT_NE(ReadFile(dir / "long.ini").find(longValue), std::string::npos);

    // A file over the limit is read in part and never written over.
    std::string huge = "[S]\nfirst=1\n";
    // Lines of about a kilobyte are added until the text passes kMaxFileBytes; the last key then
    // lies past the limit and is never read.
    while (huge.size() <= IniFile::kMaxFileBytes)
        huge += "filler=" + std::string(1000, 'y') + "\n";
    huge += "last=1\n";
    WriteFile(dir / "huge.ini", huge);
    ASSERT_TRUE(ini.Load(dir / "huge.ini"));
    EXPECT_EQ(ini.ReadString("S", "first"), "1");
    EXPECT_FALSE(ini.ValueExists("S", "last"));
    EXPECT_NE(ini.LoadNote().find("only its first"), std::string::npos) << ini.LoadNote();
    std::string error;
    // Save refuses a file that was read only in part, so the file on disk keeps its full size.
    EXPECT_FALSE(ini.Save(dir / "huge.ini", &error));
    EXPECT_EQ(ReadFile(dir / "huge.ini").size(), huge.size());
}
