/*
 * Loads one language section of Translation.ini into a list of key and text pairs plus a
 * lower-case index into it, which GetTranslation and CompleteFrom both use. Problem reports, in a
 * fixed order, why the texts may be unusable.
 */
#include "support/translate.h"

#include "support/commatext.h"

namespace ochebox {

namespace {

// Only A to Z change, so the bytes of non-ASCII UTF-8 characters compare exactly.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

Translate::Translate(std::string Language, std::filesystem::path path)
    : FLanguage(std::move(Language))
{
    std::error_code ec;
    // This is checked apart from Load so that Problem can tell a missing file from an unreadable
    // one; the error code keeps exists from throwing.
    FFileFound = std::filesystem::exists(path / "Translation.ini", ec);
    // An unreadable file is treated like a missing one: the screens still come up.
    if (!TranslationINI.Load(path / "Translation.ini", &FLoadError))
        return;
    TranslationList = TranslationINI.SectionValues(FLanguage);
    FIndex.reserve(TranslationList.size());
    // emplace leaves an existing key alone, so of keys that are equal apart from case, the first
    // in the file wins.
    for (std::size_t i = 0; i < TranslationList.size(); ++i)
        FIndex.emplace(LowerAscii(TranslationList[i].first), i);
}

int Translate::CompleteFrom(const std::filesystem::path& folder)
{
    IniFile other;
    if (!other.Load(folder / "Translation.ini"))
        return 0;
    int taken = 0;
    for (auto& [key, text] : other.SectionValues(FLanguage)) {
        std::string lower = LowerAscii(key);
        if (FIndex.count(lower) != 0)
            continue;
        // The index entry takes the position the pair is about to get; a key that appears twice in
        // the other file is taken once.
        FIndex.emplace(std::move(lower), TranslationList.size());
        TranslationList.emplace_back(key, text);
        ++taken;
    }
    return taken;
}

std::string Translate::GetTranslation(std::string_view sString) const
{
    const auto found = FIndex.find(LowerAscii(sString));
    return found == FIndex.end() ? std::string() : TranslationList[found->second].second;
}

std::string Translate::Problem() const
{
    // The first problem found is returned; the load note comes only when nothing else is wrong.
    if (!FLoadError.empty())
        return FLoadError;
    if (!FFileFound)
        return "there is no Translation.ini";
    if (TranslationINI.Sections().empty())
        return "Translation.ini holds no language";
    if (!TranslationINI.SectionExists(FLanguage))
        return "Translation.ini has no language \"" + FLanguage + "\"";
    if (TranslationList.empty())
        return "the language \"" + FLanguage + "\" of Translation.ini holds no texts";
    return TranslationINI.LoadNote();
}

std::string Translate::GetLanguagesascommatext() const
{
    return JoinCommaText(Languages());
}

std::vector<std::string> Translate::Languages() const
{
    return TranslationINI.Sections();
}

} // namespace ochebox
