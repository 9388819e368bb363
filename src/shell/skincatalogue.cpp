/*
 * Builds three fixed skins, each a set of colours, a full palette derived from them and a style
 * sheet, and applies one by name to the whole application. The skin list is rebuilt on every
 * lookup; building it makes each skin's colours current in SkinStyle in turn before its style
 * sheet is resolved, so ApplySkin saves the colours beforehand and sets the chosen ones
 * afterwards. Applying installs a fresh tool-tip style, the palette for the application and for
 * tool tips, the style sheet and the tool-tip keeper.
 */
#include "shell/skincatalogue.h"

#include "widgets/skinstyle.h"
#include "widgets/tooltipkeeper.h"
#include "widgets/tooltipstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace ochebox {

namespace {

const QString kInternal = QStringLiteral("(internal)");
const QString kDesigned = QStringLiteral("Ochebox Classic (internal)");
const QString kDark = QStringLiteral("Dark (internal)");
const QString kHighContrast = QStringLiteral("High Contrast (internal)");

// One whole palette from the skin's colours: every role a widget may draw
// with, in every colour group, so that no text falls back to another skin's
// colour.
QPalette PaletteOf(const SkinColours& c, const QColor& base, const QColor& highlight, const QColor& onHighlight,
    const QColor& link)
{
    QPalette p;
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        // Disabled widgets take the muted colour for their text; Active and Inactive get identical
        // colours.
        const bool off = group == QPalette::Disabled;
        const QColor text = off ? c.muted : c.text;
        p.setColor(group, QPalette::Window, c.screen);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, c.panel);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, c.muted);
        p.setColor(group, QPalette::Button, c.bar);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, c.bad);
        // A disabled selection drops to the border colour with normal text, so it no longer shows
        // the accent.
        p.setColor(group, QPalette::Highlight, off ? c.border : highlight);
        p.setColor(group, QPalette::HighlightedText, off ? c.text : onHighlight);
        p.setColor(group, QPalette::ToolTipBase, c.bar);
        p.setColor(group, QPalette::ToolTipText, c.text);
        p.setColor(group, QPalette::Link, link);
        p.setColor(group, QPalette::LinkVisited, link);
        // Frames and bevels: Fusion draws outlines from these.
        p.setColor(group, QPalette::Light, c.bar.lighter(115));
        p.setColor(group, QPalette::Midlight, c.bar);
        p.setColor(group, QPalette::Mid, c.fieldBorder);
        p.setColor(group, QPalette::Dark, c.fieldBorder);
        p.setColor(group, QPalette::Shadow, c.border);
    }
    return p;
}

// Fixed colours of the dark skin: grey surfaces with light text and a green accent that carries
// black text.
SkinColours DarkColours()
{
    SkinColours c;
    c.screen = QColor(40, 40, 48);
    c.bar = QColor(54, 54, 64);
    c.panel = QColor(48, 48, 58);
    c.card = QColor(28, 28, 34);
    c.text = QColor(236, 236, 240);
    c.muted = QColor(150, 150, 160);
    c.border = QColor(96, 96, 112);
    c.fieldBorder = QColor(140, 140, 156);
    c.frame = QColor(160, 160, 176);
    c.button = QColor(64, 64, 76);
    c.buttonBorder = QColor(140, 140, 156);
    c.accent = QColor(40, 200, 110);
    c.onAccent = Qt::black;
    c.good = QColor(90, 220, 130);
    c.bad = QColor(255, 120, 120);
    c.route = QColor(140, 190, 255);
    c.attempt = QColor(255, 170, 130);
    c.tintIcons = true;
    return c;
}

// Pure black surfaces with white text and borders, and yellow as the accent under black text.
SkinColours HighContrastColours()
{
    SkinColours c;
    c.screen = Qt::black;
    c.bar = Qt::black;
    c.panel = Qt::black;
    c.card = Qt::black;
    c.text = Qt::white;
    c.muted = QColor(170, 170, 170);
    c.border = Qt::white;
    c.fieldBorder = Qt::white;
    c.frame = Qt::white;
    c.button = Qt::black;
    c.buttonBorder = Qt::white;
    c.accent = QColor(255, 230, 0);
    c.onAccent = Qt::black;
    c.good = QColor(0, 255, 128);
    c.bad = QColor(255, 120, 120);
    c.route = QColor(0, 230, 255);
    c.attempt = QColor(255, 190, 0);
    c.tintIcons = true;
    return c;
}

// Every skin draws check boxes and radio buttons itself: Fusion derives their
// outlines from the window colour, which leaves them faint on the designed
// window and invisible on a black or dark one.
QString IndicatorStyleSheet()
{
    // For radio buttons, 14 px plus a 2 px border on each side is 18 px, so border-radius 9 px
    // makes a circle; the checked dot is a radial gradient, accent out to 0.55 of the radius and
    // card from 0.65.
    return SkinStyle::Resolve(QStringLiteral(
        "QToolTip { background: @bar; color: @text; border: 1px solid @frame; }"
        "QCheckBox::indicator, QRadioButton::indicator, QTreeView::indicator, QGroupBox::indicator {"
        " width: 14px; height: 14px; border: 2px solid @frame; background: @card; }"
        "QRadioButton::indicator { border-radius: 9px; }"
        // A list row is barely taller than its text: a larger box would be cut
        // to a sliver.
        "QTreeView::indicator { width: 12px; height: 12px; margin: 1px; }"
        "QCheckBox::indicator:hover, QRadioButton::indicator:hover, QTreeView::indicator:hover { border-color: @text; }"
        "QCheckBox::indicator:checked, QTreeView::indicator:checked, QGroupBox::indicator:checked {"
        " background: @accent; border: 2px solid @text; }"
        "QRadioButton::indicator:checked { border: 2px solid @text; background: qradialgradient(cx:0.5, cy:0.5,"
        " radius:0.5, fx:0.5, fy:0.5, stop:0 @accent, stop:0.55 @accent, stop:0.65 @card, stop:1 @card); }"
        "QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: @border; }"));
}

// The dark skins draw buttons, the chosen panel button, tabs, headers and
// menus in their own colours as well.
QString DarkStyleSheet()
{
    // The indicator rules come first and the dark rules are appended, so both dark skins carry
    // both sets.
    return IndicatorStyleSheet() + SkinStyle::Resolve(QStringLiteral(
        "QPushButton { background: @button; color: @text; border: 1px solid @buttonBorder; border-radius: 4px;"
        " padding: 4px 12px; }"
        "QPushButton:hover { border-color: @text; }"
        "QPushButton:pressed { background: @bar; }"
        "QPushButton:default { border: 2px solid @accent; }"
        "QPushButton:disabled { color: @muted; border-color: @border; }"
        "QPushButton:checked { background: @card; border: 3px solid @accent; font-weight: bold; }"
        "QTabBar::tab:selected { background: @accent; color: @onAccent; }"
        "QHeaderView::section { background: @bar; color: @text; border: 1px solid @border; padding: 2px 4px; }"
        "QMenu { background: @bar; color: @text; border: 1px solid @fieldBorder; }"
        "QMenu::item:selected { background: @accent; color: @onAccent; }"));
}

// One catalogue entry: the name matched by ApplySkin and everything applied for it.
struct Skin {
    QString name;
    SkinColours colours;
    QPalette palette;
    QString styleSheet;
};

std::vector<Skin> Skins()
{
    const SkinColours designed = SkinStyle::Designed();
    const SkinColours dark = DarkColours();
    const SkinColours high = HighContrastColours();
    // The designed skin's selection is the "counts" green, with black text on it.
    SkinStyle::SetCurrent(designed);
    Skin classic { kDesigned, designed,
        PaletteOf(designed, Qt::white, designed.accent, Qt::black, QColor(0, 60, 170)), IndicatorStyleSheet() };
    // Only the designed skin overrides Button, for all colour groups at once, instead of using its
    // bar colour.
    classic.palette.setColor(QPalette::Button, QColor(224, 224, 235));
    // Each skin's colours are made current just before its entry is built, so its style sheet is
    // resolved while those colours are current; after the last one the high-contrast colours stay
    // current.
    SkinStyle::SetCurrent(dark);
    Skin darkSkin { kDark, dark, PaletteOf(dark, dark.card, dark.accent, dark.onAccent, dark.route), DarkStyleSheet() };
    SkinStyle::SetCurrent(high);
    Skin highSkin { kHighContrast, high, PaletteOf(high, high.card, high.accent, high.onAccent, high.route),
        DarkStyleSheet() };
    return { classic, darkSkin, highSkin };
}

} // namespace

QStringList SkinCatalogue::SkinNames()
{
    return { kDesigned, kDark, kHighContrast };
}

QString SkinCatalogue::DesignedSkinCaption()
{
    // MenuCaption keeps the blank before the bracket, so trimmed removes it for the stored key.
    return MenuCaption(kDesigned).trimmed();
}

QString SkinCatalogue::MenuCaption(const QString& skinName)
{
    // A name without '(' is returned whole; "Dark (internal)" gives "Dark " with its trailing
    // blank.
    const int at = skinName.indexOf(QLatin1Char('('));
    return at < 0 ? skinName : skinName.left(at);
}

bool SkinCatalogue::ApplySkin(const QString& skinName)
{
    // Saved because building the list below changes the current colours; an unknown name restores
    // them so nothing changes.
    const SkinColours before = SkinStyle::Current();
    const std::vector<Skin> skins = Skins();
    const auto found
        = std::find_if(skins.begin(), skins.end(), [&](const Skin& skin) { return skin.name == skinName; });
    if (found == skins.end()) {
        SkinStyle::SetCurrent(before);
        return false;
    }
    SkinStyle::SetCurrent(found->colours);
    // QApplication takes ownership of the style; a new one is made on every call.
    QApplication::setStyle(new TooltipStyle);
    // The palette is set after the style, so the skin's palette is the last one applied.
    QApplication::setPalette(found->palette);
    // Tool tips keep their own palette: they follow the skin as well.
    QToolTip::setPalette(found->palette);
    // In a non-widget application the cast gives null, and the style sheet and tool-tip keeper are
    // skipped, yet true is still returned.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->setStyleSheet(found->styleSheet);
        TooltipKeeper::Install(app);
    }
    return true;
}

} // namespace ochebox
