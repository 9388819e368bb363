/*
 * Reads typed text through FieldWords. The validator rejects keystrokes that cannot lead to a
 * field, and keyPressEvent turns Enter, Backspace, Escape and Ctrl+Z into the class's signals,
 * clearing the line when a dart is entered. The refused state is a dynamic "refused" property that
 * style sheets can match. Any edit ends it through textEdited, and RefuseCheckin saves the
 * placeholder so that leaving the state restores it.
 */
#include "screens/tdartentry.h"

#include "screens/fieldwords.h"

#include <QKeyEvent>
#include <QStyle>
#include <QValidator>

namespace ochebox {

namespace {

// Lets through only what can still become a field.
class FieldValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (!FieldWords::CanBecomeField(input))
            return Invalid;
        // Text that can still become a field but is none yet is Intermediate, so it stays in the
        // line while Enter refuses it.
        return FieldWords::Parse(input).isEmpty() ? Intermediate : Acceptable;
    }
};

// The keys the line answers itself, so that the window's own shortcuts for
// them (check-in, take back, undo) do not fire as well.
bool IsEntryKey(const QKeyEvent& key)
{
    const int k = key.key();
    // With Ctrl held only Ctrl+Z counts; Ctrl+Return or Ctrl+Backspace stay with the window's
    // shortcuts.
    if (key.modifiers().testFlag(Qt::ControlModifier))
        return k == Qt::Key_Z;
    return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Backspace;
}

} // namespace

TDartEntry::TDartEntry(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("edtDartEntry"));
    setValidator(new FieldValidator(this));
    setMaxLength(6);
    setClearButtonEnabled(false);
    connect(this, &QLineEdit::textEdited, this, [this] { SetRefused(false); });
}

bool TDartEntry::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsEntryKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override sends the key on to keyPressEvent instead of firing a shortcut.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TDartEntry::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers().testFlag(Qt::ControlModifier) && key == Qt::Key_Z) {
        emit undoRequested();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Text of only spaces counts as empty and is cleared before the check-in request.
        if (text().trimmed().isEmpty()) {
            clear();
            emit checkinRequested();
            return;
        }
        const QString code = FieldWords::Parse(text());
        if (code.isEmpty()) {
            SetRefused(true);
            return;
        }
        clear();
        SetRefused(false);
        emit dartEntered(code);
        return;
    }
    // On a non-empty line Backspace falls through to normal editing.
    if (key == Qt::Key_Backspace && text().isEmpty()) {
        emit takeBackRequested();
        return;
    }
    if (key == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        SetRefused(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDartEntry::RefuseCheckin(const QString& why)
{
    // Only the first refusal saves the hint, so a second call does not save the previous refusal
    // text as the hint.
    if (!FRefused)
        FHint = placeholderText();
    setPlaceholderText(why);
    SetRefused(true);
}

void TDartEntry::SetRefused(bool refused)
{
    if (FRefused == refused)
        return;
    if (!refused && !FHint.isEmpty()) {
        setPlaceholderText(FHint);
        FHint.clear();
    }
    FRefused = refused;
    setProperty("refused", refused);
    // Unpolish and polish make the style read the property again, so the colour changes at once.
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace ochebox
