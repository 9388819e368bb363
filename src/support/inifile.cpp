/*
 * Keeps an ini file as a vector of Line records, one per text line, each holding the line's text
 * with its parsed kind, key and value, so ToString writes every line back unchanged except those a
 * Write or Delete replaced. Load checks the path with RegularFile, reads at most kMaxFileBytes and
 * passes the text to LoadFromString, which splits it into lines and parses each with ParseLine.
 * Every read and write first calls FindSection, which gives the line range of the first matching
 * section, and then FindKey, which searches only inside that range. Save refuses to write while
 * m_cut says the last Load cut the file short.
 */
#include "support/inifile.h"

#include "support/atomicfile.h"
#include "support/regularfile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

namespace ochebox {

namespace {

// Removed from the front by LoadFromString and put back by ToString when m_hasBom is set.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Blanks are removed from both ends, and a text of blanks only gives an empty view, e.g. " \tA
// b\r" gives "A b". The result points into s, so s must outlive it.
std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Only A to Z change; bytes of multi-byte UTF-8 sequences pass through, so EqualsNoCase folds
// ASCII letters only.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Each CR or LF becomes one blank and the length is kept, so "a\r\nb" becomes "a  b" and the text
// stays on one line.
std::string WithoutLineBreaks(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// Section names are cleaned the same way for lookups and for writing, so that a
// name that had to be cleaned is still found again.
std::string CleanSectionName(std::string_view section)
{
    return std::string(Trim(WithoutLineBreaks(section)));
}

// The key must read back as the same entry after a save: after trimming it may not be empty, or
// start with ";" (read as a comment) or "[" (read as a header), and the untrimmed key may hold no
// "=" (the line would split elsewhere) and no line break.
bool IsWritableKey(std::string_view key)
{
    const std::string_view trimmed = Trim(key);
    return !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '['
        && key.find_first_of("=\r\n") == std::string_view::npos;
}

// Throws before WriteString touches m_lines; the message has its line breaks blanked so it stays
// on one line.
void RequireWritableKey(std::string_view key)
{
    if (!IsWritableKey(key))
        throw std::invalid_argument("ini key \"" + WithoutLineBreaks(key) + "\" cannot be written to an ini file");
}

// The path as UTF-8 text for messages (string() may fail on Windows for names
// outside the ANSI code page).
std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// from_chars refuses a leading "+", so one is removed here first; the number must then fill the
// whole trimmed text. " +42 " gives 42, while "++4", "+", "12abc", an empty text and a value
// beyond long long all return false.
bool ParseInteger(std::string_view text, long long& result)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    return ec == std::errc() && end == text.data() + text.size();
}

// Same rules as ParseInteger for a double. from_chars reads "." as the separator whatever the
// locale and accepts exponents such as "1e3"; "inf" and "nan" parse but are refused by isfinite,
// and result is set only on success.
bool ParseFloat(std::string_view text, double& result)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    result = value;
    return true;
}

} // namespace

// Texts of different length are unequal at once; otherwise each byte pair is compared through
// LowerAscii, so "Main" equals "MAIN".
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// Classifies one line without its line end; text always keeps the line as given. Blank and ";"
// lines stay Other, "[" lines become Section when closed and BadSection otherwise, and any other
// line splits at its first "=", e.g. "  Port = 80 = x" gives key "Port" and value "80 = x".
IniFile::Line IniFile::ParseLine(std::string_view text)
{
    Line line;
    line.text = std::string(text);
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == ';')
        return line;
    if (trimmed.front() == '[') {
        line.kind = Line::Kind::BadSection;
        std::size_t close = std::string_view::npos;
        if (trimmed.back() == ']') {
            close = trimmed.size() - 1;
        } else {
            // "[name] ; remark" is still a header.
            const auto last = trimmed.rfind(']');
            if (last != std::string_view::npos) {
                const std::string_view rest = Trim(trimmed.substr(last + 1));
                if (!rest.empty() && rest.front() == ';')
                    close = last;
            }
        }
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            // The name between "[" and the closing "]" is trimmed, so "[ Main ]" gives "Main";
            // "[]" gives a section with an empty name.
            line.key = std::string(Trim(trimmed.substr(1, close - 1)));
        }
        return line;
    }
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return line; // damaged: kept, never read
    const std::string_view key = Trim(trimmed.substr(0, equals));
    // "=5" has no key and stays Other, so an Entry key is never empty.
    if (key.empty())
        return line;
    line.kind = Line::Kind::Entry;
    line.key = std::string(key);
    line.value = std::string(Trim(trimmed.substr(equals + 1)));
    return line;
}

bool IniFile::Load(const std::filesystem::path& path, std::string* error)
{
    // Reset before the path check, so a missing file and every early return leave nothing of an
    // earlier Load behind.
    m_lines.clear();
    m_hasBom = false;
    m_cut = false;
    m_loadNote.clear();

    // A link to a file not made yet reads as a new file (saving makes its
    // target); a named pipe would block the reading until someone writes.
    std::string why;
    switch (RegularFile::Check(path, why)) {
    case RegularFile::Kind::Missing:
    case RegularFile::Kind::BrokenLink:
        return true;
    case RegularFile::Kind::NotAFile:
        if (error)
            *error = why + "; it is not read";
        return false;
    case RegularFile::Kind::Regular:
        break;
    }

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "Cannot open \"" + PathText(path) + "\": " + std::strerror(errno);
        return false;
    }
    // One byte more than the limit is asked for: a count above kMaxFileBytes proves the file is
    // longer, without a separate size query.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the request sets eof and fail but not bad, so only bad marks a real read
    // error.
    if (in.bad()) {
        if (error)
            *error = "Cannot read \"" + PathText(path) + "\": read error";
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    bool cut = false;
    if (text.size() > kMaxFileBytes) {
        // Only whole lines of the first part are read.
        text.resize(kMaxFileBytes);
        const auto lastNewline = text.rfind('\n');
        // When the first kMaxFileBytes hold no newline at all, nothing is kept.
        text.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
        cut = true;
    }
    // LoadFromString clears m_cut and m_loadNote, so the cut flag is set after it, and its note
    // about long lines is appended after the size note.
    LoadFromString(text);
    m_cut = cut;
    if (cut)
        m_loadNote = "\"" + PathText(path) + "\" is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024))
            + " MB: only its first " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB are read"
            + (m_loadNote.empty() ? std::string() : "; " + m_loadNote);
    else if (!m_loadNote.empty())
        m_loadNote = "\"" + PathText(path) + "\": " + m_loadNote;
    return true;
}

void IniFile::LoadFromString(std::string_view text)
{
    m_lines.clear();
    m_cut = false;
    m_loadNote.clear();
    std::size_t longLines = 0;
    m_hasBom = text.substr(0, kBom.size()) == kBom;
    if (m_hasBom)
        text.remove_prefix(kBom.size());

    // Splits at "\n" and drops one "\r" before it, so "a=1\r\nb=2\n" gives two lines; a final line
    // end adds no empty line.
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // An over-long line is stored with the default kind Other and no key, so lookups pass over
        // it while ToString still writes it.
        if (line.size() > kMaxLineBytes) {
            // Kept for writing back, never read.
            Line kept;
            kept.text = std::string(line);
            m_lines.push_back(std::move(kept));
            ++longLines;
            continue;
        }
        m_lines.push_back(ParseLine(line));
    }
    // For example two such lines give "2 lines are longer than 64 KB and not read".
    if (longLines > 0)
        m_loadNote = std::to_string(longLines) + (longLines == 1 ? " line is" : " lines are") + " longer than "
            + std::to_string(kMaxLineBytes / 1024) + " KB and not read";
}

// Every line gets "\n", so a "\r\n" file is saved with "\n" and a last line without a line end
// gains one.
std::string IniFile::ToString() const
{
    std::string out;
    if (m_hasBom)
        out += kBom;
    for (const Line& line : m_lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}

bool IniFile::Save(const std::filesystem::path& path, std::string* error) const
{
    // m_cut is set only by Load when it truncated; LoadFromString clears it, so text set that way
    // can always be saved.
    if (m_cut) {
        if (error)
            *error = "Cannot write \"" + PathText(path) + "\": it was read only in part (" + m_loadNote
                + "), and writing it would lose the rest";
        return false;
    }
    std::string reason;
    if (!AtomicFile::Write(path, ToString(), reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

// Returns the first header whose name equals the cleaned section; end stops before the next
// Section or BadSection line. With lines "[A]", "x=1", "[B]", section "a" gives header 0 and end
// 2.
bool IniFile::FindSection(std::string_view section, Range& range) const
{
    const std::string name = CleanSectionName(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Line::Kind::Section || !EqualsNoCase(m_lines[i].key, name))
            continue;
        range.header = i;
        range.end = i + 1;
        while (range.end < m_lines.size() && m_lines[range.end].kind != Line::Kind::Section
               && m_lines[range.end].kind != Line::Kind::BadSection)
            ++range.end;
        return true;
    }
    return false;
}

std::size_t IniFile::FindKey(const Range& range, std::string_view key) const
{
    // The key is trimmed the same way ParseLine trims stored keys, so " Port " finds "Port".
    const std::string_view name = Trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (m_lines[i].kind == Line::Kind::Entry && EqualsNoCase(m_lines[i].key, name))
            return i;
    return m_lines.size();
}

bool IniFile::SectionExists(std::string_view section) const
{
    Range range{};
    return FindSection(section, range);
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    Range range{};
    return FindSection(section, range) && FindKey(range, key) < m_lines.size();
}

// A missing section and a missing key both give def.
std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    Range range{};
    if (!FindSection(section, range))
        return std::string(def);
    const std::size_t index = FindKey(range, key);
    return index < m_lines.size() ? m_lines[index].value : std::string(def);
}

std::string IniFile::ReadUnquoted(std::string_view section, std::string_view key, std::string_view def) const
{
    std::string value = ReadString(section, key, def);
    // One matching pair only: "\"a\"" gives "a", a lone "\"" stays because two characters are
    // needed, and "'a\"" stays because the quotes differ.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key, long long def) const
{
    long long value = 0;
    // ReadString is called with an empty default, so a missing key fails ParseInteger and gives
    // def.
    return ParseInteger(ReadString(section, key), value) ? value : def;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const
{
    double value = 0;
    return ParseFloat(ReadString(section, key), value) ? value : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    long long value = 0;
    // "true" or "yes" are not integers and give def; "2" or "-1" give true.
    return ParseInteger(ReadString(section, key), value) ? value != 0 : def;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    RequireWritableKey(key);
    const std::string cleanKey(Trim(key));
    // The value is cleaned before any lookup, so the stored line always parses back to the same
    // value.
    const std::string cleanValue(Trim(WithoutLineBreaks(value)));

    Range range{};
    if (!FindSection(section, range)) {
        // A new section goes to the end of the file, set off by an empty line.
        if (!m_lines.empty() && !Trim(m_lines.back().text).empty())
            m_lines.push_back(ParseLine(""));
        // The header is built from CleanSectionName, the same cleaning FindSection applies, so a
        // later lookup with the raw name finds it.
        m_lines.push_back(ParseLine("[" + CleanSectionName(section) + "]"));
        m_lines.push_back(ParseLine(cleanKey + "=" + cleanValue));
        return;
    }

    const std::size_t index = FindKey(range, cleanKey);
    if (index < m_lines.size()) {
        // The key keeps the spelling it has in the file.
        m_lines[index] = ParseLine(m_lines[index].key + "=" + cleanValue);
        return;
    }

    // A new key follows the last non-empty line of its section, so the empty
    // lines between sections stay where they are.
    std::size_t insertAt = range.header + 1;
    // Comment lines count as non-empty. With "[S]", "a=1", "; note", "" and end 4, insertAt
    // becomes 3: after the comment, before the blank line.
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (!Trim(m_lines[i].text).empty())
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), ParseLine(cleanKey + "=" + cleanValue));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long long value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    // Shortest text that reads back as the same number, always with ".".
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars gives for example "0.1" for 0.1 and "1e+20" for 1e20; "0" is written only if the
    // buffer proves too small.
    WriteString(section, key, ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "0");
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::Sections() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (line.kind != Line::Kind::Section)
            continue;
        bool known = false;
        // Each header is checked against the names gathered so far with EqualsNoCase, so "[Main]"
        // then "[MAIN]" list only "Main".
        for (const std::string& name : names)
            known = known || EqualsNoCase(name, line.key);
        if (!known)
            names.push_back(line.key);
    }
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    for (auto& [key, value] : SectionValues(section))
        keys.push_back(key);
    return keys;
}

std::vector<std::pair<std::string, std::string>> IniFile::SectionValues(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> values;
    Range range{};
    // Only the range of the first matching section is read; keys under a later header of the same
    // name are not listed.
    if (!FindSection(section, range))
        return values;
    std::unordered_set<std::string> seen; // keys in lower case
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind != Line::Kind::Entry)
            continue;
        std::string lower = line.key;
        for (char& c : lower)
            c = LowerAscii(c);
        // Keys are lowered with LowerAscii before insertion, so "Port" followed by "PORT" keeps
        // only the first.
        if (seen.insert(std::move(lower)).second)
            values.emplace_back(line.key, line.value);
    }
    return values;
}

void IniFile::EraseSection(std::string_view section)
{
    Range range{};
    // Each pass erases the first remaining match from its header to its end and searches again;
    // every pass removes at least the header, so the loop ends. Lines after a BadSection that
    // closed the section lie outside the range and stay.
    while (FindSection(section, range))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range.end));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Range range{};
    if (!FindSection(section, range))
        return;
    // FindKey is called again after each erase, since the next equal key has moved up by one line.
    for (std::size_t index = FindKey(range, key); index < m_lines.size(); index = FindKey(range, key)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
        // Shrinking end keeps the range on the same section after the shift, so FindKey never
        // reaches into the following one.
        --range.end;
    }
}

} // namespace ochebox
