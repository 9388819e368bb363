#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace ochebox {

// The skins of the skin menu: named Qt style and palette presets whose names end
// in " (internal)". The designed skin keeps the screens' own colours on Fusion;
// "Dark" and "High Contrast" are the alternatives.
class SkinCatalogue {
public:
    // Every skin name, the designed skin first.
    static QStringList SkinNames();
    // The designed skin's menu caption, the default of the "skin" key.
    static QString DesignedSkinCaption();
    // The menu caption of a skin: its name without "(internal)", keeping the
    // blank before it.
    static QString MenuCaption(const QString& skinName);
    // Applies the skin of that name (a caption + "(internal)"); false, and
    // nothing changes, for an unknown name.
    static bool ApplySkin(const QString& skinName);
};

} // namespace ochebox
