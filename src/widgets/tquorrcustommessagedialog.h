#pragma once

#include "widgets/tcustommessagedialog.h"

#include <QString>

namespace ochebox {

class Translate;

// The message dialogs the screens show: translated button texts, each button at
// least 100 pixels wide, and a default title per dialog type. Every operation
// creates one dialog, shows it and releases it. tr may be null: texts are then
// empty, as for missing translations. hook, when set, replaces showing the
// dialog modally (tests).
class TQuorrCustomMessageDialog : public TCustomMessageDialog {
public:
    // A dialog whose choice list caption is the translation of
    // "strBittetreffenSieeineAuswahl".
    explicit TQuorrCustomMessageDialog(const Translate* tr);

    // The translated default title of a dialog type: "strWarnung", "strFehler",
    // "strHinweis", "StrBestaetigung", "strOchelot" for types 0 to 4.
    static QString MsgDlgTypeToString(const Translate* tr, TMsgDlgType type);

    // Yes ("strJa") and No ("strNein"); returns mrYes, mrNo, or mrCancel when the
    // window is closed otherwise.
    static int ShowYesNoMsgDlg(const Translate* tr, const QString& Title, const QString& sMessage,
        TMsgDlgType DialogType, const ExecHook& hook = {});
    // Yes, No and Cancel ("strAbbrechen").
    static int ShowYesNoCancelDlg(const Translate* tr, const QString& Title, const QString& sMessage,
        TMsgDlgType DialogType, const ExecHook& hook = {});
    // OK ("strOK") and Cancel.
    static int ShowOKCancelMsgDlg(const Translate* tr, const QString& Title, const QString& sMessage,
        TMsgDlgType DialogType, const ExecHook& hook = {});
    // OK only.
    static int ShowOKMsgDlg(const Translate* tr, const QString& Title, const QString& sMessage, TMsgDlgType DialogType,
        const ExecHook& hook = {});
    // Any set of buttons; Yes, No, Cancel and OK get their translated texts and
    // widths. An empty Title gives the type's title.
    static int VCLMessageDlgStub(const Translate* tr, const QString& sMessage, TMsgDlgType DialogType,
        const QString& Title, const TMsgDlgButtons& buttons, const ExecHook& hook = {});

    // Two buttons of the caller's texts: Retry (retryText) and Ignore
    // (ignoreText); returns mrRetry, mrIgnore, or mrCancel when the window is
    // closed otherwise.
    static int ShowRetryIgnoreDlg(const Translate* tr, const QString& Title, const QString& sMessage,
        TMsgDlgType DialogType, const QString& retryText, const QString& ignoreText, const ExecHook& hook = {});

    static constexpr int MinButtonWidth = 100;
};

// The translation of a key as a QString; empty without a translation object.
QString Tr(const Translate* tr, const char* key);

} // namespace ochebox
