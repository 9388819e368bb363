// The player overview: the view per game kind, figures and formats, sorting
// and its stored state, the seven-day rule, refreshes, reordering, and adding,
// editing and deleting players.
#include "shellfixture.h"

#include "shell/playerlistview.h"
#include "shell/playeroverview.h"
#include "shell/tfrmnewplayer.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// Reads one column top to bottom in the current display order, so a comparison checks sorting as
// well as content.
QStringList Column(const PlayerListView* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->RowCount(); ++i)
        texts << list->Row(i)->text(column);
    return texts;
}

// Collects the caption of every column from the header item.
QStringList Headers(const PlayerListView* list)
{
    QStringList texts;
    for (int i = 0; i < list->columnCount(); ++i)
        texts << list->headerItem()->text(i);
    return texts;
}

} // namespace

// Each slot builds its own ShellFixture, with a fresh data folder, player store and fake dialogs,
// so stored options and ticks never leak from one test into the next.
class TestOverview : public QObject {
    Q_OBJECT
private slots:
    void viewPerGameKind_data();
    void viewPerGameKind();
    void numberFormats_data();
    void numberFormats();
    void outViewFiguresAndAverages();
    void sortingAndItsStoredState();
    void sortTypes_data();
    void sortTypes();
    void sevenDayRule();
    void norefreshCountsFromTheFirstStart();
    void periodStartsAtMidnightOfThePickedDay();
    void dragTwoRowsOntoAThird();
    void addEditDeletePlayers();
    void playerDialogRules();
    void pictureFileNameStaysInItsFolder_data();
    void pictureFileNameStaysInItsFolder();
    void displayNameTakenIsRefused();
    void oneNicknameInTwoCasesNeverPlaysOneGame();
    void ticksOutliveARebuild();
    void noFigureShowsADash();
    void tickingLeavesTheSelection();
    void everyColumnSaysWhatItCounts();
};

// Each row gives a catalogue game number passed to SetGame, the view it must select and that
// view's column count. Several games share one view, for example three games use the 10-column out
// view.
void TestOverview::viewPerGameKind_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("columns");
    QTest::newRow("301 double out") << 3 << "overviewout" << 10;
    QTest::newRow("Las Vegas") << 34 << "overviewout" << 10;
    QTest::newRow("501 vs computer") << 12 << "overviewout" << 10;
    QTest::newRow("Cricket") << 5 << "overviewcricket" << 5;
    QTest::newRow("Cricket training") << 16 << "overviewcricket" << 5;
    QTest::newRow("Shanghai") << 9 << "overviewshanghai" << 4;
    QTest::newRow("Highscore") << 31 << "overviewhighsplit" << 7;
    QTest::newRow("Splitscore") << 32 << "overviewhighsplit" << 7;
    QTest::newRow("Bob's 27") << 33 << "overviewbobs27" << 6;
    QTest::newRow("Round the Board") << 10 << "overviewothers" << 4;
    QTest::newRow("CheckOut Spiel") << 26 << "overviewothers" << 4;
}

// The first column shows the second argument given to Add, "Annie", while its tooltip joins the
// first and third, "Ann A".
void TestOverview::viewPerGameKind()
{
    QFETCH(int, game);
    QFETCH(QString, view);
    QFETCH(int, columns);
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    auto& form = f.Create();
    form.SetGame(game);
    QCOMPARE(form.Overview().CurrentView(), view);
    QCOMPARE(form.PlayerList()->columnCount(), columns);
    QCOMPARE(form.PlayerList()->headerItem()->text(0), f.Text("strSpieler"));
    QCOMPARE(form.PlayerList()->RowCount(), 1);
    QCOMPARE(form.PlayerList()->Row(0)->text(0), QStringLiteral("Annie"));
    QCOMPARE(form.PlayerList()->Row(0)->toolTip(0), QStringLiteral("Ann A"));
}

// Decimals keep at most two places and drop trailing zeros: a third becomes "0.33", 12.10 becomes
// "12.1", and 0.001 rounds down to "0".
void TestOverview::numberFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("below one") << 0.5 << "0.5";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.33";
    QTest::newRow("two decimals") << 45.678 << "45.68";
    QTest::newRow("whole") << 60.0 << "60";
    QTest::newRow("trailing zero") << 12.10 << "12.1";
    QTest::newRow("rounds to zero") << 0.001 << "0";
}

void TestOverview::numberFormats()
{
    QFETCH(double, value);
    QFETCH(QString, decimal);
    // The C locale is set so the expected decimal point is '.' on any machine.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(PlayerOverview::FormatDecimal(value), decimal);
    // A rate with no attempts shows a dash rather than dividing by zero; 7 of 20 gives "35%
    // (7/20)".
    QCOMPARE(PlayerOverview::FormatRate(0, 0), QStringLiteral("-"));
    QCOMPARE(PlayerOverview::FormatRate(7, 20), QStringLiteral("35% (7/20)"));
}

// Fills every figure of one player and reads the out view's row cell by cell, then checks which
// 501 average the row reports.
void TestOverview::outViewFiguresAndAverages()
{
    QLocale::setDefault(QLocale::c());
    ShellFixture f;
    auto& p = f.db.Add("Ann", "Annie", "A");
    p.games = 4;
    p.won = 3;
    p.weighted = 0.5;
    p.bestThrow = 140;
    p.average = 51.3;
    p.ppd = 17.1;
    p.bestCheckout = 121;
    // Shown as "30% (9/30)", so the pair lists attempts first and hits second.
    p.rate = { 30, 9 };
    // No 501 double-out average: the one of "501 gegen Computer" counts.
    p.averageByType[CatalogueGameType(4)] = 0.0;
    p.averageByType[CatalogueGameType(12)] = 47.6;
    auto& form = f.Create();
    form.SetGame(3);
    const auto* list = form.PlayerList();
    QStringList row;
    for (int c = 1; c < list->columnCount(); ++c)
        row << list->Row(0)->text(c);
    // "75" is 3 won of 4 games in percent; "30% (9/30)" comes from the rate pair.
    QCOMPARE(row, (QStringList { "4", "3", "75", "0", "0.13", "140", "17.1", "121", "30% (9/30)" }));
    QCOMPARE(list->Row(0)->AverageCountDown501(), 47.6);
    // The player's own count-down average stays 51.3; only the row's 501 figure takes the
    // fallback.
    QCOMPARE(list->Row(0)->Player().AverageCountDown(), 51.3);
    QCOMPARE(Headers(list).mid(1, 3), (QStringList { f.Text("Spiele"), f.Text("Gewonnen"), "%" }));
}

// Checks that a header click sorts, that a second click reverses the order, and that the column
// and direction survive closing the form through options.ini.
void TestOverview::sortingAndItsStoredState()
{
    ShellFixture f;
    f.db.Add("Bob", "B", "X").games = 5;
    f.db.Add("ann", "A", "X").games = 12;
    f.db.Add("Cid", "C", "X").games = 7;
    auto& form = f.Create();
    auto* list = form.PlayerList();
    // First build without a stored state: the player column, A to Z.
    QCOMPARE(Column(list, 0), (QStringList { "A", "B", "C" }));
    // The first click on the games column sorts ascending; the second turns it to descending,
    // which CurrentSortdirection reports as 1.
    form.Overview().ColumnClick(1);
    QCOMPARE(Column(list, 1), (QStringList { "5", "7", "12" }));
    form.Overview().ColumnClick(1);
    QCOMPARE(Column(list, 1), (QStringList { "12", "7", "5" }));
    QCOMPARE(form.Overview().CurrentSortdirection(), 1);
    // Destroying the form writes the sort state, keyed by the view name "overviewout", into the
    // "columnsize" section.
    form.close();
    f.form.reset();
    IniFile ini;
    ini.Load((f.folder + QStringLiteral("options.ini")).toStdString());
    QCOMPARE(ini.ReadInteger("columnsize", "overviewout_Sortcolumn", -1), 1LL);
    QCOMPARE(ini.ReadInteger("columnsize", "overviewout_Sortdirection", -1), 1LL);
    // Read back: still column 1 descending; a stored 0 gives ascending.
    auto& again = f.Create();
    QCOMPARE(Column(again.PlayerList(), 1), (QStringList { "12", "7", "5" }));
    again.close();
    f.form.reset();
    // Only the direction is overwritten; the stored column 1 still applies, now ascending.
    WriteOptions(f.folder, { { "overviewout_Sortdirection", "0" } }, "columnsize");
    QCOMPARE(Column(f.Create().PlayerList(), 1), (QStringList { "5", "7", "12" }));
}

// Each row gives two cell texts, a sort type and the expected sign of comparing a with b.
void TestOverview::sortTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("text ignores case") << int(SortType::Text) << "ann"
                                       << "Bob" << -1;
    // Read as text, "10" would sort before "9"; read as integers, 9 comes first.
    QTest::newRow("integer not text") << int(SortType::Integer) << "9"
                                      << "10" << -1;
    QTest::newRow("integer unreadable is 0") << int(SortType::Integer) << "x"
                                             << "1" << -1;
    QTest::newRow("decimal below one") << int(SortType::Decimal) << ".5"
                                       << "0" << 1;
    QTest::newRow("decimal close") << int(SortType::Decimal) << "45.1"
                                   << "45.2" << -1;
    // Rates compare by percent: 9% sorts below 35% even though 9 hits outnumber 7.
    QTest::newRow("rate by percent") << int(SortType::Rate) << "9% (9/100)"
                                     << "35% (7/20)" << -1;
    // 7/20 and 14/40 are both 35%, so they compare equal.
    QTest::newRow("rate equal") << int(SortType::Rate) << "35% (7/20)"
                                << "35% (14/40)" << 0;
    QTest::newRow("empty figure lowest") << int(SortType::Decimal) << ""
                                         << "0" << -1;
}

// Each case is checked in both orders, so the comparison must be antisymmetric.
void TestOverview::sortTypes()
{
    QFETCH(int, type);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    QLocale::setDefault(QLocale::c());
    const int got = CompareByType(a, b, SortType(type));
    // (got > 0) - (got < 0) maps any int to -1, 0 or 1, so only the sign has to match.
    QCOMPARE((got > 0) - (got < 0), sign);
    const int back = CompareByType(b, a, SortType(type));
    QCOMPARE((back > 0) - (back < 0), -sign);
}

// With showallplayers at 0, only a player with a game date in the last seven days is listed:
// Recent played 2 days ago, Old 8 days ago, None never. Ticking "show all" lists all three.
void TestOverview::sevenDayRule()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "showallplayers", "0" } });
    auto& recent = f.db.Add("Recent", "R", "X");
    recent.dates = { f.now - 20, f.now - 2 };
    f.db.Add("Old", "O", "X").dates = { f.now - 8 };
    f.db.Add("None", "N", "X");
    auto& form = f.Create();
    QCOMPARE(Column(form.PlayerList(), 0), QStringList { "R" });
    auto* showAll = form.findChild<QCheckBox*>(QStringLiteral("chkshowall"));
    QTest::mouseClick(showAll, Qt::LeftButton);
    QCOMPARE(form.PlayerList()->RowCount(), 3);
}

// With norefresh set, the figures stay as they were read at start-up: a refresh after a game keeps
// the old 2, and only the refresh button's FillPlayerOverview(true, false) reads the store again
// and shows 3.
void TestOverview::norefreshCountsFromTheFirstStart()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "norefresh", "1" } });
    f.db.Add("Ann", "A", "X").games = 2;
    auto& form = f.Create();
    QCOMPARE(form.PlayerList()->Row(0)->text(1), QStringLiteral("2"));
    // This changes the store behind the form, as a finished game would.
    f.db.players[0].second.games = 3;
    form.RefreshPlayerlist(); // after a game: left as it is
    QCOMPARE(form.PlayerList()->Row(0)->text(1), QStringLiteral("2"));
    form.FillPlayerOverview(true, false); // the refresh button
    QCOMPARE(form.PlayerList()->Row(0)->text(1), QStringLiteral("3"));
}

// The picker keeps the moment the program last closed; the games of that
// day before that moment still count.
void TestOverview::periodStartsAtMidnightOfThePickedDay()
{
    ShellFixture f;
    f.db.Add("Ann", "A", "X").games = 2;
    auto& form = f.Create();
    auto* picker = form.findChild<QDateTimeEdit*>(QStringLiteral("dtpStart"));
    QVERIFY(picker);
    // The time of 21:30 is dropped: the period handed to the store starts at the day number of the
    // picked date.
    picker->setDateTime(QDateTime(QDate(2026, 6, 14), QTime(21, 30)));
    form.FillPlayerOverview(true, false);
    QCOMPARE(f.db.lastFrom, EncodeDayNumber(2026, 6, 14));
}

// Checks that moving rows keeps their tick and that a target of -1 appends at the end.
void TestOverview::dragTwoRowsOntoAThird()
{
    ShellFixture f;
    for (const char* name : { "A", "B", "C", "D" })
        f.db.Add(name, name, name);
    auto& form = f.Create();
    auto* list = form.PlayerList();
    form.Overview().ColumnClick(0); // descending, then back to ascending: A B C D
    form.Overview().ColumnClick(0);
    QCOMPARE(Column(list, 0).join(QString()), "ABCD");
    // Row 0 holds A here; ticking it checks that the tick moves with A.
    list->Row(0)->SetTicked(true);
    list->MoveRows({ 0, 3 }, 2); // A and D before C
    QStringList names;
    for (int i = 0; i < list->RowCount(); ++i)
        names << QString::fromStdString(list->Row(i)->Player().VorName());
    // A and D leave their places and go before C, so B moves up to the top: B, A, D, C. A, now at
    // row 1, is still ticked.
    QCOMPARE(names, (QStringList { "B", "A", "D", "C" }));
    QVERIFY(list->Row(1)->Ticked());
    list->MoveRows({ 0 }, -1); // below the last row: appended
    QCOMPARE(QString::fromStdString(list->Row(3)->Player().VorName()), QStringLiteral("B"));
}

// Walks through adding with OK, Cancel and Escape, then editing and deleting with and without a
// selected row, checking the store, the list and every message.
void TestOverview::addEditDeletePlayers()
{
    ShellFixture f;
    auto& form = f.Create();
    // Add: the first name alone becomes the display name.
    f.dialogs.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtVor"))->setText(QStringLiteral("Ann"));
        d.findChild<QLineEdit*>(QStringLiteral("edtNach"))->setText(QStringLiteral("Smith"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    // AddNewPlayer runs the player dialog through the fake's onDialog hook, which fills the fields
    // and presses OK.
    form.AddNewPlayer();
    QCOMPARE(f.db.players.size(), std::size_t(1));
    QCOMPARE(f.db.players[0].second.names.NickName, std::string("Ann"));
    QCOMPARE(form.PlayerList()->RowCount(), 1);
    QVERIFY(f.dialogs.messages.isEmpty());
    // Cancel (or Esc), with or without names: nothing stored, nothing said.
    for (const QString& typed : { QString(), QStringLiteral("Bob") }) {
        f.dialogs.onDialog = [typed](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("edtVor"))->setText(typed);
            d.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            return d.result();
        };
        form.AddNewPlayer();
    }
    // Escape rejects the dialog exactly as Cancel does.
    f.dialogs.onDialog = [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    form.AddNewPlayer();
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.db.players.size(), std::size_t(1));
    // Edit and delete need a selected row.
    f.dialogs.messages.clear();
    form.EditPlayer();
    form.DeletePlayer();
    // Both actions refuse with the same message while no row is selected.
    QCOMPARE(f.dialogs.messages, (QStringList { f.Text("StrBitteErstEinenSpi"), f.Text("StrBitteErstEinenSpi") }));
    form.PlayerList()->Row(0)->setSelected(true);
    QString shownNick;
    // The edit dialog opens filled with the stored nickname, recorded here before it is replaced.
    f.dialogs.onDialog = [&shownNick](QDialog& d) -> int {
        shownNick = d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->text();
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("Annie"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    form.EditPlayer();
    QCOMPARE(shownNick, QStringLiteral("Ann"));
    QCOMPARE(f.db.players[0].second.names.NickName, std::string("Annie"));
    QCOMPARE(form.PlayerList()->Row(0)->text(0), QStringLiteral("Annie"));
    form.PlayerList()->Row(0)->setSelected(true);
    // The queued mrNo answers the delete question, so the player stays.
    f.dialogs.answers = { mrNo };
    form.DeletePlayer();
    // The question names whom it deletes.
    QVERIFY2(f.dialogs.messages.last().contains(QStringLiteral("Annie"))
            && f.dialogs.messages.last().contains(QStringLiteral("Ann Smith")),
        qPrintable(f.dialogs.messages.last()));
    QCOMPARE(f.db.players.size(), std::size_t(1));
    form.PlayerList()->Row(0)->setSelected(true);
    // With mrYes the player leaves both the store and the list.
    f.dialogs.answers = { mrYes };
    form.DeletePlayer();
    QVERIFY(f.db.players.empty());
    QCOMPARE(form.PlayerList()->RowCount(), 0);
}

// Builds the player dialog directly, without the start screen, to test its own rules.
void TestOverview::playerDialogRules()
{
    const QString folder = FreshDataFolder() + QStringLiteral("pictures/");
    FakeDialogs dialogs;
    Translate tr("German", QStringLiteral(OCHEBOX_SOURCE_DATA_DIR).toStdString());
    TfrmNewPlayer dialog(folder, &tr, dialogs);
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(tr.GetTranslation("StrPlayer")));
    // OK and the picture need a nickname.
    dialog.OkClick();
    QVERIFY(!dialog.ChoosePicture());
    // One message for each refused action: OK, then the picture.
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A bitmap is stored under nickname + ".jpg".
    const QString source = QStringLiteral(OCHEBOX_TEST_TMP "/picture.bmp");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(source, "BMP"));
    // The third argument becomes the nickname, as sNickname confirms at the end.
    dialog.SetNames(QStringLiteral("Ann"), QString(), QStringLiteral("Annie"));
    dialogs.chosenFile = source;
    QVERIFY(dialog.ChoosePicture());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("Annie.jpg")));
    // A PNG is offered too, and stored (and shown) under the same name.
    const QString png = QStringLiteral(OCHEBOX_TEST_TMP "/picture.png");
    image.fill(Qt::blue);
    QVERIFY(image.save(png, "PNG"));
    dialogs.chosenFile = png;
    QVERIFY(dialog.ChoosePicture());
    // The PNG overwrites the same "Annie.jpg", so its centre pixel turns from red to blue.
    QCOMPARE(QImage(folder + QStringLiteral("Annie.jpg")).pixelColor(4, 4), QColor(Qt::blue));
    // The remote box enables the address edits.
    auto* ip = dialog.findChild<QLineEdit*>(QStringLiteral("edtIP"));
    QVERIFY(!ip->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("chkRemote"))->setChecked(true);
    QVERIFY(ip->isEnabled());
    dialog.OkClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.sNickname(), QStringLiteral("Annie"));
}

// Slashes, backslashes and colons become '_' and leading dots are stripped; a name left empty
// becomes "_". For example, "../../etc/passwd" becomes ".._.._etc_passwd", then "_.._etc_passwd".
void TestOverview::pictureFileNameStaysInItsFolder_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "Annie"
                           << "Annie.jpg";
    QTest::newRow("umlaut and blank") << "Jörg M"
                                      << "Jörg M.jpg";
    QTest::newRow("parent folder") << "../../etc/passwd"
                                   << "_.._etc_passwd.jpg";
    QTest::newRow("backslash and colon") << "C:\\x"
                                         << "C__x.jpg";
    QTest::newRow("only dots") << ".."
                               << "_.jpg";
    QTest::newRow("leading dot") << ".hidden"
                                 << "hidden.jpg";
}

void TestOverview::pictureFileNameStaysInItsFolder()
{
    QFETCH(QString, nickname);
    QFETCH(QString, file);
    const QString name = TfrmNewPlayer::PictureFileName(nickname);
    QCOMPARE(name, file);
    // Whatever the nickname, the file name can hold no path separator and cannot start with a dot.
    QVERIFY(
        !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.')));
}

// Checks that a nickname already taken, compared without case, is refused both when adding and
// when editing, while a player may keep its own.
void TestOverview::displayNameTakenIsRefused()
{
    ShellFixture f;
    f.db.Add("Ann", "Ann", "Smith");
    f.db.Add("Bob", "Bob", "Jones");
    auto& form = f.Create();
    // A second "ann" (the store compares names without regard to case): refused,
    // the dialog stays open and nothing is stored.
    bool stayedOpen = false;
    f.dialogs.onDialog = [&stayedOpen](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("ann"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        // The result is read right after OK, before reject closes the dialog, to see whether OK
        // accepted it.
        stayedOpen = d.result() != QDialog::Accepted;
        // The dialog is rejected so that its exec returns.
        d.reject();
        return d.result();
    };
    form.AddNewPlayer();
    QVERIFY(stayedOpen);
    QCOMPARE(f.dialogs.messages, QStringList { f.Text("StrAnzeigenameVergeben").arg(QStringLiteral("ann")) });
    QCOMPARE(f.db.players.size(), std::size_t(2));
    // Editing a player may keep its own name, not take another's.
    form.PlayerList()->setCurrentItem(form.PlayerList()->Row(0));
    f.dialogs.messages.clear();
    f.dialogs.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtNach"))->setText(QStringLiteral("Smythe"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    form.EditPlayer();
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.db.players[0].second.names.NachName, std::string("Smythe"));
    // "BOB" matches Bob's nickname without case; the result is read before reject and the stored
    // nickname stays "Ann".
    f.dialogs.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("BOB"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        const int result = d.result();
        d.reject();
        return result;
    };
    form.PlayerList()->setCurrentItem(form.PlayerList()->Row(0));
    form.EditPlayer();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.db.players[0].second.names.NickName, std::string("Ann"));
}

void TestOverview::oneNicknameInTwoCasesNeverPlaysOneGame()
{
    // A file made before names were compared without case may hold "Kim" and
    // "KIM"; a club server would take them for one player.
    ShellFixture f;
    f.db.Add("Kim", "Kim", "A");
    f.db.Add("Kim", "KIM", "B");
    f.db.Add("Jörg", "Jörg", "C");
    f.db.Add("Jörg", "JÖRG", "D");
    auto& form = f.Create();
    // Each pass ticks exactly two rows, rows 0 and 1, then rows 2 and 3, and clears every other
    // tick.
    for (const auto& [first, second] : { std::pair { 0, 1 }, std::pair { 2, 3 } }) {
        for (int row = 0; row < 4; ++row)
            f.Tick(row, row == first || row == second);
        f.dialogs.messages.clear();
        // Starting is refused: no game screen is shown, and one message names the player of either
        // ticked row.
        form.ActDefaultExecute();
        QVERIFY(f.screens.shown.empty());
        QCOMPARE(f.dialogs.messages.size(), 1);
        const QString said = f.dialogs.messages.front();
        QVERIFY(!f.Text("StrSpielerDoppelt").isEmpty());
        QVERIFY2(said == f.Text("StrSpielerDoppelt").arg(form.PlayerList()->Row(first)->text(0))
                || said == f.Text("StrSpielerDoppelt").arg(form.PlayerList()->Row(second)->text(0)),
            qPrintable(said));
    }
    // Different names play.
    for (int row = 0; row < 4; ++row)
        f.Tick(row, row == 0 || row == 2);
    f.dialogs.messages.clear();
    // Ticking rows 0 and 2 starts one game screen.
    form.ActDefaultExecute();
    QCOMPARE(f.screens.shown.size(), std::size_t(1));
}

// Checks that ticks are restored after the overview is rebuilt, both by the refresh button and by
// adding a player.
void TestOverview::ticksOutliveARebuild()
{
    ShellFixture f;
    f.db.Add("Ann", "Ann", "A");
    f.db.Add("Bob", "Bob", "B");
    f.db.Add("Cid", "Cid", "C");
    auto& form = f.Create();
    f.Tick(0);
    f.Tick(2);
    // Lists the first-column text of each ticked row, in list order.
    const auto ticked = [&form] {
        QStringList nicks;
        for (PlayerRow* row : form.PlayerList()->TickedRows())
            nicks << row->text(0);
        return nicks;
    };
    QCOMPARE(ticked(), (QStringList { "Ann", "Cid" }));
    // The refresh button and adding a player rebuild the overview; the ticks stay.
    form.findChild<QToolButton*>(QStringLiteral("btnRefresh"))->click();
    QCOMPARE(ticked(), (QStringList { "Ann", "Cid" }));
    f.dialogs.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("Dan"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    form.AddNewPlayer();
    QCOMPARE(form.PlayerList()->RowCount(), 4);
    QCOMPARE(ticked(), (QStringList { "Ann", "Cid" }));
}

// Checks that a player with no figures shows "-" in every figure column, sorts below any figure,
// and shows dashes in the aim view too.
void TestOverview::noFigureShowsADash()
{
    QLocale::setDefault(QLocale::c());
    ShellFixture f;
    auto& played = f.db.Add("Ann", "Ann", "A");
    played.games = 2;
    played.won = 1;
    played.rate = { 4, 1 };
    f.db.Add("Bob", "Bob", "B");
    auto& form = f.Create();
    form.SetGame(3);
    auto* list = form.PlayerList();
    const auto figures = [list](int row) {
        QStringList cells;
        for (int c = 1; c < list->columnCount(); ++c)
            cells << list->Row(row)->text(c);
        return cells;
    };
    QCOMPARE(list->Row(1)->text(0), QStringLiteral("Bob"));
    // Bob has no games, so all nine figure columns of the out view show "-".
    QCOMPARE(figures(1), QStringList(9, QStringLiteral("-")));
    QCOMPARE(figures(0).first(), QStringLiteral("2"));
    // The rate pair {4, 1} gives 1 of 4, shown as "25% (1/4)".
    QCOMPARE(figures(0).last(), QStringLiteral("25% (1/4)"));
    // Sorting by a figure puts the player without one below every figure.
    form.Overview().ColumnClick(1);
    // Ascending by games puts Bob's dash below Ann's 2.
    QCOMPARE(Column(list, 0), (QStringList { "Bob", "Ann" }));
    // The aim view: no darts thrown, no figures.
    form.SetGame(10);
    QCOMPARE(figures(1), QStringList(3, QStringLiteral("-")));
}

// The form is really shown, because the clicks need laid-out rows and real item rectangles.
void TestOverview::tickingLeavesTheSelection()
{
    ShellFixture f;
    f.db.Add("Ann", "Ann", "A");
    f.db.Add("Bob", "Bob", "B");
    auto& form = f.Create();
    auto* list = form.PlayerList();
    form.resize(1024, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    list->setCurrentItem(list->Row(0));
    QVERIFY(list->Row(0)->isSelected());
    // A click on Bob's box ticks Bob; Ann stays the selected player.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->Row(1));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // The style computes where the check box sits inside Bob's row, so the click lands on the box
    // whatever the platform style.
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QVERIFY(list->Row(1)->Ticked());
    QVERIFY(list->Row(0)->isSelected());
    QVERIFY(!list->Row(1)->isSelected());
    QCOMPARE(list->SelectedRow(), list->Row(0));
    // A click on the name selects as before.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->Row(1)).center());
    QCOMPARE(list->SelectedRow(), list->Row(1));
    QVERIFY(list->Row(1)->Ticked());
}

// In both languages, each header column of the six views (out, cricket, Shanghai, high/split,
// Bob's 27 and others) must carry a tooltip. A failure names the language, game, column and
// caption.
void TestOverview::everyColumnSaysWhatItCounts()
{
    for (const char* language : { "German", "English" }) {
        ShellFixture f;
        WriteOptions(f.folder, { { "language", language } });
        f.db.Add("Ann", "Ann", "A");
        auto& form = f.Create();
        for (int game : { 3, 5, 9, 31, 33, 10 }) {
            form.SetGame(game);
            auto* header = form.PlayerList()->headerItem();
            for (int c = 0; c < form.PlayerList()->columnCount(); ++c)
                QVERIFY2(!header->toolTip(c).isEmpty(), qPrintable(QStringLiteral("%1 game %2 column %3: %4")
                                                                        .arg(QLatin1String(language))
                                                                        .arg(game)
                                                                        .arg(c)
                                                                        .arg(header->text(c))));
        }
    }
}

// QTEST_MAIN creates the application object and runs every private slot of TestOverview.
QTEST_MAIN(TestOverview)
#include "test_overview.moc"
