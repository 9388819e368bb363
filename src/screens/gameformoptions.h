#pragma once

#include <QString>

namespace ochebox {

// The display settings and options a game screen receives from the start screen
// (the options of options.ini and the start screen's boxes). Colours are stored
// as options.ini stores them: 0x00BBGGRR.
struct GameformOptions {
    QString FAppdataPath; // the data folder, ending with "/"
    bool FNoFullScreen = false; // normal window instead of maximised
    bool FQuickCheckin = false; // check a complete turn in without the button
    bool FKeepAim = false; // aim entry with the right mouse button
    bool FShowSummary = true; // summary window at the end of a game
    bool FSortAve = true; // new order by average (more than two players)
    bool FPlaySound = false;
    bool FShowPoints = true; // score of each turn in a timed message
    int FSecPoints = 1;
    bool FShowPlayer = true; // announce the next player in a timed message
    int FSecPlayer = 1;
    bool FShowChart = true; // chart in the summary
    bool FShowMark = true; // marks of the darts on the board
    int Fmarkcolorinnen = 0;
    int Fmarkcoloraussen = 16777215;
    int fmarksize = 7;
    int FBoard = 0; // 0 "bulladv", 1 "unicorn", 2 "winmau"
    QString FCursor; // full path of the board cursor file
    // Match play (two-player screen only).
    bool FMatchPlay = false;
    int FMaxLegs = 3; // legs needed to win a set
    int FMaxSets = 1; // sets needed to win the match
    bool FTwoclearLegs = false; // a set needs a lead of two legs
};

} // namespace ochebox
