#pragma once

#include <QColor>
#include <QString>

class QWidget;
class ClickPanel;

// "▦ Dashboard / <here>": the dashboard link when `dashboard` is given.
QWidget *breadcrumb(const QString &here, const QColor &hereColor, ClickPanel **dashboard = nullptr);
