#pragma once

#include <QList>

#include <initializer_list>

class QWidget;

// Tab goes through the widgets in this order (a null one is passed over),
// whichever of them ends the window's focus chain.
void chainTabOrder(std::initializer_list<QWidget *> widgets);
void chainTabOrder(const QList<QWidget *> &widgets);
