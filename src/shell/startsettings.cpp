/*
 * Turns the "settings" section of an IniFile into StartSettings fields, and converts date-times to
 * and from the text that options.ini holds. RefreshSetting reads each key through ReadInt or
 * ReadBool. It then brings numbers into their ranges, resolves the cursor path against the data
 * folder and parses the start date with IniTextToDateTime, which falls back to now.
 */
#include "shell/startsettings.h"

#include "support/inifile.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace ochebox {

namespace {

constexpr const char* S = "settings";

// Reads a 64-bit integer and gives def for anything outside ±2147483647, so the cast to int cannot
// wrap; a stored 3000000000 yields def rather than a negative number.
int ReadInt(const IniFile& ini, const char* key, int def)
{
    const long long value = ini.ReadInteger(S, key, def);
    return value < -2147483647LL || value > 2147483647LL ? def : static_cast<int>(value);
}

} // namespace

QString DateTimeToIniText(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QDateTime IniTextToDateTime(const QString& text, const QDateTime& def)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return def;
    // The formats are tried in order, full date-time first; a date alone gives midnight of that
    // day.
    for (const QString& format : { QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd") }) {
        const QDateTime value = QDateTime::fromString(trimmed, format);
        if (value.isValid())
            return value;
    }
    // The current locale's short format is tried only when neither fixed format fits; text that
    // fits none gives def.
    const QDateTime local = QLocale().toDateTime(trimmed, QLocale::ShortFormat);
    return local.isValid() ? local : def;
}

void StartSettings::RefreshSetting(const IniFile& ini, const QString& dataFolder, const QDateTime& now)
{
    FBoard = ReadInt(ini, "Board", 0);
    if (FBoard < 0 || FBoard > 2)
        FBoard = 0;
    FNoRefresh = ini.ReadBool(S, "norefresh", false);
    FStartdefault = ReadInt(ini, "Start", 0);
    FPlaySound = ini.ReadBool(S, "aktivesound", false);
    FShowPoints = ini.ReadBool(S, "aktiveshowpoints", true);
    FSecPoints = std::clamp(ReadInt(ini, "sekforpoints", 1), 1, 5);
    FShowSummary = ini.ReadBool(S, "aktiveshowsummary", true);
    FMasterOut = ini.ReadBool(S, "aktivesmasterout", false);
    FShowPlayer = ini.ReadBool(S, "aktiveshowplayer", true);
    FSecPlayer = std::clamp(ReadInt(ini, "sekforplayer", 1), 1, 5);
    FnoAutomatic = ini.ReadBool(S, "noautomatic", false);
    FShowChart = ini.ReadBool(S, "aktivechart", true);
    // Only the low 24 bits are kept, so a stored -1 becomes 16777215 (0xFFFFFF).
    Fmarkcolorinnen = ReadInt(ini, "colorinnen", 0) & 0xFFFFFF;
    FMarkcolorAussen = ReadInt(ini, "coloraussen", 16777215) & 0xFFFFFF;
    FMarksize = std::clamp(ReadInt(ini, "marksize", 7), 1, 10);
    FShowMark = ini.ReadBool(S, "showmark", true);
    FSortAve = ini.ReadBool(S, "sortave", true);
    FComportAktiv = ini.ReadBool(S, "compaktiv", false);
    FDebug = ini.ReadBool(S, "debug", false);
    FCricketwithoutBullseye = ini.ReadBool(S, "CricketwithoutBullseye", false);
    FCountPointhitsforMPR = ini.ReadBool(S, "CountPointhitsforMPR", false);

    // A stored cursor that does not name the data folder is relative to it; a
    // relative path is kept inside the data folder.
    QString cursor = QString::fromStdString(ini.ReadString(S, "cursor", "cursors/crosscursor.cur"));
    // Backslash separators become slashes before the folder test, so "cursors\a.cur" is split like
    // "cursors/a.cur".
    cursor.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folderName = QDir(dataFolder).dirName();
    if (!folderName.isEmpty() && cursor.contains(folderName) && QDir::isAbsolutePath(cursor))
        FCursor = QDir::cleanPath(cursor);
    else {
        // Only the plain parts of a relative path: no "..", so it stays inside the data folder.
        QStringList parts;
        for (const QString& part : cursor.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part != QLatin1String("..") && part != QLatin1String("."))
                parts << part;
        }
        // dataFolder is joined without a separator, so it must end in "/". For example, dataFolder
        // "/d/" with cursor "../x/./a.cur" gives "/d/x/a.cur".
        FCursor = QDir::cleanPath(dataFolder + parts.join(QLatin1Char('/')));
    }

    FStartDate = IniTextToDateTime(QString::fromStdString(ini.ReadString(S, "startdate")), now);
    FShowAllPlayers = ini.ReadBool(S, "showallplayers", true);
    FIniGame = ReadInt(ini, "gameindex", 3);
}

} // namespace ochebox
