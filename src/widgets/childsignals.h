#pragma once

class QObject;

namespace ochebox {

// A form's slots read its members (the ui pointers among them), and those are
// gone before ~QWidget hides the form and deletes its children. Hiding moves the
// focus, and a line edit, spin box or date edit that loses it emits
// editingFinished; a table's open editor commits its text; a list or stack that
// loses its items changes its current one. Called first in a form's destructor,
// this cuts every connection from the form's children to the form, so none of
// those signals reaches a half-destroyed form.
void DisconnectChildSignals(QObject& form);

} // namespace ochebox
