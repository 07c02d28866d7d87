#pragma once

#include <functional>

class QScrollArea;
class QWidget;

// A frameless vertical scroll over the page background holding the content;
// F5 and the context menu's "Refresh" run `refresh`.
QScrollArea *refreshableScroll(QWidget *content, const std::function<void()> &refresh);
