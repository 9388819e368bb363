// A panel's style-sheet background painted from pieces looks as the style
// paints it, in each of its looks, and follows a new flag or a new sheet.
#include "widgets/panelpieces.h"

#include "imagedifference.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

using namespace ochebox;

namespace {

// Placeholder %1 is the border width, %2 the corner radius and %3 the border width while the
// property current is "true", which also swaps the background and border colours.
const QString kSheet = QStringLiteral(
    "QWidget#window { background: rgb(30,30,40); }"
    "QFrame#panel { background: rgb(60,60,75); border: %1px solid rgb(90,90,110); border-radius: %2px; }"
    "QFrame#panel[current=\"true\"] { background: rgb(240,240,235); border: %3px solid rgb(20,160,80); }"
    "QLabel { color: white; background: transparent; }");

// A window with margins of 17 by 13 around one panel that holds a label; the constructor shows it
// and waits until it is exposed, so grabs paint real content.
struct Window {
    QWidget window;
    QFrame* panel = new QFrame;

    Window(const QString& sheet, QSize size)
    {
        window.setObjectName(QStringLiteral("window"));
        panel->setObjectName(QStringLiteral("panel"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(17, 13, 17, 13);
        layout->addWidget(panel);
        auto* inside = new QVBoxLayout(panel);
        inside->addWidget(new QLabel(QStringLiteral("Anna")));
        window.setStyleSheet(sheet);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Setting the property alone does not make the sheet's selector apply again; unpolish and
    // polish make the style read it anew, as aFlagSetWithoutPolishKeepsTheStylesLook relies on.
    void SetFlag(bool current)
    {
        panel->setProperty("current", current);
        panel->style()->unpolish(panel);
        panel->style()->polish(panel);
    }
};

// The window as Qt paints it without pieces.
QImage Reference(const QString& sheet, QSize size, bool current)
{
    // Each reference is a separate window with no pieces attached, so it shows Qt's own painting.
    Window w(sheet, size);
    if (current)
        w.SetFlag(true);
    return w.window.grab().toImage();
}

QString SheetOf(int border, int radius, int currentBorder)
{
    // The three arguments fill %1, %2 and %3 in that order.
    return kSheet.arg(border).arg(radius).arg(currentBorder);
}

} // namespace

class TestPanelPieces : public QObject {
    Q_OBJECT
private slots:
    void looksAsTheStylePaintsIt_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << SheetOf(3, 12, 6) << QSize(320, 240);
        QTest::newRow("4K sizes") << SheetOf(9, 36, 18) << QSize(1300, 1900);
        QTest::newRow("no radius") << SheetOf(2, 0, 4) << QSize(300, 200);
        QTest::newRow("radius larger than the border") << SheetOf(1, 30, 1) << QSize(300, 200);
    }
    void looksAsTheStylePaintsIt()
    {
        QFETCH(QString, sheet);
        QFETCH(QSize, size);
        // Both references are grabbed before the window under test exists.
        const QImage plain = Reference(sheet, size, false);
        const QImage current = Reference(sheet, size, true);

        Window w(sheet, size);
        PanelPieces* pieces = PanelPieces::Attach(w.panel);
        // The first paint is the style's own, later ones are the pieces'.
        QCOMPARE(LargestDifference(w.window.grab().toImage(), plain), 0);
        // After the first paint the panel has lost its styled background, so the second grab comes
        // from the pieces and may differ by at most 1.
        QVERIFY(!w.panel->testAttribute(Qt::WA_StyledBackground));
        QVERIFY(LargestDifference(w.window.grab().toImage(), plain) <= 1);
        // One look so far: the panel without the flag.
        QCOMPARE(pieces->Looks(), 1);

        // A flag the sheet reads, set as the game screens set it.
        w.SetFlag(true);
        QVERIFY(LargestDifference(w.window.grab().toImage(), current) <= 1);
        // The second grab of each state checks the look painted again from kept pieces, not only
        // the first paint after the change.
        QVERIFY(LargestDifference(w.window.grab().toImage(), current) <= 1);
        w.SetFlag(false);
        QVERIFY(LargestDifference(w.window.grab().toImage(), plain) <= 1);
        QVERIFY(LargestDifference(w.window.grab().toImage(), plain) <= 1);
        // Each look is made once: no flag, current, not current.
        w.SetFlag(true);
        // The extra grab makes the current look paint once before the comparison.
        w.window.grab();
        QVERIFY(LargestDifference(w.window.grab().toImage(), current) <= 1);
        // Three looks, not four: setting the flag back on reuses the current look made before.
        QCOMPARE(pieces->Looks(), 3);
    }

    void followsANewSheetAndSize()
    {
        Window w(SheetOf(3, 12, 6), QSize(320, 240));
        PanelPieces* pieces = PanelPieces::Attach(w.panel);
        // Two grabs leave the pieces in use before the sheet changes.
        w.window.grab();
        w.window.grab();
        // Another skin: other colours and corners.
        const QString other
            = SheetOf(5, 20, 8).replace(QStringLiteral("rgb(60,60,75)"), QStringLiteral("rgb(200,90,40)"));
        w.window.setStyleSheet(other);
        w.window.grab();
        QVERIFY(LargestDifference(w.window.grab().toImage(), Reference(other, QSize(320, 240), false)) <= 1);
        // After the new sheet the count is 1 again, so the looks of the old sheet were dropped.
        QCOMPARE(pieces->Looks(), 1);

        // A new size must also come out as the style paints it, here at 500 by 300.
        w.window.resize(500, 300);
        QVERIFY(LargestDifference(w.window.grab().toImage(), Reference(other, QSize(500, 300), false)) <= 1);
    }

    void aFlagSetWithoutPolishKeepsTheStylesLook()
    {
        // The sheet is only read again on a polish: until then the panel keeps
        // the look the style gave it.
        Window w(SheetOf(3, 12, 6), QSize(320, 240));
        PanelPieces::Attach(w.panel);
        w.window.grab();
        // The property is changed without a polish, so the plain reference must still match.
        w.panel->setProperty("current", true);
        QVERIFY(
            LargestDifference(w.window.grab().toImage(), Reference(SheetOf(3, 12, 6), QSize(320, 240), false)) <= 1);
    }

    void aSwitchedOffPanelTakesItsLook()
    {
        const QString sheet
            = SheetOf(3, 12, 6) + QStringLiteral("QFrame#panel:disabled { background: rgb(120,40,40); }");
        Window reference(sheet, QSize(320, 240));
        // The reference panel is switched off before its first grab, so it shows the :disabled
        // background from the start.
        reference.panel->setEnabled(false);
        const QImage off = reference.window.grab().toImage();

        Window w(sheet, QSize(320, 240));
        PanelPieces::Attach(w.panel);
        w.window.grab();
        w.window.grab();
        // Switching off after the pieces are in use must still bring the :disabled look.
        w.panel->setEnabled(false);
        QVERIFY(LargestDifference(w.window.grab().toImage(), off) <= 1);
    }

    void aGradientIsLeftToTheStyle()
    {
        const QString sheet = QStringLiteral("QWidget#window { background: rgb(30,30,40); }"
                                             "QFrame#panel { border: 4px solid rgb(90,90,110); border-radius: 10px;"
                                             " background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                             " stop:0 rgb(200,0,0), stop:1 rgb(0,0,200)); }");
        const QImage reference = Reference(sheet, QSize(320, 240), false);
        Window w(sheet, QSize(320, 240));
        PanelPieces::Attach(w.panel);
        w.window.grab();
        // A gradient background must still match the style's painting within 1.
        QVERIFY(LargestDifference(w.window.grab().toImage(), reference) <= 1);
    }
};

QTEST_MAIN(TestPanelPieces)
#include "test_panelpieces.moc"
