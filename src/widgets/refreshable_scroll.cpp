#include "widgets/refreshable_scroll.h"

#include "widgets/refresh_shortcut.h"

#include <QScrollArea>

QScrollArea *refreshableScroll(QWidget *content, const std::function<void()> &refresh)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    RefreshShortcut::attach(scroll, refresh);
    return scroll;
}
