/*
 * Runs the bull-off before a game as a modal dialog around a BullOff object: BullOff decides, and
 * this class only shows its state. Left-button board presses go through AddPoint into
 * BullOff::Throw. BullOff reports back through OnBullOffEvent, which updates the current-player
 * card, the player list, the dart marks and the board's input. SetPlayerList has to come before
 * the first show, because showEvent starts the bull-off only once. The dialog ends with
 * kResultDecided when BullOff decides, and with kResultCancelled when it is cancelled with the
 * button, the close box or Esc, all of which run AbortGame.
 */
#include "screens/tgameformclassausbullen.h"

#include "rules/computerplayerclass.h"
#include "rules/playerlistclass.h"
#include "screens/gamescreenlayout.h"
#include "screens/playerpicture.h"
#include "screens/stdtext.h"
#include "screens/tboardwidget.h"
#include "screens/timedmessages.h"
#include "ui_tgameformclassausbullen.h"
#include "widgets/childsignals.h"
#include "widgets/skinstyle.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace ochebox {

TGameformclassAusbullen::TGameformclassAusbullen(const GameScreenServices& services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TGameformclassAusbullen>())
    , FServices(services)
    , FClock(std::make_unique<TimerMatchClock>(this))
{
    ui->setupUi(this);
    // Board presses become darts only for the left button, so a right or middle click never counts
    // as a throw.
    connect(ui->imgVordergrund, &TBoardWidget::boardMouseDown, this,
        [this](Qt::MouseButton button, const QString& code, int x, int y) {
            if (button == Qt::LeftButton)
                AddPoint(code, x, y);
        });
    connect(ui->btn_CancelGame, &QAbstractButton::clicked, this, &TGameformclassAusbullen::AbortGame);
    ui->btn_CancelGame->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui->btn_CancelGame->setFocusPolicy(Qt::NoFocus);
    // With no size constraint the dialog can be made smaller than its layout would ask for;
    // ApplyScale then scales the fonts to the new size.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    GameScreenLayout::IgnoreTextWidth(ui->lblCurrent_Player);
    GameScreenLayout::IgnoreTextWidth(ui->lbllblCurrent);
    GameScreenLayout::IgnoreTextWidth(ui->imgplayer2);

    QTreeWidget* lst = ui->lstPlayersInGame;
    lst->setColumnCount(1);
    lst->setHeaderLabels({ Tr(FServices.translate, "strSpieler") });
    lst->setRootIsDecorated(false);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lst->setFocusPolicy(Qt::NoFocus);
    lst->header()->setStretchLastSection(true);
    lst->setHeaderHidden(true); // one column of names needs no heading

    TranslateRessources(this, FServices.translate, false);
    // The @ names are skin colour placeholders that SkinStyle::Resolve fills in before the sheet
    // is applied; the QDialog rule matches the object name GameformclassAusbullen.
    setStyleSheet(SkinStyle::Resolve(QStringLiteral(
        "QWidget { color: @text; }"
        "QDialog#GameformclassAusbullen { background: @screen; }"
        "QFrame#pnlToolbar { background: @bar; border-radius: 8px; }"
        "QFrame#pnlCurrent { background: @card; border: 6px solid @accent; border-radius: 12px; }"
        "QFrame#pnlCurrent QLabel { color: @text; background: transparent; border: none; }"
        "QFrame#pnlCurrent QFrame { border: none; background: transparent; }"
        "QLabel#lblCurrent_Player { background: @accent; color: @onAccent; border-radius: 8px; }"
        "QTreeWidget { background: @card; color: @text; selection-background-color: @accent;"
        " selection-color: @onAccent; }"
        "QToolButton { padding: 6px 12px; border-radius: 6px; background: @button; color: @text;"
        " border: 1px solid @buttonBorder; }")));
}

TGameformclassAusbullen::~TGameformclassAusbullen()
{
    DisconnectChildSignals(*this);
    // BullOff was built over *FClock, so it is released while the clock still exists.
    FBullOff.reset();
    FClock.reset();
}

void TGameformclassAusbullen::SetPlayerList(PlayerListClass* players)
{
    // The old BullOff goes first, so each call starts a fresh bull-off over the new list; a null
    // list leaves none, and CurrentPlayer then reports 0.
    FBullOff.reset();
    FPlayerList = players;
    if (!players)
        return;
    FBullOff = std::make_unique<BullOff>(*players, *FClock);
    FBullOff->Observe([this](const BullOff::Event& event) { OnBullOffEvent(event); });
}

int TGameformclassAusbullen::CurrentPlayer() const
{
    return FBullOff ? FBullOff->Current() : 0;
}

bool TGameformclassAusbullen::Computeratthrow() const
{
    return FBullOff && FBullOff->ComputerAtThrow();
}

TBoardWidget* TGameformclassAusbullen::Board() const
{
    return ui->imgVordergrund;
}

void TGameformclassAusbullen::SetAppdataPath(const QString& path)
{
    FAppdataPath = path;
    // For example, "data" becomes "data/" and "data/" stays as it is; an empty path stays empty
    // rather than becoming "/".
    if (!FAppdataPath.isEmpty() && !FAppdataPath.endsWith(u'/'))
        FAppdataPath += u'/';
}

void TGameformclassAusbullen::UseBoard(int board)
{
    Board()->UseBoard(FAppdataPath, board);
}

void TGameformclassAusbullen::SetPlayers()
{
    QTreeWidget* lst = ui->lstPlayersInGame;
    lst->clear();
    if (!FPlayerList)
        return;
    for (int i = 0; i < FPlayerList->Count(); ++i)
        lst->addTopLevelItem(new QTreeWidgetItem(QStringList { Q(FPlayerList->Get(i).NickName()) }));
}

int TGameformclassAusbullen::BullDistance(int x, int y)
{
    return BullOff::Distance(x, y);
}

void TGameformclassAusbullen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show clears the marks and starts the bull-off; showing the dialog again after
    // hiding it restarts nothing.
    if (FShown)
        return;
    FShown = true;
    ui->lblCurrent_Player->clear();
    if (!FCursor.isEmpty())
        Board()->LoadBoardCursor(FCursor);
    Board()->ClearMarks();
    if (FBullOff)
        FBullOff->Start();
}

void TGameformclassAusbullen::AddPoint(QString code, int x, int y)
{
    if (FBullOff)
        FBullOff->Throw(code.toStdString(), x, y);
}

void TGameformclassAusbullen::OnBullOffEvent(const BullOff::Event& e)
{
    switch (e.kind) {
    case BullOff::EventKind::PlayerUp:
        ShowCurrentPlayer();
        Board()->SetInputEnabled(!FBullOff->ComputerAtThrow());
        if (FBullOff->ComputerAtThrow())
            Board()->HideHint();
        break;
    // A computer dart is drawn on the board first, then every mark up to the thrower's is redrawn,
    // and only after that is computerDartEntered sent.
    case BullOff::EventKind::DartThrown:
        if (e.computer)
            Board()->AddComputerDart(e.x, e.y);
        MarkDarts(e.player);
        if (e.computer)
            emit computerDartEntered();
        break;
    case BullOff::EventKind::Again:
        Board()->SetInputEnabled(true);
        TimeMessage(Tr(FServices.translate, "strBullUnentschieden"), Tr(FServices.translate, "strBullErneut"), 3000);
        Board()->ClearComputerDarts();
        SetPlayers();
        Board()->ClearMarks();
        break;
    // By now BullOff has put the list in its new order, so entry 0 is the player named in the
    // two-second message before the dialog returns kResultDecided.
    case BullOff::EventKind::Decided:
        SetPlayers();
        // The players see who begins before the game screen takes over.
        TimeMessage(Q(FPlayerList->Get(0).NickName()), Tr(FServices.translate, "strBullWirftZuerst"), 2000);
        done(kResultDecided);
        break;
    }
}

void TGameformclassAusbullen::MarkDarts(int upTo)
{
    Board()->ClearMarks();
    // Each player from 0 up to upTo gets one mark where their bull-off dart landed; for upTo 1,
    // players 0 and 1 are marked. The second bound stops an upTo past the list's end from indexing
    // beyond it.
    for (int i = 0; i <= upTo && i < FPlayerList->Count(); ++i) {
        const Hitclass& dart = FPlayerList->Get(i).BullHit();
        Board()->AddMark({ dart.XHit(), dart.YHit(), 4, Qt::red, Qt::blue, 2 });
    }
}

void TGameformclassAusbullen::ShowCurrentPlayer()
{
    const Playerclass& player = FPlayerList->Get(CurrentPlayer());
    const QString nickname = Q(player.NickName());
    GameScreenLayout::SetElidedText(ui->lblCurrent_Player, nickname, ui->pnlCurrent->width() - 40);
    // The picture is loaded only when the name changes, so a repeated PlayerUp for the same player
    // does not load it again.
    if (nickname != FPictureNickname) {
        FPictureNickname = nickname;
        PlayerPicture::Show(
            ui->imgplayer2, ui->pnlpicture2, FAppdataPath, nickname, std::max(40, ui->pnlCurrent->width() / 2));
    }
    if (QTreeWidgetItem* row = ui->lstPlayersInGame->topLevelItem(CurrentPlayer())) {
        ui->lstPlayersInGame->setCurrentItem(row);
        ui->lstPlayersInGame->scrollToItem(row);
    }
}

void TGameformclassAusbullen::TimeMessage(const QString& line1, const QString& line2, int milliseconds)
{
    if (!FServices.messages)
        return;
    Board()->HideHint();
    FServices.messages->TimeMessage(this, line1, line2, milliseconds);
}

void TGameformclassAusbullen::AbortGame()
{
    if (FBullOff)
        FBullOff->Cancel();
    Board()->HideHint();
    done(kResultCancelled);
}

void TGameformclassAusbullen::reject()
{
    // Esc and the close box arrive here, so they cancel the bull-off just as the button does.
    AbortGame();
}

void TGameformclassAusbullen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyScale();
}

void TGameformclassAusbullen::ApplyScale()
{
    // Scale against 1280 x 800 with a floor of 0.75: at 1024 x 700, min(0.8, 0.875) gives 0.8; at
    // 800 x 600 the 0.625 is raised to 0.75.
    const double s = std::max(0.75, std::min(width() / 1280.0, height() / 800.0));
    // Sizes round to the nearest pixel and never fall below 8; at s = 0.8 the name's 44 becomes
    // 35.
    auto px = [s](double size) { return std::max(8, static_cast<int>(std::lround(size * s))); };
    auto setFont = [](QWidget* w, int pixels, bool bold) {
        QFont f = w->font();
        f.setPixelSize(pixels);
        f.setBold(bold);
        w->setFont(f);
    };
    // The card takes 28% of the width but at least 260 pixels: a width of 1024 gives
    // lround(286.72) = 287.
    ui->pnlCurrent->setFixedWidth(std::max(260, static_cast<int>(std::lround(width() * 0.28))));
    setFont(ui->lbllblCurrent, px(24), true);
    setFont(ui->lblCurrent_Player, px(44), true);
    ui->lblCurrent_Player->setFixedHeight(px(64));
    setFont(ui->lstPlayersInGame, px(26), false);
    setFont(ui->btn_CancelGame, px(18), false);
    ui->btn_CancelGame->setIconSize(QSize(px(28), px(28)));
    // The name is elided again for the new card width; the bound check keeps an empty list from
    // being read.
    if (FPlayerList && CurrentPlayer() < FPlayerList->Count())
        GameScreenLayout::SetElidedText(
            ui->lblCurrent_Player, Q(FPlayerList->Get(CurrentPlayer()).NickName()), ui->pnlCurrent->width() - 40);
}

} // namespace ochebox
