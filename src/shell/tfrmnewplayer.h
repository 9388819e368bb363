#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class TfrmNewPlayer;
}

namespace ochebox {

class DialogService;
class Translate;

// The player dialog ("Spieler anlegen"): names, the remote player's address,
// and the player picture FPicturePath + nickname + ".jpg".
class TfrmNewPlayer : public QDialog {
    Q_OBJECT
public:
    // FPicturePath is the data folder's "pictures/"; dialogs shows messages and
    // the file choice; neither is owned.
    TfrmNewPlayer(const QString& FPicturePath, const Translate* tr, DialogService& dialogs, QWidget* parent = nullptr);
    ~TfrmNewPlayer() override;

    // Fills the edits (editing a stored player). A stored player's remote data are
    // not edited here, so the remote box and its fields are hidden.
    void SetNames(const QString& vorname, const QString& nachname, const QString& nickname);
    // The display names of the other players: "OK" refuses one of them
    // (compared without regard to case, as the database compares names).
    void SetTakenNicknames(const QStringList& nicknames) { FTaken = nicknames; }

    // Set by "OK" only.
    const QString& sVorname() const { return FsVorname; }
    const QString& sNachname() const { return FsNachname; }
    const QString& sNickname() const { return FsNickname; }
    bool IsRemote() const;
    QString IP() const;
    QString Port() const;
    // The texts of the edits as they stand (what "Abbrechen" leaves).
    QString EditedVorname() const;
    QString EditedNachname() const;
    QString EditedNickname() const;

    // "OK": the names are taken and the dialog closes with Ok; an empty display
    // name becomes the first name. Stays open with a message when both are empty
    // ("StrBitteErstAnzeigena") or the display name is taken ("StrAnzeigenameVergeben").
    void OkClick();
    // "Spielerbild auswählen": copies the chosen JPEG, PNG or BMP file to the
    // picture of the nickname (stored under ".jpg" whatever its format). Returns false when nothing was
    // stored.
    bool ChoosePicture();
    // Shows the nickname's picture, or "player.bmp" of the picture folder.
    void ShowPicture();

    // The picture file of a nickname: PlayerPicture::FileName, the name the game
    // screens look the picture up under.
    static QString PictureFileName(const QString& nickname);
    QString PictureFile(const QString& nickname) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmNewPlayer> ui;
    QString FPicturePath;
    const Translate* FTranslate;
    DialogService& FDialogs;
    QString FsVorname;
    QString FsNachname;
    QString FsNickname;
    QStringList FTaken;
};

} // namespace ochebox
