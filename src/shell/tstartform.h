#pragma once

#include "shell/optionsfile.h"
#include "shell/startsettings.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAbstractButton;
class QActionGroup;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;

namespace Ui {
class TStartForm;
}

namespace ochebox {

class BaseGameClass;
class Database;
class ComputerOpponentFactory;
class DialogService;
class ApiHost;
class GameScreenFactory;
class PlayerDatabase;
class PlayerListView;
class PlayerOverview;
class Translate;
class UpdateChecker;
struct GameScreenSettings;
enum class GameScreenKind;

// The start screen, the program's main window: the toolbar, the player
// overview, and the catalogue of games with its panels. It owns the options,
// the translation object and the current game object, and hands them to what
// it creates.
class TStartForm : public QMainWindow {
    Q_OBJECT
public:
    // FAppDataPfad is the prepared data folder (ending in "/"); dialogs answers
    // every modal question and is not owned.
    TStartForm(const QString& FAppDataPfad, DialogService& dialogs, QWidget* parent = nullptr);
    ~TStartForm() override;

    // Outside parts; none is owned; each may be null (the start then says what is
    // missing). Set before FormCreate.
    void SetDatabase(PlayerDatabase* database);
    void SetGameScreens(GameScreenFactory* screens) { FGameScreens = screens; }
    // The remote-play server, whose settings the settings screen opens; not owned.
    void SetApiHost(ApiHost* host) { FApiHost = host; }
    void SetComputerOpponents(ComputerOpponentFactory* computers) { FComputers = computers; }
    // The random source of the start order and the Las Vegas draw: a number in [0, 1).
    void SetRandom(std::function<double()> random) { FRandom = std::move(random); }
    // The database the statistics screen reads; not owned; null: no statistics.
    void SetStatisticsDatabase(Database* db) { FStatsDb = db; }
    // The clock of the overview period and the seven-day rule (day numbers).
    void SetClock(std::function<double()> clock) { FClock = std::move(clock); }
    // The status line's lasting text of where the data are (the local file or
    // the club server); and a passing notice there (a game kept for the club
    // server, games sent), which never stops a game with a dialog.
    void SetDatabaseLocation(const QString& text);
    QString DatabaseLocation() const;
    void ShowNotice(const QString& text);

    // The start-up sequence: options, language dialog, translation, skin menu,
    // stored game, first overview, update check. An error stops it with a
    // message; the screen then stays as far as it got. Returns false then.
    bool FormCreate();
    // Writes back what shutdown stores (overview state, start date, game, the
    // show-all box, skin). Runs once; closing the window runs it.
    void FormDestroy();

    // --- game catalogue ---
    int GetSelectedGameindex() const;
    QString GetSelctedGameKind();
    static int consttoIndex(int icst);
    void SetGame(int index);
    void btnSpieleClick();
    void btnTrainingspieleClick();
    void btnSpezielleTrainingsClick();
    void SelectTypeClick();
    void SetMatchplaystate();
    void SetMatchModeGUI(bool active);
    void SetMatchModeDetailGUI();
    int Selection() const { return FSelection; }

    // --- game start ---
    void ActDefaultExecute();
    void ActRandomExecute();
    void Action3Execute();
    void StartNewGame();
    // Adds the ticked players (and the computer) to the game and fixes the start
    // order; false when the game cannot start (the reason was shown).
    bool SetPlayers(bool swap);
    void initGame(bool swap);
    BaseGameClass* NewGame() const { return FNewGame.get(); }
    bool StartRandom() const { return startRandom; }
    bool StartBull() const { return startbull; }
    bool VSComputer() const { return FVSComputer; }

    // --- player overview ---
    // binit: all rows anew; bfirsttime: the first build at start.
    void FillPlayerOverview(bool binit, bool bfirsttime);
    void RefreshPlayerlist() { FillPlayerOverview(false, false); }
    void AddNewPlayer();
    void EditPlayer();
    void DeletePlayer();
    // The display names of the stored players but the one of exceptId.
    QStringList StoredNicknames(const std::string& exceptId) const;
    PlayerListView* PlayerList() const;
    PlayerOverview& Overview() { return *FOverview; }

    // --- shell ---
    void RefreshSetting();
    void FillPreset();
    void ShowInfoForm();
    // Opens the statistics screen with the choices of its last use and stores
    // them again when it closes.
    void ShowStatsForm();
    // The settings screen; the options are read again afterwards.
    void ShowSettingsForm();
    // The training editor: level mode ("..." of the level training) writes the
    // built-in levels first when "Ochebox.ini" has none; training mode
    // ("Erstellen...") rereads the preset list afterwards.
    void ShowLevelEditor();
    void ShowTrainingEditor();
    void SearchforUpdates();
    // Applies a skin by its menu caption; false when there is no such entry.
    bool SelectSkin(const QString& caption);
    QString CheckedSkinCaption() const;
    void Migration();

    const StartSettings& Settings() const { return FSettings; }
    OptionsFile& Options() { return FOptions; }
    const Translate* Translation() const { return FTranslate.get(); }
    const QString& AppDataPfad() const { return FAppDataPfad; }
    UpdateChecker& Updates() { return *FUpdate; }
    bool NoUpdate() const { return FNoUpdate; }

    // The settings handed to a game screen of that kind.
    GameScreenSettings ScreenSettings(GameScreenKind kind, bool swap) const;

    // The hint window of the information icons (hidden unless the pointer is over one).
    QLabel* HintWindow() const { return FHintWindow; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCatalogue();
    void BuildMenus();
    void BuildSkinMenu();
    // The tool bar's icons in the skin in use, all of one size.
    void ApplyToolbarIcons();
    void ConnectControls();
    void TranslateScreen();
    void ShowPanel(int selection);
    QString Text(const char* key) const;
    void ShowNotAvailable();
    void ShowError(const QString& text);
    // The data folder's Translation.ini cannot be used (problem): the shipped
    // texts take its place, and the user is told so in both languages.
    void UseShippedTexts(const std::string& language, const std::string& problem);
    QButtonGroup* GroupOf(int selection) const;
    double Now() const;
    double Random();

    std::unique_ptr<Ui::TStartForm> ui;
    QString FAppDataPfad;
    DialogService& FDialogs;
    OptionsFile FOptions;
    StartSettings FSettings;
    std::unique_ptr<Translate> FTranslate;
    QStringList FLanguages;
    PlayerDatabase* FDatabase = nullptr;
    Database* FStatsDb = nullptr;
    GameScreenFactory* FGameScreens = nullptr;
    ApiHost* FApiHost = nullptr;
    ComputerOpponentFactory* FComputers = nullptr;
    std::unique_ptr<PlayerOverview> FOverview;
    std::unique_ptr<BaseGameClass> FNewGame;
    UpdateChecker* FUpdate = nullptr;
    QLabel* FHintWindow = nullptr;
    QLabel* FDatabaseLocation = nullptr;
    QMenu* FStartMenu = nullptr;
    QMenu* FPlayerMenu = nullptr;
    QMenu* FSkinMenu = nullptr;
    QActionGroup* FSkinGroup = nullptr;
    QButtonGroup* FClassicGroup = nullptr;
    QButtonGroup* FTrainingGroup = nullptr;
    QButtonGroup* FSpecialGroup = nullptr;
    std::function<double()> FRandom;
    std::function<double()> FClock;
    QString FLastKind = QStringLiteral("out");
    int FSelection = 0;
    bool FVSComputer = false;
    bool startRandom = false;
    bool startbull = false;
    bool FNoUpdate = false;
    bool FCreated = false;
    bool FDestroyed = false;
};

} // namespace ochebox
