#pragma once

class QScrollArea;
class QWidget;

// A frameless vertical scroll over the page background holding the content.
QScrollArea *pageScroll(QWidget *content);
