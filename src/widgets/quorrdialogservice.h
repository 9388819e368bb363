/*
 * Declares the dialog service used in the program, which keeps a translation object for the
 * message dialogs and forwards every call to real windows.
 */
#pragma once

#include "widgets/dialogservice.h"

namespace ochebox {

// The dialogs a person answers: message dialogs of TQuorrCustomMessageDialog,
// the platform's file dialog and desktop services.
class QuorrDialogService : public DialogService {
public:
    // Defaults to no translation; the pointer is kept as given, so the object it points to must
    // live as long as the service uses it.
    explicit QuorrDialogService(const Translate* tr = nullptr)
        : FTranslate(tr)
    {
    }

    // Only the pointer is swapped; later dialog calls pass the new one.
    void SetTranslation(const Translate* tr) override { FTranslate = tr; }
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
    const Translate* FTranslate;
};

} // namespace ochebox
