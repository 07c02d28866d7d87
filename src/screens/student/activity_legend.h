#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

// The four kinds of learning activity, in the order the charts stack them
// from the bottom, with the colours both charts and their legends use.
namespace ActivityKind {

enum Kind { video, reading, assignment, quiz };
inline constexpr int count = 4;

QString label(int kind);
QColor color(int kind);

} // namespace ActivityKind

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
// further lines when its width runs short.
class ActivityLegend : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityLegend(LegendLook look, QWidget *parent = nullptr);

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
};
