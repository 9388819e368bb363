// The caller's voice: every shipped sound of both languages is there and
// decodes, and a user's own file of the same name is played instead.
#include "screenfakes.h"

#include "rules/countdowngame.h"
#include "screens/gameformfactory.h"
#include "screens/soundfiles.h"
#include "screens/tgameformbase.h"

#include <QAudioDecoder>
#include <QSignalSpy>
#include <QTest>

using namespace ochebox;

namespace {

// The two languages whose shipped voices are checked.
const QStringList kLanguages { QStringLiteral("German"), QStringLiteral("English") };

// Creates an empty file, making its folders first; these tests only need the file to exist.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void everyShippedSoundDecodes_data();
    void everyShippedSoundDecodes();
    void userFileFirst_data();
    void userFileFirst();
    void screensPlayTheLanguagesVoice();
};

void TestSounds::everyShippedSoundDecodes_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestSounds::everyShippedSoundDecodes()
{
    QFETCH(QString, language);
    // The shipped voice of one language, read from the data folder of the source tree.
    const QString folder = QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("sounds/") + language + u'/';
    QStringList missing;
    QStringList broken;
    // Every name SoundFiles lists must exist in the folder; missing and broken files are gathered
    // so one run reports all of them.
    for (const QString& name : SoundFiles::Names()) {
        const QString path = folder + name;
        if (!QFileInfo::exists(path)) {
            missing << name;
            continue;
        }
        QAudioDecoder decoder;
        QSignalSpy finished(&decoder, &QAudioDecoder::finished);
        QSignalSpy failed(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error));
        qint64 decoded = 0;
        // QAudioBuffer::duration is in microseconds; the buffers' durations add up to the decoded
        // length.
        connect(&decoder, &QAudioDecoder::bufferReady, &decoder, [&] {
            const QAudioBuffer buffer = decoder.read();
            if (buffer.isValid())
                decoded += buffer.duration();
        });
        decoder.setSource(QUrl::fromLocalFile(path));
        decoder.start();
        // Waits up to 10 s for either the finished or the error signal.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || failed.count() > 0, 10000);
        // A spoken phrase lasts at least a quarter of a second and at most a few seconds.
        if (failed.count() > 0 || decoded < 250000 || decoded > 5000000)
            broken << QStringLiteral("%1 (%2 us, %3)").arg(name).arg(decoded).arg(decoder.errorString());
    }
    QCOMPARE(missing, QStringList {});
    QCOMPARE(broken, QStringList {});
}

void TestSounds::userFileFirst_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    // The rows pin the search order: the user's file straight in sounds/, then the program
    // language's folder, then English; Dutch, with no folder, gets the user's file, a name with
    // ../ finds nothing, and a language of ../x falls back to English.
    const QStringList all { "sounds/180.mp3", "sounds/German/180.mp3", "sounds/English/180.mp3" };
    QTest::newRow("user's own first") << all << "German" << "180.mp3" << "sounds/180.mp3";
    QTest::newRow("language of the program")
        << QStringList { "sounds/German/180.mp3", "sounds/English/180.mp3" } << "German" << "180.mp3"
        << "sounds/German/180.mp3";
    QTest::newRow("English when the language has none")
        << QStringList { "sounds/English/leg.mp3" } << "German" << "leg.mp3" << "sounds/English/leg.mp3";
    QTest::newRow("a language without voice") << all << "Dutch" << "180.mp3" << "sounds/180.mp3";
    QTest::newRow("missing everywhere") << all << "German" << "179.mp3" << "";
    QTest::newRow("no way out of the folder") << all << "German" << "../sounds/180.mp3" << "";
    QTest::newRow("language names no folder outside") << QStringList { "sounds/English/1.mp3" } << "../x"
                                                        << "1.mp3" << "sounds/English/1.mp3";
}

void TestSounds::userFileFirst()
{
    QFETCH(QStringList, present);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, found);
    // Each row gets its own folder from a hash of its data tag, emptied first, so files of other
    // rows or earlier runs do not count.
    const QString folder = QStringLiteral(OCHEBOX_TEST_TMP "/find/") + QString::number(qHash(QTest::currentDataTag()))
        + u'/';
    QDir(folder).removeRecursively();
    for (const QString& file : present)
        Touch(folder + file);
    const QString path = SoundFiles::Find(folder, language, name);
    // An empty found means Find returns a null QString.
    QCOMPARE(path, found.isEmpty() ? QString() : folder + found);
}

void TestSounds::screensPlayTheLanguagesVoice()
{
    // The data folder holds only the shipped English voice and a user's own
    // "gameon.mp3": the screen plays the user's file and the English score.
    ScreenWorld world(QStringLiteral("voice"), QStringLiteral("English"));
    // Empty files suffice, as the fake player below only records paths; the user's gameon.mp3 sits
    // straight in sounds/, beside the English one.
    Touch(world.dataDir + QStringLiteral("sounds/gameon.mp3"));
    Touch(world.dataDir + QStringLiteral("sounds/English/gameon.mp3"));
    Touch(world.dataDir + QStringLiteral("sounds/English/60.mp3"));
    Touch(world.dataDir + QStringLiteral("sounds/German/60.mp3"));
    // Records each path instead of playing it.
    struct PathSounds : SoundPlayer {
        QStringList played;
        void Play(const QString& path) override { played << path; }
        void Stop() override { }
    } sounds;
    GameScreenServices services = world.Services();
    services.sounds = &sounds;
    GameformOptions settings = world.Settings();
    // Sound on; the rest comes from the world's settings.
    settings.FPlaySound = true;
    auto game = std::make_unique<FifeO1DOut>();
    game->PlayerList().Add(Person("ID-0", "Ann"));
    game->InitGame();
    game->StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, settings, services, nullptr);
    QVERIFY(ShowScreen(*screen));
    Darts(*screen, { "T20", "0", "0" });
    // Check-in ends the turn, and the 60 it scored is played.
    screen->Checkin();
    // The game-on sound comes from the user's file, the score from the English folder rather than
    // the German one.
    QCOMPARE(sounds.played,
        (QStringList { world.dataDir + QStringLiteral("sounds/gameon.mp3"),
            world.dataDir + QStringLiteral("sounds/English/60.mp3") }));
}

QTEST_MAIN(TestSounds)
#include "test_sounds.moc"
