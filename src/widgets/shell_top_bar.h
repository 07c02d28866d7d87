#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

// The strip above the page of a portal frame's narrow windows: the button
// that opens the navigation drawer, and the brand.
class ShellTopBar : public QWidget
{
public:
    ShellTopBar(const QString &brandTitle, QWidget *parent);

    QToolButton *menuButton() const { return menu_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *menu_;
};
