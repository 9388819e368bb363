/*
 * Joins a widget's dynamic properties into one text, each as "name=value;", in the order Qt lists
 * their names.
 */
#include "widgets/styleflags.h"

#include <QVariant>
#include <QWidget>

namespace ochebox {

QString StyleFlags(const QWidget& widget)
{
    QString flags;
    for (const QByteArray& name : widget.dynamicPropertyNames())
        flags += QLatin1String(name) + QLatin1Char('=') + widget.property(name).toString() + QLatin1Char(';');
    return flags;
}

} // namespace ochebox
