#pragma once

#include "clidata.h"
#include "clidatabase.h"
#include "playsession.h"

#include "persistence/clubqueue.h"

#include <memory>
#include <string>
#include <vector>

namespace ochebox::cli {

// A match set up from the options of "ochebox-cli play" (--game, --players,
// --set, --handicap, --data-dir, --record, --database), started and ready for
// commands. --handicap gives players a handicap for every leg: start scores
// in the countdown games ("Ann=401;Bob=451"), free marks in cricket
// ("Bob=20:3,19:1"); nicknames as in --players.
// --set takes the game's options and the match's (MatchRules: Legs, Sets,
// TwoClearLegs, SortAverage, KeepAim, QuickCheckin, MatchPlay). --computer
// AVERAGE adds the computer opponent to game 12 (501 against the computer),
// --seed N its random source so that its darts repeat. Shared by the
// command-line tool and the headless API server.
struct PlaySetup {
    std::string dataDir;
    std::unique_ptr<CliDatabase> database; // with --record: the data folder's file, or the club server of --database
    // With --database: the data folder's file, whose queue keeps a game the
    // server cannot take at its end, and the recorder that sends it.
    std::unique_ptr<Database> queueFile;
    std::unique_ptr<ClubQueue> queue;
    std::unique_ptr<ClubRecorder> clubRecorder;
    std::unique_ptr<PlaySession> session;
    // 1 once a finished game could not be recorded (it is then kept in the
    // data folder's unsaved games and program names the file on standard error).
    int recordStatus = 0;
};

// Reads the text of --handicap into handicaps by the players' places in
// names (the nicknames of --players, matched in any case): start scores
// "Ann=401;Bob=451" when the game takes them, free marks "Bob=20:3,19:1" in
// cricket. False, with error set to the message, for text of the wrong form,
// a nickname not in names or given twice, or a game that takes no handicap;
// whether a value is in the game's range is the game's to say
// (BaseGameClass::SetHandicap).
bool ParseHandicaps(const std::string& text, const std::vector<std::string>& names, const BaseGameClass& game,
    Handicaps& handicaps, std::string& error);

// Sets the game up. program prefixes the messages on standard error
// ("ochebox-cli play"). Returns null, with error set to the message and
// exitCode to 2 (bad options) or 1 (a database that cannot be written). A club
// server that cannot be reached throws DatabaseUnreachable before the game.
std::unique_ptr<PlaySetup> SetUpPlay(const Options& options, const std::string& program, std::string& error,
                                     int& exitCode);

} // namespace ochebox::cli
