/*
 * Maps the Yes/No question onto retry results: Yes gives mrRetry, No gives mrIgnore, anything else
 * mrCancel.
 */
#include "widgets/dialogservice.h"

namespace ochebox {

int DialogService::ShowRetryDlg(const QString& title, const QString& message, const QString&, const QString&)
{
    const int answer = ShowYesNoMsgDlg(title, message, TMsgDlgType::mtError);
    if (answer == mrYes)
        return mrRetry;
    return answer == mrNo ? mrIgnore : mrCancel;
}

} // namespace ochebox
