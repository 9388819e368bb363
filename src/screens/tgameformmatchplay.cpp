#include "screens/tgameformmatchplay.h"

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
    CountdownFigures total;
    for (const auto& game : player.GameFigures())
        total.Add(game);
    return QLocale().toString(total.Average(), 'f', 1);
}

} // namespace

TGameformMatchplay::TGameformMatchplay(const GameScreenServices& services, QWidget* parent)
    : TGameformBase(services, parent)
    , ui(std::make_unique<Ui::TGameformMatchplay>())
{
    ui->setupUi(this);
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
            label->setProperty("route", true);
            ShrinkToFit(label, 14);
        }
        side.lblDoubleThrow->setProperty("attempt", true);
        ShrinkToFit(side.lblDoubleThrow, 14);
        // The score left is read from the throwing line: never below 93 pixels.
        ShrinkToFit(side.lblcurrentpoints, 93);
    }

    ui->layMain->setStretch(0, 5);
    ui->layMain->setStretch(1, 9);
    ui->layMain->setStretch(2, 5);
    ui->layBoard->setStretch(0, 1);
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
    if (!FNewGame || FNewGame->PlayerList().Count() != 2)
        return false;
    FP1_ = 0;
    FP2_ = 1;
    // The places in the match's starting order, when the caller left them unset.
    PlayerListClass& players = FNewGame->PlayerList();
    if (players.Get(0).StartIndex() == players.Get(1).StartIndex()) {
        players.Get(0).SetStartIndex(0);
        players.Get(1).SetStartIndex(1);
    }
    ResetGameBookkeeping();
    RefreshPlayerList();
    SetElidedText(FSides[0].lblPlayer, Q(FNewGame->PlayerList().Get(FP1_).NickName()));
    SetElidedText(FSides[1].lblPlayer, Q(FNewGame->PlayerList().Get(FP2_).NickName()));
    if (FSettings.FPlaySound)
        PlaySound(QStringLiteral("gameon.mp3"));
    return true;
}

bool TGameformMatchplay::LeftIsCurrent() const
{
    return FNewGame->CurrentPlayer() == FP1_;
}

QString TGameformMatchplay::CurrentDoubleAim() const
{
    if (!FNewGame)
        return {};
    return LeftIsCurrent() ? FLastDoubleAim1 : FLastDoubleAim2;
}

void TGameformMatchplay::SetCurrentDoubleAim(const QString& aim)
{
    (LeftIsCurrent() ? FLastDoubleAim1 : FLastDoubleAim2) = aim;
}

void TGameformMatchplay::ShowDoubleAim()
{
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
    if (!firstTime)
        return;
    const int index[2] = { FP1_, FP2_ };
    for (int s = 0; s < 2; ++s) {
        const Side& side = FSides[static_cast<std::size_t>(s)];
        PlayerPicture::Show(side.imgplayer, side.pnlpicture, FAppdataPath,
            Q(FNewGame->PlayerList().Get(index[s]).NickName()), 160);
    }
}

void TGameformMatchplay::FillSide(Side& side, int playerIndex, bool current)
{
    const QLocale locale;
    const Playerclass& player = FNewGame->PlayerList().Get(playerIndex);
    side.panel->setEnabled(current);
    SetStyleFlag(side.panel, "current", current);
    SetStyleFlag(side.lblPlayer, "current", current);
    SetElidedText(side.lblPlayer, Q(player.NickName()));
    side.lblSets->setText(QString::number(player.Setswon()) + u'(' + QString::number(FSettings.FMaxSets) + u')');
    side.lblLegs->setText(QString::number(player.Legswon()) + u'(' + QString::number(FSettings.FMaxLegs) + u')');
    side.lblAVG->setText(locale.toString(player.MyThrowList().Average(), 'f', 2));
    side.lblavgdouble->setText(DoubleRateText(player.HitsatdoubleCurrentGame(), player.ThrowsatdoubleCurrentGame()));
    side.lblpastAvg->setText(PastAverage(player));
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
    LabelStage stage;
    for (Side& side : FSides) {
        for (QLabel* label : side.lblCheckout)
            stage.Clear(label);
        stage.Clear(side.lblDoubleThrow);
        stage.SetVisible(side.lbldoppelversuch, false);
        stage.SetVisible(side.lbllblcheckout, false);
    }
    FLastDoubleAim1.clear();
    FLastDoubleAim2.clear();
    const bool left = LeftIsCurrent();
    if (IsLasVegas()) {
        const QString din = QStringLiteral("D") + QString::number(FNewGame->FixedDoubleInBaseValue());
        const QString dout = QStringLiteral("D") + QString::number(FNewGame->FixedDoubleOutBaseValue());
        const int index[2] = { FP1_, FP2_ };
        for (int s = 0; s < 2; ++s) {
            Side& side = FSides[static_cast<std::size_t>(s)];
            side.pnlLasVegas->setVisible(true);
            side.lblDin->setText(din);
            side.lblDout->setText(dout);
            const Playerclass& player = FNewGame->PlayerList().Get(index[s]);
            QString attempt;
            if (!player.MyThrowList().Doubleincomplete())
                attempt = din;
            else if (ScoreLeft(player) == 2 * FNewGame->FixedDoubleOutBaseValue())
                attempt = dout;
            (s == 0 ? FLastDoubleAim1 : FLastDoubleAim2) = attempt;
        }
    } else {
        for (Side& side : FSides)
            side.pnlLasVegas->setVisible(false);
    }
    if (!IsLasVegas() && FNewGame->ShowNextthrow()) {
        const auto route = CheckoutRoute();
        Side& side = FSides[left ? 0 : 1];
        QString attempt;
        for (int i = 0; i < 3; ++i)
            stage.SetText(side.lblCheckout[static_cast<std::size_t>(i)], ShowField(route[static_cast<std::size_t>(i)], true));
        // "no checkout" takes the whole line.
        const bool none = route[0].isEmpty() && route[1].isEmpty() && route[2].isEmpty();
        if (none)
            stage.SetText(side.lblCheckout[0], NoCheckoutText());
        stage.SetVisible(side.lblCheckout[1], !none);
        stage.SetVisible(side.lblCheckout[2], !none);
        if (!FSettings.FKeepAim) {
            // The double the player goes for is the next suggested dart, if a double.
            if (route[0].startsWith(u'D'))
                attempt = route[0];
            else if (route[0].isEmpty() && route[1].startsWith(u'D'))
                attempt = route[1];
            else if (route[0].isEmpty() && route[1].isEmpty() && route[2].startsWith(u'D'))
                attempt = route[2];
        }
        (left ? FLastDoubleAim1 : FLastDoubleAim2) = attempt;
        stage.SetVisible(side.lbllblcheckout, !stage.Text(side.lblCheckout[0]).isEmpty());
    } else {
        for (int i = 0; i < FNewGame->PlayerList().Count(); ++i)
            FNewGame->PlayerList().Get(i).MyThrowList().CheckOutThrow().ClearAll();
    }
    for (int s = 0; s < 2; ++s) {
        const QString& aim = s == 0 ? FLastDoubleAim1 : FLastDoubleAim2;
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
    FLastDoubleAim1.clear();
    FLastDoubleAim2.clear();
    if (FNewGame && FNewGame->PlayerList().Count() == 2) {
        SetElidedText(FSides[0].lblPlayer, Q(FNewGame->PlayerList().Get(FP1_).NickName()));
        SetElidedText(FSides[1].lblPlayer, Q(FNewGame->PlayerList().Get(FP2_).NickName()));
    }
}

bool TGameformMatchplay::GameOver()
{
    BaseGameClass& game = *FNewGame;
    PlayerListClass& players = game.PlayerList();
    const int winnerIndex = game.LeadingPlayer();
    Playerclass& winner = players.Get(winnerIndex);
    Playerclass& loser = players.Get(winnerIndex == 0 ? 1 : 0);
    ++FCurrentLeg;
    winner.SetLegswon(winner.Legswon() + 1);
    winner.MyThrowList().SetDoubleOutcomplete(true);

    bool setWon = false;
    bool matchWon = false;
    if (FSettings.FMatchPlay && winner.Legswon() >= FSettings.FMaxLegs
        && (!FSettings.FTwoclearLegs || winner.Legswon() - loser.Legswon() >= 2)) {
        setWon = true;
        FCurrentLeg = 0;
        ++FCurrentSet;
        winner.SetSetswon(winner.Setswon() + 1);
        matchWon = winner.Setswon() >= FSettings.FMaxSets;
        // The next set starts at 0:0; after the last set the legs stay, so the
        // screen and the summary show how the match ended.
        if (!matchWon)
            for (int i = 0; i < players.Count(); ++i)
                players.Get(i).SetLegswon(0);
    }
    AppendGameFigures();

    bool goOn = false;
    if (FSettings.FMatchPlay) {
        goOn = !matchWon;
        QString line1;
        if (matchWon) {
            if (FSettings.FPlaySound)
                PlaySound(QStringLiteral("match.mp3"));
            line1 = T("StrSetMatchgehtan");
        } else if (setWon) {
            if (FSettings.FPlaySound)
                PlaySound(QStringLiteral("set.mp3"));
            line1 = QString::number(FCurrentSet) + u' ' + T("StrSetgehtan");
        } else {
            if (FSettings.FPlaySound)
                PlaySound(QStringLiteral("leg.mp3"));
            line1 = QString::number(FCurrentLeg) + u' ' + T("StrLeggehtan");
        }
        updateGameDownFields();
        TimeMessage(line1, Q(winner.NickName()), 3000);
        if (matchWon && FSettings.FShowSummary && FServices.summary && AskContinue()) {
            // Another match on this screen: sets and legs start again.
            goOn = true;
            setWon = false;
            FCurrentSet = 0;
            FCurrentLeg = 0;
            for (int i = 0; i < players.Count(); ++i) {
                players.Get(i).SetLegswon(0);
                players.Get(i).SetSetswon(0);
            }
        }
    } else {
        goOn = AskContinue();
    }

    if (goOn) {
        Board()->ClearMarks();
        Board()->ClearComputerDarts();
        game.GameOver(); // records the finished game
        const int leader = game.LeadingPlayer();
        players.Refreshcomputerplay();
        // After a won set the starter of the next set is the player whose place
        // in the match's starting order is the number of sets played modulo 2.
        const bool starterInPlace
            = setWon && static_cast<int>(std::lround(players.Get(0).StartIndex())) == FCurrentSet % 2;
        if (!starterInPlace) {
            players.swap(FSettings.FSortAve, leader);
            std::swap(FP1_, FP2_);
        }
        StartNextGame();
    } else {
        RecordAndFinish();
    }
    ClearGameFields();
    return goOn;
}

void TGameformMatchplay::ApplyScale(double s)
{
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
        setFont(side.lblSets, px(26), true);
        setFont(side.lblLegs, px(26), true);
    }
    Strip().GrowWithType(s, 84);
}

} // namespace ochebox
