#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class CaptionedFigure;
class QLabel;

// How a ring is drawn: its stroke, the colours of the track and the arc, and
// whether the arc's ends are rounded.
struct RingLook
{
    qreal stroke = 8;
    QColor track;
    QColor arc;
    bool roundEnds = false;
};

// A circular gauge: a full track, and over it an arc from the top, clockwise,
// for the fraction given; a number above a caption stands in its middle, in
// capitals, read as one figure ("Points: 120"). The ring is painted once per
// size and value and kept.
class ProgressRing : public QWidget
{
    Q_OBJECT

public:
    ProgressRing(int diameter, RingLook look, QWidget *parent = nullptr);

    // Held between 0 and 1.
    void setFraction(qreal fraction);
    qreal fraction() const { return fraction_; }

    // The caption in natural case; it is drawn in capitals.
    void setFigure(const QString &number, const QString &caption);
    QLabel *numberLabel() const { return number_; }
    QLabel *captionLabel() const { return caption_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintRing(QPainter &painter) const;

    RingLook look_;
    qreal fraction_ = 0;
    CaptionedFigure *figure_;
    QLabel *number_;
    QLabel *caption_;
    QPixmap cache_;
};
