#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// Comma text: a list of items in one line, separated by commas, as used for the
// column captions of a list view, the items of a radio group, the language list
// and the target lists of the trainings.

// Splits comma text into its items. Blanks around an item are removed; blanks
// inside an item stay ("High Score, PPD" -> "High Score", "PPD"). An item that
// starts with a double quote runs to the closing quote and may hold commas; a
// doubled quote inside it stands for one quote. An empty text has no items; a
// trailing comma gives an empty last item. Never fails: an unclosed quote takes
// the rest of the text.
std::vector<std::string> SplitCommaText(std::string_view text);

// Joins items into comma text that SplitCommaText gives back unchanged. An item
// that is empty or holds a blank, a control character, a comma or a double quote
// is enclosed in double quotes, with its quotes doubled ("Bull's" stays as it
// is, "High Score" becomes "\"High Score\"").
std::string JoinCommaText(const std::vector<std::string>& items);

} // namespace ochebox
