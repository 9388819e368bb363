/*
 * Writes a player's statistics list as CSV text to standard output, for one game type, interval
 * and date range. The options are checked and turned into a StatsRequest step by step, and any bad
 * input gives exit code 2. Then the database is opened (a local file read-only, or a club server),
 * and the player's nickname is resolved to an id. The language from options.ini picks the captions
 * and the date separator, and StatsRefresh fills the rows that StatsCsv turns into text.
 */
#include "clicommands.h"
#include "clidata.h"
#include "clidatabase.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/statscsv.h"
#include "persistence/statsrefresh.h"
#include "support/daynumber.h"
#include "support/inifile.h"
#include "support/translate.h"

#include <cstdio>
#include <iostream>

namespace ochebox::cli {

namespace {

// A calendar date "YYYY-MM-DD" as the day number of its midnight.
bool ParseDate(const std::string& text, double& value)
{
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The ten-character check and the %c after the day refuse trailing text: a match that also
    // fills tail returns 4, not 3, and fails.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3)
        return false;
    // February is allowed 29 days here, and the leap-year test below then refuses the 29th in
    // common years. For example, 1900 is divisible by 100 but not by 400, so it is not a leap
    // year.
    static constexpr int kDays[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return false;
    value = EncodeDayNumber(year, month, day);
    return true;
}

// The selector index of --type: an index 0 to 35, or a game-type constant (the
// first entry that has it; "allcricket" the four cricket games together).
bool ParseType(const std::string& text, int& index)
{
    // Runs through every selector index from 0 to LastSelectorIndex and takes the first whose
    // number or constant matches. A constant shared by several indexes therefore gives the lowest
    // one, and an index with an empty constant matches only by its number.
    for (int i = 0; i <= abfrageAnzahl::LastSelectorIndex; ++i) {
        std::string constant;
        abfrageAnzahl::GetGameconst(i, constant);
        if (text == std::to_string(i) || (!constant.empty() && text == constant)) {
            index = i;
            return true;
        }
    }
    return false;
}

} // namespace

int RunExport(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, { "last-game" }, options, error)) {
        std::cerr << "ochebox-cli export: " << error << "\n";
        return 2;
    }
    if (!options.positional.empty()) {
        std::cerr << "ochebox-cli export: unexpected argument \"" << options.positional.front() << "\"\n";
        return 2;
    }
    std::string server;
    if (!CliDatabase::ServerOption(options.named, server, error)) {
        std::cerr << "ochebox-cli export: " << error << "\n";
        return 2;
    }
    if ((!options.Has("data-dir") && server.empty()) || !options.Has("player") || !options.Has("type")) {
        std::cerr << "ochebox-cli export: --data-dir (or --database), --player and --type are required\n";
        return 2;
    }
    StatsRequest request;
    if (!ParseType(options.Get("type"), request.selectorIndex)) {
        std::cerr << "ochebox-cli export: --type " << options.Get("type")
                  << " is neither a game-type constant nor a selector index (1 to " << abfrageAnzahl::LastSelectorIndex
                  << ")\n";
        return 2;
    }
    // A selector whose page kind is None has no column set for a CSV list, so it is refused before
    // the database is opened.
    if (StatsPages::PageOfIndex(request.selectorIndex) == StatsPageKind::None) {
        std::cerr << "ochebox-cli export: all game types together have no statistics list; choose one type\n";
        return 2;
    }
    // The interval defaults to day, and any text other than the four names is refused.
    const std::string interval = options.Get("interval", "day");
    if (interval == "day")
        request.interval = StatsInterval::Day;
    else if (interval == "week")
        request.interval = StatsInterval::Week;
    else if (interval == "month")
        request.interval = StatsInterval::Month;
    else if (interval == "game")
        request.interval = StatsInterval::Game;
    else {
        std::cerr << "ochebox-cli export: --interval must be day, week, month or game\n";
        return 2;
    }
    // The screen's defaults: from today to today.
    request.startDate = request.endDate = TodayDayNumber();
    // The end date is parsed first because the start date then defaults to it. Without --from, the
    // range is the single day that --to names, or today.
    if (options.Has("to") && !ParseDate(options.Get("to"), request.endDate)) {
        std::cerr << "ochebox-cli export: --to needs a date YYYY-MM-DD\n";
        return 2;
    }
    request.startDate = request.endDate;
    if (options.Has("from") && !ParseDate(options.Get("from"), request.startDate)) {
        std::cerr << "ochebox-cli export: --from needs a date YYYY-MM-DD\n";
        return 2;
    }
    request.lastEntry = options.Has("last-game");

    // The language comes from the data folder's options.ini; without one, the
    // shipped texts in the default language.
    const std::string dataDir = options.Has("data-dir") ? WithSeparator(options.Get("data-dir")) : ShippedDataDir();
    // An export only reads: the file is opened read-only, never upgraded or
    // written; with --database the club server is read instead.
    auto database = server.empty() ? CliDatabase::OpenReadOnly(dataDir) : CliDatabase::OpenServer(server);
    // The nickname is looked up in whichever database was opened. An unknown nickname ends the run
    // with code 2 before any statistics are read.
    const auto player = database->FindPlayer(options.Get("player"));
    if (!player) {
        std::cerr << "ochebox-cli export: no stored player has the nickname \"" << options.Get("player") << "\"\n";
        return 2;
    }
    request.playerId = *player;

    // The captions and dates in the program's language, as the screen shows them.
    IniFile ini;
    std::string iniError;
    // A missing or unreadable options.ini is only a warning, and ReadString then falls back to
    // German. An empty language setting is treated the same way.
    if (!ini.Load(std::filesystem::path(dataDir) / "options.ini", &iniError))
        std::cerr << "ochebox-cli export: " << iniError << "; the texts are in the default language\n";
    std::string language = ini.ReadString("settings", "language", "German");
    if (language.empty())
        language = "German";
    const Translate tr(language, dataDir);
    request.dateSeparator = StatsPages::DateSeparator(&tr);

    const StatsResult result = StatsRefresh::RefreshStats(database->Db(), request);
    // The columns come from the page that RefreshStats chose for the selector index, so the
    // captions match the rows.
    const std::string text = StatsCsv::CsvText(StatsPages::Columns(result.page, &tr), result.rows);
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    // The text is written as it is and then flushed, so a failed write shows in the stream state
    // and gives exit code 1.
    return std::cout ? 0 : 1;
}

} // namespace ochebox::cli
