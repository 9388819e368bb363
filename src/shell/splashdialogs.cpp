/*
 * Wraps another dialog service: every Show call, ExecDialog and ChooseOpenFile first hide the
 * splash, then forward their arguments unchanged and return the inner result. SetTranslation and
 * OpenUrl forward without touching the splash.
 */
#include "shell/splashdialogs.h"

namespace ochebox {

SplashDialogs::SplashDialogs(DialogService& inner, QWidget* splash)
    : FInner(inner)
    , FSplash(splash)
{
}

void SplashDialogs::HideSplash()
{
    // QPointer becomes null once the splash widget is deleted. FHidden is set only when this call
    // actually hid a visible splash, so a splash closed by other means leaves SplashHidden false.
    if (FSplash && FSplash->isVisible()) {
        FSplash->hide();
        FHidden = true;
    }
}

void SplashDialogs::SetTranslation(const Translate* tr)
{
    FInner.SetTranslation(tr);
}

void SplashDialogs::ShowMessage(const QString& text)
{
    HideSplash();
    FInner.ShowMessage(text);
}

int SplashDialogs::ShowYesNoMsgDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    HideSplash();
    return FInner.ShowYesNoMsgDlg(title, message, type);
}

int SplashDialogs::ShowYesNoCancelDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    HideSplash();
    return FInner.ShowYesNoCancelDlg(title, message, type);
}

int SplashDialogs::ShowOKCancelMsgDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    HideSplash();
    return FInner.ShowOKCancelMsgDlg(title, message, type);
}

int SplashDialogs::ShowOKMsgDlg(const QString& title, const QString& message, TMsgDlgType type)
{
    HideSplash();
    return FInner.ShowOKMsgDlg(title, message, type);
}

int SplashDialogs::ShowRetryDlg(
    const QString& title, const QString& message, const QString& retryText, const QString& giveUpText)
{
    HideSplash();
    return FInner.ShowRetryDlg(title, message, retryText, giveUpText);
}

int SplashDialogs::ExecDialog(QDialog& dialog)
{
    HideSplash();
    return FInner.ExecDialog(dialog);
}

QString SplashDialogs::ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter)
{
    HideSplash();
    return FInner.ChooseOpenFile(parent, title, filter);
}

bool SplashDialogs::OpenUrl(const QString& url)
{
    return FInner.OpenUrl(url);
}

} // namespace ochebox
