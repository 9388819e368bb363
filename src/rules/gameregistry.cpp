#include "rules/gameregistry.h"

#include "rules/checkoutgamepractice.h"
#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/elimination.h"
#include "rules/highscore.h"

namespace ochebox {

namespace {

template <typename Game>
std::unique_ptr<BaseGameClass> Make()
{
    return std::make_unique<Game>();
}

} // namespace

const std::vector<GameClassEntry>& GameClasses()
{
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
    };
    return classes;
}

std::unique_ptr<BaseGameClass> CreateGameByClassName(std::string_view name)
{
    for (const auto& entry : GameClasses()) {
        if (entry.name == name)
            return entry.create();
    }
    return nullptr;
}

} // namespace ochebox
