/*
 * Implements the dialog service with real windows: message calls go to TQuorrCustomMessageDialog
 * with the service's translation object, file choice to the platform file dialog, and addresses to
 * the desktop. Before a local file or folder is opened on a Linux desktop, xdg-mime is asked
 * whether a default program is set for its type.
 */
#include "widgets/quorrdialogservice.h"

#include "widgets/tquorrcustommessagedialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace ochebox {

namespace {

// On a Linux desktop the opener starts even when no program takes the file,
// and fails later where nobody sees it; ask the desktop's choice first. Where
// that cannot be asked, the opener decides.
bool DesktopHasProgramFor(const QString& localPath)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString type = QFileInfo(localPath).isDir() ? QStringLiteral("inode/directory")
                                                      : QMimeDatabase().mimeTypeForFile(localPath).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), { QStringLiteral("query"), QStringLiteral("default"), type });
    // If xdg-mime cannot be started, runs longer than three seconds or crashes, the answer is
    // unknown and the opener is left to decide.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit)
        return true;
    // A nonzero exit also counts as unknown; only a successful query that prints nothing means no
    // program is set.
    return query.exitCode() != 0 || !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(localPath);
    return true;
#endif
}

} // namespace

void QuorrDialogService::ShowMessage(const QString& text)
{
    // A plain message has no kind of its own: mtCustom, with the application's name as title and
    // one OK button.
    TQuorrCustomMessageDialog::VCLMessageDlgStub(
        FTranslate, text, TMsgDlgType::mtCustom, QApplication::applicationName(), { mbOK });
}

int QuorrDialogService::ShowYesNoMsgDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    return TQuorrCustomMessageDialog::ShowYesNoMsgDlg(FTranslate, title, message, type);
}

int QuorrDialogService::ShowYesNoCancelDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    return TQuorrCustomMessageDialog::ShowYesNoCancelDlg(FTranslate, title, message, type);
}

int QuorrDialogService::ShowOKCancelMsgDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    return TQuorrCustomMessageDialog::ShowOKCancelMsgDlg(FTranslate, title, message, type);
}

int QuorrDialogService::ShowOKMsgDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    return TQuorrCustomMessageDialog::ShowOKMsgDlg(FTranslate, title, message, type);
}

int QuorrDialogService::ShowRetryDlg(
    const QString& title, const QString& message, const QString& retryText, const QString& giveUpText)
{
    // Replaces the base class's Yes/No fallback with a dialog that shows the caller's two button
    // texts.
    return TQuorrCustomMessageDialog::ShowRetryIgnoreDlg(
        FTranslate, title, message, TMsgDlgType::mtError, retryText, giveUpText);
}

int QuorrDialogService::ExecDialog(QDialog& dialog)
{
    return dialog.exec();
}

QString QuorrDialogService::ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

bool QuorrDialogService::OpenUrl(const QString& url)
{
    // fromUserInput turns a bare path into a file URL, so local paths reach the check; web
    // addresses skip it.
    const QUrl target = QUrl::fromUserInput(url);
    if (target.isLocalFile() && !DesktopHasProgramFor(target.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(target);
}

} // namespace ochebox
