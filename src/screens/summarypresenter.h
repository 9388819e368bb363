#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace ochebox {

class BaseGameClass;

// One row of the game summary: the composed texts of a player.
struct SummaryRow {
    QString name; // nickname + " (" + legs won + ")"
    // Countdown games: the mean average with the per-game averages in
    // parentheses; other games: each game's figure (marks per round, hit
    // rate, points) joined by " / ".
    QString averages;
    // Countdown games: the double rate with the per-game rates in
    // parentheses; other games: this game's second figure.
    QString doubles;
};

// What a game screen hands the summary window at the end of a game.
struct SummaryContent {
    QString caption; // number of games + " " + "strAnzahlSpielegespielt"
    std::vector<SummaryRow> rows;
    // A game that is not a countdown game: each player's figures of the game
    // (SummaryFigures::GameRow).
    std::vector<QStringList> figures;
    QString gameOverMessage; // the game's GetGameOverMessage
    bool showChart = false; // chart of every turn's score of the finished game
};

// Shows the game summary at the end of a game (the summary window in the
// program, a fake in tests).
class SummaryPresenter {
public:
    virtual ~SummaryPresenter() = default;
    // Shows the summary of the finished game modally. Returns true when the
    // players want another game, false when they end. game is read only.
    virtual bool ShowSummary(QWidget* parent, BaseGameClass& game, const SummaryContent& content) = 0;
};

} // namespace ochebox
