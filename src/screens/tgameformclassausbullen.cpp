#include "screens/tgameformclassausbullen.h"

#include "rules/computerplayerclass.h"
#include "rules/hitmap.h"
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
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ochebox {

TGameformclassAusbullen::TGameformclassAusbullen(const GameScreenServices& services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TGameformclassAusbullen>())
    , FServices(services)
    , FComputerTimer(new QTimer(this))
{
    ui->setupUi(this);
    FComputerTimer->setSingleShot(true);
    connect(FComputerTimer, &QTimer::timeout, this, &TGameformclassAusbullen::OnComputerTimer);
    connect(ui->imgVordergrund, &TBoardWidget::boardMouseDown, this,
        [this](Qt::MouseButton button, const QString& code, int x, int y) {
            if (button == Qt::LeftButton && !FComputeratthrow)
                AddPoint(code, x, y);
        });
    connect(ui->btn_CancelGame, &QAbstractButton::clicked, this, &TGameformclassAusbullen::AbortGame);
    ui->btn_CancelGame->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui->btn_CancelGame->setFocusPolicy(Qt::NoFocus);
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
}

TBoardWidget* TGameformclassAusbullen::Board() const
{
    return ui->imgVordergrund;
}

void TGameformclassAusbullen::SetAppdataPath(const QString& path)
{
    FAppdataPath = path;
    if (!FAppdataPath.isEmpty() && !FAppdataPath.endsWith(u'/'))
        FAppdataPath += u'/';
}

void TGameformclassAusbullen::UseBoard(int board)
{
    static const char* const names[] = { "bulladv", "unicorn", "winmau" };
    const char* name = board >= 0 && board <= 2 ? names[board] : names[0];
    Board()->SetPicture(FAppdataPath, QString::fromLatin1(name));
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
    // Rounded to the nearest whole pixel, an exact half to the even neighbour.
    return static_cast<int>(std::nearbyint(std::sqrt(double(x - 332) * (x - 332) + double(y - 317) * (y - 317))));
}

void TGameformclassAusbullen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    ui->lblCurrent_Player->clear();
    if (!FCursor.isEmpty())
        Board()->LoadBoardCursor(FCursor);
    updatefields(true);
}

void TGameformclassAusbullen::AddPoint(QString code, int x, int y)
{
    if (!FPlayerList || FDecided || FCurrentPlayer >= FPlayerList->Count())
        return;
    if (code == QLatin1String("00"))
        code = QStringLiteral("0");
    if (code == QLatin1String("D25"))
        ++FCountBull;
    else if (code == QLatin1String("SS25"))
        ++FCountOuterBull;
    if (FCountBull >= 2) {
        Again(); // a second bull's eye in the round: all throw again at once
        return;
    }
    Playerclass& player = FPlayerList->Get(FCurrentPlayer);
    player.BullHit().SetHitIndex(code.toStdString());
    player.BullHit().SetXHit(x);
    player.BullHit().SetYHit(y);
    player.SetBulldistanceinPixel(BullDistance(x, y));
    updatefields(false);
}

void TGameformclassAusbullen::updatefields(bool firstTime)
{
    if (!FPlayerList || FPlayerList->Count() == 0)
        return;
    Board()->ClearMarks();
    if (!firstTime) {
        for (int i = 0; i <= FCurrentPlayer && i < FPlayerList->Count(); ++i) {
            const Hitclass& dart = FPlayerList->Get(i).BullHit();
            Board()->AddMark({ dart.XHit(), dart.YHit(), 4, Qt::red, Qt::blue, 2 });
        }
        if (FCurrentPlayer >= FPlayerList->Count() - 1) {
            ItsOver();
            return;
        }
        ++FCurrentPlayer;
    }
    ShowCurrentPlayer();
    if (FPlayerList->Get(FCurrentPlayer).IsComputerPlayer())
        StartComputerThrow();
}

void TGameformclassAusbullen::ShowCurrentPlayer()
{
    const Playerclass& player = FPlayerList->Get(FCurrentPlayer);
    const QString nickname = Q(player.NickName());
    GameScreenLayout::SetElidedText(ui->lblCurrent_Player, nickname, ui->pnlCurrent->width() - 40);
    if (nickname != FPictureNickname) {
        FPictureNickname = nickname;
        PlayerPicture::Show(
            ui->imgplayer2, ui->pnlpicture2, FAppdataPath, nickname, std::max(40, ui->pnlCurrent->width() / 2));
    }
    if (QTreeWidgetItem* row = ui->lstPlayersInGame->topLevelItem(FCurrentPlayer)) {
        ui->lstPlayersInGame->setCurrentItem(row);
        ui->lstPlayersInGame->scrollToItem(row);
    }
}

void TGameformclassAusbullen::ItsOver()
{
    // Closest first; equal distances keep their order.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i + 1 < FPlayerList->Count(); ++i) {
            if (FPlayerList->Get(i + 1).BulldistanceinPixel() < FPlayerList->Get(i).BulldistanceinPixel()) {
                FPlayerList->Exchange(i, i + 1);
                exchanged = true;
            }
        }
    }
    SetPlayers();
    const bool outerBullsOnly = FCountOuterBull >= 2 && FCountBull == 0;
    const bool tie = FPlayerList->Count() > 1
        && FPlayerList->Get(0).BulldistanceinPixel() == FPlayerList->Get(1).BulldistanceinPixel();
    if (outerBullsOnly || tie) {
        Again();
        return;
    }
    FDecided = true;
    TimeMessage(QStringLiteral("Sieger:"), Q(FPlayerList->Get(0).NickName()), 2000);
    done(kResultDecided);
}

void TGameformclassAusbullen::Again()
{
    FComputerTimer->stop();
    FComputeratthrow = false;
    Board()->SetInputEnabled(true);
    FCurrentPlayer = 0;
    FCountBull = 0;
    FCountOuterBull = 0;
    TimeMessage(Tr(FServices.translate, "strBullUnentschieden"), Tr(FServices.translate, "strBullErneut"), 3000);
    Board()->ClearComputerDarts();
    SetPlayers();
    updatefields(true);
}

void TGameformclassAusbullen::StartComputerThrow()
{
    auto* computer = dynamic_cast<ComputerPlayerClass*>(&FPlayerList->Get(FCurrentPlayer));
    if (!computer)
        return; // a stand-in without a simulation: its dart is clicked like anyone's
    FComputeratthrow = true;
    Board()->SetInputEnabled(false);
    Board()->HideHint();
    FComputerTimer->start(std::max(0, computer->Timespan()) * 1000);
}

void TGameformclassAusbullen::OnComputerTimer()
{
    if (!FComputeratthrow || FDecided || !FPlayerList || FCurrentPlayer >= FPlayerList->Count())
        return;
    auto* computer = dynamic_cast<ComputerPlayerClass*>(&FPlayerList->Get(FCurrentPlayer));
    FComputeratthrow = false;
    Board()->SetInputEnabled(true);
    if (!computer)
        return;
    const TPoint point = computer->GetBullShot();
    const QString code = Q(HitMap::Shared().CalcHit(point.x, point.y));
    Board()->AddComputerDart(point.x, point.y);
    AddPoint(code, point.x, point.y);
    emit computerDartEntered();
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
    FComputerTimer->stop();
    FComputeratthrow = false;
    Board()->HideHint();
    done(kResultCancelled);
}

void TGameformclassAusbullen::reject()
{
    AbortGame();
}

void TGameformclassAusbullen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyScale();
}

void TGameformclassAusbullen::ApplyScale()
{
    const double s = std::max(0.75, std::min(width() / 1280.0, height() / 800.0));
    auto px = [s](double size) { return std::max(8, static_cast<int>(std::lround(size * s))); };
    auto setFont = [](QWidget* w, int pixels, bool bold) {
        QFont f = w->font();
        f.setPixelSize(pixels);
        f.setBold(bold);
        w->setFont(f);
    };
    ui->pnlCurrent->setFixedWidth(std::max(260, static_cast<int>(std::lround(width() * 0.28))));
    setFont(ui->lbllblCurrent, px(24), true);
    setFont(ui->lblCurrent_Player, px(44), true);
    ui->lblCurrent_Player->setFixedHeight(px(64));
    setFont(ui->lstPlayersInGame, px(26), false);
    setFont(ui->btn_CancelGame, px(18), false);
    ui->btn_CancelGame->setIconSize(QSize(px(28), px(28)));
    if (FPlayerList && FCurrentPlayer < FPlayerList->Count())
        GameScreenLayout::SetElidedText(
            ui->lblCurrent_Player, Q(FPlayerList->Get(FCurrentPlayer).NickName()), ui->pnlCurrent->width() - 40);
}

} // namespace ochebox
