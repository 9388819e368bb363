// The player overview: the view per game kind, figures and formats, sorting
// and its stored state, the seven-day rule, refreshes, reordering, and adding,
// editing and deleting players.
#include "shellfixture.h"

#include "shell/playerlistview.h"
#include "shell/playeroverview.h"
#include "shell/tfrmnewplayer.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

QStringList Column(const PlayerListView* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->RowCount(); ++i)
        texts << list->Row(i)->text(column);
    return texts;
}

QStringList Headers(const PlayerListView* list)
{
    QStringList texts;
    for (int i = 0; i < list->columnCount(); ++i)
        texts << list->headerItem()->text(i);
    return texts;
}

} // namespace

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
    void dragTwoRowsOntoAThird();
    void addEditDeletePlayers();
    void playerDialogRules();
    void pictureFileNameStaysInItsFolder_data();
    void pictureFileNameStaysInItsFolder();
};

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
    QCOMPARE(form.PlayerList()->Row(0)->text(0), QStringLiteral("Ann \"Annie\" A"));
}

void TestOverview::numberFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("below one") << 0.5 << ".5";
    QTest::newRow("two decimals") << 45.678 << "45.68";
    QTest::newRow("whole") << 60.0 << "60";
    QTest::newRow("trailing zero") << 12.10 << "12.1";
    QTest::newRow("rounds to zero") << 0.001 << "0";
}

void TestOverview::numberFormats()
{
    QFETCH(double, value);
    QFETCH(QString, decimal);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(PlayerOverview::FormatDecimal(value), decimal);
    QCOMPARE(PlayerOverview::FormatRate(0, 0), QStringLiteral("0"));
    QCOMPARE(PlayerOverview::FormatRate(7, 20), QStringLiteral("35% (7/20)"));
}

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
    QCOMPARE(row, (QStringList { "4", "3", "75", "0", ".13", "140", "17.1", "121", "30% (9/30)" }));
    QCOMPARE(list->Row(0)->AverageCountDown501(), 47.6);
    QCOMPARE(list->Row(0)->Player().AverageCountDown(), 51.3);
    QCOMPARE(Headers(list).mid(1, 3), (QStringList { f.Text("Spiele"), f.Text("Gewonnen"), "%" }));
}

void TestOverview::sortingAndItsStoredState()
{
    ShellFixture f;
    f.db.Add("Bob", "B", "X").games = 5;
    f.db.Add("ann", "A", "X").games = 12;
    f.db.Add("Cid", "C", "X").games = 7;
    auto& form = f.Create();
    auto* list = form.PlayerList();
    // First build without a stored state: the player column, descending.
    QCOMPARE(Column(list, 0), (QStringList { "Cid \"C\" X", "Bob \"B\" X", "ann \"A\" X" }));
    form.Overview().ColumnClick(1);
    QCOMPARE(Column(list, 1), (QStringList { "5", "7", "12" }));
    form.Overview().ColumnClick(1);
    QCOMPARE(Column(list, 1), (QStringList { "12", "7", "5" }));
    QCOMPARE(form.Overview().CurrentSortdirection(), 1);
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
    WriteOptions(f.folder, { { "overviewout_Sortdirection", "0" } }, "columnsize");
    QCOMPARE(Column(f.Create().PlayerList(), 1), (QStringList { "5", "7", "12" }));
}

void TestOverview::sortTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("text ignores case") << int(SortType::Text) << "ann"
                                       << "Bob" << -1;
    QTest::newRow("integer not text") << int(SortType::Integer) << "9"
                                      << "10" << -1;
    QTest::newRow("integer unreadable is 0") << int(SortType::Integer) << "x"
                                             << "1" << -1;
    QTest::newRow("decimal below one") << int(SortType::Decimal) << ".5"
                                       << "0" << 1;
    QTest::newRow("decimal close") << int(SortType::Decimal) << "45.1"
                                   << "45.2" << -1;
    QTest::newRow("rate by percent") << int(SortType::Rate) << "9% (9/100)"
                                     << "35% (7/20)" << -1;
    QTest::newRow("rate equal") << int(SortType::Rate) << "35% (7/20)"
                                << "35% (14/40)" << 0;
    QTest::newRow("empty figure lowest") << int(SortType::Decimal) << ""
                                         << "0" << -1;
}

void TestOverview::sortTypes()
{
    QFETCH(int, type);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    QLocale::setDefault(QLocale::c());
    const int got = CompareByType(a, b, SortType(type));
    QCOMPARE((got > 0) - (got < 0), sign);
    const int back = CompareByType(b, a, SortType(type));
    QCOMPARE((back > 0) - (back < 0), -sign);
}

void TestOverview::sevenDayRule()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "showallplayers", "0" } });
    auto& recent = f.db.Add("Recent", "R", "X");
    recent.dates = { f.now - 20, f.now - 2 };
    f.db.Add("Old", "O", "X").dates = { f.now - 8 };
    f.db.Add("None", "N", "X");
    auto& form = f.Create();
    QCOMPARE(Column(form.PlayerList(), 0), QStringList { "Recent \"R\" X" });
    auto* showAll = form.findChild<QCheckBox*>(QStringLiteral("chkshowall"));
    QTest::mouseClick(showAll, Qt::LeftButton);
    QCOMPARE(form.PlayerList()->RowCount(), 3);
}

void TestOverview::norefreshCountsFromTheFirstStart()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "norefresh", "1" } });
    f.db.Add("Ann", "A", "X").games = 2;
    auto& form = f.Create();
    QCOMPARE(form.PlayerList()->Row(0)->text(1), QStringLiteral("2"));
    f.db.players[0].second.games = 3;
    form.RefreshPlayerlist(); // after a game: left as it is
    QCOMPARE(form.PlayerList()->Row(0)->text(1), QStringLiteral("2"));
    form.FillPlayerOverview(true, false); // the refresh button
    QCOMPARE(form.PlayerList()->Row(0)->text(1), QStringLiteral("3"));
}

void TestOverview::dragTwoRowsOntoAThird()
{
    ShellFixture f;
    for (const char* name : { "A", "B", "C", "D" })
        f.db.Add(name, name, name);
    auto& form = f.Create();
    auto* list = form.PlayerList();
    form.Overview().ColumnClick(0); // ascending: A B C D
    form.Overview().ColumnClick(0);
    form.Overview().ColumnClick(0);
    QCOMPARE(Column(list, 0).join(QString()).remove(QLatin1Char('"')).remove(QLatin1Char(' ')), "AAABBBCCCDDD");
    list->Row(0)->SetTicked(true);
    list->MoveRows({ 0, 3 }, 2); // A and D before C
    QStringList names;
    for (int i = 0; i < list->RowCount(); ++i)
        names << QString::fromStdString(list->Row(i)->Player().VorName());
    QCOMPARE(names, (QStringList { "B", "A", "D", "C" }));
    QVERIFY(list->Row(1)->Ticked());
    list->MoveRows({ 0 }, -1); // below the last row: appended
    QCOMPARE(QString::fromStdString(list->Row(3)->Player().VorName()), QStringLiteral("B"));
}

void TestOverview::addEditDeletePlayers()
{
    ShellFixture f;
    auto& form = f.Create();
    // Add: the first name stands in for a missing nickname.
    f.dialogs.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtVor"))->setText(QStringLiteral("Ann"));
        d.findChild<QLineEdit*>(QStringLiteral("edtNach"))->setText(QStringLiteral("Smith"));
        return int(QDialog::Rejected);
    };
    form.AddNewPlayer();
    QCOMPARE(f.db.players.size(), std::size_t(1));
    QCOMPARE(f.db.players[0].second.names.NickName, std::string("Ann"));
    QCOMPARE(form.PlayerList()->RowCount(), 1);
    // Nothing entered: nothing stored.
    f.dialogs.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    form.AddNewPlayer();
    QCOMPARE(f.dialogs.messages, QStringList { f.Text("StrLeiderNichtGenügen") });
    QCOMPARE(f.db.players.size(), std::size_t(1));
    // Edit and delete need a selected row.
    f.dialogs.messages.clear();
    form.EditPlayer();
    form.DeletePlayer();
    QCOMPARE(f.dialogs.messages, (QStringList { f.Text("StrBitteErstEinenSpi"), f.Text("StrBitteErstEinenSpi") }));
    form.PlayerList()->Row(0)->setSelected(true);
    QString shownNick;
    f.dialogs.onDialog = [&shownNick](QDialog& d) -> int {
        shownNick = d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->text();
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("Annie"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    form.EditPlayer();
    QCOMPARE(shownNick, QStringLiteral("Ann"));
    QCOMPARE(f.db.players[0].second.names.NickName, std::string("Annie"));
    QCOMPARE(form.PlayerList()->Row(0)->text(0), QStringLiteral("Ann \"Annie\" Smith"));
    form.PlayerList()->Row(0)->setSelected(true);
    f.dialogs.answers = { mrNo };
    form.DeletePlayer();
    QCOMPARE(f.db.players.size(), std::size_t(1));
    form.PlayerList()->Row(0)->setSelected(true);
    f.dialogs.answers = { mrYes };
    form.DeletePlayer();
    QVERIFY(f.db.players.empty());
    QCOMPARE(form.PlayerList()->RowCount(), 0);
}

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
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A bitmap is stored under nickname + ".jpg".
    const QString source = QStringLiteral(OCHEBOX_TEST_TMP "/picture.bmp");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(source, "BMP"));
    dialog.SetNames(QStringLiteral("Ann"), QString(), QStringLiteral("Annie"));
    dialogs.chosenFile = source;
    QVERIFY(dialog.ChoosePicture());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("Annie.jpg")));
    // The remote box enables the address edits.
    auto* ip = dialog.findChild<QLineEdit*>(QStringLiteral("edtIP"));
    QVERIFY(!ip->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("chkRemote"))->setChecked(true);
    QVERIFY(ip->isEnabled());
    dialog.OkClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.sNickname(), QStringLiteral("Annie"));
}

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
    QVERIFY(
        !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.')));
}

QTEST_MAIN(TestOverview)
#include "test_overview.moc"
