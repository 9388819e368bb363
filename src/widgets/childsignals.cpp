#include "widgets/childsignals.h"

#include <QObject>

namespace ochebox {

void DisconnectChildSignals(QObject& form)
{
    // Lambdas connected with the form as their context go too.
    for (QObject* child : form.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &form, nullptr);
}

} // namespace ochebox
