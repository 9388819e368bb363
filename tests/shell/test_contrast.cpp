// Every screen in every skin is readable: the text of each visible label, button,
// check box, tab and list row has a contrast of at least 4.5:1 to the colour it
// is drawn on, and the box of a check box or radio button stands out from its
// background (3:1), ticked or not.
#include "fakes.h"
#include "screens/screenfakes.h"
#include "shellfixture.h"
#include "statistics/statsfixture.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/shanghai.h"
#include "screens/gameformfactory.h"
#include "screens/tboardwidget.h"
#include "screens/tgameformclassausbullen.h"
#include "shell/apihost.h"
#include "shell/optionsfile.h"
#include "shell/skincatalogue.h"
#include "shell/tfrmeinstellungen.h"
#include "shell/tfrmini.h"
#include "shell/tfrmremote.h"
#include "shell/tfrmnewplayer.h"
#include "shell/tsprachauswahlform.h"
#include "widgets/skinstyle.h"
#include "stats/tfrmstats.h"
#include "stats/tfrmsummary.h"
#include "widgets/tformwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QToolTip>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTreeWidget>

#include <cmath>
#include <map>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// Turns an 8-bit sRGB channel into linear light, as relative luminance needs. 0 gives 0 and 255
// gives 1. A small value such as 10 (c ≈ 0.039, under the 0.04045 knee) stays on the straight
// segment: 0.039 / 12.92 ≈ 0.003.
double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Weights the linear channels by how bright the eye sees each, green most, so white gives 1.0 and
// black 0.0.
double Luminance(const QColor& c)
{
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

// The lighter luminance always goes on top, so argument order does not matter. White on black
// gives (1.0 + 0.05) / (0.0 + 0.05) = 21, and two equal colours give 1, the lowest possible ratio.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text is drawn on: the most frequent colour of its area
// apart from the text's own (large bold text on a gradient button would
// otherwise outnumber every single shade of the gradient).
QColor Background(const QImage& image, const QRect& area, const QColor& text)
{
    // std::map keeps colours sorted by QRgb value. When two colours are equally frequent, the loop
    // below keeps the one with the smaller value, so the result does not vary between runs.
    std::map<QRgb, int> count;
    // Clipping to the grab keeps pixel() inside the image when a widget reaches past the window's
    // edge; an area fully outside leaves the map empty.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // Forcing the alpha byte to opaque counts pixels that differ only in alpha as one
            // colour, and the text colour is compared in the same form.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            if (pixel != (text.rgb() | 0xFF000000u))
                ++count[pixel];
        }
    // With no counted pixel (an empty area, or every pixel in the text colour) the text colour
    // itself comes back, so the caller sees 1:1 and reports the widget.
    QRgb best = text.rgb();
    int most = -1;
    for (const auto& [rgb, n] : count)
        if (n > most) {
            most = n;
            best = rgb;
        }
    return QColor::fromRgb(best);
}

// The strongest contrast any pixel of the area has to the colour.
double StrongestContrast(const QImage& image, const QRect& area, const QColor& to)
{
    // Starting at 1.0, the lowest ratio there is, means an empty area yields 1:1 and fails the 3:1
    // box rule.
    double best = 1.0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::max(best, Contrast(QColor::fromRgb(image.pixel(x, y)), to));
    return best;
}

// Builds one failure line: the object name (or the class name when it has none), at most 30
// characters of the text, the ratio with two decimals, and both colours as #rrggbb.
QString Describe(const QWidget* w, const QString& text, double ratio, const QColor& fg, const QColor& bg)
{
    return QStringLiteral("%1 \"%2\" %3:1 (%4 on %5)")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
            text.left(30), QString::number(ratio, 'f', 2), fg.name(), bg.name());
}

// The texts of the window below 4.5:1, and the check and radio boxes below 3:1.
QStringList ContrastProblems(QWidget* window)
{
    QStringList problems;
    // The short wait lets queued layout and paint events run first, so the grab shows the window
    // as it is drawn.
    QTest::qWait(20);
    const QImage image = window->grab().toImage();
    // The grab is in device pixels; at a ratio of 2 every logical rectangle has to be doubled
    // before it can index the image.
    const qreal dpr = image.devicePixelRatio();
    // Maps a rectangle in w's own coordinates into device pixels of the window grab. For a widget
    // at (10, 5) in the window, local (0, 0) 20×8 becomes (20, 10) 40×16 at ratio 2.
    const auto areaOf = [&](const QWidget* w, QRect local) {
        return QRect(w->mapTo(window, local.topLeft()) * dpr, local.size() * dpr);
    };
    // Judges fg against the most frequent other colour of the area and records the widget when the
    // ratio is under 4.5.
    const auto check = [&](const QWidget* w, const QString& text, const QColor& fg, const QRect& local) {
        const QColor bg = Background(image, areaOf(w, local), fg);
        const double ratio = Contrast(fg, bg);
        if (ratio < 4.5)
            problems << Describe(w, text, ratio, fg, bg);
    };
    // findChildren returns all descendants, not only direct children, so widgets inside nested
    // frames and layouts are judged too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skipped are hidden and disabled widgets, widgets belonging to another top-level window
        // (their pixels are not in this grab), and slivers under 4 pixels that cannot hold
        // readable text.
        if (!w->isVisible() || !w->isEnabled() || w->window() != window || w->width() < 4 || w->height() < 4)
            continue;
        // The Active group is read because the grabbed window is judged as the active one; the
        // foreground role is the colour the widget draws its text in.
        const QColor fg = w->palette().color(QPalette::Active, w->foregroundRole());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label that shows a pixmap, or only blanks, has no text to judge.
            if (!label->text().trimmed().isEmpty() && label->pixmap().isNull())
                check(label, label->text(), fg, label->contentsRect());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Buttons without text, such as icon-only ones, have nothing to read.
            if (button->text().trimmed().isEmpty())
                continue;
            // Check and radio buttons are judged in two parts. The text is measured only over the
            // contents area, so the indicator's frame cannot become its background. The indicator
            // then has its own 3:1 rule.
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                const auto element = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxIndicator
                                                                       : QStyle::SE_RadioButtonIndicator;
                // The style returns both rectangles in the button's own coordinates, which is what
                // areaOf expects.
                const QRect box = button->style()->subElementRect(element, &option, button);
                const auto contents = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                                        : QStyle::SE_RadioButtonContents;
                const QRect textArea = button->style()->subElementRect(contents, &option, button);
                check(button, button->text(), fg, textArea);
                // The box is compared with the colour around the text, the one the button sits on.
                // It passes if any single pixel of it (frame, tick or fill) reaches 3:1, which
                // holds ticked or not.
                const QColor around = Background(image, areaOf(button, textArea), fg);
                const double edge = StrongestContrast(image, areaOf(button, box), around);
                if (edge < 3.0)
                    problems << Describe(button, QStringLiteral("[box] ") + button->text(), edge, fg, around);
            } else {
                // Other buttons are judged over their whole rect, so on a gradient face the most
                // frequent shade counts as the background.
                check(button, button->text(), fg, button->rect());
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // Each tab is judged over its own rectangle, in tab-bar coordinates, against the tab
            // bar's WindowText colour.
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, tabs->tabText(i), tabs->palette().color(QPalette::WindowText), tabs->tabRect(i));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // A header section is judged only when the header shows, its column is visible and it
            // has a title.
            for (int col = 0; col < tree->columnCount(); ++col)
                if (!tree->header()->isHidden() && !tree->headerItem()->text(col).isEmpty()
                    && !tree->isColumnHidden(col)) {
                    // sectionViewportPosition follows horizontal scrolling. A section scrolled
                    // partly away is cut to the header, and one left under 8 pixels wide is
                    // skipped.
                    const int x = tree->header()->sectionViewportPosition(col);
                    const QRect section = QRect(x, 0, tree->header()->sectionSize(col), tree->header()->height())
                                              .intersected(tree->header()->rect());
                    if (section.width() < 8)
                        continue;
                    // The header is passed as the widget because the section rectangle is in
                    // header coordinates, and areaOf maps from the widget it is given.
                    check(tree->header(), tree->headerItem()->text(col),
                        tree->header()->palette().color(QPalette::ButtonText), section);
                }
            // Only top-level items are judged. Each cell is the item's row rect cut to its
            // column's span and to the visible viewport.
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = tree->topLevelItem(i);
                for (int col = 0; col < tree->columnCount(); ++col) {
                    const QRect rect = tree->visualItemRect(item).intersected(
                        QRect(tree->header()->sectionViewportPosition(col), 0, tree->header()->sectionSize(col),
                            tree->viewport()->height())).intersected(tree->viewport()->rect());
                    if (rect.width() < 8 || item->text(col).isEmpty() || rect.isEmpty() || tree->isColumnHidden(col))
                        continue;
                    // A selected row is drawn in the selection's text colour, whatever its own.
                    QColor text = item->foreground(col).style() != Qt::NoBrush
                        ? item->foreground(col).color()
                        : tree->palette().color(QPalette::Text);
                    // The selection colour replaces both the item's own brush and the palette's
                    // Text colour, so a selected row is judged as it is drawn.
                    if (item->isSelected())
                        text = tree->palette().color(QPalette::HighlightedText);
                    // The viewport is passed because visualItemRect is in viewport coordinates.
                    check(tree->viewport(), item->text(col), text, rect);
                }
            }
        }
    }
    // An empty list means the window passed.
    return problems;
}

// Fails the test with every problem of the window listed.
#define Readable(window)                                                                                               \
    do {                                                                                                               \
        const QStringList problems = ContrastProblems(window);                                                         \
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));                \
    } while (false)

// Turns a skin name into a row or file tag: " (internal)" is dropped, spaces become hyphens and
// letters lower case, so "Dark Blue (internal)" gives "dark-blue". remove works on the local copy,
// leaving the argument unchanged.
QString SkinFile(const QString& skin)
{
    QString file = skin;
    return file.remove(QStringLiteral(" (internal)")).replace(u' ', u'-').toLower();
}

} // namespace

// Each slot with a _data partner runs once per data row, and the rows come from
// SkinCatalogue::SkinNames, so a new skin adds cases without changes here.
class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startScreen_data();
    void startScreen();
    void dialogs_data();
    void dialogs();
    void gameScreens_data();
    void gameScreens();
    void otherWindows_data();
    void otherWindows();
    void statisticsScreen_data();
    void statisticsScreen();
    void pictures_data();
    void pictures();
    void toolTipsComeQuicklyAndStay();

private:
    void addSkins();
};

// QtTest calls init before every run of a test function, each data row included.
void TestContrast::init()
{
    // Every case applies its skin; nothing of another case's skin may remain.
    SkinCatalogue::ApplySkin(SkinCatalogue::SkinNames().front());
}

// Adds one row per skin, named by SkinFile so the row name is a short tag.
void TestContrast::addSkins()
{
    QTest::addColumn<QString>("skin");
    for (const QString& skin : SkinCatalogue::SkinNames())
        QTest::newRow(qPrintable(SkinFile(skin))) << skin;
}

void TestContrast::startScreen_data()
{
    addSkins();
}

void TestContrast::startScreen()
{
    QFETCH(QString, skin);
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    ShellFixture f;
    // The start screen applies the skin stored in options.ini.
    WriteOptions(f.folder,
        { { "language", "English" }, { "skin", SkinCatalogue::MenuCaption(skin).trimmed().toStdString() } });
    // Ann has recorded games, so her row carries figures; Bob's row stays without them.
    f.db.Add("Ann", "Ann", "Smith").games = 3;
    f.db.Add("Bob", "Bob", "Jones");
    // The screen is created only after the options file and the players are in place, so it reads
    // both.
    auto& form = f.Create();
    f.Tick(0);
    // Selecting Bob's row puts one row in the selection colours, so HighlightedText gets judged
    // too.
    form.PlayerList()->setCurrentItem(form.PlayerList()->Row(1));
    // Maximised it would take the size of the (offscreen) screen instead.
    form.setWindowState(Qt::WindowNoState);
    QVERIFY(ShowScreen(form, QSize(1280, 800)));
    // The start screen is judged in three views: the main one, the training games, and the special
    // trainings, each reached through its button handler.
    Readable(&form);
    form.btnTrainingspieleClick();
    Readable(&form);
    form.btnSpezielleTrainingsClick();
    Readable(&form);

    // A player's tick box is a whole box, not cut to a sliver by the row: its
    // frame has a top edge.
    {
        // Grabbing only the viewport puts the pixels in the same coordinates as visualItemRect.
        QTreeWidget* list = form.PlayerList();
        const QImage rows = list->viewport()->grab().toImage();
        const QRect row = list->visualItemRect(form.PlayerList()->Row(1));
        const QRgb frame = SkinStyle::Current().frame.rgb() | 0xFF000000u;
        // Finds the longest horizontal run of pixels exactly in the skin's frame colour within the
        // first 30 pixels of each line of the row. A box's top edge gives a run as wide as the
        // box, while a box cut by the row shows only one- or two-pixel side pieces.
        int longest = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0, run = 0; x < 30 && x < rows.width(); ++x) {
                run = (rows.pixel(x, y) | 0xFF000000u) == frame ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        QVERIFY2(longest >= 8, qPrintable(QString::number(longest)));
    }

    // The tool bar icons that say what they do by their picture are more than a
    // one-colour shape, in every skin.
    for (const char* name : { "btnStats", "btnSkin" }) {
        // Both icons are rendered at 32×32, so every skin is compared at the same size.
        const QImage icon = form.findChild<QToolButton*>(QLatin1String(name))->icon().pixmap(32, 32).toImage();
        // Only fully opaque pixels count. Masking with 0xF0F0F0 drops the alpha and the low four
        // bits of each channel, so close anti-aliasing shades fold together: 0x123456 and 0x1A3B5F
        // both become 0x103050.
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) == 255)
                    colours << (icon.pixel(x, y) & 0xF0F0F0u);
        QVERIFY2(colours.size() >= 3, name);
    }
}

void TestContrast::dialogs_data()
{
    addSkins();
}

void TestContrast::dialogs()
{
    QFETCH(QString, skin);
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    // Each case gets a fresh data folder with English as the language.
    const QString folder = FreshDataFolder();
    WriteOptions(folder, { { "language", "English" } });
    ochebox::test::FakeDialogs fake;
    OptionsFile options;
    options.Open(folder);
    // The language form receives this owning pointer itself, while the other dialogs get the raw
    // pointer. Declared before the forms, it is destroyed after all of them.
    std::unique_ptr<Translate> translation = std::make_unique<Translate>("English", folder.toStdString());

    TfrmNewPlayer player(folder + QStringLiteral("pictures/"), translation.get(), fake);
    QVERIFY(ShowScreen(player, player.sizeHint()));
    Readable(&player);

    TfrmEinstellungen settings(folder, QStringLiteral("English"), options, translation.get(), fake);
    QVERIFY(ShowScreen(settings, QSize(1024, 700)));
    Readable(&settings);

    TSprachauswahlform language(folder, options, translation);
    QVERIFY(ShowScreen(language, language.sizeHint()));
    Readable(&language);

    // A stock QMessageBox with three buttons shows how the skin draws Qt's own dialogs.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), QStringLiteral("Abort the game?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(ShowScreen(box, box.sizeHint()));
    Readable(&box);
}

void TestContrast::gameScreens_data()
{
    // One row per skin and screen, five screens per skin.
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("screen");
    for (const QString& skin : SkinCatalogue::SkinNames())
        for (const char* screen : { "two", "multi", "cricket", "shanghai", "bulloff" })
            QTest::addRow("%s %s", qPrintable(SkinFile(skin)), screen) << skin << QString::fromLatin1(screen);
}

void TestContrast::gameScreens()
{
    QFETCH(QString, skin);
    QFETCH(QString, screen);
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    ScreenWorld world(QStringLiteral("contrast"), QStringLiteral("English"));
    // The bull-off screen is built from a player list rather than a game, so it takes its own path
    // and returns early. players is declared first, so it outlives the screen that is given its
    // address.
    if (screen == QLatin1String("bulloff")) {
        PlayerListClass players;
        players.Add(Person("ID-1", "Ann"));
        players.Add(Person("ID-2", "Bob"));
        TGameformclassAusbullen bulloff(world.Services());
        bulloff.SetAppdataPath(world.dataDir);
        bulloff.UseBoard(0);
        bulloff.SetPlayerList(&players);
        bulloff.SetPlayers();
        QVERIFY(ShowScreen(bulloff, QSize(1280, 800)));
        Readable(&bulloff);
        return;
    }
    // For the other screens the game decides the family. Any name not matched below falls to the
    // countdown game, and "multi" adds a third player.
    std::unique_ptr<BaseGameClass> game;
    QStringList nicks = { "Ann", "Bob" };
    GameFamily family = GameFamily::Countdown;
    if (screen == QLatin1String("cricket")) {
        game = std::make_unique<CricketGame>();
        family = GameFamily::Cricket;
    } else if (screen == QLatin1String("shanghai")) {
        game = std::make_unique<Shanghai>();
        family = GameFamily::RoundTheBoard;
    } else {
        game = std::make_unique<FifeO1DOut>();
        if (screen == QLatin1String("multi"))
            nicks << QStringLiteral("Cid");
    }
    // The players have to be in the list before InitGame and StartNewGame.
    for (const QString& nick : nicks)
        game->PlayerList().Add(Person(nick.toStdString(), nick.toStdString()));
    game->InitGame();
    game->StartNewGame();
    auto form = CreateGameScreen(family, *game, world.Settings(), world.Services(), nullptr);
    QVERIFY(form);
    QVERIFY(ShowScreen(*form, QSize(1280, 800)));
    // Two darts put values into the screen's score and dart fields, so their text is judged rather
    // than empty boxes.
    Darts(*form, { "T20", "SS1" });
    Readable(form.get());
    // The label that names the field under the pointer, over a field and over
    // the miss around the rings.
    TBoardWidget* hintBoard = form->Board();
    // The first point is a pixel inside T20; the second is 6 pixels below the board's top edge at
    // its centre.
    const QPoint t20 = FieldPixel(QStringLiteral("T20"));
    // sendEvent returns only after the board has handled the move, so the hint label can be
    // checked at once.
    for (const QPoint at : { hintBoard->WidgetPosOf(t20.x(), t20.y()), QPoint(hintBoard->width() / 2, 6) }) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(hintBoard->mapToGlobal(at)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hintBoard, &move);
        auto* hint = hintBoard->findChild<QLabel*>(QStringLiteral("HintWindow"));
        QVERIFY(hint && hint->isVisible());
        Readable(form.get());
    }
    // The board sits on the screen's own background.
    const QImage board = form->Board()->grab().toImage();
    // Pixel (2, 2) lies in the board widget's corner, where the skin's screen colour must show.
    QCOMPARE(QColor(board.pixel(2, 2)), SkinStyle::Current().screen);
}

// The editors, the remote-play dialog, the summary and the wait window.
void TestContrast::otherWindows_data()
{
    addSkins();
}

void TestContrast::otherWindows()
{
    QFETCH(QString, skin);
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    const QString folder = FreshDataFolder();
    WriteOptions(folder, { { "language", "English" } });
    ochebox::test::FakeDialogs fake;
    // The translation is read from the source tree's data folder, not from the fresh folder.
    const Translate tr("English", OCHEBOX_SOURCE_DATA_DIR);

    // A new editor is built on each pass, so level mode and training mode share no state.
    for (const bool levels : { true, false }) {
        Tfrmini editor(folder, &tr, fake);
        editor.SetTamrin(levels);
        editor.InitFields();
        QVERIFY(ShowScreen(editor, QSize(1024, 700)));
        Readable(&editor);
    }

    OptionsFile options;
    QVERIFY(options.Open(folder));
    // host is declared before the remote dialog, so it lives as long as the dialog that is given
    // it.
    ApiHost host(options, QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("web"));
    TfrmRemote remote(options, host, &tr, fake);
    QVERIFY(ShowScreen(remote, remote.sizeHint()));
    Readable(&remote);

    // The summary with its chart and legend, after two turns of 501.
    FifeO1DOut game;
    // Players are added before InitGame and StartNewGame, as the game needs.
    game.PlayerList().Add(Person("ID-1", "Ann"));
    game.PlayerList().Add(Person("ID-2", "Bob"));
    game.InitGame();
    game.StartNewGame();
    // Every third dart closes a turn. Ann's three T20 score 180 and leave 321 of 501; then Bob
    // throws LS20, LS5 and LS1.
    int darts = 0;
    for (const char* field : { "T20", "T20", "T20", "LS20", "LS5", "LS1" }) {
        QVERIFY(game.AddPoint(field));
        if (++darts % 3 == 0)
            game.CheckinThrow();
    }
    TfrmSummary summary(nullptr, &tr);
    summary.Fill(game, SummaryOptions { true, QLocale::c() });
    QVERIFY(ShowScreen(summary, QSize(1024, 700)));
    // The summary fits itself to its rows once shown.
    QTest::qWait(200);
    Readable(&summary);

    // The wait window is shown directly and waited on until exposed, since it is not sized like
    // the others.
    TFormWait wait(nullptr, &tr, QStringLiteral("Please wait"));
    wait.SetInfoText(QString::fromStdString(tr.GetTranslation("StrStrategie")));
    wait.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wait));
    Readable(&wait);
}

// Every page of the statistics screen with figures in it.
void TestContrast::statisticsScreen_data()
{
    addSkins();
}

void TestContrast::statisticsScreen()
{
    QFETCH(QString, skin);
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    // Three games of one player are recorded on consecutive days, so the periods have figures.
    StatsData data(QStringLiteral("contrast"));
    for (int day = 10; day <= 12; ++day)
        data.AddGame(data.ann, "const501dout", At(4, day, 20), StatsData::Game501());
    StatsDialogs dialogs;
    const Translate tr("English", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    // A fixed today and a fixed start date keep the shown periods independent of the clock the
    // test runs at.
    form.SetToday([] { return QDate(2026, 5, 2); });
    form.SetStartDate(QDate(2026, 4, 1));
    QVERIFY(form.SelectPlayerByNickname(QStringLiteral("Änne")));
    QVERIFY(ShowScreen(form, QSize(1280, 800)));
    form.SetStatsType(4);
    form.SetAimAndHitKind(false);
    form.SetIntervall(3);
    form.RefreshStats();
    // The list must have rows, or the check would pass on an empty grid.
    QVERIFY(form.CurrentList()->topLevelItemCount() > 0);
    // The same page is judged in three views: without aim and hit, with T20 as the aim, and as
    // progress, each after RefreshStats.
    Readable(&form);
    form.SetAimAndHitKind(true);
    form.SetAim(QStringLiteral("T20"));
    form.RefreshStats();
    Readable(&form);
    form.SetProgressKind();
    form.RefreshStats();
    Readable(&form);
}

// Pictures of the start screen, a game screen and the player dialog in every
// skin, language and size, checked like the screens above. With
// OCHEBOX_SCREENSHOT_DIR set they are written there (docs/screens comes from
// such a run).
void TestContrast::pictures_data()
{
    // Rows are skin × two languages × two sizes.
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const QString& skin : SkinCatalogue::SkinNames())
        for (const char* language : { "English", "German" })
            for (const QSize size : { QSize(1024, 700), QSize(1920, 1080) })
                QTest::addRow("%s %s %dx%d", qPrintable(SkinFile(skin)), language, size.width(), size.height())
                    << skin << QString::fromLatin1(language) << size;
}

void TestContrast::pictures()
{
    QFETCH(QString, skin);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    // With the variable unset, the pictures still go to the shots folder under the test temp
    // folder, so saving is exercised every run.
    const QByteArray dir = qgetenv("OCHEBOX_SCREENSHOT_DIR");
    const QString out = dir.isEmpty() ? QStringLiteral(OCHEBOX_TEST_TMP "/shots") : QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    // Gives, for example, "dark-blue-1024x700-german.png" for skin tag dark-blue at 1024×700 in
    // German.
    const QString suffix = QStringLiteral("%1-%2x%3-%4.png")
                               .arg(SkinFile(skin))
                               .arg(size.width())
                               .arg(size.height())
                               .arg(language.toLower());

    ShellFixture f;
    WriteOptions(f.folder,
        { { "language", language.toStdString() },
            { "skin", SkinCatalogue::MenuCaption(skin).trimmed().toStdString() } });
    // Two players are ticked and the third is selected, so the list shows both tick states and the
    // selection colours.
    f.db.Add("Ann", "Ann", "Smith").games = 4;
    f.db.Add("Bob", "Bob", "Jones");
    f.db.Add("Cid", "Cid", "Miller");
    auto& form = f.Create();
    f.Tick(0);
    f.Tick(1);
    form.PlayerList()->setCurrentItem(form.PlayerList()->Row(2));
    form.setWindowState(Qt::WindowNoState);
    QVERIFY(ShowScreen(form, size));
    // Confirms that the window really took the requested size, so the picture has it too.
    QCOMPARE(form.size(), size);
    Readable(&form);
    QVERIFY(form.grab().save(out + QStringLiteral("/start-") + suffix));

    // The player dialog uses its own size hint, so it is pictured once per skin and language, at
    // the smaller size only.
    if (size == QSize(1024, 700)) {
        TfrmNewPlayer player(f.folder + QStringLiteral("pictures/"), form.Translation(), f.dialogs);
        player.SetNames(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("Ann"));
        QVERIFY(ShowScreen(player, player.sizeHint()));
        Readable(&player);
        QVERIFY(player.grab().save(out + QStringLiteral("/playerdialog-") + suffix));
    }

    // The game screen is built in the row's language.
    ScreenWorld world(QStringLiteral("pictures"), language);
    auto game = std::make_unique<FifeO1DOut>();
    game->PlayerList().Add(Person("ID-1", "Ann"));
    game->PlayerList().Add(Person("ID-2", "Bob"));
    game->InitGame();
    game->StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, world.Settings(), world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    // Three darts fill a whole turn before the screen is judged and saved.
    Darts(*screen, { "T20", "T20", "SS20" });
    Readable(screen.get());
    QVERIFY(screen->grab().save(out + QStringLiteral("/game-") + suffix));
}

void TestContrast::toolTipsComeQuicklyAndStay()
{
    // The last skin is used because tooltip timing and font come from the style.
    QVERIFY(SkinCatalogue::ApplySkin(SkinCatalogue::SkinNames().back()));
    // The pointer may rest at most half a second before a tip appears.
    QVERIFY(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) <= 500);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Refresh view"), &window);
    button->setToolTip(QStringLiteral("Builds the player overview anew"));
    auto* list = new QTreeWidget(&window);
    list->move(0, 40);
    list->setHeaderLabels({ QStringLiteral("Player"), QStringLiteral("PPD") });
    list->headerItem()->setToolTip(1, QStringLiteral("Points per dart"));
    QVERIFY(ShowScreen(window, QSize(400, 200)));
    // Sends the QHelpEvent that Qt sends when the pointer rests, so no real hover or waiting is
    // needed.
    const auto pointAt = [](QWidget* w, QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &help);
    };
    pointAt(button, button->rect().center());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), button->toolTip());
    // The tip is drawn in the application's font family.
    QCOMPARE(QToolTip::font().family(), QApplication::font().family());
    QHeaderView* header = list->header();
    // Points 5 pixels into the second section, halfway down the header.
    pointAt(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(QToolTip::text(), QStringLiteral("Points per dart"));
    // Qt hides a short tip after ten seconds; the pointer is still there.
    QTest::qWait(10500);
    QVERIFY(QToolTip::isVisible());
    // Hides the tip so it does not remain after this test.
    QToolTip::hideText();
}

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
