#pragma once

#include <QLabel>

namespace ochebox {

// A label of a game screen. Its plain text is drawn as QLabel draws it, but
// large type (a score on a 4K screen) comes from a kept picture, so a label
// whose text did not change costs a copy when the window is painted again.
// Pictures, movies, rich and selectable text are left to QLabel.
class TFigureLabel : public QLabel {
    Q_OBJECT
public:
    explicit TFigureLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ochebox
