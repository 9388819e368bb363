#pragma once

#include <QString>

#include <memory>

namespace ochebox {

class Database;
class DialogService;
class Translate;

// The database as the desktop program finds it at start: opened and brought up
// to date when it can be; read only (for the statistics) when it cannot be
// written or upgraded; not at all when it cannot even be read. Games that could
// not be stored earlier are offered for import once the database takes them.
class DatabaseStartup {
public:
    struct Outcome {
        std::unique_ptr<Database> database; // null when it could not be opened
        bool readOnly = false;              // opened, but games cannot be stored now
        QString problem;                    // why not (empty when all is well)
    };

    // Opens dataFolder + "dart.mdb" (Database::Open), else read-only
    // (Database::OpenReadOnly); then checks that it can be written
    // (Database::CheckWritable), the one place the program asks that.
    static Outcome Open(const QString& dataFolder);

    // Tells the user plainly what Open found ("StrDatenbankNurLesen",
    // "StrDatenbankNichtGeoeffnet"); then, when the database can be written and
    // games are waiting in the data folder, asks whether to import them now
    // ("StrUngespeicherteSpiele") and imports them, reporting any that stay
    // ("StrUngespeicherteSpieleFehler"). Returns the number of games imported.
    static int Report(Outcome& outcome, const QString& dataFolder, DialogService& dialogs, const Translate* tr);
};

} // namespace ochebox
