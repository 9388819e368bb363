/*
 * Edits the "settings" section of the options file through a dialog. On first show, FormShow
 * copies every option into its control and sets the dependent boxes, the board and mark previews
 * and the cursor list. The two mark colours and the chosen cursor path live in members rather than
 * in controls. "&Ok" checks the club server address, copies the controls back into the same
 * IniFile through WriteOptions and saves it via OptionsFile; only then is the dialog accepted.
 * Colours are picked through a replaceable chooser function.
 */
#include "shell/tfrmeinstellungen.h"

#include "persistence/serveraddress.h"

#include "shell/tfrmremote.h"

#include "screens/boardcursor.h"
#include "screens/tboardwidget.h"
#include "shell/optionsfile.h"
#include "shell/tsprachauswahlform.h"
#include "support/translate.h"
#include "ui_tfrmeinstellungen.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>

namespace ochebox {

namespace {

constexpr const char* S = "settings";

// options.ini stores colours as 0x00BBGGRR.
QColor FromTColor(long long value)
{
    // Bits above 24 are dropped first; 0x0000FF gives pure red and 16777215 gives white.
    const int v = static_cast<int>(value & 0xFFFFFF);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

long long ToTColor(const QColor& c)
{
    // The inverse of FromTColor: white (255, 255, 255) gives 16777215.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Indexed by the checked "rdgBoard" button, 0 to 2, and passed to SetPicture with the data folder.
const char* const kBoardNames[] = { "bulladv", "unicorn", "winmau" };

} // namespace

TfrmEinstellungen::TfrmEinstellungen(const QString& iniPath, const QString& language, OptionsFile& options,
    const Translate* tr, DialogService& dialogs, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmEinstellungen>())
    , FIniPath(iniPath)
    , FLanguage(language)
    , FOptions(options)
    , FTranslate(tr)
    , FDialogs(dialogs)
    , FChooseColor([](const QColor& initial, QWidget* parent) { return QColorDialog::getColor(initial, parent); })
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Number boxes change only through their arrows.
    for (QSpinBox* box : { ui->edtSekPoints, ui->edtSekPlayer, ui->edtMarksize }) {
        if (auto* edit = box->findChild<QLineEdit*>())
            edit->setReadOnly(true);
    }
    // The board preview only displays; clicks on it do nothing.
    ui->imgBoard->SetInputEnabled(false);
    ui->pnlCursorTest->setAutoFillBackground(true);
    // In the player's language from the start, not only once shown.
    TranslateRessources(this, FTranslate, true, "StrSettings");

    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmEinstellungen::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnLanguage, &QPushButton::clicked, this, &TfrmEinstellungen::btnLanguageClick);
    connect(ui->btnRemote, &QPushButton::clicked, this, &TfrmEinstellungen::btnRemoteClick);
    // Hidden until SetApiHost supplies a host.
    ui->btnRemote->setVisible(false);
    connect(ui->btnColorAussen, &QPushButton::clicked, this, &TfrmEinstellungen::ChooseOuterColor);
    connect(ui->btnColorInnen, &QPushButton::clicked, this, &TfrmEinstellungen::ChooseInnerColor);
    connect(ui->edtMarksize, &QSpinBox::valueChanged, this, [this] { DrawMarkPreview(); });
    connect(ui->chkShowPoints, &QCheckBox::toggled, this, [this] { UpdateSecondBoxes(); });
    connect(ui->chkShowPlayer, &QCheckBox::toggled, this, [this] { UpdateSecondBoxes(); });
    // Both radio groups redraw the board preview when clicked.
    for (auto* radio : ui->rdgBoard->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::clicked, this, [this] { ShowBoardPreview(); });
    for (auto* radio : ui->rdgStart->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::clicked, this, [this] { ShowBoardPreview(); });
    connect(ui->lstCursor, &QListWidget::currentRowChanged, this, [this] { CursorChosen(); });
}

TfrmEinstellungen::~TfrmEinstellungen()
{
    DisconnectChildSignals(*this);
}

QString TfrmEinstellungen::Text(const char* key) const
{
    return Tr(FTranslate, key);
}

int TfrmEinstellungen::CheckedIndex(const QString& group) const
{
    const auto* box = findChild<QGroupBox*>(group);
    // Buttons must be named after the group plus an index, as "rdgBoard0", "rdgBoard1" and so on.
    // The walk stops at the first missing name, giving the checked index, or -1 when none of the
    // consecutive buttons is checked.
    for (int i = 0;; ++i) {
        const auto* radio = box->findChild<QRadioButton*>(group + QString::number(i));
        if (!radio)
            return -1;
        if (radio->isChecked())
            return i;
    }
}

void TfrmEinstellungen::CheckIndex(const QString& group, int index)
{
    auto* box = findChild<QGroupBox*>(group);
    auto* radio = box->findChild<QRadioButton*>(group + QString::number(index));
    // An index with no button, such as a stored Board of 7, checks button 0 instead.
    if (!radio)
        radio = box->findChild<QRadioButton*>(group + QStringLiteral("0"));
    radio->setChecked(true);
}

void TfrmEinstellungen::showEvent(QShowEvent* event)
{
    // Options are read only on the first show, so hiding and showing the dialog again keeps
    // unsaved edits.
    if (!FShown)
        FormShow();
    QDialog::showEvent(event);
}

void TfrmEinstellungen::FormShow()
{
    FShown = true;
    ReadOptions();
    UpdateSecondBoxes();
    ShowBoardPreview();
    DrawMarkPreview();
    TranslateRessources(this, FTranslate, true, "StrSettings");
}

void TfrmEinstellungen::ReadOptions()
{
    const IniFile& ini = FOptions.Ini();
    const auto integer = [&ini](const char* key, long long def) {
        // A value that is no number gives the default.
        return ini.ReadInteger(S, key, def);
    };
    CheckIndex(QStringLiteral("rdgBoard"), static_cast<int>(integer("Board", 0)));
    CheckIndex(QStringLiteral("rdgStart"), static_cast<int>(integer("Start", 0)));
    ui->chkSound->setChecked(ini.ReadBool(S, "aktivesound", false));
    ui->chkShowPoints->setChecked(ini.ReadBool(S, "aktiveshowpoints", true));
    // Stored values are clamped to what each box allows; a stored 9 shows as 5.
    ui->edtSekPoints->setValue(static_cast<int>(std::clamp<long long>(integer("sekforpoints", 1), 1, 5)));
    ui->chkShowSummary->setChecked(ini.ReadBool(S, "aktiveshowsummary", true));
    ui->chkMasterOut->setChecked(ini.ReadBool(S, "aktivesmasterout", false));
    ui->chkNoRefresh->setChecked(ini.ReadBool(S, "norefresh", false));
    ui->chkShowPlayer->setChecked(ini.ReadBool(S, "aktiveshowplayer", true));
    ui->edtSekPlayer->setValue(static_cast<int>(std::clamp<long long>(integer("sekforplayer", 1), 1, 5)));
    ui->chkNoAutomatic->setChecked(ini.ReadBool(S, "noautomatic", false));
    ui->chkShowChart->setChecked(ini.ReadBool(S, "aktivechart", true));
    // The colours go to members, which DrawMarkPreview and WriteOptions use.
    tclinnen = FromTColor(integer("colorinnen", 0));
    tclaussen = FromTColor(integer("coloraussen", 16777215));
    ui->edtMarksize->setValue(static_cast<int>(std::clamp<long long>(integer("marksize", 7), 1, 10)));
    ui->chkShowMark->setChecked(ini.ReadBool(S, "showmark", true));
    // A missing "sortave" shows unticked here, although the games take it as on.
    ui->chkSortAve->setChecked(ini.ReadBool(S, "sortave", false));
    ui->chkComport->setChecked(ini.ReadBool(S, "compaktiv", false));
    ui->chkDebug->setChecked(ini.ReadBool(S, "debug", false));
    ui->chkUpdate->setChecked(ini.ReadBool(S, "update", true));
    ui->chkCricketwithoutBullseye->setChecked(ini.ReadBool(S, "CricketwithoutBullseye", false));
    ui->chkCountPointhitsforMPR->setChecked(ini.ReadBool(S, "CountPointhitsforMPR", false));
    ui->chkNoFullScreen->setChecked(ini.ReadBool(S, "NoFullScreen", false));
    ui->edtClubServer->setText(QString::fromStdString(ini.ReadString(S, "database")));
    QString cursor = QString::fromStdString(ini.ReadString(S, "cursor"));
    cursor.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the file name is kept, and backslashes were turned into slashes first so that QFileInfo
    // also splits Windows-style paths. The list then selects the entry with that name, ignoring
    // case.
    FillCursorList(QFileInfo(cursor).fileName());
}

void TfrmEinstellungen::WriteOptions()
{
    IniFile& ini = FOptions.Ini();
    // With no button checked, CheckedIndex gives -1, which is stored as 0.
    ini.WriteInteger(S, "Board", std::max(0, CheckedIndex(QStringLiteral("rdgBoard"))));
    ini.WriteInteger(S, "Start", std::max(0, CheckedIndex(QStringLiteral("rdgStart"))));
    ini.WriteBool(S, "aktivesound", ui->chkSound->isChecked());
    ini.WriteBool(S, "aktiveshowpoints", ui->chkShowPoints->isChecked());
    ini.WriteInteger(S, "sekforpoints", ui->edtSekPoints->value());
    ini.WriteBool(S, "aktiveshowsummary", ui->chkShowSummary->isChecked());
    ini.WriteBool(S, "aktivesmasterout", ui->chkMasterOut->isChecked());
    ini.WriteBool(S, "norefresh", ui->chkNoRefresh->isChecked());
    ini.WriteBool(S, "aktiveshowplayer", ui->chkShowPlayer->isChecked());
    ini.WriteInteger(S, "sekforplayer", ui->edtSekPlayer->value());
    ini.WriteBool(S, "noautomatic", ui->chkNoAutomatic->isChecked());
    ini.WriteBool(S, "aktivechart", ui->chkShowChart->isChecked());
    ini.WriteInteger(S, "colorinnen", ToTColor(tclinnen));
    ini.WriteInteger(S, "coloraussen", ToTColor(tclaussen));
    ini.WriteInteger(S, "marksize", ui->edtMarksize->value());
    ini.WriteBool(S, "showmark", ui->chkShowMark->isChecked());
    ini.WriteBool(S, "sortave", ui->chkSortAve->isChecked());
    ini.WriteBool(S, "compaktiv", ui->chkComport->isChecked());
    ini.WriteBool(S, "debug", ui->chkDebug->isChecked());
    ini.WriteBool(S, "update", ui->chkUpdate->isChecked());
    ini.WriteBool(S, "CricketwithoutBullseye", ui->chkCricketwithoutBullseye->isChecked());
    ini.WriteBool(S, "CountPointhitsforMPR", ui->chkCountPointhitsforMPR->isChecked());
    ini.WriteBool(S, "NoFullScreen", ui->chkNoFullScreen->isChecked());
    const QString club = ui->edtClubServer->text().trimmed();
    // An empty address is written only over an existing key. Clearing the field therefore empties
    // a stored address, while a file without the key stays without it.
    if (!club.isEmpty() || ini.ValueExists(S, "database"))
        ini.WriteString(S, "database", club.toStdString());
    // When no cursor was chosen (none is listed, or the stored name was not found), the cross
    // cursor in the data folder is stored.
    const QString cursor = FsCursor.isEmpty() ? FIniPath + QStringLiteral("cursors/crosscursor.cur") : FsCursor;
    ini.WriteString(S, "cursor", cursor.toStdString());
}

void TfrmEinstellungen::btnOkClick()
{
    // Without FormShow the controls would still hold their designer values, and WriteOptions would
    // store those.
    if (!FShown)
        FormShow();
    // A club server is a PostgreSQL address without a password: the program
    // keeps none, so one in the address is refused, and nothing is written.
    const QString club = ui->edtClubServer->text().trimmed();
    std::string reason;
    // Depending on ServerAddress::IsServer, the warning is either the password message or the
    // address message; the field keeps focus for correction.
    if (!club.isEmpty() && !ServerAddress::Check(club.toStdString(), reason)) {
        FDialogs.ShowOKMsgDlg(QString(),
            Text(ServerAddress::IsServer(club.toStdString()) ? "StrClubServerPasswort" : "StrClubServerAdresse"),
            TMsgDlgType::mtWarning);
        ui->edtClubServer->setFocus();
        return;
    }
    // Compared before WriteOptions, since after it the ini holds the new address.
    const bool clubChanged = club != QString::fromStdString(FOptions.Ini().ReadString(S, "database")).trimmed();
    WriteOptions();
    QString error;
    // WriteOptions has already changed the options in memory; on failure the dialog stays open.
    if (!FOptions.Save(&error)) {
        FDialogs.ShowOKMsgDlg(
            QString(), Text("StrEinstellungenNichtGespeichert") + QStringLiteral("\n") + error, TMsgDlgType::mtError);
        return;
    }
    if (clubChanged)
        FDialogs.ShowMessage(Text("StrClubServerNeuStart"));
    accept();
}

void TfrmEinstellungen::btnLanguageClick()
{
    // The dialog gets a translation object of its own: the one in use stays
    // until the program starts again in the new language.
    std::unique_ptr<Translate> choice;
    // Whatever the language dialog stores in choice is destroyed when this method returns.
    TSprachauswahlform dialog(FIniPath, FOptions, choice, this);
    dialog.FillLanguages();
    if (FDialogs.ExecDialog(dialog) != QDialog::Accepted)
        return;
    // The restart notice follows only an accepted language dialog.
    FDialogs.ShowMessage(Text("StrBitteProgramNeuSt"));
}

void TfrmEinstellungen::UpdateSecondBoxes()
{
    // Each seconds box and its label can be used only while its display option is ticked.
    ui->edtSekPoints->setEnabled(ui->chkShowPoints->isChecked());
    ui->lblSekPoints->setEnabled(ui->chkShowPoints->isChecked());
    ui->edtSekPlayer->setEnabled(ui->chkShowPlayer->isChecked());
    ui->lblSekPlayer->setEnabled(ui->chkShowPlayer->isChecked());
}

void TfrmEinstellungen::ShowBoardPreview()
{
    // Both -1 (no button checked) and values above 2 show the first board.
    const int board = std::max(0, CheckedIndex(QStringLiteral("rdgBoard")));
    ui->imgBoard->SetPicture(FIniPath, QString::fromLatin1(kBoardNames[board > 2 ? 0 : board]));
}

void TfrmEinstellungen::DrawMarkPreview()
{
    const int size = ui->edtMarksize->value();
    QImage image(80, 80, QImage::Format_RGB32);
    // Painted on the palette's button colour, so the corners outside the discs match the dialog.
    image.fill(palette().color(QPalette::Button));
    // Discs in the bounding boxes (40 - size, 40 - size)..(40 + size, 40 + size)
    // and (38, 38)..(42, 42), right and bottom edges excluded; a pixel belongs to
    // a disc when its centre does.
    const auto disc = [&image](int left, int top, int right, int bottom, const QColor& colour) {
        const double cx = (left + right) / 2.0;
        const double cy = (top + bottom) / 2.0;
        const double rx = (right - left) / 2.0;
        const double ry = (bottom - top) / 2.0;
        // The loops are clipped to the image, so a box reaching past its edges writes nothing
        // outside it.
        for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
                // Pixel centres are measured in units of the radius. With size 7 the outer disc
                // has centre 40 and radius 7, so pixel (33, 40), with dx about -0.93 and dy 0.07,
                // is coloured, while corner (33, 33), whose sum is about 1.72, is not.
                const double dx = (x + 0.5 - cx) / rx;
                const double dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    image.setPixelColor(x, y, colour);
            }
        }
    };
    disc(40 - size, 40 - size, 40 + size, 40 + size, tclaussen);
    // Drawn second, so the inner disc of radius 2 around the same centre lies on top of the outer
    // one.
    disc(38, 38, 42, 42, tclinnen);
    // Kept so that MarkPreview returns the image last shown.
    FMarkPreview = image;
    ui->imgMark->setPixmap(QPixmap::fromImage(image));
}

void TfrmEinstellungen::ChooseOuterColor()
{
    const QColor chosen = FChooseColor(tclaussen, this);
    // An invalid colour means the chooser was cancelled; the colour and the preview stay as they
    // were.
    if (!chosen.isValid())
        return;
    tclaussen = chosen;
    DrawMarkPreview();
}

void TfrmEinstellungen::ChooseInnerColor()
{
    const QColor chosen = FChooseColor(tclinnen, this);
    if (!chosen.isValid())
        return;
    tclinnen = chosen;
    DrawMarkPreview();
}

void TfrmEinstellungen::FillCursorList(const QString& current)
{
    // Signals are blocked so that clearing and refilling do not run CursorChosen on every change;
    // it is called once below for the matched entry.
    const QSignalBlocker block(ui->lstCursor);
    ui->lstCursor->clear();
    const QDir folder(FIniPath + QStringLiteral("cursors"));
    // Sorted by name, ignoring case; names starting with a dot are skipped below.
    const QStringList files = folder.entryList({ QStringLiteral("*.cur") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        if (!name.startsWith(QLatin1Char('.')))
            ui->lstCursor->addItem(name);
    }
    for (int i = 0; i < ui->lstCursor->count(); ++i) {
        if (ui->lstCursor->item(i)->text().compare(current, Qt::CaseInsensitive) == 0) {
            ui->lstCursor->setCurrentRow(i);
            // With no match nothing is selected and FsCursor keeps its value.
            CursorChosen();
            return;
        }
    }
}

bool TfrmEinstellungen::SelectCursor(const QString& fileName)
{
    // MatchFixedString without MatchCaseSensitive compares the whole name, ignoring case.
    const auto found = ui->lstCursor->findItems(fileName, Qt::MatchFixedString);
    if (found.isEmpty())
        return false;
    ui->lstCursor->setCurrentItem(found.first());
    CursorChosen();
    return true;
}

void TfrmEinstellungen::CursorChosen()
{
    const QListWidgetItem* item = ui->lstCursor->currentItem();
    if (!item)
        return;
    // FsCursor is set even when the file cannot be loaded as a cursor; the test panel then shows
    // the default cursor.
    FsCursor = FIniPath + QStringLiteral("cursors/") + item->text();
    QCursor cursor;
    if (BoardCursor::Load(FsCursor, cursor))
        ui->pnlCursorTest->setCursor(cursor);
    else
        ui->pnlCursorTest->unsetCursor();
}

} // namespace ochebox

namespace ochebox {

void TfrmEinstellungen::SetApiHost(ApiHost* host)
{
    FApiHost = host;
    // The button is visible only while a host is set; passing nullptr hides it again.
    ui->btnRemote->setVisible(host != nullptr);
}

void TfrmEinstellungen::btnRemoteClick()
{
    // Without a host nothing happens.
    if (!FApiHost)
        return;
    // Modal; the remote settings dialog lives only for this call.
    TfrmRemote form(FOptions, *FApiHost, FTranslate, FDialogs, this);
    FDialogs.ExecDialog(form);
}

} // namespace ochebox
