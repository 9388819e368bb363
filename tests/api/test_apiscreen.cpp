// A game played through the API while its screen is open: darts by field, by
// millimetres and by pixels, aims, take-back, check-in and undo; the screen
// shows each, the events follow clicks as well, the game is recorded as
// clicks record it; and every refused request leaves the game as it was.
#include "apiclient.h"
#include "screens/screenfakes.h"

#include "api/apidart.h"
#include "api/apiserver.h"
#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "play/matchcontroller.h"
#include "rules/countdowngame.h"
#include "rules/hitmap.h"
#include "screens/gameformfactory.h"
#include "screens/tboardwidget.h"
#include "screens/tclicklabel.h"
#include "shell/screengameapi.h"

#include <QNetworkInterface>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace ochebox;

namespace {

// The bearer token that every ApiWorld server is configured with. Requests that change the game
// must carry it.
const QByteArray kToken = QByteArrayLiteral("test-token-0123456789abcdef");

// A two-player 501 on its screen, with the API server playing it.
struct ApiWorld {
    // Declared first because db and the screen use its data folder, settings and services.
    ScreenWorld world;
    std::unique_ptr<Database> db;
    std::unique_ptr<DatabaseRecorder> recorder;
    // The screen and the API refer to this game. Members are destroyed in reverse order, so the
    // server, API and screen go before the game.
    FifeO1DOut game;
    std::unique_ptr<TGameformBase> screen;
    std::unique_ptr<ScreenGameApi> api;
    std::unique_ptr<ApiServer> server;

    // Builds everything in member order, and starts the game before the screen is created from it.
    explicit ApiWorld(const QString& name, ApiServer::Config config = {}, bool listenEverywhere = false)
        : world(name)
    {
        db = Database::Open(world.dataDir.toStdString());
        recorder = std::make_unique<DatabaseRecorder>(*db);
        GameformOptions settings = world.Settings();
        settings.FQuickCheckin = false;
        settings.FKeepAim = true; // aim entry: a right click (an API aim) is stored as the dart's aim
        game.PlayerList().Add(Person("{A}", "Ann"));
        game.PlayerList().Add(Person("{B}", "Bob"));
        game.InitGame();
        game.StartNewGame();
        game.SetRecorder(recorder.get());
        screen = CreateGameScreen(GameFamily::Countdown, game, settings, world.Services(), nullptr);
        api = std::make_unique<ScreenGameApi>(screen.get());
        // The token is always overwritten, so every test server expects kToken whatever config it
        // was given.
        config.token = kToken;
        // The pages come from the source tree's data folder unless the config names another
        // folder.
        if (config.webFolder.isEmpty())
            config.webFolder = QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("web");
        server = std::make_unique<ApiServer>(config);
        // When true, the server listens beyond loopback, as otherAddressesAreRefused needs.
        server->SetListenEverywhere(listenEverywhere);
        // Every change the screen reports, whether from a click or an API call, is pushed to the
        // event listeners.
        QObject::connect(screen.get(), &TGameformBase::gameChanged, server.get(), &ApiServer::NotifyChanged);
    }
    bool Start()
    {
        // The screen must be shown and the server listening before the game is attached. A failure
        // at either step returns false.
        if (!ShowScreen(*screen) || !server->Start())
            return false;
        server->SetGame(api.get());
        return true;
    }
    QString Base(const QString& host = QStringLiteral("127.0.0.1")) const
    {
        // Uses the server's port, which the tests read only after Start.
        return QStringLiteral("http://%1:%2").arg(host).arg(server->Port());
    }
    QStringList Panels() const
    {
        // The texts of the turn's three dart panels. An empty text means an empty slot.
        return { screen->DartPanel(1)->text(), screen->DartPanel(2)->text(), screen->DartPanel(3)->text() };
    }
    // The darts of the turn and the turns of both players: what a refused
    // request must leave alone.
    QString Fingerprint()
    {
        const Throwclass& turn = game.CurrentPlayerObject().MyThrowList().CurrentThrow();
        QString text;
        // Hit and aim of each slot, then the throw count and points of both players, then whose
        // turn it is. Any change to these changes the string.
        for (int i = 1; i <= 3; ++i)
            text += QString::fromStdString(turn.Hit(i).HitIndex() + "/" + turn.Hit(i).AimIndex()) + u' ';
        for (int p = 0; p < 2; ++p)
            text += QString::number(game.PlayerList().Get(p).MyThrowList().Count()) + u' '
                + QString::number(PointsOf(game, p)) + u' ';
        return text + QString::number(game.CurrentPlayer());
    }
};

// Builds {"field":"<code>"} without escaping, so code must be a plain field word.
QByteArray Field(const char* code)
{
    return QByteArrayLiteral("{\"field\":\"") + code + "\"}";
}

} // namespace

// Each test builds its own ApiWorld, so each has its own server, screen and game.
class TestApiScreen : public QObject {
    Q_OBJECT
private slots:
    void millimetresAndFieldWords_data();
    void millimetresAndFieldWords();
    void playsAGameThroughTheApi();
    void eventsFollowClicksAtTheScreen();
    void dartsLeaveTheMarksOfClicks();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void otherAddressesAreRefused();
    void addressRules_data();
    void addressRules();
    void tooManyRequestsAreRefused();
    void servesThePagesOnly();
};

void TestApiScreen::millimetresAndFieldWords_data()
{
    // Each row pairs a dart request body with the field code that ParseApiDart must produce.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("field");
    // Millimetres are measured from the board centre with y growing upward. The rows show [0,60]
    // toward the 20, [0,-166] toward the 3, negative x toward the 11 and positive x toward the 6.
    QTest::newRow("bull's eye") << QByteArray(R"({"mm":[0,0]})") << "D25";
    QTest::newRow("single bull") << QByteArray(R"({"mm":[0,-12]})") << "SS25";
    QTest::newRow("inner single 20") << QByteArray(R"({"mm":[0,60]})") << "SS20";
    QTest::newRow("treble 20") << QByteArray(R"({"mm":[0,103]})") << "T20";
    QTest::newRow("outer single 20") << QByteArray(R"({"mm":[0,140]})") << "LS20";
    QTest::newRow("double 20") << QByteArray(R"({"mm":[0,166]})") << "D20";
    QTest::newRow("double 11 on the left") << QByteArray(R"({"mm":[-166,0]})") << "D11";
    QTest::newRow("treble 6 on the right") << QByteArray(R"({"mm":[103,0]})") << "T6";
    QTest::newRow("double 3 below") << QByteArray(R"({"mm":[0,-166]})") << "D3";
    // At 185 mm, past the double ring, and far off the board, the dart counts as a miss "0" rather
    // than an error.
    QTest::newRow("off the board") << QByteArray(R"({"mm":[0,185]})") << "0";
    QTest::newRow("far away") << QByteArray(R"({"mm":[5000,5000]})") << "0";
    // Pixels are hit-map coordinates, and [332,173] lies in T20.
    QTest::newRow("pixel of T20") << QByteArray(R"({"px":[332,173]})") << "T20";
    // Field words: a bare number is the outer single (LS), "25" is the single bull and "bull" is
    // the bull's eye. Letters are matched regardless of case, as "Miss", "s5" and "t19" show.
    QTest::newRow("words: 20") << QByteArray(R"({"field":"20"})") << "LS20";
    QTest::newRow("words: s5") << QByteArray(R"({"field":"s5"})") << "LS5";
    QTest::newRow("words: bull") << QByteArray(R"({"field":"bull"})") << "D25";
    QTest::newRow("words: 25") << QByteArray(R"({"field":"25"})") << "SS25";
    QTest::newRow("words: miss") << QByteArray(R"({"field":"Miss"})") << "0";
    QTest::newRow("code: t19") << QByteArray(R"({"field":"t19"})") << "T19";
}

void TestApiScreen::millimetresAndFieldWords()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, field);
    ApiDart dart;
    std::string error;
    // Parsing alone, with no server or screen involved. On failure, error holds the parser's
    // message.
    QVERIFY2(ParseApiDart(body, dart, error), error.c_str());
    QCOMPARE(QString::fromStdString(dart.code), field);
}

void TestApiScreen::playsAGameThroughTheApi()
{
    ApiWorld w(QStringLiteral("playthrough"));
    QVERIFY(w.Start());
    EventListener events;
    QVERIFY(events.Connect(QStringLiteral("ws://127.0.0.1:%1/api/events").arg(w.server->Port())));
    // The server sends the current state as soon as the socket connects, so exactly one state is
    // there before any dart.
    QTRY_COMPARE(events.states.size(), std::size_t(1)); // the state on connecting
    ApiClient client(w.Base());

    // Ann: a field, millimetres, a hit-map pixel.
    const QPoint t20 = FieldPixel(QStringLiteral("T20"));
    // The same treble 20 thrown three ways: by field code, by millimetres and by the hit-map pixel
    // of T20.
    QCOMPARE(client.Post("/api/dart", Field("T20"), kToken).status, 200);
    QCOMPARE(client.Post("/api/dart", R"({"mm":[0,103]})", kToken).status, 200);
    QCOMPARE(client.Post("/api/dart",
                         QStringLiteral(R"({"px":[%1,%2]})").arg(t20.x()).arg(t20.y()).toUtf8(), kToken)
                 .status,
             200);
    // Panels update after the replies return, so QTRY waits for them.
    QTRY_COMPARE(w.Panels(), (QStringList { "T20", "T20", "T20" }));
    // The turn is worth 180, which leaves Ann 501 - 180 = 321.
    QTRY_VERIFY(!events.states.empty() && events.states.back()["turn"].toObject()["value"].toInt() == 180);
    QCOMPARE(events.states.back()["players"].toArray()[0].toObject()["score"].toInt(), 321);

    // A fourth dart has no slot; check-in passes the turn to Bob.
    ApiReply full = client.Post("/api/dart", Field("T20"), kToken);
    // A fourth dart is refused with 409 and a message asking for the turn to be checked in.
    QCOMPARE(full.status, 409);
    QVERIFY(full.json["error"].toString().contains(QStringLiteral("check it in")));
    // A null body is accepted for check-in. Index 1 below is Bob.
    QCOMPARE(client.Post("/api/checkin", {}, kToken).status, 200);
    QTRY_COMPARE(w.game.CurrentPlayer(), 1);
    QCOMPARE(PointsOf(w.game, 0), 321);

    // Bob: a dart taken back, then his turn checked in and undone, then played again.
    QCOMPARE(client.Post("/api/dart", Field("LS5"), kToken).status, 200);
    // The outer single 5 shows on the panel as a plain "5".
    QTRY_COMPARE(w.Panels()[0], QStringLiteral("5"));
    QCOMPARE(client.Post("/api/cleardart", {}, kToken).status, 200);
    QTRY_COMPARE(w.Panels()[0], QString());
    // Bob's first turn is three misses.
    for (const char* code : { "0", "0", "0" })
        QCOMPARE(client.Post("/api/dart", Field(code), kToken).status, 200);
    // Check-in also accepts the body "{}".
    QCOMPARE(client.Post("/api/checkin", "{}", kToken).status, 200);
    QTRY_COMPARE(w.game.CurrentPlayer(), 0);
    // Undo reverts Bob's checked-in turn: it is Bob's turn again and his throw list is empty.
    QCOMPARE(client.Post("/api/undo", {}, kToken).status, 200);
    QTRY_COMPARE(w.game.CurrentPlayer(), 1);
    QCOMPARE(w.game.PlayerList().Get(1).MyThrowList().Count(), 0);
    for (const char* code : { "0", "0", "0" })
        QCOMPARE(client.Post("/api/dart", Field(code), kToken).status, 200);
    QCOMPARE(client.Post("/api/checkin", {}, kToken).status, 200);
    QTRY_COMPARE(w.game.CurrentPlayer(), 0);

    // Ann 141 left: T20, T19 and D11 by millimetres, each with its aim, leave 2;
    // D1 finishes, and the game is recorded.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" } }) {
        for (const QString& code : turn)
            QCOMPARE(client.Post("/api/dart", Field(code.toLatin1().constData()), kToken).status, 200);
        QCOMPARE(client.Post("/api/checkin", {}, kToken).status, 200);
    }
    QTRY_COMPARE(PointsOf(w.game, 0), 141);
    // The game id is taken before the finish, for the database queries at the end.
    const std::string gameId = w.game.GameID();
    // Each dart here carries an aim, the third given by millimetres next to its D11 hit. The darts
    // score 60 + 57 + 22 = 139, which leaves 2 of 141.
    QCOMPARE(client.Post("/api/dart", R"({"field":"T20","aim":"T20"})", kToken).status, 200);
    QCOMPARE(client.Post("/api/dart", R"({"field":"T19","aim":"T20"})", kToken).status, 200);
    QCOMPARE(client.Post("/api/dart", R"({"mm":[-166,0], "aim":{"mm":[-165,1]}})", kToken).status, 200);
    QTRY_COMPARE(w.Panels(), (QStringList { "T20", "T19", "D11" }));
    // The aim [-165,1] mm falls in D11, which the third aim panel shows.
    QCOMPARE(w.screen->AimPanel(3)->text(), QStringLiteral("D11"));
    QCOMPARE(client.Post("/api/checkin", {}, kToken).status, 200);
    QTRY_COMPARE(w.game.CurrentPlayer(), 1);
    QCOMPARE(PointsOf(w.game, 0), 2);
    for (const char* code : { "0", "0", "0" })
        QCOMPARE(client.Post("/api/dart", Field(code), kToken).status, 200);
    QCOMPARE(client.Post("/api/checkin", {}, kToken).status, 200);
    QTRY_COMPARE(w.game.CurrentPlayer(), 0);
    // The fake dialogs will answer No to the question asked at the end of the game.
    w.world.dialogs.answers = { mrNo }; // no further game
    QCOMPARE(client.Post("/api/dart", Field("D1"), kToken).status, 200);
    // D1 on 2 finishes on a double, after which the game allows check-in.
    QTRY_VERIFY(w.game.CheckinAllowed());
    QCOMPARE(client.Post("/api/checkin", {}, kToken).status, 200);
    // After the finishing check-in and the No answer, the screen ends with result 1. Further darts
    // then get 409.
    QTRY_COMPARE(w.screen->result(), 1);
    QCOMPARE(client.Post("/api/dart", Field("T20"), kToken).status, 409); // the game is over

    SQLite::Database& sql = w.db->Connection();
    SQLite::Statement count(sql, "SELECT COUNT(*) FROM throw WHERE gameid = ? AND playerid = '{A}'");
    count.bind(1, gameId);
    QVERIFY(count.executeStep());
    // Ann's four turns: three T20 by field, millimetres and pixel; three T20 by field; T20, T19
    // and D11; and D1.
    QCOMPARE(count.getColumn(0).getInt(), 4);
    // By field: no position; by millimetres and by pixel: where it landed.
    SQLite::Statement first(sql,
        "SELECT hit1x, hit2value, hit3x, hit3y FROM throw WHERE gameid = ? AND playerid = '{A}' AND hit2x > 0");
    first.bind(1, gameId);
    QVERIFY(first.executeStep());
    QCOMPARE(first.getColumn(0).getInt(), 0);
    QCOMPARE(first.getColumn(1).getString(), std::string("T20"));
    QCOMPARE(first.getColumn(2).getInt(), t20.x());
    QCOMPARE(first.getColumn(3).getInt(), t20.y());
    SQLite::Statement third(sql,
        "SELECT hit3x, aim1value, aim3value, aim3x FROM throw WHERE gameid = ? AND playerid = '{A}' "
        "AND hit3value = 'D11'");
    third.bind(1, gameId);
    QVERIFY(third.executeStep());
    QVERIFY(third.getColumn(0).getInt() > 0);
    QCOMPARE(third.getColumn(1).getString(), std::string("T20"));
    QCOMPARE(third.getColumn(2).getString(), std::string("D11"));
    QVERIFY(third.getColumn(3).getInt() > 0);
    SQLite::Statement games(sql, "SELECT gametypesid FROM game WHERE gameid = ?");
    games.bind(1, gameId);
    QVERIFY(games.executeStep());
    // The game is recorded with the type id of this 501 double-out game.
    QCOMPARE(games.getColumn(0).getString(), std::string("const501dout"));
}

void TestApiScreen::eventsFollowClicksAtTheScreen()
{
    ApiWorld w(QStringLiteral("clicks"));
    QVERIFY(w.Start());
    EventListener events;
    QVERIFY(events.Connect(QStringLiteral("ws://127.0.0.1:%1/api/events").arg(w.server->Port())));
    QTRY_COMPARE(events.states.size(), std::size_t(1));
    // A click on the screen, not an API call, must still push a new state.
    Click(*w.screen, QStringLiteral("D16"));
    QTRY_VERIFY(events.states.size() >= 2);
    QCOMPARE(events.states.back()["turn"].toObject()["hits"].toArray()[0].toString(), QStringLiteral("D16"));
    // A typed dart reaches the events too.
    QVERIFY(w.screen->EnterTypedDart(QStringLiteral("t19")));
    QTRY_COMPARE(events.states.back()["turn"].toObject()["hits"].toArray()[1].toString(), QStringLiteral("T19"));
    // GET /api/state reads the same, without a token.
    ApiClient client(w.Base());
    // Reading the state needs no token.
    const ApiReply state = client.Get("/api/state");
    QCOMPARE(state.status, 200);
    // D16 is worth 32 and T19 57, so the turn is worth 89.
    QCOMPARE(state.json["turn"].toObject()["value"].toInt(), 32 + 57);
    QCOMPARE(state.json["players"].toArray()[1].toObject()["nick"].toString(), QStringLiteral("Bob"));
}

// A dart from the API leaves on the board the mark a click at its place
// leaves: by pixel or millimetres where it landed, by field in the middle of
// the field (where the keypad's player would click).
void TestApiScreen::dartsLeaveTheMarksOfClicks()
{
    ApiWorld w(QStringLiteral("marks"));
    QVERIFY(w.Start());
    ApiClient client(w.Base());
    // Clicks a field, copies the board's marks, then takes the dart back so the turn is empty for
    // the API dart.
    const auto clicked = [&w](const QString& code) {
        Click(*w.screen, code);
        const std::vector<TBoardWidget::Mark> marks = w.screen->Board()->Marks();
        w.screen->Match()->ClearDart();
        return marks;
    };
    const QPoint t20 = FieldPixel(QStringLiteral("T20"));
    const auto byClick = clicked(QStringLiteral("T20"));
    QCOMPARE(byClick.size(), std::size_t(1));
    // Taking the dart back also removed its mark, so the board is clean before the API dart.
    QCOMPARE(w.screen->Board()->Marks().size(), std::size_t(0));
    QCOMPARE(client.Post("/api/dart", QStringLiteral(R"({"px":[%1,%2]})").arg(t20.x()).arg(t20.y()).toUtf8(), kToken)
                 .status,
        200);
    QTRY_COMPARE(w.Panels()[0], QStringLiteral("T20"));
    // The pixel dart leaves a mark equal in every member to the click's mark.
    QVERIFY(w.screen->Board()->Marks() == byClick);

    // By field: the click's mark in the middle of the field.
    QCOMPARE(client.Post("/api/dart", Field("D16"), kToken).status, 200);
    QTRY_COMPARE(w.Panels()[1], QStringLiteral("D16"));
    const std::vector<TBoardWidget::Mark> marks = w.screen->Board()->Marks();
    QCOMPARE(marks.size(), std::size_t(2));
    // The field dart's mark lies at a point that the hit map reads as D16.
    QCOMPARE(QString::fromStdString(HitMap::Shared().Field(marks[1].x, marks[1].y)), QStringLiteral("D16"));
    // Only x and y may differ from the click's mark. Every other member must match.
    TBoardWidget::Mark expected = byClick[0];
    expected.x = marks[1].x;
    expected.y = marks[1].y;
    QVERIFY(marks[1] == expected);
    // A miss by field has no place on the board.
    QCOMPARE(client.Post("/api/dart", Field("0"), kToken).status, 200);
    QTRY_VERIFY(!w.Panels()[2].isEmpty());
    // Still two marks, because the miss added none.
    QCOMPARE(w.screen->Board()->Marks().size(), std::size_t(2));
}

void TestApiScreen::refusedRequestsChangeNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("status");
    const QByteArray dart = Field("T20");
    // With no token, no Authorization header is sent at all. The empty-token row sends "Bearer "
    // with an empty value, and both get 401.
    QTest::newRow("no token") << "/api/dart" << dart << QByteArray() << 401;
    QTest::newRow("wrong token") << "/api/dart" << dart << QByteArray("test-token-0123456789abcdeX") << 401;
    // A prefix of the right token is refused.
    QTest::newRow("token's beginning only") << "/api/dart" << dart << QByteArray("test-token") << 401;
    QTest::newRow("empty token") << "/api/dart" << dart << QByteArray("") << 401;
    QTest::newRow("check-in without token") << "/api/checkin" << QByteArray() << QByteArray() << 401;
    QTest::newRow("undo, wrong token") << "/api/undo" << QByteArray() << QByteArray("nope-nope-nope-nope") << 401;
    // About 8000 bytes of padding make the body too large, so the request gets 413.
    QTest::newRow("too large") << "/api/dart"
                               << QByteArray("{\"field\":\"T20\",\"pad\":\"") + QByteArray(8000, 'x') + "\"}"
                               << kToken << 413;
    QTest::newRow("malformed JSON") << "/api/dart" << QByteArray("{\"field\":") << kToken << 400;
    QTest::newRow("not an object") << "/api/dart" << QByteArray("[\"T20\"]") << kToken << 400;
    // T21 is not a field on the board.
    QTest::newRow("no field") << "/api/dart" << QByteArray("{\"field\":\"T21\"}") << kToken << 400;
    // A dart takes exactly one form, so a field together with px is refused.
    QTest::newRow("two forms") << "/api/dart" << QByteArray(R"({"field":"T20","px":[332,173]})") << kToken << 400;
    // [700,10] lies outside the hit map.
    QTest::newRow("pixel off the map") << "/api/dart" << QByteArray(R"({"px":[700,10]})") << kToken << 400;
    QTest::newRow("pixel not whole") << "/api/dart" << QByteArray(R"({"px":[332.5,173]})") << kToken << 400;
    QTest::newRow("mm not numbers") << "/api/dart" << QByteArray(R"({"mm":["0","0"]})") << kToken << 400;
    // Unknown keys are refused rather than ignored.
    QTest::newRow("unknown key") << "/api/dart" << QByteArray(R"({"field":"T20","x":1})") << kToken << 400;
    QTest::newRow("bad aim") << "/api/dart" << QByteArray(R"({"field":"T20","aim":7})") << kToken << 400;
    // The 409 rows are well-formed requests that the game state refuses: check-in after one dart,
    // and take-back or undo with an empty turn and nothing checked in.
    QTest::newRow("check-in too early") << "/api/checkin" << QByteArray() << kToken << 409;
    QTest::newRow("nothing to take back") << "/api/cleardart" << QByteArray() << kToken << 409;
    QTest::newRow("nothing to undo") << "/api/undo" << QByteArray() << kToken << 409;
    QTest::newRow("check-in, body no object") << "/api/checkin" << QByteArray("42") << kToken << 400;
    // Unknown paths under /api get 404.
    QTest::newRow("unknown request") << "/api/teleport" << QByteArray() << kToken << 404;
}

void TestApiScreen::refusedRequestsChangeNothing()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, token);
    QFETCH(int, status);
    // A fresh world for each row, so every row starts from the same single dart.
    ApiWorld w(QStringLiteral("refused"));
    QVERIFY(w.Start());
    ApiClient client(w.Base());
    // One dart in, so that a wrong take-back or check-in would show.
    QCOMPARE(client.Post("/api/dart", Field("LS1"), kToken).status, 200);
    QTRY_COMPARE(w.Panels()[0], QStringLiteral("1"));
    // The take-back and undo rows are refused only on an empty turn, so the dart is taken back
    // first for them.
    const bool emptyTurn = path == QLatin1String("/api/cleardart") || path == QLatin1String("/api/undo");
    if (emptyTurn)
        QCOMPARE(client.Post("/api/cleardart", {}, kToken).status, 200); // now the turn is empty
    // Waits for the cleared panel only when the turn was emptied. Otherwise it passes at once.
    QTRY_VERIFY(w.Panels()[0].isEmpty() || !emptyTurn);
    const QString before = w.Fingerprint();
    const ApiReply reply = client.Post(path, body, token);
    QCOMPARE(reply.status, status);
    // Every refusal carries an error message in its JSON body.
    QVERIFY(!reply.json["error"].toString().isEmpty());
    // A short wait lets any late effect of the request show before the fingerprints are compared.
    QTest::qWait(20);
    QCOMPARE(w.Fingerprint(), before);
}

void TestApiScreen::otherAddressesAreRefused()
{
    QHostAddress other;
    // Keeps the last non-loopback IPv4 address of the machine.
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            other = address;
    if (other.isNull())
        QSKIP("this machine has no address besides loopback");
    // Listening everywhere, but the local network not allowed: the request from
    // the machine's own network address is refused at the address check.
    ApiWorld w(QStringLiteral("otheraddress"), {}, true);
    QVERIFY(w.Start());
    // Requests go to the machine's own network address, so the server sees a non-loopback peer.
    ApiClient client(w.Base(other.toString()));
    const QString before = w.Fingerprint();
    QCOMPARE(client.Post("/api/dart", Field("T20"), kToken).status, 403);
    // State reads and pages are refused as well, not only writes.
    QCOMPARE(client.Get("/api/state").status, 403);
    QCOMPARE(client.Get("/").status, 403);
    EventListener events;
    // The result of Connect is not checked. The socket must only fail to stay connected and
    // deliver no state.
    events.Connect(QStringLiteral("ws://%1:%2/api/events").arg(other.toString()).arg(w.server->Port()));
    QTRY_VERIFY(events.State() != QAbstractSocket::ConnectedState);
    QVERIFY(events.states.empty());
    QCOMPARE(w.Fingerprint(), before);
}

void TestApiScreen::addressRules_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("localNetworkOff");
    QTest::addColumn<bool>("localNetworkOn");
    // The first flag is the answer with the local network off, the second with it on. Loopback
    // passes either way.
    QTest::newRow("loopback") << "127.0.0.1" << true << true;
    QTest::newRow("loopback v6") << "::1" << true << true;
    // An IPv4 address mapped into IPv6 is judged by its IPv4 form.
    QTest::newRow("loopback mapped") << "::ffff:127.0.0.1" << true << true;
    QTest::newRow("home network") << "192.168.1.20" << false << true;
    QTest::newRow("10/8") << "10.1.2.3" << false << true;
    QTest::newRow("172.16/12") << "172.20.0.5" << false << true;
    // The private range 172.16/12 ends at 172.31, so 172.32 counts as public.
    QTest::newRow("172.32 is not private") << "172.32.0.5" << false << false;
    // Link-local addresses count as local network, in IPv4 and in IPv6.
    QTest::newRow("link-local") << "169.254.3.4" << false << true;
    QTest::newRow("mapped home network") << "::ffff:192.168.1.20" << false << true;
    QTest::newRow("internet") << "8.8.8.8" << false << false;
    // 2001:db8::/32 is the IPv6 documentation range, and it is treated like any public address.
    QTest::newRow("internet v6") << "2001:db8::1" << false << false;
    QTest::newRow("v6 link-local") << "fe80::1" << false << true;
}

void TestApiScreen::addressRules()
{
    QFETCH(QString, address);
    QFETCH(bool, localNetworkOff);
    QFETCH(bool, localNetworkOn);
    QCOMPARE(ApiServer::AddressAllowed(QHostAddress(address), false), localNetworkOff);
    QCOMPARE(ApiServer::AddressAllowed(QHostAddress(address), true), localNetworkOn);
}

void TestApiScreen::tooManyRequestsAreRefused()
{
    ApiServer::Config config;
    // At 0.1 requests per second with a burst of 3, three requests pass. A fourth, sent well
    // within ten seconds, is refused.
    config.requestsPerSecond = 0.1;
    config.requestBurst = 3;
    ApiWorld w(QStringLiteral("ratelimit"), config);
    QVERIFY(w.Start());
    ApiClient client(w.Base());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(client.Get("/api/state").status, 200);
    const QString before = w.Fingerprint();
    // The three GETs used up the burst, so this POST gets 429 and no dart is thrown.
    QCOMPARE(client.Post("/api/dart", Field("T20"), kToken).status, 429);
    QTest::qWait(20);
    QCOMPARE(w.Fingerprint(), before);
}

void TestApiScreen::servesThePagesOnly()
{
    ApiWorld w(QStringLiteral("pages"));
    QVERIFY(w.Start());
    ApiClient client(w.Base());
    QCOMPARE(client.Get("/").status, 200);
    QCOMPARE(client.Get("/enter").status, 200);
    QCOMPARE(client.Get("/web/common.js").status, 200);
    // A percent-encoded path that climbs out of the web folder gets 404.
    QCOMPARE(client.Get("/web/..%2F..%2Fcheckout.ini").status, 404);
    // Hidden files are not served, even inside the web folder.
    QCOMPARE(client.Get("/web/.hidden.js").status, 404);
    QCOMPARE(client.Get("/web/missing.js").status, 404);
    // Wrong methods get 405: POST to a page or to /api/state, and GET to /api/dart.
    QCOMPARE(client.Post("/", "x", kToken).status, 405);
    QCOMPARE(client.Post("/api/state", {}, kToken).status, 405);
    QCOMPARE(client.Get("/api/dart").status, 405);
}

// QTEST_MAIN supplies main. The moc include provides the meta-object code for this file's test
// class.
QTEST_MAIN(TestApiScreen)
#include "test_apiscreen.moc"
