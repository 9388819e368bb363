/*
 * Runs the language choice dialog shown before other windows. The combo box lists the languages of
 * the Translate object, which is created when the caller's pointer is empty, and preselects the
 * stored language or else the system's. FillLanguages runs once, on the first show or at OK.
 * OkClick stores the choice and the "do not show" box, saves the options file, and replaces the
 * caller's Translate with one for the chosen language through the reference.
 */
#include "shell/tsprachauswahlform.h"

#include "shell/optionsfile.h"
#include "support/translate.h"
#include "ui_tsprachauswahlform.h"
#include "widgets/childsignals.h"

#include <QComboBox>
#include <QLocale>
#include <QScreen>
#include <QPushButton>

#include <algorithm>

namespace ochebox {

TSprachauswahlform::TSprachauswahlform(
    const QString& iniPath, OptionsFile& options, std::unique_ptr<Translate>& translation, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSprachauswahlform>())
    , FIniPath(iniPath)
    , FOptions(options)
    , FTranslation(translation)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnOk, &QPushButton::clicked, this, &TSprachauswahlform::OkClick);
}

TSprachauswahlform::~TSprachauswahlform()
{
    DisconnectChildSignals(*this);
}

void TSprachauswahlform::showEvent(QShowEvent* event)
{
    if (!FFilled)
        FillLanguages();
    // Wide enough for its whole title (the title bar adds its buttons), and in
    // the middle of the screen: it opens before any other window.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 160;
    resize(std::max(width(), titleWidth), height());
    // Centred only without a visible parent; otherwise the default placement stands.
    if (!parentWidget() || !parentWidget()->isVisible())
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

QString TSprachauswahlform::SystemLanguage()
{
    // The system's language when a section of that name is shipped, else English.
    return QLocale().language() == QLocale::German ? QStringLiteral("German") : QStringLiteral("English");
}

void TSprachauswahlform::FillLanguages()
{
    FFilled = true;
    // Until a language is chosen, the system's.
    std::string language = FOptions.Ini().ReadString("settings", "language", "");
    if (language.empty())
        language = SystemLanguage().toStdString();
    // An existing translation is kept here; only OkClick replaces it.
    if (!FTranslation)
        FTranslation = std::make_unique<Translate>(language, FIniPath.toStdString());
    ui->cmbLanguage->clear();
    for (const auto& name : FTranslation->Languages())
        ui->cmbLanguage->addItem(QString::fromStdString(name));
    // The first entry is the fallback when the stored language is not listed; the loop then
    // selects the last case-insensitive match, so a stored "german" selects "German".
    ui->cmbLanguage->setCurrentIndex(ui->cmbLanguage->count() > 0 ? 0 : -1);
    for (int i = 0; i < ui->cmbLanguage->count(); ++i) {
        if (EqualsNoCase(ui->cmbLanguage->itemText(i).toStdString(), language))
            ui->cmbLanguage->setCurrentIndex(i);
    }
    ui->chkDoNotShow->setChecked(FOptions.Ini().ReadBool("settings", "DoNotShowLanguageSelection", false));
}

QString TSprachauswahlform::SelectedLanguage() const
{
    return ui->cmbLanguage->currentText();
}

void TSprachauswahlform::OkClick()
{
    if (!FFilled)
        FillLanguages();
    QString language = SelectedLanguage();
    // Empty only when the list is empty: the stored language, then the system's, is used instead.
    if (language.isEmpty())
        language = QString::fromStdString(FOptions.Ini().ReadString("settings", "language", ""));
    if (language.isEmpty())
        language = SystemLanguage();
    FOptions.Ini().WriteString("settings", "language", language.toStdString());
    FOptions.Ini().WriteBool("settings", "DoNotShowLanguageSelection", ui->chkDoNotShow->isChecked());
    FOptions.Save();
    // The new object replaces the caller's through the reference, so the caller translates with
    // the chosen language after the dialog closes.
    FTranslation = std::make_unique<Translate>(language.toStdString(), FIniPath.toStdString());
    accept();
}

} // namespace ochebox
