#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

// The white bordered card that holds a section. The child sits inside the
// 1-pixel border with the padding around it; with less than 8 pixels of
// padding the card and its content are clipped, anti-aliased, to the rounded
// shape, so pictures at the edges keep the corners. The clip is four small
// squares above the content that lay the colour the card stands on outside
// the shape: only the corners are painted twice, never a picture of the
// whole card. Native children (web views) paint over them: give such content
// padding of 8 or more, where no clip is needed. A card may keep room around
// it for a soft shadow; such a card does not clip.
class CardContainer : public QWidget
{
    Q_OBJECT

public:
    explicit CardContainer(QWidget *child, const QMargins &padding = QMargins(), QWidget *parent = nullptr);
    CardContainer(QWidget *child, int padding, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }
    QMargins padding() const { return padding_; }

    // The radius of the card's outer corners; `radius` unless told.
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    // Room around the card, inside the widget, for a soft shadow of the
    // colour slightly below it; the child keeps its padding inside the card.
    int shadow() const { return shadow_; }
    void setShadow(int room, const QColor &color);

    static constexpr qreal radius = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    QPointer<QWidget> child_;
    QMargins padding_;
    qreal cornerRadius_ = radius;
    int shadow_ = 0;
    QColor shadowColor_;
    bool clipped_ = false;
    // The four corner squares while the card clips.
    QList<QWidget *> corners_;
};
