/*
 * Edits the remote-play values in the options file's "settings" section and makes the API host
 * follow them. The constructor loads the three values into the controls. ShowToken fills in the
 * token, the scoreboard addresses, the QR code and the running status, all read from the host.
 * btnNewTokenClick renews the token at once. btnOkClick writes the controls back, saves the file,
 * then has the host apply the values, and closes only when both steps succeed.
 */
#include "shell/tfrmremote.h"

#include "shell/apihost.h"
#include "shell/optionsfile.h"
#include "shell/qrcodeimage.h"
#include "ui_tfrmremote.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QPixmap>

namespace ochebox {

namespace {
// One section name for every read and write below.
constexpr const char* S = "settings";
}

TfrmRemote::TfrmRemote(OptionsFile& options, ApiHost& host, const Translate* tr, DialogService& dialogs, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmRemote>())
    , FOptions(options)
    , FHost(host)
    , FTranslate(tr)
    , FDialogs(dialogs)
{
    ui->setupUi(this);
    TranslateRessources(this, FTranslate, false, "frmRemote.Title");
    const IniFile& ini = FOptions.Ini();
    ui->chkApiEnabled->setChecked(ini.ReadBool(S, "apienabled", false));
    // Without a stored port the host's default is shown.
    ui->edtApiPort->setValue(static_cast<int>(ini.ReadInteger(S, "apiport", ApiHost::kDefaultPort)));
    ui->chkApiLocalNetwork->setChecked(ini.ReadBool(S, "apilocalnetwork", false));
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmRemote::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnNewToken, &QPushButton::clicked, this, &TfrmRemote::btnNewTokenClick);
    ShowToken();
}

TfrmRemote::~TfrmRemote()
{
    DisconnectChildSignals(*this);
}

QString TfrmRemote::Text(const char* key) const
{
    return Tr(FTranslate, key);
}

void TfrmRemote::ShowToken()
{
    ui->edtToken->setText(QString::fromLatin1(FHost.Token()));
    // Two lines: the scoreboard address, then the same address with "enter" appended.
    ui->lblScoreboard->setText(FHost.ScoreboardAddress() + QStringLiteral("\n") + FHost.ScoreboardAddress()
                               + QStringLiteral("enter"));
    // The QR code carries the host's entry address, drawn 300 pixels wide.
    const QImage qr = QrCodeImage(FHost.EntryAddress(), 300);
    ui->imgQr->setPixmap(QPixmap::fromImage(qr));
    // The status comes from the host, not from the check box, so it changes only after Apply.
    if (FHost.Running())
        ui->lblStatus->setText(Text("strRemoteRunning").arg(FHost.Port()));
    else
        ui->lblStatus->setText(Text("strRemoteOff"));
}

void TfrmRemote::btnNewTokenClick()
{
    QString error;
    if (!FHost.RenewToken(&error))
        FDialogs.ShowOKMsgDlg(windowTitle(), Text("strRemoteFailed") + QStringLiteral("\n") + error,
                              TMsgDlgType::mtError);
    // Refreshed even after a failure, so the text always shows the token the host currently holds.
    ShowToken();
}

void TfrmRemote::btnOkClick()
{
    IniFile& ini = FOptions.Ini();
    ini.WriteBool(S, "apienabled", ui->chkApiEnabled->isChecked());
    ini.WriteInteger(S, "apiport", ui->edtApiPort->value());
    ini.WriteBool(S, "apilocalnetwork", ui->chkApiLocalNetwork->isChecked());
    QString error;
    // Saved before Apply: when saving fails the host is not touched and the dialog stays open.
    if (!FOptions.Save(&error)) {
        FDialogs.ShowOKMsgDlg(windowTitle(), Text("strRemoteFailed") + QStringLiteral("\n") + error,
                              TMsgDlgType::mtError);
        return;
    }
    if (!FHost.Apply(&error)) {
        FDialogs.ShowOKMsgDlg(windowTitle(), Text("strRemoteFailed") + QStringLiteral("\n") + error,
                              TMsgDlgType::mtError);
        // The values are already saved; refreshing makes the status show what the host actually
        // runs after the failed Apply.
        ShowToken();
        return;
    }
    accept();
}

} // namespace ochebox
