#include "widgets/tab_chain.h"

#include <QWidget>

#include <memory>

void chainTabOrder(const QList<QWidget *> &widgets)
{
    QWidget *previous = nullptr;
    // Qt 6.4 leaves the chain as it is when the widget to follow ends it (a
    // widget made or placed last does): a stand-in ends it meanwhile.
    std::unique_ptr<QWidget> end;
    for (QWidget *widget : widgets) {
        if (!widget)
            continue;
        if (previous) {
            if (!end && previous->window() == widget->window()) {
                end = std::make_unique<QWidget>(previous->window());
                end->setFocusPolicy(Qt::TabFocus);
            }
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

void chainTabOrder(std::initializer_list<QWidget *> widgets)
{
    chainTabOrder(QList<QWidget *>(widgets));
}
