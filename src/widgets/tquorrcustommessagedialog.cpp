/*
 * Builds, shows and discards a TCustomMessageDialog for each message call. The static Show
 * functions pick a button set and pass it to VCLMessageDlgStub, or, for Retry and Ignore, fill the
 * dialog themselves. Either way the caption, button texts and widths are set before MessageDlg
 * runs and returns the result. Every translated text comes through Tr, so a null translation
 * object gives empty strings; the code then puts a fixed name in place of an empty caption and
 * ButtonName in place of an empty button text. A hook from the caller is set on the dialog before
 * it is shown.
 */
#include "widgets/tquorrcustommessagedialog.h"

#include "support/translate.h"

namespace ochebox {

// Converts the std::string that GetTranslation returns. A null tr skips the lookup and yields an
// empty QString.
QString Tr(const Translate* tr, const char* key)
{
    return tr ? QString::fromStdString(tr->GetTranslation(key)) : QString();
}

TQuorrCustomMessageDialog::TQuorrCustomMessageDialog(const Translate* tr)
{
    SetActionCaption(Tr(tr, "strBittetreffenSieeineAuswahl"));
}

QString TQuorrCustomMessageDialog::MsgDlgTypeToString(const Translate* tr, TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return Tr(tr, "strWarnung");
    case TMsgDlgType::mtError:
        return Tr(tr, "strFehler");
    case TMsgDlgType::mtInformation:
        return Tr(tr, "strHinweis");
    case TMsgDlgType::mtConfirmation:
        return Tr(tr, "StrBestaetigung");
    // mtCustom leaves the switch, so it shares the fallback title below with any value that no
    // case names.
    case TMsgDlgType::mtCustom:
        break;
    }
    // Reached for mtCustom and for any type value outside the named cases.
    return Tr(tr, "strOchelot");
}

int TQuorrCustomMessageDialog::VCLMessageDlgStub(const Translate* tr, const QString& sMessage, TMsgDlgType DialogType,
    const QString& Title, const TMsgDlgButtons& buttons, const ExecHook& hook)
{
    // A stack object, so the dialog lives only for this call and is destroyed after MessageDlg
    // returns.
    TQuorrCustomMessageDialog dialog(tr);
    if (hook)
        dialog.SetExecHook(hook);
    // A caller's Title wins. Only an empty Title falls back to the type's translated title, and
    // that title may itself be empty.
    QString caption = Title.isEmpty() ? MsgDlgTypeToString(tr, DialogType) : Title;
    // Without a usable translation (a damaged file, a message before it is read)
    // the dialog still names itself and its buttons.
    dialog.SetCaption(caption.isEmpty() ? QStringLiteral("Ochebox") : caption);
    // Only these four buttons get translated texts. Texts and widths are set for all four even
    // when buttons holds fewer, for example OK alone.
    const std::pair<TMsgDlgBtn, const char*> texts[]
        = { { mbYes, "strJa" }, { mbNo, "strNein" }, { mbCancel, "strAbbrechen" }, { mbOK, "strOK" } };
    for (const auto& [kind, key] : texts) {
        const QString text = Tr(tr, key);
        // Example: with tr null, Tr returns an empty string, so mbYes is labelled with
        // ButtonName(mbYes).
        dialog.SetButtonText(kind, text.isEmpty() ? QString::fromLatin1(ButtonName(kind)) : text);
        dialog.SetButtonWidth(kind, MinButtonWidth);
    }
    // Returns what MessageDlg yields for the requested buttons.
    return dialog.MessageDlg(sMessage, DialogType, buttons);
}

int TQuorrCustomMessageDialog::ShowRetryIgnoreDlg(const Translate* tr, const QString& Title, const QString& sMessage,
    TMsgDlgType DialogType, const QString& retryText, const QString& ignoreText, const ExecHook& hook)
{
    TQuorrCustomMessageDialog dialog(tr);
    if (hook)
        dialog.SetExecHook(hook);
    // Uses the same caption fallback as VCLMessageDlgStub.
    const QString caption = Title.isEmpty() ? MsgDlgTypeToString(tr, DialogType) : Title;
    dialog.SetCaption(caption.isEmpty() ? QStringLiteral("Ochebox") : caption);
    // The Retry and Ignore texts come from the caller, not from tr. An empty one falls back to the
    // button's ButtonName.
    dialog.SetButtonText(mbRetry, retryText.isEmpty() ? QString::fromLatin1(ButtonName(mbRetry)) : retryText);
    dialog.SetButtonText(mbIgnore, ignoreText.isEmpty() ? QString::fromLatin1(ButtonName(mbIgnore)) : ignoreText);
    dialog.SetButtonWidth(mbRetry, MinButtonWidth);
    dialog.SetButtonWidth(mbIgnore, MinButtonWidth);
    // Only Retry and Ignore are offered, whatever the DialogType is.
    return dialog.MessageDlg(sMessage, DialogType, { mbRetry, mbIgnore });
}

int TQuorrCustomMessageDialog::ShowYesNoMsgDlg(
    const Translate* tr, const QString& Title, const QString& sMessage, TMsgDlgType DialogType, const ExecHook& hook)
{
    // The four Show wrappers differ only in the button set. Note that the argument order changes
    // here: Title moves after DialogType.
    return VCLMessageDlgStub(tr, sMessage, DialogType, Title, { mbYes, mbNo }, hook);
}

int TQuorrCustomMessageDialog::ShowYesNoCancelDlg(
    const Translate* tr, const QString& Title, const QString& sMessage, TMsgDlgType DialogType, const ExecHook& hook)
{
    return VCLMessageDlgStub(tr, sMessage, DialogType, Title, { mbYes, mbNo, mbCancel }, hook);
}

int TQuorrCustomMessageDialog::ShowOKCancelMsgDlg(
    const Translate* tr, const QString& Title, const QString& sMessage, TMsgDlgType DialogType, const ExecHook& hook)
{
    return VCLMessageDlgStub(tr, sMessage, DialogType, Title, { mbOK, mbCancel }, hook);
}

int TQuorrCustomMessageDialog::ShowOKMsgDlg(
    const Translate* tr, const QString& Title, const QString& sMessage, TMsgDlgType DialogType, const ExecHook& hook)
{
    return VCLMessageDlgStub(tr, sMessage, DialogType, Title, { mbOK }, hook);
}

} // namespace ochebox
