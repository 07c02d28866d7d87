/*
 * Shows a list of recent student activity as a read-only table whose cells are painted by a
 * delegate. The model hands out texts by column and role, the delegate lays them out inside each
 * cell, and the view fits itself around them: column widths follow the viewport, and the height
 * follows the row count and the page's visible room. One array of narrowest column widths feeds
 * the size hints and both fits, so they agree. Both fits run at the end of construction and on
 * each resize; a change of the page's viewport repeats the height fit alone.
 */
#include "screens/teacher/teacher_recent_activity_table.h"

#include "screens/teacher/teacher_dashboard_views.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/page_scrolled_view.h"
#include "widgets/page_viewport.h"
#include "widgets/record_list_view.h"
#include "widgets/row_actions.h"
#include "widgets/row_paint.h"
#include "widgets/view_helpers.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace TeacherDashboardViews {

namespace {

const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor border(0xE2E8F0);
const QColor blue(0x1754F7);
const QColor paleBlue(0xEFF4FF);
const QColor green(0x16A34A);

} // namespace

RecentActivityModel::RecentActivityModel(QList<TeacherDashboardRules::RecentRow> rows, QObject *parent)
    : QAbstractTableModel(parent)
    , rows_(std::move(rows))
{
}

// The table is flat: a valid parent is a cell, and a cell has no children, so anything asked
// beneath one gets zero.
int RecentActivityModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecentActivityModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnCount_);
}

QVariant RecentActivityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The rows are set at construction and not changed afterwards, so the row of a valid index
    // from this model stays within the list.
    const TeacherDashboardRules::RecentRow &row = rows_.at(index.row());
    // The first column speaks for the whole row, as name, title, course, status and time joined by
    // commas; the other columns go on to give just their own text.
    if (role == Qt::AccessibleTextRole && index.column() == student)
        return QStringList{row.studentName, row.title, row.course, row.status, row.time}.join(QStringLiteral(", "));
    if (role == initialRole)
        return row.initial;
    // Only the task column has a second line; elsewhere the empty variant turns into an empty
    // string.
    if (role == subtitleRole)
        return index.column() == task ? row.course : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case student:
        return row.studentName;
    case task:
        return row.title;
    case status:
        return row.status;
    case time:
        return row.time;
    default:
        return {};
    }
}

QVariant RecentActivityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headings stand in the order of the Column enum. The bounds check below is what keeps a stray
    // section from reading past the array.
    static const char *const headings[columnCount_] = {"STUDENT", "COURSE / TASK", "PROGRESS / STATUS", "TIME"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount_)
        return QLatin1String(headings[section]);
    return {};
}

namespace {

// In the order of the Column enum; together they come to 730, the width below which the table
// scrolls sideways.
constexpr int minimumWidths[RecentActivityModel::columnCount_] = {190, 260, 160, 120};

class RecentRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view paints its cells with one painter, so the pen, brush, font and hint set here
        // are put back at the end, or they would leak into the next cell.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Drawn across the full cell before the padding is taken off, so that the rules of
        // neighbouring cells join into one line.
        RowPaint::drawRule(painter, option.rect.bottomLeft(), option.rect.bottomRight(), border);
        // The same 16 pixels as the header's padding, which keeps texts under their headings.
        const QRect area = option.rect.adjusted(16, 0, -16, 0);
        const auto line = [&](const QRect &box, const QString &text, const QFont &font, const QColor &color) {
            painter->setFont(font);
            painter->setPen(color);
            RowPaint::drawElidedText(painter, box, Qt::AlignLeft | Qt::AlignVCenter, ::displayText(text));
        };
        const QString shown = index.data(Qt::DisplayRole).toString();
        switch (index.column()) {
        case RecentActivityModel::student: {
            // In a 56-high row starting at 0 the integer centre is 27, so the tile runs from 13.5
            // to 41.5.
            const QRectF tile(area.left(), area.center().y() - 13.5, 28, 28);
            painter->setPen(Qt::NoPen);
            painter->setBrush(paleBlue);
            painter->drawRoundedRect(tile, 8, 8);
            painter->setPen(blue);
            painter->setFont(Fonts::inter(12, QFont::Black));
            RowPaint::drawText(painter, tile, Qt::AlignCenter, index.data(RecentActivityModel::initialRole).toString());
            // The name starts 40 in: the 28-wide tile and a gap of 12.
            line(area.adjusted(40, 0, 0, 0), shown, Fonts::inter(12, QFont::Bold), dark);
            break;
        }
        case RecentActivityModel::task: {
            // Two lines of 18 share the row: with the centre at 27 the title takes 10 to 28 and
            // the course 28 to 46.
            const QRect top(area.left(), area.center().y() - 17, area.width(), 18);
            line(top, shown, Fonts::inter(12, QFont::Bold), dark);
            line(top.translated(0, 18), index.data(RecentActivityModel::subtitleRole).toString(), Fonts::inter(10.5), grey);
            break;
        }
        case RecentActivityModel::status: {
            const QFont font = Fonts::inter(10.5, QFont::Bold);
            // The text is cut to leave 20 for the pill's padding. A column of 160 has 128 inside,
            // so the text gets 108 and the pill still fits.
            const QString text = RowPaint::elidedText(font, ::displayText(shown), area.width() - 20);
            const QRectF pill(area.left(), area.center().y() - 11, qRound(RowPaint::textWidth(font, text)) + 20, 22);
            painter->setPen(Qt::NoPen);
            painter->setBrush(faded(green, 0.1));
            painter->drawRoundedRect(pill, 11, 11);
            painter->setPen(green);
            painter->setFont(font);
            RowPaint::drawText(painter, pill, Qt::AlignCenter, text);
            break;
        }
        case RecentActivityModel::time:
            line(area, shown, Fonts::inter(11.5, QFont::Medium), grey);
            break;
        default:
            break;
        }
        // Focus is marked once per row, in the first cell. The outline is inset by 1 because a pen
        // 2 wide spreads to both sides of its path and would be clipped at the edge.
        if (option.state & QStyle::State_HasFocus && index.column() == RecentActivityModel::student) {
            painter->setPen(QPen(QColor(0x93C5FD), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return {minimumWidths[index.column()], RecentActivityTable::rowHeight};
    }
};

} // namespace

RecentActivityTable::RecentActivityTable(QList<TeacherDashboardRules::RecentRow> rows, QWidget *parent)
    : QTableView(parent)
    , model_(new RecentActivityModel(std::move(rows), this))
    , room_(new PageViewport(this))
{
    setObjectName(QStringLiteral("recentActivityTable"));
    setAccessibleName(QStringLiteral("Recent Student Activity"));
    // Tab leaves the table for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    // The rows only report: a reader is offered no press that does nothing.
    RowActions::attach(this, {})->setOpens([](const QModelIndex &) { return false; });
    // The view does not take ownership of a delegate, so the parent given here is what deletes it.
    setItemDelegate(new RecentRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RecordListView::useThinBars(this);
    // The page can change its visible height without resizing this table, so that change needs its
    // own route to the height fit.
    connect(room_, &PageViewport::changed, this, &RecentActivityTable::fitHeight);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(headerHeight);
    horizontalHeader()->setFont(Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5));
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #F8FAFC; color: #64748B; border: none; border-bottom: 1px solid #E2E8F0;"
        " padding: 0 16px; }"));
    // Given the rows after the headers' looks: each look set with the rows
    // in would have the headers measured again.
    setModel(model_);
    fitColumns();
    fitHeight();
}

void RecentActivityTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
    fitHeight();
}

void RecentActivityTable::fitColumns()
{
    int minimum = 0;
    for (int width : minimumWidths)
        minimum += width;
    // Below the minimum the spare width is 0, not negative: columns keep their narrowest widths
    // and the view scrolls. A viewport of 831 has 101 to spare; the task gets 50 and the student
    // the odd pixel too, 51, giving 241, 310, 160 and 120.
    const int room = std::max(0, viewport()->width() - minimum);
    QList<int> widths;
    for (int column = 0; column < RecentActivityModel::columnCount_; ++column) {
        int extra = 0;
        if (column == RecentActivityModel::task)
            extra = room / 2;
        else if (column == RecentActivityModel::student)
            extra = room - room / 2;
        widths.append(minimumWidths[column] + extra);
    }
    setColumnWidthsNow(this, widths);
}

void RecentActivityTable::fitHeight()
{
    int minimum = 0;
    for (int width : minimumWidths)
        minimum += width;
    // When the columns cannot fit, the sideways bar's height is added so that it takes no room
    // from the rows.
    const int scrollRoom = minimum > width() ? horizontalScrollBar()->sizeHint().height() : 0;
    // Three rows without a bar come to 40 + 168 = 208. The product below is taken in 64 bits and
    // limited to Qt's largest widget size, so a long list cannot overflow the int.
    const int fixed = headerHeight + scrollRoom;
    // Up to the page's visible height; the rows scroll inside beyond it.
    const int wanted = RecordListView::cappedHeight(
        int(std::min<qint64>(fixed + qint64(model_->rowCount()) * rowHeight, QWIDGETSIZE_MAX)),
        fixed + std::min(model_->rowCount(), RecordListView::wholeRows) * rowHeight, room_->height());
    // Setting the height resizes the view, which calls this method again; the comparison ends that
    // loop once the height is as wanted.
    if (height() != wanted)
        setFixedHeight(wanted);
}

} // namespace TeacherDashboardViews
