/*
 * Resolves a sound's file name to the first existing file among the user's "sounds/" folder, the
 * language's subfolder and the English subfolder, and lists every name the screens request.
 */
#include "screens/soundfiles.h"

#include <QFileInfo>

namespace ochebox {

QString SoundFiles::Find(const QString& dataFolder, const QString& language, const QString& fileName)
{
    // Names containing a separator or starting with a dot are refused, so a lookup stays within
    // "sounds/" and its subfolders.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName.startsWith(QLatin1Char('.')))
        return {};
    const QString sounds = dataFolder + QStringLiteral("sounds/");
    QStringList candidates { sounds + fileName };
    // A language with a path in it is skipped, not refused, so the other two candidates are still
    // tried.
    if (!language.isEmpty() && !language.contains(QLatin1Char('/')) && !language.contains(QLatin1Char('\\'))
        && !language.startsWith(QLatin1Char('.')))
        candidates << sounds + language + QLatin1Char('/') + fileName;
    candidates << sounds + QStringLiteral("English/") + fileName;
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QStringList SoundFiles::Names()
{
    QStringList names { QStringLiteral("gameon.mp3") };
    for (int score = 0; score <= 180; ++score)
        names << QString::number(score) + QStringLiteral(".mp3");
    names << QStringLiteral("Gewonnen.mp3") << QStringLiteral("leg.mp3") << QStringLiteral("set.mp3")
          << QStringLiteral("match.mp3");
    return names;
}

} // namespace ochebox
