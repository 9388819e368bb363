#include "screens/callformmessages.h"

#include "screens/tcallform.h"

namespace ochebox {

void CallFormMessages::TimeMessage(QWidget* parent, const QString& line1, const QString& line2, int milliseconds)
{
    TCallForm form(parent);
    form.SetLines(line1, line2);
    form.ShowFor(milliseconds);
}

} // namespace ochebox
