/*
 * Slides a sidebar in and out over its parent, dimming the rest in proportion. A single progress
 * value drives panel position, scrim opacity and visibility; the animation feeds it through the
 * same setter that callers can use directly. Keyboard focus moves as an animation starts, not when
 * it ends.
 */
#include "widgets/shell_drawer.h"

#include "widgets/app_sidebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

ShellDrawer::ShellDrawer(QWidget *shell, AppSidebar *sidebar, std::function<QWidget *()> focusAfterClosing)
    : QWidget(shell)
    , sidebar_(sidebar)
    , focusAfterClosing_(std::move(focusAfterClosing))
{
    setObjectName(QStringLiteral("shellDrawer"));
    // Reparenting makes the drawer the sidebar's owner, and puts its geometry in drawer
    // coordinates.
    sidebar_->setParent(this);
    slide_.setDuration(250);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setProgress(value.toReal());
    });
    connect(&slide_, &QVariantAnimation::finished, this, [this] {
        // Opening ends here too, so only a slide that ended at 0 hides the drawer.
        if (progress_ <= 0)
            hide();
    });
    hide();
}

void ShellDrawer::setProgress(qreal progress)
{
    progress_ = qBound(0.0, progress, 1.0);
    if (progress_ > 0 && !isVisible()) {
        setGeometry(parentWidget()->rect());
        show();
        raise();
    }
    placePanel();
    update();
}

void ShellDrawer::animateTo(bool open, bool giveFocusBack)
{
    // Tested before `opening_` changes, so a repeated open keeps the first remembered widget.
    if (open && !opening_) {
        QWidget *focused = QApplication::focusWidget();
        returnFocusTo_ = focused && !isAncestorOf(focused) ? focused : nullptr;
    }
    opening_ = open;
    slide_.stop();
    // Starting from the current progress lets a slide reversed midway turn round without a jump.
    slide_.setStartValue(progress_);
    slide_.setEndValue(open ? 1.0 : 0.0);
    slide_.start();
    if (open) {
        // A closed drawer is still hidden at progress 0; this sliver shows it so that the tile can
        // take focus now.
        setProgress(qMax(progress_, 0.001));
        if (auto *tile = sidebar_->tile(sidebar_->selectedIndex()))
            tile->setFocus(Qt::PopupFocusReason);
    } else if (giveFocusBack) {
        returnFocus();
    }
}

void ShellDrawer::placePanel()
{
    const int offset = qRound((progress_ - 1.0) * panelWidth);
    // At progress 0.25 the offset is -180: x is -180 left-to-right, or 740 right-to-left in a
    // width of 800, leaving 60 pixels showing either way.
    const int x = isRightToLeft() ? width() - panelWidth - offset : offset;
    sidebar_->setGeometry(x, 0, panelWidth, height());
}

void ShellDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor scrim(Qt::black);
    scrim.setAlphaF(0.54 * progress_);
    painter.fillRect(rect(), scrim);
}

void ShellDrawer::resizeEvent(QResizeEvent *)
{
    placePanel();
}

void ShellDrawer::mousePressEvent(QMouseEvent *event)
{
    // Presses the sidebar's children ignore propagate here, and must not close the drawer.
    if (!sidebar_->geometry().contains(event->position().toPoint()))
        animateTo(false);
}

void ShellDrawer::returnFocus()
{
    // Only the focus the drawer holds; elsewhere it stays where the user put it.
    QWidget *focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        return;
    QWidget *target = returnFocusTo_;
    if (!target || !target->isVisible() || !target->isEnabled())
        target = focusAfterClosing_ ? focusAfterClosing_() : nullptr;
    if (target)
        target->setFocus(Qt::PopupFocusReason);
}
