#pragma once

#include <QDateTime>
#include <QString>

namespace ochebox {

class IniFile;

// The settings of section "settings" of options.ini that the start screen and
// the game screens use, with their defaults.
struct StartSettings {
    bool FNoFullScreen = false;
    QString FLanguage = QStringLiteral("German");
    int FBoard = 0; // 0 Bulls, 1 Unicorn, 2 Winmau
    bool FNoRefresh = false;
    int FStartdefault = 0; // 0 as chosen, 1 random, 2 bull-off
    bool FPlaySound = false;
    bool FShowPoints = true;
    int FSecPoints = 1;
    bool FShowSummary = true;
    bool FMasterOut = false;
    bool FShowPlayer = true;
    int FSecPlayer = 1;
    bool FnoAutomatic = false;
    bool FShowChart = true;
    int Fmarkcolorinnen = 0;
    int FMarkcolorAussen = 16777215;
    int FMarksize = 7;
    bool FShowMark = true;
    bool FSortAve = true; // a missing key is true
    bool FComportAktiv = false;
    bool FDebug = false;
    bool FCricketwithoutBullseye = false;
    bool FCountPointhitsforMPR = false;
    QString FCursor; // full path of the cursor file
    QDateTime FStartDate; // "startdate": start of the overview statistics
    bool FShowAllPlayers = true;
    int FIniGame = 3; // "gameindex"

    // Reads every key from "Board" to "cursor" plus "startdate", "showallplayers"
    // and "gameindex"; a missing or unreadable value gives its default. Numbers
    // out of their range are brought into it (seconds 1..5, mark size 1..10, a
    // board other than 0..2 counts as 0). A cursor path that does not hold the
    // data folder's own name is taken as relative to dataFolder. now is the
    // default start date.
    void RefreshSetting(const IniFile& ini, const QString& dataFolder, const QDateTime& now);
};

// Date-time text as options.ini stores it ("yyyy-MM-dd hh:mm:ss"); the
// locale's short format is read as well.
QString DateTimeToIniText(const QDateTime& value);
QDateTime IniTextToDateTime(const QString& text, const QDateTime& def);

} // namespace ochebox
