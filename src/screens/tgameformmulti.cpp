/*
 * The countdown screen with a single current-player panel and a tree list of all players.
 * SetPlayers sets the list headers for the counting direction, fills the list and may grow the
 * window for more than four players. Each redraw writes the current player's figures in
 * updateGameDownFields, then the route through a LabelStage in UpdateCheckoutFields, which ends by
 * refreshing the double attempt. AfterRedraw then selects the current player's row and updates the
 * Elimination chances.
 */
#include "screens/tgameformmulti.h"

#include "rules/basegameclass.h"
#include "rules/elimination.h"
#include "screens/currentplayercard.h"
#include "screens/labelstage.h"
#include "screens/playerpicture.h"
#include "screens/stdtext.h"
#include "screens/tboardwidget.h"
#include "screens/tclicklabel.h"
#include "ui_tgameformmulti.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ochebox {

TGameformMulti::TGameformMulti(const GameScreenServices& services, QWidget* parent)
    : TGameformBase(services, parent)
    , ui(std::make_unique<Ui::TGameformMulti>())
{
    ui->setupUi(this);
    BindControls(CommonControls::Of(*ui));
    // A double click on any row goes to the removal question for the row that is current.
    connect(ui->lstPlayersInGame, &QTreeWidget::itemDoubleClicked, this, [this] { lstPlayersInGameDblClick(); });
    // The points caption and figure are hidden at construction.
    ui->lbllblpoints->setVisible(false);
    ui->lblpoints->setVisible(false);

    ui->layMain->setStretch(0, 5);
    ui->layMain->setStretch(1, 9);
    ui->layMain->setStretch(2, 5);
    // The score left shrinks no smaller than 93 pixels. The route, attempt and chance labels
    // shrink no smaller than 14.
    ShrinkToFit(ui->lblcurrentpoints, 93);
    for (QLabel* label :
        { ui->lblCheckout1, ui->lblCheckout2, ui->lblCheckout3, ui->lblDoubleThrow, ui->lbleliminationChancepoints })
        ShrinkToFit(label, 14);
    // The card's shared style comes first, so the rules for the score, route and attempt colours
    // inside pnlCurrent are added after it.
    SetStyleTemplate(QStringLiteral("QDialog#GameformMulti { background: @screen; }") + CurrentPlayerCard::Style()
        + QStringLiteral("QFrame#pnlCurrent QLabel#lblcurrentpoints { color: @good; }"
                         "QFrame#pnlCurrent QLabel#lblcurrentpoints[bust=\"true\"] { color: @bad; }"
                         "QFrame#pnlCurrent QLabel#lblCheckout1, QFrame#pnlCurrent QLabel#lblCheckout2,"
                         " QFrame#pnlCurrent QLabel#lblCheckout3 { color: @route; }"
                         "QFrame#pnlCurrent QLabel#lblDoubleThrow { color: @attempt; }"
                         "QLabel#lbltotalPoints[bust=\"true\"] { color: @bad; }"));
}

TGameformMulti::~TGameformMulti()
{
    DisconnectChildSignals(*this);
}

bool TGameformMulti::SetPlayers()
{
    if (!FNewGame || FNewGame->PlayerList().Count() < 1)
        return false;
    // Elimination and Highscore count points up, so the second column shows points; the other
    // games show what is left.
    const bool countsUp = IsElimination() || IsHighscore();
    ui->lstPlayersInGame->setHeaderLabels(
        { T("strSpieler"), countsUp ? T("strPunkte") : T("strRest"), T("strSpalteSchnitt") });
    RefreshPlayerList();
    SetElidedText(ui->lblCurrent_Player, Q(FNewGame->CurrentPlayerObject().NickName()));
    AnnounceGameOn();
    // More than four players: the window grows a row for each, while it fits.
    const int extra = FNewGame->PlayerList().Count() - 4;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (extra > 0 && screen && screen->availableGeometry().height() >= 768) {
        const int limit = screen->availableGeometry().height() - 36;
        resize(width(), std::min(height() + 36 * extra, limit));
    }
    return true;
}

void TGameformMulti::lstPlayersInGameDblClick()
{
    RemovePlayerOfCurrentRow(ui->lstPlayersInGame);
}

void TGameformMulti::LoadPlayerPictures(bool firstTime)
{
    // Unlike the two-player screen, the picture follows the current player.
    ShowCurrentPicture(firstTime, ui->imgplayer, ui->pnlpicture, 180);
}

void TGameformMulti::updateGameDownFields()
{
    const QLocale locale;
    const Playerclass& player = FNewGame->CurrentPlayerObject();
    SetElidedText(ui->lblCurrent_Player, Q(player.NickName()));
    ui->lblAVG->setText(locale.toString(player.MyThrowList().Average(), 'f', 2));
    ui->lblcurrentpoints->setText(QString::number(ScoreLeft(player)));
    // The score turns to the bust colour when the current throw does not count.
    SetStyleFlag(ui->lblcurrentpoints, "bust", !player.MyThrowList().CurrentThrow().Tocount());
    // The caption matches the list header: points for games that count up, otherwise the form's
    // own text.
    ui->lbllblLeft->setText(IsElimination() || IsHighscore() ? T("strPunkte") : T("GameformMulti.lbllblLeft"));
}

void TGameformMulti::UpdateCheckoutFields()
{
    LabelStage stage;
    for (QLabel* label : { ui->lblCheckout1, ui->lblCheckout2, ui->lblCheckout3 })
        stage.Clear(label);
    stage.SetVisible(ui->lbllblcheckout, false);
    if (IsLasVegas()) {
        ui->pnlLasVegas->setVisible(true);
        const QString din = QStringLiteral("D") + QString::number(FNewGame->FixedDoubleInBaseValue());
        const QString dout = QStringLiteral("D") + QString::number(FNewGame->FixedDoubleOutBaseValue());
        ui->lblDinPlayer1->setText(din);
        ui->lblDoutPlayer1->setText(dout);
    } else {
        ui->pnlLasVegas->setVisible(false);
    }
    // As on the two-player screen, the route shows only outside Las Vegas and when the game asks
    // for the next throw; otherwise every player's checkout throw is emptied.
    if (!IsLasVegas() && FNewGame->ShowNextthrow()) {
        const auto route = CheckoutRoute();
        const std::array<QLabel*, 3> labels { ui->lblCheckout1, ui->lblCheckout2, ui->lblCheckout3 };
        for (std::size_t i = 0; i < 3; ++i)
            stage.SetText(labels[i], ShowField(route[i], true));
        // "no checkout" takes the whole line.
        const bool none = route[0].isEmpty() && route[1].isEmpty() && route[2].isEmpty();
        if (none)
            stage.SetText(labels[0], NoCheckoutText());
        stage.SetVisible(labels[1], !none);
        stage.SetVisible(labels[2], !none);
        stage.SetVisible(ui->lbllblcheckout, !stage.Text(labels[0]).isEmpty());
    } else {
        for (int i = 0; i < FNewGame->PlayerList().Count(); ++i)
            FNewGame->PlayerList().Get(i).MyThrowList().CheckOutThrow().ClearAll();
    }
    // The staged clears and texts are handed over here. ShowDoubleAim comes after this and writes
    // its label directly.
    stage.Apply();
    ShowDoubleAim();
}

void TGameformMulti::ShowDoubleAim()
{
    const QString aim = CurrentDoubleAim();
    if (aim.isEmpty())
        ui->lblDoubleThrow->setText(QString()); // unlike clear(), no repaint when already empty
    else
        ui->lblDoubleThrow->setText(T("strDoppelwurfauf") + u' ' + ShowField(aim));
}

void TGameformMulti::UpdateEliminationChance()
{
    const bool elimination = IsElimination();
    ui->pnlelemination->setVisible(elimination);
    if (!elimination)
        return;
    QStringList parts;
    // The cast depends on the IsElimination check above. The chances are joined without spaces,
    // for example "40,60".
    for (int chance : static_cast<const Elimination&>(*FNewGame).Chances())
        parts << QString::number(chance);
    ui->lbleliminationChancepoints->setText(parts.join(u','));
}

void TGameformMulti::AfterRedraw()
{
    // The row index is the game's current player index, so list order must match player order.
    PlayerPanel().SelectRow(FNewGame->CurrentPlayer());
    UpdateEliminationChance();
}

void TGameformMulti::ClearGameFields()
{
    ui->lbltotalPoints->clear();
    ui->lblrounds->clear();
    ui->lblcurrentpoints->clear();
    for (QLabel* label : { ui->lblCheckout1, ui->lblCheckout2, ui->lblCheckout3 })
        label->clear();
    ui->lblDoubleThrow->clear();
    // The name is written back only when there is a game with at least one player, since
    // CurrentPlayerObject needs one.
    if (FNewGame && FNewGame->PlayerList().Count() > 0)
        SetElidedText(ui->lblCurrent_Player, Q(FNewGame->CurrentPlayerObject().NickName()));
}

void TGameformMulti::ApplyScale(double s)
{
    auto px = [s](double size) { return ScaledPixels(s, size); };
    const auto setFont = &SetFontPixels;
    setFont(ui->lblCurrent_Player, px(40), true);
    // At any scale the score stays at least 93 pixels high, matching its shrink limit.
    setFont(ui->lblcurrentpoints, std::max(93, px(160)), true);
    setFont(ui->lbllblLeft, px(22), true);
    setFont(ui->lbllblcheckout, px(22), true);
    for (QLabel* label : { ui->lblCheckout1, ui->lblCheckout2, ui->lblCheckout3 })
        setFont(label, px(48), true);
    setFont(ui->lblDoubleThrow, px(30), true);
    // All of the smaller captions and figures share one 20-pixel size, not in bold.
    for (QLabel* label : { ui->lbllblAVG, ui->lblAVG, ui->lbllblpoints, ui->lblpoints, ui->lbllblDin, ui->lblDinPlayer1,
             ui->lbllblDout, ui->lblDoutPlayer1, ui->lblEliminationChance })
        setFont(label, px(20), false);
    setFont(ui->lbleliminationChancepoints, px(30), true);
    PlayerPanel().Scale(s, 22, 0);
    Strip().GrowWithType(s, 0);
}

} // namespace ochebox
