#pragma once

#include <QHeaderView>

namespace ochebox {

// A horizontal header whose captions wrap at word boundaries when a section is
// narrower than its caption: the header grows by the lines it needs instead of
// cutting the caption off. A section's natural width (for ResizeToContents)
// stays the caption's width on one line.
class WrappingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit WrappingHeader(QWidget* parent = nullptr);

    // The height of one line of captions plus the lines the widest wrapped
    // caption needs at the sections' current widths.
    QSize sizeHint() const override;

    // The lines caption takes in a section of the given width (at least 1).
    int LinesOf(int logicalIndex, int sectionWidth) const;
};

} // namespace ochebox
