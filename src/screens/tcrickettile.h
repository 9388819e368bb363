#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

namespace ochebox {

// One number of the cricket screen (img15 ... img20, imgB): the number on its
// tile and, beside it, the current player's marks on it. The tile shows what the
// number means for the player now: normal (black, closed and dead), green (closed
// and still scoring), score (red with a green frame: open, marks still score for
// the player) and no-score (red with a black frame: nothing to gain any more).
class TCricketTile : public QWidget {
    Q_OBJECT
public:
    enum class State { Normal, Green, Score, NoScore };

    explicit TCricketTile(QWidget* parent = nullptr);

    // The caption on the tile ("15" ... "20", "B").
    void SetNumberText(const QString& text);
    const QString& NumberText() const { return FNumberText; }
    void SetState(State state);
    State TileState() const { return FState; }
    // Marks shown, 0 to 3 (more are shown as 3).
    void SetMarks(int marks);
    int Marks() const { return FMarks; }

    // The name of a state for messages and tests: "normal", "green", "score", "noscore".
    static QString StateName(State state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the tile's picture shows.
    struct Look {
        QString text;
        State state = State::Normal;
        int marks = -1;
        QSize size;
        qreal ratio = 0;
        QFont font;
        bool operator==(const Look&) const = default;
    };

    void Draw(QPainter& painter) const;

    QString FNumberText;
    State FState = State::Score;
    int FMarks = 0;
    QPixmap FPicture;
    Look FPictureLook;
};

} // namespace ochebox
