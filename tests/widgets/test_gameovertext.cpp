// The end-of-game sentence in the player's language, with the games' own
// sentences as they write them.
#include "support/translate.h"
#include "widgets/gameovertext.h"

#include <QTest>

using namespace ochebox;

class TestGameOverText : public QObject {
    Q_OBJECT

private slots:
    void inEachLanguage_data()
    {
        // Each row gives a game's own message and the sentence expected from the German and the
        // English catalogue.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("countdown winner") << "Game over. The Winner is: Ann after 7 rounds"
                                          << "Spiel beendet. Sieger ist Ann nach 7 Runden"
                                          << "Game over. The Winner is: Ann after 7 rounds";
        // The name itself holds "after 5 rounds"; only the last "after N rounds" is taken as the
        // round count.
        QTest::newRow("name holding the words") << "Game over. The Winner is: Bo after 5 rounds after 9 rounds"
                                                << "Spiel beendet. Sieger ist Bo after 5 rounds nach 9 Runden"
                                                << "Game over. The Winner is: Bo after 5 rounds after 9 rounds";
        // A name holding %2 must come out as written, not filled in as a place holder.
        QTest::newRow("name holding a place holder") << "Game over. The Winner is: %2x after 3 rounds"
                                                     << "Spiel beendet. Sieger ist %2x nach 3 Runden"
                                                     << "Game over. The Winner is: %2x after 3 rounds";
        QTest::newRow("alone") << "Game over after 12 rounds"
                               << "Spiel beendet nach 12 Runden"
                               << "Game over after 12 rounds";
        QTest::newRow("cricket alone") << "Practice over after 20 rounds"
                                       << "Training beendet nach 20 Runden"
                                       << "Practice over after 20 rounds";
        QTest::newRow("points") << "Game over. The Winner is: Cid with 14 points."
                                << "Spiel beendet. Sieger ist Cid mit 14 Punkten"
                                << "Game over. The Winner is: Cid with 14 points.";
        // A message already part German still yields proper English, with mit and Punkten turned
        // into with and points.
        QTest::newRow("highscore") << "Game over. The Winner is: Ann mit 412 Punkten"
                                   << "Spiel beendet. Sieger ist Ann mit 412 Punkten"
                                   << "Game over. The Winner is: Ann with 412 points.";
        // Without a winner the highscore message becomes a practice sentence.
        QTest::newRow("highscore alone") << "Game over. mit 180 Punkten"
                                         << "Training beendet mit 180 Punkten"
                                         << "Practice over with 180 points.";
        // The double blank before "with" is still recognised.
        QTest::newRow("round the board alone") << "Practice over  with 31 points."
                                               << "Training beendet mit 31 Punkten"
                                               << "Practice over with 31 points.";
        // The message's "trys" comes out as throws in English.
        QTest::newRow("segment alone") << "Practice over! with 9 hits out of 30 trys."
                                       << "Training beendet: 9 Treffer bei 30 Würfen"
                                       << "Practice over! 9 hits out of 30 throws.";
        QTest::newRow("segment best") << "Practice over! The best player was: Ann with 9 hits out of 30 trys."
                                      << "Training beendet. Bester Spieler ist Ann mit 9 Treffern bei 30 Würfen"
                                      << "Practice over! The best player was: Ann with 9 hits out of 30 throws.";
        // This message and the next, though worded differently, both become the free practice
        // sentence.
        QTest::newRow("free practice") << "Training zu Ende."
                                       << "Training beendet."
                                       << "Practice over.";
        QTest::newRow("tamrin") << "Training beendet"
                                << "Training beendet."
                                << "Practice over.";
        // A message of no known form comes back unchanged in either language.
        QTest::newRow("unknown form") << "Something else"
                                      << "Something else"
                                      << "Something else";
    }

    void inEachLanguage()
    {
        QFETCH(QString, message);
        QFETCH(QString, german);
        QFETCH(QString, english);
        // Both catalogues come from the source tree's data directory, so the expected sentences
        // follow the Translation.ini kept there.
        const Translate de("German", OCHEBOX_SOURCE_DATA_DIR);
        const Translate en("English", OCHEBOX_SOURCE_DATA_DIR);
        QCOMPARE(GameOverText(message.toStdString(), &de), german);
        QCOMPARE(GameOverText(message.toStdString(), &en), english);
    }

    void withoutCatalogueAsWritten()
    {
        // With no catalogue, or one without the asked language, the message comes back as written.
        QCOMPARE(GameOverText("Training zu Ende.", nullptr), QStringLiteral("Training zu Ende."));
        const Translate none("Klingon", OCHEBOX_SOURCE_DATA_DIR);
        QCOMPARE(GameOverText("Game over after 3 rounds", &none), QStringLiteral("Game over after 3 rounds"));
    }
};

QTEST_GUILESS_MAIN(TestGameOverText)
#include "test_gameovertext.moc"
