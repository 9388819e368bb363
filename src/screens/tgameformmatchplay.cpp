/*
 * The screen for two players: the constructor gathers each side's widgets into a Side and styles
 * them through the dynamic properties current, bust, route and attempt, which the style template
 * selects on. SetPlayers maps player indexes 0 and 1 to the left and right side, and OnNextGame
 * remaps them so each person stays on his side. Each redraw fills both sides through FillSide and
 * puts the checkout route and double attempts on the side of the current player. In match play,
 * OnGameWon, AnswerGoOn and AdjustSummary take the match rules and events for the timed messages,
 * the continue question and the summary.
 */
#include "screens/tgameformmatchplay.h"

#include "play/matchcontroller.h"
#include "rules/basegameclass.h"
#include "screens/labelstage.h"
#include "screens/playerpicture.h"
#include "screens/stdtext.h"
#include "screens/tboardwidget.h"
#include "screens/tclicklabel.h"
#include "ui_tgameformmatchplay.h"
#include "widgets/childsignals.h"

#include <QLocale>

#include <cmath>

namespace ochebox {

namespace {

// The average over the finished games of this screen: their points over their
// darts, not a mean of the games' averages.
QString PastAverage(const Playerclass& player)
{
    // Summing the figures before dividing makes a long game count for more than a short one.
    CountdownFigures total;
    for (const auto& game : player.GameFigures())
        total.Add(game);
    // One decimal, with the decimal separator of the current locale.
    return QLocale().toString(total.Average(), 'f', 1);
}

} // namespace

TGameformMatchplay::TGameformMatchplay(const GameScreenServices& services, QWidget* parent)
    : TGameformBase(services, parent)
    , ui(std::make_unique<Ui::TGameformMatchplay>())
{
    // The ui pointers are null until setupUi has built the widgets, so FSides can only be filled
    // after this.
    ui->setupUi(this);
    // Aggregate initialization follows the field order of Side. The last braced list becomes
    // small: the captions and figures that ApplyScale sets in one small type.
    FSides[0] = { ui->pnlPlayer1, ui->lblPlayer1, ui->pnlpicture1, ui->imgplayer1, ui->lblpastAvgPlayer1,
        ui->lbldoublePlayer1, ui->lblAVGPlayer1, ui->lblavgdoublePlayer1, ui->lblcurrentpointsPlayer1,
        ui->lbllblcheckoutPlayer1, { ui->lblCheckout1Player1, ui->lblCheckout2Player1, ui->lblCheckout3Player1 },
        ui->pnlLasVegasPlayer1, ui->lblDinPlayer1, ui->lblDoutPlayer1, ui->lbldoppelversuch1, ui->lblDoubleThrowPlayer1,
        ui->lblSetsPlayer1, ui->lblLegsPlayer1,
        { ui->lbllblpastAvgPlayer1, ui->lblpastAvgPlayer1, ui->lbllbldoublePlayer1, ui->lbldoublePlayer1,
            ui->lbllblAVGPlayer1, ui->lblAVGPlayer1, ui->lbllblavgdoublePlayer1, ui->lblavgdoublePlayer1,
            ui->lbllblDinPlayer1, ui->lblDinPlayer1, ui->lbllblDoutPlayer1, ui->lblDoutPlayer1, ui->lbllblSetsPlayer1,
            ui->lblSetsPlayer1, ui->lbllblLegsPlayer1, ui->lblLegsPlayer1 } };
    FSides[1] = { ui->pnlPlayer2, ui->lblPlayer2, ui->pnlpicture2, ui->imgplayer2, ui->lblpastAvgPlayer2,
        ui->lbldoublePlayer2, ui->lblAVGPlayer2, ui->lblavgdoublePlayer2, ui->lblcurrentpointsPlayer2,
        ui->lbllblcheckoutPlayer2, { ui->lblCheckout1Player2, ui->lblCheckout2Player2, ui->lblCheckout3Player2 },
        ui->pnlLasVegasPlayer2, ui->lblDinPlayer2, ui->lblDoutPlayer2, ui->lbldoppelversuch2, ui->lblDoubleThrowPlayer2,
        ui->lblSetsPlayer2, ui->lblLegsPlayer2,
        { ui->lbllblpastAvgPlayer2, ui->lblpastAvgPlayer2, ui->lbllbldoublePlayer2, ui->lbldoublePlayer2,
            ui->lbllblAVGPlayer2, ui->lblAVGPlayer2, ui->lbllblavgdoublePlayer2, ui->lblavgdoublePlayer2,
            ui->lbllblDinPlayer2, ui->lblDinPlayer2, ui->lbllblDoutPlayer2, ui->lblDoutPlayer2, ui->lbllblSetsPlayer2,
            ui->lblSetsPlayer2, ui->lbllblLegsPlayer2, ui->lblLegsPlayer2 } };

    BindControls(CommonControls::Of(*ui));
    for (Side& side : FSides) {
        for (QLabel* label : side.lblCheckout) {
            // The route property selects the route colour in the style template below; attempt
            // does the same for the double attempt.
            label->setProperty("route", true);
            // Going by the 93-pixel case below, the number is the smallest size the label may
            // shrink to.
            ShrinkToFit(label, 14);
        }
        side.lblDoubleThrow->setProperty("attempt", true);
        ShrinkToFit(side.lblDoubleThrow, 14);
        // The score left is read from the throwing line: never below 93 pixels.
        ShrinkToFit(side.lblcurrentpoints, 93);
    }

    // The middle column takes 9 of 19 parts of the width, and each outer column takes 5.
    ui->layMain->setStretch(0, 5);
    ui->layMain->setStretch(1, 9);
    ui->layMain->setStretch(2, 5);
    ui->layBoard->setStretch(0, 1);
    // The [current="true"] and [bust="true"] selectors follow the flags that FillSide sets on each
    // redraw. The :disabled rule mutes the labels of the side whose panel FillSide disables.
    SetStyleTemplate(QStringLiteral(
        "QDialog#GameformMatchplay { background: @screen; }"
        "QFrame#pnlPlayer1, QFrame#pnlPlayer2 { background: @panel; border: 3px solid @border;"
        " border-radius: 12px; }"
        "QFrame#pnlPlayer1[current=\"true\"], QFrame#pnlPlayer2[current=\"true\"] { background: @card;"
        " border: 6px solid @accent; }"
        "QFrame#pnlPlayer1 QLabel, QFrame#pnlPlayer2 QLabel { color: @text; background: transparent; border: none; }"
        "QFrame#pnlPlayer1 QLabel:disabled, QFrame#pnlPlayer2 QLabel:disabled { color: @muted; }"
        "QFrame#pnlPlayer1 QFrame, QFrame#pnlPlayer2 QFrame { border: none; background: transparent; }"
        "QLabel#lblPlayer1[current=\"true\"], QLabel#lblPlayer2[current=\"true\"] { background: @accent;"
        " color: @onAccent; border-radius: 8px; }"
        "QFrame#pnlPlayer1 QLabel[bust=\"true\"], QFrame#pnlPlayer2 QLabel[bust=\"true\"] { color: @bad; }"
        "QFrame#pnlPlayer1 QLabel[route=\"true\"], QFrame#pnlPlayer2 QLabel[route=\"true\"] { color: @route; }"
        "QFrame#pnlPlayer1 QLabel[attempt=\"true\"], QFrame#pnlPlayer2 QLabel[attempt=\"true\"] { color: @attempt; "
        "}"
        "QLabel#lbltotalPoints { color: @text; }"
        "QLabel#lbltotalPoints[bust=\"true\"] { color: @bad; }"));
}

TGameformMatchplay::~TGameformMatchplay()
{
    DisconnectChildSignals(*this);
}

bool TGameformMatchplay::SetPlayers()
{
    // A null game, or any number of players other than two, refuses the screen.
    if (!FNewGame || FNewGame->PlayerList().Count() != 2)
        return false;
    FP1_ = 0;
    FP2_ = 1;
    // Keeps the object's address, not its index. OnNextGame compares against it to find which
    // player is on the left.
    FLeftPlayer = &FNewGame->PlayerList().Get(0);
    RefreshPlayerList();
    SetElidedText(FSides[0].lblPlayer, Q(FNewGame->PlayerList().Get(FP1_).NickName()));
    SetElidedText(FSides[1].lblPlayer, Q(FNewGame->PlayerList().Get(FP2_).NickName()));
    AnnounceGameOn();
    return true;
}

bool TGameformMatchplay::LeftIsCurrent() const
{
    // The left side is current when the game's current player index equals FP1_.
    return FNewGame->CurrentPlayer() == FP1_;
}

void TGameformMatchplay::ShowDoubleAim()
{
    // Both sides are cleared first, so an attempt left over from the other player never stays
    // visible.
    LabelStage stage;
    for (Side& side : FSides) {
        stage.Clear(side.lblDoubleThrow);
        stage.SetVisible(side.lbldoppelversuch, false);
    }
    const QString aim = CurrentDoubleAim();
    if (aim.isEmpty())
        return;
    Side& side = FSides[LeftIsCurrent() ? 0 : 1];
    stage.SetText(side.lblDoubleThrow, ShowField(aim));
    stage.SetVisible(side.lbldoppelversuch, true);
}

void TGameformMatchplay::LoadPlayerPictures(bool firstTime)
{
    // Pictures load only on the first call. Each side keeps its player, so later redraws have no
    // reason to change them.
    if (!firstTime)
        return;
    // index[s] is the player shown on side s, so the pictures follow OnNextGame's mapping.
    const int index[2] = { FP1_, FP2_ };
    for (int s = 0; s < 2; ++s) {
        const Side& side = FSides[static_cast<std::size_t>(s)];
        PlayerPicture::Show(
            side.imgplayer, side.pnlpicture, FAppdataPath, Q(FNewGame->PlayerList().Get(index[s]).NickName()), 160);
    }
}

void TGameformMatchplay::FillSide(Side& side, int playerIndex, bool current)
{
    const QLocale locale;
    const Playerclass& player = FNewGame->PlayerList().Get(playerIndex);
    // The side that is not throwing is disabled, so its labels take the muted colour of the
    // :disabled style.
    side.panel->setEnabled(current);
    SetStyleFlag(side.panel, "current", current);
    SetStyleFlag(side.lblPlayer, "current", current);
    SetElidedText(side.lblPlayer, Q(player.NickName()));
    // Legs and sets are figures of match play only: a single game (the start
    // screen may keep a legs value from an earlier match) shows none.
    const bool match = Match() && Match()->Rules().matchPlay;
    for (QLabel* label : { side.lblSets, side.lblLegs }) {
        label->setVisible(match);
        // The caption is found by name: "lblSetsPlayer1" loses "lbl" through mid(3), giving
        // "lbllblSetsPlayer1".
        if (auto* caption = findChild<QLabel*>(QStringLiteral("lbllbl") + label->objectName().mid(3)))
            caption->setVisible(match);
    }
    // "2 of 3": won so far, and how many win.
    const QString ofText = T("strXvonY");
    side.lblSets->setText(ofText.arg(player.Setswon()).arg(FSettings.FMaxSets));
    side.lblLegs->setText(ofText.arg(player.Legswon()).arg(FSettings.FMaxLegs));
    side.lblAVG->setText(locale.toString(player.MyThrowList().Average(), 'f', 2));
    side.lblavgdouble->setText(DoubleRateText(player.HitsatdoubleCurrentGame(), player.ThrowsatdoubleCurrentGame()));
    side.lblpastAvg->setText(PastAverage(player));
    // The double rate over past games takes throws and hits from parallel string lists, up to the
    // shorter one. Games with fewer than one throw (including text that toInt reads as 0) are
    // skipped, together with their hits. Throws "4","0","6" with hits "1","3","2" give 3 hits in
    // 10 throws.
    int hits = 0;
    int throws = 0;
    for (std::size_t g = 0; g < player.ThrowsatDoubleList().size() && g < player.HitsatDoubleList().size(); ++g) {
        const int t = Q(player.ThrowsatDoubleList()[g]).toInt();
        if (t < 1)
            continue;
        throws += t;
        hits += Q(player.HitsatDoubleList()[g]).toInt();
    }
    side.lbldouble->setText(DoubleRateText(hits, throws));
    side.lblcurrentpoints->setText(QString::number(ScoreLeft(player)));
    // Only the current side can show bust, when its current throw does not count.
    SetStyleFlag(side.lblcurrentpoints, "bust", current && !player.MyThrowList().CurrentThrow().Tocount());
}

void TGameformMatchplay::updateGameDownFields()
{
    const bool left = LeftIsCurrent();
    FillSide(FSides[0], FP1_, left);
    FillSide(FSides[1], FP2_, !left);
}

void TGameformMatchplay::UpdateCheckoutFields()
{
    // Every checkout field on both sides is cleared before the current side's are set again.
    LabelStage stage;
    for (Side& side : FSides) {
        for (QLabel* label : side.lblCheckout)
            stage.Clear(label);
        stage.Clear(side.lblDoubleThrow);
        stage.SetVisible(side.lbldoppelversuch, false);
        stage.SetVisible(side.lbllblcheckout, false);
    }
    const bool left = LeftIsCurrent();
    // Las Vegas shows the fixed double-in and double-out fields on both sides, for example "D16".
    if (IsLasVegas()) {
        const QString din = QStringLiteral("D") + QString::number(FNewGame->FixedDoubleInBaseValue());
        const QString dout = QStringLiteral("D") + QString::number(FNewGame->FixedDoubleOutBaseValue());
        for (Side& side : FSides) {
            side.pnlLasVegas->setVisible(true);
            side.lblDin->setText(din);
            side.lblDout->setText(dout);
        }
    } else {
        for (Side& side : FSides)
            side.pnlLasVegas->setVisible(false);
    }
    // The route goes on the current side only, and only outside Las Vegas when the game asks for
    // the next throw to be shown.
    if (!IsLasVegas() && FNewGame->ShowNextthrow()) {
        const auto route = CheckoutRoute();
        Side& side = FSides[left ? 0 : 1];
        for (int i = 0; i < 3; ++i)
            stage.SetText(
                side.lblCheckout[static_cast<std::size_t>(i)], ShowField(route[static_cast<std::size_t>(i)], true));
        // "no checkout" takes the whole line.
        const bool none = route[0].isEmpty() && route[1].isEmpty() && route[2].isEmpty();
        // When all three route parts are empty, the first label carries the no-checkout text and
        // the other two are hidden.
        if (none)
            stage.SetText(side.lblCheckout[0], NoCheckoutText());
        stage.SetVisible(side.lblCheckout[1], !none);
        stage.SetVisible(side.lblCheckout[2], !none);
        // The caption shows whenever the first label has text: a route, or the no-checkout text.
        stage.SetVisible(side.lbllblcheckout, !stage.Text(side.lblCheckout[0]).isEmpty());
    } else {
        // Without a shown route, every player's checkout throw is emptied.
        for (int i = 0; i < FNewGame->PlayerList().Count(); ++i)
            FNewGame->PlayerList().Get(i).MyThrowList().CheckOutThrow().ClearAll();
    }
    // Unlike ShowDoubleAim, both sides show their last double attempt, as kept by the match
    // controller.
    for (int s = 0; s < 2; ++s) {
        const QString aim = s == 0 ? LastDoubleAim1() : LastDoubleAim2();
        if (!aim.isEmpty()) {
            stage.SetText(FSides[static_cast<std::size_t>(s)].lblDoubleThrow, ShowField(aim));
            stage.SetVisible(FSides[static_cast<std::size_t>(s)].lbldoppelversuch, true);
        }
    }
}

void TGameformMatchplay::ClearGameFields()
{
    ui->lbltotalPoints->clear();
    ui->lblrounds->clear();
    for (Side& side : FSides) {
        side.lblcurrentpoints->clear();
        for (QLabel* label : side.lblCheckout)
            label->clear();
        side.lblDoubleThrow->clear();
        side.lbldoppelversuch->setVisible(false);
    }
    // The names are written back only when the game still has two players, because FP1_ and FP2_
    // index into that list.
    if (FNewGame && FNewGame->PlayerList().Count() == 2) {
        SetElidedText(FSides[0].lblPlayer, Q(FNewGame->PlayerList().Get(FP1_).NickName()));
        SetElidedText(FSides[1].lblPlayer, Q(FNewGame->PlayerList().Get(FP2_).NickName()));
    }
}

void TGameformMatchplay::OnGameWon(const MatchEvent& e)
{
    // Figures are added for every won game, single games included, before the check for match
    // play.
    AppendGameFigures();
    if (!Match()->Rules().matchPlay)
        return;
    QString line1;
    // A won match also counts toward FMatchesPlayed, which the summary uses. A set or leg names
    // the number of the one just won.
    if (e.kind == MatchEventKind::MatchWon) {
        ++FMatchesPlayed;
        line1 = T("StrSetMatchgehtan");
    } else if (e.kind == MatchEventKind::SetWon) {
        line1 = T("StrSetNrGehtAn").arg(e.set); // which set, not how many
    } else {
        line1 = T("StrLegNrGehtAn").arg(e.leg);
    }
    if (FSettings.FPlaySound)
        PlaySound(Q(e.sound));
    // The sides are redrawn first, so the message appears over the new set and leg counts.
    updateGameDownFields();
    TimeMessage(line1, Q(FNewGame->PlayerList().Get(e.player).NickName()), e.milliseconds);
}

bool TGameformMatchplay::AnswerGoOn(const MatchEvent& e)
{
    // Single games always ask. A match asks only for the current event, with the summary turned on
    // and a summary service present. Because of short-circuiting, AskContinue runs only when all
    // three hold.
    if (!Match()->Rules().matchPlay)
        return AskContinue();
    // Another match on this screen after the summary; without it the match ends.
    return e.current && FSettings.FShowSummary && FServices.summary && AskContinue();
}

void TGameformMatchplay::AdjustSummary(SummaryContent& content) const
{
    // The default summary stays in place unless match play has finished at least one match on this
    // screen.
    if (!Match()->Rules().matchPlay || FMatchesPlayed == 0)
        return;
    // The games counted are legs of matches; the last leg's message would
    // speak of that leg alone.
    const PlayerListClass& players = FNewGame->PlayerList();
    // The number of legs is the length of the first player's average list, or 0 without players.
    const int legs = players.Count() > 0 ? static_cast<int>(players.Get(0).AverageList().size()) : 0;
    content.caption
        = FMatchesPlayed == 1 ? T("strSummaryMatch").arg(legs) : T("strSummaryMatches").arg(FMatchesPlayed).arg(legs);
    // The winner has the most sets; on a tie the lower index stays the winner.
    int winner = 0;
    for (int i = 1; i < players.Count(); ++i)
        if (players.Get(i).Setswon() > players.Get(winner).Setswon())
            winner = i;
    // With more than one set the score counts sets, otherwise legs, and the winner's figure comes
    // first, for example "3:1".
    const bool sets = Match()->Rules().sets > 1;
    QStringList score;
    score << QString::number(sets ? players.Get(winner).Setswon() : players.Get(winner).Legswon());
    for (int i = 0; i < players.Count(); ++i)
        if (i != winner)
            score << QString::number(sets ? players.Get(i).Setswon() : players.Get(i).Legswon());
    content.gameOverMessage = T(sets ? "strSummaryMatchWonSets" : "strSummaryMatchWon")
                                  .arg(Q(players.Get(winner).NickName()), score.join(u':'));
}

void TGameformMatchplay::OnNextGame()
{
    const PlayerListClass& players = FNewGame->PlayerList();
    // If the object at index 0 is still the one remembered as left, the mapping is 0 left and 1
    // right. If the order of throw has changed, it becomes 1 left and 0 right.
    const bool kept = &players.Get(0) == FLeftPlayer;
    FP1_ = kept ? 0 : 1;
    FP2_ = kept ? 1 : 0;
}

int TGameformMatchplay::CurrentLeg() const
{
    // Without a match controller, both counters read 0.
    return Match() ? Match()->LegsPlayed() : 0;
}

int TGameformMatchplay::CurrentSet() const
{
    return Match() ? Match()->SetsPlayed() : 0;
}

QString TGameformMatchplay::LastDoubleAim1() const
{
    // The attempt of the player on that side, taken through FP1_ or FP2_. It is empty without a
    // match controller.
    return Match() ? Q(Match()->DoubleAttemptOf(FP1_)) : QString();
}

QString TGameformMatchplay::LastDoubleAim2() const
{
    return Match() ? Q(Match()->DoubleAttemptOf(FP2_)) : QString();
}

void TGameformMatchplay::ApplyScale(double s)
{
    // Every size is given for scale 1 and converted through ScaledPixels.
    auto px = [s](double size) { return ScaledPixels(s, size); };
    const auto setFont = &SetFontPixels;
    for (Side& side : FSides) {
        setFont(side.lblPlayer, px(40), true);
        // The score left is read from the throwing line: never below 93 pixels.
        setFont(side.lblcurrentpoints, std::max(93, px(150)), true);
        setFont(side.lbllblcheckout, px(20), true);
        for (QLabel* label : side.lblCheckout)
            setFont(label, px(46), true);
        setFont(side.lbldoppelversuch, px(20), false);
        setFont(side.lblDoubleThrow, px(34), true);
        for (QLabel* label : side.small)
            setFont(label, px(19), false);
        setFont(side.lblSets, px(20), true);
        setFont(side.lblLegs, px(20), true);
    }
    Strip().GrowWithType(s, 84);
}

} // namespace ochebox
