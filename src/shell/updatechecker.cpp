/*
 * Fetches a small JSON manifest over HTTP(S), compares its version with the built-in one and
 * reports the result through status signals, optional dialogs and a final Finished signal. Check
 * validates the address and starts at most one request at a time; the pending reply in FReply
 * doubles as the busy flag, and OnReply clears it first. OnReply turns network errors, oversized
 * or malformed bodies and bad version strings into a Failed report. Only a strictly newer version
 * with a usable http(s) page leads to the yes/no dialog that can open that page. Texts come from a
 * caller-supplied list indexed by message constants.
 */
#include "shell/updatechecker.h"

#include "widgets/dialogservice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace ochebox {

namespace {

// Upper bound on the manifest body (65536 bytes): larger downloads are aborted while running and
// rejected on reply.
constexpr qint64 kMaxManifest = 64 * 1024;
constexpr int kTimeoutMs = 10000;

} // namespace

UpdateChecker::UpdateChecker(DialogService* dialogs, QObject* parent)
    : QObject(parent)
    , FDialogs(dialogs)
    , FNetwork(new QNetworkAccessManager(this))
    , FCurrentVersion(QStringLiteral(OCHEBOX_VERSION))
{
    // Redirects are followed only when they do not step down from https to http.
    FNetwork->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

UpdateChecker::~UpdateChecker()
{
    // A request still running at destruction is cancelled.
    if (FReply)
        FReply->abort();
}

void UpdateChecker::SetMessages(const QStringList& texts)
{
    FMessages = texts;
}

QString UpdateChecker::Message(int index) const
{
    // An out-of-range index yields an empty string, so an unset or short message list shows blank
    // text instead of failing.
    return index >= 0 && index < FMessages.size() ? FMessages[index] : QString();
}

// Compares dotted versions part by part as numbers; missing parts count as 0, as do parts that do
// not convert. Example: "1.2" vs "1.2.0" gives 0, and "1.10" vs "1.9" gives 1 because 10 > 9.
int UpdateChecker::CompareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    const int n = std::max(pa.size(), pb.size());
    for (int i = 0; i < n; ++i) {
        const long long va = i < pa.size() ? pa[i].toLongLong() : 0;
        const long long vb = i < pb.size() ? pb[i].toLongLong() : 0;
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}

void UpdateChecker::Report(Outcome outcome, const QString& text, bool silent)
{
    // The status line gets its done/failed text even when silent; only the dialog is suppressed.
    emit StatusChanged(Message(outcome == Outcome::Failed ? MsgCheckFailed : MsgCheckDone));
    if (!silent && FDialogs)
        FDialogs->ShowOKMsgDlg(
            Message(MsgTitle), text, outcome == Outcome::Failed ? TMsgDlgType::mtWarning : TMsgDlgType::mtInformation);
    emit Finished(outcome, text);
}

void UpdateChecker::Check(bool silent)
{
    // A check already in flight is left alone; the caller just gets Busy, with no status change.
    if (FReply) {
        if (!silent && FDialogs)
            FDialogs->ShowOKMsgDlg(Message(MsgTitle), Message(MsgBusy), TMsgDlgType::mtInformation);
        emit Finished(Outcome::Busy, Message(MsgBusy));
        return;
    }
    if (FManifestUrl.isEmpty()) {
        Report(Outcome::NoSource, Message(MsgNoSource), silent);
        return;
    }
    // StrictMode rejects malformed addresses, and only http and https pass, so file or other
    // schemes give BadAddress.
    const QUrl url(FManifestUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        Report(Outcome::BadAddress, Message(MsgBadScheme), silent);
        return;
    }
    // Kept for OnReply, which runs later without arguments.
    FSilent = silent;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Ochebox/%1").arg(FCurrentVersion));
    emit StatusChanged(Message(MsgChecking));
    FReply = FNetwork->get(request);
    // Aborts once more than kMaxManifest bytes have arrived; OnReply then tells this apart from
    // other cancels by the body length.
    connect(FReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxManifest && FReply)
            FReply->abort();
    });
    connect(FReply, &QNetworkReply::finished, this, &UpdateChecker::OnReply);
}

void UpdateChecker::OnReply()
{
    // FReply is cleared before any dialog runs, so a new Check can start from within them and a
    // repeated finished does nothing.
    QNetworkReply* reply = FReply;
    FReply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const bool silent = FSilent;
    // Reading one byte past the limit is enough to detect an oversized body without buffering the
    // rest.
    const QByteArray body = reply->read(kMaxManifest + 1);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        QString text;
        switch (reply->error()) {
        case QNetworkReply::OperationCanceledError:
            // A cancel with an over-limit body came from the size guard; any other cancel is
            // reported as a timeout.
            text = body.size() > kMaxManifest ? Message(MsgTooLarge) : Message(MsgTimeout);
            break;
        case QNetworkReply::TimeoutError:
            text = Message(MsgTimeout);
            break;
        case QNetworkReply::HostNotFoundError:
            text = Message(MsgHostNotFound).arg(reply->url().host());
            break;
        case QNetworkReply::ConnectionRefusedError:
            text = Message(MsgConnectionRefused).arg(reply->url().host());
            break;
        case QNetworkReply::SslHandshakeFailedError:
            text = Message(MsgSslError);
            break;
        case QNetworkReply::TooManyRedirectsError:
            text = Message(MsgTooManyRedirects);
            break;
        default:
            // HTTP statuses of 400 and above show their code; other failures show Qt's error
            // string.
            text
                = status >= 400 ? Message(MsgHttpError).arg(status) : Message(MsgFetchFailed).arg(reply->errorString());
            break;
        }
        Report(Outcome::Failed, text, silent);
        return;
    }
    if (body.size() > kMaxManifest) {
        Report(Outcome::Failed, Message(MsgTooLarge), silent);
        return;
    }
    if (body.trimmed().isEmpty()) {
        Report(Outcome::Failed, Message(MsgEmptyAnswer), silent);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        Report(Outcome::Failed, Message(MsgUnreadable), silent);
        return;
    }
    const QJsonObject manifest = document.object();
    const QString version = manifest.value(QStringLiteral("version")).toString().trimmed();
    if (version.isEmpty()) {
        Report(Outcome::Failed, Message(MsgNoVersion), silent);
        return;
    }
    // Digits separated by single dots, such as "2.10.3"; "2.1-beta" or "2..1" fail.
    static const QRegularExpression versionPattern(QStringLiteral("^\\d+(\\.\\d+)*$"));
    if (!versionPattern.match(version).hasMatch()) {
        Report(Outcome::Failed, Message(MsgVersionBad).arg(version), silent);
        return;
    }
    const int compared = CompareVersions(version, FCurrentVersion);
    // An equal version is UpToDate; an older remote version adds a line naming it.
    if (compared <= 0) {
        QString text = Message(MsgUpToDate).arg(FCurrentVersion);
        if (compared < 0)
            text += QLatin1Char('\n') + Message(MsgOlderVersion).arg(version);
        Report(Outcome::UpToDate, text, silent);
        return;
    }
    // The page must be a plain web address: it is opened by the desktop.
    const QUrl page(manifest.value(QStringLiteral("page")).toString().trimmed(), QUrl::StrictMode);
    const QString pageScheme = page.scheme().toLower();
    // The host must be present, so a bare "https:" is rejected.
    if (!page.isValid() || page.host().isEmpty()
        || (pageScheme != QLatin1String("http") && pageScheme != QLatin1String("https"))) {
        Report(Outcome::Failed, Message(MsgNoPage), silent);
        return;
    }
    FNewVersion = version;
    FNewPage = page.toString();
    QStringList lines;
    lines << Message(MsgNewer).arg(version, FCurrentVersion);
    const QString date = manifest.value(QStringLiteral("date")).toString().trimmed();
    if (!date.isEmpty())
        lines << Message(MsgReleased) + QStringLiteral(": ") + date;
    const QString notes = manifest.value(QStringLiteral("notes")).toString().trimmed();
    // Notes are cut to 500 characters to keep the dialog bounded.
    if (!notes.isEmpty())
        lines << Message(MsgNotes) + QStringLiteral(": ") + notes.left(500);
    lines << Message(MsgPage) + QStringLiteral(": ") + FNewPage;
    // A plain http page adds a warning line.
    if (pageScheme != QLatin1String("https"))
        lines << Message(MsgInsecurePage);
    lines << Message(MsgNothingInstalled) << QString() << Message(MsgOpenPage);
    const QString text = lines.join(QLatin1Char('\n'));
    emit StatusChanged(Message(MsgCheckDone));
    // This dialog is shown even for a silent check. The page is opened only after a yes, and a
    // failed open shows the address. Finished reports Newer whatever the answer, or when no dialog
    // service is set.
    if (FDialogs && FDialogs->ShowYesNoMsgDlg(Message(MsgTitle), text, TMsgDlgType::mtInformation) == mrYes
        && !FDialogs->OpenUrl(FNewPage))
        FDialogs->ShowOKMsgDlg(Message(MsgTitle), Message(MsgOpenFailed).arg(FNewPage), TMsgDlgType::mtWarning);
    emit Finished(Outcome::Newer, text);
}

} // namespace ochebox
