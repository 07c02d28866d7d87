/*
 * Shows a student's doubts as a flat list of custom painted rows. The model keeps its own copy of
 * the doubts and the id of the marked one; the delegate reads the whole Doubt from the model
 * instead of going through roles, while data() serves accessibility, tooltips and the id. The view
 * owns both and turns an activated row into a chosen() signal carrying the doubt's id. It doesn't
 * move the mark itself: that changes only through setDoubts() or setMarked().
 */
#include "screens/student/doubt_list_view.h"

#include "screens/student/student_doubts_rules.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/row_paint.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor brandBlue(0x1754F7);
const QColor ink(0x0F172A);
const QColor slate(0x64748B);
const QColor faint(0x94A3B8);
const QColor line(0xF1F5F9);
const QColor markedFill(0xEFF6FF);
const QColor hoverFill(0xF8FAFC);
const QColor chipFill(0xEEF2FF);
const QColor chipText(0x4338CA);

// Narrow rows can leave less than nothing for a text once its neighbours are subtracted, so the
// width is held at zero or more.
QString elide(const QString &text, const QFont &font, int width)
{
    return RowPaint::elidedText(font, displayText(text), qMax(0, width));
}

} // namespace

DoubtListModel::DoubtListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void DoubtListModel::setDoubts(const QList<Doubt> &doubts, const std::optional<QString> &marked)
{
    // The rows and the mark change inside one reset, so a view never paints new rows with the old
    // mark. A reset also drops the view's current row and selection.
    beginResetModel();
    doubts_ = doubts;
    marked_ = marked;
    endResetModel();
}

void DoubtListModel::setMarked(const std::optional<QString> &marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    // The row losing the mark and the row gaining it both need repainting. Neither is looked up by
    // id, so the whole range is announced. An empty list is skipped because its last row would be
    // -1.
    if (!doubts_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(doubts_.size()) - 1));
}

int DoubtListModel::rowCount(const QModelIndex &parent) const
{
    // A row has no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(doubts_.size());
}

QVariant DoubtListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= doubts_.size())
        return {};
    const Doubt &doubt = doubts_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return doubt.teacherName;
    case Qt::AccessibleTextRole:
        return doubt.teacherName + QStringLiteral(", ") + doubt.courseTitle;
    // The row is painted rather than built of labels, so a screen reader learns the snippet, count
    // and status only from here.
    case Qt::AccessibleDescriptionRole:
        return DoubtsRules::rowSnippet(doubt) + QStringLiteral(", ") + DoubtsRules::messageCount(doubt.totalMessagesCount)
               + QStringLiteral(", ") + DoubtsRules::statusLook(doubt.status).label;
    case Qt::ToolTipRole:
        return ServiceText::plainTip(doubt.subject);
    case idRole:
        return doubt.id;
    default:
        return {};
    }
}

QSize DoubtRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The height is fixed because paint() places everything at set offsets from the top: the
    // lowest texts start at 80 and are 16 tall, ending at 96 of the 104.
    return {option.rect.width(), rowHeight};
}

void DoubtRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Painting needs doubtAt() and marked(), so the view must hold a DoubtListModel directly. With
    // a proxy model in between the cast gives null and the row stays blank.
    const auto *model = qobject_cast<const DoubtListModel *>(index.model());
    if (!model)
        return;
    const Doubt &doubt = model->doubtAt(index.row());
    // An unset mark equals no id, so then no row is marked.
    const bool marked = model->marked() == doubt.id;
    const QRect box = option.rect;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    // The painter is shared with the rows painted after this one, so its pen, brush, font and
    // hints are restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (marked)
        painter->fillRect(box, markedFill);
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(box, hoverFill);
    if (marked)
        painter->fillRect(QRect(box.left(), box.top(), 4, box.height()), brandBlue);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(QColor(0x93C5FD), 2));
        painter->setBrush(Qt::NoBrush);
        // A pen 2 wide straddles its path, so insetting by 1 keeps the whole ring inside the row.
        painter->drawRect(QRectF(box).adjusted(1, 1, -1, -1));
    }
    // Filling the separator uses no pen; the avatar's circle does, and would otherwise be outlined
    // in the focus ring's colour.
    painter->setPen(Qt::NoPen);
    painter->fillRect(QRect(box.left() + 16, box.bottom(), box.width() - 16, 1), line);

    // The avatar.
    const int left = box.left() + 16;
    const QRect avatar(left, box.top() + 14, 40, 40);
    painter->setBrush(marked ? brandBlue : QColor(0xDBEAFE));
    painter->drawEllipse(avatar);
    painter->setFont(Fonts::inter(16, QFont::ExtraBold));
    painter->setPen(marked ? Qt::white : brandBlue);
    RowPaint::drawText(painter, avatar, Qt::AlignCenter, DoubtsRules::teacherInitial(doubt.teacherName));

    // QRect::right() is the last pixel inside, so 13 leaves a gap of 12. For a row at 0 and 360
    // wide, the avatar ends at 55, the text starts at 68, right is 345 and width is 277.
    const int textLeft = avatar.right() + 13;
    const int right = box.right() - 14;
    const int width = right - textLeft;

    // The name and, at the right, how long ago the doubt last moved.
    const QFont timeFont = Fonts::inter(11, QFont::DemiBold);
    const QString when = timeAgo(DoubtsRules::lastMoved(doubt));
    // The time is measured first and kept whole; the name is elided to what remains less a gap of
    // 8. Of 277 with a time 50 wide, the name gets 219.
    const int whenWidth = qRound(RowPaint::textWidth(timeFont, when));
    painter->setFont(timeFont);
    painter->setPen(faint);
    RowPaint::drawText(painter, QRect(right - whenWidth, box.top() + 12, whenWidth, 20), Qt::AlignRight | Qt::AlignVCenter, when);
    const QFont nameFont = Fonts::inter(13.5, QFont::ExtraBold);
    painter->setFont(nameFont);
    painter->setPen(ink);
    RowPaint::drawText(painter, QRect(textLeft, box.top() + 12, width - whenWidth - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       elide(doubt.teacherName, nameFont, width - whenWidth - 8));

    // The course in a small chip.
    const QFont chipFont = Fonts::inter(10.5, QFont::Bold);
    const QString course = elide(doubt.courseTitle, chipFont, width - 16);
    // The 16 taken off before eliding comes back here as 8 of padding on either side, so the chip
    // hugs a short title and a long one stays within the text column.
    const int chipWidth = qRound(RowPaint::textWidth(chipFont, course)) + 16;
    const QRectF chip(textLeft, box.top() + 36, chipWidth, 20);
    painter->setPen(Qt::NoPen);
    painter->setBrush(chipFill);
    painter->drawRoundedRect(chip, 6, 6);
    painter->setFont(chipFont);
    painter->setPen(chipText);
    RowPaint::drawText(painter, chip, Qt::AlignCenter, course);

    // The last message, else the subject.
    const QFont snippetFont = Fonts::inter(12, QFont::Medium);
    painter->setFont(snippetFont);
    painter->setPen(slate);
    // Line breaks in a message are folded into single spaces first, as the snippet has just one
    // line.
    RowPaint::drawText(painter, QRect(textLeft, box.top() + 60, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       elide(DoubtsRules::rowSnippet(doubt).simplified(), snippetFont, width));

    // The message count and the status.
    const QFont countFont = Fonts::inter(10.5, QFont::DemiBold);
    painter->setFont(countFont);
    painter->setPen(faint);
    RowPaint::drawText(painter, QRect(textLeft, box.top() + 80, width / 2, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       DoubtsRules::messageCount(doubt.totalMessagesCount));
    const DoubtsRules::StatusLook look = DoubtsRules::statusLook(doubt.status);
    const QFont statusFont = Fonts::inter(10.5, QFont::ExtraBold);
    const int labelWidth = qRound(RowPaint::textWidth(statusFont, look.label));
    const int iconSize = look.icon == QLatin1String("circle") ? 8 : 13;
    // The status is laid out backwards from the right edge: icon, a gap of 4, label. A label 50
    // wide takes 62 with the circle and 67 with another icon.
    const int statusWidth = labelWidth + iconSize + 4;
    const int statusLeft = right - statusWidth;
    // Row offset 88 is the middle of the label's band from 80 to 96, so either icon size is
    // centred on the text.
    painter->drawPixmap(QPoint(statusLeft, box.top() + 88 - iconSize / 2), Icons::pixmap(look.icon, look.color, iconSize, ratio));
    painter->setFont(statusFont);
    painter->setPen(look.color);
    // The extra pixel makes up for a label width that was rounded down.
    RowPaint::drawText(painter, QRect(statusLeft + iconSize + 4, box.top() + 80, labelWidth + 1, 16),
                       Qt::AlignLeft | Qt::AlignVCenter, look.label);
    painter->restore();
}

DoubtListView::DoubtListView(QWidget *parent)
    : RecordListView(parent)
    , model_(new DoubtListModel(this))
{
    setItemDelegate(new DoubtRowDelegate(this));
    // setModel() takes no ownership; the model lives as long as the view because it was created as
    // its child.
    setModel(model_);
    // The list fills its pane, which has a height of its own.
    setFollowsRows(false);
    setUpClickableRows(this);
    setAccessibleName(QStringLiteral("Doubts & Conversations"));
    // The id is sent rather than the row number, so it still names the same doubt after the rows
    // are replaced.
    connect(this, &RecordListView::rowActivated, this,
            [this](const QModelIndex &index) { Q_EMIT chosen(index.data(DoubtListModel::idRole).toString()); });
}
