/*
 * Shows messages as bubbles in a list, with the model holding the entries, the delegate measuring
 * and painting them, and the view joining the two. Both sizeHint() and paint() take their
 * positions from geometryOf(), so the height reserved for a row matches what is drawn in it.
 * Measured heights are cached by row and width, and the view has the delegate forget them before
 * the entries or the width change.
 */
#include "screens/teacher/teacher_messages_bubbles.h"

#include "screens/teacher/teacher_messages_painting.h"
#include "screens/teacher/teacher_messages_views.h"
#include "theme/fonts.h"
#include "widgets/row_actions.h"
#include "widgets/service_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace TeacherMessagesViews {

using namespace TeacherMessagesPainting;

namespace {

const QColor tickGreen(0x6EE7B7);

const QFont &messageFont()
{
    static const QFont font = Fonts::inter(12.5, QFont::Medium);
    return font;
}

qreal lineHeight()
{
    return Fonts::pixelSize(messageFont()) * 1.45;
}

// The width is that of the widest wrapped line, not the width offered, which lets a short message
// have a narrow bubble. The height counts whole message lines.
struct Wrapped
{
    qreal width = 0;
    qreal height = 0;
};

// Lays the text out at the width with the message line height.
Wrapped layOut(QTextLayout &layout, qreal width)
{
    QTextOption option;
    // A word longer than the line, such as a long link, is broken inside instead of running out of
    // the bubble.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(messageFont());
    Wrapped wrapped;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Centres the font's own line in the fixed line height: with 20 for the message line and
        // 16 for the font's, the text starts 2 lower.
        line.setPosition(QPointF(0, wrapped.height + (lineHeight() - line.height()) / 2));
        wrapped.height += lineHeight();
        wrapped.width = qMax(wrapped.width, line.naturalTextWidth());
    }
    layout.endLayout();
    return wrapped;
}

// Where the parts of one entry stand at a row width.
struct EntryGeometry
{
    QRectF caption;
    QRectF bubble;
    qreal textTop = 0;
    qreal textWidth = 0;
    qreal total = 0;
};

constexpr int sidePadding = 18;
constexpr int captionHeight = 14;
constexpr int bubblePadX = 14;
constexpr int bubblePadY = 10;
constexpr int tagHeight = 18;
constexpr int dateHeight = 13;

QFont captionFont()
{
    return Fonts::inter(9.5, QFont::DemiBold);
}

QFont tagFont()
{
    return Fonts::inter(9.5, QFont::Bold);
}

QFont dateFont()
{
    return Fonts::inter(9.5, QFont::Medium);
}

QFont topicFont()
{
    return Fonts::inter(12, QFont::ExtraBold);
}

QString questionTopic(const MessageEntry &entry)
{
    return QStringLiteral("Topic: ") + ServiceText::isolated(entry.topic);
}

// The room above the text inside the bubble: a tag, or the question's topic line and divider.
qreal headRoom(const MessageEntry &entry)
{
    if (entry.topic.isEmpty())
        return 0;
    if (entry.kind == MessageEntry::Kind::question)
        return 18 + 8 + 1 + 8;
    return tagHeight + 5;
}

// The width the head needs to be shown in full. The 14 is the tag's padding on both sides
// together, and paint() takes the same 14 off before it elides the tag.
qreal headWidth(const MessageEntry &entry)
{
    if (entry.topic.isEmpty())
        return 0;
    if (entry.kind == MessageEntry::Kind::question)
        return advance(topicFont(), questionTopic(entry));
    return advance(tagFont(), entry.topic) + 14;
}

qreal dateRowWidth(const MessageEntry &entry)
{
    // The tick takes 17: the 13 wide icon and a gap of 4, as in paint().
    return advance(dateFont(), entry.date) + (entry.tick == MessageEntry::Tick::none ? 0 : 17);
}

// Measures one entry in the given row; of the row it uses the position and width, not the height.
// A caller that goes on to draw passes its layout and gets it back filled with the wrapped lines,
// while one that needs just the size passes null and a local layout is used. For a text of height
// H without a topic the total is 18 + (20 + H + 5 + 13) + 12 = H + 68, or H + 70 for a question.
EntryGeometry geometryOf(const MessageEntry &entry, const QRect &row, QTextLayout *layout)
{
    const bool question = entry.kind == MessageEntry::Kind::question;
    const qreal room = row.width() - 2 * sidePadding;
    const qreal widest = qMin<qreal>(question ? MessageRowDelegate::questionWidth : MessageRowDelegate::bubbleWidth, room);
    // The floor of 40 keeps the line width positive when the row is narrower than its paddings.
    const qreal textRoom = qMax<qreal>(40, widest - 2 * bubblePadX);
    QTextLayout own(entry.text);
    QTextLayout &shown = layout ? *layout : own;
    shown.setText(entry.text);
    const Wrapped wrapped = layOut(shown, textRoom);
    const qreal inner = std::max({wrapped.width, headWidth(entry), dateRowWidth(entry)});
    // A question takes the full width, other bubbles shrink to their widest part. The extra 1
    // makes up for paint() cutting the room to an integer: a tag text 40.6 wide gets int(41.6) =
    // 41 and still fits, where 40 would elide it.
    const qreal bubbleWidth = question ? widest : qMin(widest, inner + 2 * bubblePadX + 1);
    const qreal bubbleHeight = bubblePadY * 2 + headRoom(entry) + wrapped.height + 5 + dateHeight;

    EntryGeometry geometry;
    // QRect::right() is the last pixel inside, hence the + 1. In a row from 0 that is 300 wide,
    // right() is 299 and an own bubble ends at 300 - 18 = 282.
    const qreal left = entry.own ? row.right() + 1 - sidePadding - bubbleWidth : row.left() + sidePadding;
    geometry.caption = QRectF(left, row.top(), bubbleWidth, captionHeight);
    geometry.bubble = QRectF(left, row.top() + captionHeight + 4, bubbleWidth, bubbleHeight);
    geometry.textTop = geometry.bubble.top() + bubblePadY + headRoom(entry);
    geometry.textWidth = textRoom;
    geometry.total = captionHeight + 4 + bubbleHeight + (question ? 14 : 12);
    return geometry;
}

// A rounded rectangle whose bottom corner on the sender's side is sharper.
QPainterPath bubblePath(const QRectF &box, bool own, bool question)
{
    // The path runs clockwise from the top left. arcTo counts angles counterclockwise, so each
    // corner sweeps by -90. An own bubble gets the radius of 4 at the bottom right, another's at
    // the bottom left, and a question keeps 14 at all four corners.
    const qreal big = 14;
    const qreal small = question ? big : 4;
    const qreal bottomLeft = own ? big : small;
    const qreal bottomRight = own ? small : big;
    QPainterPath path;
    path.moveTo(box.left() + big, box.top());
    path.lineTo(box.right() - big, box.top());
    path.arcTo(QRectF(box.right() - 2 * big, box.top(), 2 * big, 2 * big), 90, -90);
    path.lineTo(box.right(), box.bottom() - bottomRight);
    path.arcTo(QRectF(box.right() - 2 * bottomRight, box.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
    path.lineTo(box.left() + bottomLeft, box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.lineTo(box.left(), box.top() + big);
    path.arcTo(QRectF(box.left(), box.top(), 2 * big, 2 * big), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

MessageListModel::MessageListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void MessageListModel::setEntries(QList<MessageEntry> entries)
{
    // The whole list is replaced, so a reset is announced and indexes kept from before are no
    // longer valid.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : int(entries_.size());
}

Qt::ItemFlags MessageListModel::flags(const QModelIndex &index) const
{
    // Entries are enabled but not selectable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// Joins the entry into one line of text, since the bubble itself is just painted. The tick icon
// becomes a word, so an entry may read "You, Hello, 10:15, Read". An empty topic is left out, so
// no stray comma appears.
QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const MessageEntry &entry = entries_.at(index.row());
    QStringList parts{entry.caption};
    if (!entry.topic.isEmpty())
        parts << (entry.kind == MessageEntry::Kind::question ? questionTopic(entry) : entry.topic);
    parts << entry.text << entry.date;
    if (entry.tick == MessageEntry::Tick::twice)
        parts << QStringLiteral("Read");
    else if (entry.tick == MessageEntry::Tick::single)
        parts << QStringLiteral("Sent");
    return parts.join(QStringLiteral(", "));
}

QSize MessageRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const MessageListModel *>(index.model());
    if (!model)
        return {};
    // The width comes from the option if it has one, then from the widget, and last from a full
    // bubble with its side paddings.
    const int width = option.rect.width() > 0 ? option.rect.width()
                                              : (option.widget ? option.widget->width() : bubbleWidth + 2 * sidePadding);
    // A cached height counts just for the width it was measured at; at another width the row is
    // measured again and its record overwritten. The entry's text is not part of the key.
    const auto known = heights_.constFind(index.row());
    if (known != heights_.constEnd() && known->first == width)
        return {width, known->second};
    // The height of 100 is a filler, as geometryOf() does not read it.
    const EntryGeometry geometry = geometryOf(model->entryAt(index.row()), QRect(0, 0, width, 100), nullptr);
    // Rounded up, so that a fraction of a pixel is not cut off the row.
    const int height = int(std::ceil(geometry.total));
    heights_.insert(index.row(), {width, height});
    return {width, height};
}

void MessageRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const MessageListModel *>(index.model());
    if (!model)
        return;
    const MessageEntry &entry = model->entryAt(index.row());
    const bool question = entry.kind == MessageEntry::Kind::question;
    QTextLayout layout;
    // Wraps the text again for each paint and leaves the lines in `layout`, ready to be drawn
    // below.
    const EntryGeometry geometry = geometryOf(entry, option.rect, &layout);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The caption over the bubble, on the sender's side.
    painter->setFont(captionFont());
    painter->setPen(lightGrey);
    // The caption may be wider than a short bubble, so its box reaches from the bubble's outer
    // edge to the padding on the opposite side of the row. For an own bubble ending at 282 in a
    // row from 0, that is 18 to 282.
    const QRectF captionBox = entry.own ? QRectF(option.rect.left() + sidePadding, geometry.caption.top(),
                                                 geometry.caption.right() - option.rect.left() - sidePadding, captionHeight)
                                        : QRectF(geometry.caption.left(), geometry.caption.top(),
                                                 option.rect.right() - sidePadding - geometry.caption.left(), captionHeight);
    painter->drawText(captionBox, (entry.own ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                      elide(entry.caption, captionFont(), int(captionBox.width())));

    // The bubble.
    const QColor fill = question ? QColor(Qt::white) : entry.own ? accent : paleGrey;
    const QColor textColor = entry.own ? QColor(Qt::white) : dark;
    painter->setPen(entry.own ? QPen(Qt::NoPen) : QPen(border, 1));
    painter->setBrush(fill);
    // The inset of half a pixel centres the 1 wide border on the pixels and keeps it inside the
    // bubble's box.
    painter->drawPath(bubblePath(geometry.bubble.adjusted(0.5, 0.5, -0.5, -0.5), entry.own, question));

    const qreal innerLeft = geometry.bubble.left() + bubblePadX;
    const qreal innerRight = geometry.bubble.right() - bubblePadX;
    if (!entry.topic.isEmpty()) {
        const qreal top = geometry.bubble.top() + bubblePadY;
        if (question) {
            painter->setFont(topicFont());
            painter->setPen(dark);
            painter->drawText(QRectF(innerLeft, top, innerRight - innerLeft, 18), Qt::AlignLeft | Qt::AlignVCenter,
                              elide(questionTopic(entry), topicFont(), int(innerRight - innerLeft)));
            painter->fillRect(QRectF(innerLeft, top + 26, innerRight - innerLeft, 1), border);
        } else {
            const QColor tagFill = entry.own ? QColor(255, 255, 255, 56) : border;
            paintTag(*painter, QPointF(innerLeft, top), elide(entry.topic, tagFont(), int(innerRight - innerLeft - 14)),
                     tagFont(), tagFill, textColor, tagHeight);
        }
    }

    painter->setPen(question ? QColor(0x334155) : textColor);
    // The lines were placed from 0 downwards, so the origin given here moves them all below the
    // head. They take the pen set just before.
    layout.draw(painter, QPointF(innerLeft, geometry.textTop));

    // The date, right-aligned, with the read tick after it.
    const qreal dateTop = geometry.bubble.bottom() - bubblePadY - dateHeight;
    qreal dateRight = innerRight;
    if (entry.tick != MessageEntry::Tick::none) {
        const bool twice = entry.tick == MessageEntry::Tick::twice;
        const QColor tickColor = twice ? tickGreen : QColor(255, 255, 255, 178);
        paintIcon(*painter, twice ? QStringLiteral("done_all_rounded") : QStringLiteral("check_rounded"), tickColor, 13,
                  QPointF(innerRight - 13, dateTop));
        // The same 17 that dateRowWidth() counts, so the date ends 4 before the icon.
        dateRight -= 17;
    }
    painter->setFont(dateFont());
    painter->setPen(entry.own ? QColor(255, 255, 255, 178) : lightGrey);
    painter->drawText(QRectF(innerLeft, dateTop, dateRight - innerLeft, dateHeight), Qt::AlignRight | Qt::AlignVCenter,
                      entry.date);
    painter->restore();
}

MessageListView::MessageListView(QWidget *parent)
    : QListView(parent)
    , model_(new MessageListModel(this))
    , delegate_(new MessageRowDelegate(this))
{
    setModel(model_);
    // A message is read, not opened: a reader is offered no press that does nothing.
    RowActions::attach(this, {})->setOpens([](const QModelIndex &) { return false; });
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    // A long message can be taller than the view, and scrolling by whole items would make its
    // middle hard to reach.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    setAccessibleName(QStringLiteral("Messages"));
    setStyleSheet(QStringLiteral("QListView { background: white; border: none; padding-top: 14px; }"));
}

void MessageListView::setEntries(QList<MessageEntry> entries)
{
    // Heights are cached by row number, so a new entry in an old row would get the old entry's
    // height. They are dropped before the reset makes the view ask again.
    delegate_->forget();
    model_->setEntries(std::move(entries));
}

void MessageListView::resizeEvent(QResizeEvent *event)
{
    // Wrapped heights follow the width.
    delegate_->forget();
    QListView::resizeEvent(event);
}

void MessageListView::scrollToEnd()
{
    // The view normally puts its layout off until later. Doing it now brings the scroll bar's
    // maximum up to date with entries that were just set, and the animation reads that maximum
    // once, at its start.
    doItemsLayout();
    QScrollBar *bar = verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(250);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(bar->maximum());
    // The animation deletes itself when it ends; until then the scroll bar owns it, so it cannot
    // outlive its target.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace TeacherMessagesViews
