/*
 * Gives the command-line tool two helpers: finding its shipped data folder from the path of the
 * running binary, and splitting arguments into positional words and name/value pairs. ParseOptions
 * fills an Options from argv, and Has, Get and GetAll then search its pairs in order.
 */
#include "clidata.h"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace ochebox::cli {

std::string WithSeparator(const std::string& dir)
{
    // An empty path stays empty, so it never becomes "/"; "data" becomes "data/".
    if (dir.empty() || dir.back() == '/')
        return dir;
    return dir + "/";
}

std::string ShippedDataDir()
{
    // The data live at ../share/ochebox/data beside the tool's own folder, in the
    // build tree as in an installation.
    std::error_code ec;
    // Reading /proc/self/exe works on Linux; on failure ec is set and exe is empty.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto shipped = exe.parent_path().parent_path() / "share" / "ochebox" / "data";
    // A missing folder is only reported, and the path is still returned; the static flag limits
    // the message to once per process.
    if (ec || !std::filesystem::is_directory(shipped, ec)) {
        static bool told = false;
        if (!told) {
            std::cerr << "ochebox-cli: the shipped data folder " << shipped.string()
                      << " is missing; reinstall Ochebox or pass --data-dir DIR\n";
            told = true;
        }
    }
    return WithSeparator(shipped.string());
}

bool Options::Has(const std::string& name) const
{
    return std::any_of(named.begin(), named.end(), [&](const auto& p) { return p.first == name; });
}

std::string Options::Get(const std::string& name, const std::string& def) const
{
    // The first match wins: with --set a --set b, Get("set") returns "a", while GetAll returns
    // both.
    for (const auto& [key, value] : named) {
        if (key == name)
            return value;
    }
    return def;
}

std::vector<std::string> Options::GetAll(const std::string& name) const
{
    std::vector<std::string> values;
    for (const auto& [key, value] : named) {
        if (key == name)
            values.push_back(value);
    }
    return values;
}

bool ParseOptions(
    int argc, char** argv, int first, const std::vector<std::string>& flags, Options& out, std::string& error)
{
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        // Words that do not start with "--", and a bare "--", are kept as positional words.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            out.positional.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        const auto eq = name.find('=');
        // The --name=value form needs no lookahead, and its value may be empty.
        if (eq != std::string::npos) {
            out.named.emplace_back(name.substr(0, eq), name.substr(eq + 1));
            continue;
        }
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            out.named.emplace_back(name, "1");
            continue;
        }
        if (i + 1 >= argc) {
            error = "option --" + name + " needs a value";
            return false;
        }
        // The next word is taken as the value even if it starts with "--", so "--player --x" sets
        // player to "--x".
        out.named.emplace_back(name, argv[++i]);
    }
    return true;
}

} // namespace ochebox::cli
