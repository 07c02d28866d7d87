/*
 * Shows student enrollments either as a table or as stacked blocks, both painted from one model.
 * The view hands the base class the model and a set of measures, then gives it one delegate for
 * each form. The delegates read whole entries straight from the model and share the helpers for
 * avatar, progress bar, status pill and mobile pill, so both forms look alike. The model's own
 * texts serve other readers such as assistive tools, so a change of wording may be needed both
 * there and in the painting.
 */
#include "screens/teacher/teacher_roster_view.h"

#include "screens/teacher/teacher_students_rules.h"
#include "theme/fonts.h"
#include "widgets/record_list_view.h"
#include "widgets/row_paint.h"
#include "widgets/view_helpers.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Rules = TeacherStudentsRules;

namespace {

const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor divider(0xEEF2F6);
const QColor accent(0x1754F7);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor track(0xE2E8F0);
const QColor pillGrey(0xF1F5F9);

// Inset on the left and right of a table cell; the blocks use 16 on all sides instead.
constexpr int cellPadding = 10;
// Narrowest width of each column; a wider card gives the rest to the texts.
constexpr int minimumWidths[RosterModel::columnCount_] = {210, 220, 150, 150, 120, 130};

using TableOrBlocksPaint::drawElided;
using TableOrBlocksPaint::monoFont;

void drawAvatar(QPainter *painter, const QRectF &circle, const QString &initial)
{
    // The key carries the initial because that is what differs between avatars of one size;
    // without it, one student's letter could stand for another's.
    const QString key = QStringLiteral("roster avatar ") + initial;
    RowPaint::drawKept(painter, circle, Qt::transparent, key, [&](QPainter *onto, const QRectF &shape) {
        onto->setPen(Qt::NoPen);
        onto->setBrush(accent);
        onto->drawEllipse(shape);
        onto->setPen(Qt::white);
        // The letter scales with the circle: 12.8 for the table's 32 and 14.4 for the block's 36.
        onto->setFont(Fonts::inter(shape.width() * 0.4, QFont::Bold));
        RowPaint::drawText(onto, shape, Qt::AlignCenter, initial);
    });
}

// Paints the full track first and the filled part over it. It leaves the pen and brush changed, so
// callers save and restore the painter around it.
void drawBar(QPainter *painter, const QRectF &box, double progress)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(track);
    painter->drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const double value = Rules::barValue(progress);
    // With nothing to fill, the track stands alone; a rounded rectangle of no width is not
    // attempted.
    if (value <= 0)
        return;
    painter->setBrush(Rules::complete(progress) ? green : accent);
    // A box 110 wide at a value of 0.5 gets a fill of 55, rounded like the track.
    painter->drawRoundedRect(QRectF(box.left(), box.top(), box.width() * value, box.height()), box.height() / 2, box.height() / 2);
}

// Returns the pill's width.
qreal drawStatus(QPainter *painter, const QRectF &area, const QString &status, Qt::Alignment align)
{
    // Two looks only: whatever does not count as active is painted red, under the label the rules
    // give it.
    const bool active = Rules::isActive(status);
    const QColor color = active ? green : red;
    const QString text = Rules::statusLabel(status);
    const QFont font = Fonts::inter(10.5, QFont::ExtraBold);
    // Ten pixels of padding on each side of the text.
    const qreal width = qRound(RowPaint::textWidth(font, text)) + 20;
    // For a right-aligned pill the left edge is worked back from the area's end: a pill of 70 in
    // an area from 0 to 300 starts at 230.
    const qreal left = align & Qt::AlignRight ? area.right() - width : area.left();
    const QRectF pill(left, area.center().y() - 11, width, 22);
    // Both colour and text are in the key, so pills that differ in either are kept apart.
    const QString key = QStringLiteral("roster status %1 %2").arg(color.name(), text);
    // The drawing goes to the painter and shape passed in, not to the outer ones, which need not
    // be the same.
    RowPaint::drawKept(painter, pill, Qt::transparent, key, [&](QPainter *onto, const QRectF &shape) {
        onto->setPen(Qt::NoPen);
        onto->setBrush(active ? QColor(0xDCFCE7) : QColor(0xFEE2E2));
        onto->drawRoundedRect(shape, 11, 11);
        onto->setPen(color);
        onto->setFont(font);
        RowPaint::drawText(onto, shape, Qt::AlignCenter, text);
    });
    // The block layout needs the width to stop the name short of the pill.
    return width;
}

void drawMobile(QPainter *painter, const QRectF &area, const QString &mobile)
{
    const QString text = Rules::mobileText(mobile);
    const QFont font = monoFont(11);
    // Of the 36 added, 25 lie before the text (9 of padding, the 12 icon and a gap of 4) and 9
    // after it; the last 2 are slack against needless cutting. A text of 80.3 gives a pill of 117
    // and a text box of 83. In a narrower area the pill stops at the area's width and the text is
    // cut.
    const qreal width = std::min<qreal>(std::ceil(RowPaint::textWidth(font, text)) + 36, area.width());
    const QRectF pill(area.left(), area.center().y() - 12, width, 24);
    painter->setPen(Qt::NoPen);
    painter->setBrush(pillGrey);
    painter->drawRoundedRect(pill, 12, 12);
    painter->drawPixmap(QPointF(pill.left() + 9, pill.top() + 6), iconOf(QStringLiteral("shield_outlined"), 12, grey));
    drawElided(painter, pill.adjusted(25, 0, -9, 0), text, font, slate);
}

// Paints one cell of the table form. It holds the model without owning it and looks entries up by
// row, so the indexes it is given must be that model's own.
class TableDelegate final : public QStyledItemDelegate
{
public:
    TableDelegate(RosterModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const StudentRosterEntry &entry = model_->entry(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Drawn before the cell's padding is taken off, so the line runs unbroken along the row.
        RowPaint::drawRule(painter, option.rect.bottomLeft(), option.rect.bottomRight(), divider);
        const QRectF area = QRectF(option.rect).adjusted(cellPadding, 0, -cellPadding, 0);
        switch (index.column()) {
        case RosterModel::student:
            drawAvatar(painter, QRectF(area.left(), area.center().y() - 16, 32, 32), Rules::initial(entry.name));
            // The name begins after the 32-wide avatar and a gap of 10.
            drawElided(painter, area.adjusted(42, 0, 0, 0), entry.name, Fonts::inter(12.5, QFont::ExtraBold), dark);
            break;
        case RosterModel::course:
            drawElided(painter, area, entry.courseTitle, Fonts::inter(12, QFont::Medium), slate);
            break;
        case RosterModel::progress: {
            // The bar and its text stop at 110 even when the column is wider, and shrink with a
            // narrower one.
            const QRectF column(area.left(), area.top(), std::min<qreal>(110, area.width()), area.height());
            // The text runs from 16 above the centre to 2 below it, and the bar from 6 to 11
            // below, which leaves a gap of 4.
            drawElided(painter, QRectF(column.left(), column.center().y() - 16, column.width(), 18),
                       QString::number(Rules::percentage(entry.progress)) + QStringLiteral("% completed"),
                       Fonts::inter(10.5, QFont::Bold), slate);
            drawBar(painter, QRectF(column.left(), column.center().y() + 6, column.width(), 5), entry.progress);
            break;
        }
        case RosterModel::mobile:
            drawMobile(painter, area, entry.mobile);
            break;
        case RosterModel::enrolled:
            drawElided(painter, area, Rules::enrolledDate(entry), Fonts::inter(11.5, QFont::Medium), grey);
            break;
        case RosterModel::status:
            drawStatus(painter, area, entry.status, Qt::AlignLeft);
            break;
        default:
            break;
        }
        // Asked for in one column only, so a focused row is marked once and not in each cell.
        if (index.column() == RosterModel::student)
            TableOrBlocksView::paintFocus(painter, option, QColor(0x93C5FD));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return {minimumWidths[index.column()], TeacherRosterView::rowHeight};
    }

private:
    RosterModel *model_;
};

// Paints a whole enrollment as one block, from top to bottom: avatar, name and status, then
// course, progress, and last the mobile number with the enrolled date. Only the index's row
// matters here.
class BlockDelegate final : public QStyledItemDelegate
{
public:
    BlockDelegate(RosterModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const StudentRosterEntry &entry = model_->entry(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The rule lies above each block but the first, so it separates blocks without doubling
        // the card's top edge.
        if (index.row() > 0)
            RowPaint::drawRule(painter, option.rect.topLeft(), option.rect.topRight(), divider);
        // The lines below take 36, 18, 16 and 24 with gaps of 10, 8 and 10, which is 122, or 154
        // with this padding. A block height under that would push the last line out of the block.
        const QRectF content = QRectF(option.rect).adjusted(16, 16, -16, -16);
        const QRectF head(content.left(), content.top(), content.width(), 36);
        drawAvatar(painter, QRectF(head.left(), head.top(), 36, 36), Rules::initial(entry.name));
        // The pill comes before the name because its width, which varies with the label, sets
        // where the name has to end.
        const qreal pillWidth = drawStatus(painter, head, entry.status, Qt::AlignRight);
        drawElided(painter, head.adjusted(46, 0, -pillWidth - 10, 0), entry.name, Fonts::inter(13.5, QFont::ExtraBold), dark);
        const QRectF course(content.left(), head.bottom() + 10, content.width(), 18);
        drawElided(painter, course, entry.courseTitle, Fonts::inter(12, QFont::Medium), slate);
        const QRectF progress(content.left(), course.bottom() + 8, content.width(), 16);
        const QString percent = QString::number(Rules::percentage(entry.progress)) + QStringLiteral("%");
        const QFont percentFont = Fonts::inter(11, QFont::ExtraBold);
        // The percentage is measured first and the bar gets what remains. With 268 of content and
        // a text of 30, 40 are set aside and the bar is 228 long, ending 10 before the text.
        const qreal percentWidth = qRound(RowPaint::textWidth(percentFont, percent)) + 10;
        drawBar(painter, QRectF(progress.left(), progress.center().y() - 2.5, progress.width() - percentWidth, 5), entry.progress);
        drawElided(painter, progress, percent, percentFont, slate, Qt::AlignRight);
        const QRectF bottom(content.left(), progress.bottom() + 10, content.width(), 24);
        // The last line is split six to four, so a long number is cut inside its pill before it
        // can run into the date.
        drawMobile(painter, QRectF(bottom.left(), bottom.top(), bottom.width() * 0.6, bottom.height()), entry.mobile);
        drawElided(painter, bottom.adjusted(bottom.width() * 0.6, 0, 0, 0), Rules::enrolledDate(entry),
                   Fonts::inter(11.5, QFont::Medium), grey, Qt::AlignRight);
        TableOrBlocksView::paintFocus(painter, option, QColor(0x93C5FD));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {300, TeacherRosterView::blockHeight};
    }

private:
    RosterModel *model_;
};

} // namespace

RosterModel::RosterModel(QList<StudentRosterEntry> entries, QObject *parent)
    : QAbstractTableModel(parent)
    , entries_(std::move(entries))
{
}

int RosterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

int RosterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnCount_);
}

// Answers only the display and accessible roles; the table delegate paints its wording on its own,
// so the two must be kept in step.
QVariant RosterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const StudentRosterEntry &entry = entries_.at(index.row());
    const QString percent = QString::number(Rules::percentage(entry.progress)) + QStringLiteral("% completed");
    switch (index.column()) {
    case student:
        // For assistive tools the first column reads out the entire enrollment, in column order;
        // the remaining columns give their own text under both roles.
        if (role == Qt::AccessibleTextRole)
            return QStringList{entry.name, entry.courseTitle, percent, Rules::mobileText(entry.mobile),
                               Rules::enrolledDate(entry), Rules::statusLabel(entry.status)}
                .join(QStringLiteral(", "));
        return entry.name;
    case course:
        return entry.courseTitle;
    case progress:
        return percent;
    case mobile:
        return Rules::mobileText(entry.mobile);
    case enrolled:
        return Rules::enrolledDate(entry);
    case status:
        return Rules::statusLabel(entry.status);
    default:
        return {};
    }
}

QVariant RosterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In the order of the model's columns; a section outside them is turned away before the array
    // is read.
    static const char *const headings[columnCount_] = {"STUDENT", "ENROLLED COURSE", "LEARNING PROGRESS",
                                                       "MOBILE", "ENROLLED DATE", "STATUS"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount_)
        return QLatin1String(headings[section]);
    return {};
}

namespace {

// Gathers the measures the base class lays out by. The lists of widths and shares go by column
// position, so a new or moved column must be changed in each of them.
TableOrBlocksLook rosterLook()
{
    TableOrBlocksLook look;
    look.tableFrom = TeacherRosterView::tableFrom;
    look.rowHeight = TeacherRosterView::rowHeight;
    look.headerHeight = TeacherRosterView::headerHeight;
    look.blockHeight = TeacherRosterView::blockHeight;
    // These come to 980. A table 1080 wide has 100 to spare, which the shares below split into 40
    // for the name and 60 for the course.
    look.minimumWidths = QList<int>(std::begin(minimumWidths), std::end(minimumWidths));
    // The name and the course take the spare width, four parts to six, and
    // give way, cut shorter, when the card is narrower than the columns.
    look.extraShares = {4, 6, 0, 0, 0, 0};
    // Floors for the first two columns only: from 210 and 220 they can give up 60 and 80, which
    // brings the 980 down to 840.
    look.narrowestWidths = {150, 140};
    return look;
}

} // namespace

// The model is created inside the call to the base constructor, before any member exists, and is
// fetched back from the table afterwards. The cast holds only while the base sets that very model
// on the table, with no proxy in between.
TeacherRosterView::TeacherRosterView(QList<StudentRosterEntry> entries, QWidget *parent)
    : TableOrBlocksView(new RosterModel(std::move(entries)), rosterLook(), parent)
    , model_(static_cast<RosterModel *>(table()->model()))
{
    setObjectName(QStringLiteral("rosterView"));
    table()->setObjectName(QStringLiteral("rosterTable"));
    table()->setAccessibleName(QStringLiteral("Student enrollments"));
    blocks()->setObjectName(QStringLiteral("rosterBlocks"));
    blocks()->setAccessibleName(QStringLiteral("Student enrollments"));
    // The delegates can be made only here, once the model pointer they keep has been set.
    setDelegates(new TableDelegate(model_, nullptr), new BlockDelegate(model_, nullptr));
}
