/*
 * Shows payment orders as a table whose cells are painted by hand. The model turns each order into
 * texts, filling absent fields through value_or and the PaymentsRules functions, and the delegate
 * picks a drawing for each column. The table gives spare width to the course column and fits its
 * own height to the rows and to the room the page has. Clicks in the invoice column and Enter or
 * Space on any cell both end in receiptRequested, whose row is the position of the order in the
 * model.
 */
#include "screens/student/order_history_table.h"

#include "screens/student/payments_rules.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/page_scrolled_view.h"
#include "widgets/page_viewport.h"
#include "widgets/record_list_view.h"
#include "widgets/row_actions.h"
#include "widgets/row_paint.h"
#include "widgets/view_helpers.h"

#include <QHeaderView>

#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace PaymentsRules;

namespace {

const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor headingFill(0xF8FAFC);
const QColor paidGreen(0x16A34A);
const QColor receiptBlue(0x1754F7);
const QColor focusFill(0xF1F5FF);

// Widths at which every column reads well; the course column takes any room left.
constexpr int columnWidths[] = {170, 260, 190, 110, 100, 100, 120};

// Paints each cell completely and never calls the base paint, so anything a cell should show, the
// focus included, has to be drawn here.
class OrderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses one painter for many cells, so pen, brush, font and hints are put back at
        // the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The 16 on the left equals the header's padding-left in the style sheet, which lines the
        // texts up with their headings.
        const QRect cell = option.rect.adjusted(16, 0, -12, 0);
        // Only the focused cell is filled here; the others show the white of the style sheet. The
        // colour is also handed to drawKept, as the pill and the button can stand on either
        // ground.
        const QColor ground = option.state & QStyle::State_HasFocus ? focusFill : Qt::white;
        if (option.state & QStyle::State_HasFocus)
            painter->fillRect(option.rect, focusFill);
        // Each cell draws its own piece along its bottom edge, and the pieces join into one line
        // under the row.
        RowPaint::drawRule(painter, option.rect.bottomLeft(), option.rect.bottomRight(), lineGrey);

        const QString text = index.data().toString();
        switch (index.column()) {
        case OrderHistoryModel::orderId:
            line(painter, cell, text, Fonts::mono(12.5, QFont::Bold), dark, Qt::AlignVCenter);
            break;
        case OrderHistoryModel::course:
            twoLines(painter, cell, text, Fonts::inter(13, QFont::Bold), dark, index.data(OrderHistoryModel::subtitleRole).toString(),
                     Fonts::inter(11), grey);
            break;
        case OrderHistoryModel::reference:
            twoLines(painter, cell, text, Fonts::mono(12, QFont::Normal), dark, index.data(OrderHistoryModel::subtitleRole).toString(),
                     Fonts::inter(11, QFont::DemiBold), index.data(OrderHistoryModel::subtitleColorRole).value<QColor>());
            break;
        case OrderHistoryModel::date:
            line(painter, cell, text, Fonts::inter(12.5), QColor(0x334155), Qt::AlignVCenter);
            break;
        case OrderHistoryModel::amount:
            line(painter, cell, text, Fonts::inter(13.5, QFont::ExtraBold), dark, Qt::AlignVCenter);
            break;
        case OrderHistoryModel::status:
            paidPill(painter, cell, ground);
            break;
        case OrderHistoryModel::invoice:
            // Takes the full cell rectangle, not the inset one, because receiptRectIn adds its own
            // margins. receiptRect uses the same function, so the reported place and the drawn one
            // agree.
            RowPaint::drawKept(painter, OrderHistoryTable::receiptRectIn(option.rect), ground, QStringLiteral("order receipt button"),
                               receiptButton);
            break;
        default:
            break;
        }
        painter->restore();
    }

private:
    static void line(QPainter *painter, const QRect &box, const QString &text, const QFont &font, const QColor &color, int align)
    {
        painter->setFont(font);
        painter->setPen(color);
        // The leading :: is needed: inside this class the plain name would find
        // QStyledItemDelegate::displayText instead of the free function.
        RowPaint::drawElidedText(painter, box, align | Qt::AlignLeft, ::displayText(text));
    }

    // Centres the two lines as one block with 3 pixels between them. In a box 64 high, with lines
    // of 16 and 14, the block starts at (64 - 33) / 2 = 15 and the second line at 34.
    static void twoLines(QPainter *painter, const QRect &box, const QString &top, const QFont &topFont, const QColor &topColor,
                         const QString &bottom, const QFont &bottomFont, const QColor &bottomColor)
    {
        const int topHeight = QFontMetrics(topFont).height();
        const int bottomHeight = QFontMetrics(bottomFont).height();
        const int y = box.top() + (box.height() - topHeight - bottomHeight - 3) / 2;
        line(painter, QRect(box.left(), y, box.width(), topHeight), top, topFont, topColor, Qt::AlignTop);
        line(painter, QRect(box.left(), y + topHeight + 3, box.width(), bottomHeight), bottom, bottomFont, bottomColor, Qt::AlignTop);
    }

    // Every row's pill is the same: drawn once, laid from the picture after.
    static void paidPill(QPainter *painter, const QRect &cell, const QColor &ground)
    {
        const QFont font = Fonts::inter(11, QFont::ExtraBold);
        const QString label = QStringLiteral("✓ Paid");
        // Ten pixels on either side of the label. The corner radius of 12 is half the height of
        // 24, which makes the ends round.
        const int width = qRound(RowPaint::textWidth(font, label)) + 20;
        RowPaint::drawKept(painter, QRect(cell.left(), cell.center().y() - 12, width, 24), ground, QStringLiteral("order paid pill"),
                           [&](QPainter *onto, const QRect &place) {
                               // Drawn at the place that is handed in, not at the cell's position,
                               // because the painter here may be the one for the kept picture.
                               const QRectF pill(place);
                               onto->setPen(Qt::NoPen);
                               onto->setBrush(faded(paidGreen, 0.12));
                               onto->drawRoundedRect(pill, 12, 12);
                               onto->setFont(font);
                               onto->setPen(paidGreen);
                               RowPaint::drawText(onto, pill, Qt::AlignCenter, label);
                           });
    }

    static void receiptButton(QPainter *painter, const QRect &button)
    {
        painter->setPen(QPen(faded(receiptBlue, 0.25), 1));
        painter->setBrush(QColor(0xEFF4FF));
        // The half-pixel inset puts the 1-pixel outline inside the button's rectangle, where it
        // stays sharp and is not cut off.
        painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const QPixmap icon = iconOf(QStringLiteral("receipt_long_outlined"), 15, receiptBlue);
        // The icon takes 12 to 27 from the left edge and the text starts at 32, leaving 5 between
        // them; 7 is half of the icon's 15, rounded down.
        painter->drawPixmap(button.left() + 12, button.center().y() - 7, icon);
        painter->setFont(Fonts::inter(12, QFont::ExtraBold));
        painter->setPen(receiptBlue);
        RowPaint::drawText(painter, button.adjusted(32, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Receipt"));
    }
};

} // namespace

OrderHistoryModel::OrderHistoryModel(QList<StudentOrder> orders, QObject *parent)
    : QAbstractTableModel(parent)
    , orders_(std::move(orders))
{
}

int OrderHistoryModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so every valid parent reports none; columnCount keeps the same
    // rule.
    return parent.isValid() ? 0 : int(orders_.size());
}

int OrderHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

// Serves the display text, the second line with its colour, and the accessible text made from both
// lines. Any other role gets an empty value.
QVariant OrderHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= orders_.size())
        return {};
    const StudentOrder &order = orders_.at(index.row());
    if (role == Qt::AccessibleTextRole) {
        // Both lines the cell draws: the medium under the course, the gateway under the reference.
        const QString shown = data(index, Qt::DisplayRole).toString();
        const QString under = data(index, subtitleRole).toString();
        // Only the course and reference columns have a second line; the others are read out with
        // their display text alone.
        return under.isEmpty() ? shown : shown + QStringLiteral(", ") + under;
    }
    // The defaults stand in for absent fields only: a field that is present but empty is shown
    // empty. An absent amount is shown as zero.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case orderId:
            return orderNumber(order);
        case course:
            return order.courseTitle.value_or(QStringLiteral("Course Enrollment"));
        case reference:
            return order.paymentReference.value_or(QStringLiteral("Razorpay Online"));
        case date:
            return order.date.value_or(QStringLiteral("Recently"));
        case amount:
            return price(order.amount.value_or(0));
        case status:
            // This text and the invoice one are not drawn, since the delegate paints its own pill
            // and button, but they do reach the accessible text.
            return QStringLiteral("Paid");
        case invoice:
            return QStringLiteral("Receipt");
        default:
            return {};
        }
    }
    if (role == subtitleRole) {
        if (index.column() == course)
            return order.medium.value_or(QStringLiteral("Online Course"));
        if (index.column() == reference)
            return gateway(order).text;
    }
    if (role == subtitleColorRole && index.column() == reference)
        return gateway(order).color;
    return {};
}

QVariant OrderHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In the order of the Column enum, as the section number is the index; a new column needs its
    // place here and in columnWidths too.
    static const QStringList headings{QStringLiteral("ORDER ID"), QStringLiteral("COURSE"), QStringLiteral("PAYMENT REFERENCE"),
                                      QStringLiteral("DATE"),     QStringLiteral("AMOUNT"), QStringLiteral("STATUS"),
                                      QStringLiteral("INVOICE")};
    if (orientation != Qt::Horizontal || section < 0 || section >= headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return headings.at(section);
    if (role == Qt::FontRole)
        return Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.8);
    if (role == Qt::ForegroundRole)
        return grey;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    return {};
}

OrderHistoryTable::OrderHistoryTable(QList<StudentOrder> orders, QWidget *parent)
    : QTableView(parent)
    , model_(new OrderHistoryModel(std::move(orders), this))
    , room_(new PageViewport(this))
{
    setObjectName(QStringLiteral("orderHistory"));
    setAccessibleName(QStringLiteral("Payment & Transaction History"));
    // Tab leaves the table for the next widget instead of going from cell to cell; the arrow keys
    // still move inside.
    setTabKeyNavigation(false);
    setItemDelegate(new OrderDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RecordListView::useThinBars(this, false);
    // The height is capped by the room on the page, so it must be worked out again when that
    // changes, even if the table itself was not resized.
    connect(room_, &PageViewport::changed, this, &OrderHistoryTable::fitHeight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setStyleSheet(QStringLiteral("QTableView { background: white; }"
                                 "QHeaderView::section { background: #F8FAFC; border: none;"
                                 " border-bottom: 1px solid #E2E8F0; padding-left: 16px; }"));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(headerHeight);
    // The user cannot drag the columns; their widths come from the code alone.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // Given the rows after the headers' looks: each look set with the rows
    // in would have the headers measured again.
    setModel(model_);
    // Starting widths, in place until the first resize event lets fitColumns share out the real
    // room.
    for (int column = 0; column < OrderHistoryModel::columnCount_; ++column)
        setColumnWidth(column, columnWidths[column]);

    // The whole invoice cell counts as the button, including the margin around the drawn one.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == OrderHistoryModel::invoice)
            Q_EMIT receiptRequested(index.row());
    });
    // The callback emits the view's own clicked signal, so it passes through the connection above
    // and the choice of column is made in one place.
    RowActions::attach(this, [this](const QModelIndex &index) { Q_EMIT clicked(index); })
        ->setOpens([](const QModelIndex &index) { return index.column() == OrderHistoryModel::invoice; });
    fitHeight();
}

QRect OrderHistoryTable::receiptRectIn(const QRect &cell)
{
    // The button is 100 by 32 and centred in height; in the 120-wide column it leaves 12 free on
    // the left and 8 on the right.
    return QRect(cell.left() + 12, cell.center().y() - 16, 100, 32);
}

QRect OrderHistoryTable::receiptRect(int row) const
{
    // visualRect follows the scrolling, so the result is right only until the table is next
    // scrolled or resized.
    return receiptRectIn(visualRect(model_->index(row, OrderHistoryModel::invoice)));
}

void OrderHistoryTable::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, because fitColumns reads the viewport width. fitHeight may resize
    // the table again from here, and its check for an unchanged height ends that round.
    QTableView::resizeEvent(event);
    fitColumns();
    fitHeight();
}

void OrderHistoryTable::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Works from any column of the current row, unlike a click, and the key is not passed on to
    // the view.
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT receiptRequested(current.row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void OrderHistoryTable::fitColumns()
{
    int fixed = 0;
    for (int column = 0; column < OrderHistoryModel::columnCount_; ++column) {
        if (column != OrderHistoryModel::course)
            fixed += columnWidths[column];
    }
    // The other six columns take 790. A viewport of 1200 leaves 410 for the course; one of 900
    // leaves only 110, so the course keeps 260 and the table scrolls sideways at 1050.
    const int room = viewport()->width() - fixed;
    QList<int> widths(std::begin(columnWidths), std::end(columnWidths));
    widths[OrderHistoryModel::course] = std::max(columnWidths[OrderHistoryModel::course], room);
    setColumnWidthsNow(this, widths);
}

// Adds up header, rows and, if needed, the sideways bar, then lets the room on the page limit the
// sum. Three rows without the bar come to 40 + 3 * 64 = 232.
void OrderHistoryTable::fitHeight()
{
    int total = 0;
    for (const int width : columnWidths)
        total += width;
    // The columns cannot go below their listed widths, so a table narrower than their sum of 1050
    // will show the bar. Its height is added so that it does not take room from the rows.
    const bool sideways = total > width();
    const int fixed = headerHeight + (sideways ? horizontalScrollBar()->sizeHint().height() : 0);
    // Counted in 64 bits, since a very long list times the row height could overflow an int; the
    // sum is cut to QWIDGETSIZE_MAX before it is narrowed again.
    const qint64 rows = qint64(model_->rowCount()) * rowHeight;
    // Up to the page's visible height; the rows scroll inside beyond it.
    const int height = RecordListView::cappedHeight(int(std::min<qint64>(fixed + rows, QWIDGETSIZE_MAX)),
                                                    fixed + std::min(model_->rowCount(), RecordListView::wholeRows) * rowHeight,
                                                    room_->height());
    // Setting a height causes a resize event, which calls this method again; skipping an equal
    // height keeps that from going on.
    if (height != this->height())
        setFixedHeight(height);
}
