// The desktop program: splash, data folder, start screen, message loop.
#include "persistence/database.h"
#include "persistence/databasebestgamesource.h"
#include "persistence/databaserecorder.h"
#include "shell/apihost.h"
#include "shell/clublink.h"
#include "shell/databaseplayerstore.h"
#include "shell/databasestartup.h"
#include "shell/datafolder.h"
#include "shell/enginecomputeropponents.h"
#include "shell/gamescreenlauncher.h"
#include "shell/splashdialogs.h"
#include "shell/startuptimings.h"
#include "shell/tfsplash.h"
#include "shell/tstartform.h"
#include "widgets/quorrdialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <cstdio>

using namespace ochebox;

namespace {

// The last safety net: an error no handler expected (a database that went away
// in the middle of a read) is shown instead of ending the program, so nothing
// kept in memory is lost with it. The handlers that can do better catch first.
class OcheboxApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            ReportUnexpected(QString::fromUtf8(e.what()));
        } catch (...) {
            ReportUnexpected(QStringLiteral("unknown error"));
        }
        return false;
    }

private:
    void ReportUnexpected(const QString& what)
    {
        if (m_reporting)
            return;
        m_reporting = true;
        QuorrDialogService dialogs;
        dialogs.ShowOKMsgDlg(QStringLiteral("Ochebox"), what, TMsgDlgType::mtError);
        m_reporting = false;
    }

    bool m_reporting = false;
};

} // namespace

int main(int argc, char* argv[])
{
    OcheboxApplication app(argc, argv);
    // "--timings" writes how long each step of the start took.
    StartupTimings timings(QApplication::arguments());
    QApplication::setApplicationName(QStringLiteral("Ochebox"));
    QApplication::setApplicationVersion(QStringLiteral(OCHEBOX_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The desktop entry and icon that an installation puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ochebox.Ochebox"));
    QIcon icon;
    for (const int size : { 32, 64, 256 })
        icon.addFile(QStringLiteral(":/icons/ochebox-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    QString folder;
    QString error;
    if (!DataFolder::Determine(QApplication::arguments(), folder, &error)) {
        std::fprintf(stderr, "ochebox: %s\nusage: ochebox [--data-dir DIR] [--timings]\n", qPrintable(error));
        return 2;
    }
    QuorrDialogService quorrDialogs;
    if (!DataFolder::Prepare(folder, DataFolder::ShippedFolder(), &error)) {
        quorrDialogs.ShowOKMsgDlg(QStringLiteral("Ochebox"), error, TMsgDlgType::mtError);
        return 1;
    }
    timings.Step(QStringLiteral("data folder"));

    // The splash shows for three seconds with its bar moving. The start screen is
    // made ready behind it, and opens as soon as the three seconds are over.
    auto splash = std::make_unique<TfSplash>();
    if (const QScreen* screen = QApplication::primaryScreen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->show();
    splash->start();
    QElapsedTimer wait;
    wait.start();
    QApplication::processEvents(); // the splash on screen before the work
    timings.Step(QStringLiteral("splash shown"));
    // A question or message of the start-up hides the splash first.
    SplashDialogs dialogs(quorrDialogs, splash.get());

    // The database: a missing file is created at the current version, an older one
    // brought up to it. When it cannot be written the program starts read-only
    // (the statistics can be read); when it cannot be opened at all the start
    // screen still opens, without players. Either way it says why.
    DatabaseStartup::Outcome opened = DatabaseStartup::Open(folder);
    Database* database = opened.database.get();
    std::unique_ptr<DatabasePlayerStore> players;
    std::unique_ptr<DatabaseBestGameSource> bestGames;
    if (database) {
        players = std::make_unique<DatabasePlayerStore>(*database);
        bestGames = std::make_unique<DatabaseBestGameSource>(*database);
    }
    timings.Step(QStringLiteral("database opened and upgraded"));

    TStartForm startForm(folder, dialogs);
    EngineComputerOpponents computers(bestGames.get(), &startForm);
    startForm.SetComputerOpponents(&computers);
    // Finished games go into the database through the game screens; with a club
    // server set, to the server, or into the local file's queue while it is away.
    std::unique_ptr<DatabaseRecorder> recorder;
    std::unique_ptr<ClubLink> club;
    if (!opened.clubAddress.isEmpty())
        club = std::make_unique<ClubLink>(
            opened.clubAddress, opened.UsesServer() ? database : nullptr, opened.QueueFile());
    else if (database)
        recorder = std::make_unique<DatabaseRecorder>(*database);
    GameScreenLauncher gameScreens(dialogs, club ? club->Recorder() : recorder.get());
    startForm.SetGameScreens(&gameScreens);
    startForm.SetDatabase(players.get());
    startForm.SetStatisticsDatabase(database);
    timings.Step(QStringLiteral("start screen built"));

    // Options, language, translation, skin, the last game and the player overview.
    startForm.FormCreate();
    computers.SetTranslation(startForm.Translation());
    startForm.SetDatabaseLocation(DatabaseStartup::Location(opened, startForm.Translation()));
    if (club) {
        club->SetTranslation(startForm.Translation());
        QObject::connect(club.get(), &ClubLink::Notice, &startForm, &TStartForm::ShowNotice);
    }
    gameScreens.SetTranslation(startForm.Translation());
    // Remote play: the API server, when switched on in the settings, plays each
    // game screen while it is open.
    ApiHost api(startForm.Options(), DataFolder::ShippedFolder() + QStringLiteral("web"));
    QString apiError;
    const bool apiStarted = api.Apply(&apiError);
    startForm.SetApiHost(&api);
    gameScreens.SetApiHost(&api);
    timings.Step(QStringLiteral("options, translation and player overview"));

    // The rest of the three seconds: waiting in the event loop keeps the splash
    // painted and uses no processor time.
    const qint64 left = 3000 - wait.elapsed();
    if (left > 0 && !dialogs.SplashHidden()) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
        loop.exec();
    }
    timings.Step(QStringLiteral("splash time over"));
    splash->stop();
    splash->hide();
    splash->SetInitializationDone(true);
    dialogs.SetSplash(nullptr);
    splash.reset();

    startForm.show();
    QApplication::processEvents(); // painted once before anything else
    timings.Step(QStringLiteral("start screen shown"));
    if (!apiStarted)
        dialogs.ShowOKMsgDlg(QStringLiteral("Ochebox"),
                             Tr(startForm.Translation(), "strRemoteFailed") + QStringLiteral("\n") + apiError,
                             TMsgDlgType::mtWarning);
    if (DatabaseStartup::Report(opened, folder, dialogs, startForm.Translation()) > 0)
        startForm.FillPlayerOverview(true, false);
    // The games that wait for the club server: sent now and every few minutes.
    if (club)
        club->Start();
    return app.exec();
}
