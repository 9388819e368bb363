#include "screens/dartmarks.h"

#include "rules/throwlistclass.h"
#include "screens/gameformoptions.h"
#include "screens/tboardwidget.h"

#include <QColor>

#include <algorithm>

namespace ochebox {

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
            if (dart.XHit() == 0 && dart.YHit() == 0)
                continue; // a dart never thrown has no place on the board
            if (dart.Valid()) {
                radius = settings.fmarksize;
                board.AddMark({ dart.XHit(), dart.YHit(), radius, outer, inner, 2 });
            } else {
                radius = std::max(1, settings.fmarksize - 1);
                board.AddMark({ dart.XHit(), dart.YHit(), radius, Qt::red, inner, 2 });
            }
        }
    }
    const Throwclass& turn = turns.CurrentThrow();
    for (int i = 1; i <= 3; ++i) {
        const Hitclass& dart = turn.Hit(i);
        if (dart.HitActive() && (dart.XHit() != 0 || dart.YHit() != 0))
            board.AddMark({ dart.XHit(), dart.YHit(), radius, QColor(255, 128, 0), Qt::black, 2 });
    }
}

} // namespace ochebox
