#pragma once

#include <QListView>

class PageViewport;

// The kit's list of records: a model over the records, a delegate that paints
// a row, and only the rows in sight laid out and painted. The list scrolls its
// own rows: it stands as tall as its rows, but no taller than the visible part
// of the page that holds it (or than its first `wholeRows` rows, where these
// take more), so a short list stands whole and leaves no empty card, and a
// long one fills the page and scrolls. A row opens on a click, on Enter,
// Return or Space, and on the accessible default action of its cell (see
// RowActions, which a subclass uses for the buttons painted in its rows).
class RecordListView : public QListView
{
    Q_OBJECT

public:
    explicit RecordListView(QWidget *parent = nullptr);

    // A list of up to this many rows never scrolls by itself.
    static constexpr int wholeRows = 10;
    // The height a list of `rows` rows stands at in a page showing `room`
    // pixels (none: no page), given the height of its first `wholeRows` rows.
    static int cappedHeight(int rows, int firstRows, int room);
    // Slim bars for a view on a card, the upright one shown only when needed;
    // the sideways one too unless `sideways` is false.
    static void useThinBars(QAbstractScrollArea *area, bool sideways = true);

    void setModel(QAbstractItemModel *model) override;

    // Whether the list's height follows its rows (the default); a list that
    // fills a pane of its own takes the pane's height instead.
    void setFollowsRows(bool follows);
    // The height all rows take; summed once per model change unless the rows
    // are of one size.
    virtual int rowsHeight() const;
    // The height of the first `wholeRows` rows.
    virtual int firstRowsHeight() const;

    QSize sizeHint() const override;
    // Scrolls the rows, then the page, so the row is in sight.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void rowActivated(const QModelIndex &index);

protected:
    // Whether a click at the point (in the viewport) opens the row.
    virtual bool opensAt(const QModelIndex &index, const QPoint &point) const;
    // Forgets the summed height and fits the list to its rows again.
    void refit();

    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PageViewport *room_;
    bool followsRows_ = true;
    mutable int rowsHeight_ = -1;
    QPoint released_;
};
