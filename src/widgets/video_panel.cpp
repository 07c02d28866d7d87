/*
 * Stacks the video surface, a cover and two corner controls over a black ground. The setters hand
 * a widget to the panel and then call place(), as a resize does, so geometry and stacking order
 * are settled in that one method.
 */
#include "widgets/video_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

VideoPanel::VideoPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("videoPanel"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VideoPanel::setSurface(QWidget *surface)
{
    if (surface_ == surface)
        return;
    surface_ = surface;
    if (surface) {
        surface->setParent(this);
        surface->show();
        surface->lower();
    }
    place();
}

void VideoPanel::replace(QPointer<QWidget> &slot, QWidget *widget)
{
    // Giving the same widget again must not delete it. The QPointer is null if the old widget was
    // already destroyed elsewhere, so it is not deleted twice.
    if (slot && slot != widget)
        delete slot.data();
    slot = widget;
    if (widget) {
        widget->setParent(this);
        widget->show();
    }
    place();
}

void VideoPanel::setCover(QWidget *cover)
{
    replace(cover_, cover);
}

void VideoPanel::setTopRight(QWidget *control, int radius)
{
    // The radius is stored first, because replace() ends in place(), which cuts the mask with it.
    topRightRadius_ = radius;
    replace(topRight_, control);
}

void VideoPanel::setTopLeft(QWidget *control, int radius)
{
    topLeftRadius_ = radius;
    replace(topLeft_, control);
}

void VideoPanel::resizeEvent(QResizeEvent *)
{
    place();
}

void VideoPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void VideoPanel::place()
{
    if (surface_)
        surface_->setGeometry(rect());
    if (cover_) {
        cover_->setGeometry(rect());
        cover_->raise();
    }
    // The corners are raised after the cover, so they stay on top of it.
    for (QWidget *corner : {topRight_.data(), topLeft_.data()}) {
        if (!corner)
            continue;
        const QSize size = corner->sizeHint();
        const int x = corner == topRight_ ? width() - 8 - size.width() : 8;
        corner->setGeometry(x, 8, size.width(), size.height());
        // The radius is held to half the shorter side: a 40 by 24 control asked for 20 gets 12.
        const int radius = std::min({corner == topRight_ ? topRightRadius_ : topLeftRadius_, size.width() / 2, size.height() / 2});
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        corner->setMask(QRegion(shape.toFillPolygon().toPolygon()));
        corner->raise();
    }
}
