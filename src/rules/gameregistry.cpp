/*
 * Creates a game object from its stored class name. A function-local table pairs each name with a
 * factory function stamped out from one template. CreateGameByClassName scans the table in its
 * fixed order and returns a new object from the first row whose name matches exactly, or null when
 * no row matches.
 */
#include "rules/gameregistry.h"

#include "rules/bobs27.h"
#include "rules/checkoutgamepractice.h"
#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/elimination.h"
#include "rules/freepractice.h"
#include "rules/highscore.h"
#include "rules/roundtheboard.h"
#include "rules/segmentclass.h"
#include "rules/selfpractice.h"
#include "rules/shanghai.h"
#include "rules/splitscore.h"
#include "rules/tamrinpractice.h"

namespace ochebox {

namespace {

// Each instantiation is a plain function with the shared signature, so every table row can hold
// its factory as a function pointer; the new object is returned through its base class.
template <typename Game>
std::unique_ptr<BaseGameClass> Make()
{
    return std::make_unique<Game>();
}

} // namespace

const std::vector<GameClassEntry>& GameClasses()
{
    // Built once, on the first call (function-local static initialisation is thread-safe), and
    // kept until the program ends. The string_view names point at string literals, so they stay
    // valid. A new game needs both a row here and its header include above.
    static const std::vector<GameClassEntry> classes = {
        {"ThreeO1SOut", &Make<ThreeO1SOut>},
        {"ThreeO1DOut", &Make<ThreeO1DOut>},
        {"FifeO1SOut", &Make<FifeO1SOut>},
        {"FifeO1DOut", &Make<FifeO1DOut>},
        {"practice_FifeO1DOut", &Make<practice_FifeO1DOut>},
        {"practice_501vsComputer", &Make<practice_501vsComputer>},
        {"practice_computerAVG", &Make<practice_computerAVG>},
        {"practice_computerBEST", &Make<practice_computerBEST>},
        {"CheckOut", &Make<CheckOut>},
        {"CheckOutDummy", &Make<CheckOutDummy>},
        {"Lasvegas", &Make<Lasvegas>},
        {"CricketGame", &Make<CricketGame>},
        {"CricketGameMaster", &Make<CricketGameMaster>},
        {"CricketGamePractice", &Make<CricketGamePractice>},
        {"Elimination", &Make<Elimination>},
        {"Highscore", &Make<Highscore>},
        {"CheckoutgamePractice", &Make<CheckoutgamePractice>},
        {"RoundtheBoards", &Make<RoundtheBoards>},
        {"RoundtheBoardD", &Make<RoundtheBoardD>},
        {"RoundtheBoardDB", &Make<RoundtheBoardDB>},
        {"Shanghai", &Make<Shanghai>},
        {"ShanghaiPractice", &Make<ShanghaiPractice>},
        {"SplitScore", &Make<SplitScore>},
        {"Bobs27", &Make<Bobs27>},
        {"Segment_20", &Make<Segment_20>},
        {"Segment_19", &Make<Segment_19>},
        {"Segment_triple_20", &Make<Segment_triple_20>},
        {"Segment_triple_19", &Make<Segment_triple_19>},
        {"Segment_bulls", &Make<Segment_bulls>},
        {"Segment_D", &Make<Segment_D>},
        {"Segments", &Make<Segments>},
        {"FreePractice", &Make<FreePractice>},
        {"SelfPractice", &Make<SelfPractice>},
        {"TamrinPractice", &Make<TamrinPractice>},
    };
    return classes;
}

std::unique_ptr<BaseGameClass> CreateGameByClassName(std::string_view name)
{
    // Linear scan in table order. The comparison is exact and case-sensitive, so "highscore" finds
    // nothing; if a name appeared twice, the first row would win.
    for (const auto& entry : GameClasses()) {
        if (entry.name == name)
            return entry.create();
    }
    // An unknown or empty name ends here, so callers must check for null before using the result.
    return nullptr;
}

} // namespace ochebox
