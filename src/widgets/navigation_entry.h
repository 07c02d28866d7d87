#pragma once

#include "widgets/navigation_tab.h"

#include <QColor>
#include <QSize>
#include <QString>

// One entry of a navigation rail or of a bottom bar: the icon in its
// selection indicator, and the label below.
class NavigationEntry : public NavigationTab
{
public:
    struct Style
    {
        QSize indicator;
        int selectedIcon;
        int idleIcon;
        qreal labelSize;
        // The size it asks for; it takes the width its strip gives.
        int width;
        int height;
    };

    NavigationEntry(const QString &icon, const QString &label, QColor accent, Style look, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString icon_;
    QColor accent_;
    Style look_;
};
