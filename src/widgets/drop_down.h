#pragma once

#include <QComboBox>

// The kit's drop-down list. Assistive technology reads it by its caption (its
// accessible name, else the text of the label it is the buddy of) together
// with the current item, "Medium of Instruction: Hindi", and hears the new
// item when it changes; Qt's own interface names it by the current item alone
// on Linux. Its increase and decrease actions step through the items as the
// arrow keys do, and press opens or closes the list. The wheel changes the
// item only while it has focus; otherwise it scrolls the page.
class DropDown : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDown(QWidget *parent = nullptr);

    // The list of choices, its rows answering a reader as the kit's lists do.
    QAbstractItemView *list() const;
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
