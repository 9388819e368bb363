// One match, four front ends: each scripted match of the table is played by
// the match controller itself, by "ochebox-cli play" as a process, through the
// HTTP API of ochebox-server and through the desktop game screen's API. After
// every command all four show the same state (the fields every front end has;
// the scoreboard fields of the API are left out), take or refuse the command
// alike, and at the end hold the same rows in their databases (ids and dates
// left out).
#include "cli/clirunner.h"
#include "screens/screenfakes.h"

#include "api/apidart.h"
#include "clidatabase.h"
#include "play/matchclock.h"
#include "play/matchcontroller.h"
#include "play/matchrules.h"
#include "play/matchstate.h"
#include "playsetup.h"
#include "rules/computerplayerclass.h"
#include "rules/darttext.h"
#include "rules/fieldcode.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "rules/seededrandom.h"
#include "screens/gameformfactory.h"
#include "shell/screengameapi.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>

using namespace ochebox;
using nlohmann::json;

namespace {

const QByteArray kToken = QByteArrayLiteral("equivalence-token-0123456789");

// A scripted match: the options of "ochebox-cli play" and its command lines.
struct Row {
    const char* name;
    std::string game; // --game: a catalogue number or a game class name
    GameFamily family;
    std::vector<std::string> players;
    std::vector<std::string> settings; // --set: the game's options and the match's
    int computer = 0; // --computer AVERAGE; 0: none
    std::uint64_t seed = 0; // --seed
    // The lines of ochebox-cli play; a line marked "!" is to be refused.
    std::vector<std::string> commands;
    std::string handicap = {}; // --handicap; empty: none
};

// A script's line without its mark, and whether it is to be refused. A dart
// "at *" lands on a pixel inside its field ("dart t20 332 173").
std::string Command(const std::string& line)
{
    std::string command = !line.empty() && line.front() == '!' ? line.substr(1) : line;
    if (command.size() > 2 && command.compare(command.size() - 2, 2, " *") == 0) {
        command.resize(command.size() - 2);
        const std::string text = command.substr(command.find(' ') + 1);
        const QPoint pixel = FieldPixel(QString::fromStdString(DartText::Read(text).Code()));
        command += " " + std::to_string(pixel.x()) + " " + std::to_string(pixel.y());
    }
    return command;
}

bool RefusalExpected(const std::string& line)
{
    return !line.empty() && line.front() == '!';
}

// What a front end showed after one command.
struct Step {
    bool ok = false;
    json state;
    // An API sends a dart's aim with the dart: the aim alone shows no state there.
    bool shown = true;
};

struct Run {
    std::vector<Step> steps;
    std::vector<std::string> rows; // the database, one line a row
    std::string failure; // why the front end could not be run at all
};

// The darts of a turn and the check-in.
std::vector<std::string> Turn(std::initializer_list<const char*> darts, bool checkin = true)
{
    std::vector<std::string> lines;
    for (const char* dart : darts)
        lines.push_back(std::string("dart ") + dart);
    if (checkin)
        lines.emplace_back("checkin");
    return lines;
}

std::vector<std::string> Script(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// 301 straight out in three turns of the starter: 180, the other player's
// misses, then 121.
std::vector<std::string> QuickLeg301(bool starterWins)
{
    if (starterWins)
        return Script({ Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }), Turn({ "t20", "t20", "1" }) });
    return Script({ Turn({ "m", "m", "m" }), Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }),
        Turn({ "t20", "t20", "1" }) });
}

// Round the board from target first on: the second player misses, the first
// hits her next three targets, up to the bull.
std::vector<std::string> RoundTheBoardFrom(int first)
{
    std::vector<std::string> targets;
    for (int target = first; target <= 20; ++target)
        targets.push_back("dart " + std::to_string(target));
    targets.emplace_back("dart 25");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < targets.size(); i += 3) {
        lines.insert(lines.end(), { "dart m", "dart m", "dart m" });
        lines.insert(lines.end(), targets.begin() + static_cast<long>(i),
            targets.begin() + static_cast<long>(std::min(i + 3, targets.size())));
    }
    return lines;
}

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows {
        { "a bust, checked in", "3", GameFamily::Countdown, { "Ann", "Bob" }, { "KeepAim=0" }, 0, 0,
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }),
                // 121 - 120 leaves 1: a bust, checked in before the third dart
                Turn({ "t20", "t20" }), Turn({ "d5", "m", "m" }),
                // no dart after the finish, and nothing to go on with before the check-in
                Turn({ "t20", "t11", "d14" }, false), { "!dart m", "!next", "checkin", "stop" } }) },
        { "a bust checked in at once", "3", GameFamily::Countdown, { "Ann", "Bob" }, { "QuickCheckin=1", "KeepAim=0" },
            0, 0,
            Script({ Turn({ "t20", "t20", "t20" }, false), Turn({ "m", "m", "m" }, false),
                Turn({ "t20", "t20" }, false), { "!checkin" }, Turn({ "d5", "m", "m" }, false),
                Turn({ "t20", "t11", "d14" }, false), { "next", "!undo" }, Turn({ "t20" }, false) }) },
        { "undo after an unchecked bust", "3", GameFamily::Countdown, { "Ann", "Bob" }, { "KeepAim=0" }, 0, 0,
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }), Turn({ "t20", "t20" }, false),
                // one step per undo: the two darts, Bob's turn, Ann's turn
                { "undo", "undo", "undo", "undo", "!undo" }, Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }),
                Turn({ "t20", "t11", "d14" }), { "stop" } }) },
        { "clear dart with its double attempt", "3", GameFamily::Countdown, { "Ann", "Bob" }, { "KeepAim=0" }, 0, 0,
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }),
                // 50 left after t20 and 11: the bull is the double to go for
                Turn({ "t20", "11", "d10" }, false), { "cleardart", "cleardart", "cleardart", "!cleardart" },
                Turn({ "t20", "11", "bull" }), { "stop", "!dart t20" } }) },
        { "aims and positions", "3", GameFamily::Countdown, { "Ann", "Bob" }, {}, 0, 0,
            Script({ { "aim t20", "dart t20 *", "aim t20", "dart t20 *", "aim t20", "dart 20 *", "checkin" },
                Turn({ "m", "m", "m" }),
                { "aim t20", "dart t20 *", "aim t19", "dart t17 *", "aim bull", "dart bull *", "checkin", "stop" } }) },
        { "the double named without aim entry", "3", GameFamily::Countdown, { "Ann", "Bob" }, { "KeepAim=0" }, 0, 0,
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "m", "m", "m" }),
                { "dart t20", "dart 1", "aim d10", "dart d5", "checkin" }, Turn({ "m", "m", "m" }),
                { "dart 10", "aim d20", "dart d20", "checkin", "stop" } }) },
        { "a leg won and the next started", "1", GameFamily::Countdown, { "Ann", "Bob" }, { "KeepAim=1" }, 0, 0,
            Script({ QuickLeg301(true), { "next" }, Turn({ "t20", "t19", "25" }), Turn({ "s5", "d5", "t5" }),
                { "undo" } }) },
        { "a leg won, three players by average", "1", GameFamily::Countdown, { "Ann", "Bob", "Cy" },
            { "SortAverage=1" }, 0, 0,
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "t20", "m", "m" }), Turn({ "t19", "m", "m" }),
                Turn({ "t20", "t20", "1" }), { "next" }, Turn({ "t20", "m", "m" }), { "state" } }) },
        { "a set", "1", GameFamily::Countdown, { "Ann", "Bob" }, { "Legs=2", "Sets=2", "SortAverage=0" }, 0, 0,
            // Ann wins both legs; the second set begins.
            Script({ QuickLeg301(true), QuickLeg301(false), Turn({ "t20", "m" }, false) }) },
        { "two clear legs", "1", GameFamily::Countdown, { "Ann", "Bob" },
            { "Legs=2", "Sets=1", "TwoClearLegs=1", "SortAverage=0" }, 0, 0,
            // Ann 1:0, then Bob 1:1, 2:1 (not clear) and 3:1, the match; nobody goes on.
            Script({ QuickLeg301(true), QuickLeg301(true), QuickLeg301(false), QuickLeg301(true),
                { "stop", "!dart t20", "!undo", "!next" } }) },
        { "the checkout game", "26", GameFamily::Countdown, { "Ann" }, {}, 0, 0,
            // 61 finished; 71 missed, then finished. The darts at 68, the
            // finishing turn of 71 (not stored yet) and the miss at 71 are
            // taken back; 61, stored when 71 was first thrown at, stays.
            Script({ Turn({ "t15", "d8" }), Turn({ "m", "m", "m" }), Turn({ "t13", "d16" }),
                Turn({ "m", "t17" }, false), { "undo", "undo", "undo", "undo", "!undo" }, Turn({ "t13", "d16" }),
                Turn({ "t19", "m" }, false) }) },
        { "cricket, cut throat", "7", GameFamily::Cricket, { "Ann", "Bob", "Cy" }, {}, 0, 0,
            // Ann's first turn is taken back with the points it put on the
            // others and thrown again; Ann closes every number with the
            // lowest score.
            Script({ Turn({ "t20", "t20", "t19" }), { "undo" }, Turn({ "t20", "t20", "t19" }),
                Turn({ "t19", "19", "d18" }), Turn({ "25", "bull", "m" }),
                Turn({ "t20", "t18", "m" }, false), { "undo", "cleardart" }, Turn({ "t17", "m" }),
                Turn({ "m", "m", "m" }), Turn({ "m", "m", "m" }), Turn({ "t18", "t16", "t15" }),
                Turn({ "m", "m", "m" }), Turn({ "m", "m", "m" }), Turn({ "25", "bull" }), { "stop" } }) },
        { "round the board, quick check-in", "10", GameFamily::RoundTheBoard, { "Ann", "Bob" }, { "QuickCheckin=1" }, 0,
            0,
            Script({ Turn({ "1", "2", "d3" }, false), Turn({ "m", "1", "m" }, false), Turn({ "4", "t5", "6" }, false),
                { "undo" }, Turn({ "4", "5" }, false), { "cleardart", "!checkin", "dart 5", "dart 6" },
                RoundTheBoardFrom(7), { "stop" } }) },
        { "Bob's 27", "33", GameFamily::RoundTheBoard, { "Ann" }, { "KeepAim=0" }, 0, 0,
            // The darts of the turn in progress and then the turn before are
            // taken back, one per undo; misses then bring the score below zero.
            Script({ Turn({ "d1", "m", "d1" }), Turn({ "m", "m", "m" }), Turn({ "d3", "3", "m" }, false),
                { "undo", "undo", "undo", "undo" },
                Turn({ "d2", "d3", "m" }), Turn({ "m", "m", "m" }), Turn({ "m", "m", "m" }), Turn({ "m", "m", "m" }),
                Turn({ "m", "m", "m" }), { "stop" } }) },
        { "the computer's turns", "12", GameFamily::Countdown, { "Ann" }, { "KeepAim=0" }, 60, 27,
            // Ann wins the first leg in nine darts; the computer then starts the next.
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "t20", "t20", "t20" }), Turn({ "t20", "t19", "d12" }),
                // the dart, then the computer's turn with Ann's turn before it
                { "next" }, Turn({ "t20", "t20", "m" }), Turn({ "m" }, false), { "undo", "undo" },
                Turn({ "t19", "t19", "t19" }) }) },
        { "a handicap start score in every leg", "ThreeO1DOut", GameFamily::Countdown, { "Ann", "Bob" },
            { "Legs=2", "SortAverage=0" }, 0, 0,
            // Bob from 100 finishes in his first turn; he starts the next leg
            // from 100 again, and his bust there leaves him at 100.
            Script({ Turn({ "t20", "t20", "t20" }), Turn({ "t20", "d20" }), Turn({ "m", "m", "m" }),
                Turn({ "m", "m", "m" }), Turn({ "t20", "t20" }), { "undo", "state" } }),
            "bob=100" },
        { "cricket with free marks", "CricketGame", GameFamily::Cricket, { "Ann", "Bob" }, {}, 0, 0,
            // Bob's free marks close 20 for him (Ann's second treble scores
            // nothing); his single closes 15, 19 scores at once; undo leaves
            // the free marks; the bull then wins him the game.
            Script({ Turn({ "t20", "t20", "m" }), Turn({ "15", "19", "d25" }), { "undo" }, Turn({ "15", "19", "d25" }),
                Turn({ "m", "m", "m" }), Turn({ "25" }), { "stop" } }),
            "Bob=20:3,19:3,18:3,17:3,16:3,15:2" },
    };
    return rows;
}

// --- the state and the rows compared ---

// A state as it reads after it went through JSON text, as the programs' does.
json Plain(const nlohmann::ordered_json& state)
{
    return json::parse(state.dump());
}

// The part of state that shape has: the fields of the match's own state, so
// that the API's scoreboard fields are left out.
json Project(const json& state, const json& shape)
{
    if (shape.is_object() && state.is_object()) {
        json out = json::object();
        for (auto it = shape.begin(); it != shape.end(); ++it)
            out[it.key()] = state.contains(it.key()) ? Project(state[it.key()], it.value()) : json("<missing>");
        return out;
    }
    if (shape.is_array() && state.is_array() && shape.size() == state.size()) {
        json out = json::array();
        for (std::size_t i = 0; i < shape.size(); ++i)
            out.push_back(Project(state[i], shape[i]));
        return out;
    }
    return state;
}

std::string Column(const SQLite::Column& column)
{
    return column.isNull() ? std::string("null") : column.getString();
}

// The recorded games in the order they were stored: each game's type, its
// turns (player, aims, hits, what counted) and its winning turn, the double
// rates; then the high scores.
std::vector<std::string> DatabaseRows(const std::string& dataDir)
{
    std::vector<std::string> rows;
    SQLite::Database db(dataDir + "dart.mdb", SQLite::OPEN_READONLY);
    const std::string who = "COALESCE((SELECT p.nickname FROM player p WHERE p.playerid = x.playerid), x.playerid)";
    SQLite::Statement games(db, "SELECT gameid, gametypesid, winthrowid FROM game ORDER BY datetime, rowid");
    while (games.executeStep()) {
        const std::string gameId = games.getColumn(0).getString();
        const std::string winId = Column(games.getColumn(2));
        rows.push_back("game " + Column(games.getColumn(1)));
        std::string columns;
        for (const char* n : { "1", "2", "3" })
            for (const char* part : { "aim%value", "aim%x", "aim%y", "hit%value", "hit%x", "hit%y", "hit%tocount" }) {
                std::string name = part;
                name.replace(name.find('%'), 1, n);
                columns += ", x." + name;
            }
        SQLite::Statement turns(db,
            "SELECT x.throwid, " + who + ", x.tocount" + columns
                + " FROM \"throw\" x WHERE x.gameid = ? ORDER BY x.rowid");
        turns.bind(1, gameId);
        int index = 0;
        std::string won = "no winning turn";
        while (turns.executeStep()) {
            std::string row = "  turn " + std::to_string(++index);
            for (int c = 1; c < turns.getColumnCount(); ++c)
                row += " " + Column(turns.getColumn(c));
            rows.push_back(row);
            if (turns.getColumn(0).getString() == winId)
                won = "won by turn " + std::to_string(index);
        }
        rows.push_back("  " + won);
        SQLite::Statement rates(db,
            "SELECT " + who
                + ", x.throwsatdouble, x.hitsatdouble FROM doublerate x WHERE x.gameid = ? ORDER BY x.rowid");
        rates.bind(1, gameId);
        while (rates.executeStep())
            rows.push_back("  doubles " + Column(rates.getColumn(0)) + " " + Column(rates.getColumn(1)) + "/"
                + Column(rates.getColumn(2)));
    }
    SQLite::Statement scores(db, "SELECT x.gametypid, " + who + ", x.score FROM highscores x ORDER BY x.rowid");
    while (scores.executeStep())
        rows.push_back("highscore " + Column(scores.getColumn(0)) + " " + Column(scores.getColumn(1)) + " "
            + Column(scores.getColumn(2)));
    return rows;
}

// A fresh data folder with the shipped checkout table and the computer's calibration.
std::string DataFolder(const Row& row, const char* frontEnd)
{
    std::string name = row.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    const std::filesystem::path dir = std::filesystem::path(OCHEBOX_TEST_TMP) / name / frontEnd;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* file : { "checkout.ini", "ki.ini" })
        std::filesystem::copy_file(std::filesystem::path(OCHEBOX_SOURCE_DATA_DIR) / file, dir / file);
    return dir.string() + "/";
}

// --- the game as the start screen sets it up (controller and screen) ---

struct InProcessGame {
    std::unique_ptr<cli::CliDatabase> db;
    std::unique_ptr<BaseGameClass> game;
    MatchRules rules;
    Handicaps handicaps; // of the row's --handicap, not yet given
    std::string failure;
};

InProcessGame SetUpGame(const Row& row, const std::string& dataDir)
{
    InProcessGame out;
    out.db = cli::CliDatabase::Open(dataDir, true);
    int number = 0;
    if (ParseInteger(row.game, number)) {
        CatalogueSettings settings;
        settings.iniPath = dataDir;
        out.game = CreateCatalogueGame(number, settings, &out.failure);
    } else {
        out.game = CreateGameByClassName(row.game);
        if (out.game)
            out.game->SetProperty("IniPath", dataDir);
    }
    if (!out.game) {
        out.failure = "no game " + row.game + ": " + out.failure;
        return out;
    }
    out.rules.family = row.family;
    out.rules.keepAim = true; // as ochebox-cli play and ochebox-server
    for (const std::string& assignment : row.settings) {
        const auto eq = assignment.find('=');
        const std::string name = assignment.substr(0, eq);
        const std::string value = assignment.substr(eq + 1);
        if (MatchRules::Knows(name) ? !out.rules.Set(name, value) : !out.game->SetProperty(name, value)) {
            out.failure = "cannot set " + assignment;
            return out;
        }
    }
    for (const std::string& nick : row.players) {
        auto player = std::make_unique<Playerclass>(out.db->PlayerIdForNickname(nick), &out.db->Directory());
        player->SetNickName(nick);
        out.game->PlayerList().Add(std::move(player));
    }
    if (row.computer > 0) {
        auto computer
            = std::make_unique<ComputerPlayerClass>(dataDir, "The Machine", std::make_shared<SeededRandom>(row.seed));
        computer->SetcompSoloGame(true);
        double scatter = 0.0;
        if (!computer->prepareGame(dataDir, std::string(), row.computer, 4, 4, false, scatter)) {
            out.failure = "the computer cannot be prepared";
            return out;
        }
        computer->SetAbweichung(scatter);
        out.game->PlayerList().Add(std::move(computer));
    }
    out.game->InitGame();
    out.game->SetRecorder(&out.db->Recorder());
    out.game->StartNewGame();
    // The handicaps are read as ochebox-cli play reads them; each front end gives them.
    if (!row.handicap.empty() && !cli::ParseHandicaps(row.handicap, row.players, *out.game, out.handicaps, out.failure))
        out.failure = "--handicap " + row.handicap + ": " + out.failure;
    return out;
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// --- (1) the controller itself ---

Run RunController(const Row& row)
{
    Run run;
    const std::string dataDir = DataFolder(row, "controller");
    {
        InProcessGame setup = SetUpGame(row, dataDir);
        if (!setup.failure.empty()) {
            run.failure = setup.failure;
            return run;
        }
        ManualClock clock;
        MatchController match(*setup.game, setup.rules, clock, dataDir);
        if (const auto given = match.SetHandicaps(setup.handicaps); !given) {
            run.failure = "handicaps refused: " + given.why;
            return run;
        }
        match.Start();
        clock.RunAll();
        for (const std::string& line : row.commands) {
            const auto words = Words(Command(line));
            MatchController::Outcome outcome;
            if (words[0] == "dart" || words[0] == "aim") {
                const DartText field = DartText::Read(words[1]);
                int x = 0;
                int y = 0;
                if (words.size() == 4 && !(ParseInteger(words[2], x) && ParseInteger(words[3], y)))
                    outcome = MatchController::Outcome::Refused("no position");
                else if (!field.Ok())
                    outcome = MatchController::Outcome::Refused(field.ErrorText());
                else
                    outcome
                        = words[0] == "dart" ? match.EnterDart(field.Code(), x, y) : match.EnterAim(field.Code(), x, y);
            } else if (words[0] == "checkin") {
                outcome = match.Checkin();
            } else if (words[0] == "undo") {
                outcome = match.Undo();
            } else if (words[0] == "cleardart") {
                outcome = match.ClearDart();
            } else if (words[0] == "next" || words[0] == "stop") {
                outcome = match.GoOn(words[0] == "next");
            }
            clock.RunAll();
            run.steps.push_back({ outcome.ok, Plain(MatchState(match)) });
        }
    }
    run.rows = DatabaseRows(dataDir);
    return run;
}

// --- (2) ochebox-cli play ---

std::vector<std::string> ProgramArguments(const Row& row, const std::string& dataDir)
{
    std::string players;
    for (const std::string& nick : row.players)
        players += (players.empty() ? "" : ",") + nick;
    std::vector<std::string> args { "--game", row.game, "--players", players, "--data-dir", dataDir, "--record" };
    for (const std::string& assignment : row.settings) {
        args.push_back("--set");
        args.push_back(assignment);
    }
    if (row.computer > 0) {
        args.insert(args.end(), { "--computer", std::to_string(row.computer), "--seed", std::to_string(row.seed) });
    }
    if (!row.handicap.empty())
        args.insert(args.end(), { "--handicap", row.handicap });
    return args;
}

Run RunCliPlay(const Row& row)
{
    Run run;
    const std::string dataDir = DataFolder(row, "cli");
    std::vector<std::string> args { "play" };
    const auto options = ProgramArguments(row, dataDir);
    args.insert(args.end(), options.begin(), options.end());
    std::string script;
    for (const std::string& line : row.commands)
        script += Command(line) + "\n";
    const CliResult result = RunCli(args, script);
    if (result.lines.size() != row.commands.size()) {
        run.failure = "ochebox-cli play printed " + std::to_string(result.lines.size()) + " lines: " + result.errors;
        return run;
    }
    for (const std::string& line : result.lines) {
        json state = json::parse(line);
        const bool ok = !state.contains("error");
        state.erase("error");
        run.steps.push_back({ ok, state });
    }
    run.rows = DatabaseRows(dataDir);
    return run;
}

// --- (3) ochebox-server over HTTP ---

// The body of POST /api/dart for "dart FIELD [X Y]" and the aim given before
// it: a dart with a position is sent by its pixel, as a camera would.
QByteArray DartBody(const std::vector<std::string>& words, const std::string& aim)
{
    json body;
    if (words.size() == 4)
        body["px"] = { std::stoi(words[2]), std::stoi(words[3]) };
    else
        body["field"] = words[1];
    if (!aim.empty())
        body["aim"] = aim;
    return QByteArray::fromStdString(body.dump());
}

struct HttpReply {
    int status = 0;
    QByteArray body;
};

HttpReply HttpOnce(QNetworkAccessManager& manager, const QString& url, const QByteArray* post);

// One request; a request over the server's rate is sent again a moment later.
HttpReply Http(QNetworkAccessManager& manager, const QString& url, const QByteArray* post)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        HttpReply reply = HttpOnce(manager, url, post);
        if (reply.status != 429)
            return reply;
        QTest::qWait(60);
    }
    return {};
}

HttpReply HttpOnce(QNetworkAccessManager& manager, const QString& url, const QByteArray* post)
{
    QNetworkRequest request { QUrl(url) };
    QNetworkReply* reply = nullptr;
    if (post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer " + kToken);
        reply = manager.post(request, *post);
    } else {
        reply = manager.get(request);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    reply->deleteLater();
    return out;
}

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

Run RunServer(const Row& row)
{
    Run run;
    const std::string dataDir = DataFolder(row, "server");
    const int port = FreePort();
    QStringList args;
    for (const std::string& arg : ProgramArguments(row, dataDir))
        args << QString::fromStdString(arg);
    args << QStringLiteral("--port") << QString::number(port) << QStringLiteral("--token")
         << QString::fromLatin1(kToken);
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(OCHEBOX_SERVER), args);
    if (!server.waitForStarted()) {
        run.failure = "ochebox-server did not start";
        return run;
    }
    QNetworkAccessManager manager;
    const QString base = QStringLiteral("http://127.0.0.1:%1/api/").arg(port);
    bool up = false;
    for (int i = 0; i < 200 && !up && server.state() == QProcess::Running; ++i) {
        up = Http(manager, base + QStringLiteral("state"), nullptr).status == 200;
        if (!up)
            QTest::qWait(25);
    }
    if (!up) {
        run.failure = "ochebox-server did not answer";
        server.kill();
        server.waitForFinished();
        return run;
    }
    std::string aim;
    for (const std::string& line : row.commands) {
        const auto words = Words(Command(line));
        HttpReply reply { 200, {} };
        if (words[0] == "aim") {
            aim = words[1];
            run.steps.push_back({ true, json(), false });
            continue;
        }
        if (words[0] == "dart") {
            const QByteArray body = DartBody(words, aim);
            aim.clear();
            reply = Http(manager, base + QStringLiteral("dart"), &body);
        } else if (words[0] != "state") {
            const QByteArray body = QByteArrayLiteral("{}");
            reply = Http(manager, base + QString::fromStdString(words[0]), &body);
        }
        const HttpReply state = Http(manager, base + QStringLiteral("state"), nullptr);
        run.steps.push_back({ reply.status == 200, json::parse(state.body.toStdString(), nullptr, false) });
    }
    server.terminate();
    server.waitForFinished();
    run.rows = DatabaseRows(dataDir);
    return run;
}

// --- (4) the desktop game screen, through its API ---

// The question whether to go on, with a look at the screen while it stands.
struct AskingDialogs : FakeDialogs {
    std::function<void()> during;
    int ShowYesNoMsgDlg(const QString& title, const QString& message, TMsgDlgType type) override
    {
        if (during)
            during();
        return FakeDialogs::ShowYesNoMsgDlg(title, message, type);
    }
};

// Lets the screen carry out what a request handed it, and waits for the
// computer's turn it started.
void Settle(TGameformBase& screen)
{
    QCoreApplication::processEvents();
    for (int i = 0; i < 5000 && screen.Match() && screen.Match()->ComputerAtThrow(); ++i)
        QTest::qWait(1);
    QCoreApplication::processEvents();
}

Run RunScreen(const Row& row)
{
    Run run;
    const std::string dataDir = DataFolder(row, "screen");
    {
        ScreenWorld world(QStringLiteral("screen-world"));
        InProcessGame setup = SetUpGame(row, dataDir);
        if (!setup.failure.empty()) {
            run.failure = setup.failure;
            return run;
        }
        // The game screens take no handicap of their own yet: the game
        // is handed to the screen with them, as the start screen will.
        for (int place = 0; place < setup.game->PlayerList().Count(); ++place)
            if (const std::string why = setup.game->SetHandicap(place, setup.handicaps.At(place)); !why.empty()) {
                run.failure = "handicap refused: " + why;
                return run;
            }
        GameformOptions settings = world.Settings();
        settings.FAppdataPath = QString::fromStdString(dataDir);
        settings.FKeepAim = setup.rules.keepAim;
        settings.FQuickCheckin = setup.rules.quickCheckin;
        settings.FMatchPlay = setup.rules.matchPlay;
        settings.FMaxLegs = setup.rules.legs;
        settings.FMaxSets = setup.rules.sets;
        settings.FTwoclearLegs = setup.rules.twoClearLegs;
        settings.FSortAve = setup.rules.sortByAverage;
        // The program asks "go on?" with the summary, as it does by default.
        settings.FShowSummary = true;
        AskingDialogs dialogs;
        GameScreenServices services = world.Services();
        services.dialogs = &dialogs;
        QString error;
        auto screen = CreateGameScreen(row.family, *setup.game, settings, services, nullptr, &error);
        if (!screen || !ShowScreen(*screen)) {
            run.failure = "no screen: " + error.toStdString();
            return run;
        }
        ScreenGameApi api(screen.get());
        // The desktop program asks on its screen whether to go on (the summary,
        // or the question on the cricket and round-the-board screens): it is
        // answered as the script's next command does, and the state is what
        // the API serves while it shows.
        std::size_t at = 0;
        json asked;
        std::string aim;
        const auto ask = [&] {
            asked = Plain(api.State());
            const bool next = at + 1 < row.commands.size() && Command(row.commands[at + 1]) == "next";
            world.summary.answers = { next };
            dialogs.answers = { next ? mrYes : mrNo };
        };
        world.summary.during = ask;
        dialogs.during = ask;
        Settle(*screen);
        for (at = 0; at < row.commands.size(); ++at) {
            const auto words = Words(Command(row.commands[at]));
            asked = json();
            ApiOutcome outcome;
            if (words[0] == "aim") {
                aim = words[1];
                run.steps.push_back({ true, json(), false });
                continue;
            }
            if (words[0] == "dart") {
                ApiDart dart;
                std::string why;
                const QByteArray body = DartBody(words, aim);
                aim.clear();
                outcome = ParseApiDart(body, dart, why) ? api.Dart(dart) : ApiOutcome::Refused(why);
            } else if (words[0] == "checkin") {
                outcome = api.Checkin();
            } else if (words[0] == "undo") {
                outcome = api.Undo();
            } else if (words[0] == "cleardart") {
                outcome = api.ClearDart();
            } else if (words[0] == "next" || words[0] == "stop") {
                // Answered already, by the summary of the step before.
                outcome = run.steps.empty() || run.steps.back().state.value("question", json()) != "goOn"
                    ? ApiOutcome::Refused("no game waits for an answer")
                    : ApiOutcome {};
            }
            Settle(*screen);
            run.steps.push_back({ outcome.Ok(), asked.is_null() ? Plain(api.State()) : asked });
        }
        screen.reset();
    }
    run.rows = DatabaseRows(dataDir);
    return run;
}

std::string Lines(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

} // namespace

class TestEquivalence : public QObject {
    Q_OBJECT
private slots:
    void oneMatchEveryFrontEnd_data();
    void oneMatchEveryFrontEnd();
};

void TestEquivalence::oneMatchEveryFrontEnd_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Rows().size(); ++i)
        QTest::newRow(Rows()[i].name) << static_cast<int>(i);
}

void TestEquivalence::oneMatchEveryFrontEnd()
{
    QFETCH(int, row);
    const Row& match = Rows()[static_cast<std::size_t>(row)];
    const Run reference = RunController(match);
    QVERIFY2(reference.failure.empty(), reference.failure.c_str());
    QCOMPARE(reference.steps.size(), match.commands.size());
    // The script plays what it means to: every command is taken, and the match records.
    for (std::size_t i = 0; i < reference.steps.size(); ++i)
        QVERIFY2(reference.steps[i].ok != RefusalExpected(match.commands[i]),
            ("command " + std::to_string(i + 1) + " \"" + match.commands[i] + "\": the controller "
                + (reference.steps[i].ok ? "took it" : "refused it"))
                .c_str());
    QVERIFY(!reference.rows.empty());

    const std::vector<std::pair<const char*, Run>> runs { { "ochebox-cli play", RunCliPlay(match) },
        { "ochebox-server", RunServer(match) }, { "desktop screen", RunScreen(match) } };
    for (const auto& [frontEnd, run] : runs) {
        QVERIFY2(run.failure.empty(), (std::string(frontEnd) + ": " + run.failure).c_str());
        QCOMPARE(run.steps.size(), reference.steps.size());
        for (std::size_t i = 0; i < run.steps.size(); ++i) {
            if (!run.steps[i].shown)
                continue;
            const json expected = reference.steps[i].state;
            const json got = Project(run.steps[i].state, expected);
            const std::string where
                = std::string(frontEnd) + ", command " + std::to_string(i + 1) + " \"" + match.commands[i] + "\"";
            QVERIFY2(run.steps[i].ok == reference.steps[i].ok, (where + ": taken or refused otherwise").c_str());
            QVERIFY2(got == expected,
                (where + ":\n  controller " + expected.dump() + "\n  " + frontEnd + " " + got.dump()).c_str());
        }
        QVERIFY2(run.rows == reference.rows,
            (std::string(frontEnd) + ": other rows\n-- controller\n" + Lines(reference.rows) + "-- " + frontEnd + "\n"
                + Lines(run.rows))
                .c_str());
    }
}

QTEST_MAIN(TestEquivalence)
#include "test_equivalence.moc"
