#include "screens/gamescreenlayout.h"

#include <QFontMetrics>
#include <QLabel>

namespace ochebox {

void GameScreenLayout::SetElidedText(QLabel* label, const QString& text, int width)
{
    const QString shown = QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, std::max(0, width));
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

void GameScreenLayout::IgnoreTextWidth(QLabel* label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    label->setMinimumWidth(1);
}

} // namespace ochebox
