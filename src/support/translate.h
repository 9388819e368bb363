#pragma once

#include "support/inifile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ochebox {

// The texts of one language, read from "Translation.ini" in the data folder.
//
// The file has one section per language; each line of a section is key, "=",
// text. The key is matched without regard to ASCII letter case; the text is
// everything after the first "=" and may hold further "=" signs. A missing file
// or a missing language gives an object whose every lookup is empty; nothing is
// reported, the screens then show empty captions. The file is read once, at
// construction, and never written.
class Translate {
public:
    // Reads path / "Translation.ini" (UTF-8) and keeps the section named
    // Language (matched without regard to case).
    Translate(std::string Language, std::filesystem::path path);

    // The text of key sString in the chosen language; empty when the key is not
    // there.
    std::string GetTranslation(std::string_view sString) const;

    // All language names (section names) of the file, in file order, as comma
    // text: names holding blanks or commas are enclosed in double quotes.
    std::string GetLanguagesascommatext() const;

    // All language names of the file, in file order.
    std::vector<std::string> Languages() const;

    // The language asked for at construction, as given.
    const std::string& Language() const { return FLanguage; }

    // Why the file could not be read when it exists but is unreadable (the
    // object then behaves as for a missing file); empty otherwise.
    const std::string& LoadError() const { return FLoadError; }

    // Why the texts of the chosen language cannot be used, in words: no file,
    // an unreadable file, a file with no language in it, no section of that
    // language or one without texts. Empty when they can be used. A file or line
    // cut at its size limit is said here too, though the texts are then used.
    std::string Problem() const;
    // Whether the chosen language has any text at all.
    bool Usable() const { return !TranslationList.empty(); }

    // Takes the texts of the chosen language that this file lacks from
    // folder / "Translation.ini": a data folder keeps the file of the version
    // that made it (and the player's own edits), while a newer program brings
    // new keys. Texts already here stay. Returns how many were taken.
    int CompleteFrom(const std::filesystem::path& folder);

private:
    std::string FLanguage;
    std::string FLoadError;
    bool FFileFound = false;
    IniFile TranslationINI; // the whole file
    // The chosen language's key and text pairs in file order (first of equal keys).
    std::vector<std::pair<std::string, std::string>> TranslationList;
    std::unordered_map<std::string, std::size_t> FIndex; // lower-case key -> entry of TranslationList
};

} // namespace ochebox
