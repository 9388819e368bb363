#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace ochebox {

// Texts and visibility of a screen's fields, gathered while a redraw works out
// what they show and put on the widgets once at the end. A field cleared first
// and filled again with what it showed before is left alone: it neither
// repaints nor asks its layout for a new geometry, which keeps a dart's redraw
// to the fields that really changed.
class LabelStage {
public:
    LabelStage() = default;
    LabelStage(const LabelStage&) = delete;
    LabelStage& operator=(const LabelStage&) = delete;
    ~LabelStage() { Apply(); }

    void SetText(QLabel* label, const QString& text) { Entry(FTexts, label, label->text()) = text; }
    void Clear(QLabel* label) { SetText(label, QString()); }
    // The text the label will show.
    QString Text(QLabel* label) const
    {
        for (const auto& [w, text] : FTexts)
            if (w == label)
                return text;
        return label->text();
    }
    void SetVisible(QWidget* widget, bool visible) { Entry(FShown, widget, !widget->isHidden()) = visible; }

    // Puts what was gathered on the widgets; only differences reach them.
    void Apply()
    {
        for (const auto& [label, text] : FTexts)
            if (label->text() != text)
                label->setText(text);
        for (const auto& [widget, visible] : FShown)
            if (widget->isHidden() == visible)
                widget->setVisible(visible);
        FTexts.clear();
        FShown.clear();
    }

private:
    template <typename W, typename V>
    static V& Entry(std::vector<std::pair<W*, V>>& list, W* widget, V current)
    {
        for (auto& [w, value] : list)
            if (w == widget)
                return value;
        list.emplace_back(widget, std::move(current));
        return list.back().second;
    }

    std::vector<std::pair<QLabel*, QString>> FTexts;
    std::vector<std::pair<QWidget*, bool>> FShown;
};

} // namespace ochebox
