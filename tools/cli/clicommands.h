#pragma once

namespace ochebox::cli {

// Each command gets the whole command line (argv[1] is its name) and returns the
// exit status.
int RunPlay(int argc, char** argv);
int RunCheckout(int argc, char** argv);
int RunField(int argc, char** argv);
int RunSimulate(int argc, char** argv);
int RunStats(int argc, char** argv);
// Prints the CSV export of a statistics page.
int RunExport(int argc, char** argv);
// Sends a local file's whole history to a club server.
int RunSync(int argc, char** argv);

} // namespace ochebox::cli
