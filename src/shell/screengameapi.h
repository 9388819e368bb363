#pragma once

#include "api/gameapi.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace ochebox {

class TGameformBase;

// The API over an open game screen's match: a dart from a request is entered
// as a click at that place on the board would be (the right button first for
// its aim, and held while a timed message shows), check-in, undo and taking
// back a dart go to the match as its buttons and keys do, so the screen, the
// recording and the aim-and-hit map cannot tell them apart.
//
// The screen may show a timed message or the summary in answer (each a small
// modal window), so the request is answered first and the screen acts on it
// from the event loop right after, as after a click; a request that the screen
// would not take now is refused with 409 before anything is done.
class ScreenGameApi : public GameApi {
public:
    // screen: not owned; when it goes, the API answers that no game is open.
    explicit ScreenGameApi(TGameformBase* screen);

    nlohmann::ordered_json State() override;
    ApiOutcome Dart(const ApiDart& dart) override;
    ApiOutcome Checkin() override;
    ApiOutcome Undo() override;
    ApiOutcome ClearDart() override;
    ApiOutcome GoOn(bool goOn) override;

private:
    // Why the screen takes no input now (empty when it does).
    std::string Blocked(bool messageBlocks) const;

    QPointer<TGameformBase> FScreen;
};

} // namespace ochebox
