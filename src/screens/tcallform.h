#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace ochebox {

// The timed message: a borderless black window with two lines in large bold
// type, centred on the screen, that closes itself when Timer1 fires. Modal, the
// screen behind it takes no input while it is up; with LetInputThrough it takes
// none itself, so clicks and keys go on to the screen (which may close it early
// with CloseNow).
class TCallForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { Modal, LetInputThrough };
    explicit TCallForm(QWidget* parent = nullptr, Mode mode = Modal);

    // Sets the lines; an empty line2 gives the one-line form (190 pixels high).
    void SetLines(const QString& line1, const QString& line2);
    // Shows the form until milliseconds have passed (or CloseNow) and returns then.
    void ShowFor(int milliseconds);
    // Closes the form at once; ShowFor returns.
    void CloseNow();

    QLabel* Line1() const { return FLine1; }
    QLabel* Line2() const { return FLine2; }
    QTimer* Timer1() const { return FTimer1; }

private:
    QLabel* FLine1;
    QLabel* FLine2;
    QTimer* FTimer1;
    Mode FMode;
};

} // namespace ochebox
