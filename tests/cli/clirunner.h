/*
 * Helpers that run a command-line program through the shell with every argument single-quoted and
 * a script fed on standard input from a file. They return its exit status, its standard output
 * split into lines, and its standard error text as a CliResult. RunCli is RunProgram with
 * OCHEBOX_CLI as the program.
 */
#pragma once

// Runs ochebox-cli as a separate process with a script on standard input and
// collects what it prints.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct CliResult {
    int status = -1;
    std::vector<std::string> lines; // standard output, one entry a line
    std::string errors;             // standard error

    // Json and Last parse a single output line as JSON. Json uses at(), which throws when the
    // index is past the end. Last needs at least one line.
    nlohmann::json Json(std::size_t i) const { return nlohmann::json::parse(lines.at(i)); }
    nlohmann::json Last() const { return nlohmann::json::parse(lines.back()); }
};

// Wraps word in single quotes and turns each embedded quote into '\'' (close the quote, an escaped
// quote, open again). For example, it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs program (ochebox-cli, or another of the command-line programs).
inline CliResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& input = {})
{
    const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP);
    std::filesystem::create_directories(dir);
    // Standard input and standard error go through fixed files in OCHEBOX_TEST_TMP, which each
    // call overwrites.
    const auto in = dir / "stdin.txt";
    const auto err = dir / "stderr.txt";
    {
        std::ofstream out(in);
        out << input;
    }
    std::string command = ShellQuote(program);
    for (const auto& arg : args)
        command += " " + ShellQuote(arg);
    command += " < " + ShellQuote(in.string()) + " 2> " + ShellQuote(err.string());

    CliResult result;
    // popen captures standard output only. If it fails, the result keeps status -1 and has no
    // lines.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::string text;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    const int status = pclose(pipe);
    // A program ended by a signal reports -1 rather than an exit code.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.lines.push_back(line);
    std::ifstream errors(err);
    result.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return result;
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {})
{
    return RunProgram(OCHEBOX_CLI, args, input);
}
