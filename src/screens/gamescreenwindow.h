#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <vector>

class QLabel;

namespace ochebox {

// The window of a game screen, whatever it shows: the skin's style sheet that
// grows with the window, the type of labels fitted to their room, the board's
// place kept whatever the side panels hold, and a background painted once.
class GameScreenWindow : public QDialog {
    Q_OBJECT
public:
    explicit GameScreenWindow(QWidget* parent);

protected:
    // A size of the designed 1024 x 700 layout scaled by s, never below 8 pixels.
    static int ScaledPixels(double s, double size);
    // Gives w a font of that pixel size, bold or not.
    static void SetFontPixels(QWidget* w, int pixels, bool bold);
    // Sets a style property and lets the style sheet see it.
    static void SetStyleFlag(QWidget* widget, const char* name, bool value);
    // Lets w show text cut with "..." to its width, now and after each resize;
    // w then no longer asks for the width of its text.
    static void SetElidedText(QLabel* w, const QString& text);
    // w's type shrinks, down to floorPixels, whenever its text would be wider
    // than w (the size set for the window is the most it gets). w gets its
    // width from the layout alone.
    void ShrinkToFit(QLabel* w, int floorPixels);
    // As ShrinkToFit for a label whose size is set otherwise (a dart panel):
    // only its type shrinks to fit its text, its size policy stays.
    void ShrinkTypeToFit(QLabel* w, int floorPixels);
    void FitLabels();
    // After the type was scaled: the fitted labels start again from it.
    void RefitLabels();
    // Side panels and the board get their widths from the window alone, so the
    // board keeps its place and size whatever the panels show.
    void KeepBoardInPlace(QWidget* board);
    // The screen's style sheet; every "NNpx" in it grows with the window.
    void SetStyleTemplate(const QString& css);
    // The window's size changed: scale = the window against the designed
    // 1280 x 800, at least 0.75. The style sheet is scaled already.
    virtual void Rescale(double scale) = 0;

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct FittedLabel {
        QLabel* label = nullptr;
        int floorPixels = 0;
        int designPixels = 0;
    };
    QString FStyleTemplate;
    double FStyleScale = 0.0;
    std::vector<FittedLabel> FFittedLabels;
    // The panels that paint their own background (found at the first paint).
    std::vector<QPointer<QWidget>> FSolidPanels;
    bool FSolidPanelsFound = false;
};

} // namespace ochebox
