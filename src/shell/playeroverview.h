#pragma once

#include "shell/playerlistview.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ochebox {

class OptionsFile;
class PlayerDatabase;
class Translate;

// One view of the player overview: its key in section "columnsize", default
// widths, and the columns after the player column.
struct OverviewView {
    const char* key;
    const char* defaultWidths;
    std::vector<std::pair<const char*, SortType>> columns; // caption key ("%" as is) and sort type
};

// What a build of the overview shows.
struct OverviewRequest {
    QString kind; // game kind of the selection: "out", "cricket", ...
    std::string gameType; // game-type constant of the selected game
    std::string gameType4; // of "501 double out"
    std::string gameType12; // of "501 gegen Computer"
    std::string gameType33; // of "Bob's 27"
    double from = 0.0; // overview start date (day number)
    double to = 0.0; // now
    bool showAll = true; // "Alle Spieler anzeigen"
};

// The player overview of the start screen: builds the rows and figures of the
// view of the selected game kind, sorts, and stores widths and sort state per
// view in section "columnsize" of options.ini.
class PlayerOverview {
public:
    PlayerOverview(PlayerListView* lstPlayers, OptionsFile& options);

    void SetDatabase(PlayerDatabase* database) { FDatabase = database; }
    void SetTranslation(const Translate* tr) { FTranslate = tr; }
    // Called before each player's figures so that the window stays responsive.
    void SetProcessEvents(std::function<void()> f) { FProcessEvents = std::move(f); }

    // The view of a game kind: "out", "high"/"split", "cricket", "shanghai",
    // "Bobs27", and "aim" (also for any other kind).
    static const OverviewView& ViewOf(const QString& kind);

    // Builds the overview. binit: all rows anew from the stored players;
    // otherwise the rows stay (ticks, order, player objects) and only their
    // figures are computed again. Without a database only the columns are built.
    // Store failures propagate as std::exception.
    void FillPlayerOverview(bool binit, const OverviewRequest& request);

    // Writes the current view's widths, sort column and direction.
    void SaveViewState();

    // Sorts by a column: the same column again reverses the order, another
    // column sorts ascending.
    void ColumnClick(int column);

    const QString& CurrentView() const { return FCurrentview; }
    int CurrentSortcolumn() const { return FCurrentSortcolumn; }
    int CurrentSortdirection() const { return FcurrentSortdirection; }

    // Number formats of the figures.
    static QString FormatDecimal(double value); // "##.##", "0" for 0
    static QString FormatRate(int hits, int throws); // "35% (7/20)", "-" without throws
    // What a cell shows where a player has no figure (no game of the kind yet).
    static QString NoFigure() { return QStringLiteral("-"); }

private:
    void BuildColumns(const OverviewView& view);
    void FillFigures(PlayerRow& row, const OverviewView& view, const OverviewRequest& request);

    PlayerListView* FList;
    OptionsFile& FOptions;
    PlayerDatabase* FDatabase = nullptr;
    const Translate* FTranslate = nullptr;
    std::function<void()> FProcessEvents;
    QString FCurrentview;
    int FCurrentSortcolumn = 0;
    int FcurrentSortdirection = 1;
    int FLastSortcolumn = -1;
};

// The game-type constant of a catalogue game number (what its game object
// records); empty when the game cannot be created.
std::string CatalogueGameType(int number);

} // namespace ochebox
