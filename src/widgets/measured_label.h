#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <array>
#include <utility>

// A plain-text label that works out its size hints once per text and look,
// and a wrapped one's height once per width. QLabel lays its text out three
// times for its hints whenever the text changes, and again at every height
// asked of a wrapped one: a list re-binding its cards as they scroll asks a
// lot of both. What it cannot measure so (rich or selectable text, a
// mnemonic, no text) QLabel measures as ever. A wrapped label its layout
// aligns across asks for its text's width on one line, up to 80 average
// characters, and answers heights for no wider, so it reads whole where it is
// centred. A card of a one-line and a wrapped label re-binds about 1.4 times
// as fast as with QLabel (bench_paint_caches). A line it draws as QLabel
// does, from the line laid out once (RowPaint): a grid of cards repaints
// them at every scroll step, and shaping the same texts again was the most
// of it.
class MeasuredLabel : public QLabel
{
    Q_OBJECT

public:
    explicit MeasuredLabel(const QString &text = QString(), QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Whether this label works out its hints itself.
    bool measuresItself() const;
    // Whether its text is one plain line drawn from the kept line: not
    // wrapped, enabled, without a frame or a style sheet, left to right.
    bool drawsKeptLine() const;
    // Draws the text as QStyle::drawItemText does, in the foreground role's
    // colour.
    void drawKeptLine(QPainter &painter, const QRect &box, int flags, const QString &text) const;
    // The unwrapped text's bounding box as QLabel lays it out; the hint
    // around it is kept with it.
    QSize textBox() const;

private:
    struct Style
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = -1;
        int frame = 0;
        Qt::Alignment alignment;
        bool wrapped = false;
        QSize minimum;
        bool operator==(const Style &) const = default;
    };
    Style look() const;
    // Forgets what was measured for another text or look.
    void remember(const Style &look) const;
    // The extra room QLabel adds around a text of the (visual) alignment.
    QSize frameExtra(Qt::Alignment align) const;
    // Whether the parent's layout aligns this label left, right or centre.
    bool alignedAcross() const;
    // The widest a wrapped label stands.
    int widest() const;

    mutable Style measured_;
    mutable bool hinted_ = false;
    mutable QSize box_;
    mutable QSize hint_;
    // The last heights asked, by width; -1 is no width.
    mutable std::array<std::pair<int, int>, 4> heights_{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
    mutable std::size_t nextHeight_ = 0;
};
