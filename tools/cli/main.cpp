// ochebox-cli: a headless driver of the rules engine for scripted games,
// checkout look-ups and statistics. Prints one JSON object per line; bad input
// gets a message on standard error and a non-zero exit status.

#include "clicommands.h"

#include <cstring>
#include <iostream>
#include <string_view>

namespace {

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(int argc, char** argv);
};

// One row per command; a new command only adds a row.
constexpr Command kCommands[] = {
    {"play", "play --game GAME --players \"Ann,Bob\" [--set NAME=VALUE]... [--handicap \"NICK=VALUE;...\"] [--computer AVERAGE [--seed N]] [--data-dir DIR] "
             "[--record [--database URL]]",
     &ochebox::cli::RunPlay},
    {"checkout", "checkout SCORE [--darts 1|2|3] [--single-out] [--counting-up] [--data-dir DIR]",
     &ochebox::cli::RunCheckout},
    {"field", "field X Y", &ochebox::cli::RunField},
    {"simulate", "simulate --average N [--exact] [--up N] [--down N] [--games N] [--data-dir DIR]",
     &ochebox::cli::RunSimulate},
    {"stats", "stats --data-dir DIR|--database URL --player NICK [--type CONSTANT|INDEX] [--from DAYNUMBER] [--to DAYNUMBER]",
     &ochebox::cli::RunStats},
    {"export",
     "export --data-dir DIR|--database URL --player NICK --type CONSTANT|INDEX [--interval day|week|month|game] "
     "[--from YYYY-MM-DD] [--to YYYY-MM-DD] [--last-game]",
     &ochebox::cli::RunExport},
    {"sync", "sync --data-dir DIR --database postgresql://user@host:port/dbname", &ochebox::cli::RunSync},
};

void PrintUsage(std::ostream& out)
{
    out << "usage:\n";
    for (const auto& command : kCommands)
        out << "  ochebox-cli " << command.usage << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    for (const auto& command : kCommands) {
        if (command.name == name) {
            try {
                return command.run(argc, argv);
            } catch (const std::exception& e) {
                std::cerr << "ochebox-cli: " << e.what() << "\n";
                return 1;
            }
        }
    }
    std::cerr << "ochebox-cli: unknown command \"" << name << "\"\n";
    PrintUsage(std::cerr);
    return 2;
}
