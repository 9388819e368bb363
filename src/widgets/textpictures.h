#pragma once

#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>
#include <list>
#include <unordered_map>

class QPainter;

namespace ochebox {

// Large type kept as pictures. Qt draws glyphs from a cache only up to 64
// device pixels; larger ones (a score on a 4K screen) are filled as outlines
// on every paint, which makes a whole-window repaint slow. A text drawn through
// here is painted into a see-through picture on its first paint and copied
// on later ones, as long as what decides its look (text, font, colour, size,
// alignment, pixel ratio) stays the same.
class TextPictures {
public:
    // Glyphs over this many device pixels are not in Qt's glyph cache.
    static constexpr int kLargePixels = 64;

    // What is kept at most: the pictures used longest ago go first. A 4K game
    // screen shows about 15 large texts, some 6 MB of pictures.
    static constexpr qint64 kMaxBytes = 24 * 1024 * 1024;
    static constexpr int kMaxCount = 128;

    // Whether type is kept as pictures at `scale` device pixels per pixel: only
    // type given in pixels (a type in points is sized for its device, the
    // picture has a resolution of its own), and over kLargePixels.
    static bool Large(const QFont& font, qreal scale)
    {
        return font.pixelSize() > 0 && font.pixelSize() * scale > kLargePixels;
    }

    // The pictures kept for the whole program.
    static TextPictures& Shared();

    // Draws `text` into `rect` as `draw` would paint it with `painter`'s font
    // and pen, clipped to `rect`. `draw` paints with the painter it is given
    // and the rect as passed. Small type, a painter that is rotated or scaled
    // unevenly, a composition other than source-over or a pen that is not one
    // colour are drawn directly. `look` names whatever else `draw` depends on
    // (a colour taken from a palette, an enabled state).
    void Draw(QPainter& painter, const QRect& rect, int flags, const QString& text, const QString& look,
        const std::function<void(QPainter&, const QRect&)>& draw);

    // What a text drawn by a style with `palette`'s `role` depends on, for
    // Draw's `look`; false when a colour there is a gradient or pattern (such
    // text is drawn directly).
    static bool PaletteLook(const QPalette& palette, bool enabled, QPalette::ColorRole role, QString& look);

    // How many looks are kept, and the pictures' bytes (for tests and
    // benchmarks).
    int Count() const { return static_cast<int>(FOrder.size()); }
    qint64 Bytes() const { return FBytes; }
    void Clear();

private:
    struct Entry {
        QString key;
        QPixmap picture;
        QPoint offset; // of the picture's top left from the rect's, in device pixels
    };

    void Trim();

    static bool Drawable(const QPainter& painter);

    std::list<Entry> FOrder; // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator> FIndex;
    qint64 FBytes = 0;
};

} // namespace ochebox
