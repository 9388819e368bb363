// Message dialogs: button texts and widths, layout, choices, results.
#include "support/translate.h"
#include "widgets/tbusybar.h"
#include "widgets/tcustommessagedialog.h"
#include "widgets/tformwait.h"
#include "widgets/tquorrcustommessagedialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace ochebox;

namespace {

// Holds what Capture reads from a shown dialog: the window width, the width of the label named
// "Message", and the geometry and caption of each push button, in the order findChildren returns
// them, which the tests index as buttons[0] and buttons[1].
struct Layout {
    int width = 0;
    std::vector<QRect> buttons;
    QStringList captions;
    int messageWidth = 0;
};

// Reads the layout of the shown dialog and presses the button named press.
TCustomMessageDialog::ExecHook Capture(Layout& layout, const QString& press)
{
    // The hook keeps layout by reference, so the Layout must outlive the dialog's run, while press
    // is copied into it; after a click or a reject it hands back dialog.result() as the hook's
    // value.
    return [&layout, press](QDialog& dialog) {
        layout.width = dialog.width();
        layout.messageWidth = dialog.findChild<QLabel*>(QStringLiteral("Message"))->width();
        QPushButton* target = nullptr;
        const auto buttons = dialog.findChildren<QPushButton*>();
        for (auto* button : buttons) {
            layout.buttons.push_back(button->geometry());
            // Removing '&' drops the mnemonic marker, so captions compare equal to the plain
            // translated texts such as "Ja".
            layout.captions << QString(button->text()).remove(QLatin1Char('&'));
            if (button->objectName() == press)
                target = button;
        }
        // When no button has the object name press, as with an empty press, the dialog is
        // rejected; the "yes/no, closed" row expects that to come back as mrCancel.
        if (target)
            target->click();
        else
            dialog.reject();
        return dialog.result();
    };
}

// Writes body as UTF-8 to Translation.ini in the test folder, truncating what an earlier call
// wrote there, and builds a German Translate over that folder; every call rewrites the same file.
std::unique_ptr<Translate> MakeTranslation(const QString& body)
{
    const QString dir = QStringLiteral(OCHEBOX_TEST_TMP);
    QDir().mkpath(dir);
    QFile file(dir + QStringLiteral("/Translation.ini"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(body.toUtf8());
    file.close();
    return std::make_unique<Translate>("German", dir.toStdString());
}

} // namespace

class TestMessageDialogs : public QObject {
    Q_OBJECT
private slots:
    void shortMessageCentresButtonsInButtonSpan();
    void longMessageWidensWindow();
    void translatedButtonsAtLeastHundredPixels_data();
    void translatedButtonsAtLeastHundredPixels();
    void resultsOfTheButtonSets_data();
    void resultsOfTheButtonSets();
    void unknownButtonKindIsIgnored();
    void choicesKeepIndexAndDefault();
    void waitWindowInfoTextAndClose();
    void busyBarCycle_data();
    void busyBarCycle();
};

void TestMessageDialogs::shortMessageCentresButtonsInButtonSpan()
{
    // Only strJa and strNein are defined, so the captions "Ja" and "Nein" checked below come from
    // this file.
    auto tr = MakeTranslation(QStringLiteral("[German]\nstrJa=Ja\nstrNein=Nein\n"));
    Layout layout;
    const int result = TQuorrCustomMessageDialog::ShowYesNoMsgDlg(tr.get(), QStringLiteral("T"), QStringLiteral("Ok?"),
        TMsgDlgType::mtConfirmation, Capture(layout, QStringLiteral("Yes")));
    QCOMPARE(result, int(mrYes));
    QCOMPARE(layout.buttons.size(), std::size_t(2));
    // Worked number: a 10-pixel start plus two buttons of 10 gap and 100 width gives A = 230, so
    // the window is 250 wide; the first button starts at 20, the second at 130, and its right edge
    // 229 leaves 250 - 230 = 20 pixels.
    const int A = 10 + (10 + 100) + (10 + 100);
    QCOMPARE(layout.width, A + 20);
    QCOMPARE(layout.buttons[0].left(), 20);
    QCOMPARE(layout.buttons[1].left(), 20 + 100 + 10);
    QCOMPARE(layout.width - (layout.buttons[1].right() + 1), 20);
    QCOMPARE(layout.captions, (QStringList { QStringLiteral("Ja"), QStringLiteral("Nein") }));
}

void TestMessageDialogs::longMessageWidensWindow()
{
    auto tr = MakeTranslation(QStringLiteral("[German]\nstrOK=OK\n"));
    // One 120-letter word cannot wrap, so the text alone decides the window width.
    const QString message(120, QLatin1Char('W'));
    Layout layout;
    TQuorrCustomMessageDialog::ShowOKMsgDlg(
        tr.get(), QString(), message, TMsgDlgType::mtInformation, Capture(layout, QStringLiteral("OK")));
    // Text span + 20: the text's width + 100, the button in the middle.
    QCOMPARE(layout.width, layout.messageWidth - 1 + 100);
    // A single OK button spans A = 120 and is centred: for a width of 1000 its left edge would be
    // (1000 - 120) / 2 + 10 = 450.
    const int A = 10 + 10 + 100;
    QCOMPARE(layout.buttons[0].left(), (layout.width - A) / 2 + 10);

    // A sentence of many words wraps at a readable line length, even where the
    // screen would give it more.
    const QString sentence = QStringList(40, QStringLiteral("training")).join(QLatin1Char(' '));
    Layout wrapped;
    TQuorrCustomMessageDialog::ShowOKMsgDlg(
        tr.get(), QString(), sentence, TMsgDlgType::mtInformation, Capture(wrapped, QStringLiteral("OK")));
    // The wrapped label is held to 70 average character widths plus one pixel, whatever the screen
    // allows.
    QVERIFY(wrapped.messageWidth <= QApplication::fontMetrics().averageCharWidth() * 70 + 1);
}

void TestMessageDialogs::translatedButtonsAtLeastHundredPixels_data()
{
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::newRow("short") << "Ja"
                           << "Nein";
    // In the long row the Yes caption needs more than 100 pixels with its 20 pixels of padding, so
    // its button grows; "N" stays at the 100-pixel minimum.
    QTest::newRow("long") << "Ja, unbedingt und sofort speichern"
                          << "N";
}

void TestMessageDialogs::translatedButtonsAtLeastHundredPixels()
{
    QFETCH(QString, yes);
    QFETCH(QString, no);
    auto tr = MakeTranslation(QStringLiteral("[German]\nstrJa=%1\nstrNein=%2\n").arg(yes, no));
    Layout layout;
    TQuorrCustomMessageDialog::ShowYesNoMsgDlg(
        tr.get(), QString(), QStringLiteral("?"), TMsgDlgType::mtWarning, Capture(layout, QStringLiteral("No")));
    // This dialog is never shown; it only measures the captions so the expected width is max(100,
    // text width + 20).
    TCustomMessageDialog measure;
    QCOMPARE(layout.buttons[0].width(), std::max(100, measure.TextWidth(yes) + 20));
    QCOMPARE(layout.buttons[1].width(), std::max(100, measure.TextWidth(no) + 20));
}

void TestMessageDialogs::resultsOfTheButtonSets_data()
{
    // set picks the Show function in the switch below, press is the object name of the button to
    // click, and an empty press closes the dialog unanswered.
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("buttons");
    QTest::newRow("yes/no, no") << 0 << "No" << int(mrNo) << 2;
    // A yes/no dialog has no Cancel button, yet closing it is expected to give mrCancel.
    QTest::newRow("yes/no, closed") << 0 << "" << int(mrCancel) << 2;
    QTest::newRow("yes/no/cancel, cancel") << 1 << "Cancel" << int(mrCancel) << 3;
    QTest::newRow("ok/cancel, ok") << 2 << "OK" << int(mrOk) << 2;
    QTest::newRow("ok") << 3 << "OK" << int(mrOk) << 1;
}

void TestMessageDialogs::resultsOfTheButtonSets()
{
    QFETCH(int, set);
    QFETCH(QString, press);
    QFETCH(int, result);
    QFETCH(int, buttons);
    Layout layout;
    const auto hook = Capture(layout, press);
    int got = 0;
    const QString t = QStringLiteral("Title");
    const QString m = QStringLiteral("Message");
    switch (set) {
    case 0:
        // No Translate is passed here, so these rows check results, button counts and the
        // 100-pixel minimum, not captions.
        got = TQuorrCustomMessageDialog::ShowYesNoMsgDlg(nullptr, t, m, TMsgDlgType::mtWarning, hook);
        break;
    case 1:
        got = TQuorrCustomMessageDialog::ShowYesNoCancelDlg(nullptr, t, m, TMsgDlgType::mtWarning, hook);
        break;
    case 2:
        got = TQuorrCustomMessageDialog::ShowOKCancelMsgDlg(nullptr, t, m, TMsgDlgType::mtWarning, hook);
        break;
    default:
        got = TQuorrCustomMessageDialog::ShowOKMsgDlg(nullptr, t, m, TMsgDlgType::mtWarning, hook);
        break;
    }
    QCOMPARE(got, result);
    QCOMPARE(int(layout.buttons.size()), buttons);
    for (const auto& rect : layout.buttons)
        QVERIFY(rect.width() >= 100);
}

void TestMessageDialogs::unknownButtonKindIsIgnored()
{
    TCustomMessageDialog dialog;
    // Kind 11 and kind -1 are expected to change nothing: the dialog below still shows one button
    // captioned "Gut" and returns mrOk.
    dialog.SetButtonText(11, QStringLiteral("x"));
    dialog.SetButtonWidth(-1, 500);
    dialog.SetButtonText(mbOK, QStringLiteral("Gut"));
    Layout layout;
    dialog.SetExecHook(Capture(layout, QStringLiteral("OK")));
    QCOMPARE(dialog.MessageDlg(QStringLiteral("m"), TMsgDlgType::mtCustom, { mbOK }), int(mrOk));
    QCOMPARE(layout.captions, QStringList { QStringLiteral("Gut") });
}

void TestMessageDialogs::choicesKeepIndexAndDefault()
{
    TCustomMessageDialog dialog;
    // AddAction returns the choice's index; an empty text still gets its own index 1, and "A"
    // added again returns its existing index 0, here also marked as the default.
    QCOMPARE(dialog.AddAction(QStringLiteral("A"), false), 0);
    QCOMPARE(dialog.AddAction(QString(), false), 1);
    QCOMPARE(dialog.AddAction(QStringLiteral("A"), true), 0);
    QCOMPARE(dialog.DefaultActionResult(), 0);
    QStringList choices;
    int groupBottom = 0;
    int buttonTop = 0;
    // The hook reads the radio captions, checks the second radio and returns mrOk without closing
    // the dialog; ActionResult afterwards reports that checked index.
    dialog.SetExecHook([&](QDialog& d) {
        const auto radios = d.findChildren<QRadioButton*>();
        for (auto* r : radios)
            choices << r->text();
        radios[1]->setChecked(true);
        groupBottom = d.findChild<QWidget*>(QStringLiteral("RadioGroup"))->geometry().bottom();
        buttonTop = d.findChild<QPushButton*>(QStringLiteral("OK"))->y();
        return int(mrOk);
    });
    dialog.MessageDlg(QStringLiteral("m"), TMsgDlgType::mtCustom, { mbOK, mbCancel });
    // The empty choice at index 1 is shown as "Unbekannte Aktion 2".
    QCOMPARE(choices, (QStringList { QStringLiteral("A"), QStringLiteral("Unbekannte Aktion 2") }));
    QCOMPARE(dialog.ActionResult(), 1);
    // The OK button must start below the bottom edge of the radio group, so the choices never
    // overlap the buttons.
    QVERIFY(buttonTop > groupBottom);
}

void TestMessageDialogs::waitWindowInfoTextAndClose()
{
    auto tr = MakeTranslation(QStringLiteral("[German]\nStrWait=Bitte warten\nStrStrategie=Strategie ...\n"));
    TFormWait wait(nullptr, tr.get(), QString());
    // The title is compared with fixed text, "Bitte Warten" with a capital W, which differs from
    // the StrWait value written above.
    QCOMPARE(wait.windowTitle(), QStringLiteral("Bitte Warten ... Please Wait ..."));
    // With an empty third argument, the info line is expected to show the StrStrategie
    // translation.
    QCOMPARE(wait.InfoText(), QStringLiteral("Strategie ..."));
    // The info text adds 30 pixels: 160 with it, 130 once it is set empty.
    QCOMPARE(wait.height(), 160);
    wait.SetInfoText(QString());
    QCOMPARE(wait.height(), 130);
    wait.show();
    // close() returns false and the window stays visible, so the wait window cannot be closed this
    // way.
    QVERIFY(!wait.close());
    QVERIFY(wait.isVisible());
    // Start creates a running animation ticking every 25 ms, and Stop leaves Animation() null
    // again.
    wait.Start();
    QVERIFY(wait.Animation() && wait.Animation()->Running());
    QCOMPARE(wait.Animation()->Interval(), 25);
    wait.Stop();
    QVERIFY(!wait.Animation());
}

void TestMessageDialogs::busyBarCycle_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("step");
    // The steps match the width divided by 50 in integer division: 553 / 50 = 11, 100 / 50 = 2 and
    // 49 / 50 = 0.
    QTest::newRow("553 wide") << 553 << 11;
    QTest::newRow("100 wide") << 100 << 2;
    QTest::newRow("narrower than 50") << 49 << 0;
}

void TestMessageDialogs::busyBarCycle()
{
    QFETCH(int, width);
    QFETCH(int, step);
    QWidget panel;
    panel.resize(width + 10, 20);
    // Terminate is called before any frame, and the frames are then driven by hand with Advance.
    auto* bar = new TBusyBar(&panel, 1000, Qt::blue, Qt::white, QRect(0, 0, width, 9));
    bar->Terminate();
    QCOMPARE(bar->Step(), step);
    int maxX2 = 0;
    bool shrank = false;
    bool restarted = false;
    // Over 200 frames each frame must keep 0 <= X1 <= X2 <= width; restarted records a return to
    // growing from X2 == 0 after a shrinking phase.
    for (int frame = 0; frame < 200; ++frame) {
        bar->Advance();
        QVERIFY(bar->X1() <= bar->X2());
        QVERIFY(bar->X2() <= width);
        maxX2 = std::max(maxX2, bar->X2());
        shrank = shrank || !bar->Growing();
        restarted = restarted || (shrank && bar->Growing() && bar->X2() == 0);
    }
    // With step 0 the bar never moves, so X2 stays at 0; otherwise it must reach the full width
    // and start over.
    if (step == 0) {
        QCOMPARE(maxX2, 0);
    } else {
        QCOMPARE(maxX2, width);
        QVERIFY(restarted);
    }
}

QTEST_MAIN(TestMessageDialogs)
#include "test_messagedialogs.moc"
