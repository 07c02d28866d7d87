#pragma once

#include <initializer_list>

class QWidget;

// Tab goes through the widgets in this order (a null one is passed over).
void chainTabOrder(std::initializer_list<QWidget *> widgets);
