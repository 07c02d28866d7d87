#pragma once

#include <QAbstractButton>

// A destination of a portal's navigation: a sidebar tile, a rail or a bottom
// bar entry. It is checked while its page is shown, and only the frame checks
// it, never a click. Assistive technology sees a page tab with its selected
// state, whose press action switches to the page as a click does.
class NavigationTab : public QAbstractButton
{
    Q_OBJECT

public:
    explicit NavigationTab(QWidget *parent = nullptr);

    bool isSelected() const { return isChecked(); }
    // Marks the tab selected or not; emits nothing but the accessibility event.
    void setSelected(bool selected);

protected:
    void nextCheckState() override {}
};
