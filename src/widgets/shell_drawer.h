#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class AppSidebar;

// The navigation drawer of a portal frame's narrow windows: the sidebar
// sliding in from the leading edge over a scrim that closes it when clicked.
// It covers its parent, the frame, while any of it shows.
class ShellDrawer : public QWidget
{
public:
    // The sidebar's width.
    static constexpr int panelWidth = 240;

    // `focusAfterClosing` gives where the focus goes when the drawer closes
    // and what had it before cannot take it back.
    ShellDrawer(QWidget *shell, AppSidebar *sidebar, std::function<QWidget *()> focusAfterClosing);

    AppSidebar *sidebar() const { return sidebar_; }
    // How far it is out, from 0 (closed) to 1 (open).
    qreal progress() const { return progress_; }
    // Whether it is open or opening.
    bool isOpen() const { return opening_; }

    // Shows it that far out at once, as a drag from the edge does.
    void setProgress(qreal progress);
    // Closing hands the focus back to where it was before the drawer took it
    // (the top bar's button when nothing had it), unless `giveFocusBack` is
    // false because the caller puts it somewhere else.
    void animateTo(bool open, bool giveFocusBack = true);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placePanel();
    void returnFocus();

    AppSidebar *sidebar_;
    std::function<QWidget *()> focusAfterClosing_;
    QVariantAnimation slide_;
    qreal progress_ = 0;
    bool opening_ = false;
    QPointer<QWidget> returnFocusTo_;
};
