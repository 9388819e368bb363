#pragma once

#include "support/inifile.h"

#include <QString>

namespace ochebox {

// options.ini of the data folder, held in memory for the program's lifetime and
// shared by the screens that read and write it, so that no screen's write is
// lost to another's older copy.
class OptionsFile {
public:
    // Reads dataFolder + "options.ini"; a missing file is an empty one. A file
    // that cannot be read leaves the object empty and sets *error.
    bool Open(const QString& dataFolder, QString* error = nullptr);
    // Writes the file; false and *error when it cannot be written (the old file
    // then stays as it was).
    bool Save(QString* error = nullptr) const;

    IniFile& Ini() { return FIni; }
    const IniFile& Ini() const { return FIni; }
    const QString& Path() const { return FPath; }
    bool IsOpen() const { return !FPath.isEmpty(); }

private:
    IniFile FIni;
    QString FPath;
};

} // namespace ochebox
