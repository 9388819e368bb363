// ochebox-gen-checkout: writes the shipped checkout table.
//
//   ochebox-gen-checkout PATH   writes the table to PATH (replacing it whole)
//   ochebox-gen-checkout -      writes the table to standard output

#include "checkouttable_gen.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace {

// Writes next to the target first and renames, so a failed write never leaves a
// half-written table in place of a good one.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + temp.string() + " for writing";
            return false;
        }
        out << text;
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::cerr << "usage: ochebox-gen-checkout PATH|-\n"
                     "writes the checkout table to PATH, or to standard output with \"-\"\n";
        return 2;
    }
    std::string table;
    try {
        table = ochebox::GenerateCheckoutTable();
    } catch (const std::exception& e) {
        std::cerr << "ochebox-gen-checkout: " << e.what() << "\n";
        return 1;
    }
    const std::string target = argv[1];
    if (target == "-") {
        std::cout << table;
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "ochebox-gen-checkout: cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    std::string error;
    if (!WriteFileWhole(target, table, error)) {
        std::cerr << "ochebox-gen-checkout: " << error << "\n";
        return 1;
    }
    return 0;
}
