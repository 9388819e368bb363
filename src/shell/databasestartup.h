#pragma once

#include "persistence/database.h"

#include <QString>

#include <memory>

namespace ochebox {

class DialogService;
class Translate;

// The database as the desktop program finds it at start: opened and brought up
// to date when it can be; read only (for the statistics) when it cannot be
// written or upgraded; not at all when it cannot even be read. Games that could
// not be stored earlier are offered for import once the database takes them.
//
// With a club server set ("database=" in section "settings" of options.ini) the
// program uses the server, and the local file keeps the games that wait for it.
// A server that cannot be reached at start leaves the program on the local file.
class DatabaseStartup {
public:
    struct Outcome {
        std::unique_ptr<Database> database; // the one the program uses; null when none could be opened
        bool readOnly = false;              // opened, but games cannot be stored now
        QString problem;                    // why not (empty when all is well)

        QString clubAddress;                 // the club server set in options.ini; empty: none
        std::unique_ptr<Database> localFile; // the local file while database is the club server
        QString clubProblem;                 // why the club server set is not used (empty when it is)

        bool UsesServer() const { return database && database->IsServer(); }
        // The local file that keeps the games waiting for the club server; null
        // when it could not be opened for writing.
        Database* QueueFile() const;
    };

    // The club server set in dataFolder's options.ini ("database=" in section
    // "settings"), trimmed; empty when none is set or the file cannot be read.
    static QString ClubAddress(const QString& dataFolder);

    // Opens dataFolder + "dart.mdb" (Database::Open), else read-only
    // (Database::OpenReadOnly); then checks that it can be written
    // (Database::CheckWritable), the one place the program asks that. Then, with
    // a club server set (clubAddress; by default the one of options.ini), connects
    // to it (Database::OpenServer) and uses it; an address that is refused (it
    // holds a password) or a server that cannot be reached leaves the local file
    // in use and says why in clubProblem.
    static Outcome Open(const QString& dataFolder);
    static Outcome Open(const QString& dataFolder, const QString& clubAddress);

    // The start screen's line of where the data are: the local file and its path,
    // or the club server as user@host:port/dbname (never a password).
    static QString Location(const Outcome& outcome, const Translate* tr);

    // Tells the user plainly what Open found ("StrClubServerFehlt",
    // "StrDatenbankNurLesen", "StrDatenbankNichtGeoeffnet"); then, when the database can be written and
    // games are waiting in the data folder, asks whether to import them now
    // ("StrUngespeicherteSpiele") and imports them, reporting in one message the
    // files moved aside ("StrUngespeicherteSpieleAbgelegt") and any that stay
    // ("StrUngespeicherteSpieleFehler"), each list as its count and first few
    // names. Returns the number of games imported.
    static int Report(Outcome& outcome, const QString& dataFolder, DialogService& dialogs, const Translate* tr);

private:
    // The local file alone, as without a club server.
    static Outcome OpenFile(const QString& dataFolder);
};

} // namespace ochebox
