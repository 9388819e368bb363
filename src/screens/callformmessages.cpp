/*
 * Shows each timed message in a TCallForm held on the stack, and keeps a pointer to it in FShowing
 * so that CloseMessage can end it early.
 */
#include "screens/callformmessages.h"

#include "screens/tcallform.h"

namespace ochebox {

void CallFormMessages::TimeMessage(QWidget* parent, const QString& line1, const QString& line2, int milliseconds)
{
    TCallForm form(parent, TCallForm::LetInputThrough);
    form.SetLines(line1, line2);
    FShowing = &form;
    form.ShowFor(milliseconds);
    // Cleared when ShowFor returns, so a later CloseMessage finds nothing to close.
    FShowing = nullptr;
}

void CallFormMessages::CloseMessage()
{
    if (FShowing)
        FShowing->CloseNow();
}

} // namespace ochebox
