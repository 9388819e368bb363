#pragma once

#include "support/inifile.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QTableWidgetItem;

namespace Ui {
class Tfrmini;
}

namespace ochebox {

class DialogService;
class Translate;

// The training editor. Level mode edits the eight levels of the level training
// (section "tamrin" of "Ochebox.ini"); training mode edits the user-defined
// trainings of "SETTINGS.ini", one section per training. Targets are added by
// clicking on the board (left: append, right: remove the last) or typed into the
// grid, which names the fields as players do ("Treble 20") while the files keep
// their codes ("T20"); nothing is written until "Speichern".
class Tfrmini : public QDialog {
    Q_OBJECT
public:
    // FIniPath is the data folder (ending in "/"); tr (may be null) and dialogs
    // are not owned and outlive the editor.
    Tfrmini(const QString& FIniPath, const Translate* tr, DialogService& dialogs, QWidget* parent = nullptr);
    ~Tfrmini() override;

    // Level mode (true) or training mode; set before InitFields.
    void SetTamrin(bool tamrin) { Ftamrin = tamrin; }
    bool Tamrin() const { return Ftamrin; }

    // Opens the mode's ini file, fills the name box, loads its first entry and
    // translates the screen. A file that exists but cannot be read is reported;
    // saving is then refused so that nothing stored is lost.
    void InitFields();
    // Loads one level or training by name into the grid and the boxes.
    void FillList(const QString& name);
    // "Speichern": stores the entry named in the name box. False (with a
    // message) when there is no name or the file cannot be written.
    bool SaveList();
    // "Zurücksetzten": the built-in content of the selected level (not saved).
    void ResetLevel();
    // Leaving the name box: a new name is added to the list and selected.
    void NameEntered();

    // The board picture (a user's own file in pictures/ first, else the drawn style).
    void UseBullAdv();
    void UseUnicorn();
    void UseWinmau();
    // By the option "Board": 0 Bulls, 1 Unicorn, 2 Winmau, other as 0.
    void UseBoard(int board);

    // A click on the board with the field code under the pointer.
    void BoardClick(Qt::MouseButton button, const QString& code);

    // The grid as "code=darts" entries in row order (rows without a code left
    // out): the codes of the fields whose names the grid shows.
    QStringList Entries() const;

    // Writes the eight built-in levels into section "tamrin" of dataFolder +
    // "Ochebox.ini" when that section is missing. False (and *error) when the
    // file cannot be read or written.
    static bool EnsureDefaultLevels(const QString& dataFolder, QString* error = nullptr);

private:
    QString FilePath() const;
    QString Text(const char* key) const;
    void ClearGrid();
    void AddRow(const QString& code, const QString& darts);
    // A target cell holds the field's code (Qt::UserRole), stored in the file,
    // and shows the field's name.
    void SetTarget(QTableWidgetItem* item, const QString& code);
    // A target typed into the grid: read as the entry line reads a dart; text
    // that is no field is refused with a message and the cell shows its
    // target again.
    void TargetEdited(QTableWidgetItem* item);
    void SetEntries(const QString& list);
    void ignoreMissHitsClicked(bool checked);
    void closeInOneClicked(bool checked);
    void endIfAllClosedClicked(bool checked);

    std::unique_ptr<Ui::Tfrmini> ui;
    QString FIniPath;
    const Translate* FTranslate;
    DialogService& FDialogs;
    bool Ftamrin = false;
    IniFile Myini;
    bool FReadable = true;
};

} // namespace ochebox
