// A form being destroyed runs none of its slots: hiding it on the way out moves
// the focus, and the field that loses it reports an edit that nobody may act on
// once the form's members are gone.
#include "shellfixture.h"

#include "shell/tfrmini.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

class TestTeardown : public QObject {
    Q_OBJECT
private slots:
    void editorClosedWhileANameIsTyped();
    void startScreenClosedWhileADateIsTyped();
};

namespace {

// Shows the window, gives the field the focus and types into it, so that the
// field reports the edit when the focus leaves it.
void TypeInto(QWidget& window, QWidget* field, const QString& text)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, text);
}

} // namespace

void TestTeardown::editorClosedWhileANameIsTyped()
{
    const QString folder = FreshDataFolder();
    FakeDialogs dialogs;
    Translate tr("English", folder.toStdString());
    auto form = std::make_unique<Tfrmini>(folder, &tr, dialogs);
    form->SetTamrin(false);
    form->UseBoard(0);
    form->InitFields();
    auto* combo = form->findChild<QComboBox*>(QStringLiteral("cmbPreset"));
    QVERIFY(combo && combo->lineEdit());
    TypeInto(*form, combo->lineEdit(), QStringLiteral("Typed"));
    // Taking the typed name in adds it to the box's list.
    bool taken = false;
    QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, [&taken] { taken = true; });
    form.reset();
    QVERIFY(!taken);
}

void TestTeardown::startScreenClosedWhileADateIsTyped()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    TStartForm& form = f.Create();
    auto* date = form.findChild<QDateEdit*>(QStringLiteral("dtpStart"));
    QVERIFY(date);
    TypeInto(form, date, QStringLiteral("1"));
    const int queries = f.db.figureQueries;
    f.form.reset();
    QCOMPARE(f.db.figureQueries, queries);
}

QTEST_MAIN(TestTeardown)
#include "test_teardown.moc"
