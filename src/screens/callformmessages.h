#pragma once

#include "screens/timedmessages.h"

namespace ochebox {

// Timed messages shown in a TCallForm, created for each message and released
// when it closes.
class CallFormMessages : public TimedMessages {
public:
    void TimeMessage(QWidget* parent, const QString& line1, const QString& line2, int milliseconds) override;
};

} // namespace ochebox
