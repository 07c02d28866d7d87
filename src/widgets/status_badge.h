#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A tinted pill: the label in the colour on the colour at 10 % opacity. A
// label from the service may run on: the pill keeps it to the display length
// (displayText), stands no wider than `widestLabel` for it, and gives way
// further when its row is short of room, cut with an ellipsis and whole in
// the tooltip and the accessible name, rather than widening the row past its
// window.
class StatusBadge : public QWidget
{
    Q_OBJECT

public:
    static constexpr int widestLabel = 360;

    StatusBadge(const QString &label, const QColor &color, QWidget *parent = nullptr);

    QString label() const { return label_; }
    // Shows another label, as a badge made with it does (a re-bound card's).
    void setLabel(const QString &label);
    QColor color() const { return color_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether the label is cut now.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF textBox() const;
    QString shownLabel() const;

    QString label_;
    QColor color_;
};
