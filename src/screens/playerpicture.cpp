#include "screens/playerpicture.h"

#include <QDir>
#include <QFile>

namespace ochebox {

QString PlayerPicture::CleanFileName(const QString& nickname)
{
    QString name;
    name.reserve(nickname.size());
    for (const QChar c : nickname) {
        const bool bad = c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += bad ? QChar(u'_') : c;
    }
    int dots = 0;
    while (dots < name.size() && name[dots] == u'.')
        ++dots;
    name.replace(0, dots, QString(dots, u'_'));
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString PlayerPicture::PathFor(const QString& dataFolder, const QString& nickname)
{
    if (dataFolder.isEmpty())
        return {};
    const QString folder = dataFolder + QStringLiteral("pictures/");
    const QString own = folder + CleanFileName(nickname) + QStringLiteral(".jpg");
    if (QFile::exists(own))
        return own;
    const QString fallback = folder + QStringLiteral("player.bmp");
    if (QDir(folder).exists() && QFile::exists(fallback))
        return fallback;
    return {};
}

} // namespace ochebox
