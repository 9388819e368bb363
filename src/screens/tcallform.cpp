/*
 * Shows a frameless black dialog with two large centred lines for a fixed time. SetLines sizes the
 * form to its text, so it is called before ShowFor, which centres the form at its size at that
 * moment. ShowFor starts the single-shot timer and blocks in an event loop until the timer's
 * accept or CloseNow finishes the dialog. In Modal mode exec() supplies that loop; otherwise a
 * local QEventLoop quits on finished, while the window flags and attributes keep the form from
 * taking focus or mouse input.
 */
#include "screens/tcallform.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ochebox {

// The flags are fixed here from the mode: LetInputThrough adds Tool, transparent-for-input,
// no-focus and stays-on-top, so the form floats over the screen without taking its clicks or keys.
TCallForm::TCallForm(QWidget* parent, Mode mode)
    : QDialog(parent,
        mode == Modal ? Qt::FramelessWindowHint | Qt::Dialog
                      : Qt::FramelessWindowHint | Qt::Tool | Qt::WindowTransparentForInput
                | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint)
    , FLine1(new QLabel(this))
    , FLine2(new QLabel(this))
    , FTimer1(new QTimer(this))
    , FMode(mode)
{
    setObjectName(QStringLiteral("CallForm"));
    setModal(mode == Modal);
    if (mode == LetInputThrough) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    setStyleSheet(QStringLiteral("QDialog { background: black; } QLabel { color: white; }"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(80);
    for (QLabel* line : { FLine1, FLine2 }) {
        line->setFont(font);
        line->setAlignment(Qt::AlignCenter);
    }
    FLine1->setObjectName(QStringLiteral("lblLine1"));
    FLine2->setObjectName(QStringLiteral("lblLine2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 20, 40, 20);
    layout->addWidget(FLine1);
    layout->addWidget(FLine2);
    FTimer1->setSingleShot(true);
    // accept() ends exec() in Modal mode; otherwise its finished signal quits the local loop in
    // ShowFor.
    connect(FTimer1, &QTimer::timeout, this, [this] {
        FTimer1->stop();
        accept();
    });
}

void TCallForm::SetLines(const QString& line1, const QString& line2)
{
    FLine1->setText(line1);
    FLine2->setText(line2);
    // An empty second line is hidden, so the layout leaves no room for it.
    FLine2->setVisible(!line2.isEmpty());
    // The limits set by an earlier one-line call are lifted first; otherwise its fixed 190 pixels
    // would also hold a later two-line form.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    adjustSize();
    if (line2.isEmpty())
        setFixedHeight(190);
    const QFontMetrics metrics(FLine1->font());
    const int textWidth = std::max(metrics.horizontalAdvance(line1), metrics.horizontalAdvance(line2));
    // The wider line plus 100, at least 500: a 300-pixel line gives 500, a 600-pixel one 700. Both
    // lines are measured with FLine1's font, the one both labels were given.
    resize(std::max(textWidth + 100, 500), height());
}

void TCallForm::ShowFor(int milliseconds)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The form's centre is moved onto the centre of the available area; without a primary
        // screen it stays where it is.
        move(area.center() - rect().center());
    }
    // A zero or negative time becomes 1 ms, so the form still closes by itself.
    FTimer1->start(std::max(milliseconds, 1));
    if (FMode == Modal) {
        exec();
    } else {
        // Not modal: the screen behind goes on taking clicks and keys.
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        show();
        loop.exec();
    }
    // A timer still running after the loop ended some other way cannot accept the form later.
    FTimer1->stop();
}

void TCallForm::CloseNow()
{
    FTimer1->stop();
    // Only a visible form is accepted, so a call while it is hidden just stops the timer.
    if (isVisible())
        accept();
}

} // namespace ochebox
