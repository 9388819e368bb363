/*
 * Builds the summary content of a finished game. The caption counts the games in the first
 * player's per-game average list, each player gets a row and, when present, a figures row from
 * SummaryFigures, and the game-over message is translated.
 */
#include "screens/summarycontent.h"

#include "rules/basegameclass.h"
#include "stats/summaryfigures.h"
#include "support/translate.h"
#include "widgets/gameovertext.h"

#include <QLocale>

namespace ochebox {

namespace {

QString Text(const Translate* translate, const char* key)
{
    // Without a translator every text is empty, so the caption is only the number and a space.
    return translate ? QString::fromStdString(translate->GetTranslation(key)) : QString();
}

} // namespace

SummaryContent SummaryContentOf(const BaseGameClass& game, const Translate* translate, bool showChart)
{
    const QLocale locale;
    SummaryContent content;
    const PlayerListClass& players = game.PlayerList();
    const int games = players.Count() > 0 ? static_cast<int>(players.Get(0).AverageList().size()) : 0;
    // One game asks for the singular text and falls back to the plural one when that is empty;
    // zero or several games use the plural.
    QString played = Text(translate, games == 1 ? "strAnzahlSpielgespielt" : "strAnzahlSpielegespielt");
    if (played.isEmpty())
        played = Text(translate, "strAnzahlSpielegespielt");
    content.caption = QString::number(games) + u' ' + played;
    for (int i = 0; i < players.Count(); ++i) {
        const QStringList cells = SummaryFigures::RowFigures(game, i, locale);
        // value(0) and value(1) give empty texts when RowFigures returns fewer cells.
        content.rows.push_back({ SummaryFigures::PlayerName(players.Get(i)), cells.value(0), cells.value(1) });
        const QStringList figures = SummaryFigures::GameRow(game, i, locale);
        if (!figures.isEmpty())
            content.figures.push_back(figures);
    }
    content.gameOverMessage = GameOverText(game.GetGameOverMessage(), translate);
    content.showChart = showChart;
    return content;
}

} // namespace ochebox
