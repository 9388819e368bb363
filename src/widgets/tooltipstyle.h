#pragma once

#include <QProxyStyle>

namespace ochebox {

// The program's style: Fusion, with tool tips that come up quickly (within
// half a second of the pointer resting on a control) and a second tip at once.
class TooltipStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kWakeUpDelayMs = 400;

    // Wraps Fusion; the application takes ownership when the style is set.
    TooltipStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override;
};

} // namespace ochebox
