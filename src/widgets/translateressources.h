#pragma once

#include <QString>

#include <vector>

class QObject;
class QTreeWidget;
class QWidget;

namespace ochebox {

class Translate;

// What a translation key sets on a control.
enum class TranslationKind { Caption, Hint, Items };

// One translatable text of a screen: the control and its key.
struct TranslationTarget {
    QObject* object;
    QString key;
    TranslationKind kind;
};

// The texts of a screen that TranslateRessources sets, in creation order, keys
// built from the screen's object name F and each control's object name C:
//   F + "." + C            the caption of buttons, check boxes, labels, group
//                          boxes and actions;
//   F + "." + C + ".Hint"  the hint (tool tip) of every named control, when
//                          hints is set;
//   F + "." + C + ".Items" the comma-separated captions of the radio buttons of
//                          a group box whose property "itemsKey" is true.
// A control whose property "captioned" is false (a picture, a figure the screen
// fills in itself) has no caption key. Unnamed controls and Qt's own parts are
// left alone.
std::vector<TranslationTarget> TranslationTargets(QWidget* form, bool hints);

// Applies the keys of TranslationTargets: hints first, then captions and items;
// a missing key gives an empty text. Then, when titleKey is given, the window
// title is the translation of titleKey. tr may be null (every text empty).
void TranslateRessources(QWidget* form, const Translate* tr, bool hints, const char* titleKey = nullptr);

// The captions of the columns of lst from the comma text of key, for as many
// columns as the list has.
void TranslateListView(QTreeWidget* lst, const Translate* tr, const QString& key);

// The text a target shows now (the joined items for Items); used to find
// captions left empty.
QString TargetText(const TranslationTarget& target);

} // namespace ochebox
