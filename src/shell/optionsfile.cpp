/*
 * Loads and saves the data folder's options.ini through the held IniFile, copying the failure
 * reason into *error when one is given.
 */
#include "shell/optionsfile.h"

namespace ochebox {

bool OptionsFile::Open(const QString& dataFolder, QString* error)
{
    FPath = dataFolder + QStringLiteral("options.ini");
    std::string reason;
    if (!FIni.Load(FPath.toStdString(), &reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    return true;
}

bool OptionsFile::Save(QString* error) const
{
    // With no path set, Save returns false and leaves *error untouched.
    if (FPath.isEmpty())
        return false;
    std::string reason;
    if (!FIni.Save(FPath.toStdString(), &reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    return true;
}

} // namespace ochebox
