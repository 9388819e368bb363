#pragma once

#include <QDialog>
#include <QPointer>

#include "widgets/tbusybar.h"

#include <memory>

namespace Ui {
class TFormWait;
}

namespace ochebox {

class Translate;

// The animations the wait window can name. The platform has no animation
// control of its own; the type is kept so that callers can state what they wait
// for, and the busy bar is shown for every type.
enum class TAnimationType {
    TYPE_COPY_FILES,
    TYPE_COPY_FILE,
    TYPE_DELETE_FILE,
    TYPE_EMPTY_RECYCLE_BIN,
    TYPE_FIND_COMPUTER,
    TYPE_FIND_FILE,
    TYPE_FIND_FOLDER,
};

// The wait window ("Bitte warten"): a title, an information line and a busy bar
// while something takes long. The user cannot close it; its owner releases it.
class TFormWait : public QDialog {
    Q_OBJECT
public:
    // The caption is first the translation of "StrWait" and the information line
    // that of "StrStrategie"; then the title replaces the caption (an empty title
    // gives "Bitte Warten ... Please Wait ..."). tr may be null.
    TFormWait(QWidget* owner, const Translate* tr, const QString& title);
    ~TFormWait() override;

    const QString& Title() const { return FTitle; }
    // A non-empty text shows the information line with it (height 160); an empty
    // text hides the line (height 130).
    void SetInfoText(const QString& text);
    QString InfoText() const;
    TAnimationType AnimationType() const { return FAnimationType; }
    void SetAnimationType(TAnimationType type);
    bool KeepFocused() const { return FKeepFocused; }
    void SetKeepFocused(bool keep) { FKeepFocused = keep; }

    // Starts the busy bar on pnlBusy (every 25 ms, highlight colour on the panel's
    // colour) unless one runs; lets pending events be processed.
    void Start();
    // Stops and forgets the busy bar; lets pending events be processed.
    void Stop();
    // The running busy bar; null when stopped.
    TBusyBar* Animation() const { return FAnimation; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormWait> ui;
    QString FTitle;
    QPointer<TBusyBar> FAnimation;
    TAnimationType FAnimationType = TAnimationType::TYPE_COPY_FILES;
    bool FKeepFocused = false;
};

} // namespace ochebox
