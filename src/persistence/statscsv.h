#pragma once

#include "persistence/statspages.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ochebox {

// The CSV export of a statistics list, made the same way by the statistics
// screen and by "ochebox-cli export".
class StatsCsv {
public:
    // The file text: a UTF-8 byte-order mark (so spreadsheet programs read
    // umlauts right), the column captions joined by ";", then one line per row
    // with its cells joined by ";"; in a row line every "," becomes ";" and every
    // double quote is dropped. Every line ends with CR LF.
    static std::string CsvText(const std::vector<std::string>& captions, const std::vector<StatsRow>& rows);

    // Writes text to path, creating the file's folder when needed. Returns false
    // and sets *error when the folder or the file cannot be written; the file is
    // written to a temporary sibling and renamed, so a failed export leaves an
    // older file of that name as it was.
    static bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string* error);
};

} // namespace ochebox
