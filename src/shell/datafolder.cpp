/*
 * Works out and prepares the data folder. Determine takes the first --data-dir option in the
 * arguments, or else a default for the platform, and turns it into an absolute, cleaned path
 * ending in "/". Prepare then creates that folder and copies in only the shipped files it lacks,
 * so files the user already has are kept.
 */
#include "shell/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ochebox {

QString DataFolder::IncludeTrailingPathDelimiter(const QString& path)
{
    // An empty path stays empty and does not become "/"; "data" becomes "data/" and "data/" is
    // returned unchanged.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

bool DataFolder::Determine(const QStringList& args, QString& folder, QString* error)
{
    // Starts at 1 to skip the program's own name; the first --data-dir found wins.
    for (int i = 1; i < args.size(); ++i) {
        const QString& word = args[i];
        QString value;
        if (word == QLatin1String("--data-dir")) {
            // "--data-dir" as the last word, followed by an empty word, or followed by another
            // option such as "--full" is an error.
            if (i + 1 >= args.size() || args[i + 1].isEmpty() || args[i + 1].startsWith(QLatin1String("--"))) {
                if (error)
                    *error = QStringLiteral("--data-dir needs a folder");
                return false;
            }
            value = args[i + 1];
        } else if (word.startsWith(QLatin1String("--data-dir="))) {
            // 11 is the length of "--data-dir=", so "--data-dir=/tmp/x" yields "/tmp/x".
            value = word.mid(11);
            if (value.isEmpty()) {
                if (error)
                    *error = QStringLiteral("--data-dir needs a folder");
                return false;
            }
        } else {
            continue;
        }
        // A relative folder is resolved against the current working directory; cleanPath removes
        // "." and ".." parts.
        folder = IncludeTrailingPathDelimiter(QDir::cleanPath(QDir(value).absolutePath()));
        return true;
    }
#ifdef Q_OS_WIN
    QString base = qEnvironmentVariable("ProgramData");
    // An unset or empty ProgramData falls back to the same per-user location as on other systems.
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    // The parent of the per-application folder: the user's data folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    folder = IncludeTrailingPathDelimiter(QDir::cleanPath(base + QStringLiteral("/Ochebox")));
    return true;
}

QString DataFolder::ShippedFolder()
{
    // share/ochebox/data beside the program's own folder, in the build tree as in
    // an installation.
    return IncludeTrailingPathDelimiter(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ochebox/data")));
}

bool DataFolder::Prepare(const QString& folder, const QString& shipped, QString* error)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("The data folder %1 cannot be created.").arg(folder);
        return false;
    }
    // Without the shipped files a new data folder would have no translations and
    // no checkout routes: refuse to start rather than show empty screens.
    if ((shipped.isEmpty() || !QFileInfo(shipped).isDir())
        && !QFileInfo::exists(dir.filePath(QStringLiteral("Translation.ini")))) {
        if (error)
            *error
                = QStringLiteral("The program's own data files are missing (looked in %1). Please reinstall Ochebox.")
                      .arg(shipped);
        return false;
    }
    if (!shipped.isEmpty() && QFileInfo(shipped).isDir()
        && QDir(shipped).canonicalPath() != QDir(folder).canonicalPath()) {
        QDirIterator it(shipped, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = QDir(shipped).relativeFilePath(source);
            const QString target = dir.filePath(relative);
            if (QFileInfo::exists(target))
                continue;
            // The results of mkpath and copy are not checked: a file that fails is skipped and the
            // loop goes on.
            dir.mkpath(QFileInfo(relative).path());
            QFile::copy(source, target);
            // Gives the owner write permission on the copy, so an installed read-only file can be
            // edited once it is in the data folder.
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        }
    }
    // Created after the copy, whether or not shipped files exist; failures are ignored.
    dir.mkpath(QStringLiteral("sounds"));
    dir.mkpath(QStringLiteral("pictures"));
    return true;
}

} // namespace ochebox
