#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QAbstractItemView;
class QWidget;

// Where the user is on a page: the control with the focus and the record at
// the top of each list (a CardGrid's card, an item view's row, a scroll's
// position), so a page built anew for the same records opens as the one it
// replaces was. Records are found again by their keys (a grid's setKeys, an
// item view's key role), else by their place in the list. AsyncView takes
// the place of each page it replaces.
class ViewPlace
{
public:
    // The place on the page; its focus only when the focus is on the page.
    static ViewPlace forPage(QWidget *page);

    enum class Scroll { kept, top };
    // Takes the place on a page built anew: the focus on the same control
    // (on the card of the same record, or of the one now in its place when
    // that record went), and each list showing the same record at its top,
    // or, for a new query, each list at its top.
    void restore(QWidget *page, Scroll scroll) const;
    // Whether the focus was on the page.
    bool focused() const { return focused_; }

    // The model role holding the key of an item view's records.
    static void setKeyRole(QAbstractItemView *view, int role);

    // One step from a widget down to one of its children: the child of that
    // class and name, the how-manieth of them; or, below a grid, its card of
    // the record.
    struct Step
    {
        QByteArray type;
        QString name;
        int ordinal = 0;
        bool card = false;
        QString record;
        int index = -1;
    };
    using Path = QList<Step>;

private:
    // The row or card at the top of a list, how far above the view's top
    // its top stands, or the list's bare position.
    struct Mark
    {
        Path path;
        QString record;
        int index = -1;
        int offset = 0;
        int value = 0;
    };

    bool focused_ = false;
    Path focus_;
    // The record the focused item view had current.
    QString focusRecord_;
    int focusRow_ = -1;
    QList<Mark> marks_;
};
