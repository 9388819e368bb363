/*
 * Builds the checkout table from an INI source. FromFile checks that the file exists and loads it,
 * FromText loads from a string, and both hand the parsed INI to FromIni, which fills the fixed
 * route array indexed by out mode, darts left and score. Cached keeps one shared table per path,
 * behind a static mutex, and reuses it while the file's modification time and size stay the same.
 * A missing or unloadable file gives an empty table whose note says why.
 */
#include "rules/checkouttable.h"

#include "rules/fieldcode.h"
#include "support/inifile.h"

#include <map>
#include <mutex>
#include <sstream>

namespace ochebox {

namespace {

// Route returns this by reference for out-of-range lookups, so it has to outlive every caller; a
// namespace-level empty vector does.
const std::vector<std::string> kNoRoute;

// Splits on commas and trims spaces and tabs from each piece. An all-blank piece becomes an empty
// code, so "S20, ,D10" gives three codes, the middle one empty. Empty text gives no codes at all.
std::vector<std::string> SplitRoute(const std::string& text)
{
    std::vector<std::string> codes;
    std::stringstream stream(text);
    std::string code;
    while (std::getline(stream, code, ',')) {
        const auto first = code.find_first_not_of(" \t");
        const auto last = code.find_last_not_of(" \t");
        codes.push_back(first == std::string::npos ? std::string() : code.substr(first, last - first + 1));
    }
    return codes;
}

} // namespace

CheckoutTable CheckoutTable::FromFile(const std::filesystem::path& file)
{
    IniFile ini;
    std::string reason;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        CheckoutTable none;
        none.m_note = "there is no checkout table \"" + file.string() + "\": no checkout routes are shown";
        return none;
    }
    if (!ini.Load(file, &reason)) {
        CheckoutTable none;
        none.m_note = reason + ": no checkout routes are shown";
        return none;
    }
    CheckoutTable table = FromIni(ini);
    // The loader's own note comes first and is joined to FromIni's note (left-out routes) with ";
    // ".
    if (!ini.LoadNote().empty())
        table.m_note = ini.LoadNote() + (table.m_note.empty() ? std::string() : "; " + table.m_note);
    return table;
}

CheckoutTable CheckoutTable::FromText(std::string_view text)
{
    IniFile ini;
    ini.LoadFromString(text);
    return FromIni(ini);
}

CheckoutTable CheckoutTable::FromIni(const IniFile& ini)
{
    CheckoutTable table;
    int rejected = 0;
    // Out 0 reads the "LSO" sections into m_routes[0] and out 1 reads the "DO" sections into
    // m_routes[1], matching the doubleOut index that Route uses.
    for (int out = 0; out < 2; ++out) {
        for (int darts = 1; darts <= 3; ++darts) {
            const std::string section = (out ? "DO" : "LSO") + std::to_string(darts);
            for (const auto& [key, value] : ini.SectionValues(section)) {
                int score = 0;
                // Keys that are not integers in 0..180 are skipped without being counted, unlike
                // routes that are too long.
                if (!ParseInteger(key, score) || score < 0 || score > kMaxScore)
                    continue;
                auto route = SplitRoute(value);
                // A route can need no more darts than are left.
                const bool fits = !route.empty() && static_cast<int>(route.size()) <= darts;
                if (!fits) {
                    ++rejected;
                    continue;
                }
                table.m_routes[out][darts - 1][score] = std::move(route);
            }
        }
    }
    if (rejected > 0)
        table.m_note = std::to_string(rejected) + " routes of the checkout table are left out (more darts than "
                       "are left)";
    return table;
}

std::shared_ptr<const CheckoutTable> CheckoutTable::Cached(const std::filesystem::path& file)
{
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::shared_ptr<const CheckoutTable> table;
    };
    static std::mutex mutex;
    static std::map<std::filesystem::path, Entry> cache;

    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    // When last_write_time fails, file_size is skipped, so exists means both calls succeeded.
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    const bool exists = !ec;

    std::lock_guard lock(mutex);
    auto it = cache.find(file);
    // A cache hit needs the file to be present and both its time and size unchanged; any change
    // rereads the file.
    if (it != cache.end() && exists && it->second.time == time && it->second.size == size)
        return it->second.table;
    if (!exists) {
        cache.erase(file);
        // Empty, with the note that says why.
        return std::make_shared<const CheckoutTable>(FromFile(file));
    }
    // The file is read while the lock is held, so concurrent callers for any path wait until it is
    // done.
    auto table = std::make_shared<const CheckoutTable>(FromFile(file));
    cache[file] = Entry{time, size, table};
    return table;
}

const std::vector<std::string>& CheckoutTable::Route(bool doubleOut, int dartsLeft, int score) const
{
    // Out-of-range darts or scores return the shared empty route instead of indexing outside the
    // array.
    if (dartsLeft < 1 || dartsLeft > 3 || score < 0 || score > kMaxScore)
        return kNoRoute;
    return m_routes[doubleOut ? 1 : 0][dartsLeft - 1][score];
}

bool CheckoutTable::HasRoute(bool doubleOut, int dartsLeft, int score) const
{
    return !Route(doubleOut, dartsLeft, score).empty();
}

bool CheckoutTable::Empty() const
{
    for (const auto& out : m_routes)
        for (const auto& darts : out)
            for (const auto& route : darts)
                if (!route.empty())
                    return false;
    return true;
}

} // namespace ochebox
