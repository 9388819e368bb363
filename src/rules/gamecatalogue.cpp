/*
 * Holds the fixed table of games and builds a configured game from a table number. GameCatalogue
 * returns the table, FindCatalogueEntry looks a number up in it, and CreateCatalogueGame creates
 * the entry's class through CreateGameByClassName and then applies the CatalogueSettings that
 * belong to that number. Each failure gives nullptr and, when error is not null, a message in
 * *error: an unknown number, a class the registry cannot make, or a training whose settings do not
 * check out.
 */
#include "rules/gamecatalogue.h"

#include "rules/checkoutgamepractice.h"
#include "rules/cricketgame.h"
#include "rules/freepractice.h"
#include "rules/gameregistry.h"
#include "rules/segmentclass.h"
#include "rules/tamrinpractice.h"
#include "support/inifile.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace ochebox {

namespace {

using F = GameFamily;

// The segment trainings: rounds from the rounds box, every round at its own targets.
void ConfigureSegmentTraining(BaseGameClass& game, const CatalogueSettings& settings)
{
    // The reference dynamic_cast throws std::bad_cast when the created game is not a SegmentClass,
    // so only numbers whose class derives from it may be passed here.
    auto& training = dynamic_cast<SegmentClass&>(game);
    training.SetSegmentsRounds(settings.segmentRounds);
    training.SetIgnoreMissHits(true);
}

// The user-defined training of the chosen preset (the first one when none is
// chosen), read from "SETTINGS.ini" in the data folder. False with *error when the
// file cannot be read.
bool ConfigureFreePractice(BaseGameClass& game, const CatalogueSettings& settings, std::string* error)
{
    auto& training = dynamic_cast<FreePractice&>(game);
    IniFile ini;
    std::string reason;
    const auto path = std::filesystem::path(settings.iniPath) / "SETTINGS.ini";
    // With an empty iniPath nothing is loaded, the checks below are skipped as well, and the reads
    // then run on the empty IniFile.
    if (!settings.iniPath.empty() && !ini.Load(path, &reason)) {
        if (error)
            *error = "cannot read the trainings file " + path.string() + ": " + reason;
        return false;
    }
    std::string preset = settings.preset;
    // When no preset is chosen, the first section of the file is used.
    if (preset.empty()) {
        const auto sections = ini.Sections();
        if (!sections.empty())
            preset = sections.front();
    }
    // A game with nothing to throw at would be over before the first dart.
    if (!settings.iniPath.empty()) {
        std::string missing;
        if (preset.empty())
            missing = "no training has been made yet: make one in the training editor";
        else if (!ini.SectionExists(preset))
            missing = "there is no training \"" + preset + "\" in " + path.filename().string();
        else if (ini.ReadUnquoted(preset, "def").find_first_not_of(" \t,") == std::string::npos)
            missing = "the training \"" + preset + "\" has no fields to throw at: add some in the training editor";
        if (!missing.empty()) {
            if (error)
                *error = missing;
            return false;
        }
    }
    // rounds is clamped to 1..kMaxRounds before narrowing to int, so 0 or a negative value becomes
    // 1.
    training.SetSegmentsRounds(static_cast<int>(
        std::clamp<long long>(ini.ReadInteger(preset, "rounds", 1), 1, SegmentClass::kMaxRounds)));
    training.openValueList = ini.ReadUnquoted(preset, "def");
    std::string wrong;
    // CheckDefinition explains a failure in wrong, which is passed on inside the message.
    if (!SegmentClass::CheckDefinition(training.openValueList, wrong)) {
        if (error)
            *error = "the training \"" + preset + "\" in " + path.filename().string() + " cannot be played: " + wrong;
        return false;
    }
    training.SetCloseAll(ini.ReadBool(preset, "closeall", true));
    training.SetCloseinOne(ini.ReadBool(preset, "closeinone", true));
    training.SetIgnoreMissHits(ini.ReadBool(preset, "ignoremisshits", true));
    return true;
}

} // namespace

const std::vector<CatalogueEntry>& GameCatalogue()
{
    // A function-local static is built once, on the first call, with thread-safe initialization,
    // and the returned reference stays valid for the rest of the program. Entries 5 and 7 share
    // one class, as do 6 and 8; CreateCatalogueGame tells them apart by setting cut throat for 7
    // and 8.
    static const std::vector<CatalogueEntry> catalogue = {
        {1, "rdgClassicGames", 0, "301 straight out", "out", "ThreeO1SOut", F::Countdown, false, false},
        {2, "rdgClassicGames", 1, "501 straight out", "out", "FifeO1SOut", F::Countdown, false, false},
        {3, "rdgClassicGames", 2, "301 double out", "out", "ThreeO1DOut", F::Countdown, false, false},
        {4, "rdgClassicGames", 3, "501 double out", "out", "FifeO1DOut", F::Countdown, false, false},
        {5, "rdgClassicGames", 4, "Cricket", "cricket", "CricketGame", F::Cricket, false, false},
        {6, "rdgClassicGames", 5, "Cricket Master", "cricket", "CricketGameMaster", F::Cricket, false, false},
        {7, "rdgClassicGames", 6, "Cricket Cut throat", "cricket", "CricketGame", F::Cricket, false, false},
        {8, "rdgClassicGames", 7, "Cricket M Cut throat", "cricket", "CricketGameMaster", F::Cricket, false, false},
        {9, "rdgClassicGames", 8, "Shanghai", "shanghai", "Shanghai", F::RoundTheBoard, false, false},
        {10, "rdgClassicGames", 9, "Round the Board s S", "aim", "RoundtheBoards", F::RoundTheBoard, false, false},
        {11, "rdgClassicGames", 10, "Round the Board d S", "aim", "RoundtheBoardD", F::RoundTheBoard, false, false},
        {12, "rdgTrainingsGames", 0, "501 gegen Computer", "out", "practice_501vsComputer", F::Countdown, true, true},
        {13, "rdgTrainingsGames", 1, "501 double out training solo", "out", "practice_FifeO1DOut", F::Countdown, true,
         false},
        {14, "rdgTrainingsGames", 2, "501 gegen eigenen Schnitt", "out", "practice_computerAVG", F::Countdown, true,
         true},
        {15, "rdgTrainingsGames", 3, "501 gegen eigenes Topspiel", "out", "practice_computerBEST", F::Countdown, true,
         true},
        {16, "rdgTrainingsGames", 4, "Cricket training", "cricket", "CricketGamePractice", F::Cricket, true, false},
        {17, "rdgTrainingsGames", 5, "Round the Board double / bull training", "aim", "RoundtheBoardDB",
         F::RoundTheBoard, true, false},
        {18, "rdgSpecialTraining", 0, "Seg 20 training*", "aim", "Segment_20", F::RoundTheBoard, false, false},
        {19, "rdgSpecialTraining", 1, "Seg 19 training*", "aim", "Segment_19", F::RoundTheBoard, false, false},
        {20, "rdgSpecialTraining", 2, "Tr 20 training*", "aim", "Segment_triple_20", F::RoundTheBoard, false, false},
        {21, "rdgSpecialTraining", 3, "Tr 19 training*", "aim", "Segment_triple_19", F::RoundTheBoard, false, false},
        {22, "rdgSpecialTraining", 4, "Bull training*", "aim", "Segment_bulls", F::RoundTheBoard, false, false},
        {23, "rdgSpecialTraining", 5, "Do 20/16/10/8/5/4/2/1*", "aim", "Segments", F::RoundTheBoard, false, false},
        {24, "rdgSpecialTraining", 6, "Do training*", "aim", "Segment_D", F::RoundTheBoard, false, false},
        {25, "rdgSpecialTraining", 7, "CheckOut Tr (170 DO)", "aim", "CheckOut", F::Countdown, false, false},
        {26, "rdgSpecialTraining", 8, "CheckOut Spiel", "aim", "CheckoutgamePractice", F::Countdown, false, false},
        {27, "rdgSpecialTraining", 9, "Tamrin's Training", "aim", "TamrinPractice", F::RoundTheBoard, true, false},
        {28, "rdgSpecialTraining", 10, "Training", "aim", "FreePractice", F::RoundTheBoard, true, false},
        {29, "rdgSpecialTraining", 11, "Freies Training*", "aim", "SelfPractice", F::RoundTheBoard, true, false},
        {30, "rdgClassicGames", 11, "301 Elimination", "out", "Elimination", F::Countdown, false, false},
        {31, "rdgClassicGames", 12, "Highscore", "high", "Highscore", F::Countdown, false, false},
        {32, "rdgClassicGames", 13, "Splitscore", "split", "SplitScore", F::RoundTheBoard, false, false},
        {33, "rdgClassicGames", 14, "Bob's 27", "Bobs27", "Bobs27", F::RoundTheBoard, false, false},
        {34, "rdgClassicGames", 15, "Las Vegas", "out", "Lasvegas", F::Countdown, false, false},
    };
    return catalogue;
}

const CatalogueEntry* FindCatalogueEntry(int number)
{
    // Linear search by number that returns the first match, or nullptr when no entry has it.
    for (const auto& entry : GameCatalogue()) {
        if (entry.number == number)
            return &entry;
    }
    return nullptr;
}

int DrawLasVegasDouble(const std::function<int(int max)>& random)
{
    // A supplied function is called with 20 and its result used as drawn; otherwise
    // std::random_device draws 0..20 evenly. A draw of 0 becomes 25, so without a function the
    // outcomes 1..20 and 25 are equally likely, each 1 in 21.
    int value = 0;
    if (random) {
        value = random(20);
    } else {
        std::random_device device;
        value = std::uniform_int_distribution<int>(0, 20)(device);
    }
    return value == 0 ? 25 : value;
}

std::unique_ptr<BaseGameClass> CreateCatalogueGame(int number, const CatalogueSettings& settings, std::string* error)
{
    const CatalogueEntry* entry = FindCatalogueEntry(number);
    if (!entry) {
        if (error)
            *error = "unknown game number " + std::to_string(number);
        return nullptr;
    }
    // The registry builds the game by class name, and a name it cannot make gives null.
    auto game = CreateGameByClassName(entry->className);
    if (!game) {
        if (error)
            *error = "game " + std::to_string(number) + " (" + std::string(entry->className) + ") is not available";
        return nullptr;
    }
    switch (number) {
    case 3:
        // Games 3 and 4 take master out and their own double-in setting, 301 and 501 each reading
        // a separate flag.
        game->SetTripleOut(settings.masterOut);
        game->SetDoubleIn(settings.doubleIn301);
        break;
    case 4:
        game->SetTripleOut(settings.masterOut);
        game->SetDoubleIn(settings.doubleIn501);
        break;
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
        // Segment trainings 18..23 take the rounds box and IgnoreMissHits.
        ConfigureSegmentTraining(*game, settings);
        break;
    case 24:
        ConfigureSegmentTraining(*game, settings);
        // The chosen double gets "=3" appended, so a chosen "D16" gives the list "D16=3".
        dynamic_cast<SegmentClass&>(*game).openValueList = settings.chosenDouble + "=3";
        break;
    case 25:
        game->SetTripleOut(settings.masterOut);
        break;
    case 27: {
        std::string wrong;
        // Tamrin's levels are checked first, and a failure returns nullptr with the checker's own
        // text before the game is configured.
        if (!TamrinPractice::CheckLevels(settings.iniPath, wrong)) {
            if (error)
                *error = wrong;
            return nullptr;
        }
        auto& training = dynamic_cast<TamrinPractice&>(*game);
        training.SetIniPath(settings.iniPath);
        training.SetStartStep(settings.startStep);
        training.SetMaxStep(settings.maxStep);
        break;
    }
    case 28:
        // ConfigureFreePractice has already filled *error when it fails.
        if (!ConfigureFreePractice(*game, settings, error))
            return nullptr;
        break;
    case 29:
        dynamic_cast<SegmentClass&>(*game).SetSegmentsRounds(settings.segmentRounds);
        break;
    case 32:
        dynamic_cast<RoundTheBoard&>(*game).SetIgnoreMissHits(true);
        break;
    case 34:
        // Las Vegas always plays double in, and in and out each take their own draw, so the two
        // values may differ.
        game->SetDoubleIn(true);
        game->SetFixedDoubleInBaseValue(DrawLasVegasDouble(settings.random));
        game->SetFixedDoubleOutBaseValue(DrawLasVegasDouble(settings.random));
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 16:
        // The pointer cast yields null for a class that is not a CricketGame, and the cricket
        // settings are then skipped instead of throwing.
        if (auto* cricket = dynamic_cast<CricketGame*>(game.get())) {
            cricket->SetCutThroat(number == 7 || number == 8);
            cricket->SetWithoutBullseye(settings.cricketWithoutBullseye);
            cricket->SetCountPointhitsforMPR(settings.countPointhitsforMPR);
        }
        break;
    case 26:
        if (auto* checkout = dynamic_cast<CheckoutgamePractice*>(game.get())) {
            checkout->SetStartValue(settings.checkoutStart);
            checkout->SetTripleOut(settings.masterOut);
            // FinishinOne is the negation of checkoutAlways, and the down value is capped at 20 on
            // the next line but one.
            checkout->SetFinishinOne(!settings.checkoutAlways);
            checkout->SetUpvalue(settings.checkoutUp);
            checkout->SetDownvalue(std::min(settings.checkoutDown, 20));
            checkout->SetIniPath(settings.iniPath);
        }
        break;
    case 30:
        // Elimination takes its own double-out and double-in choices.
        game->SetDoubleOut(settings.eliminationDoubleOut);
        game->SetDoubleIn(settings.eliminationDoubleIn);
        break;
    // Every other number keeps the defaults of its class.
    default:
        break;
    }
    return game;
}

} // namespace ochebox
