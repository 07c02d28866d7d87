#pragma once

#include <QColor>
#include <QString>

class QWidget;
class TapPanel;

// "▦ Dashboard / <here>": the dashboard link when `dashboard` is given.
QWidget *breadcrumb(const QString &here, const QColor &hereColor, TapPanel **dashboard = nullptr);
