/*
 * Runs the eight-level training by driving an owned FreePractice for one player. StartLevel loads
 * level FCurrentStep from the ini file, or from GetDefaultValue, into that inner game. Each outer
 * turn is mirrored into the inner player's current throw and checked in there. PlayTurn then
 * decides on the next turn, the next level or a retry from the inner game's end and Hitrate.
 * UndoCheckin rebuilds that state by replaying every stored outer turn from StartStep.
 */
#include "rules/tamrinpractice.h"

#include "rules/fieldcode.h"
#include "rules/ruleserrors.h"
#include "support/inifile.h"

#include <algorithm>
#include <filesystem>

namespace ochebox {

namespace {

// A definition of one entry per field: prefix + n for n = 1..20, then bull.
std::string EveryNumber(const std::string& prefix, const std::string& bull, int count)
{
    // For prefix "D", bull "D25" and count 3 this builds "D1=3,D2=3,...,D20=3,D25=3", 21 entries
    // in all.
    std::string list;
    const std::string suffix = "=" + std::to_string(count);
    for (int n = 1; n <= 20; ++n)
        list += prefix + std::to_string(n) + suffix + ",";
    return list + bull + suffix;
}

} // namespace

TamrinPractice::TamrinPractice() = default;
TamrinPractice::~TamrinPractice() = default;

void TamrinPractice::GetDefaultValue(int istep, std::string& sList, bool& bignoremisshits, bool& bcloseinone,
                                     bool& bcloseall)
{
    sList.clear();
    // Levels 1 to 6 ignore misses; levels 7 and 8 share the lists of 5 and 6 but must be closed in
    // one and all.
    bignoremisshits = istep >= 1 && istep <= 6;
    bcloseinone = istep == 7 || istep == 8;
    bcloseall = bcloseinone;
    switch (istep) {
    case 1:
        sList = EveryNumber("LS", "SS25", 3);
        break;
    case 2:
        sList = EveryNumber("SS", "SS25", 3);
        break;
    case 3:
        sList = EveryNumber("D", "D25", 3);
        break;
    case 4:
        sList = EveryNumber("T", "D25", 3);
        break;
    case 5:
    case 7:
        sList = EveryNumber("D", "D25", 1);
        break;
    case 6:
    case 8:
        sList = EveryNumber("T", "D25", 1);
        break;
    default:
        break;
    }
}

bool TamrinPractice::ReadLevel(int level, std::string& definition, bool& ignoreMisses, bool& closeInOne,
                               bool& closeAll) const
{
    // Returns false on any failure, so the caller falls back to the built-in level. An empty or
    // invalid definition is handled the same as a missing file.
    if (FIniPath.empty())
        return false;
    IniFile ini;
    // An unreadable file is treated like a missing one: the built-in levels apply.
    if (!ini.Load(std::filesystem::path(FIniPath) / "Ochebox.ini"))
        return false;
    const std::string key = std::to_string(level);
    definition = ini.ReadUnquoted("tamrin", key);
    std::string wrong;
    if (definition.empty() || !SegmentClass::CheckDefinition(definition, wrong))
        return false;
    ignoreMisses = ini.ReadBool("tamrin", key + "IgnoreMissHits", false);
    closeInOne = ini.ReadBool("tamrin", key + "Closeinone", false);
    closeAll = ini.ReadBool("tamrin", key + "CloseAll", false);
    return true;
}

bool TamrinPractice::CheckLevels(const std::string& iniPath, std::string& error)
{
    if (iniPath.empty())
        return true;
    IniFile ini;
    const auto path = std::filesystem::path(iniPath) / "Ochebox.ini";
    if (!ini.Load(path))
        return true;
    // Stops at the first faulty level, so error names only that one; empty keys are skipped.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        const std::string definition = ini.ReadUnquoted("tamrin", std::to_string(level));
        std::string wrong;
        if (!definition.empty() && !SegmentClass::CheckDefinition(definition, wrong)) {
            error = "level " + std::to_string(level) + " in section \"tamrin\" of " + path.filename().string()
                + " cannot be played: " + wrong;
            return false;
        }
    }
    return true;
}

void TamrinPractice::StartLevel()
{
    std::string definition;
    bool ignoreMisses = false;
    bool closeInOne = false;
    bool closeAll = false;
    // FCurrentStep outside 1..8 leaves definition empty, because both sources give nothing for
    // such a level.
    const bool fromFile = ReadLevel(FCurrentStep, definition, ignoreMisses, closeInOne, closeAll);
    if (!fromFile)
        GetDefaultValue(FCurrentStep, definition, ignoreMisses, closeInOne, closeAll);
    const auto apply = [&] {
        FCurrentGame->openValueList = definition;
        FCurrentGame->SetIgnoreMissHits(ignoreMisses);
        FCurrentGame->SetCloseinOne(closeInOne);
        FCurrentGame->SetCloseAll(closeAll);
        FCurrentGame->StartNewGame();
    };
    apply();
    // A level without a single target could never be passed.
    if (fromFile && FCurrentGame->StepCount() == 0) {
        GetDefaultValue(FCurrentStep, definition, ignoreMisses, closeInOne, closeAll);
        apply();
    }
}

void TamrinPractice::NextLevel()
{
    ++FCurrentStep;
    StartLevel();
}

void TamrinPractice::InitGame()
{
    FGameTyp = "constpractice_tamrin";
    // The step starts at 0 because NextLevel increments it before loading, so level 1 is the first
    // loaded.
    FCurrentStep = 0;
    FCurrentGame = std::make_unique<FreePractice>();
    FCurrentGame->SetSegmentsRounds(1);
    // The inner player takes the outer first player's ID and nickname, or an empty ID when the
    // list is empty.
    auto player = std::make_unique<Playerclass>(FPlayerlist.Count() > 0 ? FPlayerlist.Get(0).ID() : std::string());
    if (FPlayerlist.Count() > 0)
        player->SetNickName(FPlayerlist.Get(0).NickName());
    FCurrentGame->PlayerList().Add(std::move(player));
    NextLevel();
    FCurrentGame->InitGame();
    FCaptionName = "Tamrins Trainingsspiel";
}

void TamrinPractice::StartNewGame()
{
    BaseGameClass::StartNewGame();
    FStartStep = std::clamp(FStartStep, kFirstLevel, kLastLevel);
    // MaxStep is clamped after StartStep, so it can never fall below it: StartStep 5 with MaxStep
    // 3 gives MaxStep 5.
    FMaxStep = std::clamp(FMaxStep, FStartStep, kLastLevel);
    if (!FCurrentGame)
        return;
    FCurrentStep = FStartStep;
    StartLevel();
}

void TamrinPractice::MirrorTurn()
{
    if (!FCurrentGame || FPlayerlist.Count() == 0)
        return;
    // This is a full assignment, so the inner current throw is overwritten with the outer one,
    // including its Tocount.
    FCurrentGame->PlayerList().Get(0).MyThrowList().CurrentThrow() = CurrentPlayerObject().MyThrowList().CurrentThrow();
}

bool TamrinPractice::SetGetThrowToCount()
{
    if (FPlayerlist.Count() == 0)
        return true;
    CurrentPlayerObject().MyThrowList().CurrentThrow().SetTocount(true);
    // Mirroring here keeps the inner game in step with the darts entered so far, before check-in.
    MirrorTurn();
    return true;
}

double TamrinPractice::Hitrate() const
{
    if (!FCurrentGame || FPlayerlist.Count() == 0)
        return 0.0;
    int darts = 0;
    int exact = 0;
    const auto count = [&](const Throwclass& turn) {
        for (int slot = 1; slot <= 3; ++slot) {
            const Hitclass& dart = turn.Hit(slot);
            if (!dart.HitActive() || dart.HitIndex() == "na")
                continue;
            ++darts;
            if (IsExactHit(dart.AimIndex(), dart.HitIndex()))
                ++exact;
        }
    };
    const ThrowListClass& inner = FCurrentGame->PlayerList().Get(0).MyThrowList();
    // Darts are counted from the inner player's stored turns plus the outer turn in progress. For
    // example, 3 exact hits out of 5 counted darts give 60.
    for (int t = 0; t < inner.Count(); ++t)
        count(inner.Get(t));
    count(CurrentPlayerObject().MyThrowList().CurrentThrow());
    return darts == 0 ? 0.0 : 100.0 * exact / darts;
}

bool TamrinPractice::isGameOver() const
{
    // All four conditions must hold, so reaching MaxStep without the pass rate does not end the
    // training.
    return FCurrentGame && FCurrentStep == FMaxStep && FCurrentGame->isGameOver() && Hitrate() >= kPassRate;
}

bool TamrinPractice::CanCheckin() const
{
    // This also allows check-in once a level attempt is over and failed, so that PlayTurn can
    // restart the level.
    return isGameOver() || (FCurrentGame && FCurrentGame->isGameOver());
}

Throwclass& TamrinPractice::NextThrow()
{
    if (!FCurrentGame)
        return BaseGameClass::NextThrow();
    return FCurrentGame->NextThrow();
}

bool TamrinPractice::CheckinThrow()
{
    if (FPlayerlist.Count() == 0)
        return false;
    CheckinThrowBase();
    if (!FCurrentGame) {
        // Without an inner game the turn is simply discarded and the round advanced.
        CurrentPlayerObject().MyThrowList().CurrentThrow().ClearAll();
        NextPlayer();
        return true;
    }
    PlayTurn();
    return true;
}

void TamrinPractice::PlayTurn()
{
    MirrorTurn();
    FCurrentGame->CheckinThrow();
    Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    // The outer turn is cleared before the checks below, so Hitrate then sees only the inner
    // game's darts.
    turn.ClearAll();
    turn.SetTocount(true);
    if (isGameOver())
        return;
    // The level is finished only when the inner game is over; the attempt then passes at 50 or
    // more, or restarts the same level.
    if (!FCurrentGame->isGameOver())
        NextPlayer();
    else if (Hitrate() >= kPassRate)
        NextLevel();
    else
        FCurrentGame->StartNewGame();
}

void TamrinPractice::UndoCheckin()
{
    if (FPlayerlist.Count() == 0)
        return;
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    // With no stored turn or no inner game there is nothing to replay; only the cleared turn is
    // mirrored.
    if (list.Count() == 0 || !FCurrentGame) {
        MirrorTurn();
        return;
    }
    list.RemoveLast();
    // The level, its attempt and the targets left follow from the turns
    // alone, so they are played again from the first level; nothing of a
    // level is recorded on its own, the training is stored whole at its end.
    FRound = 1;
    FCurrentStep = FStartStep;
    StartLevel();
    for (int t = 0; t < list.Count(); ++t) {
        Throwclass& turn = list.CurrentThrow();
        turn = list.Get(t);
        // A dart never thrown is kept as "na"; in play it is an empty slot.
        for (int slot = 1; slot <= 3; ++slot)
            if (turn.Hit(slot).HitIndex() == "na")
                turn.Hit(slot).Clear(true);
        PlayTurn();
    }
    MirrorTurn();
}

void TamrinPractice::NextPlayer()
{
    // The only player is always index 0, so every turn counts as a new round.
    FCurrentPlayerIndex = 0;
    FPlayerbeforecurrentPlayerIndex = 0;
    ++FRound;
}

std::string TamrinPractice::GetGameOverMessage() const
{
    return "Training beendet";
}

bool TamrinPractice::SetProperty(const std::string& name, const std::string& value)
{
    int number = 0;
    // An invalid StartStep or MaxStep value, such as "9", is not stored here but passed on to the
    // base class.
    const bool isLevel = ParseInteger(value, number) && number >= kFirstLevel && number <= kLastLevel;
    if (name == "StartStep" && isLevel)
        FStartStep = number;
    else if (name == "MaxStep" && isLevel)
        FMaxStep = number;
    else if (name == "IniPath")
        FIniPath = value;
    else
        return BaseGameClass::SetProperty(name, value);
    return true;
}

std::optional<int> TamrinPractice::TargetsLeft(const Playerclass& player) const
{
    // Only the outer first player object itself, compared by address, gets an answer; the value
    // comes from the inner game's player.
    if (!FCurrentGame || FPlayerlist.Count() == 0 || &player != &FPlayerlist.Get(0))
        return std::nullopt;
    return FCurrentGame->TargetsLeft(FCurrentGame->PlayerList().Get(0));
}

} // namespace ochebox
