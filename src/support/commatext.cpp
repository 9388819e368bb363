/*
 * Splits one line of comma-separated items and joins items back into one, with double-quote
 * quoting so that items holding commas, blanks or quotes survive a round trip. Splitting walks the
 * text once with a position index: it skips leading blanks, reads a quoted part if one starts,
 * then appends whatever remains up to the next comma with trailing blanks trimmed. Joining quotes
 * only the items NeedsQuotes picks.
 */
#include "support/commatext.h"

namespace ochebox {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool NeedsQuotes(std::string_view item)
{
    // An empty item is quoted so that joining a single empty item gives "" and not an empty text,
    // which would split into no items.
    if (item.empty())
        return true;
    for (const char c : item)
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"' || c == 127)
            return true;
    return false;
}

} // namespace

std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos)
        return items;

    std::size_t pos = 0;
    while (true) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        std::string item;
        if (pos < text.size() && text[pos] == '"') {
            ++pos;
            while (pos < text.size()) {
                if (text[pos] == '"') {
                    // A doubled quote stands for one: "a""b" gives a"b.
                    if (pos + 1 < text.size() && text[pos + 1] == '"') {
                        item += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                item += text[pos++];
            }
        }
        // Unquoted text, or whatever follows a closing quote, up to the comma.
        const std::size_t comma = text.find(',', pos);
        // After a closing quote the leading blanks of the rest are kept: "x" y gives "x y".
        std::string_view rest = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        while (!rest.empty() && IsBlank(rest.back()))
            rest.remove_suffix(1);
        item += rest;
        items.push_back(std::move(item));
        // A trailing comma loops once more and pushes an empty last item: "a," gives "a" and "".
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    return items;
}

std::string JoinCommaText(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        const std::string& item = items[i];
        if (!NeedsQuotes(item)) {
            text += item;
            continue;
        }
        text += '"';
        for (const char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

} // namespace ochebox
