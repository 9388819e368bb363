#pragma once

#include <initializer_list>

namespace ochebox {

// The kind of a message dialog: it chooses the icon and the default title.
enum class TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// The buttons a message dialog can show, by kind. The numbers are the kinds used
// by SetButtonText and SetButtonWidth; any other number is ignored there.
enum TMsgDlgBtn : int {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
};

// A set of buttons, one bit per kind.
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (auto b : buttons)
            FBits |= 1u << b;
    }
    bool Has(int kind) const { return kind >= 0 && kind <= mbHelp && (FBits >> kind) & 1u; }

private:
    unsigned FBits = 0;
};

// The modal results of the dialogs.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrHelp = 11,
};

// The name the standard dialog gives the button of a kind ("Yes", "No", "OK", ...);
// empty for a kind outside 0..10.
const char* ButtonName(int kind);
// The modal result of the button of a kind; mrNone outside 0..10.
int ButtonResult(int kind);

} // namespace ochebox
