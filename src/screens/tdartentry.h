#pragma once

#include <QLineEdit>

namespace ochebox {

// The entry line of a game screen for players who keep score at a keyboard:
// a field typed in the players' words ("t20", "d16", "20", "25", "bull", "m")
// and Enter enters a dart as a click would. Keystrokes that cannot make a field
// are refused; Enter on a text that is no field marks the line as refused and
// keeps the text. Enter on an empty line checks the turn in, Backspace on an
// empty line takes the last dart back, Ctrl+Z takes back one step (a dart of
// the turn, else the last turn).
class TDartEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit TDartEntry(QWidget* parent = nullptr);

    // True while the line shows a refused entry (red until the next keystroke).
    bool Refused() const { return FRefused; }
    // Enter on the empty line was refused: the line says why in place of its
    // hint, in the refusal's colour, until the next keystroke.
    void RefuseCheckin(const QString& why);

signals:
    // A typed field as its code ("T20", "LS20", "SS25", "D25", "0").
    void dartEntered(const QString& code);
    void checkinRequested();
    void takeBackRequested();
    void undoRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetRefused(bool refused);

    bool FRefused = false;
    QString FHint;
};

} // namespace ochebox
