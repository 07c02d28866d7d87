/*
 * Declares a fixed-size icon widget that keeps its look in members, so that a reused row can
 * change it without making a new widget.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace CurriculumViews {

// A rounded square with an icon in its middle.
class IconTile : public QWidget
{
public:
    IconTile(const QString &iconName, int size, int iconSize, const QColor &fill, const QColor &color,
             const QColor &border = QColor());

    void setLook(const QString &iconName, const QColor &fill, const QColor &color, const QColor &border = QColor());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon icon_;
    int iconSize_;
    QColor fill_;
    // Invalid when the tile has no outline.
    QColor border_;
};

} // namespace CurriculumViews
