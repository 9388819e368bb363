#pragma once

#include <QObject>

class QApplication;

namespace ochebox {

// Keeps a tool tip up for as long as the pointer stays on its control (Qt
// otherwise hides it after some seconds) and shows it in the application's
// own font. Install once with Install; it lives as long as the application.
class TooltipKeeper : public QObject {
    Q_OBJECT
public:
    // How long a tip may stay at most while the pointer rests on its control.
    static constexpr int kShowMs = 10 * 60 * 1000;

    // Installs the keeper on app (once; a second call does nothing) and makes
    // tool tips use the application's font.
    static void Install(QApplication* app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace ochebox
