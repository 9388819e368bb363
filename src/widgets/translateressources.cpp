/*
 * Walks a screen's QObject tree to build its list of translation keys, then writes the translated
 * strings onto the controls. Collect recurses depth-first through the children and does not
 * descend into nested QDialogs. It sorts each named object into hint targets or caption targets,
 * where caption targets include radio-button item lists, and TranslationTargets puts the hint list
 * first. Apply writes one text by casting the target to the control types it knows, and TargetText
 * reads the same property back. Items texts are comma lists that are split and mapped in order
 * onto a group box's direct QRadioButton children.
 */
#include "widgets/translateressources.h"

#include "support/commatext.h"
#include "support/translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWidget>

namespace ochebox {

namespace {

bool HasCaption(const QObject* object)
{
    // If the property is set to false, the object opts out. If the property is absent, the
    // QVariant is invalid and the control's type decides.
    const QVariant captioned = object->property("captioned");
    if (captioned.isValid() && !captioned.toBool())
        return false;
    // Radio buttons and check boxes derive from QAbstractButton, so they count as captioned here.
    return qobject_cast<const QAbstractButton*>(object) || qobject_cast<const QLabel*>(object)
        || qobject_cast<const QGroupBox*>(object) || qobject_cast<const QAction*>(object);
}

bool HasHint(const QObject* object)
{
    // Any widget can hold a tool tip, so every named widget gets a Hint key when hints is on.
    return object->isWidgetType() || qobject_cast<const QAction*>(object);
}

bool HasItems(const QObject* object)
{
    // A group box without the itemsKey property yields an invalid QVariant, which toBool turns
    // into false.
    return qobject_cast<const QGroupBox*>(object) && object->property("itemsKey").toBool();
}

QList<QRadioButton*> Items(QObject* group)
{
    // Only direct children are found. Radio buttons placed inside a child widget of the group box
    // are not.
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QString Text(const Translate* tr, const QString& key)
{
    return tr ? QString::fromStdString(tr->GetTranslation(key.toStdString())) : QString();
}

void Collect(QObject* parent, const QString& form, bool hints, std::vector<TranslationTarget>& hintTargets,
    std::vector<TranslationTarget>& captionTargets)
{
    for (QObject* child : parent->children()) {
        const QString name = child->objectName();
        // Objects with no name or with a "qt_" name get no key, but their children are still
        // searched below.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            // Example: form "MainForm" and child "btnOk" give "MainForm.btnOk" for the caption and
            // "MainForm.btnOk.Hint" for the hint.
            const QString key = form + QLatin1Char('.') + name;
            if (hints && HasHint(child))
                hintTargets.push_back({ child, key + QStringLiteral(".Hint"), TranslationKind::Hint });
            if (HasCaption(child))
                captionTargets.push_back({ child, key, TranslationKind::Caption });
            // A group box can carry both a Caption key, which sets its title, and an Items key.
            if (HasItems(child))
                captionTargets.push_back({ child, key + QStringLiteral(".Items"), TranslationKind::Items });
        }
        // A dialog shown from this one translates itself; menus belong to the screen.
        if (!qobject_cast<QDialog*>(child))
            Collect(child, form, hints, hintTargets, captionTargets);
    }
}

void Apply(const TranslationTarget& target, const QString& text)
{
    QObject* object = target.object;
    // If an object is not one of the types listed for its kind, it is left unchanged.
    switch (target.kind) {
    case TranslationKind::Hint:
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->setToolTip(text);
        else if (auto* action = qobject_cast<QAction*>(object))
            action->setToolTip(text);
        break;
    case TranslationKind::Caption:
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(object))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(object))
            group->setTitle(text);
        else if (auto* action = qobject_cast<QAction*>(object))
            action->setText(text);
        break;
    case TranslationKind::Items: {
        // Example: the text "A,B" on a group of three radio buttons sets "A", "B" and an empty
        // third caption. Items beyond the number of buttons are dropped.
        const auto items = SplitCommaText(text.toStdString());
        const auto buttons = Items(object);
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setText(i < static_cast<int>(items.size()) ? QString::fromStdString(items[i]) : QString());
        break;
    }
    }
}

} // namespace

std::vector<TranslationTarget> TranslationTargets(QWidget* form, bool hints)
{
    std::vector<TranslationTarget> hintTargets;
    std::vector<TranslationTarget> captionTargets;
    // The form's own object name is the key prefix. The form itself is never a target; only its
    // descendants are.
    Collect(form, form->objectName(), hints, hintTargets, captionTargets);
    // Hints come before captions and items in the returned list, and each group keeps tree order.
    hintTargets.insert(hintTargets.end(), captionTargets.begin(), captionTargets.end());
    return hintTargets;
}

void TranslateRessources(QWidget* form, const Translate* tr, bool hints, const char* titleKey)
{
    // Every target is written, so with tr null every text is set to empty.
    for (const auto& target : TranslationTargets(form, hints))
        Apply(target, Text(tr, target.key));
    // Any non-null titleKey sets the title, even when its translation is empty.
    if (titleKey)
        form->setWindowTitle(Text(tr, QString::fromLatin1(titleKey)));
}

void TranslateListView(QTreeWidget* lst, const Translate* tr, const QString& key)
{
    // Columns beyond the number of captions get empty headers. Captions beyond columnCount are
    // ignored.
    const auto captions = SplitCommaText(Text(tr, key).toStdString());
    QTreeWidgetItem* header = lst->headerItem();
    for (int i = 0; i < lst->columnCount(); ++i)
        header->setText(i, i < static_cast<int>(captions.size()) ? QString::fromStdString(captions[i]) : QString());
}

QString TargetText(const TranslationTarget& target)
{
    QObject* object = target.object;
    switch (target.kind) {
    case TranslationKind::Hint:
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget->toolTip();
        if (auto* action = qobject_cast<QAction*>(object))
            return action->toolTip();
        break;
    case TranslationKind::Caption:
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(object))
            return label->text();
        if (auto* group = qobject_cast<QGroupBox*>(object))
            return group->title();
        if (auto* action = qobject_cast<QAction*>(object))
            return action->text();
        break;
    case TranslationKind::Items: {
        QStringList texts;
        // Example: radio texts "A" and "B" give "A,B". A single empty radio text makes the whole
        // result empty, so a half-filled group reads as untranslated.
        for (auto* button : Items(object)) {
            if (button->text().isEmpty())
                return QString();
            texts << button->text();
        }
        return texts.join(QLatin1Char(','));
    }
    }
    // Reached when the object is none of the types its kind handles.
    return QString();
}

} // namespace ochebox
