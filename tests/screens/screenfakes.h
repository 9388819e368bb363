/*
 * Fake versions of the screens' outside services (question dialogs, timed messages, sounds,
 * summary) record what a screen shows and answer from queues. ScreenWorld bundles them with a
 * translation and a fresh data folder, and gives the services and options a screen is built with.
 * A test queues answers or sets a `during` hook, which runs while something is "shown" so the test
 * can look at the screen or act on it right then. Click and Darts then play by turning a field
 * code into a hit-map pixel and then into a widget position on the screen's board.
 */
#pragma once

// Test doubles of the game screens' outside connections and helpers that play
// by clicks on the board.

#include "rules/basegameclass.h"
#include "rules/hitmap.h"
#include "screens/soundplayer.h"
#include "screens/summarypresenter.h"
#include "screens/tboardwidget.h"
#include "screens/tgameformbase.h"
#include "screens/timedmessages.h"
#include "support/translate.h"
#include "widgets/dialogservice.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Answers the questions from a queue (Cancel when empty) and records them.
class FakeDialogs : public ochebox::DialogService {
public:
    // kind is one of "message", "yesno", "yesnocancel", "okcancel" or "ok", set by the method
    // called.
    struct Question {
        QString kind, title, message;
    };
    // Consumed front first, one for each yes/no, OK or cancel question.
    std::deque<int> answers;
    std::vector<Question> asked;
    // Runs while a question "shows" (reads the screen behind it).
    std::function<void()> during;

    void SetTranslation(const ochebox::Translate*) override { }
    // Only recorded: it takes no answer and does not run `during`.
    void ShowMessage(const QString& text) override { asked.push_back({ QStringLiteral("message"), {}, text }); }
    int ShowYesNoMsgDlg(const QString& title, const QString& message, ochebox::TMsgDlgType) override
    {
        return Answer(QStringLiteral("yesno"), title, message);
    }
    int ShowYesNoCancelDlg(const QString& title, const QString& message, ochebox::TMsgDlgType) override
    {
        return Answer(QStringLiteral("yesnocancel"), title, message);
    }
    int ShowOKCancelMsgDlg(const QString& title, const QString& message, ochebox::TMsgDlgType) override
    {
        return Answer(QStringLiteral("okcancel"), title, message);
    }
    int ShowOKMsgDlg(const QString& title, const QString& message, ochebox::TMsgDlgType) override
    {
        return Answer(QStringLiteral("ok"), title, message);
    }
    // Shows a dialog of the screens (the summary window): the hook reads and answers it.
    std::function<int(QDialog&)> onExec;
    // Without a hook the dialog is not shown; its current result() is returned.
    int ExecDialog(QDialog& dialog) override { return onExec ? onExec(dialog) : dialog.result(); }
    // No file is ever chosen, and no link opens.
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QString&) override { return false; }

private:
    // Records the question before running the hook, so the hook already sees it in `asked`. An
    // empty queue answers mrCancel.
    int Answer(const QString& kind, const QString& title, const QString& message)
    {
        asked.push_back({ kind, title, message });
        if (during)
            during();
        if (answers.empty())
            return ochebox::mrCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct FakeMessages : ochebox::TimedMessages {
    struct Message {
        QString line1, line2;
        int ms;
    };
    std::vector<Message> shown;
    // Runs while a message "shows" (a player clicking or typing during it).
    std::function<void()> during;
    int closed = 0;
    // The hook is moved out and cleared before it runs, so it fires once, even if it causes
    // another message.
    void TimeMessage(QWidget*, const QString& line1, const QString& line2, int ms) override
    {
        shown.push_back({ line1, line2, ms });
        if (during) {
            auto hook = std::move(during);
            during = nullptr;
            hook();
        }
    }
    // Counts the calls so tests can check that a message was closed.
    void CloseMessage() override { ++closed; }
};

struct FakeSounds : ochebox::SoundPlayer {
    QStringList played;
    // Only the file name is kept, so tests compare names without the folder.
    void Play(const QString& path) override { played << QFileInfo(path).fileName(); }
    void Stop() override { }
};

struct FakeSummary : ochebox::SummaryPresenter {
    std::deque<bool> answers;
    std::vector<ochebox::SummaryContent> shown;
    // Runs while the summary "shows" (reads the screen behind it).
    std::function<void()> during;
    // Works like Answer: record, run the hook, then answer from the queue, or false when it is
    // empty.
    bool ShowSummary(QWidget*, ochebox::BaseGameClass&, const ochebox::SummaryContent& content) override
    {
        shown.push_back(content);
        if (during)
            during();
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The fakes, a translation and a data folder with the shipped checkout table.
struct ScreenWorld {
    FakeDialogs dialogs;
    FakeMessages messages;
    FakeSounds sounds;
    FakeSummary summary;
    std::unique_ptr<ochebox::Translate> translate;
    QString dataDir;

    // Each world gets OCHEBOX_TEST_TMP/name/. It is deleted and recreated so it holds only
    // checkout.ini, copied from the source data folder. The trailing slash lets file names be
    // appended directly.
    explicit ScreenWorld(const QString& name, const QString& language = QStringLiteral("German"))
    {
        dataDir = QStringLiteral(OCHEBOX_TEST_TMP) + u'/' + name + u'/';
        QDir(dataDir).removeRecursively();
        QDir().mkpath(dataDir);
        QFile::copy(QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("checkout.ini"),
            dataDir + QStringLiteral("checkout.ini"));
        // Translations load from the source data folder, not from dataDir.
        translate = std::make_unique<ochebox::Translate>(language.toStdString(), std::string(OCHEBOX_SOURCE_DATA_DIR));
    }
    // The services point into this world, so the world must outlive any screen built with them.
    ochebox::GameScreenServices Services() { return { translate.get(), &dialogs, &messages, &sounds, &summary }; }
    // The options make screens read data from dataDir and switch off full screen and the summary,
    // points and player displays.
    ochebox::GameformOptions Settings() const
    {
        ochebox::GameformOptions s;
        s.FAppdataPath = dataDir;
        s.FNoFullScreen = true;
        s.FShowSummary = false;
        s.FShowPoints = false;
        s.FShowPlayer = false;
        return s;
    }
};

// A pixel deep inside each field (its neighbours two pixels around are the same
// field), nearest to the middle of the field.
inline QPoint FieldPixel(const QString& code)
{
    // Stays filled across calls, so each field's map is scanned only once.
    static std::map<QString, QPoint> cache;
    // "0" is a miss; (20, 20) lies off the board (see the miss row in test_board).
    if (code == QLatin1String("0"))
        return { 20, 20 };
    auto it = cache.find(code);
    if (it != cache.end())
        return it->second;
    const ochebox::HitMap& map = ochebox::HitMap::Shared();
    const int index = ochebox::HitMap::IndexOfCode(code.toStdString());
    std::vector<QPoint> inner;
    double sx = 0, sy = 0;
    // Starting and stopping two pixels from the edge keeps the 5x5 check inside the map.
    for (int y = 2; y < map.Height() - 2; ++y)
        for (int x = 2; x < map.Width() - 2; ++x) {
            if (map.FieldIndex(x, y) != index)
                continue;
            bool deep = true;
            for (int dy = -2; dy <= 2 && deep; ++dy)
                for (int dx = -2; dx <= 2 && deep; ++dx)
                    deep = map.FieldIndex(x + dx, y + dy) == index;
            if (deep) {
                inner.emplace_back(x, y);
                sx += x;
                sy += y;
            }
        }
    // A field with no such pixel gives (0, 0) and is not cached.
    if (inner.empty())
        return {};
    // The centroid of a ring-shaped field can fall outside it, so the deep pixel nearest to it is
    // taken instead.
    const QPointF mid(sx / inner.size(), sy / inner.size());
    QPoint best = inner.front();
    double bestDistance = 1e18;
    for (const QPoint& p : inner) {
        const double d = (p.x() - mid.x()) * (p.x() - mid.x()) + (p.y() - mid.y()) * (p.y() - mid.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    cache[code] = best;
    return best;
}

// A click on the board where the field code lies.
inline void Click(ochebox::TGameformBase& screen, const QString& code, Qt::MouseButton button = Qt::LeftButton)
{
    ochebox::TBoardWidget* board = screen.Board();
    const QPoint pixel = FieldPixel(code);
    // Hit-map pixels are mapped to widget coordinates through the board's current scale.
    const QPoint at = board->WidgetPosOf(pixel.x(), pixel.y());
    QTest::mouseClick(board, button, Qt::NoModifier, at);
}

inline void Darts(ochebox::TGameformBase& screen, const QStringList& codes)
{
    for (const QString& code : codes)
        Click(screen, code);
}

// Shows a screen at a fixed size, as the player sees it.
inline bool ShowScreen(QWidget& screen, QSize size = { 1280, 800 })
{
    screen.resize(size);
    screen.show();
    // True only once the window is actually exposed, so clicks reach it.
    return QTest::qWaitForWindowExposed(&screen);
}

inline std::unique_ptr<ochebox::Playerclass> Person(const std::string& id, const std::string& nick)
{
    auto player = std::make_unique<ochebox::Playerclass>(id);
    player->SetNickName(nick);
    return player;
}

inline int PointsOf(const ochebox::BaseGameClass& game, int index)
{
    // Points come from the player's throw list at that position in the game's list.
    return game.PlayerList().Get(index).MyThrowList().Points();
}
