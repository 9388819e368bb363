#pragma once

class QWidget;

namespace ochebox {

class DialogService;
class SoundPlayer;
class SummaryPresenter;
class TimedMessages;
class Translate;

// The outside connections of a game screen, handed over by the start screen.
// None is owned by the screen; each must outlive it. A null translation shows
// empty captions; a null dialog service answers every question with Cancel (an
// abort then keeps playing, the continue question ends); a null message or
// sound service shows or plays nothing; without a summary presenter the
// continue question is asked instead of the summary.
struct GameScreenServices {
    const Translate* translate = nullptr;
    DialogService* dialogs = nullptr;
    TimedMessages* messages = nullptr;
    SoundPlayer* sounds = nullptr;
    SummaryPresenter* summary = nullptr;
};

} // namespace ochebox
