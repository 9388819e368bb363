// Every game screen, translated in every shipped language, shows no empty caption.
#include "screenfakes.h"

#include "screens/tgameformclassausbullen.h"
#include "screens/tgameformcricket.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "screens/tgameformshanghai.h"
#include "widgets/translateressources.h"

using namespace ochebox;

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void everyGameScreenInEveryLanguage_data();
    void everyGameScreenInEveryLanguage();
};

// Each language that Translate lists from the source data becomes one data row. The German used to
// build it only serves to obtain that list.
void TestCaptions::everyGameScreenInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const auto& language : Translate("German", OCHEBOX_SOURCE_DATA_DIR).Languages())
        QTest::newRow(language.c_str()) << QString::fromStdString(language);
}

void TestCaptions::everyGameScreenInEveryLanguage()
{
    QFETCH(QString, language);
    // The world's services carry this row's language into every screen built below.
    ScreenWorld world(QStringLiteral("captions"), language);
    // Held as QWidget so all five screen types can be checked in one loop.
    std::vector<std::unique_ptr<QWidget>> screens;
    screens.push_back(std::make_unique<TGameformMatchplay>(world.Services()));
    screens.push_back(std::make_unique<TGameformMulti>(world.Services()));
    screens.push_back(std::make_unique<TGameformCricket>(world.Services()));
    screens.push_back(std::make_unique<TGameformShanghai>(world.Services()));
    screens.push_back(std::make_unique<TGameformclassAusbullen>(world.Services()));
    for (const auto& screen : screens) {
        QStringList empty;
        // Collects the key of each translation target whose text came out empty, so a failure
        // names every missing caption of that screen.
        for (const auto& target : TranslationTargets(screen.get(), false))
            if (TargetText(target).isEmpty())
                empty << target.key;
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(u',')));
    }
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
