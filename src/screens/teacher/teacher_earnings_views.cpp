/*
 * Shows the sales either as a table or as a list of blocks, and supplies the painted metric cards
 * and filter chips of the earnings page. One SalesModel holds the sales; the two delegates take a
 * whole PaymentModel from it by row and paint it themselves, while data() supplies the texts for
 * assistive tools, the tooltip and the payment id. Clicks and keys in either form end in
 * slipRequested with that id. Cards and chips only show the state they were built with and report
 * clicks; they don't know the filters.
 */
#include "screens/teacher/teacher_earnings_views.h"

#include "screens/teacher/teacher_earnings_rules.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/elided_label.h"
#include "widgets/record_list_view.h"
#include "widgets/row_actions.h"
#include "widgets/row_paint.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace Rules = TeacherEarningsRules;

namespace TeacherEarningsViews {

namespace {

// A card that cannot be clicked reads out as text, not as a button.
QAccessibleInterface *unclickableCardAccessible(const QString &className, QObject *object)
{
    // Qt asks an installed factory about objects of any class and once for each class name up the
    // inheritance chain. Answering only for MetricCard's own name, and with nullptr otherwise,
    // leaves all other widgets and the clickable cards to the usual interfaces.
    auto *card = qobject_cast<TeacherEarningsViews::MetricCard *>(object);
    if (!card || className != QLatin1String(TeacherEarningsViews::MetricCard::staticMetaObject.className())
        || card->isCheckable())
        return nullptr;
    return new QAccessibleWidget(card, QAccessible::StaticText);
}

const QColor dark(0x0F172A);
// Darker than the slate used for the rest of the page in the screen's own source; the two
// constants are separate.
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor divider(0xEEF2F6);
const QColor blue(0x1754F7);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor amber(0xD97706);
const QColor focusBlue(0x93C5FD);

constexpr int cellPadding = 10;
// One width for each column, in the order of the SalesModel columns, 925 in total. The array is
// indexed by column number, so a new column needs its entry at the same position here, in the
// headings and in the extra shares; a missing number would silently become 0.
constexpr int minimumWidths[SalesModel::columnCount_] = {130, 130, 170, 90, 105, 100, 130, 70};

using TableOrBlocksPaint::drawElided;
using TableOrBlocksPaint::monoFont;

qreal badgeWidth(PayoutStatus status)
{
    // The 36 covers what drawBadge puts around the text: 25 at the left for margin, icon and gap,
    // 8 at the right, and 3 to spare so that rounding doesn't elide the label. A text 40 wide
    // gives a pill of 76 with 43 left for the text.
    return RowPaint::textWidth(Fonts::inter(10.5, QFont::Bold), Rules::statusLabel(status)) + 36;
}

// The status pill at the left or right of the area, centred on its height.
void drawBadge(QPainter *painter, const QRectF &area, PayoutStatus status, Qt::Alignment align)
{
    const bool paid = Rules::isPaid(status);
    const QColor color = paid ? green : amber;
    // In an area that is too narrow the pill shrinks to fit and the label is elided, so it doesn't
    // run into the neighbouring content.
    const qreal width = std::min(badgeWidth(status), area.width());
    // Only the right flag is looked at; any other alignment puts the pill at the left.
    const qreal left = align & Qt::AlignRight ? area.right() - width : area.left();
    const QRectF pill(left, area.center().y() - 11, width, 22);
    painter->setPen(Qt::NoPen);
    painter->setBrush(faded(color, 0.1));
    painter->drawRoundedRect(pill, 11, 11);
    // The icon is 12 high in a pill of 22, so 5 pixels above leave 5 below.
    painter->drawPixmap(QPointF(pill.left() + 9, pill.top() + 5),
                        iconOf(paid ? QStringLiteral("check_circle_rounded") : QStringLiteral("schedule_rounded"), 12, color));
    drawElided(painter, pill.adjusted(25, 0, -8, 0), Rules::statusLabel(status), Fonts::inter(10.5, QFont::Bold), color);
}

// Paints each table cell completely and never calls the base class, so the style's own text and
// selection don't appear. The model is only borrowed and has to outlive the painting.
class TableDelegate final : public QStyledItemDelegate
{
public:
    explicit TableDelegate(SalesModel *model)
        : model_(model)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The row number goes straight into the sales list. That holds only while the view shows
        // SalesModel itself; a sorting or filtering proxy in between would need its rows mapped
        // back first.
        const PaymentModel &sale = model_->sale(index.row());
        // The painter is shared with the other cells, so pen, brush and render hints have to be
        // put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        RowPaint::drawRule(painter, option.rect.bottomLeft(), option.rect.bottomRight(), divider);
        const QRectF area = QRectF(option.rect).adjusted(cellPadding, 0, -cellPadding, 0);
        const QFont body = Fonts::inter(12, QFont::Medium);
        switch (index.column()) {
        case SalesModel::order:
            // Two lines around the middle of the cell: the order takes 17 above the centre to 1
            // below it, the date 2 to 18 below.
            drawElided(painter, QRectF(area.left(), area.center().y() - 17, area.width(), 18), sale.orderRef,
                       monoFont(12), blue);
            drawElided(painter, QRectF(area.left(), area.center().y() + 2, area.width(), 16), sale.date(),
                       Fonts::inter(10.5, QFont::Medium), lightGrey);
            break;
        case SalesModel::student:
            drawElided(painter, area, sale.studentName, Fonts::inter(12, QFont::Bold), dark);
            break;
        case SalesModel::course:
            drawElided(painter, area, sale.courseTitle, body, slate);
            break;
        case SalesModel::gross:
            drawElided(painter, area, formatCurrency(sale.amount), Fonts::inter(12, QFont::DemiBold), slate);
            break;
        case SalesModel::cut:
            // The amount is stored without a sign; the minus is added for display, here and in
            // data().
            drawElided(painter, area, QStringLiteral("-") + formatCurrency(sale.adminAmount), Fonts::inter(12, QFont::DemiBold), red);
            break;
        case SalesModel::share:
            drawElided(painter, area, formatCurrency(sale.teacherAmount), Fonts::inter(12.5, QFont::ExtraBold), green);
            break;
        case SalesModel::status:
            drawBadge(painter, area, sale.payoutStatus, Qt::AlignLeft);
            break;
        case SalesModel::action: {
            const QRectF button(area.left(), area.center().y() - 16, 32, 32);
            // Follows the hover state the view gives the item, not whether the pointer is inside
            // the circle itself.
            if (option.state & QStyle::State_MouseOver) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(faded(blue, 0.08));
                painter->drawRoundedRect(button, 16, 16);
            }
            // An icon of 18 in a circle of 32 leaves 7 on each side.
            painter->drawPixmap(QPointF(button.left() + 7, button.top() + 7),
                                iconOf(QStringLiteral("receipt_long_rounded"), 18, blue));
            break;
        }
        default:
            break;
        }
        // Drawn last, so the cell's content can't cover the focus mark.
        TableOrBlocksView::paintFocus(painter, option, focusBlue);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Uses the column number as an index, so the model may not have more columns than there
        // are widths.
        return {minimumWidths[index.column()], SalesView::rowHeight};
    }

private:
    SalesModel *model_;
};

// Paints one sale as a block for the narrow form, with the lines stacked from the top. Padding,
// the four lines and their gaps need 14+24+6+18+4+18+8+18+14 = 124 pixels, and a payment reference
// adds 6+16 = 22. A change to these numbers has to be checked against entryHeight and
// referenceHeight.
class EntryDelegate final : public QStyledItemDelegate
{
public:
    explicit EntryDelegate(SalesModel *model)
        : model_(model)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const PaymentModel &sale = model_->sale(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, QColor(0xF8FAFC));
        // The line is drawn above a block and not below it, so the first one goes without and the
        // last has no line under it.
        if (index.row() > 0)
            RowPaint::drawRule(painter, option.rect.topLeft(), option.rect.topRight(), divider);
        const QRectF content = QRectF(option.rect).adjusted(16, 14, -16, -14);
        const QRectF head(content.left(), content.top(), content.width(), 24);
        drawBadge(painter, head, sale.payoutStatus, Qt::AlignRight);
        // The badge has its width first and the order number gets what remains, less a gap of 10.
        // In a head 300 wide with a badge of 86, 204 are left before the number is elided.
        drawElided(painter, head.adjusted(0, 0, -badgeWidth(sale.payoutStatus) - 10, 0), sale.orderRef, monoFont(12.5), blue);
        const QRectF course(content.left(), head.bottom() + 6, content.width(), 18);
        drawElided(painter, course, sale.courseTitle, Fonts::inter(12.5, QFont::Bold), dark);
        const QRectF student(content.left(), course.bottom() + 4, content.width(), 18);
        drawElided(painter, student, QStringLiteral("Student: ") + ServiceText::isolated(sale.studentName), Fonts::inter(11.5, QFont::Medium), grey);
        const QRectF money(content.left(), student.bottom() + 8, content.width(), 18);
        const QString shareText = QStringLiteral("Your Share: ") + formatCurrency(sale.teacherAmount);
        const QFont shareFont = Fonts::inter(12, QFont::ExtraBold);
        // The share has priority over the fee, but takes half the width at most. At 300 wide, a
        // text of 120 gets 122 and leaves 170 for the fee; a text of 200 is held to 150 and leaves
        // 142. The extra 2 keep rounding from eliding a text that fits.
        const qreal shareWidth = std::min<qreal>(RowPaint::textWidth(shareFont, shareText) + 2, money.width() / 2);
        drawElided(painter, money.adjusted(0, 0, -shareWidth - 8, 0), QStringLiteral("Fee: ") + formatCurrency(sale.amount),
                   Fonts::inter(11.5, QFont::DemiBold), slate);
        drawElided(painter, money.adjusted(money.width() - shareWidth, 0, 0, 0), shareText, shareFont, green, Qt::AlignRight);
        // The line exists only for a sale that has a reference. The two height calculations ask
        // the same function, so room is made exactly when the line is drawn.
        if (const std::optional<QString> reference = Rules::referenceLine(sale)) {
            const QRectF line(content.left(), money.bottom() + 6, content.width(), 16);
            drawElided(painter, line, *reference, monoFont(11, QFont::Normal), grey);
        }
        TableOrBlocksView::paintFocus(painter, option, focusBlue);
        painter->restore();
    }

    // Has to give the same height as SalesView::blockHeight for the same row, or blocks would
    // overlap or leave gaps.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool reference = Rules::referenceLine(model_->sale(index.row())).has_value();
        return {option.rect.width(), SalesView::entryHeight + (reference ? SalesView::referenceHeight : 0)};
    }

private:
    SalesModel *model_;
};

// The sizes handed to the base view. The minimum widths and the extra shares both go by column
// number, so they need one entry for each column.
TableOrBlocksLook salesLook()
{
    TableOrBlocksLook look;
    look.tableFrom = SalesView::tableFrom;
    look.rowHeight = SalesView::rowHeight;
    look.headerHeight = 44;
    look.blockHeight = SalesView::entryHeight;
    look.minimumWidths = QList<int>(std::begin(minimumWidths), std::end(minimumWidths));
    // The names and the course take the spare width.
    look.extraShares = {2, 3, 5, 0, 0, 0, 0, 0};
    return look;
}

} // namespace

// The list is moved in and not changed by the methods here, so rows and ids stay valid for the
// life of the model.
SalesModel::SalesModel(QList<PaymentModel> sales, QObject *parent)
    : QAbstractTableModel(parent)
    , sales_(std::move(sales))
{
}

int SalesModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows. Returning 0 for a valid parent keeps views from taking each cell
    // for the root of another table.
    return parent.isValid() ? 0 : int(sales_.size());
}

int SalesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnCount_);
}

QVariant SalesModel::data(const QModelIndex &index, int role) const
{
    // Covers the empty list as well, where any row number is already past the end.
    if (!index.isValid() || index.row() >= sales_.size())
        return {};
    const PaymentModel &sale = sales_.at(index.row());
    // Answered for every column, so a handler can take the id from whichever cell was clicked or
    // is current.
    if (role == idRole)
        return sale.id;
    if (role == Qt::ToolTipRole)
        return index.column() == action ? QVariant(QStringLiteral("View Payout Slip")) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case order:
        // A block in the list stands for the whole sale with a single index, so the order column
        // reads out all of it. The displayed text of the same column stays the plain order number.
        if (role == Qt::AccessibleTextRole) {
            QStringList parts{sale.orderRef, sale.date(), sale.studentName, sale.courseTitle,
                              QStringLiteral("Fee: ") + formatCurrency(sale.amount),
                              QStringLiteral("Your Share: ") + formatCurrency(sale.teacherAmount), Rules::statusLabel(sale.payoutStatus)};
            if (const std::optional<QString> reference = Rules::referenceLine(sale))
                parts << *reference;
            return parts.join(QStringLiteral(", "));
        }
        return sale.orderRef;
    case student:
        return sale.studentName;
    case course:
        return sale.courseTitle;
    case gross:
        return formatCurrency(sale.amount);
    case cut:
        return QStringLiteral("-") + formatCurrency(sale.adminAmount);
    case share:
        return formatCurrency(sale.teacherAmount);
    case status:
        return Rules::statusLabel(sale.payoutStatus);
    case action:
        // The table paints only an icon in this column, so this text is what tells a screen reader
        // what the cell does.
        return QStringLiteral("View Payout Slip");
    default:
        return {};
    }
}

QVariant SalesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const headings[columnCount_] = {"ORDER / DATE", "STUDENT", "COURSE", "GROSS FEE",
                                                       "PLATFORM CUT", "YOUR SHARE", "PAYOUT STATUS", "ACTION"};
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_)
        return {};
    if (role == Qt::DisplayRole)
        return QLatin1String(headings[section]);
    // The headings of the platform cut and the teacher's share have the colours of the amounts
    // beneath them, red and green; the others are grey.
    if (role == Qt::ForegroundRole) {
        if (section == cut)
            return QColor(red);
        if (section == share)
            return QColor(green);
        return QColor(grey);
    }
    return {};
}

// The model is made inside the base class call, before this class has members to hold it, and is
// then fetched back from the table. The cast is right only as long as the base sets that very
// model on the table, without a proxy.
SalesView::SalesView(QList<PaymentModel> sales, QWidget *parent)
    : TableOrBlocksView(new SalesModel(std::move(sales)), salesLook(), parent)
    , model_(static_cast<SalesModel *>(table()->model()))
{
    setObjectName(QStringLiteral("salesView"));
    table()->setObjectName(QStringLiteral("salesTable"));
    table()->setAccessibleName(QStringLiteral("Sales & Payout History"));
    // The heading colours come from the model: the style sheet leaves the text colour alone.
    table()->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #F8FAFC; border: none; border-bottom: 1px solid #E2E8F0; padding: 0 10px; }"));
    table()->setMouseTracking(true);
    // Tab leaves the rows; the arrows move inside them.
    table()->setTabKeyNavigation(false);
    blocks()->setTabKeyNavigation(false);
    blocks()->setObjectName(QStringLiteral("salesList"));
    blocks()->setAccessibleName(QStringLiteral("Sales & Payout History"));
    blocks()->setMouseTracking(true);
    blocks()->viewport()->setCursor(Qt::PointingHandCursor);
    setDelegates(new TableDelegate(model_), new EntryDelegate(model_));
    // Blocks with a payment reference are taller than those without, so one height can't be used
    // for all and blockHeight is needed for each row.
    setUniformBlocks(false);
    // That the action column opens the slip is stated in three places: here, in the click handler
    // below and in eventFilter. They have to change together, or mouse, keyboard and row actions
    // would disagree.
    RowActions::forView(table())->setOpens([](const QModelIndex &index) { return index.column() == SalesModel::action; });
    connect(table(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == SalesModel::action)
            Q_EMIT slipRequested(index.data(SalesModel::idRole).toString());
    });
    // A block has no separate action cell, so activating it anywhere asks for the slip.
    connect(blocks(), &RecordListView::rowActivated, this,
            [this](const QModelIndex &index) { Q_EMIT slipRequested(index.data(SalesModel::idRole).toString()); });
    // Key presses go to the view that has the focus and not to its viewport, so the filter is
    // installed on the views themselves.
    table()->installEventFilter(this);
    blocks()->installEventFilter(this);
}

// The height of one block, with room for the reference only when the sale has one. The row must
// exist in the model.
int SalesView::blockHeight(int row) const
{
    return entryHeight + (Rules::referenceLine(model_->sale(row)) ? referenceHeight : 0);
}

bool SalesView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == table() || watched == blocks())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex current = static_cast<QAbstractItemView *>(watched)->currentIndex();
        // In the list any current block opens its slip. In the table the current cell must be in
        // the action column: Enter on a student's name passes on to the base class and opens
        // nothing.
        const bool opens = watched == blocks() || current.column() == SalesModel::action;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && current.isValid() && opens) {
            Q_EMIT slipRequested(current.data(SalesModel::idRole).toString());
            // Marks the key as handled, so the view doesn't react to it as well.
            return true;
        }
    }
    // Everything else has to go on to the base class, or its own handling of the two views would
    // stop.
    return TableOrBlocksView::eventFilter(watched, event);
}

MetricCard::MetricCard(const Style &look, const QString &caption, const QString &value, const QString &line,
                       bool clickable, bool selected, QWidget *parent)
    : PaintedButton(parent)
    , caption_(caption)
    , selected_(selected)
{
    // A static local is initialised once, so the factory is installed with the first card and not
    // again for each further one. The comma expression is there only to give the variable a value.
    static const bool readsAsText = (QAccessible::installFactory(unclickableCardAccessible), true);
    Q_UNUSED(readsAsText);
    // Before anything that may have the card's accessible face made.
    setCheckable(clickable);
    // Has no effect on a card that isn't checkable. The frame doesn't depend on it, since painting
    // goes by selected_.
    setChecked(selected);
    setObjectName(QStringLiteral("earningsMetric"));
    setAccessibleName(caption + QStringLiteral(": ") + value);
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        // A card that only shows a figure is left out of the Tab order and lets mouse events
        // through to the widget behind it.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    ElidedLabel *title = elidedLabel(caption, Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.6), look.titleColor);
    title->setObjectName(QStringLiteral("metricCaption"));
    top->addWidget(title, 1, Qt::AlignVCenter);
    top->addWidget(iconTile(look.icon, 32, 17, look.tileFill, look.iconColor, 9), 0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addSpacing(10);
    // Caption and line may be elided, but the amount is a plain label, so it isn't shortened with
    // dots. value() reads it back from here.
    value_ = plainLabel(value, Fonts::outfit(26, QFont::Black), look.valueColor);
    value_->setObjectName(QStringLiteral("metricValue"));
    column->addWidget(value_);
    column->addSpacing(6);
    ElidedLabel *under = elidedLabel(line, Fonts::inter(11, QFont::Bold), look.lineColor);
    under->setObjectName(QStringLiteral("metricLine"));
    column->addWidget(under);
    // The height is fixed to the size hint, so spare height in the grid doesn't stretch the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString MetricCard::value() const
{
    return value_->text();
}

// The width is a constant and not taken from the contents, so a long amount doesn't make one card
// ask for more room than the others. Only the height comes from the layout.
QSize MetricCard::sizeHint() const
{
    return {220, layout()->sizeHint().height()};
}

QSize MetricCard::minimumSizeHint() const
{
    return {120, layout()->sizeHint().height()};
}

void MetricCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = selected_ ? 1.8 : 1;
    // Half the line's width on each side keeps the stroke inside the widget: 0.9 for a selected
    // card, 0.5 for the others.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    // Goes by selected_, which is set in the constructor, and not by the checked state. A click
    // toggles the latter, but the frame stays as it is until a new page brings new cards.
    painter.setPen(QPen(selected_ ? blue : QColor(0xE2E8F0), line));
    painter.setBrush(selected_ ? QColor(0xF8FAFC) : QColor(Qt::white));
    painter.drawRoundedRect(box, 18, 18);
    paintFocusRing(painter, QRectF(rect()), 18, blue);
}

FilterChip::FilterChip(const QString &label, const QString &value, bool chosen, QWidget *parent)
    : PaintedButton(parent)
    , label_(label)
    , value_(value)
{
    setObjectName(QStringLiteral("earningsChip"));
    setAccessibleName(label);
    setCheckable(true);
    setChecked(chosen);
    setCursor(Qt::PointingHandCursor);
    // A chip keeps exactly the size from sizeHint; where space runs short the strip around the
    // chips has to give, not the chips.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FilterChip::sizeHint() const
{
    // Measured in the heavier font even for a chip that isn't chosen, so the width is the same in
    // both states and the row doesn't shift. The 28 leave 14 on each side of the text.
    return {QFontMetrics(Fonts::inter(11.5, QFont::ExtraBold)).horizontalAdvance(label_) + 28, 32};
}

void FilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Unlike the metric card, the chip paints its live checked state, so a click shows at once,
    // before the new page arrives.
    const bool chosen = isChecked();
    painter.setPen(Qt::NoPen);
    painter.setBrush(chosen ? blue : QColor(0xF1F5F9));
    // A radius of half the height makes the ends round: 16 at the usual height of 32.
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.setPen(chosen ? QColor(Qt::white) : grey);
    painter.setFont(Fonts::inter(11.5, chosen ? QFont::ExtraBold : QFont::Bold));
    painter.drawText(rect(), Qt::AlignCenter, label_);
    // The ring is light blue on a chosen chip, because the normal blue would vanish against the
    // filling of the same colour.
    paintFocusRing(painter, QRectF(rect()), height() / 2.0, chosen ? QColor(0x93C5FD) : blue);
}

} // namespace TeacherEarningsViews
