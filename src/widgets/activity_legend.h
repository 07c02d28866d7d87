#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

// How a legend is drawn: dot diameter, the gap from dot to label, the gaps
// between entries and between wrapped lines, and the label's face.
struct LegendLook
{
    int dot = 7;
    int dotGap = 4;
    int entryGap = 10;
    int lineGap = 6;
    QFont font;
    QColor text;
};

// A row of coloured dots with labels, one per activity kind, wrapping onto
// further lines when its width runs short. Other charts of four series in
// the same colours name them with their own labels.
class ActivityLegend : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityLegend(LegendLook look, QWidget *parent = nullptr);
    ActivityLegend(LegendLook look, QStringList names, QWidget *parent = nullptr);

    QStringList labels() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The top left of each entry at the width; the height in `height`.
    QList<QPoint> positions(int width, int *height) const;
    int entryWidth(int kind) const;

    LegendLook look_;
    QStringList labels_;
};
