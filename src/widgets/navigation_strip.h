#pragma once

#include <QList>
#include <QWidget>

class NavigationEntry;

// A white strip of navigation entries: a portal frame's rail or bottom bar.
// Its owner lays the entries out; the strip keeps which one is selected.
class NavigationStrip : public QWidget
{
public:
    using QWidget::QWidget;

    // Counts the entry, laid out by the owner, as the strip's next one.
    void addEntry(NavigationEntry *entry) { entries_.append(entry); }
    // Selects the entry at the position, and no other.
    void select(int position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<NavigationEntry *> entries_;
};
