#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TSprachauswahlform;
}

namespace ochebox {

class OptionsFile;
class Translate;

// The language dialog. Its own texts are bilingual and never translated.
// On show it offers the languages of "Translation.ini" and selects the stored
// one; on "&Ok" it stores "language" and "DoNotShowLanguageSelection" in
// options.ini and replaces the translation object by one for the chosen
// language. With no language in the file the list is empty and Ok keeps the
// stored language.
class TSprachauswahlform : public QDialog {
    Q_OBJECT
public:
    // FIniPath is the data folder; options and translation are not owned and
    // outlive the dialog.
    TSprachauswahlform(const QString& FIniPath, OptionsFile& options, std::unique_ptr<Translate>& translation,
        QWidget* parent = nullptr);
    ~TSprachauswahlform() override;

    // Fills the list (done on show; tests call it directly).
    void FillLanguages();
    // What "&Ok" does: store, replace the translation object, close with Accepted.
    void OkClick();

    QString SelectedLanguage() const;
    // The language offered before one is chosen: "German" on a German system,
    // else "English".
    static QString SystemLanguage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TSprachauswahlform> ui;
    QString FIniPath;
    OptionsFile& FOptions;
    std::unique_ptr<Translate>& FTranslation;
    bool FFilled = false;
};

} // namespace ochebox
