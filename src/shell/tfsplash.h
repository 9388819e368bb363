#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "widgets/tbusybar.h"

class QFrame;
class QMenu;

namespace ochebox {

// The splash window shown while the program starts: one picture, 463 by 647
// pixels, without a border; every pixel of the picture's top-left colour is cut
// out of the window. A busy bar runs on its bar panel.
//
// It refuses to close while its one-shot timer is pending or the start-up is not
// done; setting InitializationDone asks it to close.
class TfSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfSplash(QWidget* parent = nullptr);
    ~TfSplash() override;

    void start(); // starts the busy bar
    void stop(); // stops it
    bool InitializationDone() const { return FInitializationDone; }
    void SetInitializationDone(bool done);
    TBusyBar* Animation() const { return FAnimation; }
    bool TimerPending() const { return Timer1.isActive(); }

    // The picture the window shows (drawn by the program).
    static QPixmap SplashPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Timer1Timer();

    QPixmap FPicture;
    QFrame* pnlBusy;
    QMenu* PopupMenu1;
    QTimer Timer1;
    QPointer<TBusyBar> FAnimation;
    bool FInitializationDone = false;
};

} // namespace ochebox
