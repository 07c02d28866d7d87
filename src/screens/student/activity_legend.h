#pragma once

#include "models/student_dashboard.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

// The four kinds of learning activity, in the order the charts stack them
// from the bottom, with the colours both charts and their legends use.
namespace ActivityKind {

enum Kind { video, reading, assignment, quiz };
inline constexpr int count = 4;

QString label(int kind);
QColor color(int kind);

// The month's count of the kind; 0 past the end of the kind's series.
int countAt(const StudentDashboardData &data, int kind, qsizetype month);

// One kind's share of a stacked bar.
struct Segment
{
    int kind = 0;
    qreal height = 0;
};

// Fills `box` from its bottom with the segments in their kinds' colours,
// clipped to the box's rounded corners.
void paintStack(QPainter &painter, const QRectF &box, qreal radius, const QList<Segment> &segments);

} // namespace ActivityKind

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
