#pragma once

#include <QComboBox>

// The kit's drop-down list. Assistive technology reads it by its caption (its
// accessible name, else the text of the label it is the buddy of) with the
// current item as its value; Qt's own interface names it by the current item
// on Linux, so "Hindi" would be announced where "Medium of Instruction"
// stands. Its increase and decrease actions step through the items as the
// arrow keys do, and press opens or closes the list.
class DropDown : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDown(QWidget *parent = nullptr);

    // The list of choices, its rows answering a reader as the kit's lists do.
    QAbstractItemView *list() const;
    void showPopup() override;
};
