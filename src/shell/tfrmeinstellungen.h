#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TfrmEinstellungen;
}

namespace ochebox {

class ApiHost;
class DialogService;
class OptionsFile;
class Translate;

// The settings screen: shows the options of section "settings" of options.ini,
// the board and mark previews and the cursor list with its test panel, and
// opens the language dialog. "&Ok" writes every option it shows and saves the
// file; closing it otherwise writes nothing.
class TfrmEinstellungen : public QDialog {
    Q_OBJECT
public:
    // FIniPath is the data folder (ending in "/"), FLanguage the language in use.
    // options, tr and dialogs are not owned and outlive the screen; tr may be null.
    TfrmEinstellungen(const QString& FIniPath, const QString& FLanguage, OptionsFile& options, const Translate* tr,
        DialogService& dialogs, QWidget* parent = nullptr);
    ~TfrmEinstellungen() override;

    // Reads every option into its control, the previews and the cursor list, and
    // translates the screen (done on show; tests call it directly).
    void FormShow();
    // "&Ok": writes every option the screen shows, saves options.ini and closes
    // with Accepted. When the file cannot be saved it says so and stays open.
    void btnOkClick();
    // "Sprache ändern": the language dialog, then the notice to restart.
    void btnLanguageClick();
    // The remote-play server whose settings "Remote play" opens (TfrmRemote);
    // not owned; without one the button is hidden.
    void SetApiHost(ApiHost* host);
    void btnRemoteClick();

    // Chooses the colour for the colour buttons (a colour dialog by default; an
    // invalid colour means the choice was cancelled).
    void SetColorChooser(std::function<QColor(const QColor& initial, QWidget* parent)> chooser)
    {
        FChooseColor = std::move(chooser);
    }
    void ChooseOuterColor();
    void ChooseInnerColor();

    // The 80 x 80 mark preview as last drawn.
    const QImage& MarkPreview() const { return FMarkPreview; }
    // Full path of the chosen cursor file; empty while none is chosen.
    const QString& CursorFile() const { return FsCursor; }
    // Chooses a cursor of the list by its file name; false when it is not listed.
    bool SelectCursor(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadOptions();
    void WriteOptions();
    void UpdateSecondBoxes();
    void ShowBoardPreview();
    void DrawMarkPreview();
    void FillCursorList(const QString& current);
    void CursorChosen();
    int CheckedIndex(const QString& group) const;
    void CheckIndex(const QString& group, int index);
    QString Text(const char* key) const;

    std::unique_ptr<Ui::TfrmEinstellungen> ui;
    QString FIniPath;
    QString FLanguage;
    OptionsFile& FOptions;
    const Translate* FTranslate;
    DialogService& FDialogs;
    ApiHost* FApiHost = nullptr;
    QColor tclinnen;
    QColor tclaussen;
    QString FsCursor;
    QImage FMarkPreview;
    bool FShown = false;
    std::function<QColor(const QColor&, QWidget*)> FChooseColor;
};

} // namespace ochebox
