// The start-up with a database it cannot write, games kept from an earlier
// failure, an unusable translation file, and one picture name on both sides.
#include "shellfixture.h"

#include "namedpipe.h"

#include "persistence/database.h"
#include "persistence/einfuegen.h"
#include "rules/countdowngame.h"
#include "rules/gamerecording.h"
#include "screens/playerpicture.h"
#include "shell/databasestartup.h"
#include "shell/tfrmnewplayer.h"
#include "widgets/tquorrcustommessagedialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace ochebox;
using namespace ochebox::test;

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the rows that
// the slot of the same name without that ending reads through QFETCH.
class TestRobustness : public QObject {
    Q_OBJECT
private slots:
    void databaseThatCannotBeWrittenStartsReadOnly();
    void databaseOfANewerProgramIsLeftAlone();
    void noFileAtTheDataFilesNamesIsSaidAtStart_data();
    void noFileAtTheDataFilesNamesIsSaidAtStart();
    void keptGamesAreOfferedAtTheNextStart();
    void thousandsOfBrokenKeptFilesAreSummed();
    void unusableTranslationFileFallsBack_data();
    void unusableTranslationFileFallsBack();
    void missingCheckoutTableIsSaid();
    void messageButtonsWithoutTranslation();
    void retryQuestionNamesBothWays_data();
    void retryQuestionNamesBothWays();
    void pictureIsFoundUnderTheNameItWasSavedUnder_data();
    void pictureIsFoundUnderTheNameItWasSavedUnder();
};

// A database that another connection holds a write lock on must still open, marked read-only, with
// the problem named once in the start-up report; once the lock is gone it must open writable
// again.
void TestRobustness::databaseThatCannotBeWrittenStartsReadOnly()
{
    const QString folder = FreshDataFolder();
    Database::Open(folder.toStdString());
    // This second connection stays open until the ROLLBACK below, so its lock lasts through both
    // Open calls and the Report.
    SQLite::Database other((folder + QStringLiteral("dart.mdb")).toStdString(), SQLite::OPEN_READWRITE);
    // Another program is writing: the file can be read, not written.
    other.exec("BEGIN IMMEDIATE");
    // The no-op update leaves a write pending inside the open transaction, so Open can read the
    // file but cannot write it.
    other.exec("UPDATE version SET databaseversion = databaseversion");
    DatabaseStartup::Outcome outcome = DatabaseStartup::Open(folder);
    QVERIFY(outcome.database);
    QVERIFY(outcome.readOnly);
    QVERIFY(outcome.problem.contains(QStringLiteral("locked")));
    FakeDialogs dialogs;
    Translate tr("English", OCHEBOX_SOURCE_DATA_DIR);
    // Report returns 0 here; in the kept-games test below the same call returns 1 once a kept game
    // is taken in.
    QCOMPARE(DatabaseStartup::Report(outcome, folder, dialogs, &tr), 0);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.front().contains(QStringLiteral("read-only")));
    QVERIFY(dialogs.messages.front().contains(QStringLiteral("locked")));
    // Releasing the lock must be enough for a fresh Open to come back writable, which shows that
    // the read-only state came only from the lock.
    other.exec("ROLLBACK");
    QVERIFY(!DatabaseStartup::Open(folder).readOnly);
}

// A version number above what the program knows must make Open refuse the file, and the file must
// keep that number afterwards, so nothing was migrated or written.
void TestRobustness::databaseOfANewerProgramIsLeftAlone()
{
    const QString folder = FreshDataFolder();
    Database::Open(folder.toStdString())->Connection().exec("UPDATE version SET databaseversion = 99");
    DatabaseStartup::Outcome outcome = DatabaseStartup::Open(folder);
    QVERIFY(!outcome.database);
    QVERIFY(outcome.problem.contains(QStringLiteral("newer")));
    FakeDialogs dialogs;
    Translate tr("German", OCHEBOX_SOURCE_DATA_DIR);
    DatabaseStartup::Report(outcome, folder, dialogs, &tr);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.front().contains(QStringLiteral("nicht geöffnet")));
    // The check opens the file read-only, so the check itself cannot change what it reads.
    SQLite::Database check((folder + QStringLiteral("dart.mdb")).toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(check.execAndGet("SELECT databaseversion FROM version").getInt(), 99);
}

// Each row names what is put at dart.mdb in place of a file and the words that both the problem
// and the shown message must contain.
void TestRobustness::noFileAtTheDataFilesNamesIsSaidAtStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("named pipe") << QStringLiteral("pipe") << QStringLiteral("a named pipe");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("a folder");
    QTest::newRow("link to nothing") << QStringLiteral("broken link") << QStringLiteral("does not exist");
}

void TestRobustness::noFileAtTheDataFilesNamesIsSaidAtStart()
{
    // The program used to wait on its splash for someone to write into a pipe
    // at dart.mdb; a link to nothing made the database where it pointed.
    QFETCH(QString, kind);
    QFETCH(QString, words);
    const QString folder = FreshDataFolder();
    const std::filesystem::path file = (folder + QStringLiteral("dart.mdb")).toStdString();
    // std::filesystem::remove returns false rather than throwing when nothing is there, so this
    // works whether or not the fresh folder already holds a database.
    std::filesystem::remove(file);
    std::unique_ptr<NamedPipe> pipe;
    if (kind == QStringLiteral("pipe"))
        pipe = std::make_unique<NamedPipe>(file);
    else if (kind == QStringLiteral("folder"))
        std::filesystem::create_directory(file);
    else
        std::filesystem::create_symlink("elsewhere.mdb", file);
    DatabaseStartup::Outcome outcome = DatabaseStartup::Open(folder);
    QVERIFY(!outcome.database);
    QVERIFY2(outcome.problem.contains(words), qPrintable(outcome.problem));
    FakeDialogs dialogs;
    Translate tr("English", OCHEBOX_SOURCE_DATA_DIR);
    DatabaseStartup::Report(outcome, folder, dialogs, &tr);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.front().contains(words));
    // The pipe must still exist, so start-up neither deleted nor replaced it.
    if (pipe)
        QVERIFY(pipe->StillThere());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("elsewhere.mdb")));

    // The same at options.ini: the start screen says what it found.
    if (kind != QStringLiteral("pipe"))
        return;
    ShellFixture f;
    const std::filesystem::path options = (f.folder + QStringLiteral("options.ini")).toStdString();
    std::filesystem::remove(options);
    NamedPipe optionsPipe(options);
    // With a pipe at options.ini, ClubAddress must return an empty string and not block waiting on
    // the pipe.
    QCOMPARE(DatabaseStartup::ClubAddress(f.folder), QString());
    f.Create();
    // The start screen's last message must name options.ini and use the same words as the database
    // message for a pipe.
    QVERIFY(!f.dialogs.messages.isEmpty());
    QVERIFY2(
        f.dialogs.messages.back().contains(QStringLiteral("options.ini")) && f.dialogs.messages.back().contains(words),
        qPrintable(f.dialogs.messages.back()));
    QVERIFY(optionsPipe.StillThere());
}

// A game recorded to the data folder must be offered at the next start; declining keeps it,
// accepting imports it and removes it, and after that nothing is offered again.
void TestRobustness::keptGamesAreOfferedAtTheNextStart()
{
    const QString folder = FreshDataFolder();
    const std::string ann
        = Einfuegen::NewPlayer(*Database::Open(folder.toStdString()), "Ann", "", "Ann", false, "", "");
    GameRecording kept;
    ThreeO1SOut game;
    game.PlayerList().Add(std::make_unique<Playerclass>(ann));
    game.InitGame();
    game.StartNewGame();
    game.SetRecorder(&kept);
    for (const char* code : { "T20", "T20", "T20" })
        game.AddPoint(code);
    game.CheckinThrow();
    game.GameOver();
    std::string error;
    // WriteToFolder must give a non-empty result, which is the success the rest of the test
    // depends on.
    QVERIFY(!kept.WriteToFolder(folder.toStdString(), error).empty());

    FakeDialogs dialogs;
    Translate tr("English", OCHEBOX_SOURCE_DATA_DIR);
    DatabaseStartup::Outcome outcome = DatabaseStartup::Open(folder);
    // FakeDialogs answers the next question from this list; mrNo declines the offer.
    dialogs.answers = { mrNo };
    QCOMPARE(DatabaseStartup::Report(outcome, folder, dialogs, &tr), 0); // not now: kept
    QVERIFY(dialogs.messages.back().contains(QStringLiteral("1 game")));
    QCOMPARE(GameRecording::PendingFiles(folder.toStdString()).size(), std::size_t(1));
    dialogs.answers = { mrYes };
    QCOMPARE(DatabaseStartup::Report(outcome, folder, dialogs, &tr), 1);
    QVERIFY(GameRecording::PendingFiles(folder.toStdString()).empty());
    // The import must leave exactly one row in the throw table for the three darts added above.
    QCOMPARE(outcome.database->Connection().execAndGet("SELECT count(*) FROM throw").getInt(), 1);
    // Nothing is offered again.
    const int asked = dialogs.messages.size();
    // With no kept files left, Report must ask nothing and add no message.
    QCOMPARE(DatabaseStartup::Report(outcome, folder, dialogs, &tr), 0);
    QCOMPARE(dialogs.messages.size(), asked);
}

// Three thousand unreadable kept files must produce one short warning that names only a few of
// them, and all of them must be moved, unchanged, into a rejected folder.
void TestRobustness::thousandsOfBrokenKeptFilesAreSummed()
{
    const QString folder = FreshDataFolder();
    const QString unsaved = folder + QStringLiteral("unsaved/");
    QVERIFY(QDir().mkpath(unsaved));
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i) {
        // The index is padded to four digits, so i = 7 gives game-0007.txt and the last file is
        // game-2999.txt.
        QFile file(unsaved + QStringLiteral("game-%1.txt").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a game\n");
    }
    FakeDialogs dialogs;
    Translate tr("English", OCHEBOX_SOURCE_DATA_DIR);
    DatabaseStartup::Outcome outcome = DatabaseStartup::Open(folder);
    dialogs.answers = { mrYes };
    QCOMPARE(DatabaseStartup::Report(outcome, folder, dialogs, &tr), 0);

    QCOMPARE(dialogs.messages.size(), 2); // the offer, then one warning
    const QString warning = dialogs.messages.back();
    // Capping the length makes sure the warning sums the files up and does not list all 3000.
    QVERIFY2(warning.size() < 2000, qPrintable(QString::number(warning.size())));
    QVERIFY(warning.contains(QStringLiteral("3000")));
    QVERIFY(warning.contains(QStringLiteral("game-0000.txt: line 1")));
    QVERIFY(!warning.contains(QStringLiteral("game-2999.txt")));
    // The warning names 3000 - 2995 = 5 files, starting at game-0000.txt, and counts the rest.
    QVERIFY(warning.contains(QStringLiteral("2995 more")));
    // Where they went, and all of them there, unchanged.
    const QString rejected = unsaved + QStringLiteral("rejected");
    // The path is compared in cleaned form, so a doubled or trailing separator in the built path
    // does not matter.
    QVERIFY(warning.contains(QDir::cleanPath(rejected)));
    QCOMPARE(QDir(rejected).entryList(QDir::Files).size(), kFiles);
    // One file from the middle of the range is read back byte for byte to show the move did not
    // change contents.
    QFile one(rejected + QStringLiteral("/game-1234.txt"));
    QVERIFY(one.open(QIODevice::ReadOnly));
    QCOMPARE(one.readAll(), QByteArray("not a game\n"));
    QVERIFY(GameRecording::PendingFiles(folder.toStdString()).empty());
}

void TestRobustness::unusableTranslationFileFallsBack_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("language");
    // An empty file gives no language section at all, even for German.
    QTest::newRow("empty") << QByteArray() << "German";
    // Counted from the literal: it holds a NUL, which a plain QByteArray(const char*) would stop at.
    static constexpr char kJunk[] = "\x01\xff\xfe\x80 garbage \x00\x7f";
    QTest::newRow("random bytes") << QByteArray(kJunk, sizeof kJunk - 1) << "German";
    // The lines hold keys but no section header, so not even English can be found under a section.
    QTest::newRow("no language") << QByteArray("strOK=OK\nStartForm.btnStart=Start\n") << "English";
    // The file has a German section, but the options ask for a language it does not contain.
    QTest::newRow("unknown language") << QByteArray("[German]\nStartForm.btnStart=Start\n") << "Klingon";
}

// For every row, the start form must fall back to a usable translation with a labelled start
// button and show exactly one message naming Translation.ini.
void TestRobustness::unusableTranslationFileFallsBack()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, language);
    ShellFixture f;
    QFile file(f.folder + QStringLiteral("Translation.ini"));
    // Truncate makes sure only the row's bytes are in the file, and the file is closed before
    // Create so all of them are on disk.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    TStartForm& form = f.Create();
    QVERIFY(form.Translation()->Usable());
    QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("btnStart"))->text().isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.front().contains(QStringLiteral("Translation.ini")));
    // This German word is expected in every row, including the English and Klingon ones.
    QVERIFY(f.dialogs.messages.front().contains(QStringLiteral("mitgelieferten")));
}

void TestRobustness::missingCheckoutTableIsSaid()
{
    ShellFixture f;
    // Wrapping the remove in QVERIFY makes the test fail if the fixture did not provide the file,
    // which would otherwise make the check below meaningless.
    QVERIFY(QFile::remove(f.folder + QStringLiteral("checkout.ini")));
    f.Create();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.front().contains(QStringLiteral("no checkout table")));
}

// With no translation and an empty caption, the OK dialog must still label its button and give
// itself a title.
void TestRobustness::messageButtonsWithoutTranslation()
{
    QString ok, caption;
    TQuorrCustomMessageDialog::ShowOKMsgDlg(nullptr, QString(), QStringLiteral("Cannot read the data folder"),
        TMsgDlgType::mtError, [&](QDialog& dialog) {
            caption = dialog.windowTitle();
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                ok += QString(button->text()).remove(QLatin1Char('&'));
            return int(mrOk);
        });
    QCOMPARE(ok, QStringLiteral("OK"));
    QVERIFY(!caption.isEmpty());
}

void TestRobustness::retryQuestionNamesBothWays_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("retry");
    QTest::newRow("English") << "English" << "Try again";
    QTest::newRow("German") << "German" << "Noch einmal versuchen";
}

// The retry-or-skip question must show two buttons, one with the row's retry label, and must pass
// the callback's answer back unchanged.
void TestRobustness::retryQuestionNamesBothWays()
{
    QFETCH(QString, language);
    QFETCH(QString, retry);
    Translate tr(language.toStdString(), OCHEBOX_SOURCE_DATA_DIR);
    QStringList texts;
    const int answer = TQuorrCustomMessageDialog::ShowRetryIgnoreDlg(&tr, Tr(&tr, "strFehler"),
        Tr(&tr, "StrSpielNichtGespeichert") + QStringLiteral("\n\ndatabase is locked"), TMsgDlgType::mtError,
        Tr(&tr, "StrNochmalVersuchen"), Tr(&tr, "StrOhneSpeichernWeiter"), [&](QDialog& dialog) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                texts << QString(button->text()).remove(QLatin1Char('&'));
            // Each language's dialog is also saved as a picture under the test temp folder;
            // whether the save succeeds is not checked.
            dialog.grab().save(QStringLiteral(OCHEBOX_TEST_TMP "/retry-") + language + QStringLiteral(".png"));
            return int(mrRetry);
        });
    QCOMPARE(answer, int(mrRetry));
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.contains(retry));
}

// Each nickname holds something that is awkward in a file name: punctuation, a leading dot, a
// character outside the BMP, great length, or a Windows device name.
void TestRobustness::pictureIsFoundUnderTheNameItWasSavedUnder_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::newRow("exclamation") << "Ann!";
    QTest::newRow("ampersand") << "A&B";
    QTest::newRow("leading dot") << ".Bob";
    QTest::newRow("emoji") << QStringLiteral("Dart\U0001F3AF");
    // This is 150 + 2 = 152 UTF-16 units, more than the 110 the name may use.
    QTest::newRow("long") << QString(150, u'x') + QStringLiteral("\U0001F3AF");
    QTest::newRow("device CON") << "CON";
    QTest::newRow("device nul") << "nul";
    QTest::newRow("device com1 with dot") << "com1.x";
}

// The name the new-player dialog saves a picture under must be the one PlayerPicture looks up, and
// that name must be usable as a plain file name.
void TestRobustness::pictureIsFoundUnderTheNameItWasSavedUnder()
{
    QFETCH(QString, nickname);
    const QString folder = FreshDataFolder();
    // The dialog saves the picture ...
    const QString saved = folder + QStringLiteral("pictures/") + TfrmNewPlayer::PictureFileName(nickname);
    QImage face(20, 20, QImage::Format_RGB32);
    face.fill(Qt::red);
    // QImage::save does not create folders, so this relies on pictures/ already existing in the
    // fresh folder.
    QVERIFY(face.save(saved, "JPG"));
    // ... and the game screen finds it there.
    QCOMPARE(PlayerPicture::PathFor(folder, nickname), saved);
    const QString name = PlayerPicture::FileName(nickname);
    QVERIFY(!name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.'));
    QVERIFY(name.size() <= 110);
    // The stem is the text before the first dot, so "com1.x" gives "com1", which must not match a
    // device name in any letter case.
    const QString stem = name.section(u'.', 0, 0);
    for (const char* device : { "CON", "NUL", "COM1" })
        QVERIFY(stem.compare(QLatin1String(device), Qt::CaseInsensitive) != 0);
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestRobustness)
#include "test_robustness.moc"
