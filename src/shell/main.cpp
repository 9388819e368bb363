// The desktop program: splash, data folder, start screen, message loop.
#include "persistence/database.h"
#include "persistence/databasebestgamesource.h"
#include "persistence/databaserecorder.h"
#include "shell/apihost.h"
#include "shell/databaseplayerstore.h"
#include "shell/databasestartup.h"
#include "shell/datafolder.h"
#include "shell/enginecomputeropponents.h"
#include "shell/gamescreenlauncher.h"
#include "shell/tfsplash.h"
#include "shell/tstartform.h"
#include "widgets/quorrdialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QScreen>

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
        std::fprintf(stderr, "ochebox: %s\nusage: ochebox [--data-dir DIR]\n", qPrintable(error));
        return 2;
    }
    QuorrDialogService dialogs;
    if (!DataFolder::Prepare(folder, DataFolder::ShippedFolder(), &error)) {
        dialogs.ShowOKMsgDlg(QStringLiteral("Ochebox"), error, TMsgDlgType::mtError);
        return 1;
    }

    // The splash shows for three seconds with its bar moving, then the start screen opens.
    auto splash = std::make_unique<TfSplash>();
    if (const QScreen* screen = QApplication::primaryScreen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->show();
    splash->start();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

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

    TStartForm startForm(folder, dialogs);
    EngineComputerOpponents computers(bestGames.get(), &startForm);
    startForm.SetComputerOpponents(&computers);
    // Finished games go into the database through the game screens.
    std::unique_ptr<DatabaseRecorder> recorder;
    if (database)
        recorder = std::make_unique<DatabaseRecorder>(*database);
    GameScreenLauncher gameScreens(dialogs, recorder.get());
    startForm.SetGameScreens(&gameScreens);
    startForm.SetDatabase(players.get());
    startForm.SetStatisticsDatabase(database);
    splash->stop();
    splash->hide();
    splash->SetInitializationDone(true);
    splash.reset();

    startForm.FormCreate();
    computers.SetTranslation(startForm.Translation());
    gameScreens.SetTranslation(startForm.Translation());
    // Remote play: the API server, when switched on in the settings, plays each
    // game screen while it is open.
    ApiHost api(startForm.Options(), DataFolder::ShippedFolder() + QStringLiteral("web"));
    QString apiError;
    const bool apiStarted = api.Apply(&apiError);
    startForm.SetApiHost(&api);
    gameScreens.SetApiHost(&api);
    startForm.show();
    if (!apiStarted)
        dialogs.ShowOKMsgDlg(QStringLiteral("Ochebox"),
                             Tr(startForm.Translation(), "strRemoteFailed") + QStringLiteral("\n") + apiError,
                             TMsgDlgType::mtWarning);
    if (DatabaseStartup::Report(opened, folder, dialogs, startForm.Translation()) > 0)
        startForm.FillPlayerOverview(true, false);
    return app.exec();
}
