#include "screens/tgameformshanghai.h"

#include "rules/bobs27.h"
#include "rules/freepractice.h"
#include "rules/segmentclass.h"
#include "rules/selfpractice.h"
#include "rules/shanghai.h"
#include "rules/splitscore.h"
#include "rules/tamrinpractice.h"
#include "screens/gamescreenlayout.h"
#include "screens/labelstage.h"
#include "screens/playerpicture.h"
#include "screens/tboardwidget.h"
#include "screens/tclicklabel.h"
#include "ui_tgameformshanghai.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"

#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TGameformShanghai::TGameformShanghai(const GameScreenServices& services, QWidget* parent)
    : TGameformBase(services, parent)
    , ui(std::make_unique<Ui::TGameformShanghai>())
{
    ui->setupUi(this);
    BindControls(CommonControls::Of(*ui));
    connect(ui->lstPlayersInGame, &QTreeWidget::itemDoubleClicked, this, [this] { lstPlayersInGameDblClick(); });
    // The screen's geometry follows the window, never its texts.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    for (QLabel* label : { ui->lblCurrent_Player, ui->lblpoints, ui->lblAVG, ui->lblDoubleThrow, ui->lbllblNextHit,
             ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3, ui->imgplayer })
        GameScreenLayout::IgnoreTextWidth(label);

    SetStyleTemplate(QStringLiteral(
        "QDialog#GameformShanghai { background: @screen; }"
        "QFrame#pnlToolbar, QFrame#pnlgamedown { background: @bar; border-radius: 8px; }"
        "QFrame#pnlCurrent, QFrame#pnlPlayers { background: @card; border: 3px solid @border;"
        " border-radius: 12px; }"
        "QFrame#pnlCurrent { border: 6px solid @accent; }"
        "QFrame#pnlCurrent QLabel, QFrame#pnlPlayers QLabel { color: @text; background: transparent; border: none; }"
        "QFrame#pnlgamedown QLabel { color: @text; }"
        "QFrame#pnlCurrent QFrame { border: none; background: transparent; }"
        "QLabel#lblCurrent_Player { background: @accent; color: @onAccent; border-radius: 8px; }"
        "QFrame#pnlCurrent QLabel#lblAVG[good=\"true\"] { color: @good; }"
        "QFrame#pnlCurrent QLabel#lblAVG[good=\"false\"] { color: @bad; }"
        "QFrame#pnlCurrent QLabel#lblNextHit1, QFrame#pnlCurrent QLabel#lblNextHit2,"
        " QFrame#pnlCurrent QLabel#lblNextHit3 { color: @route; }"
        "QFrame#pnlCurrent QLabel#lblDoubleThrow { color: @attempt; }"
        "QTreeWidget { background: @card; color: @text; }"));
}

TGameformShanghai::~TGameformShanghai()
{
    DisconnectChildSignals(*this);
}

bool TGameformShanghai::IsSegmentTraining() const
{
    return dynamic_cast<const SegmentClass*>(FNewGame) && !dynamic_cast<const FreePractice*>(FNewGame)
        && !dynamic_cast<const SelfPractice*>(FNewGame);
}

bool TGameformShanghai::ShowsRoundsToGo() const
{
    // The games with a fixed number of rounds: the segment trainings, Shanghai
    // and Split Score.
    return IsSegmentTraining() || (dynamic_cast<const Shanghai*>(FNewGame) && !dynamic_cast<const Bobs27*>(FNewGame));
}

bool TGameformShanghai::SetPlayers()
{
    if (!FNewGame || FNewGame->PlayerList().Count() < 1)
        return false;
    QTreeWidget* lst = ui->lstPlayersInGame;
    QStringList headers { T("strSpieler"), T("strPunkte") };
    if (IsSegmentTraining())
        headers << QStringLiteral("#") << QStringLiteral("%");
    lst->setColumnCount(static_cast<int>(headers.size()));
    lst->setHeaderLabels(headers);
    QHeaderView* header = lst->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < headers.size(); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    const bool split = dynamic_cast<const SplitScore*>(FNewGame) != nullptr;
    ui->lbllblAVG->setVisible(!split);
    ui->lblAVG->setVisible(!split);
    // One player plays alone: the list would only repeat the figures beside the board.
    ui->pnlPlayers->setVisible(FNewGame->PlayerList().Count() > 1);
    RefreshPlayerList();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
    if (FSettings.FPlaySound)
        PlaySound(QStringLiteral("gameon.mp3"));
    // These games have neither a score message nor a sound per turn.
    FSettings.FShowPoints = false;
    FSettings.FPlaySound = false;
    return true;
}

QString TGameformShanghai::AnnouncementLine2() const
{
    return T("strPunkte") + u' ' + QString::number(FNewGame->CurrentPlayerObject().MyThrowList().Points());
}

void TGameformShanghai::lstPlayersInGameDblClick()
{
    RemovePlayerOfCurrentRow(ui->lstPlayersInGame);
}

void TGameformShanghai::LoadPlayerPictures(bool firstTime)
{
    ShowCurrentPicture(firstTime, ui->imgplayer, ui->pnlpicture, std::max(40, ui->pnlCurrent->width() / 2), true);
}

void TGameformShanghai::updateGameDownFields()
{
    const Playerclass& player = FNewGame->CurrentPlayerObject();
    const ThrowListClass& list = player.MyThrowList();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
    ui->lblpoints->setText(QString::number(list.Points()));
    const QLocale locale;
    double rate = 0.0;
    if (const auto* tamrin = dynamic_cast<const TamrinPractice*>(FNewGame)) {
        ui->lblAVG->setText(locale.toString(tamrin->Hitrate(), 'f', 0) + QStringLiteral(" %"));
    } else if (dynamic_cast<const Bobs27*>(FNewGame)) {
        const int throws = player.ThrowsatdoubleCurrentGame();
        rate = throws > 0 ? 100.0 * player.HitsatdoubleCurrentGame() / throws : 0.0;
        ui->lblAVG->setText(locale.toString(rate, 'f', 0) + QStringLiteral(" %"));
    } else {
        rate = list.HitRate();
        ui->lblAVG->setText(locale.toString(list.HitRateExact(), 'f', 0) + QStringLiteral(" (")
            + locale.toString(rate, 'f', 0) + QStringLiteral(")%"));
    }
    SetStyleFlag(ui->lblAVG, "good", rate > player.AverageCountDown());
}

QString TGameformShanghai::SplitScoreTarget(const QString& code)
{
    if (code.startsWith(u'D') || code.startsWith(u'T'))
        return code.left(1) + u'*';
    return code.mid(2, 2);
}

void TGameformShanghai::UpdateCheckoutFields()
{
    const std::array<QLabel*, 3> labels { ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3 };
    LabelStage stage;
    for (QLabel* label : labels)
        stage.Clear(label);
    const bool show = FNewGame->ShowNextthrow();
    stage.SetVisible(ui->lbllblNextHit, show);
    if (show) {
        const bool split = dynamic_cast<const SplitScore*>(FNewGame) != nullptr;
        // The level training judges a level by the darts that hit their aim, so
        // its targets are always the darts' aims, with aim entry or without.
        const bool level = dynamic_cast<const TamrinPractice*>(FNewGame) != nullptr;
        const Throwclass& next = FNewGame->NextThrow();
        const Throwclass& turn = FNewGame->CurrentPlayerObject().MyThrowList().CurrentThrow();
        for (int i = 1; i <= 3; ++i) {
            const QString target = Q(next.Hit(i).AimIndex());
            stage.SetText(labels[static_cast<std::size_t>(i - 1)], split ? SplitScoreTarget(target) : ShowField(target));
            // With aim entry the targets are the darts' aims (the match gives a
            // dart its target when it is thrown without an aim of its own).
            if ((FSettings.FKeepAim || level) && !split && !target.isEmpty() && !turn.Hit(i).AimActive())
                stage.SetText(AimPanel(i), ShowField(target));
        }
    }
    if (FSettings.FKeepAim)
        for (int i = 1; i <= 3; ++i)
            if (stage.Text(AimPanel(i)).isEmpty())
                stage.SetText(AimPanel(i), ShowField(QStringLiteral("0")));
    stage.Apply();
    ShowDoubleAim();
}

void TGameformShanghai::ShowDoubleAim()
{
    const QString aim = CurrentDoubleAim();
    if (aim.isEmpty())
        ui->lblDoubleThrow->setText(QString()); // unlike clear(), no repaint when already empty
    else
        ui->lblDoubleThrow->setText(T("strDoppelwurfauf") + u' ' + ShowField(aim));
}

void TGameformShanghai::AfterRedraw()
{
    if (const auto* tamrin = dynamic_cast<const TamrinPractice*>(FNewGame)) {
        ui->lblroundstogo->setText(QString::number(tamrin->Level()) + QStringLiteral(" Level"));
        ui->lblroundstogo->setVisible(true);
    } else if (ShowsRoundsToGo()) {
        ui->lblroundstogo->setText(
            QString::number(FNewGame->MaxRound() - FNewGame->Round()) + u' ' + ui->togo->text().trimmed());
        ui->lblroundstogo->setVisible(true);
    } else {
        ui->lblroundstogo->setVisible(false);
    }
    QTreeWidget* lst = ui->lstPlayersInGame;
    if (IsSegmentTraining()) {
        const QLocale locale;
        for (int i = 0; i < FNewGame->PlayerList().Count() && i < lst->topLevelItemCount(); ++i) {
            const ThrowListClass& list = FNewGame->PlayerList().Get(i).MyThrowList();
            QTreeWidgetItem* row = lst->topLevelItem(i);
            const int position = list.CurrentValueIndex();
            row->setText(2, QString::number(position));
            row->setText(3,
                position == 0 ? QStringLiteral("0 %")
                              : locale.toString(100.0 * list.Points() / position, 'f', 2) + QStringLiteral(" %"));
            row->setForeground(3, row->foreground(0));
        }
    }
    const int current = FNewGame->CurrentPlayer();
    if (QTreeWidgetItem* row = lst->topLevelItem(current)) {
        lst->setCurrentItem(row);
        lst->scrollToItem(row);
    }
}

void TGameformShanghai::ClearGameFields()
{
    ui->lbltotalPoints->clear();
    ui->lblrounds->clear();
    ui->lblpoints->clear();
    for (QLabel* label : { ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3 })
        label->clear();
    ui->lblDoubleThrow->clear();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
}

void TGameformShanghai::ApplyScale(double s)
{
    auto px = [s](double size) { return ScaledPixels(s, size); };
    const auto setFont = &SetFontPixels;
    // Fixed panel widths from the window's width: the board's place and size
    // never depend on names, pictures or figures.
    const int w = width();
    const int left = std::max(230, static_cast<int>(std::lround(w * 0.25)));
    const int right = std::max(200, static_cast<int>(std::lround(w * 0.22)));
    ui->pnlCurrent->setFixedWidth(left);
    ui->pnlPlayers->setFixedWidth(right);
    FNameWidth = left - px(40);
    setFont(ui->lblCurrent_Player, px(40), true);
    ui->lblCurrent_Player->setFixedHeight(px(58));
    setFont(ui->lblpoints, std::min(px(96), (left - 36) * 10 / 26), true);
    setFont(ui->lbllblpoints, px(22), true);
    setFont(ui->lbllblAVG, px(22), true);
    setFont(ui->lbllblAVG, px(22), true);
    // "33 (67)%" fits beside its caption.
    const int avgRoom = left - 36 - ui->lbllblAVG->sizeHint().width() - 10;
    setFont(ui->lblAVG, std::max(12, std::min(px(36), avgRoom * 10 / 48)), true);
    setFont(ui->lbllblNextHit, px(22), true);
    for (QLabel* label : { ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3 }) {
        setFont(label, px(44), true);
        label->setFixedHeight(px(60));
    }
    setFont(ui->lblDoubleThrow, px(28), true);
    ui->lblDoubleThrow->setFixedHeight(px(40));
    setFont(ui->lbllblPlayers, px(20), true);
    setFont(ui->lstPlayersInGame->header(), px(16), false);
    setFont(ui->lstPlayersInGame, px(22), false);
    // The dart (and aim) panels share what the board's column leaves them.
    const int column = w - 36 - left - (ui->pnlPlayers->isVisibleTo(this) ? right : 0);
    const bool aims = FSettings.FKeepAim;
    const int fixedParts = px(56) + px(70) + (aims ? px(56) + px(64) : 0) + 12 * 10;
    const int panelWidth = std::max(40, std::min(px(84), (column - fixedParts) / (aims ? 6 : 3)));
    for (QWidget* w2 : { static_cast<QWidget*>(ui->pnlcheck1), static_cast<QWidget*>(ui->pnlcheck2),
             static_cast<QWidget*>(ui->pnlcheck3), static_cast<QWidget*>(ui->lblAim1),
             static_cast<QWidget*>(ui->lblAim2), static_cast<QWidget*>(ui->lblAim3) }) {
        setFont(w2, px(28), true);
        w2->setFixedSize(panelWidth, px(48));
    }
    setFont(ui->lbltotalPoints, px(40), true);
    ui->lbltotalPoints->setMinimumWidth(px(70));
    for (QWidget* w2 : { static_cast<QWidget*>(ui->lbllblround), static_cast<QWidget*>(ui->lblrounds),
             static_cast<QWidget*>(ui->lblroundstogo), static_cast<QWidget*>(ui->lbllblaim) })
        setFont(w2, px(24), true);
    ui->pnlgamedown->setFixedHeight(px(64));
    for (QWidget* w2 : { static_cast<QWidget*>(ui->btncheckinThrow), static_cast<QWidget*>(ui->btnUndoLastcheckin),
             static_cast<QWidget*>(ui->btn_CancelGame) })
        setFont(w2, px(18), false);
    const int icon = px(28);
    for (QAbstractButton* b : { static_cast<QAbstractButton*>(ui->btncheckinThrow),
             static_cast<QAbstractButton*>(ui->btnUndoLastcheckin), static_cast<QAbstractButton*>(ui->btn_CancelGame),
             static_cast<QAbstractButton*>(ui->Image1), static_cast<QAbstractButton*>(ui->Image2) })
        b->setIconSize(QSize(icon, icon));
    for (QAbstractButton* b : { static_cast<QAbstractButton*>(ui->Image1), static_cast<QAbstractButton*>(ui->Image2) })
        b->setFixedSize(px(56), px(48));
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
}

} // namespace ochebox
