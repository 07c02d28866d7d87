#pragma once

#include <QString>

class QPushButton;

// A flat brand-blue text button, as the sections' "View All" links.
QPushButton *linkButton(const QString &text, const QString &objectName);
