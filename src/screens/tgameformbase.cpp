/*
 * Sits between a game screen's widgets and a MatchController that applies the game's rules.
 * BindControls wires the board, panels, buttons, shortcuts and the entry line to the input
 * methods; each checks UserInputBlocked and then passes darts, aims, take-backs, check-ins and
 * undos to the match. The match reports back through OnMatchEvent, which redraws the panels and
 * the board, plays sounds, shows timed messages and asks whether to go on after a won game.
 * SetGame and SetSettings rebuild the match through MakeMatch once a game is set, and the first
 * show draws the screen and starts the match. While a timed message shows, darts wait in
 * FHeldDarts and are entered after it; closing, rejecting and the cancel button all pass AbortGame
 * and then Finish.
 */
#include "screens/tgameformbase.h"

#include "play/matchcontroller.h"
#include "rules/basegameclass.h"
#include "rules/elimination.h"
#include "rules/highscore.h"
#include "screens/dartmarks.h"
#include "screens/fieldwords.h"
#include "screens/gamescreenlayout.h"
#include "screens/gamescreenquestions.h"
#include "screens/playerpicture.h"
#include "screens/soundfiles.h"
#include "screens/soundplayer.h"
#include "screens/summarycontent.h"
#include "screens/tboardwidget.h"
#include "screens/tclicklabel.h"
#include "screens/tdartentry.h"
#include "screens/timedmessages.h"
#include "screens/timermatchclock.h"
#include "stats/summaryfigures.h"
#include "support/translate.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/gameovertext.h"
#include "widgets/translateressources.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

namespace ochebox {

namespace {

// Converts the std::string text of the game and match objects to a QString, read as UTF-8.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Calls back after every resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    // Parented to the watched widget, so it is deleted together with it and needs no owner of its
    // own.
    ResizeWatcher(QWidget* watched, std::function<void()> onResize)
        : QObject(watched)
        , FOnResize(std::move(onResize))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            FOnResize();
        // Returning false lets the watched widget still handle the resize itself.
        return false;
    }

private:
    std::function<void()> FOnResize;
};

} // namespace

// The clock exists from the start because MakeMatch hands *FClock to every match it builds.
TGameformBase::TGameformBase(const GameScreenServices& services, QWidget* parent)
    : GameScreenWindow(parent)
    , FServices(services)
    , FClock(std::make_unique<TimerMatchClock>(this))
{
}

// Child signals are disconnected first; the match then goes before the clock it was built with.
TGameformBase::~TGameformBase()
{
    DisconnectChildSignals(*this);
    // The match gives the game its recorder back before the clock goes.
    FMatch.reset();
    FClock.reset();
}

void TGameformBase::BindControls(const CommonControls& c)
{
    FControls = c;
    // Translation is set before anything else, so the board uses it from the first click on.
    c.imgVordergrund->SetTranslation(FServices.translate);
    connect(c.imgVordergrund, &TBoardWidget::boardMouseDown, this, &TGameformBase::imgVordergrundMouseDown);
    for (TClickLabel* panel : c.pnlcheck)
        connect(panel, &TClickLabel::clicked, this, &TGameformBase::ClearHit);
    // A narrow panel (cricket at 1024 x 700) shows a long word ("Fehlwurf") whole
    // in smaller type.
    for (const auto& panels : { c.pnlcheck, c.lblAim })
        for (TClickLabel* panel : panels)
            ShrinkTypeToFit(panel, 10);
    // i is captured by value, so each aim panel clears its own entry: panel 0 clears aim 1, panel
    // 2 clears aim 3.
    for (int i = 0; i < 3; ++i)
        connect(
            c.lblAim[static_cast<std::size_t>(i)], &TClickLabel::clicked, this, [this, i] { ClearAimEntry(i + 1); });
    connect(c.Image1, &QAbstractButton::clicked, this, &TGameformBase::ClearHit);
    connect(c.Image2, &QAbstractButton::clicked, this, &TGameformBase::clearaim);
    connect(c.btncheckinThrow, &QAbstractButton::clicked, this, &TGameformBase::Checkin);
    connect(c.btnUndoLastcheckin, &QAbstractButton::clicked, this, &TGameformBase::UndoCheckin);
    // AbortGame sets result() to 6 or 7; when the game was already over it leaves the result as it
    // is, and Finish closes with it.
    connect(c.btn_CancelGame, &QAbstractButton::clicked, this, [this] {
        if (AbortGame())
            Finish(result());
    });

    // Keys for the player at the line: Enter checks in, Backspace takes the last
    // dart back, Ctrl+Z one step back (a dart of the turn, else the last turn).
    for (int key : { int(Qt::Key_Return), int(Qt::Key_Enter) }) {
        // Both Return and the keypad's Enter check in; each shortcut is parented to the screen,
        // which owns it.
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &TGameformBase::Checkin);
    }
    auto* back = new QShortcut(QKeySequence(Qt::Key_Backspace), this);
    connect(back, &QShortcut::activated, this, &TGameformBase::ClearHit);
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undo, &QShortcut::activated, this, &TGameformBase::UndoCheckin);

    // Captions are translated first, so the tool tips below are added to captions that are already
    // translated.
    TranslateRessources(this, FServices.translate, false);
    // The captions of the figures say in a tool tip what they count.
    if (FServices.translate)
        for (QLabel* caption : findChildren<QLabel*>())
            if (caption->objectName().startsWith(QLatin1String("lbllbl"))) {
                // For a form named "X" and a caption "lbllblround", the key is
                // "X.lbllblround.Hint"; an empty translation leaves the tool tip alone.
                const std::string key = (objectName() + u'.' + caption->objectName()).toStdString() + ".Hint";
                const QString hint = QString::fromStdString(FServices.translate->GetTranslation(key));
                if (!hint.isEmpty())
                    caption->setToolTip(hint);
            }
    FDartStrip = DartStrip({ c.pnlcheck, c.lblAim, c.Image1, c.Image2, c.lbllblaim, c.lbltotalPoints, c.lbllblround,
        c.lblrounds, c.lblroundstogo });
    // FToolbar must be set before AddDartEntry, which places the entry line through it.
    FToolbar = GameToolbar(c.btncheckinThrow, c.btnUndoLastcheckin, c.btn_CancelGame);
    FToolbar.Decorate(c.Image1, c.Image2);
    FDartStrip.Describe(FServices.translate);
    FPlayerPanel = PlayerListPanel(c.lstPlayersInGame, findChild<QWidget*>(QStringLiteral("pnlPlayers")),
        findChild<QLabel*>(QStringLiteral("lbllblPlayers")));
    SetupPlayerList();
    // Typing goes to the entry line; the list keeps no focus of its own.
    c.lstPlayersInGame->setFocusPolicy(Qt::NoFocus);
    // Refits the list's type and columns on every resize of the list's viewport.
    new ResizeWatcher(c.lstPlayersInGame->viewport(), [this] { FitPlayerList(); });
    AddDartEntry();
    // May return null, so it is checked before use. FSettings still holds its defaults here;
    // SetSettings sets this visibility again from the real options.
    FAimRow = FDartStrip.MoveAimsToTheirOwnRow(layout(), this);
    if (FAimRow)
        FAimRow->setVisible(FSettings.FKeepAim);
    KeepBoardInPlace(FControls.imgVordergrund);
}

// The entry line becomes the screen's focus proxy, so focusing the screen puts the typing there.
// Its signals reach the same methods as the keys and buttons do.
void TGameformBase::AddDartEntry()
{
    FDartEntry = new TDartEntry(this);
    FDartEntry->setPlaceholderText(T("strDartEingabe"));
    FDartEntry->setToolTip(T("strDartEingabe"));
    FToolbar.PlaceEntry(layout(), FDartEntry);
    FDartEntry->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(FDartEntry);
    // The bool from EnterTypedDart is not used here.
    connect(FDartEntry, &TDartEntry::dartEntered, this, [this](const QString& code) { EnterTypedDart(code); });
    connect(FDartEntry, &TDartEntry::checkinRequested, this, &TGameformBase::Checkin);
    connect(FDartEntry, &TDartEntry::takeBackRequested, this, &TGameformBase::ClearHit);
    connect(FDartEntry, &TDartEntry::undoRequested, this, &TGameformBase::UndoCheckin);
}

// Called after BindControls, since it shows and hides the bound controls.
void TGameformBase::SetSettings(const GameformOptions& settings)
{
    FSettings = settings;
    FAppdataPath = settings.FAppdataPath;
    // A path such as "data" becomes "data/", so file names can be appended directly. An empty path
    // stays empty, and PlaySound then plays nothing.
    if (!FAppdataPath.isEmpty() && !FAppdataPath.endsWith(u'/'))
        FAppdataPath += u'/';
    // FSettings keeps the same normalised path as FAppdataPath.
    FSettings.FAppdataPath = FAppdataPath;
    FCursor = settings.FCursor;
    const bool aims = settings.FKeepAim;
    for (TClickLabel* aim : FControls.lblAim)
        aim->setVisible(aims);
    FControls.lbllblaim->setVisible(aims);
    FControls.Image2->setVisible(aims);
    if (FAimRow)
        FAimRow->setVisible(aims);
    FControls.btncheckinThrow->setVisible(!settings.FQuickCheckin);
    // A game set earlier gets a new match with the new rules; the previous match and its state are
    // dropped.
    if (FNewGame)
        MakeMatch();
}

void TGameformBase::SetGame(BaseGameClass* game)
{
    // The old match goes even when game is null, so FMatch is null whenever there is no game.
    FMatch.reset();
    FNewGame = game;
    if (FNewGame)
        MakeMatch();
}

// Requires FNewGame to be non-null; both callers check this first.
void TGameformBase::MakeMatch()
{
    FMatch.reset();
    MatchRules rules;
    rules.family = Family();
    // Matches are played only when the options ask for them and the screen supports them.
    rules.matchPlay = FSettings.FMatchPlay && PlaysMatches();
    // Zero or negative options become 1: FMaxLegs 0 plays one leg.
    rules.legs = std::max(1, FSettings.FMaxLegs);
    rules.sets = std::max(1, FSettings.FMaxSets);
    rules.twoClearLegs = FSettings.FTwoclearLegs;
    rules.sortByAverage = FSettings.FSortAve;
    rules.keepAim = FSettings.FKeepAim;
    rules.quickCheckin = FSettings.FQuickCheckin;
    FMatch = std::make_unique<MatchController>(
        *FNewGame, rules, *FClock, std::filesystem::path(FAppdataPath.toStdString()));
    // Every event of the match from now on runs through OnMatchEvent.
    FMatch->Observe([this](const MatchEvent& event) { OnMatchEvent(event); });
    // A finished game that cannot be stored: the player decides whether to try
    // again; given up, the match keeps it in the data folder's unsaved games.
    FMatch->SetRetryQuestion([this](const GameRecording&, const std::exception& error) {
        // The player's answer decides whether the match tries to store the game again.
        return Questions().RetryStoring(QString::fromUtf8(error.what()));
    });
}

bool TGameformBase::Computeratthrow() const
{
    return FMatch && FMatch->ComputerAtThrow();
}

QString TGameformBase::CurrentDoubleAim() const
{
    return FMatch ? Q(FMatch->DoubleAttempt()) : QString();
}

void TGameformBase::UseBoard(int board)
{
    // Uses FAppdataPath, so it should be called after SetSettings.
    Board()->UseBoard(FAppdataPath, board);
}

// --- input ---

bool TGameformBase::UserInputBlocked() const
{
    // Any non-empty reason from the match's Blocked() stops input, as does a timed message, a
    // finished game, or a missing game or match.
    return !FNewGame || !FMatch || FGameOver || FMessageDepth > 0 || !FMatch->Blocked().empty();
}

void TGameformBase::HoldDart(const PendingDart& dart)
{
    // The player is at the board again: the message goes, the dart counts once
    // the step that showed the message is done.
    FHeldDarts.push_back(dart);
    if (FServices.messages)
        FServices.messages->CloseMessage();
}

void TGameformBase::EnterHeldDarts()
{
    std::vector<PendingDart> darts;
    // The list is swapped out before the walk, so a dart held again while these are entered goes
    // to the fresh list and the loop's vector stays unchanged.
    darts.swap(FHeldDarts);
    for (const PendingDart& dart : darts) {
        if (dart.typed)
            EnterTypedDart(dart.code);
        else
            imgVordergrundMouseDown(dart.button, dart.code, dart.x, dart.y);
    }
}

// Returns false for text that names no field or when input is blocked. Otherwise it returns
// whether the current turn had an open dart slot (OpenHitIndex non-zero) before the dart went in.
bool TGameformBase::EnterTypedDart(const QString& typed)
{
    const QString code = FieldWords::Parse(typed);
    if (code.isEmpty())
        return false;
    // This check comes before UserInputBlocked, which would refuse the dart while a message shows.
    // A held dart reports true although it is entered later.
    if (FMessageDepth > 0 && FNewGame) {
        HoldDart({ Qt::LeftButton, code, 0, 0, true });
        return true;
    }
    if (UserInputBlocked())
        return false;
    const int before = FNewGame->CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex();
    // Typed: no position, so no place on the aim-and-hit map; the mark goes
    // in the middle of the field.
    AddPoint(code, 0, 0);
    if (!FGameOver)
        ShowDoubleAim();
    return before != 0;
}

void TGameformBase::imgVordergrundMouseDown(Qt::MouseButton button, const QString& code, int x, int y)
{
    // Only left and right clicks are held for later; other buttons are dropped below.
    if (FMessageDepth > 0 && FNewGame && (button == Qt::LeftButton || button == Qt::RightButton)) {
        HoldDart({ button, code, x, y, false });
        return;
    }
    if (UserInputBlocked())
        return;
    if (button == Qt::LeftButton) {
        AddPoint(code, x, y);
    } else if (button == Qt::RightButton) {
        AddAim(code, x, y); // without aim entry: the double the next dart goes for
    }
    if (!FGameOver)
        ShowDoubleAim();
}

// Also checks the match and the game's end itself, because screens may call it directly.
void TGameformBase::AddPoint(QString code, int x, int y)
{
    if (FMatch && !FGameOver)
        FMatch->EnterDart(code.toStdString(), x, y);
}

void TGameformBase::AddAim(QString code, int x, int y)
{
    if (FMatch && !FGameOver)
        FMatch->EnterAim(code.toStdString(), x, y);
}

void TGameformBase::ClearHit()
{
    // When input is not blocked, FMatch is known to be non-null.
    if (!UserInputBlocked())
        FMatch->ClearDart();
}

void TGameformBase::clearaim()
{
    if (!UserInputBlocked())
        FMatch->ClearAim();
}

void TGameformBase::ClearAimEntry(int index)
{
    // Indexes outside 1 to 3 are ignored.
    if (!UserInputBlocked() && index >= 1 && index <= 3)
        FMatch->ClearAim(index);
}

void TGameformBase::Checkin()
{
    if (UserInputBlocked())
        return;
    // A turn that cannot be checked in yet says so where the player looks.
    if (!FMatch->Checkin() && FDartEntry)
        FDartEntry->RefuseCheckin(T("strNochNichtEinchecken"));
}

void TGameformBase::checkCheckin()
{
    // Does nothing without players, since CurrentPlayerObject needs one.
    if (!FNewGame || FNewGame->PlayerList().Count() == 0)
        return;
    // The button is enabled only for a human player's turn that the game allows to be checked in,
    // and never after the end of the game.
    const bool ready = FNewGame->CheckinAllowed() && !CurrentIsComputer() && !FGameOver;
    FControls.btncheckinThrow->setEnabled(ready);
    // The "ready" flag lets a style sheet mark the button; ReserveCheckinWidth keeps its width
    // steady between the two states.
    SetStyleFlag(FControls.btncheckinThrow, "ready", ready);
    ReserveCheckinWidth(false);
}

void TGameformBase::UndoCheckin()
{
    if (!UserInputBlocked())
        FMatch->Undo();
}

// --- the match's events ---

void TGameformBase::OnMatchEvent(const MatchEvent& e)
{
    switch (e.kind) {
    case MatchEventKind::DartEntered:
        ShowDart(e.slot, e.code, e.uncounted);
        // A human dart clears the computer's marks. A computer dart at (0, 0) carries no position
        // and gets no mark.
        if (!e.computer)
            Board()->ClearComputerDarts();
        else if (e.x != 0 || e.y != 0)
            Board()->AddComputerDart(e.x, e.y);
        updatefields(false);
        if (e.computer)
            emit computerDartEntered();
        break;
    case MatchEventKind::AimEntered:
        AimPanel(e.slot)->setText(ShowField(Q(e.code)));
        FitLabels();
        emit gameChanged();
        break;
    case MatchEventKind::DoubleChosen:
        break;
    case MatchEventKind::DartCleared:
        for (TClickLabel* panel : FControls.pnlcheck)
            panel->clear();
        updatefields(true);
        break;
    case MatchEventKind::AimCleared:
        // A slot above 0 clears that aim panel alone. Slot 0 clears every dart and aim panel and
        // redraws from the start.
        if (e.slot > 0) {
            AimPanel(e.slot)->clear();
            break;
        }
        for (TClickLabel* panel : FControls.pnlcheck)
            panel->clear();
        for (TClickLabel* panel : FControls.lblAim)
            panel->clear();
        updatefields(true);
        break;
    case MatchEventKind::TurnScored:
        // The next redraw, after the check-in, refreshes the announcement for the player now at
        // the line.
        FUpdatePlayer = true;
        // Highscore turns play no sound and show no score message.
        if (!IsHighscore()) {
            if (FSettings.FPlaySound)
                PlaySound(Q(e.sound));
            if (FSettings.FShowPoints) {
                const QString line1 = e.bust ? T("strBust") : T("strWurf") + u' ' + QString::number(e.value);
                TimeMessage(line1, T("strRest") + u' ' + QString::number(e.rest), FSettings.FSecPoints * 1000);
            }
        }
        break;
    case MatchEventKind::TurnCheckedIn:
        updatefields(false);
        break;
    case MatchEventKind::LegWon:
    case MatchEventKind::SetWon:
    case MatchEventKind::MatchWon:
        // Set before OnGameWon, so no input reaches the match while the screen shows the figures
        // of the won game.
        FGameOver = true;
        OnGameWon(e);
        break;
    case MatchEventKind::GoOnAsked: {
        // The panels behind the summary or the question show the finished
        // game, its finishing turn included, and are painted before the
        // question takes the player's eyes.
        ShowFinalState();
        const bool goOn = AnswerGoOn(e);
        FMatch->GoOn(goOn);
        if (!goOn) {
            // The players stop after a finished game, so the screen closes with result 1.
            Finish(kResultFinished);
            ClearGameFields();
        }
        break;
    }
    case MatchEventKind::LegStarted:
        Board()->ClearMarks();
        Board()->ClearComputerDarts();
        // A new leg opens input again.
        FGameOver = false;
        FUpdatePlayer = true;
        OnNextGame();
        ClearGameFields();
        // The first pass has firstTime true: pictures load again and no announcement shows. The
        // second pass is an ordinary redraw.
        updatefields(true);
        updatefields(false);
        break;
    case MatchEventKind::TurnUndone:
        Board()->ClearComputerDarts();
        FUpdatePlayer = true;
        ClearGameFields();
        updatefields(false);
        break;
    case MatchEventKind::ComputerTurnStarted:
        // The board takes no clicks during the computer's turn; ComputerTurnEnded turns them on
        // again.
        Board()->SetInputEnabled(false);
        Board()->ClearComputerDarts();
        break;
    case MatchEventKind::ComputerTurnEnded:
        Board()->SetInputEnabled(true);
        // The computer's marks stay only when the options show dart marks.
        if (!FSettings.FShowMark)
            Board()->ClearComputerDarts();
        break;
    case MatchEventKind::PlayerRemoved:
        // Deleting the item also takes it out of the tree. Only a removed current player leads to
        // a fresh announcement and a full redraw.
        if (QTreeWidgetItem* row = FControls.lstPlayersInGame->topLevelItem(e.slot))
            delete row;
        FUpdatePlayer = e.current;
        updatefields(e.current);
        break;
    case MatchEventKind::MatchClosed:
        FGameOver = true;
        break;
    case MatchEventKind::GameKept:
        Questions().GameKept(Q(e.text));
        break;
    case MatchEventKind::GameLost:
        Questions().GameLost(Q(e.text));
        break;
    }
}

// Returns true when the screen may close.
bool TGameformBase::AbortGame()
{
    if (FGameOver)
        return true;
    if (FMessageDepth > 0) {
        // Asked while a message shows: the message goes, the game stays.
        if (FServices.messages)
            FServices.messages->CloseMessage();
        return false;
    }
    // The answer has three cases: Stay keeps the game, Record aborts and records it, and any other
    // answer aborts without recording.
    const auto ending = Questions().AskEnding(FControls.abortgame1->text() + u'\n' + FControls.abortgame2->text());
    if (ending == GameScreenQuestions::Ending::Stay)
        return false;
    const bool record = ending == GameScreenQuestions::Ending::Record;
    if (FMatch)
        FMatch->Abort(record); // a recorded unfinished game counts for the statistics
    setResult(record ? kResultAbortedRecorded : kResultAbortedDiscarded);
    FGameOver = true;
    return true;
}

void TGameformBase::Finish(int result)
{
    FGameOver = true;
    // A match that has already closed is not aborted again.
    if (FMatch && !FMatch->Closed())
        FMatch->Abort(false);
    Board()->HideHint();
    // Every result but a finished game stops any sound still playing.
    if (FServices.sounds && result != kResultFinished)
        FServices.sounds->Stop();
    done(result);
}

void TGameformBase::reject()
{
    // Escape and the other ways of rejecting the dialog go through the same question as the cancel
    // button.
    if (AbortGame())
        Finish(result());
}

void TGameformBase::closeEvent(QCloseEvent* event)
{
    if (AbortGame()) {
        Finish(result());
        event->accept();
    } else {
        // Ignoring the event keeps the window open and the game going.
        event->ignore();
    }
}

// --- redraw ---

void TGameformBase::updatefields(bool firstTime)
{
    // Without a game or players there is nothing to draw.
    if (!FNewGame || FNewGame->PlayerList().Count() == 0)
        return;
    // Old marks go before the marks of the current player's throw list are drawn again.
    Board()->ClearMarks();
    LoadPlayerPictures(firstTime);
    const Playerclass& player = FNewGame->CurrentPlayerObject();
    const Throwclass& turn = player.MyThrowList().CurrentThrow();
    // Slots 1 to 3 show each dart, or its uncounted field, and its aim.
    for (int i = 1; i <= 3; ++i) {
        ShowDart(i, turn.Hit(i).HitIndex(), turn.Hit(i).UncountedIndex());
        AimPanel(i)->setText(ShowField(Q(turn.Hit(i).AimIndex())));
    }
    if (FSettings.FShowMark)
        DrawDartMarks(*Board(), FNewGame->CurrentPlayerObject().MyThrowList(), FSettings);
    if (FUpdatePlayer) {
        FAnnounce1 = Q(player.NickName());
        FAnnounce2 = AnnouncementLine2();
    }
    updateGameDownFields();
    const bool bust = TurnIsBust();
    // A bust turn shows the bust word instead of the turn's value.
    FControls.lbltotalPoints->setText(bust ? T("strBust") : QString::number(turn.GetThrowValue(true)));
    SetStyleFlag(FControls.lbltotalPoints, "bust", bust);
    FControls.lblrounds->setText(QString::number(FNewGame->Round()));
    if (IsHighscore()) {
        // "Round: 1/7" reads at a glance and fits the row beside the darts at
        // 1024 x 700; the rounds to go stay in the tool tip.
        FControls.lblrounds->setText(QString::number(FNewGame->Round()) + u'/' + QString::number(FNewGame->MaxRound()));
        FControls.lblrounds->setToolTip(
            QString::number(FNewGame->MaxRound() - FNewGame->Round()) + u' ' + FControls.togo->text().trimmed());
    }
    FControls.lblroundstogo->setVisible(false);
    RefreshPlayerList();
    UpdateCheckoutFields();
    AfterRedraw();
    FitLabels();
    // The announcement shows only on a redraw that is not the first, for a new player, with the
    // option on and the game not over.
    if (FUpdatePlayer && !firstTime && FSettings.FShowPlayer && !FGameOver && !FNewGame->isGameOver())
        TimeMessage(FAnnounce1, FAnnounce2, FSettings.FSecPlayer * 1000);
    // Cleared here, so each change of player is announced only once.
    FUpdatePlayer = false;
    // The check-in button's state is set last, from the finished redraw.
    checkCheckin();
    emit gameChanged();
}

void TGameformBase::AnnounceGameOn()
{
    if (FSettings.FPlaySound)
        PlaySound(QStringLiteral("gameon.mp3"));
    // The games that count up have neither a score message nor a sound per turn.
    if (Family() != GameFamily::Countdown) {
        // This changes FSettings; only a later SetSettings turns the score messages and turn
        // sounds back on.
        FSettings.FShowPoints = false;
        FSettings.FPlaySound = false;
    }
}

// Requires a game with players, since it reads the current player.
QString TGameformBase::AnnouncementLine2() const
{
    const Playerclass& player = FNewGame->CurrentPlayerObject();
    const int points = player.MyThrowList().Points();
    if (IsHighscore() || Family() != GameFamily::Countdown)
        return T("strPunkte") + u' ' + QString::number(points);
    if (IsElimination())
        return T("strRest") + u' ' + QString::number(301 - points);
    return T("strRest") + u' ' + QString::number(points);
}

void TGameformBase::SetupPlayerList()
{
    FPlayerPanel.Setup({ T("strSpieler"), T("strPunkte"), T("strSpalteSchnitt") });
}

void TGameformBase::FitPlayerList()
{
    FPlayerPanel.Fit();
}

void TGameformBase::RefreshPlayerList()
{
    FPlayerPanel.Show(*FNewGame);
}

// --- game end ---

void TGameformBase::ShowFinalState()
{
    updateGameDownFields();
    RefreshPlayerList();
    UpdateCheckoutFields();
    AfterRedraw();
    FitLabels();
    // A modal question may take a while to paint itself over the screen; the
    // last turn's figures are on the screen by then.
    if (isVisible())
        repaint();
}

void TGameformBase::AppendGameFigures()
{
    SummaryFigures::KeepGame(*FNewGame, QLocale());
}

// Rounds to the nearest whole percent, halves away from zero: 2 of 3 shows "67% 2/3", and 1 of 8
// (12.5) shows "13% 1/8".
QString TGameformBase::DoubleRateText(int hits, int throws)
{
    if (throws < 1)
        return QStringLiteral("-");
    const int percent = static_cast<int>(std::lround(100.0 * hits / throws));
    return QString::number(percent) + QStringLiteral("% ") + QString::number(hits) + u'/' + QString::number(throws);
}

bool TGameformBase::AskContinueQuestion()
{
    return Questions().AskGoOn(
        GameOverText(FNewGame->GetGameOverMessage(), FServices.translate), FControls.continuegame->text());
}

void TGameformBase::OnGameWon(const MatchEvent&)
{
    AppendGameFigures();
}

bool TGameformBase::AnswerGoOn(const MatchEvent&)
{
    return AskContinue();
}

bool TGameformBase::AskContinue()
{
    // The summary needs both the option and the summary service; without either, the plain
    // question is asked.
    if (FSettings.FShowSummary && FServices.summary) {
        SummaryContent content = SummaryContentOf(*FNewGame, FServices.translate, FSettings.FShowChart);
        AdjustSummary(content);
        return FServices.summary->ShowSummary(this, *FNewGame, content);
    }
    return AskContinueQuestion();
}

void TGameformBase::ShowCurrentPicture(bool firstTime, QLabel* image, QWidget* panel, int side, bool fixHeight)
{
    const QString nickname = Q(FNewGame->CurrentPlayerObject().NickName());
    // The cache goes by nickname alone, so two players with the same nickname share the picture
    // already shown.
    if (!firstTime && FPictureLoaded && nickname == FPictureNickname)
        return;
    FPictureNickname = nickname;
    FPictureLoaded = true;
    PlayerPicture::Show(image, panel, FAppdataPath, nickname, side, fixHeight);
}

void TGameformBase::ShowCurrentName(QLabel* label, int width) const
{
    if (FNewGame && FNewGame->PlayerList().Count() > 0)
        GameScreenLayout::SetElidedText(label, Q(FNewGame->CurrentPlayerObject().NickName()), width);
}

void TGameformBase::RemovePlayerOfCurrentRow(QTreeWidget* list)
{
    QTreeWidgetItem* row = list->currentItem();
    // Also stops when input is blocked, which makes sure FMatch exists below.
    if (!row || !FNewGame || FServices.dialogs == nullptr || UserInputBlocked())
        return;
    // The match says whether this player may leave; the question only then.
    const int index = list->indexOfTopLevelItem(row);
    // A non-empty refusal from the match ends it quietly, without asking.
    if (!FMatch->RemovePlayerRefusal(index).empty())
        return;
    if (Questions().AskRemovePlayer())
        FMatch->RemovePlayer(index);
}

// --- helpers ---

GameScreenQuestions TGameformBase::Questions() const
{
    // A new value on each call, built from the current dialog service and translator.
    return { FServices.dialogs, FServices.translate };
}

QString TGameformBase::T(const char* key) const
{
    // Without a translator every text is empty; GameTitle then falls back to its own wording.
    return FServices.translate ? Q(FServices.translate->GetTranslation(key)) : QString();
}

void TGameformBase::PlaySound(const QString& fileName) const
{
    if (!FServices.sounds || FAppdataPath.isEmpty())
        return;
    // A user's own file first, else the caller's voice of the language in use.
    const QString language = FServices.translate ? QString::fromStdString(FServices.translate->Language()) : QString();
    // Find gives an empty path when no file fits, and then nothing plays.
    const QString path = SoundFiles::Find(FAppdataPath, language, fileName);
    if (!path.isEmpty())
        FServices.sounds->Play(path);
}

void TGameformBase::TimeMessage(const QString& line1, const QString& line2, int milliseconds)
{
    // Once a dart has come in, the player needs no further message of this step.
    if (!FServices.messages || !FHeldDarts.empty())
        return;
    Board()->HideHint();
    // The board takes darts while the message shows, also after the computer's
    // turn: the player's first dart is often on its way already.
    const bool boardInput = Board()->InputEnabled();
    Board()->SetInputEnabled(true);
    // The depth stays raised for as long as the message call runs, so clicks and typing that reach
    // the screen during it are held. Nested messages count up and down in pairs.
    ++FMessageDepth;
    FServices.messages->TimeMessage(this, line1, line2, milliseconds);
    --FMessageDepth;
    // The board's previous input state comes back, so a computer turn stays closed to clicks.
    Board()->SetInputEnabled(boardInput);
    // Only the outermost message schedules the held darts. The zero timer enters them after the
    // step that showed the message has returned.
    if (FMessageDepth == 0 && !FHeldDarts.empty())
        QTimer::singleShot(0, this, &TGameformBase::EnterHeldDarts);
}

int TGameformBase::ScoreLeft(const Playerclass& player) const
{
    // Without a match the throw list's points are used as they stand.
    return FMatch ? FMatch->ScoreLeft(player) : player.MyThrowList().Points();
}

bool TGameformBase::IsElimination() const
{
    // Also false when FNewGame is null, since dynamic_cast of a null pointer gives null.
    return dynamic_cast<const Elimination*>(FNewGame) != nullptr;
}

bool TGameformBase::IsHighscore() const
{
    return dynamic_cast<const Highscore*>(FNewGame) != nullptr;
}

bool TGameformBase::IsLasVegas() const
{
    return FNewGame && FNewGame->FixedDoubleInBaseValue() > 0;
}

bool TGameformBase::CurrentIsComputer() const
{
    return FNewGame && FNewGame->PlayerList().Count() > 0 && FNewGame->CurrentPlayerObject().IsComputerPlayer();
}

std::array<QString, 3> TGameformBase::CheckoutRoute()
{
    std::array<QString, 3> route;
    // Without a match all three texts are empty.
    if (!FMatch)
        return route;
    const auto codes = FMatch->CheckoutRoute();
    for (std::size_t i = 0; i < 3; ++i)
        route[i] = Q(codes[i]);
    return route;
}

QString TGameformBase::NoCheckoutText() const
{
    return FMatch && FMatch->FinishableScoreLeft() ? T("strKeinCheckout") : QString();
}

QString TGameformBase::ShowField(const QString& code, bool showSingle) const
{
    return FieldWords::Of(code, FServices.translate, showSingle);
}

void TGameformBase::ShowDart(int slot, const std::string& code, const std::string& uncounted)
{
    TClickLabel* panel = DartPanel(slot);
    // A dart before the opening double scores as a miss, yet the player sees
    // where it landed, marked as not counted, and the tip says why.
    const bool refused = !uncounted.empty();
    // A dart that did not count shows the field it hit followed by " ✗"; an empty uncounted code
    // shows the counted field.
    panel->setText(refused ? ShowField(Q(uncounted)) + QStringLiteral(" \u2717") : ShowField(Q(code)));
    const QString hint = refused ? T("strVorDoubleInNichtGezaehlt").arg(ShowField(Q(uncounted), true)) : QString();
    // Tool tip and accessible description are set only when the hint changes, so a redraw with the
    // same hint leaves them as they are.
    if (panel->toolTip() != hint) {
        panel->setToolTip(hint);
        panel->setAccessibleDescription(hint);
    }
}

bool TGameformBase::TurnIsBust() const
{
    return FMatch && FMatch->TurnIsBust();
}

void TGameformBase::ReserveCheckinWidth(bool fresh)
{
    FToolbar.ReserveCheckinWidth(fresh);
}

// --- window ---

void TGameformBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only; showing the window again does not reset the fields or
    // start the match again.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TGameformBase::FormShow()
{
    // A screen without a game draws nothing and starts no match.
    if (!FNewGame)
        return;
    ClearGameFields();
    if (!FCursor.isEmpty())
        Board()->LoadBoardCursor(FCursor);
    FControls.btncheckinThrow->setVisible(!FSettings.FQuickCheckin);
    updatefields(true);
    // The undo button shows only when the game can undo a throw.
    FControls.btnUndoLastcheckin->setVisible(FNewGame->CanUndoThrow());
    setWindowTitle(GameTitle(*FNewGame));
    if (FDartEntry)
        FDartEntry->setFocus();
    if (FMatch)
        FMatch->Start();
}

QString TGameformBase::GameCaption(const BaseGameClass& game) const
{
    // The games name themselves in the storage's words; the players read them
    // in their language.
    const std::string key = "GameCaption." + game.CaptionName();
    const std::string text = FServices.translate ? FServices.translate->GetTranslation(key) : std::string();
    // Without a translation, the game's own caption name is shown as it is.
    return text.empty() ? Q(game.CaptionName()) : Q(text);
}

QString TGameformBase::GameTitle(const BaseGameClass& game) const
{
    QString title = GameCaption(game);
    if (game.DoubleIn())
        title = T("strDoubleInTitel").isEmpty() ? title + QStringLiteral(", double in")
                                                : T("strDoubleInTitel").arg(title);
    return T("strGameOnTitel").isEmpty() ? title : T("strGameOnTitel").arg(title);
}

void TGameformBase::Rescale(double scale)
{
    // The tool bar is scaled before ApplyScale; the check-in width is then measured fresh for the
    // new type size.
    FToolbar.Scale(scale);
    ApplyScale(scale);
    ReserveCheckinWidth(true);
    RefitLabels();
    // The player list is refitted only when the screen bound one.
    if (FControls.lstPlayersInGame) {
        FPlayerPanel.KeepDesignType();
        FitPlayerList();
    }
}

} // namespace ochebox
