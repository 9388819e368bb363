/*
 * Runs the start window. It builds the game catalogue as three panels of radio buttons, the
 * toolbar, player and skin menus, and the hint window of the information icons. Once FormCreate
 * has opened options.ini and set up the translation, skin and player overview, it lets the player
 * pick a game and players and start it. A start runs StartNewGame, then initGame, then SetPlayers:
 * the catalogue makes the game object held in FNewGame, the ticked players and any computer
 * opponent are added and ordered, and the game screen factory shows it. FSelection names the
 * visible panel and, with that panel's checked radio button, the selected game; FormDestroy writes
 * the form's state back to options.ini once.
 */
#include "shell/tstartform.h"

#include "rules/basegameclass.h"
#include "rules/checkouttable.h"
#include "rules/gamecatalogue.h"
#include "screens/gamescreenlayout.h"
#include "shell/computeropponentfactory.h"
#include "shell/datafolder.h"
#include "shell/gamescreenfactory.h"
#include "shell/playerdatabase.h"
#include "shell/playerlistview.h"
#include "shell/playeroverview.h"
#include "shell/skincatalogue.h"
#include "shell/tfrmeinstellungen.h"
#include "shell/tfrmini.h"
#include "shell/tfrmnewplayer.h"
#include "shell/tsprachauswahlform.h"
#include "shell/updatechecker.h"
#include "stats/tfrmstats.h"
#include "support/commatext.h"
#include "support/daynumber.h"
#include "support/nickname.h"
#include "support/translate.h"
#include "ui_tstartform.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/drawnicons.h"
#include "widgets/skinstyle.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <filesystem>
#include <random>

namespace ochebox {

namespace {

// The options.ini section every setting of this form is read from and written to.
constexpr const char* S = "settings";
// "Training": the trainings the player made in the training editor.
constexpr int kOwnTrainingGame = 28;

// Object names of the three catalogue group boxes, indexed by panel; a catalogue entry belongs to
// a panel when its panel text equals one of these.
const char* const kPanels[] = { "rdgClassicGames", "rdgTrainingsGames", "rdgSpecialTraining" };
// Columns per panel, in the same order; BuildCatalogue derives the row count from them.
constexpr int kColumns[] = { 3, 2, 3 };

// The panel (0 classic, 1 training, 2 special) of a game number; -1 for none.
int PanelOf(int number)
{
    // Classic games are two number ranges: 1 to 11 and 30 to 34. consttoIndex maps both into one
    // run of button ids for that panel.
    if ((number >= 1 && number <= 11) || (number >= 30 && number <= 34))
        return 0;
    if (number >= 12 && number <= 17)
        return 1;
    if (number >= 18 && number <= 29)
        return 2;
    return -1;
}

} // namespace

// Only builds widgets and wiring; no file is read here. Options, translation, skin and player data
// come later in FormCreate, which the caller must run before the form is used.
TStartForm::TStartForm(const QString& appDataPfad, DialogService& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TStartForm>())
    , FAppDataPfad(appDataPfad)
    , FDialogs(dialogs)
{
    ui->setupUi(this);
    // The overview fills the player list and reads its view state through FOptions, which is
    // opened only in FormCreate.
    FOverview = std::make_unique<PlayerOverview>(ui->lstPlayers, FOptions);
    // Lets the overview keep the window painted during long fills while ignoring clicks and keys,
    // so no new action starts halfway.
    FOverview->SetProcessEvents([] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // Parented to the form, so Qt deletes it with the form.
    FUpdate = new UpdateChecker(&FDialogs, this);
    connect(FUpdate, &UpdateChecker::StatusChanged, this,
        [this](const QString& text) { statusBar()->showMessage(text, 10000); });

    // The engine sits behind a shared_ptr so every copy of the std::function draws from one
    // sequence instead of each copy repeating the same numbers.
    std::random_device device;
    auto engine = std::make_shared<std::mt19937>(device());
    // Random values lie in [0, 1); tests can swap FRandom and FClock for fixed sources.
    FRandom = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    FClock = [] { return NowDayNumber(); };

    // Items run from D20 down to D1, so item 0 is D20 and the list text is what the catalogue gets
    // as the chosen double.
    for (int d = 20; d >= 1; --d)
        ui->cmbDouble->addItem(QStringLiteral("D%1").arg(d));
    // Only a placeholder: FormCreate replaces it with the stored start date.
    ui->dtpStart->setDateTime(QDateTime::currentDateTime());

    // The information icons and the window their hints show in.
    const QIcon infoIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    // Each icon gets this form as event filter, so eventFilter shows its tool tip text in
    // FHintWindow instead of Qt's own tool tip.
    for (QLabel* icon : { ui->imgZiel, ui->imgquickcheck, ui->imgInfoRoundDBull, ui->imginfotamrin, ui->imgInfoNumbers,
             ui->ImgTraining }) {
        icon->setPixmap(infoIcon.pixmap(20, 20));
        icon->installEventFilter(this);
    }
    // A frameless tool-tip window owned by the form; eventFilter colours, sizes and places it on
    // each Enter.
    FHintWindow = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    FHintWindow->setObjectName(QStringLiteral("HintWindow"));
    // "captioned" false is a property the styling code can test; the same is set on the database
    // location label.
    FHintWindow->setProperty("captioned", false);
    FHintWindow->setWordWrap(true);
    FHintWindow->setMargin(6);
    FHintWindow->setAutoFillBackground(true);
    FHintWindow->setFrameShape(QFrame::Box);
    FHintWindow->hide();

    // Order matters: ConnectControls connects the button groups BuildCatalogue creates, and
    // ShowPanel(0) needs the panels filled to measure their heights.
    BuildCatalogue();
    BuildMenus();
    BuildSkinMenu();
    ConnectControls();
    ShowPanel(0);
}

// Child signals are disconnected before FormDestroy reads the widgets and writes options.ini.
TStartForm::~TStartForm()
{
    DisconnectChildSignals(*this);
    // Does nothing if closeEvent already ran it, since FormDestroy guards itself with FDestroyed.
    FormDestroy();
}

void TStartForm::SetDatabaseLocation(const QString& text)
{
    // The label is created on first use and then only gets new text; before that DatabaseLocation
    // returns an empty string.
    if (!FDatabaseLocation) {
        FDatabaseLocation = new QLabel(this);
        FDatabaseLocation->setObjectName(QStringLiteral("lblDatabaseLocation"));
        FDatabaseLocation->setProperty("captioned", false);
        // A permanent widget stays on the right of the status bar and is not hidden by the timed
        // messages of ShowNotice or the update checker.
        statusBar()->addPermanentWidget(FDatabaseLocation);
    }
    FDatabaseLocation->setText(text);
    FDatabaseLocation->setToolTip(text);
}

QString TStartForm::DatabaseLocation() const
{
    return FDatabaseLocation ? FDatabaseLocation->text() : QString();
}

void TStartForm::ShowNotice(const QString& text)
{
    // Shown for one minute, six times as long as the update checker's status messages.
    statusBar()->showMessage(text, 60000);
}

void TStartForm::SetDatabase(PlayerDatabase* database)
{
    FDatabase = database;
    // The overview keeps the same pointer; a null database leaves AddNewPlayer, EditPlayer and
    // DeletePlayer showing their messages instead of acting.
    FOverview->SetDatabase(database);
}

QString TStartForm::Text(const char* key) const
{
    // Looks up a text key in the current translation object, which FormCreate or UseShippedTexts
    // may have replaced.
    return Tr(FTranslate.get(), key);
}

double TStartForm::Now() const
{
    return FClock();
}

double TStartForm::Random()
{
    return FRandom();
}

PlayerListView* TStartForm::PlayerList() const
{
    return ui->lstPlayers;
}

void TStartForm::ShowError(const QString& text)
{
    FDialogs.ShowOKMsgDlg(QString(), text, TMsgDlgType::mtError);
}

void TStartForm::UseShippedTexts(const std::string& language, const std::string& problem)
{
    const QString what = QString::fromUtf8(problem.c_str());
    // A translation that still has usable texts only gets a warning; the problem text is shown and
    // the texts read so far stay in use.
    if (FTranslate->Usable()) {
        // Read, but not whole (a size limit): the texts there are used.
        FDialogs.ShowOKMsgDlg(QStringLiteral("Translation.ini"), what, TMsgDlgType::mtWarning);
        return;
    }
    // Otherwise the shipped folder is tried first in the chosen language and then in English.
    // FTranslate is replaced only when one of them is usable, so a failed attempt keeps the old
    // object.
    const std::string shipped = DataFolder::ShippedFolder().toStdString();
    auto fallback = std::make_unique<Translate>(language, shipped);
    if (!fallback->Usable())
        fallback = std::make_unique<Translate>("English", shipped);
    // Nothing can be translated here: the message is given in both languages.
    QString message = QStringLiteral("Translation.ini: ") + what + u'\n';
    if (fallback->Usable()) {
        message += QStringLiteral("The texts shipped with Ochebox are used instead.\n"
                                  "Die mitgelieferten Texte von Ochebox werden stattdessen verwendet.");
        FTranslate = std::move(fallback);
    } else {
        message += QStringLiteral("No texts can be shown; please reinstall Ochebox.\n"
                                  "Es können keine Texte angezeigt werden; bitte Ochebox neu installieren.");
    }
    FDialogs.ShowOKMsgDlg(QStringLiteral("Translation.ini"), message, TMsgDlgType::mtWarning);
}

void TStartForm::ShowNotAvailable()
{
    FDialogs.ShowMessage(Text("StrSpielfensterFehlt"));
}

// --- construction ---------------------------------------------------------

void TStartForm::BuildCatalogue()
{
    // The groups are parented to the form; button ids are positions inside a panel, not game
    // numbers, and the game number travels in the "gameNumber" property.
    FClassicGroup = new QButtonGroup(this);
    FTrainingGroup = new QButtonGroup(this);
    FSpecialGroup = new QButtonGroup(this);
    QGroupBox* boxes[] = { ui->rdgClassicGames, ui->rdgTrainingsGames, ui->rdgSpecialTraining };
    QButtonGroup* groups[] = { FClassicGroup, FTrainingGroup, FSpecialGroup };
    std::vector<const CatalogueEntry*> entries[3];
    // Each entry is collected for the panel whose name it carries; an entry naming none of the
    // three panels gets no button.
    for (const auto& entry : GameCatalogue()) {
        for (int p = 0; p < 3; ++p) {
            if (entry.panel == kPanels[p])
                entries[p].push_back(&entry);
        }
    }
    for (int p = 0; p < 3; ++p) {
        // Sorting by the entry field fixes the order of buttons, and so the ids that consttoIndex
        // and SetGame rely on.
        std::sort(entries[p].begin(), entries[p].end(),
            [](const CatalogueEntry* a, const CatalogueEntry* b) { return a->entry < b->entry; });
        auto* grid = static_cast<QGridLayout*>(boxes[p]->layout());
        const int count = static_cast<int>(entries[p].size());
        // Rows are the rounded-up quotient: 16 entries in 3 columns give 6 rows, and entry 7 goes
        // to row 1, column 1.
        const int rows = (count + kColumns[p] - 1) / kColumns[p];
        // Entries run down the columns, as in a radio group.
        for (int i = 0; i < count; ++i) {
            auto* radio = new QRadioButton(
                QString::fromUtf8(entries[p][i]->caption.data(), static_cast<int>(entries[p][i]->caption.size())),
                boxes[p]);
            radio->setProperty("gameNumber", entries[p][i]->number);
            grid->addWidget(radio, i % rows, i / rows);
            // The id is the position after sorting, so button(0) is the first entry of the panel.
            groups[p]->addButton(radio, i);
        }
        // Each panel starts with its first entry checked, so GetSelectedGameindex only returns -1
        // for an empty panel.
        groups[p]->button(0)->setChecked(true);
    }
}

void TStartForm::BuildMenus()
{
    FStartMenu = new QMenu(this);
    FStartMenu->setObjectName(QStringLiteral("mnuStart"));
    // Captions are German placeholders; TranslateScreen replaces them through the object names.
    QAction* actDefault = FStartMenu->addAction(QStringLiteral("Startreihenfolge wie gewählt"));
    actDefault->setObjectName(QStringLiteral("ActDefault"));
    QAction* actRandom = FStartMenu->addAction(QStringLiteral("Startreihenfolge zufällig"));
    actRandom->setObjectName(QStringLiteral("ActRandom"));
    QAction* action3 = FStartMenu->addAction(QStringLiteral("Startreihenfolge ausbullen"));
    action3->setObjectName(QStringLiteral("Action3"));
    // The start button has a drop-down menu; a plain click runs ActDefaultExecute (see
    // ConnectControls), which uses the start order from the settings.
    ui->btnStart->setMenu(FStartMenu);
    connect(actDefault, &QAction::triggered, this, &TStartForm::ActDefaultExecute);
    connect(actRandom, &QAction::triggered, this, &TStartForm::ActRandomExecute);
    connect(action3, &QAction::triggered, this, &TStartForm::Action3Execute);

    FPlayerMenu = new QMenu(this);
    FPlayerMenu->setObjectName(QStringLiteral("mnuPlayer"));
    QAction* add = FPlayerMenu->addAction(QStringLiteral("Spieler hinzufügen"));
    add->setObjectName(QStringLiteral("mnuAddPlayer"));
    QAction* del = FPlayerMenu->addAction(QStringLiteral("Spieler löschen"));
    del->setObjectName(QStringLiteral("mnuDeletePlayer"));
    QAction* edit = FPlayerMenu->addAction(QStringLiteral("Spieler ändern"));
    edit->setObjectName(QStringLiteral("mnuEditPlayer"));
    ui->btnPlayer->setMenu(FPlayerMenu);
    connect(add, &QAction::triggered, this, &TStartForm::AddNewPlayer);
    connect(del, &QAction::triggered, this, &TStartForm::DeletePlayer);
    connect(edit, &QAction::triggered, this, &TStartForm::EditPlayer);

    // Also run again after every skin change, because the icons are recoloured from the active
    // skin.
    ApplyToolbarIcons();
}

void TStartForm::ApplyToolbarIcons()
{
    const QStyle* st = style();
    const std::pair<QToolButton*, QStyle::StandardPixmap> icons[] = { { ui->btnStart, QStyle::SP_MediaPlay },
        { ui->btnPlayer, QStyle::SP_DirHomeIcon }, { ui->btnStats, QStyle::SP_FileDialogDetailedView },
        { ui->btnEinstellungen, QStyle::SP_FileDialogContentsView }, { ui->btnInfo, QStyle::SP_DialogHelpButton },
        { ui->btnSkin, QStyle::SP_DesktopIcon }, { ui->btnRefresh, QStyle::SP_BrowserReload },
        { ui->btn1, QStyle::SP_ArrowDown } };
    for (const auto& [button, pixmap] : icons) {
        button->setIconSize(QSize(32, 32));
        // Every button first gets a skin-tinted standard icon at 32 pixels.
        button->setIcon(SkinStyle::ToolbarIcon(st->standardIcon(pixmap), 32));
    }
    // Turned into plain shapes by a dark skin, these two standard icons say
    // nothing; they are drawn in the skin's colours instead.
    ui->btnStats->setIcon(DrawnIcons::Statistics(32));
    ui->btnSkin->setIcon(DrawnIcons::Look(32));
}

void TStartForm::BuildSkinMenu()
{
    FSkinMenu = new QMenu(this);
    FSkinMenu->setObjectName(QStringLiteral("mnuSkin"));
    FSkinGroup = new QActionGroup(this);
    FSkinGroup->setExclusive(true);
    for (const QString& name : SkinCatalogue::SkinNames()) {
        // Captions come from the skin catalogue; SelectSkin matches them trimmed against the
        // stored skin name.
        QAction* entry = FSkinMenu->addAction(SkinCatalogue::MenuCaption(name));
        entry->setCheckable(true);
        FSkinGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, name] {
            SkinCatalogue::ApplySkin(name);
            // Icons depend on the active skin, so they are rebuilt after each change.
            ApplyToolbarIcons();
        });
    }
    ui->btnSkin->setMenu(FSkinMenu);
}

void TStartForm::ConnectControls()
{
    connect(ui->btnStart, &QToolButton::clicked, this, &TStartForm::ActDefaultExecute);
    connect(ui->btnPlayer, &QToolButton::clicked, this, &TStartForm::AddNewPlayer);
    connect(ui->btnStats, &QToolButton::clicked, this, &TStartForm::ShowStatsForm);
    connect(ui->btnEinstellungen, &QToolButton::clicked, this, &TStartForm::ShowSettingsForm);
    connect(ui->btnChange, &QPushButton::clicked, this, &TStartForm::ShowLevelEditor);
    connect(ui->Button1, &QPushButton::clicked, this, &TStartForm::ShowTrainingEditor);
    connect(ui->btnInfo, &QToolButton::clicked, this, &TStartForm::ShowInfoForm);
    // Refresh and "show all" run a full fill (binit true), which also works when FNoRefresh is
    // set.
    connect(ui->btnRefresh, &QToolButton::clicked, this, [this] { FillPlayerOverview(true, false); });
    connect(ui->btn1, &QToolButton::clicked, this, &TStartForm::SearchforUpdates);
    connect(ui->btnSpiele, &QPushButton::clicked, this, &TStartForm::btnSpieleClick);
    connect(ui->btnTrainingspiele, &QPushButton::clicked, this, &TStartForm::btnTrainingspieleClick);
    connect(ui->btnSpezielleTrainings, &QPushButton::clicked, this, &TStartForm::btnSpezielleTrainingsClick);
    for (QButtonGroup* group : { FClassicGroup, FTrainingGroup, FSpecialGroup }) {
        // idToggled fires for the button turned off as well as the one turned on; only the checked
        // one calls SelectTypeClick, so one change runs it once.
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked)
                SelectTypeClick();
        });
    }
    connect(ui->chkMatchmode, &QCheckBox::clicked, this, &TStartForm::SetMatchModeDetailGUI);
    // Ticking players, or clicking a row, rechecks whether match mode can be offered.
    connect(ui->lstPlayers, &PlayerListView::TicksChanged, this, &TStartForm::SetMatchplaystate);
    connect(ui->lstPlayers, &QTreeWidget::itemClicked, this, [this] { SetMatchplaystate(); });
    connect(ui->chkshowall, &QCheckBox::clicked, this, [this] { FillPlayerOverview(true, false); });
    connect(ui->dtpStart, &QDateTimeEdit::editingFinished, this, [this] { RefreshPlayerlist(); });
}

void TStartForm::TranslateScreen()
{
    // Translates the widgets by their object names; the title is then set back to the product
    // name, which is not translated.
    TranslateRessources(this, FTranslate.get(), true);
    setWindowTitle(QStringLiteral("Ochebox"));
    // The overview's date reads as dates do in the chosen language.
    const QLocale locale = FSettings.FLanguage.compare(QLatin1String("German"), Qt::CaseInsensitive) == 0
        ? QLocale(QLocale::German, QLocale::Germany)
        : QLocale(QLocale::English, QLocale::UnitedKingdom);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Short formats with a two-digit year get four digits: a format "dd.MM.yy" becomes
    // "dd.MM.yyyy". A format already holding "yyyy" is left as it is.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    ui->dtpStart->setLocale(locale);
    ui->dtpStart->setDisplayFormat(format);
}

// --- start-up and shutdown ------------------------------------------------

bool TStartForm::FormCreate()
{
    // Any std::exception here ends the start-up with an error message and false; the caller
    // decides what to do then.
    try {
        QString error;
        // Nothing works without options.ini, so a failure to open it is the first thing turned
        // into an exception.
        if (!FOptions.Open(FAppDataPfad, &error))
            throw std::runtime_error(("options.ini: " + error).toStdString());
        FSettings.FNoFullScreen = FOptions.Ini().ReadBool(S, "NoFullScreen", false);
        // From here on FormDestroy may write options.ini back, since the file is open.
        FCreated = true;
        if (!FOptions.Ini().ReadBool(S, "DoNotShowLanguageSelection", false)) {
            // The dialog writes "language" and may replace FTranslate, so it must run before the
            // language is read below.
            TSprachauswahlform dialog(FAppDataPfad, FOptions, FTranslate, this);
            dialog.FillLanguages();
            FDialogs.ExecDialog(dialog);
        }
        std::string language = FOptions.Ini().ReadString(S, "language", "German");
        // An empty stored language counts as German, the same as a missing one.
        if (language.empty())
            language = "German";
        FSettings.FLanguage = QString::fromStdString(language);
        // A translation object is made only when none exists yet or the one the dialog made is for
        // another language (compared case-insensitively).
        if (!FTranslate || !EqualsNoCase(FTranslate->Language(), language))
            FTranslate = std::make_unique<Translate>(language, FAppDataPfad.toStdString());
        // A data folder made by an earlier version lacks the newer texts.
        if (FTranslate->Usable())
            FTranslate->CompleteFrom(DataFolder::ShippedFolder().toStdString());
        // A non-empty problem sends the texts through UseShippedTexts, which may swap FTranslate.
        // SetTranslation below must therefore come after it, so the dialogs get the final object.
        if (const std::string problem = FTranslate->Problem(); !problem.empty())
            UseShippedTexts(language, problem);
        FDialogs.SetTranslation(FTranslate.get());
        // Without a usable checkout table the game screens show no routes: say so once.
        const auto checkouts
            = CheckoutTable::Cached(std::filesystem::path(FAppDataPfad.toStdString()) / "checkout.ini");
        // The note is shown only when the checkout table has one; the table is still used.
        if (!checkouts->Note().empty())
            FDialogs.ShowOKMsgDlg(
                QStringLiteral("checkout.ini"), QString::fromStdString(checkouts->Note()), TMsgDlgType::mtWarning);
        FOverview->SetTranslation(FTranslate.get());
        // Migration defaults to on and is switched off only after an older program's dart.mdb has
        // been copied.
        if (FOptions.Ini().ReadBool(S, "domigration", true))
            Migration();
        TranslateScreen();
        FLanguages.clear();
        // The list offered later by the settings form comes from the final translation object.
        for (const auto& name : FTranslate->Languages())
            FLanguages << QString::fromStdString(name);

        QDir(FAppDataPfad).mkpath(QStringLiteral("sounds"));
        QDir(FAppDataPfad).mkpath(QStringLiteral("pictures"));

        const QString skin = QString::fromStdString(
            FOptions.Ini().ReadString(S, "skin", SkinCatalogue::DesignedSkinCaption().toStdString()));
        // When the stored skin is unknown or fails to apply, the first skin of the catalogue is
        // applied instead. No menu entry is checked then, so FormDestroy does not overwrite the
        // stored name.
        if (!SelectSkin(skin)) {
            SkinCatalogue::ApplySkin(SkinCatalogue::SkinNames().front());
            ApplyToolbarIcons();
        }

        FillPreset();
        // FSettings must be read before the date, the show-all box and the stored game below are
        // taken from it.
        RefreshSetting();
        ui->dtpStart->setDateTime(FSettings.FStartDate);
        ui->chkshowall->setChecked(FSettings.FShowAllPlayers);
        // FNoUpdate makes FillPlayerOverview return at once while SetGame selects the stored game;
        // the one full fill follows right after.
        FNoUpdate = true;
        SetGame(FSettings.FIniGame);
        FNoUpdate = false;
        // "norefresh" read from options.ini counts from the first start on.
        FillPlayerOverview(true, true);

        QStringList messages;
        // The update checker gets its messages as keys FMsgStrs0 up to MessageCount - 1, already
        // translated.
        for (int i = 0; i < UpdateChecker::MessageCount; ++i)
            messages << Text(QStringLiteral("FMsgStrs%1").arg(i).toLatin1().constData());
        FUpdate->SetMessages(messages);
        QString url = QString::fromStdString(FOptions.Ini().ReadString(S, "updateurl"));
        // An empty "updateurl" falls back to the build's URL. The automatic check runs only with
        // "update" on and a non-empty URL.
        if (url.isEmpty())
            url = QStringLiteral(OCHEBOX_UPDATE_URL);
        FUpdate->SetManifestUrl(url);
        if (FOptions.Ini().ReadBool(S, "update", true) && !url.isEmpty())
            FUpdate->Check(true);
        // Maximised unless "NoFullScreen" is set; only the maximised flag is changed, the other
        // state bits stay.
        if (FSettings.FNoFullScreen)
            setWindowState(windowState() & ~Qt::WindowMaximized);
        else
            setWindowState(windowState() | Qt::WindowMaximized);
        return true;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
}

void TStartForm::FormDestroy()
{
    // Runs at most once and only after FormCreate opened options.ini. Both closeEvent and the
    // destructor call it, and a failed start-up writes nothing.
    if (FDestroyed || !FCreated || !FOptions.IsOpen())
        return;
    FDestroyed = true;
    FOverview->SaveViewState();
    // The start date is stored with its time of day; FillPlayerOverview later uses only the date.
    FOptions.Ini().WriteString(S, "startdate", DateTimeToIniText(ui->dtpStart->dateTime()).toStdString());
    // A panel with no checked button stores -1.
    FOptions.Ini().WriteInteger(S, "gameindex", GetSelectedGameindex());
    FOptions.Ini().WriteBool(S, "showallplayers", ui->chkshowall->isChecked());
    const QString skin = CheckedSkinCaption();
    // With no skin entry checked the stored skin is left as it was.
    if (!skin.isEmpty())
        FOptions.Ini().WriteString(S, "skin", skin.trimmed().toStdString());
    QString error;
    // A write failure only warns: the form is closing and there is no one left to ask.
    if (!FOptions.Save(&error))
        qWarning("options.ini could not be written: %s", qPrintable(error));
    // Drops any unfinished game object before the form goes away.
    FNewGame.reset();
}

void TStartForm::closeEvent(QCloseEvent* event)
{
    // Writes the state while the widgets still hold the player's last choices, then hides the hint
    // window so it does not outlive the form on screen.
    FormDestroy();
    FHintWindow->hide();
    QMainWindow::closeEvent(event);
}

void TStartForm::RefreshSetting()
{
    FSettings.RefreshSetting(FOptions.Ini(), FAppDataPfad, QDateTime::currentDateTime());
}

void TStartForm::FillPreset()
{
    // The data path is joined without a separator here and elsewhere, so it must end with one.
    const QString file = FAppDataPfad + QStringLiteral("SETTINGS.ini");
    // A missing or unreadable SETTINGS.ini leaves the preset list as it was.
    if (!QFileInfo::exists(file))
        return;
    IniFile presets;
    if (!presets.Load(file.toStdString()))
        return;
    ui->cmbPreset->clear();
    // Each section of the file is one preset, offered in file order with the first selected.
    for (const auto& section : presets.Sections())
        ui->cmbPreset->addItem(QString::fromStdString(section));
    if (ui->cmbPreset->count() > 0)
        ui->cmbPreset->setCurrentIndex(0);
}

void TStartForm::ShowInfoForm()
{
    // The guide in the chosen language is tried first, then the English one. Only the first file
    // that exists is used, even when it cannot be opened.
    for (const QString& name : { QStringLiteral("Readme") + FSettings.FLanguage + QStringLiteral(".pdf"),
             QStringLiteral("ReadmeEnglish.pdf") }) {
        const QString file = FAppDataPfad + name;
        if (QFileInfo::exists(file)) {
            // Opening through the system viewer ends here; only a failure leads to the message
            // below.
            if (FDialogs.OpenUrl(QUrl::fromLocalFile(file).toString()))
                return;
            // Without a PDF viewer the player still gets to the guide: where it
            // is, and its folder opened on request.
            const QString text = Text("StrKeinPdfBetrachter") + QStringLiteral("\n") + QDir::toNativeSeparators(file)
                + QStringLiteral("\n\n") + Text("StrOrdnerOeffnen");
            // Yes asks to open the data folder instead; only when that fails too is the folder's
            // path shown as a last message.
            if (FDialogs.ShowYesNoMsgDlg(Text("StartForm.btnInfo"), text, TMsgDlgType::mtInformation) == mrYes
                && !FDialogs.OpenUrl(QUrl::fromLocalFile(FAppDataPfad).toString()))
                FDialogs.ShowMessage(Text("StrOrdnerNichtGeoeffnet") + QStringLiteral("\n")
                    + QDir::toNativeSeparators(FAppDataPfad));
            return;
        }
    }
    // Reached only when neither guide exists.
    FDialogs.ShowMessage(Text("StrAnleitungFehlt") + QStringLiteral("\n") + QDir::toNativeSeparators(FAppDataPfad));
}

void TStartForm::ShowSettingsForm()
{
    TfrmEinstellungen form(FAppDataPfad, FSettings.FLanguage, FOptions, FTranslate.get(), FDialogs, this);
    // The form opens maximised unless "NoFullScreen" is set, following the game screens.
    if (!FSettings.FNoFullScreen)
        GameScreenLayout::OpenMaximised(form);
    form.SetApiHost(FApiHost);
    FDialogs.ExecDialog(form);
    // The settings form may have changed options.ini, so FSettings is read again.
    RefreshSetting();
}

void TStartForm::ShowLevelEditor()
{
    QString error;
    // The level editor needs its default level files; if they cannot be made, the editor does not
    // open.
    if (!Tfrmini::EnsureDefaultLevels(FAppDataPfad, &error)) {
        ShowError(Text("StrDateiNichtLesbar") + QStringLiteral("\n") + error);
        return;
    }
    Tfrmini editor(FAppDataPfad, FTranslate.get(), FDialogs, this);
    // SetTamrin(true) opens the editor for levels, false for trainings.
    editor.SetTamrin(true);
    editor.UseBoard(FSettings.FBoard);
    editor.InitFields();
    FDialogs.ExecDialog(editor);
}

void TStartForm::ShowTrainingEditor()
{
    Tfrmini editor(FAppDataPfad, FTranslate.get(), FDialogs, this);
    editor.SetTamrin(false);
    editor.UseBoard(FSettings.FBoard);
    editor.InitFields();
    FDialogs.ExecDialog(editor);
    // A new or changed training is a new preset section, so the list is read again.
    FillPreset();
}

void TStartForm::SearchforUpdates()
{
    // False marks a check the player asked for, unlike the automatic one FormCreate starts with
    // true.
    FUpdate->Check(false);
}

bool TStartForm::SelectSkin(const QString& caption)
{
    for (QAction* entry : FSkinGroup->actions()) {
        // Captions are compared trimmed, so spaces stored around a name still match.
        if (entry->text().trimmed() == caption.trimmed()) {
            entry->setChecked(true);
            // The skin is applied under its caption with "(internal)" appended; the result says
            // whether applying worked, while a missing caption gives false without applying
            // anything.
            const bool applied = SkinCatalogue::ApplySkin(entry->text() + QStringLiteral("(internal)"));
            ApplyToolbarIcons();
            return applied;
        }
    }
    return false;
}

QString TStartForm::CheckedSkinCaption() const
{
    QAction* checked = FSkinGroup->checkedAction();
    return checked ? checked->text() : QString();
}

void TStartForm::Migration()
{
    // An older installation is found through the registry, which only Windows has.
#ifdef Q_OS_WIN
    QSettings registry(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Ochelot.exe"),
        QSettings::NativeFormat);
    // The older program's install folder is taken from the App Paths entry; with no entry or no
    // such folder nothing is copied.
    const QString program = registry.value(QStringLiteral("Default")).toString();
    if (program.isEmpty())
        return;
    const QString source = QFileInfo(program).absolutePath() + QLatin1Char('/');
    if (!QFileInfo(source).isDir())
        return;
    // The target is removed first because QFile::copy does not overwrite an existing file. A
    // missing source gives false and leaves the target alone.
    auto copyOver = [](const QString& from, const QString& to) {
        if (!QFileInfo::exists(from))
            return false;
        QFile::remove(to);
        return QFile::copy(from, to);
    };
    copyOver(source + QStringLiteral("options.ini"), FAppDataPfad + QStringLiteral("options.ini"));
    // The older program's main ini file is stored under the new program's name.
    copyOver(source + QStringLiteral("Ochelot.ini"), FAppDataPfad + QStringLiteral("Ochebox.ini"));
    for (const QString& folder : { QStringLiteral("pictures"), QStringLiteral("sounds") }) {
        QDir from(source + folder);
        QDir(FAppDataPfad).mkpath(folder);
        for (const QString& name : from.entryList(QDir::Files)) {
            // Hidden files starting with a dot are not copied.
            if (!name.startsWith(QLatin1Char('.')))
                copyOver(from.filePath(name), FAppDataPfad + folder + QLatin1Char('/') + name);
        }
    }
    // Only a copied database counts as a finished migration. Otherwise "domigration" stays on and
    // the next start tries again, copying the other files once more.
    if (copyOver(source + QStringLiteral("dart.mdb"), FAppDataPfad + QStringLiteral("dart.mdb"))) {
        FDialogs.ShowOKMsgDlg(Text("StrHinweis"), Text("StrMigration"), TMsgDlgType::mtInformation);
        FOptions.Ini().WriteBool(S, "domigration", false);
        FOptions.Save();
    }
#endif
}

// --- information icons ------------------------------------------------------

bool TStartForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* icon = qobject_cast<QLabel*>(watched);
    // Only the information labels are handled; the hint window itself is skipped, since it is a
    // QLabel too.
    if (icon && icon != FHintWindow) {
        switch (event->type()) {
        case QEvent::Enter: {
            // At once, in the program's own font and the skin's colours, beside
            // the icon and wholly on the screen; it stays while the pointer does.
            const SkinColours& colours = SkinStyle::Current();
            QPalette hintPalette = FHintWindow->palette();
            hintPalette.setColor(QPalette::Window, colours.bar);
            hintPalette.setColor(QPalette::WindowText, colours.text);
            FHintWindow->setPalette(hintPalette);
            FHintWindow->setFont(font());
            FHintWindow->setText(icon->toolTip());
            // The width is at least 200 pixels or 40 average characters, whichever is more: at 7
            // pixels a character that is 280 pixels.
            FHintWindow->setFixedWidth(std::max(200, fontMetrics().averageCharWidth() * 40));
            FHintWindow->adjustSize();
            const QRect iconArea(icon->mapToGlobal(QPoint(0, 0)), icon->size());
            // The hint first goes 8 pixels to the right of the icon, top edges aligned.
            QRect area(QPoint(iconArea.right() + 8, iconArea.top()), FHintWindow->size());
            const QScreen* screen = icon->screen();
            // Without a screen the bounds are just large enough to hold the hint where it is, so
            // clamping below leaves it in place.
            const QRect bounds = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), area.bottomRight());
            // A hint running past the right edge flips to the icon's left side, 8 pixels away.
            if (area.right() > bounds.right())
                area.moveRight(iconArea.left() - 8);
            // Then it is clamped into the screen. The max keeps the upper bound at least the lower
            // one, so a hint wider or taller than the screen is pinned to its left or top edge
            // rather than breaking std::clamp.
            area.moveLeft(std::clamp(area.left(), bounds.left(), std::max(bounds.left(), bounds.right() - area.width())));
            area.moveTop(std::clamp(area.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - area.height())));
            FHintWindow->move(area.topLeft());
            FHintWindow->show();
            FHintWindow->raise();
            // False lets the label handle Enter and Leave as usual.
            return false;
        }
        case QEvent::Leave:
            FHintWindow->hide();
            return false;
        case QEvent::ToolTip:
            // Swallowing the tool-tip event stops Qt's own tool tip from showing over the hint
            // window.
            return true; // the hint window shows the text
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- game catalogue ---------------------------------------------------------

QButtonGroup* TStartForm::GroupOf(int selection) const
{
    // Panel 0 and any other number fall to the classic group.
    switch (selection) {
    case 1:
        return FTrainingGroup;
    case 2:
        return FSpecialGroup;
    default:
        return FClassicGroup;
    }
}

int TStartForm::GetSelectedGameindex() const
{
    QAbstractButton* checked = GroupOf(FSelection)->checkedButton();
    // The game number comes from the checked button's property; a panel with nothing checked gives
    // -1.
    return checked ? checked->property("gameNumber").toInt() : -1;
}

QString TStartForm::GetSelctedGameKind()
{
    const CatalogueEntry* entry = FindCatalogueEntry(GetSelectedGameindex());
    // When no catalogue entry matches, the kind of the last game found is returned; before any
    // match that is empty.
    if (entry)
        FLastKind = QString::fromLatin1(entry->kind.data(), static_cast<int>(entry->kind.size()));
    return FLastKind;
}

// Turns a game number into its button id inside its panel. Classic 30 to 34 continue after 1 to
// 11: game 32 gives 13, right after game 11 at 10. Numbers outside all ranges give 0.
int TStartForm::consttoIndex(int icst)
{
    if (icst >= 1 && icst <= 11)
        return icst - 1;
    if (icst >= 12 && icst <= 17)
        return icst - 12;
    if (icst >= 18 && icst <= 29)
        return icst - 18;
    if (icst >= 30 && icst <= 34)
        return icst - 19;
    return 0;
}

void TStartForm::SetGame(int index)
{
    // Every panel first goes back to its first button with signals blocked, so no SelectTypeClick
    // runs per change. Each group's earlier blocking state is then put back.
    for (QButtonGroup* group : { FClassicGroup, FTrainingGroup, FSpecialGroup }) {
        const bool blocked = group->signalsBlocked();
        group->blockSignals(true);
        group->button(0)->setChecked(true);
        group->blockSignals(blocked);
    }
    const int panel = PanelOf(index);
    if (panel >= 0) {
        QButtonGroup* group = GroupOf(panel);
        group->blockSignals(true);
        // The button id is taken to be the game's position in its panel as consttoIndex computes
        // it.
        group->button(consttoIndex(index))->setChecked(true);
        group->blockSignals(false);
        ShowPanel(panel);
    } else {
        // An unknown game number leaves the current panel shown, with its first entry checked.
        ShowPanel(FSelection);
    }
    // One SelectTypeClick runs at the end for the final choice.
    SelectTypeClick();
}

void TStartForm::ShowPanel(int selection)
{
    FSelection = selection;
    ui->btnSpiele->setChecked(selection == 0);
    ui->btnTrainingspiele->setChecked(selection == 1);
    ui->btnSpezielleTrainings->setChecked(selection == 2);
    ui->pnlClassic->setVisible(selection == 0);
    ui->pnlTraining->setVisible(selection == 1);
    ui->pnlSpecial->setVisible(selection == 2);
    // The match settings panel is hidden only for special trainings.
    ui->pnlMatch->setVisible(selection != 2);
    // The catalogue keeps one height whichever panel shows, so the panel buttons
    // above it stay where the pointer is.
    int tallest = 0;
    // The height of the catalogue is fixed at the tallest panel, match panel included, plus the
    // layout margins, whichever panel is visible.
    for (const QWidget* panel : std::initializer_list<const QWidget*> { ui->pnlClassic, ui->pnlTraining, ui->pnlSpecial, ui->pnlMatch })
        tallest = std::max(tallest, panel->sizeHint().height());
    const QMargins margins = ui->pnlGames->layout()->contentsMargins();
    ui->pnlGames->setFixedHeight(tallest + margins.top() + margins.bottom());
}

void TStartForm::btnSpieleClick()
{
    ShowPanel(0);
    SelectTypeClick();
}

void TStartForm::btnTrainingspieleClick()
{
    ShowPanel(1);
    SelectTypeClick();
}

void TStartForm::btnSpezielleTrainingsClick()
{
    ShowPanel(2);
    SelectTypeClick();
}

void TStartForm::SelectTypeClick()
{
    // Aim statistics are kept by default only for special trainings, and not even then when
    // automatic keeping is switched off.
    ui->chkKeepAimstats->setChecked(FSelection == 2 && !FSettings.FnoAutomatic);
    RefreshPlayerlist();
    SetMatchplaystate();
}

void TStartForm::SetMatchplaystate()
{
    // Match mode is offered for games 1 to 4 with exactly two ticked players, or games 12 to 15
    // with exactly one; every other case disables it.
    const int ticked = static_cast<int>(ui->lstPlayers->TickedRows().size());
    const int game = GetSelectedGameindex();
    const bool available = (game >= 1 && game <= 4 && ticked == 2) || (game >= 12 && game <= 15 && ticked == 1);
    SetMatchModeGUI(available);
}

void TStartForm::SetMatchModeGUI(bool active)
{
    ui->chkMatchmode->setEnabled(active);
    // Every recheck unticks match mode, so the detail fields below always end disabled here.
    ui->chkMatchmode->setChecked(false);
    SetMatchModeDetailGUI();
}

void TStartForm::SetMatchModeDetailGUI()
{
    const bool on = ui->chkMatchmode->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> {
             ui->edtLegs, ui->edtSets, ui->lblLegs1, ui->lblLegs2, ui->lblSets1, ui->lblSets2, ui->chktwoclearlegs })
        w->setEnabled(on);
    // Two clear legs is reset with each change of match mode.
    ui->chktwoclearlegs->setChecked(false);
}

// --- game start -------------------------------------------------------------

void TStartForm::ActDefaultExecute()
{
    // FStartdefault picks the start order: 0 as chosen, 1 random, 2 bull-off. Any other value
    // keeps the flags from the last start.
    switch (FSettings.FStartdefault) {
    case 0:
        startRandom = false;
        startbull = false;
        break;
    case 1:
        startRandom = true;
        startbull = false;
        break;
    case 2:
        startRandom = false;
        startbull = true;
        break;
    default:
        break;
    }
    StartNewGame();
}

void TStartForm::ActRandomExecute()
{
    startRandom = true;
    startbull = false;
    StartNewGame();
}

void TStartForm::Action3Execute()
{
    startRandom = false;
    startbull = true;
    StartNewGame();
}

GameScreenSettings TStartForm::ScreenSettings(GameScreenKind kind, bool swap) const
{
    // Collects the display settings the game screens take, mostly copied from FSettings and the
    // start form's check boxes.
    GameScreenSettings s;
    s.FAppdataPath = FAppDataPfad;
    s.FNoFullScreen = FSettings.FNoFullScreen;
    s.FQuickCheckin = ui->chkquick->isChecked();
    s.FSecPoints = FSettings.FSecPoints;
    s.FSortAve = FSettings.FSortAve;
    s.FPlaySound = FSettings.FPlaySound;
    s.FSecPlayer = FSettings.FSecPlayer;
    s.FShowChart = FSettings.FShowChart;
    s.fmarksize = FSettings.FMarksize;
    s.Fmarkcolorinnen = FSettings.Fmarkcolorinnen;
    s.Fmarkcoloraussen = FSettings.FMarkcolorAussen;
    s.FShowMark = FSettings.FShowMark;
    s.FKeepAim = ui->chkKeepAimstats->isChecked();
    // The round-the-board screen never shows points or the player panel, whatever the settings
    // say.
    const bool roundScreen = kind == GameScreenKind::Shanghai;
    s.FShowPoints = roundScreen ? false : FSettings.FShowPoints;
    s.FShowSummary = FSettings.FShowSummary;
    s.FShowPlayer = roundScreen ? false : FSettings.FShowPlayer;
    s.FBoard = FSettings.FBoard;
    s.FCursor = FSettings.FCursor;
    // Sets, legs and match play are filled only for the match screen; other screens keep the
    // defaults of GameScreenSettings.
    if (kind == GameScreenKind::Matchplay) {
        s.FMaxSets = ui->edtSets->value();
        s.FMaxLegs = ui->edtLegs->value();
        s.FTwoclearLegs = ui->chktwoclearlegs->isChecked();
        s.FMatchPlay = ui->chkMatchmode->isChecked();
    }
    s.swap = swap;
    return s;
}

void TStartForm::StartNewGame()
{
    // Any earlier game object is dropped first, so every way out below leaves FNewGame empty.
    FNewGame.reset();
    FVSComputer = false;
    const int ticked = static_cast<int>(ui->lstPlayers->TickedRows().size());
    if (ticked == 0) {
        FDialogs.ShowMessage(Text("StrBitteErstEinenSpi"));
        return;
    }
    const int number = GetSelectedGameindex();
    const CatalogueEntry* entry = FindCatalogueEntry(number);
    if (!entry)
        return;
    // Checked before any game object exists: a one-player game with several ticked players stops
    // here.
    if (ticked > 1 && entry->onePlayerOnly) {
        FDialogs.ShowMessage(Text("StrNurEinSpielerErla"));
        return;
    }

    CatalogueSettings settings;
    settings.masterOut = FSettings.FMasterOut;
    settings.doubleIn301 = ui->chk301din->isChecked();
    settings.doubleIn501 = ui->chk501din->isChecked();
    settings.eliminationDoubleIn = ui->chkelidi->isChecked();
    settings.eliminationDoubleOut = ui->chkelimdo->isChecked();
    settings.cricketWithoutBullseye = FSettings.FCricketwithoutBullseye;
    settings.countPointhitsforMPR = FSettings.FCountPointhitsforMPR;
    settings.segmentRounds = ui->edtSegRounds->value();
    settings.chosenDouble = ui->cmbDouble->currentText().toStdString();
    settings.checkoutStart = ui->edtStart->value();
    settings.checkoutUp = ui->edtUp->value();
    settings.checkoutDown = ui->edtdown->value();
    settings.checkoutAlways = ui->chkalways->isChecked();
    settings.startStep = ui->edtstartstep->value();
    settings.maxStep = ui->edtmaxstep->value();
    settings.iniPath = FAppDataPfad.toStdString();
    settings.preset = ui->cmbPreset->currentText().toStdString();
    // Draws a whole number from 0 to max: with max 5, a draw of 0.99 gives 5.94, truncated to 5.
    // The min keeps the result at max at the top end.
    settings.random = [this](int max) { return std::min(max, static_cast<int>(Random() * (max + 1))); };

    // A training of the player's own needs one made first: say so, and offer
    // the editor, rather than starting a game with nothing to throw at.
    if (number == kOwnTrainingGame && ui->cmbPreset->count() == 0) {
        if (FDialogs.ShowYesNoMsgDlg(Text("StrKeinTraining.Titel"), Text("StrKeinTraining"), TMsgDlgType::mtInformation)
            == mrYes)
            ShowTrainingEditor();
        return;
    }
    std::string error;
    FNewGame = CreateCatalogueGame(number, settings, &error);
    if (!FNewGame) {
        // An empty error means the number has no game to create; a filled one is shown after the
        // general message.
        if (error.empty())
            ShowNotAvailable();
        else
            FDialogs.ShowMessage(Text("StrSpielNichtStartbar") + QStringLiteral("\n") + QString::fromStdString(error));
        return;
    }
    int players = ticked;
    // The computer opponent counts as a player, so one ticked player against the computer gives
    // two.
    if (entry->withComputer) {
        FVSComputer = true;
        ++players;
    }
    GameScreenKind kind = GameScreenKind::Multi;
    switch (entry->family) {
    case GameFamily::RoundTheBoard:
        kind = GameScreenKind::Shanghai;
        break;
    case GameFamily::Cricket:
        kind = GameScreenKind::Cricket;
        break;
    case GameFamily::Countdown:
        // Countdown games with exactly two players, computer included, get the match screen; other
        // counts get the multi-player screen.
        kind = players == 2 ? GameScreenKind::Matchplay : GameScreenKind::Multi;
        break;
    }
    // The start stops when the screen factory is missing or lacks the screen, when a computer game
    // has no opponent factory, or when a bull-off with more than one player has no bull-off
    // screen.
    if (!FGameScreens || !FGameScreens->HasScreen(kind) || (FVSComputer && !FComputers)
        || (startbull && ticked + (FVSComputer ? 1 : 0) > 1 && !FGameScreens->HasBullOff())) {
        FNewGame.reset();
        ShowNotAvailable();
        return;
    }
    // Not swapped at first start.
    initGame(false);
}

bool TStartForm::SetPlayers(bool swap)
{
    if (!FNewGame)
        return false;
    // Two stored players whose nicknames differ only in case (a file kept them
    // apart; a club server would take them for one) never play one game.
    std::vector<std::string> nicknames;
    // Nicknames are collected from the ticked rows in their list order.
    for (PlayerRow* row : ui->lstPlayers->TickedRows())
        nicknames.push_back(row->Player().NickName());
    if (const auto twice = RepeatedNickname(nicknames)) {
        FDialogs.ShowMessage(Text("StrSpielerDoppelt").arg(QString::fromStdString(*twice)));
        return false;
    }
    double referenceAverage = 0.0;
    std::string referenceId;
    for (PlayerRow* row : ui->lstPlayers->TickedRows()) {
        // Each ticked player is added in list order; the reference average and id end up as those
        // of the last ticked row, rounded.
        auto& player = FNewGame->PlayerList().Add(std::make_unique<Playerclass>(row->Player().ID(), FDatabase));
        player.SetAverageCountDown(row->Player().AverageCountDown());
        referenceAverage = std::round(row->AverageCountDown501());
        referenceId = row->Player().ID();
    }
    if (FVSComputer) {
        ComputerRequest request;
        request.iniPath = FAppDataPfad;
        request.gameClass = FindCatalogueEntry(GetSelectedGameindex())->className;
        request.svsID = referenceId;
        request.avgexakt = ui->rdgAvgSetting1->isChecked();
        // The strongest-computer game and every other computer game besides 501 against the
        // computer need a stored 501 average; without one the start stops. For 501 against the
        // computer the average comes from its spin box instead.
        if (request.gameClass == "practice_computerBEST") {
            if (referenceAverage == 0.0) {
                FDialogs.ShowMessage(Text("StrLeiderLiegenKeine"));
                return false;
            }
        } else if (request.gameClass == "practice_501vsComputer") {
            referenceAverage = ui->edtAVG->value();
        } else {
            if (referenceAverage == 0.0) {
                FDialogs.ShowMessage(Text("StrLeiderLiegenKeine"));
                return false;
            }
            // Those other computer games always use the exact average, whatever the radio buttons
            // say.
            request.avgexakt = true;
        }
        request.dvsAVG = referenceAverage;
        request.dmaxUpAVG = ui->edtAVGUp->value();
        request.dmaxDownAVG = ui->edtAVGDown->value();
        request.FTimespan = ui->edtTimespan->value();
        // The wait cursor is restored before any message, whether or not an opponent was made.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::unique_ptr<Playerclass> computer = FComputers ? FComputers->CreateComputer(request) : nullptr;
        QApplication::restoreOverrideCursor();
        if (!computer) {
            // The message depends on the game: one text for 501 against the computer, another for
            // the rest.
            FDialogs.ShowMessage(Text(
                request.gameClass == "practice_501vsComputer" ? "StrKeineSpieldatenGef" : "StrKeineSpieldatenGef2"));
            return false;
        }
        FNewGame->PlayerList().Add(std::move(computer));
    }
    PlayerListClass& list = FNewGame->PlayerList();
    if (list.Count() > 1) {
        // A random order gives each player a random number and bubble sorts the list by it until a
        // pass swaps nothing.
        if (startRandom) {
            for (int i = 0; i < list.Count(); ++i)
                list.Get(i).SetStartIndex(Random());
            bool exchanged = true;
            while (exchanged) {
                exchanged = false;
                for (int i = 0; i + 1 < list.Count(); ++i) {
                    if (list.Get(i + 1).StartIndex() < list.Get(i).StartIndex()) {
                        list.Exchange(i, i + 1);
                        exchanged = true;
                    }
                }
            }
        } else if (startbull) {
            // The bull-off screen decides the order; anything but Ok from it, or no screen
            // factory, cancels the start.
            if (!FGameScreens
                || FGameScreens->ShowBullOff(*FNewGame, ScreenSettings(GameScreenKind::Multi, swap), this) != mrOk)
                return false;
        }
        // Whichever way was used, start indexes are then renumbered 0, 1, 2 in the final list
        // order.
        for (int i = 0; i < list.Count(); ++i)
            list.Get(i).SetStartIndex(i);
    }
    return true;
}

void TStartForm::initGame(bool swap)
{
    // A failed player set-up drops the game; SetPlayers has already shown why.
    if (!SetPlayers(swap)) {
        FNewGame.reset();
        return;
    }
    const CatalogueEntry* entry = FindCatalogueEntry(GetSelectedGameindex());
    // The screen kind is worked out again from the players actually added, computer included.
    const int players = FNewGame->PlayerList().Count();
    GameScreenKind kind = GameScreenKind::Multi;
    switch (entry->family) {
    case GameFamily::RoundTheBoard:
        kind = GameScreenKind::Shanghai;
        break;
    case GameFamily::Cricket:
        kind = GameScreenKind::Cricket;
        break;
    case GameFamily::Countdown:
        kind = players == 2 ? GameScreenKind::Matchplay : GameScreenKind::Multi;
        break;
    }
    FNewGame->InitGame();
    FNewGame->StartNewGame();
    const int result = FGameScreens->ShowGameScreen(kind, *FNewGame, ScreenSettings(kind, swap), this);
    // Ok and Yes finish the game and refresh the list. No drops the game object; any other result
    // keeps it in FNewGame.
    if (result == mrOk || result == mrYes) {
        RefreshPlayerlist();
    } else if (result == mrNo) {
        FNewGame.reset();
    }
    // The start form gets its window state back after the game screen.
    if (FSettings.FNoFullScreen)
        showNormal();
    else
        showMaximized();
}

// --- player overview --------------------------------------------------------

void TStartForm::FillPlayerOverview(bool binit, bool bfirsttime)
{
    // Skipped while FNoUpdate is set. With "norefresh" on, only a full fill or the first one still
    // runs.
    if (FNoUpdate || (FSettings.FNoRefresh && !binit && !bfirsttime))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A partial fill keeps the view state from before; a full fill starts the view afresh.
        if (!binit)
            FOverview->SaveViewState();
        OverviewRequest request;
        request.kind = GetSelctedGameKind();
        request.gameType = CatalogueGameType(GetSelectedGameindex());
        // Game types 4, 12 and 33 are always passed beside the selected one.
        request.gameType4 = CatalogueGameType(4);
        request.gameType12 = CatalogueGameType(12);
        request.gameType33 = CatalogueGameType(33);
        // The picker shows a day: the overview counts that whole day, not only
        // what came after the time of day the picker happens to hold (the stored
        // value is the moment the program last closed).
        request.from = [this] {
            const QDate d = ui->dtpStart->date();
            return EncodeDayNumber(d.year(), d.month(), d.day());
        }();
        request.to = Now();
        request.showAll = ui->chkshowall->isChecked();
        FOverview->FillPlayerOverview(binit, request);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    SetMatchplaystate();
}

void TStartForm::AddNewPlayer()
{
    if (!FDatabase) {
        FDialogs.ShowMessage(Text("StrFensterFehlt"));
        return;
    }
    TfrmNewPlayer dialog(FAppDataPfad + QStringLiteral("pictures/"), FTranslate.get(), FDialogs, this);
    // The dialog gets all stored nicknames so it can refuse a taken one.
    dialog.SetTakenNicknames(StoredNicknames({}));
    // Cancel or Esc leave everything as it was, without a word.
    if (FDialogs.ExecDialog(dialog) != QDialog::Accepted)
        return;
    QString nickname = dialog.sNickname();
    // A missing nickname falls back to the first name; with neither, nothing is stored.
    if (nickname.isEmpty())
        nickname = dialog.sVorname();
    if (nickname.isEmpty()) {
        FDialogs.ShowMessage(Text("StrLeiderNichtGenügen"));
        return;
    }
    // Address and port are passed only for a remote player; a local one gets empty strings.
    const QString ip = dialog.IsRemote() ? dialog.IP() : QString();
    const QString port = dialog.IsRemote() ? dialog.Port() : QString();
    try {
        FDatabase->NewPlayer(dialog.sVorname().toStdString(), dialog.sNachname().toStdString(), nickname.toStdString(),
            dialog.IsRemote(), ip.toStdString(), port.toStdString());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    // A new player shows only after a full fill of the overview.
    FillPlayerOverview(true, false);
}

QStringList TStartForm::StoredNicknames(const std::string& exceptId) const
{
    QStringList nicknames;
    if (!FDatabase)
        return nicknames;
    try {
        for (const std::string& id : FDatabase->GetPlayers()) {
            // The player being edited is left out, so keeping one's own nickname is not counted as
            // a clash.
            if (id == exceptId)
                continue;
            // Players whose names are not found are skipped, and each nickname is trimmed.
            if (const auto names = FDatabase->FindPlayerNames(id))
                nicknames << QString::fromStdString(names->NickName).trimmed();
        }
    } catch (const std::exception&) {
        // The database itself refuses a duplicate it can see; nothing more to check here.
    }
    return nicknames;
}

void TStartForm::EditPlayer()
{
    PlayerRow* row = ui->lstPlayers->SelectedRow();
    if (!row || !FDatabase) {
        FDialogs.ShowMessage(Text("StrBitteErstEinenSpi"));
        return;
    }
    TfrmNewPlayer dialog(FAppDataPfad + QStringLiteral("pictures/"), FTranslate.get(), FDialogs, this);
    // The dialog opens with the selected player's names; the picture and remote fields are not set
    // here.
    dialog.SetNames(QString::fromStdString(row->Player().VorName()), QString::fromStdString(row->Player().NachName()),
        QString::fromStdString(row->Player().NickName()));
    dialog.SetTakenNicknames(StoredNicknames(row->Player().ID()));
    if (FDialogs.ExecDialog(dialog) != QDialog::Accepted)
        return;
    QString nickname = dialog.sNickname();
    if (nickname.isEmpty())
        nickname = dialog.sVorname();
    if (nickname.isEmpty()) {
        FDialogs.ShowMessage(Text("StrAlleFelderMüssenA"));
        return;
    }
    try {
        // Surname comes before first name in this call, unlike NewPlayer.
        FDatabase->EditPlayer(row->Player().ID(), dialog.sNachname().toStdString(), dialog.sVorname().toStdString(),
            nickname.toStdString());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    FillPlayerOverview(true, false);
}

void TStartForm::DeletePlayer()
{
    PlayerRow* row = ui->lstPlayers->SelectedRow();
    if (!row || !FDatabase) {
        FDialogs.ShowMessage(Text("StrBitteErstEinenSpi"));
        return;
    }
    // The question names whom it deletes.
    const QString question = Text("StrSollDerSpielerGeloescht")
                                 .arg(PlayerRow::Caption(row->Player()), PlayerRow::FullName(row->Player()));
    // Only Yes deletes; any other answer leaves the player.
    if (FDialogs.ShowYesNoMsgDlg(Text("StrBestaetigung"), question, TMsgDlgType::mtConfirmation) != mrYes)
        return;
    try {
        FDatabase->DeletePlayer(row->Player().ID());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    // After a deletion the whole overview is filled again.
    FillPlayerOverview(true, false);
}

} // namespace ochebox

namespace ochebox {

void TStartForm::ShowStatsForm()
{
    // Without a statistics database the form is not opened.
    if (!FStatsDb) {
        FDialogs.ShowMessage(Text("StrStatsKeineDatenbank"));
        return;
    }
    static const char* const kBoards[] = {"bulladv", "unicorn", "winmau"};
    // Board numbers 0 to 2 choose the board picture; any other number uses the first.
    const int board = FSettings.FBoard >= 0 && FSettings.FBoard <= 2 ? FSettings.FBoard : 0;
    TfrmStats form(FAppDataPfad, *FStatsDb, FDialogs, FTranslate.get(), QLatin1String(kBoards[board]), this);
    IniFile& ini = FOptions.Ini();
    // The form opens with the last interval, game type and start date stored in options.ini; for
    // the date, today is passed as the fallback.
    form.SetIntervall(static_cast<int>(ini.ReadInteger(S, "statsintervall", 0)));
    form.SetStatsType(static_cast<int>(ini.ReadInteger(S, "statsgametype", 0)));
    const QDateTime today(QDate::currentDate(), QTime());
    form.SetStartDate(IniTextToDateTime(QString::fromStdString(ini.ReadString(S, "startdatestats")), today).date());
    // A selected player in the list wins over the player stored from the last visit.
    if (PlayerRow* row = PlayerList()->SelectedRow())
        form.SelectPlayerByNickname(QString::fromStdString(row->Player().NickName()));
    else
        form.SetPlayerIndex(static_cast<int>(ini.ReadInteger(S, "statslastplayer", 0)));
    form.SetBoardCursor(FSettings.FCursor);
    if (!FSettings.FNoFullScreen)
        GameScreenLayout::OpenMaximised(form);
    FDialogs.ExecDialog(form);

    // The choices made in the form are stored back and saved at once; a negative player index is
    // stored as 0.
    ini.WriteInteger(S, "statsintervall", form.Intervall());
    ini.WriteInteger(S, "statsgametype", form.StatsType());
    ini.WriteInteger(S, "statslastplayer", std::max(0, form.PlayerIndex()));
    ini.WriteString(S, "startdatestats", DateTimeToIniText(QDateTime(form.StartDate(), QTime())).toStdString());
    FOptions.Save();
}

} // namespace ochebox
