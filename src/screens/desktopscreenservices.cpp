/*
 * Builds and owns the concrete dialog, timed-message, sound and summary services, and hands them
 * out as one GameScreenServices of plain pointers.
 */
#include "screens/desktopscreenservices.h"

#include "screens/callformmessages.h"
#include "screens/multimediasoundplayer.h"
#include "screens/summarywindowpresenter.h"
#include "widgets/quorrdialogservice.h"

namespace ochebox {

// FSummary receives FDialogs.get(), which is valid because FDialogs is declared, and so
// initialised, before FSummary.
DesktopScreenServices::DesktopScreenServices(const Translate* tr)
    : FTranslate(tr)
    , FDialogs(std::make_unique<QuorrDialogService>(tr))
    , FMessages(std::make_unique<CallFormMessages>())
    , FSounds(std::make_unique<MultimediaSoundPlayer>())
    , FSummary(std::make_unique<SummaryWindowPresenter>(tr, FDialogs.get()))
{
}

// Defaulted here, where the service classes are complete types, so the unique_ptr members can
// delete them.
DesktopScreenServices::~DesktopScreenServices() = default;

GameScreenServices DesktopScreenServices::Services() const
{
    return { FTranslate, FDialogs.get(), FMessages.get(), FSounds.get(), FSummary.get() };
}

} // namespace ochebox
