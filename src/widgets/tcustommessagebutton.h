#pragma once

#include <QString>

namespace ochebox {

// The caption and width a message dialog gives one of its buttons.
class TCustomMessageButton {
public:
    QString FText;
    int FWidth = 0;
};

} // namespace ochebox
