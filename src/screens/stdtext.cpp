/*
 * Converts a rules text, taken as UTF-8, to a QString.
 */
#include "screens/stdtext.h"

namespace ochebox {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace ochebox
