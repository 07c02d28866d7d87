#pragma once

#include <QWidget>

class QBoxLayout;

// Two blocks side by side from `from` wide, the end one at its own width (or
// `endWidth`), `rowGap` apart; narrower, the end block under the start one,
// `stackGap` below it and as wide as the row.
class ResponsiveRow : public QWidget
{
    Q_OBJECT

public:
    ResponsiveRow(QWidget *start, QWidget *end, int from, int rowGap, int stackGap, int endWidth = 0,
                  QWidget *parent = nullptr);

    bool isStacked() const { return stacked_; }
    // Stands as at the width; a resize does it too, so only a row measured
    // before it is shown needs telling.
    void arrange(int width);
    // Stands side by side from this width on, from now.
    void setFrom(int from);

Q_SIGNALS:
    void stackedChanged(bool stacked);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *layout_;
    QWidget *end_;
    int from_;
    int rowGap_;
    int stackGap_;
    int endWidth_;
    bool stacked_ = false;
    bool arranged_ = false;
};
