// The match in play, without a window: legs, sets and the order of throw, the
// double counters through clear and undo, the computer's turn on a clock that
// runs only when told, recording that fails, and operations called from inside
// the events they caused.
#include "rules/fakerecorder.h"

#include "play/matchcontroller.h"
#include "play/matchstate.h"
#include "rules/basegameclass.h"
#include "rules/computerplayerclass.h"
#include "rules/fieldcode.h"
#include "rules/gameregistry.h"
#include "rules/seededrandom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

// Players are added in the order given, so index 0 throws first. InitGame and StartNewGame come
// after the players, the same order the option cases below use with SetProperty in between.
std::unique_ptr<BaseGameClass> NewGame(const std::string& className, std::vector<std::unique_ptr<Playerclass>> players)
{
    auto game = CreateGameByClassName(className);
    for (auto& player : players)
        game->PlayerList().Add(std::move(player));
    game->InitGame();
    game->StartNewGame();
    return game;
}

std::unique_ptr<Playerclass> Person(const std::string& nick)
{
    auto player = std::make_unique<Playerclass>("id-" + nick);
    player->SetNickName(nick);
    return player;
}

// Ann and a computer opponent whose darts repeat from run to run.
std::unique_ptr<BaseGameClass> AnnAndComputer(const std::string& className)
{
    std::vector<std::unique_ptr<Playerclass>> players;
    players.push_back(Person("Ann"));
    // SeededRandom(7) gives the computer the same darts on every run. The data folder path ends in
    // a slash because it is passed as a prefix.
    auto computer = std::make_unique<ComputerPlayerClass>(
        std::string(OCHEBOX_SOURCE_DATA_DIR) + "/", "cpu", std::make_shared<SeededRandom>(7));
    computer->SetNickName("Computer");
    players.push_back(std::move(computer));
    return NewGame(className, std::move(players));
}

// The default is 301 straight out with Ann at index 0 and Bob at index 1.
std::unique_ptr<BaseGameClass> TwoPlayers(const std::string& className = "ThreeO1SOut")
{
    std::vector<std::unique_ptr<Playerclass>> players;
    players.push_back(Person("Ann"));
    players.push_back(Person("Bob"));
    return NewGame(className, std::move(players));
}

// Only leg, set, match, question, leg start and close get a name. Every other kind maps to the
// empty string, which Journal leaves out of flow.
std::string Kind(MatchEventKind kind)
{
    static const std::map<MatchEventKind, std::string> names { { MatchEventKind::LegWon, "leg" },
        { MatchEventKind::SetWon, "set" }, { MatchEventKind::MatchWon, "match" },
        { MatchEventKind::GoOnAsked, "ask" }, { MatchEventKind::LegStarted, "start" },
        { MatchEventKind::MatchClosed, "closed" } };
    const auto it = names.find(kind);
    return it == names.end() ? std::string() : it->second;
}

// Keeps the events of a match that speak of legs, sets and the match.
struct Journal {
    // all keeps every event, including dart and computer events. flow keeps only the short names,
    // so a whole match can be compared as one list of strings.
    explicit Journal(MatchController& match)
    {
        match.Observe([this](const MatchEvent& e) {
            all.push_back(e);
            if (const std::string k = Kind(e.kind); !k.empty())
                flow.push_back(k);
        });
    }
    std::vector<MatchEvent> all;
    std::vector<std::string> flow;
};

// A failed ASSERT here returns only from this helper, and the test carries on. The dart's code is
// streamed into the failure message.
void Turn(MatchController& match, const std::vector<const char*>& darts)
{
    for (const char* dart : darts)
        ASSERT_TRUE(match.EnterDart(dart)) << dart;
    ASSERT_TRUE(match.Checkin());
}

// Plays a leg of 301 straight out that `winner` wins in his second turn while
// the other player misses; returns when the leg is won.
void WinLeg(MatchController& match, const std::string& winner)
{
    BaseGameClass& game = match.Game();
    bool won = false;
    // The observer is removed again before returning, so a later leg does not start with won
    // already true.
    const int id = match.Observe([&won](const MatchEvent& e) {
        won = won || e.kind == MatchEventKind::LegWon || e.kind == MatchEventKind::SetWon
            || e.kind == MatchEventKind::MatchWon;
    });
    // The winner needs at most two turns (301 to 121 to 0). If the other player starts, the leg
    // takes four turns, and the guard of 6 stops a leg that never ends.
    for (int guard = 0; guard < 6 && !won; ++guard) {
        const Playerclass& player = game.CurrentPlayerObject();
        // Points() is the score still to go, so 301 means the winner's first turn. The other
        // player's three misses never change the scores.
        if (player.NickName() != winner)
            Turn(match, { "0", "0", "0" });
        else if (player.MyThrowList().Points() == 301)
            Turn(match, { "T20", "T20", "T20" });
        else
            Turn(match, { "T20", "T20", "LS1" });
    }
    match.Forget(id);
    ASSERT_TRUE(won);
}

// At the start of a leg this is whoever throws first in it.
std::string Starter(const MatchController& match)
{
    return match.Game().CurrentPlayerObject().NickName();
}

} // namespace

TEST(MatchController, LegsSetsAndTwoClearLegsEndTheMatchOnce)
{
    struct Case {
        const char* name;
        MatchRules rules;
        std::vector<std::string> winners;
        std::vector<std::string> flow;
        int annLegs, annSets;
    };
    // Default rules play a single game and then ask whether to go on.
    MatchRules single;
    MatchRules bestOf3;
    // matchPlay with legs = 2 means the first to two legs takes the set. With one set, that set is
    // the match, which is why Ann ends the best of three with one set.
    bestOf3.matchPlay = true;
    bestOf3.legs = 2;
    MatchRules twoSets = bestOf3;
    twoSets.sets = 2;
    MatchRules clear = bestOf3;
    clear.twoClearLegs = true;
    // In the clear-legs case the match stops only at 4:2. 2:1 and 3:2 are one leg ahead and play
    // on. In the two-sets case Ann's leg count is that of the second set.
    const std::vector<Case> cases {
        { "one game, then the question", single, { "Ann" }, { "leg", "ask" }, 1, 0 },
        { "best of three legs", bestOf3, { "Ann", "Bob", "Ann" }, { "leg", "start", "leg", "start", "match", "ask" }, 2,
            1 },
        { "two sets: the legs start again after a set", twoSets, { "Ann", "Ann", "Bob", "Ann", "Ann" },
            { "leg", "start", "set", "start", "leg", "start", "leg", "start", "match", "ask" }, 2, 2 },
        { "two clear legs: 2:1 and 3:2 do not win", clear, { "Ann", "Bob", "Ann", "Bob", "Ann", "Ann" },
            { "leg", "start", "leg", "start", "leg", "start", "leg", "start", "leg", "start", "match", "ask" }, 4, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = TwoPlayers();
        ManualClock clock;
        MatchController match(*game, c.rules, clock, {});
        Journal journal(match);
        for (const std::string& winner : c.winners)
            WinLeg(match, winner);
        EXPECT_EQ(journal.flow, c.flow);
        EXPECT_TRUE(match.AwaitingGoOn());
        EXPECT_EQ(match.EnterDart("T20").why, "the game is over");
        // The list order changes with the starter from leg to leg, so Ann is found by her nick.
        const Playerclass& ann = game->PlayerList().Get(0).NickName() == "Ann" ? game->PlayerList().Get(0)
                                                                                 : game->PlayerList().Get(1);
        EXPECT_EQ(ann.Legswon(), c.annLegs);
        EXPECT_EQ(ann.Setswon(), c.annSets);
    }
}

TEST(MatchController, TheStarterChangesEveryLegAndANewMatchStartsAtNil)
{
    auto game = TwoPlayers();
    ManualClock clock;
    MatchRules rules;
    rules.matchPlay = true;
    rules.legs = 3;
    MatchController match(*game, rules, clock, {});
    std::vector<std::string> starters { Starter(match) };
    WinLeg(match, "Ann");
    starters.push_back(Starter(match));
    WinLeg(match, "Ann");
    starters.push_back(Starter(match));
    // The starter alternates: Ann, then Bob, then Ann for the third leg.
    EXPECT_EQ(starters, (std::vector<std::string> { "Ann", "Bob", "Ann" }));
    WinLeg(match, "Ann");
    ASSERT_TRUE(match.AwaitingGoOn());
    // GoOn(true) starts a new match. Legs played, legs won and sets won all go back to 0, so one
    // win by Bob does not end a three-leg match.
    ASSERT_TRUE(match.GoOn(true));
    EXPECT_TRUE(match.Playing());
    EXPECT_EQ(match.LegsPlayed(), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game->PlayerList().Get(i).Legswon(), 0);
        EXPECT_EQ(game->PlayerList().Get(i).Setswon(), 0);
    }
    WinLeg(match, "Bob");
    EXPECT_EQ(match.LegsPlayed(), 1);
    EXPECT_FALSE(match.AwaitingGoOn());
}

TEST(MatchController, EveryFinishedLegIsRecordedOnceBeforeTheQuestion)
{
    auto game = TwoPlayers();
    FakeRecorder recorder;
    game->SetRecorder(&recorder);
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    int gamesWhenAsked = -1;
    match.Observe([&](const MatchEvent& e) {
        // Counting the committed game rows at the question shows the finished leg is stored before
        // GoOnAsked reaches observers.
        if (e.kind == MatchEventKind::GoOnAsked)
            gamesWhenAsked = static_cast<int>(std::count_if(recorder.committed.begin(), recorder.committed.end(),
                [](const FakeRecorder::Call& call) { return call.what == "game"; }));
    });
    WinLeg(match, "Bob");
    EXPECT_EQ(gamesWhenAsked, 1);
    ASSERT_TRUE(match.GoOn(false));
    EXPECT_TRUE(match.Closed());
    // Once the match is closed, Abort is refused, and the count below shows the leg was still
    // committed only once.
    EXPECT_FALSE(match.Abort(true));
    EXPECT_EQ(std::count_if(recorder.committed.begin(), recorder.committed.end(),
                  [](const FakeRecorder::Call& call) { return call.what == "game"; }),
        1);
}

TEST(MatchController, DoubleAttemptsGoWithTheDartOrTurnTakenBack)
{
    auto game = TwoPlayers("ThreeO1DOut");
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    Playerclass& ann = game->PlayerList().Get(0);
    // The pair is (attempts at a double, hits at a double) for Ann's current game.
    const auto counters = [&ann] { return std::make_pair(ann.ThrowsatdoubleCurrentGame(), ann.HitsatdoubleCurrentGame()); };

    // The chosen double belongs to the next dart only. Hitting D20 counts one attempt and one hit,
    // and clearing the dart takes both back.
    ASSERT_TRUE(match.ChooseDouble("D20"));
    EXPECT_EQ(match.DoubleAttempt(), "D20");
    ASSERT_TRUE(match.EnterDart("D20"));
    EXPECT_EQ(counters(), std::make_pair(1, 1));
    EXPECT_EQ(match.DoubleAttempt(), ""); // the choice was for that dart
    ASSERT_TRUE(match.ClearDart());
    EXPECT_EQ(counters(), std::make_pair(0, 0));

    ASSERT_TRUE(match.ChooseDouble("D16"));
    // LS16 misses the chosen D16, which is one attempt and no hit. The two LS1 darts follow with
    // no double chosen and add nothing.
    ASSERT_TRUE(match.EnterDart("LS16"));
    Turn(match, { "LS1", "LS1" });
    EXPECT_EQ(counters(), std::make_pair(1, 0));
    Turn(match, { "0", "0", "0" }); // Bob
    // Undoing Bob's turn leaves Ann's counters alone. Only undoing her own turn removes the
    // attempt along with her throw.
    ASSERT_TRUE(match.Undo()); // Bob's turn
    EXPECT_EQ(counters(), std::make_pair(1, 0));
    ASSERT_TRUE(match.Undo()); // Ann's turn
    EXPECT_EQ(counters(), std::make_pair(0, 0));
    EXPECT_EQ(ann.MyThrowList().Count(), 0);
    EXPECT_EQ(match.Undo().why, "nothing to take back yet");
}

// Ctrl+Z, the tool bar's button, `undo` of ochebox-cli play and the API all
// take back one step: a dart of the turn in progress while it has one, only
// then the last turn checked in.
TEST(MatchController, UndoTakesBackOneStepAtATime)
{
    auto game = TwoPlayers();
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    // Ann's 180 leaves 121 of 301. Bob's two darts below are still an open turn.
    Turn(match, { "T20", "T20", "T20" }); // Ann 121
    const auto afterAnn = MatchState(match);
    ASSERT_TRUE(match.EnterDart("LS20")); // Bob
    ASSERT_TRUE(match.EnterDart("LS19"));
    // The first undo removes only LS19, the last dart of the open turn. The next one removes LS20,
    // and the one after that reaches Ann's checked-in turn.
    ASSERT_TRUE(match.Undo());
    EXPECT_EQ(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitIndex(), "LS20");
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Points(), 121); // Ann's turn stays
    ASSERT_TRUE(match.Undo());
    EXPECT_EQ(MatchState(match), afterAnn);
    ASSERT_TRUE(match.Undo());
    EXPECT_EQ(Starter(match), "Ann");
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Points(), 301);
    EXPECT_EQ(match.Undo().why, "nothing to take back yet");
}

// Every game takes back a dart and a turn with everything it counted, the
// state after each step being the one before it: points, marks, targets,
// levels, what cut throat put on the others, a finished checkout.
TEST(MatchController, EveryGameTakesBackADartAndATurn)
{
    using Darts = std::vector<const char*>;
    struct Case {
        const char* className;
        std::vector<std::pair<const char*, const char*>> options;
        std::vector<Darts> turns; // checked in, Ann's and Bob's in turn
        const char* dart; // the next dart
    };
    const Case cases[] = {
        { "FifeO1DOut", {}, { { "T20", "T20", "T20" }, { "T19", "LS7", "0" } }, "T20" },
        { "Lasvegas", { { "FixedDoubleInBaseValue", "20" }, { "FixedDoubleOutBaseValue", "16" } },
            { { "LS19", "D20", "T20" }, { "D20", "0", "0" } }, "LS19" },
        { "Elimination", { { "DoubleIn", "1" } }, { { "LS5", "D5", "T20" }, { "D1", "T20", "0" } }, "T20" },
        { "Highscore", {}, { { "T20", "T20", "T20" }, { "T19", "0", "0" } }, "LS1" },
        { "CricketGame", {}, { { "T20", "T20", "T19" }, { "T19", "T19", "D20" } }, "T18" },
        { "CricketGame", { { "CutThroat", "1" } }, { { "T20", "T20", "T19" }, { "T19", "T19", "D20" } }, "T18" },
        { "CricketGameMaster", { { "CutThroat", "1" } }, { { "T20", "T20", "T19" }, { "T19", "T19", "D20" } },
            "T18" },
        { "RoundtheBoards", {}, { { "LS1", "LS2", "T3" }, { "LS1", "0", "0" } }, "LS4" },
        { "Shanghai", {}, { { "LS1", "D1", "T1" }, { "LS1", "0", "0" } }, "LS2" },
        { "SplitScore", {}, { { "LS15", "0", "0" }, { "0", "0", "0" } }, "D16" },
        { "Bobs27", {}, { { "D1", "D1", "0" }, { "0", "0", "0" } }, "D2" },
        { "Segment_triple_20", {}, { { "T20", "LS20", "T20" }, { "0", "0", "0" } }, "T20" },
        { "FreePractice", { { "openValueList", "T20=1,T19=1,T18=1,D16=1" }, { "CloseAll", "1" } },
            { { "T20", "T19", "0" }, { "T20", "0", "0" } }, "T18" },
        { "SelfPractice", {}, { { "T20", "LS5", "LS1" }, { "0", "0", "0" } }, "T20" },
        { "TamrinPractice", {}, { { "LS1", "LS2", "LS3" }, { "LS4", "0", "0" } }, "LS5" },
        // The finished checkout is stored once the next turn is checked in:
        // until then its finishing turn can be taken back.
        { "CheckoutgamePractice", { { "StartValue", "61" } }, { { "LS1", "0", "0" }, { "T20" }, { "LS20", "D20" } },
            "T17" },
    };
    for (const Case& c : cases) {
        // The first option is added to the name so the three CricketGame cases can be told apart.
        SCOPED_TRACE(c.className + (c.options.empty() ? std::string() : std::string(" ") + c.options[0].first));
        auto game = CreateGameByClassName(c.className);
        ASSERT_NE(game, nullptr);
        game->PlayerList().Add(Person("Ann"));
        game->PlayerList().Add(Person("Bob"));
        for (const auto& [name, value] : c.options)
            ASSERT_TRUE(game->SetProperty(name, value)) << name;
        game->InitGame();
        game->StartNewGame();
        ManualClock clock;
        MatchController match(*game, {}, clock, {});
        // states[0] is the state before any dart. After each checked-in turn its state is pushed,
        // so states has one more entry than turns.
        std::vector<nlohmann::ordered_json> states { MatchState(match) };
        for (const Darts& turn : c.turns) {
            Turn(match, turn);
            states.push_back(MatchState(match));
        }
        // An extra dart is left in the open turn. The first undo must return to the last pushed
        // state, and each later undo takes back one turn, ending at states[0].
        ASSERT_TRUE(match.EnterDart(c.dart));
        for (auto state = states.rbegin(); state != states.rend(); ++state) {
            ASSERT_TRUE(match.Undo());
            EXPECT_EQ(MatchState(match), *state);
        }
        // Entered again, the turns count as they did.
        for (std::size_t t = 0; t < c.turns.size(); ++t) {
            Turn(match, c.turns[t]);
            EXPECT_EQ(MatchState(match), states[t + 1]);
        }
    }
}

// An aim from any input (the right button, the API's "aim", the "aim" of
// ochebox-cli play) is the dart's aim with aim entry, and without it the
// double the next dart goes for.
TEST(MatchController, WithoutAimEntryAnAimNamesTheDouble)
{
    auto game = TwoPlayers("ThreeO1DOut");
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    const Playerclass& ann = game->PlayerList().Get(0);
    // Without keepAim the aim only names the double. D8 misses D16, which is one attempt and no
    // hit, and the dart keeps no aim of its own.
    ASSERT_TRUE(match.EnterAim("D16"));
    EXPECT_EQ(match.DoubleAttempt(), "D16");
    ASSERT_TRUE(match.EnterDart("D8"));
    EXPECT_EQ(ann.MyThrowList().CurrentThrow().Hit(1).AimIndex(), "");
    EXPECT_EQ(std::make_pair(ann.ThrowsatdoubleCurrentGame(), ann.HitsatdoubleCurrentGame()), std::make_pair(1, 0));

    MatchRules aims;
    aims.keepAim = true;
    auto other = TwoPlayers("ThreeO1DOut");
    // With keepAim the same aim is stored on the dart and does not name a double.
    MatchController aimed(*other, aims, clock, {});
    ASSERT_TRUE(aimed.EnterAim("D16"));
    ASSERT_TRUE(aimed.EnterDart("D8"));
    EXPECT_EQ(other->PlayerList().Get(0).MyThrowList().CurrentThrow().Hit(1).AimIndex(), "D16");
}

TEST(MatchController, TheCheckoutRouteNamesTheDoubleAttemptWithoutAimEntry)
{
    auto game = TwoPlayers("ThreeO1DOut");
    ManualClock clock;
    MatchController match(*game, {}, clock, std::filesystem::path(OCHEBOX_SOURCE_DATA_DIR));
    Turn(match, { "T20", "T20", "T20" }); // Ann 121
    Turn(match, { "0", "0", "0" });
    // Ann goes from 121 to 40 (T20, LS1, LS20), a score the checkout route finishes with D20.
    ASSERT_TRUE(match.EnterDart("T20")); // 61
    ASSERT_TRUE(match.EnterDart("LS1")); // 60
    ASSERT_TRUE(match.EnterDart("LS20")); // 40
    ASSERT_TRUE(match.Checkin());
    Turn(match, { "0", "0", "0" });
    EXPECT_EQ(match.DoubleAttempt(), "D20");
    // D10 scores 20 of the 40, which counts as a miss of D20. The route then names D10 for the
    // remaining 20, and hitting it makes two attempts and one hit.
    ASSERT_TRUE(match.EnterDart("D10")); // missed, 20 left
    EXPECT_EQ(match.DoubleAttempt(), "D10");
    ASSERT_TRUE(match.EnterDart("D10"));
    const Playerclass& ann = game->PlayerList().Get(0);
    EXPECT_EQ(ann.ThrowsatdoubleCurrentGame(), 2);
    EXPECT_EQ(ann.HitsatdoubleCurrentGame(), 1);
    MatchRules aims;
    aims.keepAim = true;
    auto other = TwoPlayers("ThreeO1DOut");
    MatchController aimed(*other, aims, clock, std::filesystem::path(OCHEBOX_SOURCE_DATA_DIR));
    // A controller given the data folder but using aim entry names no double attempt.
    EXPECT_EQ(aimed.DoubleAttempt(), ""); // with aim entry the aims say it
}

TEST(MatchController, TheComputerThrowsOnTheClockAndUndoHandsTheTurnBack)
{
    auto game = AnnAndComputer("FifeO1DOut");
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    Journal journal(match);
    match.Start();
    // Ann is at index 0 and starts, so the computer's timer is only set once her turn is checked
    // in.
    EXPECT_FALSE(clock.Pending()); // Ann first

    Turn(match, { "0", "0", "0" });
    EXPECT_TRUE(match.ComputerAtThrow());
    EXPECT_TRUE(clock.Pending());
    // Darts from outside are refused while the computer's turn is on the clock.
    EXPECT_EQ(match.EnterDart("T20").why, "the computer player is throwing");
    // RunAll returns the number of timers it ran: one per computer dart and one for its check-in.
    // Each dart event carries the computer flag, and ComputerTurnEnded comes last.
    EXPECT_EQ(clock.RunAll(), 4); // three darts and the check-in
    EXPECT_FALSE(match.ComputerAtThrow());
    EXPECT_EQ(Starter(match), "Ann");
    const auto computerDarts = std::count_if(
        journal.all.begin(), journal.all.end(), [](const MatchEvent& e) { return e.computer; });
    EXPECT_EQ(computerDarts, 3);
    EXPECT_EQ(journal.all.back().kind, MatchEventKind::ComputerTurnEnded);

    // A single undo takes back the computer's turn and Ann's, so the board goes back to the human
    // with both throw lists empty and no timer waiting.
    ASSERT_TRUE(match.Undo());
    EXPECT_EQ(Starter(match), "Ann");
    EXPECT_FALSE(clock.Pending());
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Count(), 0);
    EXPECT_EQ(game->PlayerList().Get(1).MyThrowList().Count(), 0);
}

TEST(MatchController, AStoreThatFailsAsksAgainOrKeepsTheGameInAFile)
{
    const auto folder = std::filesystem::path(OCHEBOX_TEST_TMP) / "kept";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const bool retry : { true, false }) {
        SCOPED_TRACE(retry ? "retried" : "given up");
        auto game = TwoPlayers();
        FakeRecorder recorder;
        // failAfter = 0 lets the recorder's commit fail with "disk full". The question callback
        // sets it to -1 and answers yes only on its first call, and only in the retried case.
        recorder.failAfter = 0;
        game->SetRecorder(&recorder);
        ManualClock clock;
        MatchController match(*game, {}, clock, folder);
        int asked = 0;
        match.SetRetryQuestion([&](const GameRecording&, const std::exception& error) {
            EXPECT_STREQ(error.what(), "disk full");
            recorder.failAfter = -1; // the disk has room again
            return retry && ++asked == 1;
        });
        Journal journal(match);
        WinLeg(match, "Ann");
        EXPECT_TRUE(match.AwaitingGoOn());
        const bool kept = std::any_of(journal.all.begin(), journal.all.end(),
            [](const MatchEvent& e) { return e.kind == MatchEventKind::GameKept; });
        // A retry stores the game and keeps no file. Giving up stores nothing and raises GameKept,
        // whose text is the path of the file written in folder and whose detail is the error
        // message.
        EXPECT_EQ(kept, !retry);
        EXPECT_EQ(recorder.committed.empty(), !retry);
        if (!retry) {
            const auto& event = *std::find_if(journal.all.begin(), journal.all.end(),
                [](const MatchEvent& e) { return e.kind == MatchEventKind::GameKept; });
            EXPECT_TRUE(std::filesystem::exists(event.text));
            EXPECT_EQ(event.detail, "disk full");
        }
    }
}

TEST(MatchController, OperationsFromInsideAnEventWaitForTheRunningOne)
{
    auto game = TwoPlayers();
    ManualClock clock;
    MatchRules rules;
    rules.quickCheckin = true;
    MatchController match(*game, rules, clock, {});
    std::vector<std::string> refusals;
    bool answered = false;
    // Both calls are made from inside events caused by the controller's own operations. A dart
    // during TurnScored is refused, while GoOn during GoOnAsked is taken.
    match.Observe([&](const MatchEvent& e) {
        if (e.kind == MatchEventKind::TurnScored)
            refusals.push_back(match.EnterDart("T20").why);
        if (e.kind == MatchEventKind::GoOnAsked)
            answered = static_cast<bool>(match.GoOn(true));
    });
    // Quick check-in: the third dart checks the turn in.
    for (const char* dart : { "T20", "T20", "T20" })
        ASSERT_TRUE(match.EnterDart(dart));
    // With quickCheckin the third dart checks in the turn, so Ann has one turn stored.
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Count(), 1);
    EXPECT_EQ(refusals, std::vector<std::string> { "the turn is being checked in" });
    // Bob misses, then Ann finishes 121 with T20 T20 LS1. The GoOn given from inside the question
    // starts the next leg, so Ann's throw list is empty again.
    for (const char* dart : { "0", "0", "0", "T20", "T20", "LS1" })
        ASSERT_TRUE(match.EnterDart(dart));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(match.Playing());
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Count(), 0);
}

TEST(MatchController, QuickCheckinWithAimEntryWaitsForTheAims)
{
    auto game = TwoPlayers();
    ManualClock clock;
    MatchRules rules;
    rules.quickCheckin = true;
    rules.keepAim = true;
    MatchController match(*game, rules, clock, {});
    for (const char* dart : { "T20", "T20", "T20" })
        ASSERT_TRUE(match.EnterDart(dart));
    // With keepAim, quick check-in waits for all three aims. The player only changes after the
    // third aim, even though three darts were entered first.
    EXPECT_EQ(game->CurrentPlayer(), 0);
    for (const char* aim : { "T20", "T20" })
        ASSERT_TRUE(match.EnterAim(aim));
    EXPECT_EQ(game->CurrentPlayer(), 0);
    ASSERT_TRUE(match.EnterAim("T20"));
    EXPECT_EQ(game->CurrentPlayer(), 1);
}

// A dart before the opening double scores and is stored as a miss, but every
// view learns the field it hit: the event, the state, the stored turn. Taking
// it back forgets that field.
TEST(MatchController, ADartBeforeTheOpeningDoubleKeepsItsField)
{
    struct Case {
        const char* className;
        std::vector<std::pair<const char*, const char*>> options;
        const char* opening;
    };
    const Case cases[] = {
        { "ThreeO1DOut", { { "DoubleIn", "1" } }, "D5" },
        { "FifeO1DOut", { { "DoubleIn", "1" } }, "D25" },
        { "Lasvegas", { { "FixedDoubleInBaseValue", "20" }, { "FixedDoubleOutBaseValue", "16" } }, "D20" },
        { "Elimination", { { "DoubleIn", "1" } }, "D1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto game = CreateGameByClassName(c.className);
        ASSERT_NE(game, nullptr);
        game->PlayerList().Add(Person("Ann"));
        game->PlayerList().Add(Person("Bob"));
        for (const auto& [name, value] : c.options)
            ASSERT_TRUE(game->SetProperty(name, value)) << name;
        game->InitGame();
        game->StartNewGame();
        ManualClock clock;
        MatchController match(*game, {}, clock, {});
        Journal journal(match);

        // Before the opening double a dart scores as a miss: the event's code is "0" while
        // uncounted keeps LS19. A real miss has no field to keep.
        ASSERT_TRUE(match.EnterDart("LS19"));
        EXPECT_EQ(journal.all.back().code, "0");
        EXPECT_EQ(journal.all.back().uncounted, "LS19");
        ASSERT_TRUE(match.EnterDart("0")); // a miss is a miss, with no field
        EXPECT_EQ(journal.all.back().uncounted, "");
        ASSERT_TRUE(match.EnterDart(c.opening));
        EXPECT_EQ(journal.all.back().uncounted, "");
        nlohmann::ordered_json state = MatchState(match);
        EXPECT_EQ(state["turn"]["hits"], (nlohmann::json { "0", "0", c.opening }));
        EXPECT_EQ(state["turn"]["uncounted"], (nlohmann::json { "LS19", "", "" }));

        // Three undos take back the three darts, and the uncounted fields go with them.
        ASSERT_TRUE(match.Undo());
        ASSERT_TRUE(match.Undo());
        ASSERT_TRUE(match.Undo());
        EXPECT_EQ(MatchState(match)["turn"]["uncounted"], (nlohmann::json { "", "", "" }));

        Turn(match, { "T20", c.opening, "T20" });
        const Throwclass& stored = game->PlayerList().Get(0).MyThrowList().Get(0);
        EXPECT_EQ(stored.Hit(1).HitIndex(), "0"); // what the database gets
        EXPECT_EQ(stored.Hit(1).UncountedIndex(), "T20");
        EXPECT_EQ(stored.Hit(3).UncountedIndex(), "");
        // For example, ThreeO1DOut with D5: 301 - 10 - 60 = 231. Elimination counts upward, so D1
        // gives 2 + 60 = 62.
        EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Points(),
            c.className == std::string("Elimination") ? 2 * BaseValueOf(c.opening) + 60
                                                      : game->StartValue() - 2 * BaseValueOf(c.opening) - 60);
    }
}

// Bob starts every leg of the match at 60, Ann at 301 double out; Bob wins
// the first two legs with LS20 D20, the route his score asks for.
TEST(MatchController, HandicapsStartEveryLegAndShowInTheState)
{
    auto game = TwoPlayers("ThreeO1DOut");
    ManualClock clock;
    MatchRules rules;
    rules.matchPlay = true;
    rules.legs = 3;
    MatchController match(*game, rules, clock, std::filesystem::path(OCHEBOX_SOURCE_DATA_DIR));
    Handicaps handicaps;
    // Index 1 is Bob. The start of 60 applies again at every leg, and the state shows it as
    // {"start": 60}, with null for Ann.
    handicaps.Set(1, { 60 });
    ASSERT_TRUE(match.SetHandicaps(handicaps));
    for (int leg = 1; leg <= 2; ++leg) {
        const auto state = MatchState(match);
        ASSERT_EQ(state["leg"], leg);
        for (const auto& player : state["players"]) {
            const bool bob = player["nick"] == "Bob";
            EXPECT_EQ(player["points"], bob ? 60 : 301) << leg;
            EXPECT_EQ(player["handicap"], bob ? nlohmann::ordered_json({ { "start", 60 } }) : nullptr) << leg;
        }
        // If Ann starts a leg she misses, so Bob throws at 60 with LS20 D20 as his route.
        if (Starter(match) == "Ann")
            Turn(match, { "0", "0", "0" });
        EXPECT_EQ(match.CheckoutCodes(), (std::array<std::string, 3> { "LS20", "D20", "" })) << leg;
        ASSERT_TRUE(match.EnterDart("LS20"));
        ASSERT_TRUE(match.EnterDart("D20"));
        ASSERT_TRUE(match.Checkin());
        EXPECT_EQ(match.LegsPlayed(), leg);
    }
    EXPECT_EQ(game->PlayerList().Get(0).NickName() == "Bob" ? game->PlayerList().Get(0).Legswon()
                                                            : game->PlayerList().Get(1).Legswon(),
        2);
    // Once darts have been thrown, even an empty set of handicaps is refused.
    EXPECT_EQ(match.SetHandicaps({}).why, "a handicap is given before the first dart of the match");
}

TEST(MatchController, HandicapsAreRefusedWholeWithThePlayersName)
{
    struct Case {
        const char* what;
        const char* game;
        Handicaps handicaps;
        std::string why;
    };
    Handicap marks;
    marks.SetFreeMarks(20, 3);
    Handicaps bobStarts1;
    // Ann's start of 201 is valid, but Bob's 1 is not. The whole set is refused, so Ann stays at
    // the start value, as checked below.
    bobStarts1.Set(0, { 201 });
    bobStarts1.Set(1, { 1 });
    // Players are counted from 1 in the message, so index 2 is "player 3".
    Handicaps third;
    third.Set(2, { 201 });
    Handicaps marksIn501;
    marksIn501.Set(0, marks);
    const Case cases[] = {
        { "a start of 1, after a good one", "ThreeO1DOut", bobStarts1,
            "Bob: a start score must be a whole number from 2 to 301, not 1" },
        { "a third player", "ThreeO1DOut", third, "there is no player 3 for a handicap" },
        { "free marks in 501", "FifeO1DOut", marksIn501,
            "Ann: this game takes a start score as its handicap, not free marks" },
    };
    for (const auto& c : cases) {
        auto game = TwoPlayers(c.game);
        ManualClock clock;
        MatchController match(*game, {}, clock, {});
        EXPECT_EQ(match.SetHandicaps(c.handicaps).why, c.why) << c.what;
        EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Points(), game->StartValue()) << c.what;
    }
    // The computer opponent replays a game from 501; Ann's handicap waits
    // for the whole list to be taken.
    auto withComputer = AnnAndComputer("practice_501vsComputer");
    ManualClock computerClock;
    MatchController against(*withComputer, {}, computerClock, {});
    Handicaps both;
    both.Set(0, { 401 });
    both.Set(1, { 401 });
    EXPECT_EQ(against.SetHandicaps(both).why,
        "Computer: the computer opponent replays a whole game of its own and takes no handicap");
    EXPECT_EQ(withComputer->PlayerList().Get(0).MyThrowList().Points(), 501);
    // Clearing the computer's entry lets Ann's 401 through, replacing the 501 the game started at.
    both.Set(1, {});
    EXPECT_TRUE(against.SetHandicaps(both));
    EXPECT_EQ(withComputer->PlayerList().Get(0).MyThrowList().Points(), 401);

    auto game = TwoPlayers();
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    ASSERT_TRUE(match.EnterDart("T20"));
    Handicaps late;
    late.Set(1, { 201 });
    EXPECT_EQ(match.SetHandicaps(late).why, "a handicap is given before the first dart of the match");
}

// Bob has three free marks on 20 in cut throat: Ann's 20s take nothing off
// him, his own single on 20 scores at once, and undo leaves the free marks.
TEST(MatchController, FreeMarksStayThroughUndoAndShowInTheState)
{
    auto game = TwoPlayers("CricketGame");
    game->SetProperty("CutThroat", "1");
    game->InitGame();
    game->StartNewGame();
    ManualClock clock;
    MatchController match(*game, {}, clock, {});
    Handicap marks;
    marks.SetFreeMarks(20, 3);
    marks.SetFreeMarks(19, 1);
    Handicaps handicaps;
    handicaps.Set(1, marks);
    ASSERT_TRUE(match.SetHandicaps(handicaps));
    EXPECT_EQ(MatchState(match)["players"][1]["handicap"],
        nlohmann::ordered_json::parse(R"({"freeMarks": {"20": 3, "19": 1}})"));
    EXPECT_EQ(MatchState(match)["players"][0]["handicap"], nullptr);
    // Ann's six marks on 20 close it for her, but Bob already has 20 closed by his free marks, so
    // nothing scores on him.
    Turn(match, { "T20", "T20", "0" });
    const ThrowListClass& ann = game->PlayerList().Get(0).MyThrowList();
    const ThrowListClass& bob = game->PlayerList().Get(1).MyThrowList();
    EXPECT_EQ(bob.Points(), 0);
    // Bob's single on 20 makes four marks, but Ann has 20 closed, so she gets no points. His MPR
    // is 1.0 from one mark in one turn, without the free marks.
    Turn(match, { "LS20", "0", "0" });
    EXPECT_EQ(bob.GetHits(20, true), 4);
    EXPECT_EQ(ann.Points(), 0) << "Ann has 20 closed: nothing is taken off her";
    EXPECT_DOUBLE_EQ(bob.MPR(), 1.0);
    ASSERT_TRUE(match.Undo());
    ASSERT_TRUE(match.Undo());
    // After both turns are taken back nothing is left to undo, and the free marks on 20 and 19
    // remain as they were set.
    EXPECT_FALSE(match.Undo());
    EXPECT_EQ(ann.Count() + bob.Count(), 0);
    EXPECT_EQ(bob.GetHits(20, true), 3);
    EXPECT_EQ(bob.GetHits(19, true), 1);
    EXPECT_EQ(MatchState(match)["players"][1]["handicap"]["freeMarks"]["20"], 3);
}
