#pragma once

#include <QString>

class QWidget;

namespace ochebox {

// Where a game screen shows its timed messages: the two large lines that close
// themselves after a while (the score of a turn, the next player, a won leg).
// The program shows a message window over the screen that lets clicks and keys
// through to it (TimeMessage returns when the time is up or CloseMessage is
// called); tests record the lines.
class TimedMessages {
public:
    virtual ~TimedMessages() = default;
    // Shows line1 and line2 for milliseconds and returns once the message is gone.
    // An empty line2 gives a one-line message. parent: the screen asking (may be null).
    virtual void TimeMessage(QWidget* parent, const QString& line1, const QString& line2, int milliseconds) = 0;
    // Closes the message showing now, if any: TimeMessage returns at once. The
    // screen calls it when a dart comes in while the message shows.
    virtual void CloseMessage() { }
};

} // namespace ochebox
