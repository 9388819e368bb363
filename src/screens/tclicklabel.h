#pragma once

#include "screens/tfigurelabel.h"

namespace ochebox {

// A label that reports a left click (the dart and aim panels, whose click takes
// an entry back).
class TClickLabel : public TFigureLabel {
    Q_OBJECT
public:
    explicit TClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ochebox
