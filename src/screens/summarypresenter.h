#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace ochebox {

class BaseGameClass;

// One row of the game summary: the composed texts of a player.
struct SummaryRow {
    QString name; // nickname + " (" + legs won + ")"
    QString averages; // mean average with the per-game averages in parentheses
    QString doubles; // double rate with the per-game rates in parentheses
};

// What a game screen hands the summary window at the end of a game.
struct SummaryContent {
    QString caption; // number of games + " " + "strAnzahlSpielegespielt"
    std::vector<SummaryRow> rows;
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
