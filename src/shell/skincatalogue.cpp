#include "shell/skincatalogue.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace ochebox {

namespace {

const QString kInternal = QStringLiteral("(internal)");
const QString kDesigned = QStringLiteral("Ochebox Classic (internal)");
const QString kDark = QStringLiteral("Dark (internal)");
const QString kHighContrast = QStringLiteral("High Contrast (internal)");

QPalette DesignedPalette()
{
    QPalette p = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    const QColor screen(212, 212, 225); // the screens' background
    p.setColor(QPalette::Window, screen);
    p.setColor(QPalette::Button, QColor(224, 224, 235));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(236, 236, 244));
    p.setColor(QPalette::Highlight, QColor(5, 188, 88)); // the "counts" green 5815301 (0x58BC05, BGR)
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, screen);
    p.setColor(QPalette::ToolTipText, Qt::black);
    return p;
}

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(45, 45, 52);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, QColor(230, 230, 235));
    p.setColor(QPalette::Base, QColor(30, 30, 36));
    p.setColor(QPalette::AlternateBase, QColor(52, 52, 60));
    p.setColor(QPalette::Text, QColor(230, 230, 235));
    p.setColor(QPalette::Button, QColor(60, 60, 70));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 235));
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(5, 160, 80));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 235));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 160));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 130));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 130));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 130));
    return p;
}

QPalette HighContrastPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::AlternateBase, QColor(30, 30, 30));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::yellow);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Dark, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    return p;
}

} // namespace

QStringList SkinCatalogue::SkinNames()
{
    return { kDesigned, kDark, kHighContrast };
}

QString SkinCatalogue::DesignedSkinCaption()
{
    return MenuCaption(kDesigned).trimmed();
}

QString SkinCatalogue::MenuCaption(const QString& skinName)
{
    const int at = skinName.indexOf(QLatin1Char('('));
    return at < 0 ? skinName : skinName.left(at);
}

bool SkinCatalogue::ApplySkin(const QString& skinName)
{
    QPalette palette;
    if (skinName == kDesigned)
        palette = DesignedPalette();
    else if (skinName == kDark)
        palette = DarkPalette();
    else if (skinName == kHighContrast)
        palette = HighContrastPalette();
    else
        return false;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    return true;
}

} // namespace ochebox
