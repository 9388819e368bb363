/*
 * Runs the optional API server from options.ini and gives it the open game screen. Apply reads the
 * settings, makes sure a pairing token exists, and replaces any running server with a new one.
 * AttachScreen and DetachScreen wrap the screen in a ScreenGameApi and hook its gameChanged signal
 * to the server. Since a server and a screen can arrive in either order, whichever comes second
 * connects to the other.
 */
#include "shell/apihost.h"

#include "api/apiserver.h"
#include "api/apitoken.h"
#include "screens/tgameformbase.h"
#include "shell/optionsfile.h"
#include "shell/screengameapi.h"

#include <QFile>
#include <QNetworkInterface>

namespace ochebox {

namespace {
constexpr const char* S = "settings";
}

ApiHost::ApiHost(OptionsFile& options, QString webFolder, QObject* parent)
    : QObject(parent)
    , FOptions(options)
    , FWebFolder(std::move(webFolder))
{
}

ApiHost::~ApiHost()
{
    // The game is unhooked first because FGame, declared after FServer, is destroyed before it.
    if (FServer)
        FServer->SetGame(nullptr);
}

quint16 ApiHost::Port() const
{
    return FServer ? FServer->Port() : 0;
}

bool ApiHost::EnsureToken(QString* error)
{
    const QByteArray stored = QByteArray::fromStdString(FOptions.Ini().ReadString(S, "apitoken"));
    // A stored token that is well formed is kept; otherwise a new one is generated, written and
    // saved.
    if (ApiToken::IsWellFormed(stored)) {
        FToken = stored;
        return true;
    }
    FToken = ApiToken::Generate();
    FOptions.Ini().WriteString(S, "apitoken", FToken.toStdString());
    // The file's permissions are narrowed only after a successful save.
    if (!FOptions.Save(error))
        return false;
    // The token is a secret: only its owner reads the file that keeps it.
    QFile::setPermissions(FOptions.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool ApiHost::Apply(QString* error)
{
    // A token that cannot be saved (a read-only data folder) still pairs for
    // this session; the settings dialog says so when it saves.
    EnsureToken(nullptr);
    // Errors from saving the token are ignored here, so an unsaved token still serves this
    // session.
    const bool enabled = FOptions.Ini().ReadBool(S, "apienabled", false);
    const long long port = FOptions.Ini().ReadInteger(S, "apiport", kDefaultPort);
    // An out-of-range port such as 0 or 70000 falls back to 8080.
    FPort = port >= 1 && port <= 65535 ? static_cast<int>(port) : kDefaultPort;
    FLocalNetwork = FOptions.Ini().ReadBool(S, "apilocalnetwork", false);
    // The old server is removed before the new one starts, so both never listen together on the
    // same port.
    if (FServer) {
        FServer->SetGame(nullptr);
        FServer.reset();
    }
    if (!enabled)
        return true;
    ApiServer::Config config;
    config.token = FToken;
    config.port = static_cast<quint16>(FPort);
    config.allowLocalNetwork = FLocalNetwork;
    config.webFolder = FWebFolder;
    config.allowedHosts
        = QString::fromStdString(FOptions.Ini().ReadString(S, "apihosts")).split(u',', Qt::SkipEmptyParts);
    auto server = std::make_unique<ApiServer>(config);
    // On failure FServer is already reset, so no server runs and Running is false.
    if (!server->Start(error))
        return false;
    FServer = std::move(server);
    if (FGame)
        FServer->SetGame(FGame.get());
    // A screen attached earlier is connected to the new server, so it hears gameChanged.
    if (FScreen)
        connect(FScreen, &TGameformBase::gameChanged, FServer.get(), &ApiServer::NotifyChanged);
    return true;
}

bool ApiHost::RenewToken(QString* error)
{
    // The stored token is overwritten before EnsureToken runs, and Apply then restarts the server
    // with the new token.
    FOptions.Ini().WriteString(S, "apitoken", "");
    if (!EnsureToken(error))
        return false;
    return Apply(error);
}

QString ApiHost::HostForPhone() const
{
    if (FLocalNetwork) {
        // Picks the first IPv4 address, not loopback, that the server's local-network rule allows;
        // otherwise it uses 127.0.0.1.
        for (const QHostAddress& address : QNetworkInterface::allAddresses())
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()
                && ApiServer::AddressAllowed(address, true))
                return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString ApiHost::EntryAddress() const
{
    return QStringLiteral("http://%1:%2/enter#token=%3")
        .arg(HostForPhone())
        .arg(FPort)
        .arg(QString::fromLatin1(FToken));
}

QString ApiHost::ScoreboardAddress() const
{
    return QStringLiteral("http://%1:%2/").arg(HostForPhone()).arg(FPort);
}

void ApiHost::AttachScreen(TGameformBase* screen)
{
    FScreen = screen;
    FGame = std::make_unique<ScreenGameApi>(screen);
    if (FServer) {
        FServer->SetGame(FGame.get());
        connect(screen, &TGameformBase::gameChanged, FServer.get(), &ApiServer::NotifyChanged);
    }
}

void ApiHost::DetachScreen(TGameformBase* screen)
{
    // Detaching any screen other than the attached one does nothing.
    if (FScreen != screen)
        return;
    if (FServer) {
        // Drops every connection from the screen to the server, including gameChanged.
        disconnect(screen, nullptr, FServer.get(), nullptr);
        FServer->SetGame(nullptr);
    }
    FGame.reset();
    FScreen = nullptr;
}

} // namespace ochebox
