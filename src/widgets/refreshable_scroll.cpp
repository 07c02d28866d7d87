/*
 * Puts the content in a page scroll and hangs the refresh action on the scroll itself.
 */
#include "widgets/refreshable_scroll.h"

#include "widgets/page_scroll.h"
#include "widgets/refresh_shortcut.h"

#include <QScrollArea>

QScrollArea *refreshableScroll(QWidget *content, const std::function<void()> &refresh)
{
    QScrollArea *scroll = pageScroll(content);
    RefreshShortcut::attach(scroll, refresh);
    return scroll;
}
