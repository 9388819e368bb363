#include "screens/dartmarks.h"

#include "rules/boardgeometry.h"
#include "rules/throwlistclass.h"
#include "screens/gameformoptions.h"
#include "screens/tboardwidget.h"

#include <QColor>

#include <algorithm>

namespace ochebox {

namespace {

// Where a dart's mark goes: where it landed, or for a dart entered without a
// place (typed, or sent to the API by its field) the middle of its field, where
// a click for it would be. A miss without a place has none.
bool MarkPlace(const Hitclass& dart, int& x, int& y)
{
    x = dart.XHit();
    y = dart.YHit();
    return x != 0 || y != 0 || BoardGeometry::MiddleOf(dart.HitIndex(), x, y);
}

} // namespace

void DrawDartMarks(TBoardWidget& board, const ThrowListClass& turns, const GameformOptions& settings)
{
    const auto colour = [](int tcolor) { return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF); };
    const QColor outer = colour(settings.Fmarkcoloraussen);
    const QColor inner = colour(settings.Fmarkcolorinnen);
    int radius = settings.fmarksize;
    for (int t = 0; t < turns.Count(); ++t) {
        const Throwclass& stored = turns.Get(t);
        for (int i = 1; i <= 3; ++i) {
            const Hitclass& dart = stored.Hit(i);
            int x = 0;
            int y = 0;
            if (!MarkPlace(dart, x, y))
                continue; // a dart never thrown has no place on the board
            if (dart.Valid()) {
                radius = settings.fmarksize;
                board.AddMark({ x, y, radius, outer, inner, 2 });
            } else {
                radius = std::max(1, settings.fmarksize - 1);
                board.AddMark({ x, y, radius, Qt::red, inner, 2 });
            }
        }
    }
    const Throwclass& turn = turns.CurrentThrow();
    for (int i = 1; i <= 3; ++i) {
        const Hitclass& dart = turn.Hit(i);
        int x = 0;
        int y = 0;
        if (dart.HitActive() && MarkPlace(dart, x, y))
            board.AddMark({ x, y, radius, QColor(255, 128, 0), Qt::black, 2 });
    }
}

} // namespace ochebox
