#pragma once

#include "support/tobjecthash.h"
#include "widgets/msgdlg.h"
#include "widgets/tcustommessageaction.h"
#include "widgets/tcustommessagebutton.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QLabel;
class QGroupBox;

namespace ochebox {

// A message dialog with button texts and widths of the caller's choosing, an
// optional list of choices, sized to its content.
//
// The window is built at each MessageDlg: an icon "Image", the text "Message", one
// button per kind named as the standard dialog names it ("Yes", "No", "OK", ...),
// and with choices a radio group above the buttons. Widths follow one spacing unit
// of 10 pixels: the window is wide enough for the buttons and for the text + 80,
// and the buttons are centred.
class TCustomMessageDialog {
public:
    // How a built dialog is shown; returns the modal result. The default runs the
    // dialog modally; tests put in one that reads the layout and presses a button.
    using ExecHook = std::function<int(QDialog&)>;

    TCustomMessageDialog();
    virtual ~TCustomMessageDialog();
    TCustomMessageDialog(const TCustomMessageDialog&) = delete;
    TCustomMessageDialog& operator=(const TCustomMessageDialog&) = delete;

    // Stores the caption of the button of a kind; a kind outside 0..10 is ignored.
    void SetButtonText(int kind, const QString& text);
    // Stores the larger of width and the button's current text width + 20 as its
    // width; a kind outside 0..10 is ignored.
    void SetButtonWidth(int kind, int width);
    // Adds a choice and returns its index. An empty text becomes "Unbekannte
    // Aktion" + the number of choices + 1; a text that exists already keeps its
    // index. With isDefault it becomes the preselected choice.
    int AddAction(const QString& text, bool isDefault);

    // Shows the dialog modally and returns the modal result (TModalResult). With
    // choices and a result other than Cancel, ActionResult() is the chosen index.
    int MessageDlg(const QString& message, TMsgDlgType type, const TMsgDlgButtons& buttons);

    int ActionResult() const { return FActionResult; }
    int DefaultActionResult() const { return FDefaultActionResult; }
    const QString& ActionCaption() const { return FActionCaption; }
    void SetActionCaption(const QString& v) { FActionCaption = v; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    void SetExecHook(ExecHook hook) { FExec = std::move(hook); }

    // The width of a text in the measuring label's font.
    int TextWidth(const QString& text) const;

    static constexpr int Spacing = 10;

private:
    TObjectHash<TCustomMessageButton> FButtonHash; // button name -> caption and width
    TObjectHash<TCustomMessageAction> FActionHash; // choice text -> index
    std::vector<QString> FActionOrder; // choice texts in index order
    int FActionResult = -1;
    int FDefaultActionResult = -1;
    QString FActionCaption = QStringLiteral("Bitte treffen Sie eine Auswahl");
    QString FCaption;
    int FWidth = 0;
    std::unique_ptr<QLabel> lblDummy; // never shown; measures texts
    ExecHook FExec;
};

} // namespace ochebox
