#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ochebox::cli {

// The folder of the shipped data files, share/ochebox/data beside the folder of
// the tool's own binary (installed or in the build tree). Ends with "/". Says so
// on standard error, once, when the folder is missing.
std::string ShippedDataDir();

// Parsed command-line options of one command: positional words and --name value
// pairs (flags without a value map to "1"; --set may repeat).
struct Options {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> named;

    bool Has(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& def = {}) const;
    std::vector<std::string> GetAll(const std::string& name) const;
};

// Parses argv[first..argc); flags lists the options that take no value. Returns
// false and sets error for an option that lacks its value.
bool ParseOptions(
    int argc, char** argv, int first, const std::vector<std::string>& flags, Options& out, std::string& error);

// A directory path ending with "/".
std::string WithSeparator(const std::string& dir);

} // namespace ochebox::cli
