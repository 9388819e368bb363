#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRemote;
}

namespace ochebox {

class ApiHost;
class DialogService;
class OptionsFile;
class Translate;

// The remote-play settings, opened from the settings screen: the API server
// on or off, its port, whether devices of the local network may use it, and
// the pairing token as text and as the QR code of the entry page's address
// (with the token) for the phone to scan. "New token" makes another token at
// once (the old one no longer pairs); "&Ok" saves the rest and restarts the
// server to match.
class TfrmRemote : public QDialog {
    Q_OBJECT
public:
    // options, host, tr and dialogs are not owned and outlive the dialog; tr may be null.
    TfrmRemote(OptionsFile& options, ApiHost& host, const Translate* tr, DialogService& dialogs,
               QWidget* parent = nullptr);
    ~TfrmRemote() override;

    void btnOkClick();
    void btnNewTokenClick();

private:
    void ShowToken();
    QString Text(const char* key) const;

    std::unique_ptr<Ui::TfrmRemote> ui;
    OptionsFile& FOptions;
    ApiHost& FHost;
    const Translate* FTranslate;
    DialogService& FDialogs;
};

} // namespace ochebox
