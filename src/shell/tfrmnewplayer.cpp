/*
 * Runs the player dialog for a new or edited player. The constructor wires the three buttons and
 * keeps the remote address fields hidden until the remote box is ticked. The display name is the
 * nickname edit, or the first name when that is empty. OkClick checks that name against the list
 * from SetTakenNicknames, and only then copies the trimmed edits into FsVorname, FsNachname and
 * FsNickname and accepts. ChoosePicture copies an image to that name's picture file. ShowPicture,
 * which also runs on every show, displays that file or falls back to "player.bmp".
 */
#include "shell/tfrmnewplayer.h"

#include "screens/playerpicture.h"
#include "support/nickname.h"
#include "ui_tfrmnewplayer.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace ochebox {

TfrmNewPlayer::TfrmNewPlayer(const QString& picturePath, const Translate* tr, DialogService& dialogs, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmNewPlayer>())
    , FPicturePath(picturePath)
    , FTranslate(tr)
    , FDialogs(dialogs)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    TranslateRessources(this, tr, true, "StrPlayer");
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmNewPlayer::OkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnPicture, &QPushButton::clicked, this, &TfrmNewPlayer::ChoosePicture);
    // The address of a remote player is asked only for one.
    connect(ui->chkRemote, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* field : { static_cast<QWidget*>(ui->lblIP), static_cast<QWidget*>(ui->edtIP),
                 static_cast<QWidget*>(ui->lblPort), static_cast<QWidget*>(ui->edtPort) }) {
            field->setEnabled(on);
            field->setVisible(on);
        }
    });
    // The toggled handler runs only on a change, so the fields are hidden here at the start; only
    // their visibility is set.
    for (QWidget* field : { static_cast<QWidget*>(ui->lblIP), static_cast<QWidget*>(ui->edtIP),
             static_cast<QWidget*>(ui->lblPort), static_cast<QWidget*>(ui->edtPort) })
        field->setVisible(false);
}

TfrmNewPlayer::~TfrmNewPlayer()
{
    DisconnectChildSignals(*this);
}

void TfrmNewPlayer::SetNames(const QString& vorname, const QString& nachname, const QString& nickname)
{
    ui->edtVor->setText(vorname);
    ui->edtNach->setText(nachname);
    ui->edtNick->setText(nickname);
    // Unchecking before hiding means IsRemote reports false for an edited player even if the box
    // was ticked earlier; hiding it alone would keep that state.
    ui->chkRemote->setChecked(false);
    ui->chkRemote->setVisible(false);
}

bool TfrmNewPlayer::IsRemote() const
{
    return ui->chkRemote->isChecked();
}

QString TfrmNewPlayer::IP() const
{
    return ui->edtIP->text().trimmed();
}

QString TfrmNewPlayer::Port() const
{
    return ui->edtPort->text().trimmed();
}

QString TfrmNewPlayer::EditedVorname() const
{
    return ui->edtVor->text().trimmed();
}

QString TfrmNewPlayer::EditedNachname() const
{
    return ui->edtNach->text().trimmed();
}

QString TfrmNewPlayer::EditedNickname() const
{
    return ui->edtNick->text().trimmed();
}

void TfrmNewPlayer::showEvent(QShowEvent* event)
{
    // Refreshed before the base handler, so each opening shows the picture of the names as they
    // stand now.
    ShowPicture();
    QDialog::showEvent(event);
}

QString TfrmNewPlayer::PictureFileName(const QString& nickname)
{
    // The game screens look the picture up under the same name.
    return PlayerPicture::FileName(nickname);
}

QString TfrmNewPlayer::PictureFile(const QString& nickname) const
{
    // Plain concatenation, so FPicturePath must already end with a separator.
    return FPicturePath + PictureFileName(nickname);
}

void TfrmNewPlayer::ShowPicture()
{
    // Same fallback as OkClick: with nickname "" and first name "Anna", Anna's picture is looked
    // up.
    const QString nick = EditedNickname().isEmpty() ? EditedVorname() : EditedNickname();
    QString file = nick.isEmpty() ? QString() : PictureFile(nick);
    if (file.isEmpty() || !QFileInfo::exists(file))
        file = FPicturePath + QStringLiteral("player.bmp");
    QPixmap picture;
    // When the default is missing or cannot be loaded, the label is cleared rather than keeping an
    // earlier player's picture.
    if (QFileInfo::exists(file) && picture.load(file))
        ui->img1->setPixmap(picture.scaled(ui->img1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        ui->img1->clear();
}

void TfrmNewPlayer::OkClick()
{
    const QString nick = EditedNickname().isEmpty() ? EditedVorname() : EditedNickname();
    if (nick.isEmpty()) {
        FDialogs.ShowMessage(Tr(FTranslate, "StrBitteErstAnzeigena"));
        ui->edtNick->setFocus();
        return;
    }
    // An FTaken that was never set lets every name through.
    const std::string wanted = nick.toStdString();
    const bool taken = std::any_of(FTaken.cbegin(), FTaken.cend(),
        [&wanted](const QString& other) { return SameNickname(other.toStdString(), wanted); });
    if (taken) {
        FDialogs.ShowMessage(Tr(FTranslate, "StrAnzeigenameVergeben").arg(nick));
        ui->edtNick->setFocus();
        // Selecting the taken name lets the next typing replace it.
        ui->edtNick->selectAll();
        return;
    }
    FsVorname = EditedVorname();
    FsNachname = EditedNachname();
    // nick rather than the nickname edit, so an empty nickname is stored as the first name.
    FsNickname = nick;
    accept();
}

bool TfrmNewPlayer::ChoosePicture()
{
    const QString nick = EditedNickname().isEmpty() ? EditedVorname() : EditedNickname();
    if (nick.isEmpty()) {
        FDialogs.ShowMessage(Tr(FTranslate, "StrBitteErstAnzeigena"));
        return false;
    }
    // Creates the picture folder on first use so the copy below has a target directory.
    QDir().mkpath(FPicturePath);
    const QString chosen
        = FDialogs.ChooseOpenFile(this, ui->btnPicture->text(), Tr(FTranslate, "StrBilddateien") + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp)"));
    bool stored = false;
    if (!chosen.isEmpty()) {
        const QString target = PictureFile(nick);
        // Choosing the stored picture itself would remove the copy source below, so that case
        // counts as already stored. A target that does not exist has an empty canonical path and
        // never matches.
        if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
            stored = true;
        } else {
            // QFile::copy does not overwrite an existing file, so the old picture is removed
            // first.
            QFile::remove(target);
            stored = QFile::copy(chosen, target);
        }
    }
    // Runs whatever happened, so after a failed copy the label shows whatever file now exists, or
    // the default.
    ShowPicture();
    return stored;
}

} // namespace ochebox
