/*
 * Builds the round-the-board game screen and keeps its labels in step with the running game. The
 * constructor wires the generated form, the current-player card and the common controls, then sets
 * the style. The other methods are overrides that the base class calls as the game moves.
 * SetPlayers prepares the player list, updateGameDownFields and UpdateCheckoutFields refresh the
 * current player's figures and dart targets, AfterRedraw fills the rounds to go and the segment
 * columns, and ApplyScale sizes fonts and panels from the window width. Many figures depend on
 * which rules class FNewGame is, tested by dynamic_cast, and Bobs27 is always tested before or
 * excluded from the Shanghai test.
 */
#include "screens/tgameformshanghai.h"

#include "play/matchcontroller.h"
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
#include "screens/stdtext.h"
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

TGameformShanghai::TGameformShanghai(const GameScreenServices& services, QWidget* parent)
    : TGameformBase(services, parent)
    , ui(std::make_unique<Ui::TGameformShanghai>())
{
    ui->setupUi(this);
    // The card groups the panel, name, points and average caption; ApplyScale later sizes it
    // through FCard->Fit and takes its width as the left column.
    FCard = std::make_unique<CurrentPlayerCard>(CurrentPlayerCard::Controls {
        ui->pnlCurrent, ui->lblCurrent_Player, ui->lbllblpoints, ui->lblpoints, ui->lbllblAVG });
    BindControls(CommonControls::Of(*ui));
    // A double click on any row goes to lstPlayersInGameDblClick, which asks before removing that
    // row's player.
    connect(ui->lstPlayersInGame, &QTreeWidget::itemDoubleClicked, this, [this] { lstPlayersInGameDblClick(); });
    // The screen's geometry follows the window, never its texts.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // These labels change with every dart, so their text width is kept from widening the layout
    // and moving the board.
    for (QLabel* label : { ui->lblCurrent_Player, ui->lblpoints, ui->lblAVG, ui->lblDoubleThrow, ui->lbllblNextHit,
             ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3, ui->imgplayer })
        GameScreenLayout::IgnoreTextWidth(label);
    // The figure beside its caption keeps its first digit at any size.
    ShrinkToFit(ui->lblAVG, 10);

    // The lblAVG colour rules key on the good property, which updateGameDownFields sets through
    // SetStyleFlag, so the rate's colour follows that comparison.
    SetStyleTemplate(QStringLiteral("QDialog#GameformShanghai { background: @screen; }") + CurrentPlayerCard::Style()
        + QStringLiteral("QFrame#pnlgamedown QLabel { color: @text; }"
                         "QFrame#pnlCurrent QLabel#lblAVG[good=\"true\"] { color: @good; }"
                         "QFrame#pnlCurrent QLabel#lblAVG[good=\"false\"] { color: @bad; }"
                         "QFrame#pnlCurrent QLabel#lblNextHit1, QFrame#pnlCurrent QLabel#lblNextHit2,"
                         " QFrame#pnlCurrent QLabel#lblNextHit3 { color: @route; }"
                         "QFrame#pnlCurrent QLabel#lblDoubleThrow { color: @attempt; }"
                         "QTreeWidget { background: @card; color: @text; }"));
}

TGameformShanghai::~TGameformShanghai()
{
    // Runs before ui and FCard are released by their unique_ptrs, which happens only after this
    // body ends.
    DisconnectChildSignals(*this);
}

// A segment training is any SegmentClass game except the free and self practices; only these get
// the extra "#" and "%" columns and the per-row figures in AfterRedraw.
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
    // Without a game or with no players nothing is set up, and false tells the caller so.
    if (!FNewGame || FNewGame->PlayerList().Count() < 1)
        return false;
    QTreeWidget* lst = ui->lstPlayersInGame;
    // Two columns normally, four for a segment training; AfterRedraw writes columns 2 and 3 and
    // relies on them existing.
    QStringList headers { T("strSpieler"), T("strPunkte") };
    if (IsSegmentTraining())
        headers << QStringLiteral("#") << QStringLiteral("%");
    lst->setColumnCount(static_cast<int>(headers.size()));
    lst->setHeaderLabels(headers);
    const bool split = dynamic_cast<const SplitScore*>(FNewGame) != nullptr;
    // Split Score hides the average caption and figure; updateGameDownFields still computes the
    // rate and its good flag.
    ui->lbllblAVG->setVisible(!split);
    ui->lblAVG->setVisible(!split);
    // One player plays alone: the list would only repeat the figures beside the board.
    ui->pnlPlayers->setVisible(FNewGame->PlayerList().Count() > 1);
    // The rows are filled before the current name is shown and the game is announced.
    RefreshPlayerList();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
    AnnounceGameOn();
    return true;
}

void TGameformShanghai::lstPlayersInGameDblClick()
{
    RemovePlayerOfCurrentRow(ui->lstPlayersInGame);
}

void TGameformShanghai::LoadPlayerPictures(bool firstTime)
{
    // The picture is half the card's width, but at least 40 px: a 300 px card gives 150, a 60 px
    // card gives 40.
    ShowCurrentPicture(firstTime, ui->imgplayer, ui->pnlpicture, std::max(40, ui->pnlCurrent->width() / 2), true);
}

void TGameformShanghai::updateGameDownFields()
{
    const Playerclass& player = FNewGame->CurrentPlayerObject();
    const ThrowListClass& list = player.MyThrowList();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
    ui->lblpoints->setText(QString::number(list.Points()));
    // The default locale gives the user's decimal separator, so 12.5 may show as "12,5".
    const QLocale locale;
    double rate = 0.0;
    if (const auto* tamrin = dynamic_cast<const TamrinPractice*>(FNewGame)) {
        rate = tamrin->Hitrate();
        // Rounded to a whole percent: a hit rate of 66.7 shows as "67 %".
        ui->lblAVG->setText(locale.toString(rate, 'f', 0) + QStringLiteral(" %"));
    } else if (dynamic_cast<const Bobs27*>(FNewGame)) {
        const int throws = player.ThrowsatdoubleCurrentGame();
        // Hits at double over darts at double in this game: 5 of 15 gives 33 %. Before the first
        // double dart it stays at 0.
        rate = throws > 0 ? 100.0 * player.HitsatdoubleCurrentGame() / throws : 0.0;
        ui->lblAVG->setText(locale.toString(rate, 'f', 0) + QStringLiteral(" %"));
    } else if (dynamic_cast<const Shanghai*>(FNewGame)) {
        // Shanghai and Split Score are counted in points: the points per round.
        const int rounds = list.Count();
        // Points per round: 180 points in 6 rounds shows as "30.0". With no round yet it is 0.
        rate = rounds > 0 ? static_cast<double>(list.Points()) / rounds : 0.0;
        ui->lblAVG->setText(locale.toString(rate, 'f', 1));
    } else {
        // A step's dart counts wherever the step lets it land (any ring of a
        // segment), aimed or not: the hits are the steps reached.
        const int darts = list.Throws();
        // Steps reached per dart: 7 steps in 21 darts gives 33 %. With no dart yet it is 0.
        rate = darts > 0 ? 100.0 * list.Points() / darts : 0.0;
        ui->lblAVG->setText(locale.toString(rate, 'f', 0) + QStringLiteral(" %"));
    }
    // Whichever branch ran, rate is compared with the player's AverageCountDown; an equal value
    // counts as not good.
    SetStyleFlag(ui->lblAVG, "good", rate > player.AverageCountDown());
}

QString TGameformShanghai::SplitScoreTarget(const QString& code)
{
    // A double or treble keeps only its letter: "D16" becomes "D*", "T20" becomes "T*".
    if (code.startsWith(u'D') || code.startsWith(u'T'))
        return code.left(1) + u'*';
    // Any other code keeps its two characters from position 2, as in "LS20" giving "20"; a code of
    // two characters or fewer gives an empty text.
    return code.mid(2, 2);
}

void TGameformShanghai::UpdateCheckoutFields()
{
    const std::array<QLabel*, 3> labels { ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3 };
    // Every change goes through the stage and is read back by stage.Text below, so the keep-aim
    // step sees the texts set in the loop; Apply writes them all out at the end.
    LabelStage stage;
    for (QLabel* label : labels)
        stage.Clear(label);
    // When the game shows no next throw, the three target labels stay cleared and their caption is
    // hidden.
    const bool show = FNewGame->ShowNextthrow();
    stage.SetVisible(ui->lbllblNextHit, show);
    if (show) {
        const bool split = dynamic_cast<const SplitScore*>(FNewGame) != nullptr;
        // Targets holds one entry per dart, index 0 to 2 for darts 1 to 3.
        const auto targets = Match()->Targets();
        const Throwclass& turn = FNewGame->CurrentPlayerObject().MyThrowList().CurrentThrow();
        for (int i = 1; i <= 3; ++i) {
            const QString target = Q(targets[static_cast<std::size_t>(i - 1)]);
            stage.SetText(
                labels[static_cast<std::size_t>(i - 1)], split ? SplitScoreTarget(target) : ShowField(target));
            // Where the targets are the darts' aims, an aim panel without an
            // aim of its own shows its dart's target.
            if (Match()->TargetsAreAims() && !target.isEmpty() && !turn.Hit(i).AimActive())
                stage.SetText(AimPanel(i), ShowField(target));
        }
    }
    // With keep-aim on, every aim panel still without text, whether from a target or its own aim,
    // shows field "0".
    if (FSettings.FKeepAim)
        for (int i = 1; i <= 3; ++i)
            if (stage.Text(AimPanel(i)).isEmpty())
                stage.SetText(AimPanel(i), ShowField(QStringLiteral("0")));
    stage.Apply();
    // Runs after Apply, so the double-throw line is written after the staged labels.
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
        // A Tamrin practice shows its level, such as "3 Level", in place of the rounds to go.
        ui->lblroundstogo->setText(QString::number(tamrin->Level()) + QStringLiteral(" Level"));
        ui->lblroundstogo->setVisible(true);
    } else if (ShowsRoundsToGo()) {
        // With MaxRound 20 and Round 7 this shows "13" followed by the trimmed caption of the togo
        // label.
        ui->lblroundstogo->setText(
            QString::number(FNewGame->MaxRound() - FNewGame->Round()) + u' ' + ui->togo->text().trimmed());
        ui->lblroundstogo->setVisible(true);
    } else {
        ui->lblroundstogo->setVisible(false);
    }
    QTreeWidget* lst = ui->lstPlayersInGame;
    if (IsSegmentTraining()) {
        const QLocale locale;
        // Bounded by both counts, so a list with fewer rows than players is never indexed past its
        // end.
        for (int i = 0; i < FNewGame->PlayerList().Count() && i < lst->topLevelItemCount(); ++i) {
            const ThrowListClass& list = FNewGame->PlayerList().Get(i).MyThrowList();
            QTreeWidgetItem* row = lst->topLevelItem(i);
            // The position is the player's current value index, and the percentage is points over
            // position: 9 points at position 12 shows "75.00 %". Position 0 shows "0 %" and never
            // divides.
            const int position = list.CurrentValueIndex();
            row->setText(2, QString::number(position));
            row->setText(3,
                position == 0 ? QStringLiteral("0 %")
                              : locale.toString(100.0 * list.Points() / position, 'f', 2) + QStringLiteral(" %"));
            // Column 3 takes column 0's colour, so the added figure matches its row.
            row->setForeground(3, row->foreground(0));
        }
        // The panel is refitted after the new texts, which can be wider.
        PlayerPanel().Fit();
    }
    // The selected row follows the current player on every redraw.
    PlayerPanel().SelectRow(FNewGame->CurrentPlayer());
}

void TGameformShanghai::ClearGameFields()
{
    ui->lbltotalPoints->clear();
    ui->lblrounds->clear();
    ui->lblpoints->clear();
    for (QLabel* label : { ui->lblNextHit1, ui->lblNextHit2, ui->lblNextHit3 })
        label->clear();
    ui->lblDoubleThrow->clear();
    // After clearing, the current name is written again, so the card never stays blank.
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
}

void TGameformShanghai::ApplyScale(double s)
{
    auto px = [s](double size) { return ScaledPixels(s, size); };
    const auto setFont = &SetFontPixels;
    // Fixed panel widths from the window's width: the board's place and size
    // never depend on names, pictures or figures.
    const int w = width();
    // The card and the player list take their widths from fixed fractions of the window width, not
    // from their contents.
    const int left = FCard->Fit(s, w, 0.25, 230);
    const int right = PlayerPanel().FitWidth(w, 0.22, 200);
    FNameWidth = CurrentPlayerCard::NameWidth(s, left);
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
    PlayerPanel().Scale(s, 22, 16);
    // The dart (and aim) panels share what the board's column leaves them.
    Strip().FitColumn(s, w - 36 - left - (PlayerPanel().Shown() ? right : 0), FSettings.FKeepAim);
    // The name is written again so it is cut to the FNameWidth just computed.
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
}

} // namespace ochebox
