#pragma once

class QAbstractButton;
class QMenu;

// A button that opens a popup menu. A popup is a window of its own, which a
// screen reader walking the window never meets: the menu stands as the
// button's child while it is open, so its items are found in the tree, and
// it closes when an item is chosen through its accessible action as it does
// on a click. The button reads as a menu button and offers press and
// showMenu, both its click.
namespace MenuOpener {

// The button owns the menu from now on.
void attach(QAbstractButton *button, QMenu *menu);
// The menu the button opens, or nullptr.
QMenu *menuOf(const QAbstractButton *button);

} // namespace MenuOpener
