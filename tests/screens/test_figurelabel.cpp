// A game screen's label draws its text where and as QLabel does, also from its
// kept picture, and follows every change of text, colour, size and state.
#include "screens/tfigurelabel.h"

#include "imagedifference.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QtTest>

using namespace ochebox;

namespace {

// Settings for one data row, applied alike to both labels of a Pair. The defaults are a 90-pixel
// font, centred text, no margin, an indent of -1 (QLabel's own default, where it works out the
// indent itself), no frame, no wrapping, enabled, and no style sheet of its own.
struct Setup {
    QString text;
    int pixels = 90;
    Qt::Alignment alignment = Qt::AlignCenter;
    int margin = 0;
    int indent = -1;
    QFrame::Shape frame = QFrame::NoFrame;
    bool wordWrap = false;
    bool enabled = true;
    QString styleSheet;
};

} // namespace

// Registering Setup as a metatype lets QTest::addColumn<Setup> and QFETCH carry whole rows through
// QVariant.
Q_DECLARE_METATYPE(Setup)

namespace {

// A QLabel and a figure label made alike, side by side under one style sheet.
struct Pair {
    QWidget window;
    // Both labels are children of window, declared above them, so the window exists before they
    // are created and deletes them when the Pair goes away.
    QLabel* plain = new QLabel(&window);
    TFigureLabel* figure = new TFigureLabel(&window);

    explicit Pair(const Setup& setup)
    {
        // The sheet goes on the window, not on each label, so both labels get their colours,
        // borders and padding from the same cascade.
        window.setStyleSheet(setup.styleSheet);
        auto* layout = new QHBoxLayout(&window);
        for (QLabel* label : { plain, static_cast<QLabel*>(figure) }) {
            // Both labels get the same object name, so a selector by name would match both alike.
            label->setObjectName(QStringLiteral("lblpoints"));
            QFont font = label->font();
            // A pixel size keeps the glyph height independent of the screen's DPI, so both grabs
            // compare at the same scale.
            font.setPixelSize(setup.pixels);
            label->setFont(font);
            label->setText(setup.text);
            label->setAlignment(setup.alignment);
            label->setMargin(setup.margin);
            label->setIndent(setup.indent);
            label->setFrameShape(setup.frame);
            label->setWordWrap(setup.wordWrap);
            label->setEnabled(setup.enabled);
            // With Ignored policies the layout does not size the labels by their text, so the two
            // labels share the 1400-pixel width and their grabs compare pixel for pixel.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            layout->addWidget(label);
        }
        window.resize(1400, 400);
        window.show();
    }

    // A dynamic property such as bust is matched by selectors like QLabel[bust="true"] only after
    // the style is unpolished and polished again, so each label is repolished right after the
    // property changes.
    void Restyle(const char* property, const QVariant& value)
    {
        for (QLabel* label : { plain, static_cast<QLabel*>(figure) }) {
            label->setProperty(property, value);
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
    }

    void SetText(const QString& text)
    {
        plain->setText(text);
        figure->setText(text);
    }
};
// Each look twice: its first paint makes its picture, the second copies it.
#define COMPARE_LABELS(pair)                                                                                           \
    do {                                                                                                               \
        const QImage expected = (pair).plain->grab().toImage();                                                        \
        for (int paint = 0; paint < 2; ++paint) {                                                                      \
            const int difference = LargestDifference(expected, (pair).figure->grab().toImage());                      \
            QVERIFY2(difference <= 2, qPrintable(QStringLiteral("channels differ by %1").arg(difference)));           \
        }                                                                                                              \
    } while (false)

} // namespace

class TestFigureLabel : public QObject {
    Q_OBJECT
private slots:
    void drawsAsQLabel_data();
    void drawsAsQLabel();
    void followsChanges();
};

void TestFigureLabel::drawsAsQLabel_data()
{
    // The second rule turns a label red once its dynamic bust property is true. No row here sets
    // that property, so these rows draw with the first rule only.
    const QString sheet = QStringLiteral("QLabel { color: #203060; background: #f0e8d0; }"
                                         "QLabel[bust=\"true\"] { color: #c01020; }");
    QTest::addColumn<Setup>("setup");
    // Fields are given in declaration order: text, pixel size, alignment, margin, indent, frame,
    // word wrap, enabled and style sheet.
    QTest::addRow("score, centred") << Setup { QStringLiteral("501"), 150, Qt::AlignCenter, 0, -1, QFrame::NoFrame,
        false, true, sheet };
    QTest::addRow("left, margin and indent") << Setup { QStringLiteral("180"), 100,
        Qt::AlignLeft | Qt::AlignVCenter, 6, 20, QFrame::NoFrame, false, true, sheet };
    QTest::addRow("right, bottom, framed") << Setup { QStringLiteral("T20 T20 T20"), 80,
        Qt::AlignRight | Qt::AlignBottom, 2, -1, QFrame::Box, false, true, sheet };
    QTest::addRow("word wrap") << Setup { QStringLiteral("Game shot and the leg"), 80, Qt::AlignCenter, 0, -1,
        QFrame::NoFrame, true, true, sheet };
    QTest::addRow("disabled") << Setup { QStringLiteral("Legs 3"), 90, Qt::AlignCenter, 0, -1, QFrame::NoFrame, false,
        false, sheet };
    // These two rows replace the shared sheet. One draws a rounded background with a 6-pixel
    // border, and the other moves the text with uneven padding.
    QTest::addRow("rounded background and border")
        << Setup { QStringLiteral("Anna"), 120, Qt::AlignCenter, 0, -1, QFrame::NoFrame, false, true,
               QStringLiteral("QLabel { color: white; background: #a02040; border: 6px solid #302010;"
                              " border-radius: 24px; }") };
    QTest::addRow("padding, left")
        << Setup { QStringLiteral("D16"), 100, Qt::AlignLeft | Qt::AlignTop, 0, -1, QFrame::NoFrame, false, true,
               QStringLiteral("QLabel { color: #102010; background: #e0f0e0; padding: 14px 40px 4px 30px; }") };
    QTest::addRow("small type") << Setup { QStringLiteral("Average 60.5"), 24, Qt::AlignCenter, 0, -1,
        QFrame::NoFrame, false, true, sheet };
    QTest::addRow("rich text") << Setup { QStringLiteral("<b>140</b> and more"), 90, Qt::AlignCenter, 0, -1,
        QFrame::NoFrame, false, true, sheet };
}

void TestFigureLabel::drawsAsQLabel()
{
    QFETCH(Setup, setup);
    Pair pair(setup);
    // Grabbing before the window is exposed could capture an unpolished, unlaid-out label, so both
    // grabs wait for exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    COMPARE_LABELS(pair);
}

void TestFigureLabel::followsChanges()
{
    // The same setup as the "score, centred" row, with the bust rule that the Restyle calls below
    // switch on and off.
    Pair pair(Setup { QStringLiteral("501"), 150, Qt::AlignCenter, 0, -1, QFrame::NoFrame, false, true,
        QStringLiteral("QLabel { color: #203060; background: #f0e8d0; }"
                       "QLabel[bust=\"true\"] { color: #c01020; }") });
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    COMPARE_LABELS(pair);
    pair.SetText(QStringLiteral("441"));
    COMPARE_LABELS(pair);
    pair.Restyle("bust", true); // the style sheet's colour for a bust
    COMPARE_LABELS(pair);
    pair.Restyle("bust", false);
    COMPARE_LABELS(pair);
    pair.window.resize(900, 300);
    // Handles the pending events caused by the resize before the next grab.
    QApplication::processEvents();
    COMPARE_LABELS(pair);
    // One font, taken from the figure label, goes to both labels, so only the pixel size differs
    // from before.
    QFont font = pair.figure->font();
    font.setPixelSize(110);
    pair.plain->setFont(font);
    pair.figure->setFont(font);
    COMPARE_LABELS(pair);
    pair.plain->setEnabled(false);
    pair.figure->setEnabled(false);
    COMPARE_LABELS(pair);
    // An empty text must leave both labels showing only their background.
    pair.SetText(QString());
    COMPARE_LABELS(pair);
}

QTEST_MAIN(TestFigureLabel)
#include "test_figurelabel.moc"
