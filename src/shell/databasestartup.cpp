/*
 * Opens the program's database at start and reports what it found. OpenFile tries the local file
 * for writing, then read-only. Open then swaps in the club server when one is set and can be
 * reached, and keeps the writable local file in localFile as the queue. Location and Report turn
 * the resulting Outcome into text: the start screen's line, then warnings and an offer to import
 * games left unsaved in the data folder. Text and Problems build these translated messages.
 */
#include "shell/databasestartup.h"

#include "persistence/database.h"
#include "persistence/serveraddress.h"
#include "persistence/unsavedgames.h"
#include "support/inifile.h"
#include "widgets/dialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"

namespace ochebox {

namespace {

// A translated text with its "%1" filled in and "\n" as a line break; the key
// itself when the translation has no text for it, so a message never shows empty.
QString Text(const Translate* tr, const char* key, const QString& argument = {})
{
    QString text = Tr(tr, key);
    if (text.isEmpty())
        text = QString::fromLatin1(key) + QStringLiteral(": %1");
    // Translations hold a line break as the two characters backslash and n, which are turned into
    // a real newline here.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    // arg is called only when a placeholder exists, since Qt warns about an arg call with nothing
    // to fill.
    return text.contains(QStringLiteral("%1")) ? text.arg(argument) : text;
}

// The first few files of a list, one a line with its reason, and how many more:
// a folder of thousands of broken files makes a message that still fits a screen.
QString Problems(const std::vector<UnsavedGames::Problem>& problems, const Translate* tr)
{
    constexpr std::size_t kNamed = 5;
    QString lines;
    for (std::size_t i = 0; i < problems.size() && i < kNamed; ++i)
        lines += u'\n' + QString::fromStdString(problems[i].file) + QStringLiteral(": ")
            + QString::fromStdString(problems[i].reason);
    // With 12 problems, 5 are named one per line and the last line says 7 more.
    if (problems.size() > kNamed)
        lines += u'\n' + Text(tr, "StrUndWeitere", QString::number(problems.size() - kNamed));
    return lines;
}

} // namespace

Database* DatabaseStartup::Outcome::QueueFile() const
{
    // While the server is in use, the local file is the queue; it is null when that file was
    // read-only.
    if (localFile)
        return localFile.get();
    // Without a server, a writable local database is its own queue; a read-only one gives null.
    return database && !database->IsServer() && !readOnly ? database.get() : nullptr;
}

QString DatabaseStartup::ClubAddress(const QString& dataFolder)
{
    IniFile ini;
    if (!ini.Load((dataFolder + QStringLiteral("options.ini")).toStdString()))
        return {};
    return QString::fromStdString(ini.ReadString("settings", "database")).trimmed();
}

DatabaseStartup::Outcome DatabaseStartup::Open(const QString& dataFolder)
{
    return Open(dataFolder, ClubAddress(dataFolder));
}

DatabaseStartup::Outcome DatabaseStartup::Open(const QString& dataFolder, const QString& clubAddress)
{
    // The local file is always opened first, so it is there to fall back on when the server fails.
    Outcome outcome = OpenFile(dataFolder);
    outcome.clubAddress = clubAddress.trimmed();
    if (outcome.clubAddress.isEmpty())
        return outcome;
    const std::string address = outcome.clubAddress.toStdString();
    std::string reason;
    // An address refused here is never connected to; the local file stays in use.
    if (!ServerAddress::Check(address, reason)) {
        outcome.clubProblem = QString::fromStdString(reason);
        return outcome;
    }
    try {
        // The server is opened into a local variable first, so a throw leaves outcome exactly as
        // OpenFile made it.
        auto server = Database::OpenServer(address);
        // A read-only local file is not kept: the next line's move replaces and closes it, and
        // QueueFile then returns null.
        outcome.localFile = outcome.readOnly ? nullptr : std::move(outcome.database);
        outcome.database = std::move(server);
        outcome.readOnly = false;
        // readOnly and problem described the local file and no longer apply once the server is
        // used.
        outcome.problem.clear();
    } catch (const std::exception& e) {
        outcome.clubProblem = QString::fromUtf8(e.what());
    }
    return outcome;
}

QString DatabaseStartup::Location(const Outcome& outcome, const Translate* tr)
{
    const QString server = QString::fromStdString(ServerAddress::Describe(outcome.clubAddress.toStdString()));
    if (outcome.UsesServer())
        return Text(tr, "StrDatenbankClubServer", server);
    if (!outcome.database)
        return Text(tr, "StrDatenbankKeine");
    QString line = Text(tr, "StrDatenbankLokal", QString::fromStdString(outcome.database->Location()));
    // A club server was set but is not in use, so the line says so after the local path.
    if (!outcome.clubAddress.isEmpty())
        line += QStringLiteral(" ") + Text(tr, "StrDatenbankClubFehlt", server);
    return line;
}

DatabaseStartup::Outcome DatabaseStartup::OpenFile(const QString& dataFolder)
{
    Outcome outcome;
    const std::string folder = dataFolder.toStdString();
    try {
        outcome.database = Database::Open(folder);
    } catch (const std::exception& e) {
        outcome.problem = QString::fromUtf8(e.what());
        // A file that cannot be upgraded or written may still be read.
        try {
            // If this also throws, database is left null and problem keeps the message from the
            // writable attempt.
            outcome.database = Database::OpenReadOnly(folder);
            outcome.readOnly = true;
        } catch (const std::exception&) {
            outcome.database.reset();
        }
        return outcome;
    }
    std::string reason;
    // Only reached when the writable open succeeded; a file that opened but cannot be written
    // still counts as read-only.
    if (!outcome.database->CheckWritable(reason)) {
        outcome.readOnly = true;
        outcome.problem = QString::fromUtf8(reason.c_str());
    }
    return outcome;
}

int DatabaseStartup::Report(Outcome& outcome, const QString& dataFolder, DialogService& dialogs, const Translate* tr)
{
    // The club warning is independent of the checks below and can precede another message.
    if (!outcome.clubProblem.isEmpty()) {
        const QString server = QString::fromStdString(ServerAddress::Describe(outcome.clubAddress.toStdString()));
        dialogs.ShowOKMsgDlg(QStringLiteral("Ochebox"),
            Text(tr, "StrClubServerFehlt", server) + QStringLiteral("\n") + outcome.clubProblem,
            TMsgDlgType::mtWarning);
    }
    if (!outcome.database) {
        dialogs.ShowOKMsgDlg(QStringLiteral("dart.mdb"), Text(tr, "StrDatenbankNichtGeoeffnet", outcome.problem),
            TMsgDlgType::mtError);
        return 0;
    }
    // Neither a missing nor a read-only database is offered the waiting games, since they could
    // not be stored.
    if (outcome.readOnly) {
        dialogs.ShowOKMsgDlg(QStringLiteral("dart.mdb"), Text(tr, "StrDatenbankNurLesen", outcome.problem),
            TMsgDlgType::mtWarning);
        return 0;
    }
    const std::filesystem::path folder = dataFolder.toStdString();
    const int waiting = UnsavedGames::Count(folder);
    if (waiting == 0)
        return 0;
    if (dialogs.ShowYesNoMsgDlg(QStringLiteral("dart.mdb"),
            Text(tr, "StrUngespeicherteSpiele", QString::number(waiting)), TMsgDlgType::mtConfirmation)
        != mrYes)
        return 0;
    const UnsavedGames::Result result = UnsavedGames::Import(*outcome.database, folder);
    QString message;
    if (!result.rejected.empty()) {
        const QString rejected = QString::fromStdString(UnsavedGames::RejectedFolder(folder).string());
        // Text fills only %1 (the count), so the rejected folder's path is put into %2 here.
        message = Text(tr, "StrUngespeicherteSpieleAbgelegt", QString::number(result.rejected.size()))
                      .replace(QStringLiteral("%2"), rejected)
            + Problems(result.rejected, tr);
    }
    if (!result.failures.empty()) {
        // A blank line separates the moved-aside list from the failure list.
        if (!message.isEmpty())
            message += QStringLiteral("\n\n");
        message += Text(tr, "StrUngespeicherteSpieleFehler") + Problems(result.failures, tr);
    }
    if (!message.isEmpty())
        dialogs.ShowOKMsgDlg(QStringLiteral("dart.mdb"), message, TMsgDlgType::mtWarning);
    // The number imported, even when some files were moved aside or failed.
    return result.imported;
}

} // namespace ochebox
