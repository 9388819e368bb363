/*
 * Turns a statistics list into semicolon-separated text and stores it on disk. CsvText builds the
 * whole text in memory from the captions and each row's cells. WriteFile then writes that text to
 * a temporary file beside the target and renames it into place, reporting any failure through the
 * optional error string.
 */
#include "persistence/statscsv.h"

#include <fstream>
#include <system_error>

namespace ochebox {

std::string StatsCsv::CsvText(const std::vector<std::string>& captions, const std::vector<StatsRow>& rows)
{
    std::string text = "\xEF\xBB\xBF";
    // The caption line is copied as it is, so unlike the row lines a comma or double quote in a
    // caption stays in the text.
    for (size_t i = 0; i < captions.size(); ++i) {
        if (i > 0)
            text += ';';
        text += captions[i];
    }
    text += "\r\n";
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0)
                line += ';';
            line += row.cells[i];
        }
        // Cells are joined first and filtered afterwards, so a comma inside a cell also becomes a
        // separator: cells 12 and 3,5 give 12;3;5, and a cell a"b gives ab.
        for (char c : line) {
            if (c == ',')
                text += ';';
            else if (c != '"')
                text += c;
        }
        text += "\r\n";
    }
    return text;
}

bool StatsCsv::WriteFile(const std::filesystem::path& path, const std::string& text, std::string* error)
{
    // error may be null, in which case the reason is dropped and only false comes back.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return fail("the folder " + path.parent_path().string() + " cannot be created: " + ec.message());
    }
    // The temporary name is the full name plus .tmp, so stats.csv gives stats.csv.tmp in the same
    // folder.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail("the file " + path.string() + " cannot be written");
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // close flushes the buffer, so the check after it also catches a write that failed while
        // flushing; the inner scope ends the stream before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return fail("the file " + path.string() + " could not be written completely");
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return fail("the file " + path.string() + " cannot be replaced");
    }
    return true;
}

} // namespace ochebox
