#pragma once

#include <QString>
#include <QStringList>

namespace ochebox {

// The data folder: where options.ini, the database, the translations and the
// pictures live. Paths always end with "/".
class DataFolder {
public:
    // The folder named by "--data-dir DIR" (or "--data-dir=DIR") in args, else the
    // per-user folder "Ochebox" beside the application-data folders of this user
    // (on Windows the machine's common application-data folder + "Ochebox").
    // Returns false and sets *error for a "--data-dir" without a folder.
    static bool Determine(const QStringList& args, QString& folder, QString* error);

    // The shipped data files: share/ochebox/data beside the folder of the
    // program's binary (installed or in the build tree).
    static QString ShippedFolder();

    // Creates folder when missing and copies every shipped file that it lacks
    // (sub-folders included); a file already there is never overwritten. Creates
    // "sounds/" and "pictures/". Returns false and sets *error when the folder
    // cannot be created, or when shipped is missing and the folder has no
    // translations of its own; a single file that cannot be copied is skipped.
    static bool Prepare(const QString& folder, const QString& shipped, QString* error);

    // path with a trailing "/".
    static QString IncludeTrailingPathDelimiter(const QString& path);
};

} // namespace ochebox
