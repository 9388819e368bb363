/*
 * Lays out and sizes the shared dart strip from controls the form already placed.
 * MoveAimsToTheirOwnRow changes the form's layout tree once, and Describe sets the button texts.
 * GrowWithType and FitColumn are the two ways to size the strip, and both set the type and icons
 * through ScaleType first. Every method works on the pointers in FControls, which the form owns.
 */
#include "screens/dartstrip.h"

#include "screens/gamescreenlayout.h"
#include "screens/tclicklabel.h"
#include "support/translate.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace ochebox {

DartStrip::DartStrip(const Controls& controls)
    : FControls(controls)
{
}

QWidget* DartStrip::MoveAimsToTheirOwnRow(QLayout* root, QWidget* screen)
{
    const Controls& c = FControls;
    std::vector<QLayout*> path;
    // The aim caption and the first dart panel must share one box layout, or the form is laid out
    // some other way and nothing is moved.
    auto* row = qobject_cast<QBoxLayout*>(GameScreenLayout::LayoutHolding(root, c.aimCaption, path));
    path.clear();
    if (!row || row != GameScreenLayout::LayoutHolding(root, c.darts[0], path))
        return nullptr;
    // The panel holding the darts' row; its column is where the new row goes.
    QWidget* panel = c.darts[0]->parentWidget();
    path.clear();
    auto* column = qobject_cast<QBoxLayout*>(GameScreenLayout::LayoutHolding(root, panel, path));
    // Only a top-to-bottom column can take the new row directly below the panel.
    if (!column || column->direction() != QBoxLayout::TopToBottom)
        return nullptr;
    auto* aimRow = new QFrame(screen);
    aimRow->setObjectName(QStringLiteral("pnlAimRow"));
    auto* aims = new QHBoxLayout(aimRow);
    aims->setContentsMargins(row->contentsMargins());
    aims->setSpacing(row->spacing());
    aims->addStretch(1);
    // Each widget leaves the old row and joins the new one in this order. The stretches on both
    // sides centre them.
    for (QWidget* w : { static_cast<QWidget*>(c.aimCaption), static_cast<QWidget*>(c.aims[0]),
             static_cast<QWidget*>(c.aims[1]), static_cast<QWidget*>(c.aims[2]), static_cast<QWidget*>(c.clearAims) }) {
        row->removeWidget(w);
        aims->addWidget(w);
    }
    aims->addStretch(1);
    // Inserted directly after the panel, so the aims sit just below the darts.
    column->insertWidget(column->indexOf(panel) + 1, aimRow);
    // The darts' row is the fullest of the screen: tighter gaps let it fit.
    row->setSpacing(std::min(row->spacing(), 4));
    return aimRow;
}

namespace {

QString Text(const Translate* tr, const char* key, const char* fallback)
{
    // Without tr, or with an empty translation, the English fallback is used.
    const QString text = tr ? QString::fromStdString(tr->GetTranslation(key)) : QString();
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

void DartStrip::Describe(const Translate* tr) const
{
    const Controls& c = FControls;
    c.takeBack->setAccessibleName(Text(tr, "strDartZuruecknehmen", "Take back the last dart"));
    c.takeBack->setToolTip(Text(tr, "strDartZuruecknehmenHint", "Take back the last dart (Backspace)"));
    c.clearAims->setAccessibleName(Text(tr, "strZieleLoeschen", "Clear the last aim"));
    c.clearAims->setToolTip(Text(tr, "strZieleLoeschenHint", "Clear the last aim entered in this turn"));
}

void DartStrip::ScaleType(double s, int panelPixels) const
{
    const auto px = [s](double size) { return GameScreenLayout::ScaledPixels(s, size); };
    const Controls& c = FControls;
    for (int i = 0; i < 3; ++i) {
        // Dart and aim panels take the size the caller picked; the other labels are scaled from
        // their designed sizes.
        GameScreenLayout::SetFontPixels(c.darts[static_cast<std::size_t>(i)], panelPixels, true);
        GameScreenLayout::SetFontPixels(c.aims[static_cast<std::size_t>(i)], panelPixels, true);
    }
    GameScreenLayout::SetFontPixels(c.total, px(40), true);
    for (QLabel* label : { c.roundCaption, c.round, c.roundsToGo, c.aimCaption })
        GameScreenLayout::SetFontPixels(label, px(24), true);
    const int icon = px(28);
    for (QAbstractButton* b : { c.takeBack, c.clearAims })
        b->setIconSize(QSize(icon, icon));
}

void DartStrip::GrowWithType(double s, int totalWidth) const
{
    const auto px = [s](double size) { return GameScreenLayout::ScaledPixels(s, size); };
    const Controls& c = FControls;
    // With this sizing the panels' type is 30 designed pixels, against 28 in FitColumn.
    ScaleType(s, px(30));
    for (int i = 0; i < 3; ++i)
        for (QWidget* w : { static_cast<QWidget*>(c.darts[static_cast<std::size_t>(i)]),
                 static_cast<QWidget*>(c.aims[static_cast<std::size_t>(i)]) }) {
            w->setMinimumWidth(px(78));
            w->setMinimumHeight(px(48));
        }
    // A totalWidth of 0 keeps the form's own least width for the total.
    if (totalWidth > 0)
        c.total->setMinimumWidth(px(totalWidth));
    for (QAbstractButton* b : { c.takeBack, c.clearAims })
        b->setMinimumSize(px(56), px(48));
}

void DartStrip::FitColumn(double s, int column, bool aims) const
{
    const auto px = [s](double size) { return GameScreenLayout::ScaledPixels(s, size); };
    const Controls& c = FControls;
    ScaleType(s, px(28));
    // Beside the panels: the take-back button and the total, with aims also
    // their caption and clear button, and the gaps of the row.
    const int fixedParts = px(56) + px(70) + (aims ? px(56) + px(64) : 0) + 12 * 10;
    // The panels share what remains, from 40 pixels up to 84 scaled pixels. For example, column
    // 700 with aims gives (700 - 366) / 6 = 55; without aims, (700 - 246) / 3 = 151 is capped at
    // 84.
    const int panelWidth = std::max(40, std::min(px(84), (column - fixedParts) / (aims ? 6 : 3)));
    for (int i = 0; i < 3; ++i) {
        c.darts[static_cast<std::size_t>(i)]->setFixedSize(panelWidth, px(48));
        // The aim panels get the same fixed size whether or not they counted in the share.
        c.aims[static_cast<std::size_t>(i)]->setFixedSize(panelWidth, px(48));
    }
    c.total->setMinimumWidth(px(70));
    // The panel holding the darts keeps one height, 64 scaled pixels, tall enough for the 48-pixel
    // panels.
    c.darts[0]->parentWidget()->setFixedHeight(px(64));
    for (QAbstractButton* b : { c.takeBack, c.clearAims })
        b->setFixedSize(px(56), px(48));
}

} // namespace ochebox
