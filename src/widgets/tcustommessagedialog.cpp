/*
 * Builds a modal message dialog by hand and runs it through the exec hook. MessageDlg creates the
 * icon, the wrapped text and one button per requested kind, plus a radio group when AddAction has
 * added choices, then places them with fixed pixel arithmetic. SetButtonText and SetButtonWidth
 * store per-kind captions and widths in FButtonHash, keyed by ButtonName, and MessageDlg reads
 * them as it builds the buttons. AddAction fills FActionOrder and FActionHash before a run; after
 * it, FActionResult holds the checked choice's index unless the answer was Cancel.
 */
#include "widgets/tcustommessagedialog.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace ochebox {

namespace {

constexpr int kIconSize = 32;
constexpr int kButtonHeight = 25;
constexpr int kDefaultButtonWidth = 75;
constexpr int kChoiceHeight = 25;

QString StandardTitle(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirm");
    case TMsgDlgType::mtCustom:
        break;
    }
    // mtCustom has no standard title and falls back to the application name.
    return QApplication::applicationName();
}

QStyle::StandardPixmap StandardIcon(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError:
        return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgType::mtCustom:
        break;
    }
    // mtCustom gets no picture, because MessageDlg only sets one for the other types.
    return QStyle::SP_CustomBase;
}

std::string Key(const QString& text)
{
    // Hash keys are the UTF-8 form of the text, so two choices with the same text share one entry.
    return text.toStdString();
}

} // namespace

TCustomMessageDialog::TCustomMessageDialog()
    : lblDummy(std::make_unique<QLabel>())
{
    // Runs the dialog modally; SetExecHook can replace this.
    FExec = [](QDialog& dialog) { return dialog.exec(); };
}

TCustomMessageDialog::~TCustomMessageDialog() = default;

int TCustomMessageDialog::TextWidth(const QString& text) const
{
    return lblDummy->fontMetrics().horizontalAdvance(text);
}

void TCustomMessageDialog::SetButtonText(int kind, const QString& text)
{
    // A kind with no name is ignored, so nothing is stored for it.
    const std::string name = ButtonName(kind);
    if (name.empty())
        return;
    if (!FButtonHash.Exists(name))
        FButtonHash.SetItems(name, std::make_unique<TCustomMessageButton>());
    FButtonHash.Items(name).FText = text;
}

void TCustomMessageDialog::SetButtonWidth(int kind, int width)
{
    const std::string name = ButtonName(kind);
    if (name.empty())
        return;
    if (!FButtonHash.Exists(name))
        FButtonHash.SetItems(name, std::make_unique<TCustomMessageButton>());
    auto& button = FButtonHash.Items(name);
    // The width follows the text stored so far: set the text first, or the width is measured
    // against an empty caption. For example, width 50 with a text 70 pixels wide gives 90.
    button.FWidth = std::max(width, TextWidth(button.FText) + 20);
}

int TCustomMessageDialog::AddAction(const QString& text, bool isDefault)
{
    QString caption = text;
    if (caption.isEmpty())
        caption = QStringLiteral("Unbekannte Aktion %1").arg(FActionOrder.size() + 1);
    int index = 0;
    // A repeated text adds no radio button; it returns its existing index and can still become the
    // default.
    if (FActionHash.Exists(Key(caption))) {
        index = FActionHash.Items(Key(caption)).FResult;
    } else {
        auto action = std::make_unique<TCustomMessageAction>();
        action->FText = caption;
        // Indices count up from 0 in order of adding, matching positions in FActionOrder and so
        // the radio buttons' order in MessageDlg.
        action->FResult = static_cast<int>(FActionOrder.size());
        index = action->FResult;
        FActionHash.SetItems(Key(caption), std::move(action));
        FActionOrder.push_back(caption);
    }
    if (isDefault)
        FDefaultActionResult = index;
    return index;
}

int TCustomMessageDialog::MessageDlg(const QString& message, TMsgDlgType type, const TMsgDlgButtons& buttons)
{
    constexpr int S = Spacing;
    // The active window is the parent, which places the dialog over it further down.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("MessageDialog"));
    dialog.setWindowTitle(FCaption.isEmpty() ? StandardTitle(type) : FCaption);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* image = new QLabel(&dialog);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(S, S, kIconSize, kIconSize);
    if (type != TMsgDlgType::mtCustom)
        image->setPixmap(dialog.style()->standardIcon(StandardIcon(type)).pixmap(kIconSize, kIconSize));

    // The text is measured in the dialog's font and wrapped at a comfortable line
    // length (about 70 characters), narrower on a small screen.
    auto* text = new QLabel(message, &dialog);
    text->setObjectName(QStringLiteral("Message"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    text->setOpenExternalLinks(false);
    const QScreen* screen = QApplication::primaryScreen();
    // For example, an average character width of 7 gives 490; a 1920-pixel screen allows 1280, so
    // 490 is used. A 360-pixel screen allows only 300.
    const int readable = dialog.fontMetrics().averageCharWidth() * 70;
    const int maxTextWidth
        = std::min(readable, screen ? std::max(300, screen->availableGeometry().width() * 2 / 3) : 800);
    const QRect textRect
        = dialog.fontMetrics().boundingRect(QRect(0, 0, maxTextWidth, 100000), Qt::TextWordWrap, message);
    // The height is at least 1, so an empty message still gets a label with some area.
    text->setGeometry(2 * S + kIconSize, S, textRect.width() + 1, std::max(textRect.height(), 1));

    std::vector<QPushButton*> pushButtons;
    // Buttons appear in kind order from 0 to mbHelp, whatever order the caller has in mind.
    for (int kind = 0; kind <= mbHelp; ++kind) {
        if (!buttons.Has(kind))
            continue;
        const std::string name = ButtonName(kind);
        auto* button = new QPushButton(QString::fromLatin1(name.c_str()), &dialog);
        button->setObjectName(QString::fromLatin1(name.c_str()));
        int width = std::max(kDefaultButtonWidth, TextWidth(button->text()) + 20);
        if (FButtonHash.Exists(name)) {
            const auto& entry = FButtonHash.Items(name);
            button->setText(entry.FText);
            // A stored width of 0 (only a text was set) is replaced by the width measured from the
            // stored text.
            width = entry.FWidth > 0 ? entry.FWidth : std::max(kDefaultButtonWidth, TextWidth(entry.FText) + 20);
        }
        button->resize(width, kButtonHeight);
        const int result = ButtonResult(kind);
        // done(result) makes the exec hook return that kind's modal result.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
        pushButtons.push_back(button);
    }
    // The first button becomes the default, so it answers to Enter.
    if (!pushButtons.empty())
        pushButtons.front()->setDefault(true);
    // Every button answers to Alt and a letter of its text ("&Yes", "&No",
    // "&Cancel"): the first letter that no button before it took.
    QString taken;
    for (auto* button : pushButtons) {
        QString caption = button->text();
        if (caption.contains(QLatin1Char('&'))) {
            const qsizetype at = caption.indexOf(QLatin1Char('&'));
            if (at + 1 < caption.size())
                taken += caption.at(at + 1).toLower();
            continue;
        }
        // For example, "Abort" and then "All" become "&Abort" and "A&ll", because 'a' is already
        // taken.
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i).toLower();
            if (c.isLetterOrNumber() && !taken.contains(c)) {
                taken += c;
                caption.insert(i, QLatin1Char('&'));
                button->setText(caption);
                break;
            }
        }
    }

    QGroupBox* radioGroup = nullptr;
    std::vector<QRadioButton*> choices;
    int widestChoice = 0;
    if (!FActionOrder.empty()) {
        radioGroup = new QGroupBox(FActionCaption, &dialog);
        radioGroup->setObjectName(QStringLiteral("RadioGroup"));
        radioGroup->setAutoFillBackground(true);
        radioGroup->setBackgroundRole(QPalette::Button);
        for (std::size_t i = 0; i < FActionOrder.size(); ++i) {
            auto* choice = new QRadioButton(FActionOrder[i], radioGroup);
            // With no default choice (-1), no radio button starts checked.
            choice->setChecked(static_cast<int>(i) == FDefaultActionResult);
            widestChoice = std::max(widestChoice, choice->fontMetrics().horizontalAdvance(FActionOrder[i]));
            choices.push_back(choice);
        }
    }

    // Layout: the spacing unit S, buttons' span A, text span B.
    int A = S;
    for (auto* button : pushButtons)
        A += S + button->width();
    const int B = textRect.width() + 80;
    const int M = std::max(A, B);
    // The choices need their widest text plus 4 spacing units; 2 units are added for the window's
    // sides.
    const int W = std::max(widestChoice + 4 * S, M) + 2 * S;
    int windowWidth = 0;
    int D = 0;
    if (FWidth < W) {
        windowWidth = W;
        // For example, W = 500 and A = 265 give D = 117. Buttons then start at 127, 212 and 297,
        // and the last ends at 372.
        D = W < A ? S : (W - A) / 2;
    } else {
        windowWidth = FWidth;
        D = (FWidth + 2 * S - A) / 2;
    }
    int contentBottom = std::max(image->geometry().bottom() + 1, text->geometry().bottom() + 1);
    int buttonTop = contentBottom + 2 * S;
    int windowHeight = buttonTop + kButtonHeight + 2 * S;
    if (radioGroup) {
        // One row per choice plus one row for the group's title; the choices start at y = 20, just
        // below it.
        const int groupHeight = kChoiceHeight * static_cast<int>(choices.size()) + kChoiceHeight;
        radioGroup->setGeometry(S, contentBottom + S, windowWidth - 25, groupHeight);
        for (std::size_t i = 0; i < choices.size(); ++i)
            choices[i]->setGeometry(
                S, kChoiceHeight * static_cast<int>(i + 1) - 5, windowWidth - 25 - 2 * S, kChoiceHeight);
        buttonTop += groupHeight + S;
        windowHeight += groupHeight + S;
    }
    for (auto* button : pushButtons) {
        // Each button starts one spacing unit after the right edge of the button before it, which
        // is carried in D.
        const int left = D + S;
        button->move(left, buttonTop);
        D = left + button->width();
    }
    dialog.setFixedSize(windowWidth, windowHeight);
    // Centred on the window that asks (a game screen), else on the screen.
    const QWidget* owner = dialog.parentWidget();
    const QPoint centre = owner ? owner->frameGeometry().center()
                                : (screen ? screen->availableGeometry().center() : QPoint());
    // With neither an owner nor a screen, the dialog keeps the position Qt gives it.
    if (owner || screen)
        dialog.move(centre - QPoint(windowWidth / 2, windowHeight / 2));

    int result = FExec(dialog);
    if (result == QDialog::Rejected)
        result = mrCancel;
    if (radioGroup && result != mrCancel) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            // The checked radio button's position is the choice's index. With Cancel, or with
            // nothing checked, FActionResult keeps its earlier value.
            if (choices[i]->isChecked())
                FActionResult = static_cast<int>(i);
        }
    }
    return result;
}

} // namespace ochebox
