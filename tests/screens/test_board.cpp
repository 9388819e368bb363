// The board widget: the drawn styles lie on the hit map, scaling, clicks,
// pointer hint, pictures and the cursor.
#include "screenfakes.h"

#include "rules/boardgeometry.h"
#include "screens/boardcursor.h"
#include "screens/boardpainter.h"
#include "screens/fieldwords.h"
#include "screens/playerpicture.h"
#include "screens/tboardwidget.h"
#include "screens/tcallform.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "widgets/translateressources.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

using namespace ochebox;

namespace {

// The colour the style gives a hit-map field index.
QColor StyleColour(const BoardPainter::Style& s, int index)
{
    // Background and wire are matched by index before the code is parsed.
    const std::string& code = HitMap::CodeOfIndex(index);
    if (index == HitMap::kBackground)
        return s.background; // inside the frame but off the board: number ring or background
    if (index == HitMap::kWire)
        return s.wire;
    if (code == "D25")
        return s.bullsEye;
    if (code == "SS25")
        return s.singleBull;
    // Doubles and trebles have a one-letter prefix, the others two: "T20" gives 20 and "LS20"
    // gives 20. The bull codes are returned above, before this parse.
    const int n = std::stoi(code.substr(code[0] == 'D' || code[0] == 'T' ? 1 : 2));
    const bool dark = BoardGeometry::IsBlackSegment(n);
    // Doubles and trebles are red on dark segments and green on light ones; singles are black or
    // white.
    if (code[0] == 'D' || code[0] == 'T')
        return dark ? s.red : s.green;
    return dark ? s.black : s.white;
}

// The style colour nearest to a drawn pixel (edges of shapes are blended).
QColor Nearest(const BoardPainter::Style& s, const QColor& c)
{
    // Uses squared RGB distance; on a tie the earlier candidate in the list wins.
    QColor best;
    int bestDistance = 1 << 30;
    for (const QColor& candidate :
        { s.background, s.numberRing, s.black, s.white, s.red, s.green, s.singleBull, s.bullsEye, s.wire }) {
        const int dr = c.red() - candidate.red(), dg = c.green() - candidate.green(), db = c.blue() - candidate.blue();
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    void drawnStylesLieOnTheHitMap_data();
    void drawnStylesLieOnTheHitMap();
    void clicksAtScaledPositions_data();
    void clicksAtScaledPositions();
    void inputOffIgnoresClicksAndHint();
    void marksFollowTheBoard();
    void userPictureReplacesTheStyle();
    void cursorFileWithHotSpot();
    void playerPictureRule();
    void everyCaptionHasGermanAndEnglishKeys();
    void timedMessageClosesItself();
};

void TestBoard::drawnStylesLieOnTheHitMap_data()
{
    // One row per built-in style name.
    QTest::addColumn<QString>("style");
    for (const char* s : { "bulladv", "unicorn", "winmau" })
        QTest::newRow(s) << QString::fromLatin1(s);
}

void TestBoard::drawnStylesLieOnTheHitMap()
{
    QFETCH(QString, style);
    const BoardPainter::Style s = BoardPainter::StyleNamed(style);
    // The image has the hit map's size, so pixel (x, y) in one matches (x, y) in the other.
    QImage image(HitMap::kWidth, HitMap::kHeight, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.translate(0.5, 0.5); // hit-map pixel (x, y) is the centre of image pixel (x, y)
        BoardPainter::Paint(painter, s);
    }
    const HitMap& map = HitMap::Shared();
    int checked = 0;
    int wrong = 0;
    // Every pixel whose neighbours belong to the same field shows that field's colour.
    for (int y = 1; y < HitMap::kHeight - 1; ++y)
        for (int x = 1; x < HitMap::kWidth - 1; ++x) {
            const int index = map.FieldIndex(x, y);
            // Background is skipped because the number ring is drawn there too.
            if (index == HitMap::kBackground)
                continue;
            bool inner = true;
            // Checks a cross of direct neighbours, not the full 3x3 box.
            for (int d = -1; d <= 1 && inner; ++d)
                inner = map.FieldIndex(x + d, y) == index && map.FieldIndex(x, y + d) == index;
            if (!inner)
                continue;
            ++checked;
            // The nearest style colour is compared, because antialiased edges blend colours.
            if (Nearest(s, QColor(image.pixel(x, y))) != StyleColour(s, index))
                ++wrong;
        }
    // Guards against the check skipping almost everything; the count is printed on failure.
    QVERIFY2(checked > 150000, qPrintable(QString::number(checked)));
    // Only a few blended pixels where the two ring centres meet inside a wire.
    QVERIFY2(wrong <= checked / 10000, qPrintable(QString::number(wrong)));
    // The three styles differ.
    QVERIFY(BoardPainter::StyleNamed(QStringLiteral("unicorn")).numberRing != s.numberRing
        || style == QLatin1String("unicorn"));
}

void TestBoard::clicksAtScaledPositions_data()
{
    // onPicture is an offset in widget pixels from the picture's top-left corner, and field is the
    // code expected in the signal.
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("onPicture");
    QTest::addColumn<QString>("field");
    // The factor is the smaller of width / 659 and height / 650. Here it is min(1.97, 1.385), and
    // 460 / 1.385 ≈ 332, 440 / 1.385 ≈ 318 is the bull on the hit map.
    QTest::newRow("wide panel, bull") << QSize(1300, 900) << 900.0 / 650 << QPoint(460, 440) << "D25";
    // The width limits here: min(600 / 659, 900 / 650) = 0.91.
    QTest::newRow("tall panel, T20") << QSize(600, 900) << 600.0 / 659 << QPoint(302, 158) << "T20";
    QTest::newRow("unscaled, D11") << QSize(659, 650) << 1.0 << QPoint(95, 317) << "D11";
    // At x = 89 the outer wire still reports D11; two pixels further out, at 87, is off the board.
    QTest::newRow("unscaled, outer wire") << QSize(659, 650) << 1.0 << QPoint(89, 317) << "D11";
    QTest::newRow("unscaled, off the board") << QSize(659, 650) << 1.0 << QPoint(87, 317) << "0";
    QTest::newRow("unscaled, LS20") << QSize(659, 650) << 1.0 << QPoint(332, 100) << "LS20";
    QTest::newRow("unscaled, miss") << QSize(659, 650) << 1.0 << QPoint(20, 20) << "0";
}

void TestBoard::clicksAtScaledPositions()
{
    QFETCH(QSize, panel);
    QFETCH(double, factor);
    QFETCH(QPoint, onPicture);
    QFETCH(QString, field);
    TBoardWidget board;
    board.resize(panel);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Compared within 1e-9 because the factor is a double ratio.
    QVERIFY(qAbs(board.FaktorX() - factor) < 1e-9);
    QSignalSpy spy(&board, &TBoardWidget::boardMouseDown);
    const QPoint at(board.Scale().PictureLeft() + onPicture.x(), board.Scale().PictureTop() + onPicture.y());
    // Only the right click is reported; the middle click gives no signal. The arguments are the
    // button and the field code.
    QTest::mouseClick(&board, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseClick(&board, Qt::MiddleButton, Qt::NoModifier, at);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(spy[0][1].toString(), field);
    // The pointer hint names the same field, to the upper right of the pointer.
    QTest::mouseMove(&board, at);
    QVERIFY(board.HintWindow());
    // QTRY_VERIFY retries until a timeout, so the hint may appear only after events are processed.
    QTRY_VERIFY(board.HintWindow()->isVisible());
    QCOMPARE(board.HintWindow()->text(), FieldWords::Of(field, nullptr));
    QCOMPARE(board.HintWindow()->height(), 30);
    QVERIFY(board.HintWindow()->width() >= 70);
}

void TestBoard::inputOffIgnoresClicksAndHint()
{
    TBoardWidget board;
    board.resize(659, 650);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QSignalSpy spy(&board, &TBoardWidget::boardMouseDown);
    // While input is off, neither clicks nor the pointer hint react. At 659x650 the factor is 1,
    // so (332, 318) is the bull, D25.
    board.SetInputEnabled(false);
    QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, QPoint(332, 318));
    QTest::mouseMove(&board, QPoint(332, 318));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!board.HintWindow() || !board.HintWindow()->isVisible());
    board.SetInputEnabled(true);
    QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, QPoint(332, 318));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][1].toString(), QStringLiteral("D25"));
}

// A mark sits on its hit-map pixel at every size of the board, wherever it was
// drawn before, and clearing it brings back the clean board.
void TestBoard::marksFollowTheBoard()
{
    TBoardWidget board;
    board.resize(659, 650);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Reference picture of the board without marks, compared at the end.
    const QImage clean = board.grab().toImage();
    const QColor fill(255, 0, 255);
    const QColor dot(0, 255, 0);
    // The mark is placed in hit-map coordinates (200, 180), so it must follow every resize.
    board.AddMark({ 200, 180, 7, fill, dot, 2 });
    board.AddComputerDart(450, 460);
    for (const QSize size : { QSize(659, 650), QSize(1400, 1300), QSize(500, 480) }) {
        board.resize(size);
        const QImage image = board.grab().toImage();
        const QPoint mark = board.WidgetPosOf(200, 180);
        QCOMPARE(image.pixelColor(mark), dot);
        // Halfway out from the dot: the mark's own colour.
        const int halfway = static_cast<int>(std::lround(4.5 * std::max(board.FaktorX(), 0.6)));
        QCOMPARE(image.pixelColor(mark + QPoint(halfway, 0)), fill);
        // A computer dart shows black on its hit-map pixel.
        QCOMPARE(image.pixelColor(board.WidgetPosOf(450, 460)), QColor(Qt::black));
    }
    board.resize(659, 650);
    board.ClearMarks();
    board.ClearComputerDarts();
    // At the original size, after both clears, the board matches the first grab pixel for pixel.
    QCOMPARE(board.grab().toImage(), clean);
}

void TestBoard::userPictureReplacesTheStyle()
{
    ScreenWorld world(QStringLiteral("pictures"));
    TBoardWidget board;
    // With no picture file it returns false but still switches to the named style.
    QVERIFY(!board.SetPicture(world.dataDir, QStringLiteral("winmau")));
    QCOMPARE(board.StyleName(), QStringLiteral("winmau"));
    QDir().mkpath(world.dataDir + QStringLiteral("pictures"));
    QImage own(659, 650, QImage::Format_RGB32);
    own.fill(Qt::blue);
    // A file pictures/<name>.bmp in the data folder takes the place of the drawn style.
    QVERIFY(own.save(world.dataDir + QStringLiteral("pictures/unicorn.bmp")));
    QVERIFY(board.SetPicture(world.dataDir, QStringLiteral("unicorn")));
    QVERIFY(board.HasPictureFile());
    // A name that is neither a file nor a style keeps what is shown.
    QVERIFY(!board.SetPicture(world.dataDir, QStringLiteral("other")));
    QVERIFY(board.HasPictureFile());

    // The screens map the board setting to a picture; any other value is "bulladv".
    TGameformMulti screen(world.Services());
    GameformOptions settings = world.Settings();
    screen.SetSettings(settings);
    // Board 7 is outside the mapped values, so it falls back to the drawn "bulladv"; board 1 finds
    // the picture file saved above.
    screen.UseBoard(7);
    QCOMPARE(screen.Board()->StyleName(), QStringLiteral("bulladv"));
    screen.UseBoard(1);
    QVERIFY(screen.Board()->HasPictureFile());
}

void TestBoard::cursorFileWithHotSpot()
{
    // Uses the cursor file shipped in the source data folder.
    const QString shipped = QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("cursors/crosscursor.cur");
    QFile file(shipped);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QPoint hot;
    // ReadHotSpot parses the file bytes and returns false for data that is not a cursor file.
    QVERIFY(BoardCursor::ReadHotSpot(file.readAll(), hot));
    QCOMPARE(hot, QPoint(15, 15));
    QCursor cursor;
    QVERIFY(BoardCursor::Load(shipped, cursor));
    QCOMPARE(cursor.hotSpot(), QPoint(15, 15));
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    TBoardWidget board;
    QVERIFY(board.LoadBoardCursor(shipped));
    QCOMPARE(board.cursor().hotSpot(), QPoint(15, 15));
    // A missing file makes the load return false.
    QVERIFY(!board.LoadBoardCursor(QStringLiteral("/nonexistent/x.cur")));
    QVERIFY(!BoardCursor::ReadHotSpot(QByteArray("not a cursor file at all"), hot));
}

void TestBoard::playerPictureRule()
{
    ScreenWorld world(QStringLiteral("players"));
    // With no pictures folder there is no path.
    QCOMPARE(PlayerPicture::PathFor(world.dataDir, QStringLiteral("Ann")), QString());
    QDir().mkpath(world.dataDir + QStringLiteral("pictures"));
    QImage face(40, 40, QImage::Format_RGB32);
    face.fill(Qt::green);
    QVERIFY(face.save(world.dataDir + QStringLiteral("pictures/player.bmp")));
    // player.bmp serves any nickname without its own picture; once Ann.jpg exists it takes
    // precedence.
    QCOMPARE(PlayerPicture::PathFor(world.dataDir, QStringLiteral("Ann")),
        world.dataDir + QStringLiteral("pictures/player.bmp"));
    QVERIFY(face.save(world.dataDir + QStringLiteral("pictures/Ann.jpg"), "JPG"));
    QCOMPARE(PlayerPicture::PathFor(world.dataDir, QStringLiteral("Ann")),
        world.dataDir + QStringLiteral("pictures/Ann.jpg"));
    // A nickname cannot lead out of the folder.
    QCOMPARE(PlayerPicture::CleanFileName(QStringLiteral("../../etc/passwd")), QStringLiteral("_.._etc_passwd"));
    QCOMPARE(PlayerPicture::CleanFileName(QStringLiteral("a:b*c")), QStringLiteral("a_b_c"));
}

void TestBoard::everyCaptionHasGermanAndEnglishKeys()
{
    ScreenWorld world(QStringLiteral("keys"));
    // For each language, both screens are built and every translation target must have a non-empty
    // translation; a failure names the language and the key.
    for (const char* language : { "German", "English" }) {
        Translate tr(language, std::string(OCHEBOX_SOURCE_DATA_DIR));
        GameScreenServices services = world.Services();
        services.translate = &tr;
        TGameformMatchplay match(services);
        TGameformMulti multi(services);
        for (QWidget* form : { static_cast<QWidget*>(&match), static_cast<QWidget*>(&multi) }) {
            for (const TranslationTarget& target : TranslationTargets(form, false)) {
                QVERIFY2(!tr.GetTranslation(target.key.toStdString()).empty(),
                    qPrintable(QString::fromLatin1(language) + u' ' + target.key));
            }
        }
        // The '&' marks the keyboard mnemonic in a Qt caption.
        QCOMPARE(match.CheckinButton()->text(),
            QString::fromLatin1(language) == QLatin1String("German") ? QStringLiteral("Wurf &einchecken")
                                                                     : QStringLiteral("&Check in turn"));
        // Further keys are checked by name.
        for (const char* key :
            { "strRest", "strWurf", "strPunkte", "strDoppelwurfauf", "StrBestaetigung", "StrSollDerAusgewählte",
                "StrLeggehtan", "StrSetgehtan", "StrSetMatchgehtan", "strAnzahlSpielegespielt" })
            QVERIFY2(!tr.GetTranslation(key).empty(), key);
    }
}

void TestBoard::timedMessageClosesItself()
{
    TCallForm form;
    form.SetLines(QStringLiteral("Ann"), QString());
    // With one line the form is 190 pixels high and the second line is hidden; a second line shows
    // it and makes the form taller.
    QCOMPARE(form.height(), 190);
    QVERIFY(!form.Line2()->isVisibleTo(&form));
    form.SetLines(QStringLiteral("Wurf 180"), QStringLiteral("Rest 321"));
    QVERIFY(form.Line2()->isVisibleTo(&form));
    QVERIFY(form.height() > 190);
    QCOMPARE(form.Line1()->font().pixelSize(), 80);
    // ShowFor sets a 100 ms interval, yet on return the form is hidden and the timer stopped, so
    // it returns only after the message has closed.
    form.ShowFor(100);
    QCOMPARE(form.Timer1()->interval(), 100);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.Timer1()->isActive());
}

// Creates the application and runs the slots; the moc include below is needed because TestBoard is
// declared with Q_OBJECT in this .cpp.
QTEST_MAIN(TestBoard)
#include "test_board.moc"
