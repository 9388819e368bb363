#pragma once

#include "widgets/dialogservice.h"

#include <QPointer>
#include <QWidget>

namespace ochebox {

// The dialog service of the start-up: the start screen is prepared while the
// splash shows, so a question or message of that time (the language at the first
// start, a damaged file) would open under the splash. This service hides the
// splash before any dialog, then passes it on to the real one. Once the splash
// is gone it only passes on.
class SplashDialogs : public DialogService {
public:
    // inner: the real service (not owned, outlives this); splash: may be null.
    SplashDialogs(DialogService& inner, QWidget* splash);

    void SetSplash(QWidget* splash) { FSplash = splash; }
    // True once a dialog hid the splash.
    bool SplashHidden() const { return FHidden; }

    void SetTranslation(const Translate* tr) override;
    void ShowMessage(const QString& text) override;
    int ShowYesNoMsgDlg(const QString& title, const QString& message, TMsgDlgType type) override;
    int ShowYesNoCancelDlg(const QString& title, const QString& message, TMsgDlgType type) override;
    int ShowOKCancelMsgDlg(const QString& title, const QString& message, TMsgDlgType type) override;
    int ShowOKMsgDlg(const QString& title, const QString& message, TMsgDlgType type) override;
    int ShowRetryDlg(
        const QString& title, const QString& message, const QString& retryText, const QString& giveUpText) override;
    int ExecDialog(QDialog& dialog) override;
    QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) override;
    bool OpenUrl(const QString& url) override;

private:
    void HideSplash();

    DialogService& FInner;
    QPointer<QWidget> FSplash;
    bool FHidden = false;
};

} // namespace ochebox
