#pragma once

#include <QString>

#include <functional>

class QWidget;

// A centred failure: the icon in red, the text, and a button that retries.
QWidget *failureView(const QString &iconName, const QString &text, const QString &buttonText, std::function<void()> retry,
                     const QString &objectName);
// The same with a title between the icon and the text, read before them.
QWidget *failureView(const QString &iconName, const QString &title, const QString &text, const QString &buttonText,
                     std::function<void()> retry, const QString &objectName);
