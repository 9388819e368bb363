// Pictures of the settings screen and the training editor in every skin, both
// languages, at the smallest supported size and at full HD. With
// OCHEBOX_SCREENSHOT_DIR set they are written there (the pictures under
// docs/screens come from such a run); the test checks that each screen fits the
// smallest size and shows its board and controls.
#include "shellfixture.h"

#include "screens/tboardwidget.h"
#include "shell/skincatalogue.h"
#include "shell/tfrmeinstellungen.h"
#include "shell/tfrmini.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

QString OutputDir()
{
    const QByteArray dir = qgetenv("OCHEBOX_SCREENSHOT_DIR");
    const QString out
        = dir.isEmpty() ? QStringLiteral(OCHEBOX_TEST_TMP) + QStringLiteral("/shots") : QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    return out;
}

// The share of sampled pixels that differ from the window's background.
double Busy(const QImage& image, QRgb background)
{
    int busy = 0;
    int all = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            busy += image.pixel(x, y) != background;
            ++all;
        }
    }
    return busy / double(all);
}

QString Slug(const QString& text)
{
    QString out;
    for (const QChar c : text.trimmed().toLower())
        out += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return out;
}

} // namespace

class TestSettingsScreenshots : public QObject {
    Q_OBJECT
private slots:
    void screens_data();
    void screens();
};

void TestSettingsScreenshots::screens_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const QString& skin : SkinCatalogue::SkinNames()) {
        for (const QString& language : { QStringLiteral("English"), QStringLiteral("German") }) {
            for (const QSize size : { QSize(1024, 700), QSize(1920, 1080) }) {
                const QString tag = QStringLiteral("%1-%2-%3x%4")
                                        .arg(Slug(SkinCatalogue::MenuCaption(skin)), language.toLower())
                                        .arg(size.width())
                                        .arg(size.height());
                QTest::newRow(qPrintable(tag)) << skin << language << size;
            }
        }
    }
}

void TestSettingsScreenshots::screens()
{
    QFETCH(QString, skin);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    ShellFixture f;
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    IniFile trainings;
    trainings.WriteString("Finishing doubles", "def", "'D20=3,D10=3,D5=3,D16=3,D8=3,D4=3,D2=3,D1=3'");
    trainings.WriteString("Finishing doubles", "rounds", "3");
    trainings.Save((f.folder + QStringLiteral("SETTINGS.ini")).toStdString());
    QVERIFY(Tfrmini::EnsureDefaultLevels(f.folder));
    auto& form = f.Create();
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());

    TfrmEinstellungen settings(f.folder, language, form.Options(), form.Translation(), f.dialogs);
    Tfrmini levels(f.folder, form.Translation(), f.dialogs);
    levels.SetTamrin(true);
    levels.UseBoard(0);
    levels.InitFields();
    Tfrmini trainingEditor(f.folder, form.Translation(), f.dialogs);
    trainingEditor.UseBoard(2);
    trainingEditor.InitFields();

    const std::pair<QDialog*, QString> screens[]
        = { { &settings, "settings" }, { &levels, "level-editor" }, { &trainingEditor, "training-editor" } };
    for (const auto& [screen, name] : screens) {
        // Every control has room at the smallest size.
        QVERIFY2(screen->minimumSizeHint().width() <= 1024 && screen->minimumSizeHint().height() <= 700,
            qPrintable(QStringLiteral("%1 needs %2x%3")
                           .arg(name)
                           .arg(screen->minimumSizeHint().width())
                           .arg(screen->minimumSizeHint().height())));
        screen->resize(size);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QApplication::processEvents();
        const QImage shot = screen->grab().toImage();
        QCOMPARE(shot.size(), size);
        // Something is drawn (the board preview sits on the window's own colour).
        QVERIFY2(Busy(shot, screen->palette().color(QPalette::Window).rgb()) > 0.05, qPrintable(name));
        QVERIFY(shot.save(OutputDir() + QLatin1Char('/') + name + QLatin1Char('-') + tag + QStringLiteral(".png")));
        // No caption is cut off.
        QStringList clipped;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            auto* button = qobject_cast<QAbstractButton*>(w);
            auto* label = qobject_cast<QLabel*>(w);
            const bool captioned = (button && !button->text().isEmpty())
                || (label && !label->text().isEmpty() && !label->wordWrap());
            // A push button's size hint has a minimum width beyond its text.
            const int needed = qobject_cast<QPushButton*>(w)
                ? w->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))) + 8
                : w->sizeHint().width();
            if (captioned && w->width() < needed)
                clipped << w->objectName();
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(name + QStringLiteral(": ") + clipped.join(QStringLiteral(", "))));
        screen->hide();
    }
    // The board of the editor fills its side and shows the whole board.
    auto* board = levels.findChild<TBoardWidget*>(QStringLiteral("imgVordergrundfree"));
    QVERIFY(board->width() >= size.width() / 2);
}

QTEST_MAIN(TestSettingsScreenshots)
#include "test_settingsscreenshots.moc"
