#pragma once

#include "rules/boardscale.h"
#include "screens/boardpainter.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;

namespace ochebox {

class Translate;

// The board of a game screen (imgVordergrund): the board picture scaled
// proportionally into the widget, the marks of darts, and pointer input turned
// into hit-map pixels and field codes.
//
// The widget is its own resize panel: the picture keeps the 659 x 650 frame,
// follows the widget's width when it is taller than wide and else its height,
// sits at the top and is centred horizontally. Marks are kept in hit-map pixels
// and drawn over the clean picture, so clearing them restores it.
class TBoardWidget : public QWidget {
    Q_OBJECT
public:
    // A circle on the board, in hit-map pixels, with a centre dot.
    struct Mark {
        int x = 0;
        int y = 0;
        int radius = 7;
        QColor fill;
        QColor dot;
        int dotRadius = 2;
        bool operator==(const Mark&) const = default;
    };

    explicit TBoardWidget(QWidget* parent = nullptr);
    ~TBoardWidget() override;

    // The board picture of name: dataFolder + "pictures/" + name + ".bmp" when
    // that file exists and loads, else the drawn style of that name (a name that
    // is no style keeps the current picture). Returns true when a file was used.
    bool SetPicture(const QString& dataFolder, const QString& name);
    // The board of the options: 0 "bulladv", 1 "unicorn", 2 "winmau", any
    // other value "bulladv" (see SetPicture).
    bool UseBoard(const QString& dataFolder, int board);
    // The drawn style in use, or empty while a picture file is shown.
    const QString& StyleName() const { return FStyleName; }
    bool HasPictureFile() const { return !FPictureFile.isNull(); }

    // Board cursor from a cursor file; false (default cursor kept) when the file
    // is missing or unreadable.
    bool LoadBoardCursor(const QString& path);

    // Marks of darts (restored to the clean picture by ClearMarks).
    void ClearMarks();
    void AddMark(const Mark& mark);
    const std::vector<Mark>& Marks() const { return FMarks; }
    // Where the computer's darts landed in its current turn: a white circle of
    // radius 7 with a black dot.
    void AddComputerDart(int x, int y);
    void ClearComputerDarts();
    const std::vector<Mark>& ComputerDarts() const { return FComputerDarts; }

    // While input is off, clicks and pointer moves do nothing and no hint shows.
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return FInputEnabled; }

    // The scale of the picture (FFaktorX) and its placement in the widget.
    const BoardScale& Scale() const { return FScale; }
    double FaktorX() const { return FScale.FaktorX(); }
    // correctxy: a position in widget coordinates to a hit-map pixel.
    void correctxy(int& x, int& y) const;
    // The widget position showing hit-map pixel (x, y) (the inverse of correctxy).
    QPoint WidgetPosOf(int x, int y) const;
    // The field code at a widget position, as a click would read it.
    QString FieldAt(const QPoint& widgetPos) const;

    // The hint (the field under the pointer in the players' words, drawn on
    // the board beside the pointer; it takes no clicks); null until first shown.
    QLabel* HintWindow() const { return FHintWindow; }
    // The translation of the hint's words ("Bull", "Miss"); may be null.
    void SetTranslation(const Translate* translate) { FTranslate = translate; }
    void HideHint();

signals:
    // A click on the board: button, field code and hit-map pixel.
    void boardMouseDown(Qt::MouseButton button, const QString& code, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Rescale();
    void RenderPicture();
    void ShowHintWindow(const QPoint& widgetPos);
    void PaintMark(QPainter& painter, const Mark& mark);
    // The widget area a mark paints on.
    QRect MarkRect(const Mark& mark) const;
    void UpdateMarks(const std::vector<Mark>& marks);

    QString FStyleName = QStringLiteral("bulladv");
    QImage FPictureFile; // a user's own board picture, when one is used
    QPixmap FRendered; // the clean picture at the current size (imgBackup)
    BoardScale FScale;
    std::vector<Mark> FMarks;
    std::vector<Mark> FComputerDarts;
    bool FInputEnabled = true;
    QPointer<QLabel> FHintWindow;
    const Translate* FTranslate = nullptr;
    // Marks drawn once into a picture of their own and then only copied: a
    // whole repaint of the board draws them again, and on a large screen
    // stroking a circle costs far more than copying it.
    struct MarkPicture {
        Mark mark;
        QImage picture;
    };
    std::vector<MarkPicture> FMarkPictures;
};

} // namespace ochebox
