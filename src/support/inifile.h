#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ochebox {

// An ini file held in memory: "[section]" lines and "key=value" lines, UTF-8.
//
// Sections and keys are matched without regard to ASCII letter case; of two
// equal keys in one section the first counts, and so does the first of two equal
// sections. The key is everything before the first "=", the value everything
// after it; blanks at both ends of a line and around that "=" are removed.
// Empty lines and lines starting with ";" are comments. A line that is neither a
// section, a key line nor a comment is skipped when reading and kept as it was
// when writing, so a damaged file never stops the program and loses nothing.
//
// Writing a value keeps every other section, key and comment in its place and
// order; a new key is appended to the end of its section, a new section to the
// end of the file.
class IniFile {
public:
    IniFile() = default;

    // Reads the file at path. A missing file, or a symbolic link whose target
    // is missing, gives an empty IniFile and returns true (like a new file); an
    // unreadable one, and anything that is no file (a folder, a named pipe, a
    // device: RegularFile), returns false without opening it, sets *error when
    // given, and leaves the object empty. A UTF-8 byte-order mark is skipped
    // when reading and written back by Save and ToString; line ends may be "\n"
    // or "\r\n".
    //
    // Size limits: only the first kMaxFileBytes of a file are read (the rest is
    // cut at the last whole line), and a line longer than kMaxLineBytes is kept
    // as it is but never read as a key. LoadNote says when either happened.
    bool Load(const std::filesystem::path& path, std::string* error = nullptr);
    void LoadFromString(std::string_view text);

    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr std::size_t kMaxLineBytes = 64u * 1024u;
    // What the last Load left out at the size limits, in words; empty when nothing.
    const std::string& LoadNote() const { return m_loadNote; }

    // Writes the whole file (line ends "\n") with AtomicFile::Write: a temporary
    // sibling flushed to the disk and renamed over the old file, a symbolic
    // link's target replaced (the link stays), the permissions kept. Returns
    // false and sets *error when the file cannot be written, and also when the
    // last Load cut the file at its size limit (writing it back would lose the
    // rest); the old file is then intact.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;
    std::string ToString() const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // The value as written in the file (trimmed), or def when the key is missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // As ReadString, with one pair of enclosing double quotes removed ("\"a b\"" -> "a b");
    // one pair of enclosing single quotes is removed the same way ("'T20=3'" -> "T20=3").
    std::string ReadUnquoted(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // The value as a decimal integer; def when missing or not an integer.
    long long ReadInteger(std::string_view section, std::string_view key, long long def) const;
    // The value as a decimal number ("." as separator); def when missing or not a number.
    double ReadFloat(std::string_view section, std::string_view key, double def) const;
    // "1"/"0" Booleans: any integer other than 0 is true, 0 is false; def when
    // missing or not an integer.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // Writing. A section name is trimmed and any line break in it becomes a blank
    // (the same cleaning applies when looking a section up), so a name typed by
    // the user can never add lines to the file. A line break in a value becomes a
    // blank too; blanks at either end of a value do not survive a reload. A key
    // that cannot stand on a key line (empty after trimming, holding "=" or a line
    // break, or starting with ";" or "[") is a fault of the caller: Write* throw
    // std::invalid_argument and change nothing.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, long long value);
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteBool(std::string_view section, std::string_view key, bool value); // "1" or "0"

    // Section names in file order (first spelling of each).
    std::vector<std::string> Sections() const;
    // Keys of a section in file order (the first of equal keys only).
    std::vector<std::string> Keys(std::string_view section) const;
    // Key and value pairs of a section in file order (the first of equal keys only).
    std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const;

    // Removes every section of that name with all its lines (nothing when absent).
    void EraseSection(std::string_view section);
    // Removes the key, and any later line of the same key, from the section that
    // counts (nothing when absent).
    void DeleteKey(std::string_view section, std::string_view key);

private:
    struct Line {
        std::string text; // the line as read or as written
        std::string key;  // the key of an entry, the name of a section; else empty
        std::string value;
        // BadSection: a line starting with "[" that is no proper header. It closes
        // the section before it; the lines up to the next header belong to none.
        enum class Kind { Section, Entry, Other, BadSection } kind = Kind::Other;
    };
    struct Range {
        std::size_t header; // index of the "[section]" line
        std::size_t end;    // one past the last line of the section
    };

    static Line ParseLine(std::string_view text);
    bool FindSection(std::string_view section, Range& range) const;
    std::size_t FindKey(const Range& range, std::string_view key) const; // m_lines.size() when absent

    std::vector<Line> m_lines;
    bool m_hasBom = false; // written back as it was read
    bool m_cut = false;    // the last Load read only the first kMaxFileBytes
    std::string m_loadNote;
};

// ASCII case-insensitive comparison of two texts (UTF-8 bytes above 127 compare exactly).
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace ochebox
