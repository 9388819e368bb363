#pragma once

#include "screens/gamescreenservices.h"

#include <memory>

namespace ochebox {

class CallFormMessages;
class MultimediaSoundPlayer;
class QuorrDialogService;
class SummaryWindowPresenter;

// The services a game screen uses in the program, owned in one place: the
// message dialogs, timed message windows, sounds through Qt Multimedia and the
// summary window. The start screen keeps one and hands Services() to each game
// screen.
class DesktopScreenServices {
public:
    // tr: the translation object; not owned, may be null, must outlive this.
    explicit DesktopScreenServices(const Translate* tr);
    ~DesktopScreenServices();
    DesktopScreenServices(const DesktopScreenServices&) = delete;
    DesktopScreenServices& operator=(const DesktopScreenServices&) = delete;

    // Pointers into this object; valid while it lives.
    GameScreenServices Services() const;

private:
    const Translate* FTranslate;
    std::unique_ptr<QuorrDialogService> FDialogs;
    std::unique_ptr<CallFormMessages> FMessages;
    std::unique_ptr<MultimediaSoundPlayer> FSounds;
    std::unique_ptr<SummaryWindowPresenter> FSummary;
};

} // namespace ochebox
