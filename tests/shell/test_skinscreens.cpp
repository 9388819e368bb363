// The cricket and round-the-board screens in every skin of the skin menu: the
// figures stay dark on their white panels whatever the skin's palette.
#include "screens/screenfakes.h"

#include "rules/cricketgame.h"
#include "rules/shanghai.h"
#include "screens/gameformfactory.h"
#include "screens/tdartentry.h"
#include "screens/tgameformcricket.h"
#include "screens/tgameformshanghai.h"
#include "shell/skincatalogue.h"
#include "ui_tgameformcricket.h"
#include "ui_tgameformshanghai.h"
#include "widgets/skinstyle.h"

#include <QLabel>

using namespace ochebox;

namespace {

QString OutputDir()
{
    const QByteArray dir = qgetenv("OCHEBOX_SCREENSHOT_DIR");
    const QString out
        = dir.isEmpty() ? QStringLiteral(OCHEBOX_TEST_TMP) + QStringLiteral("/shots") : QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    return out;
}

// The share of a label's pixels that are dark: its text drawn in black on white.
double DarkShare(const QImage& image, const QLabel* label, const QWidget* screen)
{
    const QRect area(
        label->mapTo(screen, QPoint(0, 0)) * image.devicePixelRatio(), label->size() * image.devicePixelRatio());
    int dark = 0, all = 0;
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            ++all;
            dark += qGray(image.pixel(x, y)) < 60;
        }
    return all ? double(dark) / all : 0.0;
}

} // namespace

class TestSkinScreens : public QObject {
    Q_OBJECT
private slots:
    void screensInEverySkin_data();
    void screensInEverySkin();
};

void TestSkinScreens::screensInEverySkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("screen");
    for (const QString& skin : SkinCatalogue::SkinNames())
        for (const char* screen : { "cricket", "shanghai" })
            QTest::addRow("%s %s", qPrintable(skin), screen) << skin << QString::fromLatin1(screen);
}

void TestSkinScreens::screensInEverySkin()
{
    QFETCH(QString, skin);
    QFETCH(QString, screen);
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    ScreenWorld world(QStringLiteral("skins"), QStringLiteral("English"));
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    std::unique_ptr<BaseGameClass> game;
    if (screen == QLatin1String("cricket"))
        game = std::make_unique<CricketGame>();
    else
        game = std::make_unique<Shanghai>();
    for (const char* nick : { "Anna", "Ben" })
        game->PlayerList().Add(Person(nick, nick));
    game->InitGame();
    game->StartNewGame();
    const GameFamily family = screen == QLatin1String("cricket") ? GameFamily::Cricket : GameFamily::RoundTheBoard;
    auto form = CreateGameScreen(family, *game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*form, QSize(1280, 800)));
    Darts(*form, { "T20", "SS1", "T19" });
    Click(*form, QStringLiteral("D20"));
    QTest::qWait(50);
    const QImage image = form->grab().toImage();
    const QLabel* points = screen == QLatin1String("cricket")
        ? static_cast<TGameformCricket&>(*form).Form()->lblpoints
        : static_cast<TGameformShanghai&>(*form).Form()->lblpoints;
    const QLabel* name = screen == QLatin1String("cricket")
        ? static_cast<TGameformCricket&>(*form).Form()->lblCurrent_Player
        : static_cast<TGameformShanghai&>(*form).Form()->lblCurrent_Player;
    QVERIFY(DarkShare(image, points, form.get()) > 0.05);
    QVERIFY(DarkShare(image, name, form.get()) > 0.02);
    // Around the panels the screen shows the skin's background: the screen fills
    // it itself, once, and a window painted whole must still get it everywhere.
    QCOMPARE(image.pixelColor(2, image.height() - 2), SkinStyle::Current().screen);
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 2), SkinStyle::Current().screen);
    // The entry line looks as on the countdown screens: the skin's field, and a
    // red frame while a typed text is refused.
    TDartEntry* entry = form->DartEntry();
    const QImage field = entry->grab().toImage();
    const int middle = field.height() / 2;
    QCOMPARE(field.pixelColor(field.width() - 6, middle), SkinStyle::Current().card);
    QCOMPARE(field.pixelColor(1, middle), SkinStyle::Current().fieldBorder);
    QTest::keyClicks(entry, QStringLiteral("t"));
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(entry->Refused());
    QCOMPARE(entry->grab().toImage().pixelColor(1, middle), SkinStyle::Current().bad);
    QString file = skin;
    file.remove(QStringLiteral(" (internal)")).replace(u' ', u'-');
    QVERIFY(image.save(OutputDir() + QStringLiteral("/skin-%1-%2.png").arg(screen, file.toLower())));
}

QTEST_MAIN(TestSkinScreens)
#include "test_skinscreens.moc"
