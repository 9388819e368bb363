/*
 * Builds and runs the segment trainings, a RoundTheBoard variant whose length counts rounds of
 * three darts. SegmentClass reads its steps from openValueList, a comma-separated list of
 * field=count items, and copies them to the players. The descendants here instead repeat fixed
 * steps three times per round. The game ends only when the last player in the list finishes the
 * last round, so every player throws the same number of rounds.
 */
#include "rules/segmentclass.h"

#include "rules/fieldcode.h"
#include "support/commatext.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ochebox {

namespace {

std::string Trimmed(const std::string& text)
{
    // Only spaces, tabs and line breaks are trimmed, and an all-blank text gives an empty string.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void SegmentClass::InitGame()
{
    // Rounds outside 1..kMaxRounds are pulled into range. Example: 5 rounds give MaxPoints 15 and
    // MaxRound 5.
    FSegmentsRounds = std::clamp(FSegmentsRounds, 1, kMaxRounds);
    FMaxPoints = 3 * FSegmentsRounds;
    FMaxRound = FSegmentsRounds;
    FillValueList();
}

void SegmentClass::FillValueList()
{
    struct Entry {
        std::string field;
        int count;
    };
    std::vector<Entry> entries;
    for (const std::string& item : SplitCommaText(openValueList)) {
        const auto eq = item.find('=');
        // The text before the first '=' is the field; without an '=' the whole item is. Blank
        // fields are skipped.
        std::string field = Trimmed(item.substr(0, eq));
        if (field.empty())
            continue;
        // Field codes are upper case; a definition typed as "t20" means "T20".
        std::transform(field.begin(), field.end(), field.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // A mistyped field ("D2O") would be a target no dart can hit and whose
        // value cannot be read; such an entry is left out (the places that read a
        // definition from a file or the user refuse it with a message first).
        if (!IsBoardFieldCode(field))
            continue;
        int count = 3;
        // A missing or unparseable count means 3, and counts are clamped to
        // 0..kMaxDefinitionSteps. Example: "t20=2, D16" gives T20 twice and D16 three times.
        if (eq == std::string::npos || !ParseInteger(Trimmed(item.substr(eq + 1)), count))
            count = 3;
        entries.push_back({std::move(field), std::clamp(count, 0, kMaxDefinitionSteps)});
    }

    // The targets are cleared only after parsing. Each round repeats the whole definition, so
    // "T20=2,D16" over 2 rounds gives T20, T20, D16, T20, T20, D16.
    ClearTargets();
    // A damaged definition must not fill the memory: the list stops at the limit.
    for (int round = 0; round < FSegmentsRounds; ++round) {
        for (const Entry& entry : entries) {
            for (int n = 0; n < entry.count && StepCount() < kMaxDefinitionSteps; ++n)
                AddStep(entry.field);
        }
    }
    // Unlike FillRepeatedSteps, this list is copied to the players, so TargetsLeft has a count for
    // it.
    CopyStepsToPlayers();
}

void SegmentClass::FillRepeatedSteps(std::initializer_list<std::string_view> targets)
{
    ClearTargets();
    // Each round adds 3 steps, each accepting any of the given fields, so the list length equals
    // the MaxPoints that InitGame set.
    for (int n = 0; n < 3 * FSegmentsRounds; ++n)
        AddStep(targets);
}

RoundTheBoard::Targets SegmentClass::SuggestTargets() const
{
    Targets targets;
    if (FPlayerlist.Count() == 0)
        return targets;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const Throwclass& turn = list.CurrentThrow();
    if (turn.AllHitsActive())
        return targets;
    int step = list.CurrentValueIndex();
    for (int slot = 1; slot <= 3; ++slot) {
        const Hitclass& dart = turn.Hit(slot);
        if (dart.HitActive()) {
            // Unlike the base suggestion, there is no MaxPoints cap and no early exit past the
            // list. A thrown dart can only match while the step is inside the list.
            if (step < StepCount() && StepMatchesText(step, dart.HitIndex()))
                ++step;
            continue;
        }
        if (step < StepCount())
            targets[static_cast<std::size_t>(slot - 1)] = StepTarget(step);
        ++step;
    }
    return targets;
}

bool SegmentClass::isGameOver() const
{
    if (FPlayerlist.Count() == 0 || FRound < FMaxRound)
        return false;
    // Once FRound reaches MaxRound, only the last player in the list can end the game.
    if (CurrentPlayer() != FPlayerlist.Count() - 1)
        return false;
    const int open = CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex();
    return open == 0 || SuggestTargets()[static_cast<std::size_t>(open - 1)].empty();
}

std::string SegmentClass::GetGameOverMessage() const
{
    if (FPlayerlist.Count() == 0)
        return "Practice over! with ";
    const Playerclass& leader = FPlayerlist.Get(LeadingPlayer());
    const std::string opening = FPlayerlist.Count() < 2
        ? std::string("Practice over! with ")
        : "Practice over! The best player was: " + leader.NickName() + " with ";
    // Tries count three per round: 11 hits after 5 rounds read "11 hits out of 15 trys."
    return opening + std::to_string(leader.MyThrowList().Points()) + " hits out of " + std::to_string(3 * FRound)
        + " trys.";
}

bool SegmentClass::SetProperty(const std::string& name, const std::string& value)
{
    int number = 0;
    // A zero, negative or unparseable round count goes on to the base class.
    if (name == "SegmentsRounds" && ParseInteger(value, number) && number > 0) {
        FSegmentsRounds = number;
        return true;
    }
    if (name == "openValueList") {
        std::string error;
        // An invalid definition is refused here, its error text is dropped, and it never reaches
        // the base class.
        if (!CheckDefinition(value, error))
            return false;
        openValueList = value;
        return true;
    }
    return RoundTheBoard::SetProperty(name, value);
}

bool SegmentClass::CheckDefinition(const std::string& definition, std::string& error)
{
    // Only the field names are checked, with the same splitting, trimming and upper-casing as
    // FillValueList. Counts are not checked.
    for (const std::string& item : SplitCommaText(definition)) {
        const auto eq = item.find('=');
        std::string field = Trimmed(item.substr(0, eq));
        if (field.empty())
            continue;
        std::transform(field.begin(), field.end(), field.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!IsBoardFieldCode(field)) {
            error = "\"" + Trimmed(item.substr(0, eq)) + "\" in \"" + item
                + "\" is no field of the board (T1..T20, D1..D20, D25, LS1..LS20, SS1..SS20, SS25)";
            return false;
        }
    }
    return true;
}

void Segment_20::InitGame()
{
    SegmentClass::InitGame();
    FGameTyp = "constpractice_segment_20";
    FCaptionName = "Segment 20 Training";
}

void Segment_20::FillValueList()
{
    FillRepeatedSteps({"LS20", "SS20", "D20", "T20"});
}

void Segment_19::InitGame()
{
    SegmentClass::InitGame();
    FGameTyp = "constpractice_segment_19";
    FCaptionName = "Segment 19 Training";
}

void Segment_19::FillValueList()
{
    FillRepeatedSteps({"LS19", "SS19", "D19", "T19"});
}

void Segment_triple_20::InitGame()
{
    SegmentClass::InitGame();
    FGameTyp = "constpractice_segment_treble_20";
    FCaptionName = "Tripple 20 Training";
}

void Segment_triple_20::FillValueList()
{
    FillRepeatedSteps({"T20"});
}

void Segment_triple_19::InitGame()
{
    SegmentClass::InitGame();
    FGameTyp = "constpractice_segment_treble_19";
    FCaptionName = "Tripple 19 Training";
}

void Segment_triple_19::FillValueList()
{
    FillRepeatedSteps({"T19"});
}

void Segment_bulls::InitGame()
{
    SegmentClass::InitGame();
    FGameTyp = "constpractice_segment_bulls";
    FCaptionName = "Bulls Training";
}

void Segment_bulls::FillValueList()
{
    FillRepeatedSteps({"D25", "SS25"});
}

void Segment_D::InitGame()
{
    // Without a chosen double the training takes the first one of the list, D20.
    if (openValueList.find_first_not_of(" \t") == std::string::npos)
        openValueList = "D20=3";
    SegmentClass::InitGame();
    FGameTyp = "constpractice_double";
    FCaptionName = "Doppel Training";
}

void Segments::InitGame()
{
    SegmentClass::InitGame();
    FGameTyp = "constpractice_dout_segments";
    FCaptionName = "Training double fields";
    // These limits are set after the base InitGame, whose list fill depends only on
    // FSegmentsRounds. Example: 2 rounds give 48 steps, MaxPoints 48 and MaxRound 16.
    FMaxPoints = 24 * FSegmentsRounds;
    FMaxRound = 8 * FSegmentsRounds;
}

void Segments::FillValueList()
{
    static constexpr int kDoubles[] = {20, 16, 10, 8, 5, 4, 2, 1};
    ClearTargets();
    for (int round = 0; round < FSegmentsRounds; ++round) {
        for (const int number : kDoubles) {
            for (int dart = 0; dart < 3; ++dart)
                AddStep("D" + std::to_string(number));
        }
    }
}

} // namespace ochebox
