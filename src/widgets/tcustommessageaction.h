#pragma once

#include <QString>

namespace ochebox {

// One choice of a message dialog's choice list: its caption and its index in the
// order of adding.
class TCustomMessageAction {
public:
    QString FText;
    int FResult = 0;
};

} // namespace ochebox
