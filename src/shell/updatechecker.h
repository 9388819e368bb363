#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;

namespace ochebox {

class DialogService;

// The update check. It fetches a small manifest (JSON) from the configured
// address - {"version": "1.2.0", "page": "https://...", "date": "...", "notes": "..."} -
// and compares its version with the running one. A newer version is offered as
// a link to its download page; nothing is downloaded or run.
//
// The 35 message texts ("FMsgStrs0" to "FMsgStrs34") are handed in translated;
// their meaning is given by UpdateMessage.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    enum UpdateMessage {
        MsgTitle = 0, // window title of the messages
        MsgChecking = 1, // status while checking
        MsgNoSource = 2, // no manifest address configured
        MsgUpToDate = 3, // %1 installed version
        MsgNewer = 4, // %1 new version, %2 installed version
        MsgOpenPage = 5, // question: open the download page?
        MsgFetchFailed = 6, // %1 reason
        MsgUnreadable = 7, // manifest is no JSON object
        MsgNoVersion = 8, // manifest names no version
        MsgNoPage = 9, // manifest names no valid page
        MsgBadScheme = 10, // address is not http(s)
        MsgTimeout = 11, // no answer in time
        MsgInstalled = 12, // caption: installed version
        MsgAvailable = 13, // caption: available version
        MsgReleased = 14, // caption: release date
        MsgNotes = 15, // caption: what is new
        MsgPage = 16, // caption: download page
        MsgNothingInstalled = 17, // nothing is downloaded or installed
        MsgOpenFailed = 18, // %1 page that could not be opened
        MsgHttpError = 19, // %1 HTTP status
        MsgTooLarge = 20, // manifest too large
        MsgTooManyRedirects = 21,
        MsgCheckDone = 22, // status: check finished
        MsgCheckFailed = 23, // status: check failed
        MsgSource = 24, // caption: update source
        MsgSilentHint = 25, // the check at start can be turned off in the settings
        MsgVersionBad = 26, // %1 version text not understood
        MsgSameVersion = 27, // the source offers the installed version
        MsgOlderVersion = 28, // %1 the source offers an older version
        MsgInsecurePage = 29, // download page is not https (warning shown with the offer)
        MsgEmptyAnswer = 30, // the source answered with nothing
        MsgHostNotFound = 31, // %1 host
        MsgConnectionRefused = 32, // %1 host
        MsgSslError = 33, // secure connection failed
        MsgBusy = 34, // a check is running already
        MessageCount = 35
    };

    enum class Outcome { NoSource, BadAddress, UpToDate, Newer, Failed, Busy };

    UpdateChecker(DialogService* dialogs, QObject* parent = nullptr);
    ~UpdateChecker() override;

    // The 35 texts in the order of UpdateMessage; fewer leave the rest empty.
    void SetMessages(const QStringList& texts);
    QString Message(int index) const;
    void SetManifestUrl(const QString& url) { FManifestUrl = url.trimmed(); }
    const QString& ManifestUrl() const { return FManifestUrl; }
    void SetCurrentVersion(const QString& version) { FCurrentVersion = version; }

    // Starts a check. Silent: nothing is said unless a newer version exists.
    // Otherwise every result is told. Finished is emitted in every case.
    void Check(bool silent);
    bool Running() const { return !FReply.isNull(); }

    // The last newer version found and its page.
    const QString& NewVersion() const { return FNewVersion; }
    const QString& NewPage() const { return FNewPage; }

    // -1, 0 or 1 as version a is older, equal or newer than b ("1.10" > "1.9");
    // parts that are not numbers compare as 0.
    static int CompareVersions(const QString& a, const QString& b);

signals:
    void Finished(ochebox::UpdateChecker::Outcome outcome, const QString& message);
    void StatusChanged(const QString& text);

private:
    void OnReply();
    void Report(Outcome outcome, const QString& text, bool silent);

    DialogService* FDialogs;
    QNetworkAccessManager* FNetwork;
    QPointer<QNetworkReply> FReply;
    QStringList FMessages;
    QString FManifestUrl;
    QString FCurrentVersion;
    QString FNewVersion;
    QString FNewPage;
    bool FSilent = true;
};

} // namespace ochebox
