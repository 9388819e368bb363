/*
 * Turns a nickname into a picture file name that stays inside its folder, finds the picture under
 * the data folder's "pictures/" with a shared fallback image, and shows it in a label. Show relies
 * on PathFor, which relies on FileName and CleanFileName.
 */
#include "screens/playerpicture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>

namespace ochebox {

QString PlayerPicture::CleanFileName(const QString& nickname)
{
    constexpr int kMaxCharacters = 100;
    QString name;
    int characters = 0;
    // Whole characters (an emoji is one), so a cut never splits one.
    for (const char32_t c : nickname.toUcs4()) {
        // The limit counts kept and replaced characters alike.
        if (characters == kMaxCharacters)
            break;
        const bool keep = QChar::isLetterOrNumber(c) || c == U' ' || c == U'-' || c == U'_' || c == U'.'
            || c == U'\'' || c == U'(' || c == U')';
        if (keep)
            name += QString::fromUcs4(&c, 1);
        else
            name += u'_';
        ++characters;
    }
    name = name.trimmed();
    // Removing leading dots turns "." and ".." into the empty name handled below.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // A second trim catches blanks uncovered by the dots: ". x" becomes " x" and then "x".
    name = name.trimmed();
    // Only an empty nickname, or one of just blanks and dots, gets here.
    if (name.isEmpty())
        return QStringLiteral("_");
    // Device names stay devices on Windows whatever follows the first dot.
    static const QStringList reserved = [] {
        QStringList names { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
            QStringLiteral("NUL") };
        for (int n = 1; n <= 9; ++n) {
            names << QStringLiteral("COM%1").arg(n) << QStringLiteral("LPT%1").arg(n);
        }
        return names;
    }();
    // For example, "con.txt" has the stem "con", which matches case-insensitively, so it becomes
    // "_con.txt"; "console" is not reserved.
    const QString stem = name.section(u'.', 0, 0).trimmed();
    if (reserved.contains(stem, Qt::CaseInsensitive))
        name.prepend(u'_');
    return name;
}

QString PlayerPicture::FileName(const QString& nickname)
{
    return CleanFileName(nickname) + QStringLiteral(".jpg");
}

QString PlayerPicture::PathFor(const QString& dataFolder, const QString& nickname)
{
    // An empty data folder gives no path rather than a relative lookup.
    if (dataFolder.isEmpty())
        return {};
    // dataFolder must end with a separator, since "pictures/" is appended directly.
    const QString folder = dataFolder + QStringLiteral("pictures/");
    const QString own = folder + FileName(nickname);
    if (QFile::exists(own))
        return own;
    const QString fallback = folder + QStringLiteral("player.bmp");
    if (QDir(folder).exists() && QFile::exists(fallback))
        return fallback;
    return {};
}

bool PlayerPicture::Show(
    QLabel* image, QWidget* panel, const QString& dataFolder, const QString& nickname, int side, bool fixHeight)
{
    const QString path = PathFor(dataFolder, nickname);
    QPixmap picture;
    // A file that exists but fails to load counts as no picture.
    const bool shown = !path.isEmpty() && picture.load(path);
    if (shown) {
        // KeepAspectRatio fits the picture inside side x side, so one dimension may come out
        // smaller.
        image->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        if (fixHeight)
            image->setFixedHeight(side);
    } else {
        image->clear();
    }
    panel->setVisible(shown);
    return shown;
}

} // namespace ochebox
