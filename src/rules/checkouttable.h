#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// The checkout table "checkout.ini": finishing routes by score and darts left,
// sections "DO1".."DO3" (double out) and "LSO1".."LSO3" (single out).
class CheckoutTable {
public:
    // An empty table (no routes).
    CheckoutTable() = default;

    // Reads the table from a file; a missing or unreadable file gives an empty
    // table. A route of more darts than its section leaves is left out. Note()
    // says in words what was missing or left out.
    static CheckoutTable FromFile(const std::filesystem::path& file);
    static CheckoutTable FromText(std::string_view text);

    // What went wrong reading the table (no file, a file cut at its size limit,
    // routes left out); empty when nothing did.
    const std::string& Note() const { return m_note; }

    // The table of the file, read once and kept; read again only when the file's
    // size or modification time changed. Thread-safe. Never null.
    static std::shared_ptr<const CheckoutTable> Cached(const std::filesystem::path& file);

    // The route for score with dartsLeft (1..3) under double out (doubleOut) or
    // single out: the field codes in throwing order, empty when the table has none.
    const std::vector<std::string>& Route(bool doubleOut, int dartsLeft, int score) const;
    bool HasRoute(bool doubleOut, int dartsLeft, int score) const;

    bool Empty() const;

private:
    static constexpr int kMaxScore = 180;
    static CheckoutTable FromIni(const class IniFile& ini);
    std::string m_note;
    // [doubleOut][dartsLeft-1][score]
    std::vector<std::string> m_routes[2][3][kMaxScore + 1];
};

} // namespace ochebox
