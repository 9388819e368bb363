#include "screens/summarywindowpresenter.h"

#include "stats/tfrmsummary.h"

#include <QLocale>

namespace ochebox {

SummaryWindowPresenter::SummaryWindowPresenter(const Translate* tr, DialogService* dialogs)
    : FTranslate(tr)
    , FDialogs(dialogs)
{
}

bool SummaryWindowPresenter::ShowSummary(QWidget* parent, BaseGameClass& game, const SummaryContent& content)
{
    // The window composes the same rows from the players' per-game lists; the
    // title and the message are the screen's (a match names itself there).
    return TfrmSummary::Execute(parent, game, FTranslate,
        SummaryOptions { content.showChart, QLocale(), content.caption, content.gameOverMessage }, FDialogs);
}

} // namespace ochebox
