#include "widgets/quorrdialogservice.h"

#include "widgets/tquorrcustommessagedialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QUrl>

namespace ochebox {

void QuorrDialogService::ShowMessage(const QString& text)
{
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
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

} // namespace ochebox
