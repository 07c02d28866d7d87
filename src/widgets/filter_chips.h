#pragma once

#include <QScrollArea>
#include <QString>
#include <QStringList>

class DropDown;
class QHBoxLayout;

// A horizontally scrolling row of pill chips without check marks: the
// selected one brand blue with a white label, the others pale grey. Past
// `maxChips` the labels from the service are items of a "More" drop-down
// after the chips, so a long list costs one widget, not one per label.
class FilterChips : public QScrollArea
{
    Q_OBJECT

public:
    explicit FilterChips(QWidget *parent = nullptr);

    static constexpr int maxChips = 12;

    // Replaces the chips; `selected` is the index of the selected one. The
    // same labels keep their chips, only the selection moving; new ones
    // give the focus, if a chip had it, to the chip in its place.
    void setChips(const QStringList &labels, int selected);
    QStringList labels() const { return labels_; }
    int selected() const { return selected_; }
    // The drop-down of the labels past the chips; none while all are chips.
    DropDown *more() const { return more_; }

Q_SIGNALS:
    // Also for the chip already selected.
    void chipClicked(int index);

private:
    // Shows another chip selected among the same chips.
    void select(int selected);

    QWidget *row_;
    QHBoxLayout *layout_;
    QStringList labels_;
    int selected_ = -1;
    DropDown *more_ = nullptr;
};
