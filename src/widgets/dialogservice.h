#pragma once

#include "widgets/msgdlg.h"

#include <QString>

class QDialog;
class QWidget;

namespace ochebox {

class Translate;

// Where the screens show their modal dialogs and messages: the message dialogs
// in the program, a fake that answers and records in tests.
class DialogService {
public:
    virtual ~DialogService() = default;

    // The translation object whose texts the dialogs use; not owned; may be null.
    virtual void SetTranslation(const Translate* tr) = 0;

    // A plain message with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The message dialogs; each returns the modal result (TModalResult).
    virtual int ShowYesNoMsgDlg(const QString& title, const QString& message, TMsgDlgType type) = 0;
    virtual int ShowYesNoCancelDlg(const QString& title, const QString& message, TMsgDlgType type) = 0;
    virtual int ShowOKCancelMsgDlg(const QString& title, const QString& message, TMsgDlgType type) = 0;
    virtual int ShowOKMsgDlg(const QString& title, const QString& message, TMsgDlgType type) = 0;
    // An error with two ways on: retryText (returns mrRetry) and giveUpText
    // (mrIgnore); closing the window otherwise gives mrCancel. By default it asks
    // a Yes/No question, Yes meaning to try again.
    virtual int ShowRetryDlg(
        const QString& title, const QString& message, const QString& retryText, const QString& giveUpText);

    // Shows a dialog of the screens (player dialog, language dialog, game screen)
    // modally; returns its result code.
    virtual int ExecDialog(QDialog& dialog) = 0;

    // Lets the user choose a file to open; empty when none was chosen.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) = 0;

    // Opens an address (a download page, a guide) with the desktop's default program.
    virtual bool OpenUrl(const QString& url) = 0;
};

} // namespace ochebox
