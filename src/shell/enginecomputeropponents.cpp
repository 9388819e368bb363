/*
 * Builds the computer opponent for a practice game. The request's game class selects one of three
 * modes, and the best-game source and timespan are handed over. prepareGame then calibrates the
 * opponent while a wait window is shown, which a callback creates and destroys. A failed
 * preparation returns null; otherwise the deviation that prepareGame wrote into dAbw is stored on
 * the opponent.
 */
#include "shell/enginecomputeropponents.h"

#include "rules/computerplayerclass.h"
#include "widgets/tformwait.h"

#include <QApplication>

namespace ochebox {

std::unique_ptr<Playerclass> EngineComputerOpponents::CreateComputer(const ComputerRequest& request)
{
    auto computer = std::make_unique<ComputerPlayerClass>(request.iniPath.toStdString(), "The Machine");
    computer->SetcompTopGame(request.gameClass == "practice_computerBEST");
    computer->SetcompSoloGame(request.gameClass == "practice_501vsComputer");
    computer->SetcompAVGGame(request.gameClass == "practice_computerAVG");
    computer->SetTimespan(request.FTimespan);
    computer->SetBestGameSource(FBestGames);
    std::unique_ptr<TFormWait> wait;
    // The callback captures wait by reference, so it has to be removed again before this function
    // returns and wait is destroyed.
    computer->SetWaitWindow([&](bool show, std::string_view caption, std::string_view info) {
        if (show) {
            wait = std::make_unique<TFormWait>(
                FOwner, FTranslate, QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
            wait->SetInfoText(QString::fromUtf8(info.data(), static_cast<int>(info.size())));
            wait->SetAnimationType(TAnimationType::TYPE_FIND_COMPUTER);
            wait->show();
            wait->raise();
            wait->Start();
        } else if (wait) {
            wait->Stop();
            wait.reset();
        }
    });
    double dAbw = 0.0;
    const bool prepared
        = computer->prepareGame(request.iniPath.toStdString(), request.svsID, static_cast<int>(request.dvsAVG),
            static_cast<int>(request.dmaxUpAVG), static_cast<int>(request.dmaxDownAVG), request.avgexakt, dAbw);
    // Cleared right after preparation, so the computer keeps no callback that points into this
    // stack frame.
    computer->SetWaitWindow({});
    // A window that the callback never hid is stopped here; the unique_ptr destroys it on return.
    if (wait)
        wait->Stop();
    if (!prepared)
        return nullptr;
    computer->SetAbweichung(dAbw);
    return computer;
}

} // namespace ochebox
