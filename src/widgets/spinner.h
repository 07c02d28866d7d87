/*
 * Declares a fixed-size widget whose animation is one angle and the timer that advances it,
 * started and stopped by the show and hide events.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// An indeterminate circular progress indicator.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(QColor color, int diameter = 36, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor color_;
    int diameter_;
    // In degrees, kept from 0 to 359.
    int angle_ = 0;
    QTimer *timer_;
};
