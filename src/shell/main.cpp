// The desktop program: splash, data folder, start screen, message loop.
#include "persistence/database.h"
#include "persistence/databasebestgamesource.h"
#include "persistence/databaserecorder.h"
#include "shell/databaseplayerstore.h"
#include "shell/datafolder.h"
#include "shell/enginecomputeropponents.h"
#include "shell/gamescreenlauncher.h"
#include "shell/tfsplash.h"
#include "shell/tstartform.h"
#include "widgets/quorrdialogservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QScreen>

#include <cstdio>

using namespace ochebox;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
    // brought up to it. When it cannot be opened the start screen still opens,
    // without players, after saying why.
    std::unique_ptr<Database> database;
    QString databaseError;
    try {
        database = Database::Open(folder.toStdString());
    } catch (const std::exception& e) {
        databaseError = QString::fromUtf8(e.what());
    }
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
    startForm.SetStatisticsDatabase(database.get());
    splash->stop();
    splash->hide();
    splash->SetInitializationDone(true);
    splash.reset();

    startForm.FormCreate();
    computers.SetTranslation(startForm.Translation());
    gameScreens.SetTranslation(startForm.Translation());
    if (!databaseError.isEmpty())
        dialogs.ShowOKMsgDlg(QStringLiteral("dart.mdb"), databaseError, TMsgDlgType::mtError);
    startForm.show();
    return app.exec();
}
