#pragma once

class QAbstractButton;
class QLayout;

namespace ochebox {

class TDartEntry;

// The tool bar above every game screen: the check-in, undo and abort buttons
// of the screen's form, and the keyboard entry line after them. The form
// places the buttons (they keep their names there); the bar places the entry
// line and gives all of them their type and sizes for the window's scale, the
// same on every screen. The controls belong to the form.
class GameToolbar {
public:
    GameToolbar() = default;
    GameToolbar(QAbstractButton* checkin, QAbstractButton* undo, QAbstractButton* cancel);

    // The standard icons of the buttons and of the strip's take-back buttons
    // (clear dart, clear aim); none of them takes the keyboard's focus, which
    // stays on the entry line.
    void Decorate(QAbstractButton* clearDart, QAbstractButton* clearAim) const;
    // Puts entry into the bar right after the abort button, where it takes
    // what room the buttons leave; it never takes room from the board. root is
    // the form's root layout.
    void PlaceEntry(QLayout* root, TDartEntry* entry);
    // Type and icons of the buttons and the entry line at the scale s.
    void Scale(double s) const;
    // Keeps the check-in button as wide as its bold "ready" text in both
    // states; fresh after the size of the type changed.
    void ReserveCheckinWidth(bool fresh) const;

private:
    QAbstractButton* FCheckin = nullptr;
    QAbstractButton* FUndo = nullptr;
    QAbstractButton* FCancel = nullptr;
    TDartEntry* FEntry = nullptr;
};

} // namespace ochebox
