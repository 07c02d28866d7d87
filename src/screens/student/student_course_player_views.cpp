/*
 * Stacks a video surface, a cover and two corner controls in one black panel without a layout.
 * Each setter stores its widget, makes it a child and calls place(), which a resize also calls.
 * Raising the cover and then the corners keeps the controls clickable above both.
 */
#include "screens/student/student_course_player_views.h"

#include <QPainter>

namespace PlayerViews {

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
    // The slot owns its widget: the former one is deleted at once, null empties the slot, and
    // passing the same widget again must not delete it.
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

void VideoPanel::setTopRight(QWidget *control)
{
    replace(topRight_, control);
}

void VideoPanel::setBottomRight(QWidget *control)
{
    replace(bottomRight_, control);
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
    for (QWidget *corner : {topRight_.data(), bottomRight_.data()}) {
        if (!corner)
            continue;
        const QSize size = corner->sizeHint();
        // In a panel 360 high, a bottom control 32 high starts at 360 - 8 - 32 = 320.
        const int y = corner == topRight_ ? 8 : height() - 8 - size.height();
        corner->setGeometry(width() - 8 - size.width(), y, size.width(), size.height());
        corner->raise();
    }
}

} // namespace PlayerViews
