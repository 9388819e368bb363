/*
 * Turns the dialog service's message boxes into the game screen's questions, with captions and
 * texts taken from the translation. Each method checks for a dialog service first and returns the
 * cautious answer without one. Without a translation, T returns empty texts.
 */
#include "screens/gamescreenquestions.h"

#include "support/translate.h"
#include "widgets/dialogservice.h"

namespace ochebox {

GameScreenQuestions::GameScreenQuestions(DialogService* dialogs, const Translate* translate)
    : FDialogs(dialogs)
    , FTranslate(translate)
{
}

QString GameScreenQuestions::T(const char* key) const
{
    return FTranslate ? QString::fromStdString(FTranslate->GetTranslation(key)) : QString();
}

bool GameScreenQuestions::RetryStoring(const QString& reason) const
{
    // Only an explicit Retry counts; any other result, or no dialog service, goes on without
    // storing.
    return FDialogs
        && FDialogs->ShowRetryDlg(T("strFehler"), T("StrSpielNichtGespeichert") + QStringLiteral("\n\n") + reason,
               T("StrNochmalVersuchen"), T("StrOhneSpeichernWeiter"))
        == mrRetry;
}

void GameScreenQuestions::GameKept(const QString& file) const
{
    if (FDialogs)
        FDialogs->ShowOKMsgDlg(
            T("strHinweis"), T("StrSpielInDateiGesichert") + QStringLiteral("\n") + file, TMsgDlgType::mtInformation);
}

void GameScreenQuestions::GameLost(const QString& why) const
{
    if (FDialogs)
        FDialogs->ShowOKMsgDlg(T("strFehler"), T("StrSpielDateiFehler") + QStringLiteral("\n") + why, TMsgDlgType::mtError);
}

GameScreenQuestions::Ending GameScreenQuestions::AskEnding(const QString& question) const
{
    if (!FDialogs)
        return Ending::Stay;
    const int answer = FDialogs->ShowYesNoCancelDlg(T("StrBestaetigung"), question, TMsgDlgType::mtConfirmation);
    // Yes records the game and No discards it; Cancel or any other result keeps it going.
    return answer == mrYes ? Ending::Record : answer == mrNo ? Ending::Discard : Ending::Stay;
}

bool GameScreenQuestions::AskGoOn(const QString& gameOverMessage, const QString& question) const
{
    // The game's message and the question share one box, joined by a line break; only Yes means
    // play on.
    return FDialogs
        && FDialogs->ShowYesNoMsgDlg(T("StrBestaetigung"), gameOverMessage + u'\n' + question, TMsgDlgType::mtConfirmation)
        == mrYes;
}

bool GameScreenQuestions::AskRemovePlayer() const
{
    return FDialogs
        && FDialogs->ShowYesNoMsgDlg(T("StrBestaetigung"), T("StrSollDerAusgewählte"), TMsgDlgType::mtConfirmation)
        == mrYes;
}

} // namespace ochebox
