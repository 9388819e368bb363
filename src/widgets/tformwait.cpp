/*
 * Runs the wait window. Start puts a busy bar on pnlBusy, and Stop stops it and has it deleted
 * through the event loop. The window ignores close requests and Escape, so the user cannot dismiss
 * it. With KeepFocused it beeps and takes activation back whenever another window gets it. Start
 * and Stop each process pending events, so the window can repaint while the caller keeps the event
 * loop busy.
 */
#include "widgets/tformwait.h"

#include "ui_tformwait.h"
#include "widgets/tbusybar.h"
#include "widgets/tquorrcustommessagedialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

namespace ochebox {

TFormWait::TFormWait(QWidget* owner, const Translate* tr, const QString& title)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TFormWait>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(Tr(tr, "StrWait"));
    SetInfoText(Tr(tr, "StrStrategie"));
    FTitle = title.isEmpty() ? QStringLiteral("Bitte Warten ... Please Wait ...") : title;
    // The title replaces the "StrWait" caption set above.
    setWindowTitle(FTitle);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormWait::~TFormWait() = default;

void TFormWait::SetInfoText(const QString& text)
{
    ui->lbl_InfoText->setText(text);
    ui->pnlInfo->setVisible(!text.isEmpty());
    resize(576, text.isEmpty() ? 130 : 160);
}

QString TFormWait::InfoText() const
{
    return ui->lbl_InfoText->text();
}

void TFormWait::SetAnimationType(TAnimationType type)
{
    FAnimationType = type;
}

void TFormWait::Start()
{
    ui->Animate1->setVisible(false);
    // FAnimation is a QPointer, so it also turns null if the bar is deleted elsewhere. A second
    // Start while a bar runs adds no second bar.
    if (!FAnimation) {
        const QPalette& palette = ui->pnlBusy->palette();
        FAnimation = new TBusyBar(ui->pnlBusy, 25, palette.color(QPalette::Highlight), palette.color(QPalette::Window),
            BusyBarRect(ui->pnlBusy));
    }
    QApplication::processEvents();
}

void TFormWait::Stop()
{
    if (FAnimation) {
        FAnimation->Terminate();
        FAnimation->deleteLater();
        // The pointer is cleared at once, so a later Start builds a new bar even before the old
        // one is deleted.
        FAnimation = nullptr;
    }
    QApplication::processEvents();
}

void TFormWait::closeEvent(QCloseEvent* event)
{
    // The owner decides when the wait is over.
    event->ignore();
}

void TFormWait::reject()
{
    // Escape does not close it either.
}

void TFormWait::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only a visible window pulls the focus back, and only when it has just lost activation.
    if (event->type() == QEvent::ActivationChange && FKeepFocused && isVisible() && !isActiveWindow()) {
        QApplication::beep();
        activateWindow();
        raise();
    }
}

} // namespace ochebox
