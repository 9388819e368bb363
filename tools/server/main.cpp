// ochebox-server: plays one game as "ochebox-cli play" does, with its darts
// coming through the local HTTP and WebSocket API instead of standard input,
// and serves the scoreboard and entry pages. Qt Core and Network only.

#include "sessiongameapi.h"

#include "api/apiserver.h"
#include "api/apitoken.h"
#include "clidata.h"
#include "playsetup.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <set>

using namespace ochebox;

namespace {

constexpr const char* kUsage
    = "usage: ochebox-server --game GAME --players \"Ann,Bob\" [--set NAME=VALUE]... [--handicap \"NICK=VALUE;...\"]\n"
      "                      [--computer AVERAGE [--seed N]]\n"
      "                      [--port PORT] [--token TOKEN] [--local-network] [--host NAME[,NAME]...]\n"
      "                      [--data-dir DIR] [--record [--database URL]]\n";

int Fail(const std::string& message, int status = 2)
{
    std::cerr << "ochebox-server: " << message << "\n";
    if (status == 2)
        std::cerr << kUsage;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    cli::Options options;
    std::string error;
    if (!cli::ParseOptions(argc, argv, 1, { "record", "local-network", "help" }, options, error))
        return Fail(error);
    if (!options.positional.empty())
        return Fail("unexpected argument \"" + options.positional.front() + "\"");
    for (const auto& [name, value] : options.named) {
        static const std::set<std::string> kKnown { "game", "players", "set", "port", "token", "local-network", "host",
            "data-dir", "record", "database", "computer", "seed", "handicap", "help" };
        if (!kKnown.count(name))
            return Fail("unknown option --" + name);
    }
    if (options.Has("help")) {
        std::cout << kUsage;
        return 0;
    }

    int port = 8080;
    if (options.Has("port")) {
        bool ok = false;
        port = QString::fromStdString(options.Get("port")).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return Fail("--port must be a number from 1 to 65535");
    }
    QByteArray token;
    bool madeToken = false;
    if (options.Has("token")) {
        token = QByteArray::fromStdString(options.Get("token"));
        if (!ApiToken::IsWellFormed(token))
            return Fail("--token must be 16 to 128 characters of A-Z, a-z, 0-9, '-' and '_'");
    } else {
        token = ApiToken::Generate();
        madeToken = true;
    }

    int exitCode = 0;
    std::unique_ptr<cli::PlaySetup> setup;
    try {
        setup = cli::SetUpPlay(options, "ochebox-server", error, exitCode);
    } catch (const std::exception& e) {
        // A database that cannot be opened or reached: said, never a crash.
        return Fail(e.what(), 1);
    }
    if (!setup)
        return Fail(error, exitCode);

    ApiServer::Config config;
    config.token = token;
    config.port = static_cast<quint16>(port);
    config.allowLocalNetwork = options.Has("local-network");
    config.webFolder = QString::fromStdString(cli::ShippedDataDir()) + QStringLiteral("web");
    // Names of this computer the pages may be opened by, besides its
    // addresses, its host name and localhost.
    config.allowedHosts = QString::fromStdString(options.Get("host")).split(u',', Qt::SkipEmptyParts);
    ApiServer server(config);
    QString listenError;
    if (!server.Start(&listenError))
        return Fail("cannot listen on port " + std::to_string(port) + ": " + listenError.toStdString(), 1);
    SessionGameApi game(*setup->session);
    server.SetGame(&game);

    // The token made here is the first line, for the script that started us;
    // nothing else ever prints it.
    if (madeToken)
        std::cout << token.toStdString() << std::endl;
    std::cerr << "ochebox-server: listening on " << (config.allowLocalNetwork ? "every interface" : "127.0.0.1")
              << " port " << server.Port() << " (scoreboard http://127.0.0.1:" << server.Port() << "/)" << std::endl;
    const int status = app.exec();
    return status != 0 ? status : setup->recordStatus;
}
