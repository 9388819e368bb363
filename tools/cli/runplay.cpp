/*
 * Runs a game session driven by commands read line by line from standard input, and answers each
 * line with the session's state as one line of JSON. SetUpPlay builds the session, and possibly a
 * queue for games the club server could not take. Each command goes to Execute. For a failed
 * command, the output is the state taken before the command, with an "error" field added. At the
 * end of input, waiting queued games are reported. The exit code is 1 if any command failed,
 * otherwise the recording status from setup.
 */
#include "clicommands.h"
#include "playsetup.h"

#include "rules/fieldcode.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "rules/retryingrecorder.h"
#include "support/guid.h"
#include "support/utf8text.h"

#include <iostream>
#include <set>
#include <sstream>

namespace ochebox::cli {

namespace {

// The longest command line taken; a longer one is refused (and not echoed whole).
constexpr std::size_t kMaxCommandBytes = 4096;

// One line of at most kMaxCommandBytes; a longer line is read to its end and
// dropped, with tooLong set. False at the end of the input.
bool ReadCommand(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n')
            return true;
        // Keeping one byte beyond the limit lets the check after the loop tell a line of exactly
        // kMaxCommandBytes apart from a longer last line that has no newline. Any bytes past that
        // one are read and dropped.
        if (line.size() < kMaxCommandBytes + 1)
            line += c;
        else
            tooLong = true;
    }
    if (line.size() > kMaxCommandBytes)
        tooLong = true;
    // A last line without a newline still counts, so this returns false only when nothing at all
    // was read.
    return any;
}

} // namespace

int RunPlay(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, {"record"}, options, error)) {
        std::cerr << "ochebox-cli play: " << error << "\n";
        return 2;
    }
    if (!options.positional.empty()) {
        std::cerr << "ochebox-cli play: unexpected argument \"" << options.positional.front() << "\"\n";
        return 2;
    }
    int exitCode = 0;
    auto setup = SetUpPlay(options, "ochebox-cli play", error, exitCode);
    if (!setup) {
        std::cerr << "ochebox-cli play: " << error << "\n";
        return exitCode;
    }
    PlaySession& session = *setup->session;
    int status = 0;
    std::string line;
    bool tooLong = false;
    while (ReadCommand(std::cin, line, tooLong)) {
        // A trailing carriage return is removed, and blank lines are skipped without any output.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!tooLong && line.find_first_not_of(" \t") == std::string::npos)
            continue;
        auto state = session.State();
        bool done = false;
        if (tooLong) {
            error = "the command is longer than " + std::to_string(kMaxCommandBytes) + " bytes";
        } else {
            done = session.Execute(line, error);
        }
        if (!done) {
            std::cerr << "ochebox-cli play: " << CutUtf8(line, 80) << (line.size() > 80 ? "..." : "") << ": "
                      << error << "\n";
            status = 1;
            state["error"] = error;
        } else {
            state = session.State();
        }
        // The replace handler puts a replacement character in place of invalid UTF-8 in the state,
        // instead of letting dump throw.
        std::cout << state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n"
                  << std::flush;
    }
    // Games the club server could not take are kept, and said so.
    if (setup->queue) {
        if (const int waiting = setup->queue->Count(); waiting > 0)
            std::cerr << "ochebox-cli play: the club server could not be reached; " << waiting
                      << " game(s) wait in " << setup->queueFile->Path() << " (\"ochebox-cli sync\" sends them)\n";
    }
    return status != 0 ? status : setup->recordStatus;
}

} // namespace ochebox::cli
