#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace ochebox {

class ApiServer;
class OptionsFile;
class ScreenGameApi;
class TGameformBase;

// The remote-play server of the desktop program: the local API and the
// scoreboard and entry pages, switched on in the settings. It plays the game
// screen that is open. Its options live in options.ini, section [settings]:
// apienabled (0), apiport (8080), apilocalnetwork (0), apihosts (names of
// this computer besides its addresses and host name under which pages may
// reach it, separated by commas; empty) and apitoken, the pairing token,
// made at the first start.
class ApiHost : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 8080;

    // options: not owned, must outlive this; webFolder: the pages.
    ApiHost(OptionsFile& options, QString webFolder, QObject* parent = nullptr);
    ~ApiHost() override;

    // Reads the options and starts, restarts or stops the server to match. A
    // missing or damaged token is replaced by a new one, which is saved (when
    // options.ini cannot be written it pairs for this session only). False and
    // *error when the server should run but cannot listen.
    bool Apply(QString* error = nullptr);
    bool Running() const { return FServer != nullptr; }
    quint16 Port() const;
    QByteArray Token() const { return FToken; }
    // Makes and saves a new token (the old one no longer pairs) and applies it;
    // false and *error when it cannot be saved or the server cannot listen.
    bool RenewToken(QString* error = nullptr);
    // The address a phone opens for the entry page, the token in its fragment
    // (never sent to a server, so no log keeps it): the first local-network
    // address of this computer when the local network is allowed, else
    // 127.0.0.1.
    QString EntryAddress() const;
    // The scoreboard's address, as EntryAddress.
    QString ScoreboardAddress() const;

    // The game screen the API plays, from its showing to its closing.
    void AttachScreen(TGameformBase* screen);
    void DetachScreen(TGameformBase* screen);
    ApiServer* Server() const { return FServer.get(); }

private:
    QString HostForPhone() const;
    bool EnsureToken(QString* error);

    OptionsFile& FOptions;
    QString FWebFolder;
    QByteArray FToken;
    int FPort = kDefaultPort;
    bool FLocalNetwork = false;
    std::unique_ptr<ApiServer> FServer;
    std::unique_ptr<ScreenGameApi> FGame;
    TGameformBase* FScreen = nullptr;
};

} // namespace ochebox
