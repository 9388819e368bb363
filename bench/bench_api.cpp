// From POST /api/dart to the WebSocket event on loopback, with 1 and with 50
// scoreboards connected: the time until the first scoreboard has the new state
// and until the last one has it. Reports the median and the 99th percentile
// of each (milliseconds). The headless server's game answers the requests;
// the scoreboards run in a thread of their own.
//   build/bench/bench_api
#include "sessiongameapi.h"

#include "api/apiserver.h"
#include "playsession.h"
#include "rules/countdowngame.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

using namespace ochebox;

namespace {

const QByteArray kToken = QByteArrayLiteral("bench-token-0123456789abcdef");

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

QByteArray Request(const QByteArray& path, const QByteArray& body)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
        + body;
}

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The scoreboards, in a thread of their own as browsers are processes of
// their own: each round (one state pushed to every board) reports when the
// first and the last board had it.
class Boards : public QObject {
    Q_OBJECT
public:
    std::atomic<qint64> roundStart { 0 };

    void Open(int count, quint16 port)
    {
        FCount = count;
        for (int i = 0; i < count; ++i) {
            auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(socket, &QWebSocket::textMessageReceived, this, &Boards::OnMessage);
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/events").arg(port)));
        }
    }

signals:
    void roundDone(qint64 firstNs, qint64 lastNs);

private:
    void OnMessage()
    {
        const qint64 now = NowNs();
        if (FReceived == 0)
            FFirst = now;
        if (++FReceived == FCount) {
            FReceived = 0;
            emit roundDone(FFirst - roundStart.load(), now - roundStart.load());
        }
    }

    int FCount = 0;
    int FReceived = 0;
    qint64 FFirst = 0;
};

void BM_DartToEvent(benchmark::State& state)
{
    const int boards = static_cast<int>(state.range(0));
    auto game = std::make_unique<FifeO1DOut>();
    for (const char* nick : { "Ann", "Bob" }) {
        auto player = std::make_unique<Playerclass>(std::string("{") + nick + "}");
        player->SetNickName(nick);
        game->PlayerList().Add(std::move(player));
    }
    game->InitGame();
    game->StartNewGame();
    cli::PlaySession session(std::move(game), OCHEBOX_SOURCE_DATA_DIR);
    SessionGameApi api(session);
    ApiServer::Config config;
    config.token = kToken;
    config.requestsPerSecond = 1e9;
    config.requestBurst = 1e9;
    // Every scoreboard here comes from this computer's one address, all at once.
    config.maxEventClientsPerAddress = boards;
    config.maxConnectionsPerAddress = boards + 1;
    ApiServer server(config);
    if (!server.Start()) {
        state.SkipWithError("cannot listen");
        return;
    }
    server.SetGame(&api);

    QThread thread;
    auto* clients = new Boards;
    clients->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, clients, &QObject::deleteLater);
    thread.start();
    QEventLoop loop;
    qint64 firstNs = 0;
    qint64 lastNs = 0;
    bool done = false;
    QObject::connect(clients, &Boards::roundDone, &loop, [&](qint64 first, qint64 last) {
        firstNs = first;
        lastNs = last;
        done = true;
        loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto waitRound = [&] {
        guard.start(10000);
        while (!done && guard.isActive())
            loop.exec();
        const bool ok = done;
        done = false;
        return ok;
    };
    // Every board has its first state before the clock runs.
    clients->roundStart = NowNs();
    QMetaObject::invokeMethod(clients, [clients, boards, &server] { clients->Open(boards, server.Port()); });
    if (!waitRound()) {
        state.SkipWithError("the scoreboards did not connect");
        thread.quit();
        thread.wait();
        return;
    }

    QTcpSocket http;
    http.connectToHost(QHostAddress::LocalHost, server.Port());
    http.waitForConnected(5000);
    QObject::connect(&http, &QTcpSocket::readyRead, [&] { http.readAll(); });

    std::vector<double> first;
    std::vector<double> last;
    const QByteArray dart = Request("/api/dart", R"({"field":"T20"})");
    const QByteArray back = Request("/api/cleardart", {});
    for (auto _ : state) {
        clients->roundStart = NowNs();
        http.write(dart);
        if (!waitRound()) {
            state.SkipWithError("an event did not come");
            break;
        }
        first.push_back(static_cast<double>(firstNs) / 1e6);
        last.push_back(static_cast<double>(lastNs) / 1e6);
        state.SetIterationTime(static_cast<double>(lastNs) / 1e9);
        state.PauseTiming();
        http.write(back); // the turn stays open for the next dart
        waitRound();
        state.ResumeTiming();
    }
    thread.quit();
    thread.wait();
    state.counters["first_p50_ms"] = Percentile(first, 0.5);
    state.counters["first_p99_ms"] = Percentile(first, 0.99);
    state.counters["all_p50_ms"] = Percentile(last, 0.5);
    state.counters["all_p99_ms"] = Percentile(last, 0.99);
}

} // namespace

BENCHMARK(BM_DartToEvent)->Arg(1)->Arg(50)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_api.moc"
