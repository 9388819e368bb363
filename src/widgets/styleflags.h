#pragma once

#include <QString>

class QWidget;

namespace ochebox {

// The flags a style sheet's selectors may read of `widget` besides its name
// and state: its dynamic properties, as "name=value;" each. Two looks of a
// widget that the sheet can tell apart differ here (a kept picture of a look
// is keyed by it).
QString StyleFlags(const QWidget& widget);

} // namespace ochebox
