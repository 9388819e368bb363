#pragma once

#include "screens/summarypresenter.h"

namespace ochebox {

class DialogService;
class Translate;

// Shows the game summary in the summary window (TfrmSummary): the player rows,
// the game-over message and, when asked for, the chart of the finished game.
class SummaryWindowPresenter : public SummaryPresenter {
public:
    // tr and dialogs are not owned and may be null (empty captions; the window
    // is then run modally by itself).
    SummaryWindowPresenter(const Translate* tr, DialogService* dialogs);
    bool ShowSummary(QWidget* parent, BaseGameClass& game, const SummaryContent& content) override;

private:
    const Translate* FTranslate;
    DialogService* FDialogs;
};

} // namespace ochebox
