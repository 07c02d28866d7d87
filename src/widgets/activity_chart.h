#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

// A chart that paints itself once per size and pixel ratio and keeps the picture.
class ActivityChart : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    virtual void paintChart(QPainter &painter) const = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap cache_;
};
