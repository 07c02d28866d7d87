/*
 * A list view that reports opened rows through rowActivated() instead of selecting them, and that
 * can take its height from its rows. Model changes and changes of the page viewport lead to
 * refit(), which drops the cached height, measures again and sets the limits; sizeHint() applies
 * the same cappedHeight() rule, so that inside a page the hint and the fixed height agree. Clicks,
 * keys and RowActions all end in rowActivated().
 */
#include "widgets/record_list_view.h"

#include "widgets/page_viewport.h"
#include "widgets/row_actions.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Holds no selection: a row is chosen by opening it.
class EmptySelection final : public QItemSelectionModel
{
public:
    using QItemSelectionModel::QItemSelectionModel;

    // Only selecting is suppressed: the current index still moves, and keyPressEvent() relies on
    // it.
    void select(const QModelIndex &, SelectionFlags) override {}
    void select(const QItemSelection &, SelectionFlags) override {}
};

} // namespace

RecordListView::RecordListView(QWidget *parent)
    : QListView(parent)
    , room_(new PageViewport(this))
{
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThinBars(this);
    setMouseTracking(true);
    connect(room_, &PageViewport::changed, this, &RecordListView::refit);
    // A row that opens at all opens for a reader as for a click; rows nobody
    // listens to offer nothing.
    RowActions *rows = RowActions::attach(this, [this](const QModelIndex &index) { Q_EMIT rowActivated(index); });
    // Looks at the connections when it is called, so a slot connected after construction counts.
    rows->setOpens([this](const QModelIndex &) { return isSignalConnected(QMetaMethod::fromSignal(&RecordListView::rowActivated)); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && opensAt(index, released_))
            Q_EMIT rowActivated(index);
    });
}

void RecordListView::setModel(QAbstractItemModel *model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QListView::setModel(model);
    if (!model)
        return;
    QItemSelectionModel *old = selectionModel();
    setSelectionModel(new EmptySelection(model, this));
    // QListView::setModel() has just made a default selection model as a child of the view, and
    // setSelectionModel() does not delete the one it replaces. The parent check spares a model
    // owned elsewhere.
    if (old && old->parent() == this)
        old->deleteLater();
    connect(model, &QAbstractItemModel::modelReset, this, &RecordListView::refit);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RecordListView::refit);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RecordListView::refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RecordListView::refit);
    refit();
}

void RecordListView::setFollowsRows(bool follows)
{
    followsRows_ = follows;
    // Lifts the limits an earlier refit() set, since refit() leaves them alone once rows are not
    // followed.
    if (!follows) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    refit();
}

int RecordListView::rowsHeight() const
{
    // Zero is a valid cached height for an empty list; only a negative value means not measured
    // yet.
    if (rowsHeight_ >= 0)
        return rowsHeight_;
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    qint64 total = 0;
    if (rows > 0 && uniformItemSizes()) {
        // Widened before multiplying: 50,000,000 rows of 50 pixels make 2,500,000,000, more than a
        // 32-bit int holds. The result is capped below before it is narrowed again.
        total = qint64(rows) * sizeHintForRow(0);
    } else {
        for (int row = 0; row < rows; ++row)
            total += sizeHintForRow(row);
    }
    // Counts the spacing on both sides of a row: 10 rows with a spacing of 4 add 80.
    total += qint64(rows) * spacing() * 2;
    rowsHeight_ = int(std::min<qint64>(total, QWIDGETSIZE_MAX));
    return rowsHeight_;
}

int RecordListView::firstRowsHeight() const
{
    // A list with fewer than wholeRows rows counts just those it has, and one without a model
    // gives 0.
    const int rows = std::min(model() ? model()->rowCount(rootIndex()) : 0, wholeRows);
    int total = 0;
    for (int row = 0; row < rows; ++row)
        total += (uniformItemSizes() ? sizeHintForRow(0) : sizeHintForRow(row)) + spacing() * 2;
    return total;
}

void RecordListView::useThinBars(QAbstractScrollArea *area, bool sideways)
{
    if (sideways)
        area->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }"
        " QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 3px; min-width: 24px; }"
        " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }"));
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px; }"
        " QScrollBar::handle:vertical { background: #CBD5E1; border-radius: 2px; min-height: 32px; }"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The room caps the rows, but never below the first few. With 900 for the rows and 180 for the
// first ones, a room of 600 gives 600 and a room of 100 gives 180; rows of 120 in total stay 120.
// No room means no cap.
int RecordListView::cappedHeight(int rows, int firstRows, int room)
{
    if (room <= 0)
        return rows;
    return std::min(rows, std::max(room, firstRows));
}

QSize RecordListView::sizeHint() const
{
    const QSize base = QListView::sizeHint();
    if (!followsRows_)
        return base;
    const int frame = 2 * frameWidth();
    return {base.width(), cappedHeight(rowsHeight() + frame, firstRowsHeight() + frame, room_->height())};
}

void RecordListView::refit()
{
    // Must come before rowsHeight() below, which would otherwise return the height from before the
    // change.
    rowsHeight_ = -1;
    if (!followsRows_) {
        updateGeometry();
        return;
    }
    const int frame = 2 * frameWidth();
    const int rows = rowsHeight() + frame;
    const int room = room_->height();
    // Inside a page: as tall as the rows, up to the page's visible height.
    // Elsewhere the layout decides, but never beyond the rows.
    if (room > 0) {
        setFixedHeight(cappedHeight(rows, firstRowsHeight() + frame, room));
    } else {
        // Undoes the minimum that setFixedHeight() left if the view had room before.
        setMinimumHeight(0);
        setMaximumHeight(std::max(rows, 0));
    }
    updateGeometry();
}

void RecordListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The list scrolls first, because that moves the row whose place is read next. visualRect() is
    // relative to the viewport, so it is shifted into the view's own coordinates, then clipped to
    // the part of the row that shows.
    QListView::scrollTo(index, hint);
    if (index.isValid())
        room_->reveal(viewport()->geometry().intersected(visualRect(index).translated(viewport()->pos())));
}

bool RecordListView::opensAt(const QModelIndex &, const QPoint &) const
{
    return true;
}

void RecordListView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys do not ask opensAt(), having no click point. Without a valid current row they go on to
    // the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
        Q_EMIT rowActivated(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void RecordListView::mouseReleaseEvent(QMouseEvent *event)
{
    // Stored before the base class runs, as its handler emits clicked(), whose slot passes this
    // point to opensAt().
    released_ = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
}
