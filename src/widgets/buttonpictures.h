#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QSize>
#include <QString>

#include <list>

class QToolButton;

namespace ochebox {

// A tool button's look kept as a picture. With a style sheet the style fills
// a rounded button through a rounded clip and strokes the arcs of its border
// on every paint: at 4K the four buttons of a game screen cost a tenth of a
// whole-window repaint, though they look the same from dart to dart. The
// first paint of a look is the style's own; a picture of it is made as soon
// as that paint is over, and later paints of the look copy it.
//
// The look is everything the button's style option and style sheet read:
// size, text, icon, font, palette, state, flags; a new sheet drops the
// pictures. Attaching asks for the button's text without sub-pixel
// antialiasing, so that the picture and the style's own paint are alike on
// any screen; a button whose font asks for it again is always painted.
class ButtonPictures : public QObject {
    Q_OBJECT

public:
    // Keeps `button`'s looks from now on; the pictures belong to the button.
    static ButtonPictures* Attach(QToolButton* button);

    // How many looks are kept (for tests).
    int Looks() const { return static_cast<int>(FLooks.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Look {
        QSize size; // in device pixels
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        int buttonStyle = 0;
        QPalette palette;
        QFont font;
        int state = 0;
        QString flags;
        QImage picture;

        bool operator==(const Look& other) const;
    };

    explicit ButtonPictures(QToolButton* button);
    Look Current() const;
    // Paints the button's look into a picture and keeps it.
    void Make();

    QToolButton* FButton;
    std::list<Look> FLooks; // most recently used first
    bool FPending = false; // a picture is to be made
    bool FMaking = false; // the button paints into a picture
};

} // namespace ochebox
