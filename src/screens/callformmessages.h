#pragma once

#include "screens/tcallform.h"
#include "screens/timedmessages.h"

#include <QPointer>

namespace ochebox {

// Timed messages shown in a TCallForm, created for each message and released
// when it closes. The form takes no input: clicks and keys reach the screen
// behind it, which closes the message when a dart comes in.
class CallFormMessages : public TimedMessages {
public:
    void TimeMessage(QWidget* parent, const QString& line1, const QString& line2, int milliseconds) override;
    void CloseMessage() override;

private:
    QPointer<TCallForm> FShowing;
};

} // namespace ochebox
