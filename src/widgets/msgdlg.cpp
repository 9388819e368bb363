/*
 * Looks up a button kind's name and modal result in two tables ordered like TMsgDlgBtn, so kind 5
 * (mbRetry) gives "Retry" and mrRetry.
 */
#include "widgets/msgdlg.h"

namespace ochebox {

namespace {

constexpr const char* kButtonNames[]
    = { "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help" };
constexpr int kButtonResults[]
    = { mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp };

} // namespace

const char* ButtonName(int kind)
{
    return kind >= 0 && kind <= mbHelp ? kButtonNames[kind] : "";
}

int ButtonResult(int kind)
{
    return kind >= 0 && kind <= mbHelp ? kButtonResults[kind] : mrNone;
}

} // namespace ochebox
