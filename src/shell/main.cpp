// The desktop program: splash, data folder, start screen, message loop.
#include "shell/datafolder.h"
#include "shell/enginecomputeropponents.h"
#include "shell/tfsplash.h"
#include "shell/tstartform.h"
#include "widgets/quorrdialogservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>

using namespace ochebox;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ochebox"));
    QApplication::setApplicationVersion(QStringLiteral(OCHEBOX_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));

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

    TStartForm startForm(folder, dialogs);
    EngineComputerOpponents computers(nullptr, &startForm);
    startForm.SetComputerOpponents(&computers);
    splash->stop();
    splash->hide();
    splash->SetInitializationDone(true);
    splash.reset();

    startForm.FormCreate();
    computers.SetTranslation(startForm.Translation());
    startForm.show();
    return app.exec();
}
