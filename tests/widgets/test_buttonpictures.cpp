// A tool button painted from a kept picture looks as the style paints it, and
// a change of anything the look depends on gives the new look.
#include "widgets/buttonpictures.h"

#include "imagedifference.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

using namespace ochebox;

namespace {

// The ready="true" rule gives a look that depends only on a dynamic property, not on text or
// enabled state.
const QString kSheet = QStringLiteral("QWidget#window { background: rgb(54,54,64); }"
                                      "QToolButton { padding: 6px 12px; border-radius: 18px;"
                                      " background: rgb(80,80,96); color: rgb(240,240,240);"
                                      " border: 3px solid rgb(120,120,140); }"
                                      "QToolButton:disabled { color: rgb(140,140,140); }"
                                      "QToolButton[ready=\"true\"] { background: rgb(20,160,80); font-weight: bold; }");

// An antialiased yellow dot on a transparent 24 by 24 pixmap, so the icon's soft edge is part of
// what gets compared.
QIcon Dot()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(2, 2, 20, 20);
    return QIcon(pixmap);
}

struct Window {
    QWidget window;
    // The layout makes window its parent, so window deletes it.
    QToolButton* button = new QToolButton;

    explicit Window(const QString& sheet = kSheet)
    {
        window.setObjectName(QStringLiteral("window"));
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(button);
        button->setText(QStringLiteral("Check in"));
        button->setIcon(Dot());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QFont font = button->font();
        font.setPixelSize(26);
        // Text without subpixel antialiasing, the kind of font ButtonPictures keeps pictures for.
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        button->setFont(font);
        window.setStyleSheet(sheet);
        window.resize(360, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The style sheet notices a changed dynamic property only after the style unpolishes and
    // polishes the widget again.
    void SetReady(bool ready)
    {
        button->setProperty("ready", ready);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }

    // The window grabbed once the picture of a new look is made.
    QImage Shown()
    {
        // The first grab paints once and processEvents runs whatever that painting queued, so the
        // returned grab shows the look after its picture exists.
        window.grab();
        QCoreApplication::processEvents();
        return window.grab().toImage();
    }
};

} // namespace

class TestButtonPictures : public QObject {
    Q_OBJECT
private slots:
    void keptLooksAsTheStylePaintsIt()
    {
        // This window has no ButtonPictures, so its images are the style's own painting of each
        // look.
        Window reference;
        const QImage plain = reference.Shown();
        reference.SetReady(true);
        const QImage ready = reference.Shown();
        reference.SetReady(false);
        reference.button->setText(QStringLiteral("Undo"));
        const QImage undo = reference.Shown();
        reference.button->setEnabled(false);
        const QImage off = reference.Shown();

        Window w;
        ButtonPictures* pictures = ButtonPictures::Attach(w.button);
        QVERIFY(LargestDifference(w.Shown(), plain) <= 1);
        // After the first painting exactly one look is kept.
        QCOMPARE(pictures->Looks(), 1);
        w.SetReady(true);
        QVERIFY(LargestDifference(w.Shown(), ready) <= 1);
        w.SetReady(false);
        // Going back to plain must show the plain look again, not the ready one.
        QVERIFY(LargestDifference(w.Shown(), plain) <= 1);
        w.button->setText(QStringLiteral("Undo"));
        QVERIFY(LargestDifference(w.Shown(), undo) <= 1);
        w.button->setEnabled(false);
        QVERIFY(LargestDifference(w.Shown(), off) <= 1);
        // Plain, ready, "Undo" and switched off: the oldest made way.
        QCOMPARE(pictures->Looks(), 4);
    }

    void aNewSheetOrSizeGivesTheNewLook()
    {
        const QString other
            = QString(kSheet).replace(QStringLiteral("rgb(80,80,96)"), QStringLiteral("rgb(200,90,40)"));
        Window reference(other);
        reference.window.resize(420, 140);
        const QImage wide = reference.Shown();

        Window w;
        // The first look is kept before the sheet and size change; the later grab must show the
        // new look, not that kept picture.
        ButtonPictures::Attach(w.button);
        w.Shown();
        w.window.setStyleSheet(other);
        w.window.resize(420, 140);
        QVERIFY(LargestDifference(w.Shown(), wide) <= 1);
    }

    void textWithSubpixelAntialiasingIsAlwaysPainted()
    {
        // Attaching asks for text without it; a font set later with it is
        // painted by the style every time.
        Window w;
        ButtonPictures* pictures = ButtonPictures::Attach(w.button);
        QFont font = w.button->font();
        font.setStyleStrategy(QFont::PreferDefault);
        w.button->setFont(font);
        w.Shown();
        // With PreferDefault set after attaching, no picture is made, so Looks stays 0.
        QCOMPARE(pictures->Looks(), 0);

        QToolButton other;
        other.setFont(font);
        ButtonPictures::Attach(&other);
        // Attaching adds NoSubpixelAntialias to the button's font, keeping the font's other
        // settings.
        QVERIFY(other.font().styleStrategy() & QFont::NoSubpixelAntialias);
    }
};

QTEST_MAIN(TestButtonPictures)
#include "test_buttonpictures.moc"
