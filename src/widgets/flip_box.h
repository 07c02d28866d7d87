#pragma once

#include <QBoxLayout>
#include <QWidget>

// Lays its widgets side by side from `from` pixels of its own width, else
// one under the other; each direction has its own spacing.
class FlipBox : public QWidget
{
public:
    FlipBox(int from, int rowSpacing, int columnSpacing, QWidget *parent = nullptr);

    QBoxLayout *box() const { return box_; }
    bool isRow() const { return box_->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(int width);

    QBoxLayout *box_;
    int from_;
    int rowSpacing_;
    int columnSpacing_;
};
