/*
 * Shows a running cricket game. It has a card with the current player's name, running points and
 * marks per round, one tile per number from 15 to 20 plus the bull, and a list of every player's
 * marks and points. It builds on TGameformBase's shared pieces: the current-player card, the
 * player panel and the dart strip. Game() casts the base's FNewGame to CricketGame without a
 * check; SetPlayers verifies that type before it sets up the screen. The list's columns depend on
 * whether the bull is played, which moves the points column from 8 to 7 when it is not.
 */
#include "screens/tgameformcricket.h"

#include "rules/cricketgame.h"
#include "screens/cricketmarkdelegate.h"
#include "screens/gamescreenlayout.h"
#include "screens/playerpicture.h"
#include "screens/stdtext.h"
#include "screens/tboardwidget.h"
#include "screens/tclicklabel.h"
#include "ui_tgameformcricket.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/skinstyle.h"

#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

const QColor kGreen(5, 188, 88);

} // namespace

TGameformCricket::TGameformCricket(const GameScreenServices& services, QWidget* parent)
    : TGameformBase(services, parent)
    , ui(std::make_unique<Ui::TGameformCricket>())
{
    ui->setupUi(this);
    FCard = std::make_unique<CurrentPlayerCard>(CurrentPlayerCard::Controls {
        ui->pnlCurrent, ui->lblCurrent_Player, ui->lbllblpoints, ui->lblpoints, ui->lbllblAVG });
    BindControls(CommonControls::Of(*ui));
    connect(ui->lstPlayersInGame, &QTreeWidget::itemDoubleClicked, this, [this] { lstPlayersInGameDblClick(); });
    // The delegate draws each mark cell from the number FillPlayerList stores under
    // CricketMarkDelegate::MarksRole; the cells' text stays empty.
    ui->lstPlayersInGame->setItemDelegate(new CricketMarkDelegate(ui->lstPlayersInGame));
    // The screen's geometry follows the window, never its texts.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    for (QLabel* label : { ui->lblCurrent_Player, ui->lblpoints, ui->lblAVG, ui->lblDoubleThrow, ui->imgplayer })
        GameScreenLayout::IgnoreTextWidth(label);
    // The marks per round beside their caption keep every digit at 1024 x 700.
    ShrinkToFit(ui->lblAVG, 10);
    const std::array<TCricketTile*, 7> tiles { ui->img15, ui->img16, ui->img17, ui->img18, ui->img19, ui->img20,
        ui->imgB };
    // Only the first six tiles take 15 to 20 from their index; the bull tile, last in the array,
    // shows B.
    for (int i = 0; i < 6; ++i)
        tiles[static_cast<std::size_t>(i)]->SetNumberText(QString::number(15 + i));
    ui->imgB->SetNumberText(QStringLiteral("B"));

    SetStyleTemplate(QStringLiteral("QDialog#GameformCricket { background: @screen; }") + CurrentPlayerCard::Style()
        + QStringLiteral("QFrame#pnlgamedown QLabel { color: @text; }"
                         "QFrame#pnlCurrent QLabel#lblAVG[good=\"true\"] { color: @good; }"
                         "QFrame#pnlCurrent QLabel#lblAVG[good=\"false\"] { color: @bad; }"
                         "QFrame#pnlCurrent QLabel#lblDoubleThrow { color: @attempt; }"
                         "QTreeWidget { background: @card; color: @text; }"));
}

TGameformCricket::~TGameformCricket()
{
    DisconnectChildSignals(*this);
}

CricketGame& TGameformCricket::Game() const
{
    return static_cast<CricketGame&>(*FNewGame);
}

bool TGameformCricket::SetPlayers()
{
    // Returns false and leaves the screen untouched when there is no game, no player, or the game
    // is not a CricketGame.
    if (!FNewGame || FNewGame->PlayerList().Count() < 1 || !dynamic_cast<CricketGame*>(FNewGame))
        return false;
    SetupColumns();
    ui->imgB->setVisible(!Game().WithoutBullseye());
    // One player plays alone: the list would only repeat the figures beside the board.
    ui->pnlPlayers->setVisible(FNewGame->PlayerList().Count() > 1);
    FillPlayerList();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
    AnnounceGameOn();
    return true;
}

void TGameformCricket::SetupColumns()
{
    QTreeWidget* lst = ui->lstPlayersInGame;
    // With the bull the headers run player, 15 to 20, B and P, nine columns in all; without it B
    // is left out and P lands in column 7.
    QStringList headers { T("strSpieler") };
    for (int n = 15; n <= 20; ++n)
        headers << QString::number(n);
    if (!Game().WithoutBullseye())
        headers << QStringLiteral("B");
    headers << QStringLiteral("P");
    lst->setColumnCount(static_cast<int>(headers.size()));
    lst->setHeaderLabels(headers);
    // In cut throat the points are those scored against a player: the card's
    // caption and the column's tip say so.
    const bool against = Game().CutThroat();
    const QString pointsHint = against ? T("strGegenpunkteHint") : T("strPunkteHint");
    lst->headerItem()->setToolTip(static_cast<int>(headers.size()) - 1, pointsHint);
    ui->lbllblpoints->setText(against ? T("strGegenpunkte") : T("GameformCricket.lbllblpoints"));
    ui->lbllblpoints->setToolTip(pointsHint);
    ui->lblpoints->setToolTip(pointsHint);
    QHeaderView* header = lst->header();
    // Only the name column stretches; the mark and point columns keep the fixed widths ApplyScale
    // gives them.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < headers.size(); ++c) {
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        lst->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    // The scale is applied again because ApplyScale sizes the columns by the column count just
    // set.
    ApplyScale(std::max(0.75, std::min(width() / 1280.0, height() / 800.0)));
}

int TGameformCricket::ColumnOf(int number) const
{
    // 15 maps to column 1 and 20 to column 6; the bull (25) maps to 7 only when it is played, and
    // any other number gives -1.
    if (number >= 15 && number <= 20)
        return number - 14;
    if (number == 25 && FNewGame && !Game().WithoutBullseye())
        return 7;
    return -1;
}

int TGameformCricket::ShownPoints(int points) const
{
    // In cut throat the figures are shown negative, so 40 points against a player read -40.
    return Game().CutThroat() ? -points : points;
}

int TGameformCricket::PointsColumn() const
{
    return ui->lstPlayersInGame->columnCount() - 1;
}

TCricketTile* TGameformCricket::Tile(int number) const
{
    switch (number) {
    case 15:
        return ui->img15;
    case 16:
        return ui->img16;
    case 17:
        return ui->img17;
    case 18:
        return ui->img18;
    case 19:
        return ui->img19;
    case 20:
        return ui->img20;
    case 25:
        return ui->imgB;
    default:
        return nullptr;
    }
}

void TGameformCricket::lstPlayersInGameDblClick()
{
    RemovePlayerOfCurrentRow(ui->lstPlayersInGame);
}

void TGameformCricket::LoadPlayerPictures(bool firstTime)
{
    ShowCurrentPicture(firstTime, ui->imgplayer, ui->pnlpicture, std::max(40, ui->pnlCurrent->width() / 2), true);
}

void TGameformCricket::updateGameDownFields()
{
    CricketGame& game = Game();
    const Playerclass& player = game.CurrentPlayerObject();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
    // The running score: the points so far and what the turn in progress adds.
    const int running = player.MyThrowList().Points() + game.GetCurrentThrowPoints();
    ui->lblpoints->setText(QString::number(ShownPoints(running)));
    const double mpr = player.MyThrowList().MPR();
    ui->lblAVG->setText(QLocale().toString(mpr, 'f', 2));
    // The marks-per-round figure is flagged good when it is above the player's AverageCountDown,
    // which selects the @good or @bad colour in the style sheet.
    SetStyleFlag(ui->lblAVG, "good", mpr > player.AverageCountDown());
    UpdateTiles();
}

void TGameformCricket::UpdateTiles()
{
    CricketGame& game = Game();
    const bool master = dynamic_cast<CricketGameMaster*>(&game) != nullptr;
    const int current = game.CurrentPlayer();
    const ThrowListClass& list = game.CurrentPlayerObject().MyThrowList();
    const Throwclass& turn = list.CurrentThrow();
    int dartsIn = 0;
    // Counts the darts already in this turn, 0 to 3, from the three hits of the current throw.
    for (int i = 1; i <= 3; ++i)
        dartsIn += turn.Hit(i).HitActive() ? 1 : 0;
    for (int number : game.HitArray) {
        TCricketTile* tile = Tile(number);
        if (!tile)
            continue;
        const int marks = std::min(3, list.GetHits(number, true));
        tile->SetMarks(marks);
        TCricketTile::State state = TCricketTile::State::NoScore;
        // Three marks show Normal, or Green when GetHitOpen(number, true) holds and, in the master
        // variant, the current player also has AllHitsClosed.
        if (marks == 3) {
            state = TCricketTile::State::Normal;
            if (game.GetHitOpen(number, true) && (!master || game.AllHitsClosed(current, true)))
                state = TCricketTile::State::Green;
        } else if (master) {
            // Master variant, fewer than three marks: an open number shows NoScore once two darts
            // are in and none of this turn hit it, or when GetHits(number, false) is exactly 2;
            // otherwise it shows Score. A number that is not open stays NoScore.
            if (game.GetHitOpen(number)) {
                if (dartsIn >= 2 && list.GetcurrentHits(number) == 0)
                    state = TCricketTile::State::NoScore;
                else
                    state
                        = list.GetHits(number, false) == 2 ? TCricketTile::State::NoScore : TCricketTile::State::Score;
            }
        } else if (game.GetHitOpen(number)) {
            state = TCricketTile::State::Score;
        }
        tile->SetState(state);
    }
}

void TGameformCricket::FillPlayerList()
{
    CricketGame& game = Game();
    QTreeWidget* lst = ui->lstPlayersInGame;
    const PlayerListClass& players = game.PlayerList();
    // Rows are trimmed from the end or appended until there is one per player, so the existing
    // items are reused.
    while (lst->topLevelItemCount() > players.Count())
        delete lst->takeTopLevelItem(lst->topLevelItemCount() - 1);
    while (lst->topLevelItemCount() < players.Count())
        lst->addTopLevelItem(new QTreeWidgetItem(lst));
    const int current = game.CurrentPlayer();
    const int running = game.CurrentPlayerObject().MyThrowList().Points() + game.GetCurrentThrowPoints();
    const int leader = game.LeadingPlayer();
    const int bestAverage = game.LeadingAveragePlayer();
    const int pointsColumn = PointsColumn();
    for (int i = 0; i < players.Count(); ++i) {
        const Playerclass& player = players.Get(i);
        const ThrowListClass& list = player.MyThrowList();
        QTreeWidgetItem* row = lst->topLevelItem(i);
        row->setText(0, Q(player.NickName()));
        for (int c = 1; c < pointsColumn; ++c) {
            // Column 1 to 6 map back to 15 to 20, and column 7 maps to 25. Column 7 is reached
            // only when the bull column exists; otherwise 7 is the points column and the loop
            // stops before it.
            const int number = c == 7 ? 25 : 14 + c;
            row->setText(c, QString());
            row->setData(c, CricketMarkDelegate::MarksRole, std::min(3, list.GetHits(number, true)));
        }
        // The current player's running score; the others' points after any cut
        // throat deduction of the turn in progress.
        const int points = i == current ? running : list.tmpPoints();
        row->setText(pointsColumn, QString::number(ShownPoints(points)));
        row->setTextAlignment(pointsColumn, Qt::AlignRight | Qt::AlignVCenter);
        QColor colour = SkinStyle::Current().text;
        // A player who leads and also has the best average gets the @good colour, because the
        // leader test comes first.
        if (i == leader)
            colour = SkinStyle::Current().good;
        else if (i == bestAverage)
            colour = SkinStyle::Current().bad;
        for (int c = 0; c < lst->columnCount(); ++c)
            row->setForeground(c, colour);
    }
}

void TGameformCricket::UpdateCheckoutFields()
{
    // No checkout in cricket; a double attempt holds for the next dart only.
    ShowDoubleAim();
}

void TGameformCricket::ShowDoubleAim()
{
    const QString aim = CurrentDoubleAim();
    if (aim.isEmpty())
        ui->lblDoubleThrow->setText(QString()); // unlike clear(), no repaint when already empty
    else
        ui->lblDoubleThrow->setText(T("strDoppelwurfauf") + u' ' + aim);
}

void TGameformCricket::RefreshPlayerList()
{
    FillPlayerList();
}

void TGameformCricket::AfterRedraw()
{
    // Keeps the list's selection on the player at the throw after each redraw.
    PlayerPanel().SelectRow(FNewGame->CurrentPlayer());
}

void TGameformCricket::ClearGameFields()
{
    ui->lbltotalPoints->clear();
    ui->lblrounds->clear();
    ui->lblpoints->clear();
    ui->lblDoubleThrow->clear();
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
}

void TGameformCricket::ApplyScale(double s)
{
    auto px = [s](double size) { return ScaledPixels(s, size); };
    const auto setFont = &SetFontPixels;
    // Fixed panel widths from the window's width: the board's place and size
    // never depend on names, pictures or figures.
    const int w = width();
    const int left = FCard->Fit(s, w, 0.185, 180);
    const int right = PlayerPanel().FitWidth(w, 0.33, 320);
    // The name width follows the card's fitted width, so it is recomputed on every scale.
    FNameWidth = CurrentPlayerCard::NameWidth(s, left);
    setFont(ui->lblAVG, px(40), true);
    setFont(ui->lblDoubleThrow, px(26), true);
    ui->lblDoubleThrow->setFixedHeight(px(36));
    for (TCricketTile* tile : { ui->img15, ui->img16, ui->img17, ui->img18, ui->img19, ui->img20, ui->imgB })
        tile->setFixedHeight(std::min(px(56), static_cast<int>(height() * 0.43 / 7)));
    PlayerPanel().Scale(s, 20, 16);
    ui->lstPlayersInGame->header()->setMinimumSectionSize(px(20));
    const int marksWidth = px(30);
    const int pointsWidth = px(56);
    const int columns = ui->lstPlayersInGame->columnCount();
    // Columns 1 up to the one before last hold marks; the last one is the points column, sized
    // only when there are more than two columns.
    for (int c = 1; c + 1 < columns; ++c)
        ui->lstPlayersInGame->setColumnWidth(c, marksWidth);
    if (columns > 2)
        ui->lstPlayersInGame->setColumnWidth(columns - 1, pointsWidth);
    // The dart (and aim) panels share what the board's column leaves them.
    Strip().FitColumn(s, w - 36 - left - (PlayerPanel().Shown() ? right : 0), FSettings.FKeepAim);
    // The name is shown again so that it is elided to the new FNameWidth.
    ShowCurrentName(ui->lblCurrent_Player, FNameWidth);
}

} // namespace ochebox
