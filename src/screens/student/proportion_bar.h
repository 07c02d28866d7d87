#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// Rounded bars: side by side parts in proportion to their values (only the
// positive ones), or one value over a track.
class ProportionBar final : public QWidget
{
public:
    struct Part
    {
        double value;
        QColor color;
    };

    ProportionBar(QList<Part> parts, int height, qreal radius, QColor trackColor = QColor(), QWidget *parent = nullptr);

    void setParts(QList<Part> parts);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Part> parts_;
    qreal radius_;
    QColor track_;
};
