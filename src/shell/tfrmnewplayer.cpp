#include "shell/tfrmnewplayer.h"

#include "screens/playerpicture.h"
#include "ui_tfrmnewplayer.h"
#include "widgets/dialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>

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
    connect(ui->chkRemote, &QCheckBox::toggled, this, [this](bool on) {
        ui->edtIP->setEnabled(on);
        ui->edtPort->setEnabled(on);
    });
}

TfrmNewPlayer::~TfrmNewPlayer() = default;

void TfrmNewPlayer::SetNames(const QString& vorname, const QString& nachname, const QString& nickname)
{
    ui->edtVor->setText(vorname);
    ui->edtNach->setText(nachname);
    ui->edtNick->setText(nickname);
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
    return FPicturePath + PictureFileName(nickname);
}

void TfrmNewPlayer::ShowPicture()
{
    const QString nick = EditedNickname();
    QString file = nick.isEmpty() ? QString() : PictureFile(nick);
    if (file.isEmpty() || !QFileInfo::exists(file))
        file = FPicturePath + QStringLiteral("player.bmp");
    QPixmap picture;
    if (QFileInfo::exists(file) && picture.load(file))
        ui->img1->setPixmap(picture.scaled(ui->img1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        ui->img1->clear();
}

void TfrmNewPlayer::OkClick()
{
    if (EditedNickname().isEmpty()) {
        FDialogs.ShowMessage(Tr(FTranslate, "StrBitteErstAnzeigena"));
        return;
    }
    FsVorname = EditedVorname();
    FsNachname = EditedNachname();
    FsNickname = EditedNickname();
    accept();
}

bool TfrmNewPlayer::ChoosePicture()
{
    const QString nick = EditedNickname();
    if (nick.isEmpty()) {
        FDialogs.ShowMessage(Tr(FTranslate, "StrBitteErstAnzeigena"));
        return false;
    }
    QDir().mkpath(FPicturePath);
    const QString chosen
        = FDialogs.ChooseOpenFile(this, ui->btnPicture->text(), QStringLiteral("JPEG (*.jpg *.jpeg);;Bitmap (*.bmp)"));
    bool stored = false;
    if (!chosen.isEmpty()) {
        const QString target = PictureFile(nick);
        if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
            stored = true;
        } else {
            QFile::remove(target);
            stored = QFile::copy(chosen, target);
        }
    }
    ShowPicture();
    return stored;
}

} // namespace ochebox
