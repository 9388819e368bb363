// The computer opponent on screen plays at the level it was set to, whatever
// the size of the drawn board: its darts land in the hit map, not in pixels.
#include "screenfakes.h"

#include "rules/computerplayerclass.h"
#include "rules/countdowngame.h"
#include "rules/seededrandom.h"
#include "screens/gameformfactory.h"
#include "screens/tgameformbase.h"

#include <QAbstractButton>

#include <numeric>

using namespace ochebox;

class TestComputerLevel : public QObject {
    Q_OBJECT
private slots:
    void levelHoldsAtEveryBoardSize();
};

namespace {

constexpr int kLevel = 50;
constexpr int kLegs = 30;

// One leg of "501 against the computer": the computer throws first and plays
// its whole game while the person scores single ones. The computer's average.
double PlayLeg(ScreenWorld& world, QSize size, std::uint64_t seed)
{
    auto game = std::make_unique<practice_501vsComputer>();
    auto computer = std::make_unique<ComputerPlayerClass>(
        world.dataDir.toStdString(), "The Machine", std::make_shared<SeededRandom>(seed));
    computer->SetcompSoloGame(true);
    computer->SetTimespan(0);
    double scatter = 0.0;
    if (!computer->prepareGame(world.dataDir.toStdString(), "A-ID", kLevel, 4, 4, false, scatter))
        return -1.0;
    computer->SetAbweichung(scatter);
    ComputerPlayerClass* cpu = computer.get();
    game->PlayerList().Add(std::move(computer));
    game->PlayerList().Add(Person("A-ID", "Ann"));
    game->InitGame();
    game->StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, world.Settings(), world.Services(), nullptr);
    if (!screen || !ShowScreen(*screen, size))
        return -1.0;
    world.dialogs.answers = { mrNo };
    for (int step = 0; step < 2000 && screen->isVisible(); ++step) {
        if (screen->Computeratthrow()) {
            QTest::qWait(1);
            continue;
        }
        Darts(*screen, { "SS1", "SS1", "SS1" });
        screen->CheckinButton()->click();
    }
    return cpu->MyThrowList().Points() == 0 ? cpu->MyThrowList().Average() : -1.0;
}

} // namespace

void TestComputerLevel::levelHoldsAtEveryBoardSize()
{
    ScreenWorld world(QStringLiteral("computerlevel"));
    QVERIFY(QFile::copy(QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("ki.ini"),
        world.dataDir + QStringLiteral("ki.ini")));
    std::vector<double> first;
    for (const QSize size : { QSize(1024, 700), QSize(1920, 1080), QSize(3840, 2160) }) {
        std::vector<double> averages;
        for (int leg = 0; leg < kLegs; ++leg) {
            const double average = PlayLeg(world, size, 1000 + static_cast<std::uint64_t>(leg));
            QVERIFY2(average > 0.0, qPrintable(QStringLiteral("leg %1 at %2x%3 unfinished").arg(leg).arg(size.width()).arg(size.height())));
            averages.push_back(average);
        }
        const double mean = std::accumulate(averages.begin(), averages.end(), 0.0) / kLegs;
        qInfo("%dx%d: the computer at %d averaged %.2f over %d legs", size.width(), size.height(), kLevel, mean, kLegs);
        QVERIFY2(std::abs(mean - kLevel) <= 3.0, qPrintable(QString::number(mean)));
        // Every dart lands where it landed on the other boards.
        if (first.empty())
            first = averages;
        QCOMPARE(averages, first);
    }
}

QTEST_MAIN(TestComputerLevel)
#include "test_computerlevel.moc"
