#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace ochebox {

// The timed message: a borderless black window with two lines in large bold
// type, centred on the screen, that closes itself when Timer1 fires. While it is
// up the screen behind it takes no input.
class TCallForm : public QDialog {
    Q_OBJECT
public:
    explicit TCallForm(QWidget* parent = nullptr);

    // Sets the lines; an empty line2 gives the one-line form (190 pixels high).
    void SetLines(const QString& line1, const QString& line2);
    // Shows the form modally until milliseconds have passed.
    void ShowFor(int milliseconds);

    QLabel* Line1() const { return FLine1; }
    QLabel* Line2() const { return FLine2; }
    QTimer* Timer1() const { return FTimer1; }

private:
    QLabel* FLine1;
    QLabel* FLine2;
    QTimer* FTimer1;
};

} // namespace ochebox
