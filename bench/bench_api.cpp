// From POST /api/dart to the WebSocket event on loopback, with 1 and with 50
// scoreboards connected: the time until the first scoreboard has the new state
// and until the last one has it. Reports the median and the 99th percentile
// of each (milliseconds). The headless server's game answers the requests.
//   build/bench/bench_api
#include "sessiongameapi.h"

#include "api/apiserver.h"
#include "playsession.h"
#include "rules/countdowngame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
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
    ApiServer server(config);
    if (!server.Start()) {
        state.SkipWithError("cannot listen");
        return;
    }
    server.SetGame(&api);

    std::vector<std::unique_ptr<QWebSocket>> clients;
    int received = 0;
    QEventLoop loop;
    for (int i = 0; i < boards; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&](const QString&) {
            ++received;
            loop.quit();
        });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/events").arg(server.Port())));
        clients.push_back(std::move(socket));
    }
    // Every board has its first state before the clock runs.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(10000);
    while (received < boards && guard.isActive())
        loop.exec();
    if (received < boards) {
        state.SkipWithError("the scoreboards did not connect");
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
    auto roundTrip = [&](const QByteArray& request, bool measure) {
        received = 0;
        QElapsedTimer clock;
        clock.start();
        http.write(request);
        double firstMs = -1;
        guard.start(10000);
        while (received < boards && guard.isActive()) {
            loop.exec();
            if (firstMs < 0 && received > 0)
                firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        if (measure) {
            first.push_back(firstMs);
            last.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            state.SetIterationTime(last.back() / 1000.0);
        }
    };
    for (auto _ : state) {
        roundTrip(dart, true);
        state.PauseTiming();
        roundTrip(back, false); // the turn stays open for the next dart
        state.ResumeTiming();
    }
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
