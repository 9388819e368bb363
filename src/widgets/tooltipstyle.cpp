#include "widgets/tooltipstyle.h"

#include <QStyleFactory>

namespace ochebox {

TooltipStyle::TooltipStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int TooltipStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return kWakeUpDelayMs;
    case SH_ToolTip_FallAsleepDelay:
        // Moving on to the next control shows its tip without a new wait.
        return 2000;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace ochebox
