// The shipped checkout table: it is what the generator writes, and every route in
// it is a legal finish of its score, checked here against a brute-force search
// over the whole board that shares no code with the generator.

#include "checkouttable_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMaxScore = 180;

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CommittedTable()
{
    return ReadWhole(fs::path(OCHEBOX_SOURCE_DATA_DIR) / "checkout.ini");
}

// The score of a board field code, or nothing for a text that names no field.
std::optional<int> FieldValue(const std::string& code)
{
    std::string prefix;
    std::string digits;
    for (char c : code)
        (std::isdigit(static_cast<unsigned char>(c)) ? digits : prefix) += c;
    if (digits.empty() || digits.size() > 2 || digits[0] == '0' || prefix + digits != code)
        return std::nullopt;
    const int n = std::stoi(digits);
    const bool segment = n >= 1 && n <= 20;
    if (prefix == "T" && segment)
        return 3 * n;
    if (prefix == "D" && (segment || n == 25))
        return 2 * n;
    if ((prefix == "LS" && segment) || (prefix == "SS" && (segment || n == 25)))
        return n;
    return std::nullopt;
}

bool IsDoubleCode(const std::string& code)
{
    return code.starts_with("D");
}

// Every field of the board, inner singles included.
std::vector<std::string> AllFields()
{
    std::vector<std::string> fields = {"D25", "SS25"};
    for (int n = 1; n <= 20; ++n)
        for (const char* prefix : {"T", "D", "LS", "SS"})
            fields.push_back(prefix + std::to_string(n));
    return fields;
}

// fewest[s]: the fewest darts that finish s (0 when three darts cannot).
struct Finishes {
    std::array<int, kMaxScore + 1> fewest{};
    std::array<int, kMaxScore + 1> fewestWithoutBull{}; // not ending on D25
};

Finishes BruteForce(bool doubleOut)
{
    Finishes result;
    std::vector<std::pair<std::string, int>> fields;
    for (const auto& field : AllFields())
        fields.emplace_back(field, *FieldValue(field));
    const auto record = [&](int score, int darts, const std::string& last) {
        if (score < 1 || score > kMaxScore || (doubleOut && !IsDoubleCode(last)))
            return;
        auto update = [darts](int& slot) {
            if (slot == 0 || darts < slot)
                slot = darts;
        };
        update(result.fewest[score]);
        if (last != "D25")
            update(result.fewestWithoutBull[score]);
    };
    for (const auto& [a, va] : fields) {
        record(va, 1, a);
        for (const auto& [b, vb] : fields) {
            record(va + vb, 2, b);
            for (const auto& [c, vc] : fields)
                record(va + vb + vc, 3, c);
        }
    }
    return result;
}

struct Section {
    std::string name;
    std::vector<std::pair<int, std::vector<std::string>>> routes; // in file order
    std::map<int, std::vector<std::string>> byScore;
};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// Reads the table strictly: anything but a comment, a section header or a
// "score=codes" line is a failure, as is a score written with leading zeros.
std::vector<Section> ParseTable(const std::string& text)
{
    std::vector<Section> sections;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with(";"))
            continue;
        if (line.starts_with("[") && line.ends_with("]")) {
            sections.push_back({line.substr(1, line.size() - 2), {}, {}});
            continue;
        }
        const auto eq = line.find('=');
        if (sections.empty() || eq == std::string::npos || eq == 0) {
            ADD_FAILURE() << "not a route line: " << line;
            continue;
        }
        const std::string key = line.substr(0, eq);
        if (key[0] == '0' || !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) || key.size() > 3) {
            ADD_FAILURE() << "bad score: " << line;
            continue;
        }
        const int score = std::stoi(key);
        Section& section = sections.back();
        if (section.byScore.contains(score))
            ADD_FAILURE() << "score twice in " << section.name << ": " << line;
        const auto codes = Split(line.substr(eq + 1), ',');
        section.routes.emplace_back(score, codes);
        section.byScore[score] = codes;
    }
    return sections;
}

const Section& SectionNamed(const std::vector<Section>& sections, const std::string& name)
{
    for (const Section& section : sections)
        if (section.name == name)
            return section;
    static const Section none;
    ADD_FAILURE() << "no section " << name;
    return none;
}

int RouteValue(const std::vector<std::string>& codes)
{
    int total = 0;
    for (const auto& code : codes)
        total += FieldValue(code).value_or(-1000);
    return total;
}

class CheckoutTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        table = new std::string(CommittedTable());
        sections = new std::vector<Section>(ParseTable(*table));
        doubleOut = new Finishes(BruteForce(true));
        singleOut = new Finishes(BruteForce(false));
    }
    static void TearDownTestSuite()
    {
        delete table;
        delete sections;
        delete doubleOut;
        delete singleOut;
    }
    static std::string* table;
    static std::vector<Section>* sections;
    static Finishes* doubleOut;
    static Finishes* singleOut;
};

std::string* CheckoutTableTest::table = nullptr;
std::vector<Section>* CheckoutTableTest::sections = nullptr;
Finishes* CheckoutTableTest::doubleOut = nullptr;
Finishes* CheckoutTableTest::singleOut = nullptr;

TEST_F(CheckoutTableTest, CommittedFileIsWhatTheGeneratorWrites)
{
    ASSERT_FALSE(table->empty()) << "data/checkout.ini is missing or empty";
    EXPECT_EQ(ochebox::GenerateCheckoutTable(), *table)
        << "regenerate with: ochebox-gen-checkout data/checkout.ini";
}

TEST_F(CheckoutTableTest, GeneratorProgramWritesTheFileAndRejectsBadArguments)
{
    const fs::path dir = OCHEBOX_TEST_TMP;
    fs::create_directories(dir);
    const fs::path out = dir / "checkout.ini";
    fs::remove(out);
    const std::string program = std::string("\"") + OCHEBOX_GEN_CHECKOUT + "\"";
    ASSERT_EQ(std::system((program + " \"" + out.string() + "\"").c_str()), 0);
    EXPECT_EQ(ReadWhole(out), *table);
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));

    EXPECT_EQ(std::system((program + " - > \"" + (dir / "stdout.ini").string() + "\"").c_str()), 0);
    EXPECT_EQ(ReadWhole(dir / "stdout.ini"), *table);

    // Each of these prints its reason on standard error and fails.
    EXPECT_NE(std::system(program.c_str()), 0);
    EXPECT_NE(std::system((program + " a b").c_str()), 0);
    EXPECT_NE(std::system((program + " \"" + (dir / "no-such-dir" / "x.ini").string() + "\"").c_str()), 0);
}

TEST_F(CheckoutTableTest, LayoutIsHeaderThenSixSectionsWithAscendingScores)
{
    EXPECT_TRUE(table->starts_with(";"));
    std::vector<std::string> names;
    for (const Section& section : *sections) {
        names.push_back(section.name);
        for (size_t i = 1; i < section.routes.size(); ++i)
            EXPECT_LT(section.routes[i - 1].first, section.routes[i].first) << section.name;
        for (const auto& [score, codes] : section.routes) {
            for (const auto& code : codes) {
                EXPECT_TRUE(FieldValue(code).has_value()) << section.name << " " << score << ": " << code;
                // Nobody aims at an inner single: the outer one scores the same.
                EXPECT_TRUE(!code.starts_with("SS") || code == "SS25") << section.name << " " << score;
            }
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DO1", "DO2", "DO3", "LSO1", "LSO2", "LSO3"}));
}

struct SectionRule {
    const char* name;
    int darts;
    bool doubleOut;
};

const SectionRule kSections[] = {
    {"DO1", 1, true}, {"DO2", 2, true}, {"DO3", 3, true},
    {"LSO1", 1, false}, {"LSO2", 2, false}, {"LSO3", 3, false},
};

TEST_F(CheckoutTableTest, EveryFinishHasALegalRouteAndNothingElseHasOne)
{
    for (const SectionRule& rule : kSections) {
        SCOPED_TRACE(rule.name);
        const Section& section = SectionNamed(*sections, rule.name);
        const Finishes& finishes = rule.doubleOut ? *doubleOut : *singleOut;
        for (int score = 1; score <= kMaxScore; ++score) {
            const int fewest = finishes.fewest[score];
            const bool finishable = fewest != 0 && fewest <= rule.darts;
            EXPECT_EQ(section.byScore.contains(score), finishable) << "score " << score;
        }
        for (const auto& [score, codes] : section.routes) {
            EXPECT_EQ(RouteValue(codes), score) << "score " << score;
            EXPECT_GE(codes.size(), 1u);
            EXPECT_LE(codes.size(), static_cast<size_t>(rule.darts)) << "score " << score;
            if (rule.doubleOut) {
                EXPECT_TRUE(IsDoubleCode(codes.back())) << "score " << score;
            }
        }
    }
}

TEST_F(CheckoutTableTest, ThreeDartDoubleOutCoversEveryScoreButTheBogeys)
{
    const std::set<int> bogeys = {159, 162, 163, 165, 166, 168, 169};
    std::set<int> expected;
    for (int score = 2; score <= 170; ++score)
        if (!bogeys.contains(score))
            expected.insert(score);
    std::set<int> keys;
    for (const auto& [score, codes] : SectionNamed(*sections, "DO3").routes)
        keys.insert(score);
    EXPECT_EQ(keys, expected);
}

TEST_F(CheckoutTableTest, StandardRoutes)
{
    const struct {
        const char* section;
        int score;
        const char* route;
    } cases[] = {
        {"DO3", 170, "T20,T20,D25"}, {"DO3", 167, "T20,T19,D25"}, {"DO3", 164, "T20,T18,D25"},
        {"DO3", 161, "T20,T17,D25"}, {"DO3", 160, "T20,T20,D20"}, {"DO3", 100, "T20,D20"},
        {"DO3", 99, "T19,LS10,D16"}, {"DO3", 60, "LS20,D20"},     {"DO3", 41, "LS9,D16"},
        {"DO3", 40, "D20"},          {"DO3", 36, "D18"},          {"DO3", 3, "LS1,D1"},
        {"DO2", 110, "T20,D25"},     {"DO2", 50, "LS10,D20"},     {"DO1", 50, "D25"},
        {"DO1", 40, "D20"},          {"DO1", 2, "D1"},
        {"LSO1", 20, "LS20"},        {"LSO1", 60, "T20"},         {"LSO1", 25, "SS25"},
        {"LSO2", 120, "T20,T20"},    {"LSO3", 180, "T20,T20,T20"},
    };
    for (const auto& c : cases) {
        const Section& section = SectionNamed(*sections, c.section);
        const auto found = section.byScore.find(c.score);
        ASSERT_NE(found, section.byScore.end()) << c.section << " " << c.score;
        std::string route;
        for (const auto& code : found->second)
            route += (route.empty() ? "" : ",") + code;
        EXPECT_EQ(route, c.route) << c.section << " " << c.score;
    }
}

// A finish is played with as few darts as it takes; the one exception is the bull:
// where only a bull finish is shorter, a ring double with one dart more is played.
TEST_F(CheckoutTableTest, RoutesUseTheFewestDartsUnlessThatMeansTheBull)
{
    for (const SectionRule& rule : kSections) {
        SCOPED_TRACE(rule.name);
        const Finishes& finishes = rule.doubleOut ? *doubleOut : *singleOut;
        for (const auto& [score, codes] : SectionNamed(*sections, rule.name).routes) {
            const int darts = static_cast<int>(codes.size());
            if (darts == finishes.fewest[score])
                continue;
            EXPECT_TRUE(rule.doubleOut) << "score " << score;
            EXPECT_EQ(darts, finishes.fewest[score] + 1) << "score " << score;
            EXPECT_NE(codes.back(), "D25") << "score " << score;
            EXPECT_EQ(darts, finishes.fewestWithoutBull[score]) << "score " << score;
        }
    }
}

// After the first dart of a route lands, the darts left can still finish, and the
// table's advice for the new score with those darts is the rest of the same route.
TEST_F(CheckoutTableTest, AfterTheFirstDartTheRestOfTheRouteIsTheAdvice)
{
    for (int darts = 2; darts <= 3; ++darts) {
        const std::string name = "DO" + std::to_string(darts);
        SCOPED_TRACE(name);
        const Section& shorter = SectionNamed(*sections, "DO" + std::to_string(darts - 1));
        for (const auto& [score, codes] : SectionNamed(*sections, name).routes) {
            if (codes.size() < 2)
                continue;
            const int left = score - RouteValue({codes.front()});
            ASSERT_GE(left, 2) << "score " << score;
            const int fewest = doubleOut->fewest[left];
            EXPECT_TRUE(fewest != 0 && fewest <= darts - 1) << "score " << score << " leaves " << left;
            const auto advice = shorter.byScore.find(left);
            ASSERT_NE(advice, shorter.byScore.end()) << "score " << score << " leaves " << left;
            EXPECT_EQ(advice->second, std::vector<std::string>(codes.begin() + 1, codes.end()))
                << "score " << score << " leaves " << left;
        }
    }
}

TEST_F(CheckoutTableTest, SingleOutThrowsTheHighestValuesFirst)
{
    for (const char* name : {"LSO2", "LSO3"}) {
        for (const auto& [score, codes] : SectionNamed(*sections, name).routes) {
            for (size_t i = 1; i < codes.size(); ++i)
                EXPECT_GE(*FieldValue(codes[i - 1]), *FieldValue(codes[i])) << name << " " << score;
            // The first dart is the biggest that still leaves a finish.
            const int first = *FieldValue(codes.front());
            for (const auto& field : AllFields()) {
                const int value = *FieldValue(field);
                if (value <= first || value > score || codes.size() == 1)
                    continue;
                const int fewest = singleOut->fewest[score - value];
                EXPECT_FALSE(value == score || (fewest != 0 && fewest <= static_cast<int>(codes.size()) - 1))
                    << name << " " << score << " could start with " << field;
            }
        }
    }
}

} // namespace
