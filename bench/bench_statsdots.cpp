// Drawing the dots of an aim-and-hit row on the statistics screen's board: one
// row holding 100,000 darts, drawn (the row's points turned into marks) and
// painted at the size of a full HD window.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_statsdots

#include "persistence/database.h"
#include "persistence/einfuegen.h"
#include "persistence/statssummary.h"
#include "rules/throwclass.h"
#include "screens/tboardwidget.h"
#include "stats/tfrmstats.h"
#include "support/daynumber.h"
#include "support/guid.h"
#include "widgets/dialogservice.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTreeWidget>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

using namespace ochebox;

namespace {

class NoDialogs : public DialogService {
public:
    void SetTranslation(const Translate*) override { }
    void ShowMessage(const QString&) override { }
    int ShowYesNoMsgDlg(const QString&, const QString&, TMsgDlgType) override { return mrNo; }
    int ShowYesNoCancelDlg(const QString&, const QString&, TMsgDlgType) override { return mrNo; }
    int ShowOKCancelMsgDlg(const QString&, const QString&, TMsgDlgType) override { return mrCancel; }
    int ShowOKMsgDlg(const QString&, const QString&, TMsgDlgType) override { return mrOk; }
    int ExecDialog(QDialog&) override { return 0; }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QString&) override { return false; }
};

struct Screen {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "ochebox-bench-dots";
    std::unique_ptr<Database> db;
    NoDialogs dialogs;
    std::unique_ptr<TfrmStats> form;

    Screen()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        db = Database::Open(folder.string() + "/");
        const std::string player = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
        std::mt19937 rng(7);
        std::normal_distribution<double> spread(0.0, 30.0);
        {
            // A bulk load: the per-game digest is built once at the end.
            StatsSummary::Drop(db->Sql());
            SQLite::Transaction transaction(db->Connection());
            const std::string game = NewGuid();
            std::string last;
            for (int t = 0; t < 33334; ++t) {
                Throwclass turn;
                turn.SetID(NewGuid());
                turn.SetTocount(true);
                for (int d = 1; d <= 3; ++d) {
                    turn.Hit(d).SetHitIndex("T20");
                    turn.Hit(d).SetAimIndex("T20");
                    // Spread like a player's darts at T20: 30 hit-map pixels either way.
                    turn.Hit(d).SetXHit(std::clamp(static_cast<int>(std::lround(spread(rng))) + 330, 0, 658));
                    turn.Hit(d).SetYHit(std::clamp(static_cast<int>(std::lround(spread(rng))) + 170, 0, 649));
                    turn.Hit(d).SettoCount(1);
                }
                Einfuegen::AddThrow(*db, turn, game, player);
                last = turn.ID();
            }
            Einfuegen::NewGame(*db, game, "const501dout", EncodeDayNumber(2026, 5, 2, 12), last);
            transaction.commit();
            StatsSummary::Ensure(db->Sql());
        }
        form = std::make_unique<TfrmStats>(QString::fromStdString(folder.string() + "/"), *db, dialogs, nullptr,
                                           QStringLiteral("bulladv"));
        form->SetStatsType(4);
        form->SetAimAndHitKind(true);
        form->SetStartDate(QDate(2026, 5, 2));
        form->SetEndDate(QDate(2026, 5, 2));
        form->SelectPlayerByNickname(QStringLiteral("Ann"));
        form->resize(1920, 1080);
        form->show();
        QApplication::processEvents();
        form->RefreshStats();
    }
    ~Screen()
    {
        form.reset();
        db.reset();
        std::filesystem::remove_all(folder);
    }
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

// The dots of the selected row read from the row and handed to the board (what a
// row selection or a dart check box does).
void BM_DrawDots100k(benchmark::State& state)
{
    Screen& s = TheScreen();
    for (auto _ : state)
        s.form->DrawDots();
    state.counters["dots"] = static_cast<double>(s.form->Dots().size());
}
BENCHMARK(BM_DrawDots100k)->Unit(benchmark::kMillisecond);

// The same and the board painted with its 100,000 dots.
void BM_DrawAndPaintDots100k(benchmark::State& state)
{
    Screen& s = TheScreen();
    for (auto _ : state) {
        s.form->DrawDots();
        benchmark::DoNotOptimize(s.form->Board()->grab()); // the board with its dots, painted
    }
    state.counters["dots"] = static_cast<double>(s.form->Dots().size());
}
BENCHMARK(BM_DrawAndPaintDots100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheScreen().form.reset();
    return 0;
}
