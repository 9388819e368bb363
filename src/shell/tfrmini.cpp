/*
 * Edits the target lists for practice in one of two modes, chosen by Ftamrin. In level mode the
 * file is Ochebox.ini, where each level owns keys in section "tamrin": its list under its number,
 * plus "<n>IgnoreMissHits", "<n>Closeinone" and "<n>CloseAll". Otherwise the file is SETTINGS.ini,
 * and each named training is a section with "def", "closeall", "ignoremisshits", "closeinone" and
 * "rounds". InitFields loads the file into Myini, FillList copies one entry into the grid and
 * boxes, and SaveList writes it back.
 */
#include "shell/tfrmini.h"

#include "rules/tamrinpractice.h"
#include "screens/fieldwords.h"
#include "screens/tboardwidget.h"
#include "support/translate.h"
#include "ui_tfrmini.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/tquorrcustommessagedialog.h"
#include "widgets/translateressources.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QTableWidgetItem>

#include <algorithm>

namespace ochebox {

namespace {

constexpr const char* kTamrin = "tamrin";

// A field code or dart count as one entry of a target list holds it: no blanks,
// commas, equals signs or quotes, which would split or end the list.
QString CleanCell(const QString& text)
{
    // Blanks and list separators are dropped, so " a b," gives "ab".
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace() && c != QLatin1Char(',') && c != QLatin1Char('=') && c != QLatin1Char('\'')
            && c != QLatin1Char('"'))
            out += c;
    }
    return out;
}

// A training's name as a section name: brackets would end the section line.
QString CleanName(const QString& text)
{
    // Brackets are removed and blanks collapsed, so "[a]  b" gives "a b".
    QString out = text;
    out.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return out.simplified();
}

bool IsTarget(const QString& code)
{
    // Empty text, "0" and "00" are rejected; both board clicks and typed names go through this
    // test.
    return !code.isEmpty() && code != QLatin1String("0") && code != QLatin1String("00");
}

} // namespace

Tfrmini::Tfrmini(const QString& iniPath, const Translate* tr, DialogService& dialogs, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::Tfrmini>())
    , FIniPath(iniPath)
    , FTranslate(tr)
    , FDialogs(dialogs)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dart count and rounds boxes change only through their arrows.
    if (auto* edit = ui->edtNrDarts->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    if (auto* edit = ui->edtRounds->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    ui->strFree->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->strFree->verticalHeader()->setVisible(true);
    ui->strFree->verticalHeader()->setDefaultSectionSize(ui->strFree->fontMetrics().height() + 8);
    // Starts with one empty row, which AddRow fills before it appends.
    ClearGrid();

    connect(ui->imgVordergrundfree, &TBoardWidget::boardMouseDown, this,
        [this](Qt::MouseButton button, const QString& code, int, int) { BoardClick(button, code); });
    connect(ui->strFree, &QTableWidget::itemChanged, this, &Tfrmini::TargetEdited);
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { SaveList(); });
    connect(ui->btnReset, &QPushButton::clicked, this, &Tfrmini::ResetLevel);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(
        ui->cmbPreset, &QComboBox::activated, this, [this](int index) { FillList(ui->cmbPreset->itemText(index)); });
    connect(ui->chkignoremisshits, &QCheckBox::clicked, this, &Tfrmini::ignoreMissHitsClicked);
    connect(ui->chkcloseinone, &QCheckBox::clicked, this, &Tfrmini::closeInOneClicked);
    connect(ui->chkEndifallclosed, &QCheckBox::clicked, this, &Tfrmini::endIfAllClosedClicked);
}

Tfrmini::~Tfrmini()
{
    DisconnectChildSignals(*this);
}

QString Tfrmini::Text(const char* key) const
{
    return Tr(FTranslate, key);
}

QString Tfrmini::FilePath() const
{
    // The file name is appended to FIniPath directly, so FIniPath must end in a separator.
    return FIniPath + (Ftamrin ? QStringLiteral("Ochebox.ini") : QStringLiteral("SETTINGS.ini"));
}

bool Tfrmini::EnsureDefaultLevels(const QString& dataFolder, QString* error)
{
    const std::string path = (dataFolder + QStringLiteral("Ochebox.ini")).toStdString();
    IniFile ini;
    std::string why;
    if (!ini.Load(path, &why)) {
        if (error)
            *error = QString::fromStdString(why);
        return false;
    }
    // An existing section is left as it is; only a file without it gets the defaults for every
    // level from kFirstLevel to kLastLevel.
    if (ini.SectionExists(kTamrin))
        return true;
    for (int level = TamrinPractice::kFirstLevel; level <= TamrinPractice::kLastLevel; ++level) {
        std::string list;
        bool ignoreMisses = false;
        bool closeInOne = false;
        bool closeAll = false;
        TamrinPractice::GetDefaultValue(level, list, ignoreMisses, closeInOne, closeAll);
        const std::string key = std::to_string(level);
        ini.WriteString(kTamrin, key, list);
        ini.WriteBool(kTamrin, key + "IgnoreMissHits", ignoreMisses);
        ini.WriteBool(kTamrin, key + "Closeinone", closeInOne);
        ini.WriteBool(kTamrin, key + "CloseAll", closeAll);
    }
    // Saved only when defaults were added.
    if (!ini.Save(path, &why)) {
        if (error)
            *error = QString::fromStdString(why);
        return false;
    }
    return true;
}

void Tfrmini::InitFields()
{
    ui->lblRounds->setVisible(!Ftamrin);
    ui->edtRounds->setVisible(!Ftamrin);
    ui->btnReset->setVisible(Ftamrin);
    ui->cmbPreset->clear();
    // Level names are fixed, so a name can be typed only in free mode. NoInsert keeps Enter from
    // adding the typed name; NameEntered adds it after cleaning.
    ui->cmbPreset->setEditable(!Ftamrin);
    if (ui->cmbPreset->lineEdit()) {
        ui->cmbPreset->setInsertPolicy(QComboBox::NoInsert);
        connect(
            ui->cmbPreset->lineEdit(), &QLineEdit::editingFinished, this, &Tfrmini::NameEntered, Qt::UniqueConnection);
    }

    std::string error;
    // When loading fails, FReadable stays false and SaveList refuses to write.
    FReadable = Myini.Load(FilePath().toStdString(), &error);
    if (!FReadable) {
        FDialogs.ShowOKMsgDlg(QString(),
            Text("StrDateiNichtLesbar") + QStringLiteral("\n") + QString::fromStdString(error), TMsgDlgType::mtError);
    }
    if (Ftamrin) {
        for (int level = TamrinPractice::kFirstLevel; level <= TamrinPractice::kLastLevel; ++level)
            ui->cmbPreset->addItem(QString::number(level));
    } else {
        for (const auto& section : Myini.Sections())
            ui->cmbPreset->addItem(QString::fromStdString(section));
    }

    TranslateRessources(this, FTranslate, true, "StrFreiesTraining");
    if (Ftamrin)
        ui->lblTitel->setText(Text("StrEditorStufe"));
    const QStringList columns = Text("StrEditorSpalten").split(QLatin1Char(','));
    // Exactly two comma-separated titles are needed; otherwise the built-in titles are used.
    ui->strFree->setHorizontalHeaderLabels(columns.size() == 2 ? columns : QStringList { "Ziel", "Darts" });

    if (ui->cmbPreset->count() > 0) {
        ui->cmbPreset->setCurrentIndex(0);
        FillList(ui->cmbPreset->itemText(0));
    } else {
        ClearGrid();
        ui->cmbPreset->setEditText(QString());
        // A file without sections starts with end-if-all-closed ticked, matching the free-mode
        // default for "closeall".
        ui->chkEndifallclosed->setChecked(true);
    }
}

void Tfrmini::ClearGrid()
{
    // Blocking keeps TargetEdited from treating the cleared items as typed input.
    const QSignalBlocker quiet(ui->strFree);
    ui->strFree->clearContents();
    ui->strFree->setRowCount(1);
    ui->strFree->setItem(0, 0, new QTableWidgetItem);
    ui->strFree->setItem(0, 1, new QTableWidgetItem);
}

void Tfrmini::AddRow(const QString& code, const QString& darts)
{
    auto* first = ui->strFree->item(0, 0);
    int row = ui->strFree->rowCount();
    // The single empty row left by ClearGrid is reused: after ClearGrid, the first add fills row 0
    // and the next appends row 1.
    if (row == 1 && (!first || first->text().isEmpty())) {
        row = 0;
    } else {
        ui->strFree->insertRow(row);
    }
    const QSignalBlocker quiet(ui->strFree);
    auto* target = new QTableWidgetItem;
    SetTarget(target, code);
    ui->strFree->setItem(row, 0, target);
    ui->strFree->setItem(row, 1, new QTableWidgetItem(darts));
    ui->strFree->scrollToItem(ui->strFree->item(row, 0));
}

void Tfrmini::SetTarget(QTableWidgetItem* item, const QString& code)
{
    const QSignalBlocker quiet(ui->strFree);
    // The code stays in UserRole while the cell shows the translated name, so Entries reads codes
    // whatever the language.
    item->setData(Qt::UserRole, code);
    item->setText(code.isEmpty() ? QString() : FieldWords::Name(code, FTranslate));
}

void Tfrmini::TargetEdited(QTableWidgetItem* item)
{
    if (!item || item->column() != 0)
        return;
    const QString typed = item->text().trimmed();
    const QString before = item->data(Qt::UserRole).toString();
    // A name left unchanged keeps its stored code.
    if (!before.isEmpty() && typed == FieldWords::Name(before, FTranslate))
        return;
    if (typed.isEmpty()) {
        SetTarget(item, QString());
        return;
    }
    const QString code = FieldWords::Parse(typed);
    if (IsTarget(code)) {
        SetTarget(item, code);
        return;
    }
    // Text that names no target restores the previous code and name, then reports up to the first
    // 40 characters typed.
    SetTarget(item, before);
    FDialogs.ShowMessage(Text("StrKeinFeldDerScheibe").arg(typed.left(40)));
}

void Tfrmini::SetEntries(const QString& list)
{
    ClearGrid();
    // The list reads "code=darts,code=darts"; an entry without "=" gets an empty dart count, so
    // "a=3,b" gives the rows (a, 3) and (b, empty).
    for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            AddRow(entry.trimmed(), QString());
        else
            AddRow(entry.left(eq).trimmed(), entry.mid(eq + 1).trimmed());
    }
    ui->strFree->scrollToTop();
}

QStringList Tfrmini::Entries() const
{
    QStringList entries;
    for (int row = 0; row < ui->strFree->rowCount(); ++row) {
        const auto* code = ui->strFree->item(row, 0);
        const auto* darts = ui->strFree->item(row, 1);
        const QString c = code ? CleanCell(code->data(Qt::UserRole).toString()) : QString();
        // Rows without a code, such as the empty starting row, are left out.
        if (c.isEmpty())
            continue;
        // An empty dart count still writes the "=", as in "a=".
        entries << c + QLatin1Char('=') + (darts ? CleanCell(darts->text()) : QString());
    }
    return entries;
}

void Tfrmini::FillList(const QString& name)
{
    const std::string section = name.toStdString();
    if (Ftamrin) {
        // In level mode the section is "tamrin" and the level number is the key; missing flags
        // read as false.
        SetEntries(QString::fromStdString(Myini.ReadUnquoted(kTamrin, section)));
        ui->chkignoremisshits->setChecked(Myini.ReadBool(kTamrin, section + "IgnoreMissHits", false));
        ui->chkcloseinone->setChecked(Myini.ReadBool(kTamrin, section + "Closeinone", false));
        ui->chkEndifallclosed->setChecked(Myini.ReadBool(kTamrin, section + "CloseAll", false));
    } else {
        SetEntries(QString::fromStdString(Myini.ReadUnquoted(section, "def")));
        // A missing "closeall" reads as true here, unlike in level mode; rounds are clamped to the
        // range of the spin box.
        ui->chkEndifallclosed->setChecked(Myini.ReadBool(section, "closeall", true));
        ui->chkignoremisshits->setChecked(Myini.ReadBool(section, "ignoremisshits", false));
        ui->chkcloseinone->setChecked(Myini.ReadBool(section, "closeinone", false));
        ui->edtRounds->setValue(static_cast<int>(std::clamp<long long>(
            Myini.ReadInteger(section, "rounds", 1), ui->edtRounds->minimum(), ui->edtRounds->maximum())));
    }
}

void Tfrmini::NameEntered()
{
    const QString name = CleanName(ui->cmbPreset->currentText());
    if (name.isEmpty())
        return;
    // An exact, case-sensitive match selects the existing entry; otherwise the name is appended
    // and selected, but nothing is saved until SaveList.
    int index = ui->cmbPreset->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        ui->cmbPreset->addItem(name);
        index = ui->cmbPreset->count() - 1;
    }
    ui->cmbPreset->setCurrentIndex(index);
}

bool Tfrmini::SaveList()
{
    // Level names are taken as they stand; free names lose brackets and extra blanks.
    const QString name = Ftamrin ? ui->cmbPreset->currentText() : CleanName(ui->cmbPreset->currentText());
    if (name.isEmpty()) {
        FDialogs.ShowMessage(Text("StrPleaseFirstEnterA"));
        ui->cmbPreset->setFocus();
        return false;
    }
    if (!FReadable) {
        FDialogs.ShowOKMsgDlg(QString(), Text("StrDateiNichtLesbar"), TMsgDlgType::mtError);
        return false;
    }
    if (ui->cmbPreset->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        ui->cmbPreset->addItem(name);
    ui->cmbPreset->setCurrentIndex(ui->cmbPreset->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));

    const std::string list = Entries().join(QLatin1Char(',')).toStdString();
    const std::string section = name.toStdString();
    if (Ftamrin) {
        // Only this level's four keys change; other levels in the section keep their values.
        Myini.WriteString(kTamrin, section, list);
        Myini.WriteBool(kTamrin, section + "IgnoreMissHits", ui->chkignoremisshits->isChecked());
        Myini.WriteBool(kTamrin, section + "Closeinone", ui->chkcloseinone->isChecked());
        Myini.WriteBool(kTamrin, section + "CloseAll", ui->chkEndifallclosed->isChecked());
    } else {
        // Erased first, so the section holds only the five keys written below.
        Myini.EraseSection(section);
        // The list is wrapped in single quotes, which FillList strips again with ReadUnquoted.
        Myini.WriteString(section, "def", "'" + list + "'");
        Myini.WriteBool(section, "closeall", ui->chkEndifallclosed->isChecked());
        Myini.WriteBool(section, "ignoremisshits", ui->chkignoremisshits->isChecked());
        Myini.WriteBool(section, "closeinone", ui->chkcloseinone->isChecked());
        Myini.WriteInteger(section, "rounds", ui->edtRounds->value());
    }
    std::string error;
    if (!Myini.Save(FilePath().toStdString(), &error)) {
        FDialogs.ShowOKMsgDlg(QString(),
            Text("StrDateiNichtGespeichert") + QStringLiteral("\n") + QString::fromStdString(error),
            TMsgDlgType::mtError);
        return false;
    }
    return true;
}

void Tfrmini::ResetLevel()
{
    if (!Ftamrin)
        return;
    std::string list;
    bool ignoreMisses = false;
    bool closeInOne = false;
    bool closeAll = false;
    // The level number is the box index plus one. The defaults go only into the controls and are
    // stored on the next SaveList.
    TamrinPractice::GetDefaultValue(ui->cmbPreset->currentIndex() + 1, list, ignoreMisses, closeInOne, closeAll);
    SetEntries(QString::fromStdString(list));
    ui->chkignoremisshits->setChecked(ignoreMisses);
    ui->chkcloseinone->setChecked(closeInOne);
    ui->chkEndifallclosed->setChecked(closeAll);
}

void Tfrmini::BoardClick(Qt::MouseButton button, const QString& code)
{
    if (button == Qt::LeftButton) {
        // A miss is no target.
        if (IsTarget(code))
            AddRow(code, QString::number(ui->edtNrDarts->value()));
    } else if (button == Qt::RightButton) {
        const int last = ui->strFree->rowCount() - 1;
        // A right click drops the last row; the only remaining row is emptied instead of removed,
        // so the grid always keeps one row.
        if (last > 0)
            ui->strFree->removeRow(last);
        else
            ClearGrid();
    }
}

void Tfrmini::ignoreMissHitsClicked(bool checked)
{
    // These three handlers run only on user clicks, as setChecked does not emit clicked, so their
    // changes do not set one another off; ignoring misses unticks close-in-one.
    if (checked)
        ui->chkcloseinone->setChecked(false);
}

void Tfrmini::closeInOneClicked(bool checked)
{
    // Close-in-one needs end-if-all-closed and excludes ignoring misses.
    if (checked) {
        ui->chkEndifallclosed->setChecked(true);
        ui->chkignoremisshits->setChecked(false);
    }
}

void Tfrmini::endIfAllClosedClicked(bool checked)
{
    // Without end-if-all-closed, neither of the other two options stays ticked.
    if (!checked) {
        ui->chkcloseinone->setChecked(false);
        ui->chkignoremisshits->setChecked(false);
    }
}

void Tfrmini::UseBullAdv()
{
    ui->imgVordergrundfree->SetPicture(FIniPath, QStringLiteral("bulladv"));
}

void Tfrmini::UseUnicorn()
{
    ui->imgVordergrundfree->SetPicture(FIniPath, QStringLiteral("unicorn"));
}

void Tfrmini::UseWinmau()
{
    ui->imgVordergrundfree->SetPicture(FIniPath, QStringLiteral("winmau"));
}

void Tfrmini::UseBoard(int board)
{
    // Values 1 and 2 pick the second and third board pictures; any other value, including
    // negatives, picks "bulladv".
    switch (board) {
    case 1:
        UseUnicorn();
        break;
    case 2:
        UseWinmau();
        break;
    default:
        UseBullAdv();
        break;
    }
}

} // namespace ochebox
