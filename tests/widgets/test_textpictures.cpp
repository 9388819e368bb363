// Large type drawn from kept pictures: the same pixels as drawn directly, a
// picture made on the first paint of a look, and a bounded store.
#include "widgets/textpictures.h"

#include "imagedifference.h"

#include <QPainter>
#include <QtTest>

using namespace ochebox;

namespace {

// InkPixels counts only exact kInk pixels, so antialiased edges never count.
const QColor kBackground(20, 40, 90);
const QColor kInk(250, 220, 60);

// pixels is the font's pixel size and ratio the image's device pixel ratio.
struct Scene {
    QString text;
    int pixels = 0;
    qreal ratio = 1;
    int flags = Qt::AlignCenter;
    QRect rect;
};

} // namespace

// The declaration lets Scene be used as a QTest data column.
Q_DECLARE_METATYPE(Scene)

namespace {

QImage Blank(qreal ratio)
{
    // The size is logical, so ratio 2 gives a 1200 by 600 image drawn at 600 by 300 coordinates.
    QImage image(QSize(600, 300) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackground);
    return image;
}

void Prepare(QPainter& painter, const Scene& scene, const QColor& ink = kInk)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(scene.pixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
}

QImage Direct(const Scene& scene)
{
    QImage image = Blank(scene.ratio);
    QPainter painter(&image);
    Prepare(painter, scene);
    painter.drawText(scene.rect, scene.flags, scene.text);
    return image;
}

// Draw gets a callback that draws the text; TextPictures may paint it into a kept picture or
// straight onto the painter.
QImage Kept(TextPictures& pictures, const Scene& scene, const QColor& ink = kInk)
{
    QImage image = Blank(scene.ratio);
    QPainter painter(&image);
    Prepare(painter, scene, ink);
    pictures.Draw(painter, scene.rect, scene.flags, scene.text, {},
        [&](QPainter& p, const QRect& r) { p.drawText(r, scene.flags, scene.text); });
    return image;
}

int InkPixels(const QImage& image, const QColor& ink)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == ink;
    return count;
}

} // namespace

class TestTextPictures : public QObject {
    Q_OBJECT
private slots:
    void keptTextLooksAsDrawnDirectly_data();
    void keptTextLooksAsDrawnDirectly();
    void aChangedLookGetsItsOwnPicture();
    void aTurnedPainterDrawsDirectly();
    void theStoreStaysBounded();
};

void TestTextPictures::keptTextLooksAsDrawnDirectly_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<int>("pictures");
    // The last column is the number of pictures expected to be kept after the first paint.
    QTest::addRow("score at 4K") << Scene { QStringLiteral("501"), 150, 1, Qt::AlignCenter, { 40, 30, 500, 220 } } << 1;
    QTest::addRow("right aligned, pixel ratio 2")
        << Scene { QStringLiteral("Bull"), 40, 2, Qt::AlignRight | Qt::AlignVCenter, { 10, 10, 400, 120 } } << 1;
    QTest::addRow("clipped by a narrow rect")
        << Scene { QStringLiteral("1234567890"), 120, 1, Qt::AlignLeft | Qt::AlignTop, { 50, 20, 260, 90 } } << 1;
    QTest::addRow("two lines")
        << Scene { QStringLiteral("Game shot and the match"), 80, 1, Qt::AlignCenter | Qt::TextWordWrap,
               { 0, 0, 600, 300 } }
        << 1;
    // Qt keeps glyphs of this size itself: nothing to keep.
    QTest::addRow("small type") << Scene { QStringLiteral("T20 D16"), 30, 1, Qt::AlignCenter, { 0, 0, 300, 100 } } << 0;
    QTest::addRow("small type, pixel ratio 2")
        << Scene { QStringLiteral("T20 D16"), 30, 2, Qt::AlignCenter, { 0, 0, 300, 100 } } << 0;
}

void TestTextPictures::keptTextLooksAsDrawnDirectly()
{
    QFETCH(Scene, scene);
    QFETCH(int, pictures);
    TextPictures kept;
    const QImage direct = Direct(scene);
    // Direct drawing must leave ink, so the comparisons below cannot pass on two blank images.
    QVERIFY(InkPixels(direct, kInk) > 0);
    // The first paint of a look makes its picture; only the rounding of its
    // see-through edges may differ from the text drawn directly.
    const QImage first = Kept(kept, scene);
    QCOMPARE(kept.Count(), pictures);
    QCOMPARE(kept.Bytes() > 0, pictures > 0);
    QVERIFY2(LargestDifference(direct, first) <= 2, qPrintable(QString::number(LargestDifference(direct, first))));
    // Painted again: from the same picture, to the same pixels.
    const qint64 bytes = kept.Bytes();
    // The second paint must match the first exactly and add neither a picture nor bytes.
    QCOMPARE(Kept(kept, scene), first);
    QCOMPARE(kept.Count(), pictures);
    QCOMPARE(kept.Bytes(), bytes);
}

void TestTextPictures::aChangedLookGetsItsOwnPicture()
{
    TextPictures kept;
    Scene scene { QStringLiteral("60"), 150, 1, Qt::AlignCenter, { 0, 0, 600, 300 } };
    Kept(kept, scene);
    const QColor red(220, 20, 30);
    // Red ink makes a second picture, and no yellow pixels leak into it, so the colour is part of
    // a look.
    const QImage redText = Kept(kept, scene, red);
    QCOMPARE(kept.Count(), 2);
    QVERIFY(InkPixels(redText, red) > 1000);
    QCOMPARE(InkPixels(redText, kInk), 0);
    scene.text = QStringLiteral("57");
    QVERIFY(LargestDifference(Kept(kept, scene), Direct(scene)) <= 2);
    scene.rect = QRect(0, 0, 300, 300);
    QVERIFY(LargestDifference(Kept(kept, scene), Direct(scene)) <= 2);
    // Changed text and a changed rect add one picture each: 2 + 2 = 4.
    QCOMPARE(kept.Count(), 4);
}

void TestTextPictures::aTurnedPainterDrawsDirectly()
{
    TextPictures kept;
    const Scene scene { QStringLiteral("180"), 120, 1, Qt::AlignCenter, { 0, 0, 300, 300 } };
    QImage direct = Blank(1);
    QImage turned = Blank(1);
    for (QImage* image : { &direct, &turned }) {
        QPainter painter(image);
        Prepare(painter, scene);
        // A translated and rotated painter is expected to keep no picture and to give exactly the
        // direct pixels.
        painter.translate(300, 0);
        painter.rotate(30);
        if (image == &direct)
            painter.drawText(scene.rect, scene.flags, scene.text);
        else
            kept.Draw(painter, scene.rect, scene.flags, scene.text, {},
                [&](QPainter& p, const QRect& r) { p.drawText(r, scene.flags, scene.text); });
    }
    QCOMPARE(kept.Count(), 0);
    QCOMPARE(turned, direct);
}

void TestTextPictures::theStoreStaysBounded()
{
    // A long evening of changing scores keeps neither every picture nor more
    // memory than the store's limit.
    TextPictures kept;
    QImage image = Blank(1);
    QPainter painter(&image);
    // Only the pixel size of 200 matters here; text and rect come from the loop.
    Prepare(painter, { {}, 200, 1, Qt::AlignCenter, {} });
    // 700 scores painted twice each would make 700 pictures if all were kept.
    for (int score = 0; score < 700; ++score) {
        const QString text = QString::number(score);
        for (int paint = 0; paint < 2; ++paint)
            kept.Draw(painter, QRect(0, 0, 600, 300), Qt::AlignCenter, text, {},
                [&](QPainter& p, const QRect& r) { p.drawText(r, Qt::AlignCenter, text); });
    }
    // The store stays within kMaxCount and kMaxBytes yet keeps more than 10 pictures.
    QVERIFY(kept.Count() <= TextPictures::kMaxCount);
    QVERIFY(kept.Count() > 10);
    QVERIFY(kept.Bytes() > 0);
    QVERIFY(kept.Bytes() <= TextPictures::kMaxBytes);
    // Clear empties the store, leaving both the count and the bytes at 0.
    kept.Clear();
    QCOMPARE(kept.Count(), 0);
    QCOMPARE(kept.Bytes(), 0);
}

QTEST_MAIN(TestTextPictures)
#include "test_textpictures.moc"
