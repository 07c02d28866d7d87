#include "screens/teacher/teacher_doubt_conversation.h"

#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_rules.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace Rules = TeacherDoubtsRules;
using namespace TeacherDoubtViews;

namespace {

constexpr int bubbleWidth = 300;
constexpr int padding = 16;
constexpr int gap = 12;
// The bubble's padding either side of its text.
constexpr int textPadding = 28;
constexpr qreal lineHeight = 1.4;
const QColor softWhite(255, 255, 255, 178);

QFont senderFont()
{
    return Fonts::inter(10.5, QFont::ExtraBold);
}

QFont messageFont()
{
    return Fonts::inter(12.5);
}

QFont timeFont()
{
    return Fonts::inter(10);
}

// What a message reads as: who wrote it, what and how long ago.
QString bubbleName(const QString &sender, const QString &message, const QString &age)
{
    return QStringList{sender, message, age}.join(QStringLiteral(", "));
}

// What a reply's row reads as, made or not.
QString replyName(const DoubtReply &reply)
{
    return bubbleName(reply.senderName, reply.message, timeAgo(reply.sentAt));
}

// One message: who wrote it, what and how long ago, on the teacher's side
// (right, indigo) when mine and on the student's side (left, white) otherwise.
// The age is worked out once, when the bubble is made.
class Bubble final : public Panel
{
public:
    Bubble(const QString &sender, const QString &message, const QDateTime &time, bool mine)
        : Panel(mine ? PanelLook{indigo, QColor(), 16} : PanelLook{Qt::white, border, 16}, QMargins(14, 10, 14, 10))
        , mine_(mine)
    {
        setObjectName(mine ? QStringLiteral("bubbleMine") : QStringLiteral("bubbleOther"));
        setMaximumWidth(bubbleWidth);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        const QString age = timeAgo(time);
        setAccessibleName(bubbleName(sender, message, age));
        column()->setSpacing(0);
        sender_ = plainLabel(sender, senderFont(), mine ? softWhite : indigo);
        sender_->setObjectName(QStringLiteral("bubbleSender"));
        column()->addWidget(sender_);
        column()->addSpacing(4);
        text_ = new SpacedText(message, messageFont(), mine ? QColor(Qt::white) : darkSlate, lineHeight);
        text_->setObjectName(QStringLiteral("bubbleMessage"));
        column()->addWidget(text_);
        column()->addSpacing(4);
        when_ = plainLabel(age, timeFont(), mine ? softWhite : lightGrey);
        when_->setObjectName(QStringLiteral("bubbleTime"));
        column()->addWidget(when_);
    }

    bool mine() const { return mine_; }
    // Shows another message of its side, as a bubble made for it would.
    void showReply(const QString &sender, const QString &message, const QDateTime &time)
    {
        const QString age = timeAgo(time);
        setAccessibleName(bubbleName(sender, message, age));
        sender_->setText(sender);
        text_->setText(message);
        when_->setText(age);
    }

private:
    bool mine_;
    QLabel *sender_;
    SpacedText *text_;
    QLabel *when_;
};

// The bubble at its side of the conversation's width, in the line given.
QWidget *sideRow(QWidget *bubble, bool mine, QWidget *line)
{
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (mine)
        row->addStretch(1);
    row->addWidget(bubble);
    if (!mine)
        row->addStretch(1);
    return line;
}

// The widest paragraph of the text, as SpacedText measures its natural width.
int textWidth(const QString &text)
{
    const QFontMetrics metrics(messageFont());
    const auto breaks = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar::LineSeparator; };
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || breaks(text.at(at))) {
            widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, at - start)));
            start = at + 1;
        }
    }
    return widest + 1;
}

} // namespace

QWidget *TeacherDoubtConversation::bubble(const QString &sender, const QString &message, const QDateTime &time, bool mine,
                                          QWidget *parent)
{
    auto *shown = new Bubble(displayText(sender), displayText(message, messageTextLength), time, mine);
    shown->setParent(parent);
    return shown;
}

TeacherDoubtConversation::TeacherDoubtConversation(const Doubt &doubt, QWidget *header, QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
{
    const std::unique_ptr<QWidget> sample(bubble(QStringLiteral("x"), QStringLiteral("x"), QDateTime::currentDateTime(), false));
    pitch_ = SpacedText::heightFor(QStringLiteral("x"), messageFont(), lineHeight, 0, bubbleWidth);
    const int frame = sample->heightForWidth(bubbleWidth) - senderHeight(QStringLiteral("x")) - pitch_;
    const LineHeights lines(messageFont());
    QList<DoubtReply> replies;
    replies.reserve(doubt.replies.size());
    shapes_.reserve(doubt.replies.size());
    for (DoubtReply reply : doubt.replies) {
        reply.senderName = displayText(reply.senderName);
        reply.message = displayText(reply.message, messageTextLength);
        Shape shape;
        shape.mine = Rules::isMine(reply);
        shape.frame = frame + senderHeight(reply.senderName);
        shape.oneLine = lines.widthBound(reply.message);
        shapes_.append(shape);
        replies.append(std::move(reply));
    }
    viewport()->setObjectName(QStringLiteral("doubtMessages"));
    // The header and the first bubble stand as far apart as two bubbles.
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, gap);
    column->addWidget(header);
    setHeader(top);
    replies_.setTexts(&replyName);
    replies_.setRecords(std::move(replies));
    const bool any = replies_.rowCount() > 0;
    setPadding([any] { return QMargins(padding, padding, padding, padding + (any ? gap : 0)); });
    setModel(&replies_, this);
}

QWidget *TeacherDoubtConversation::make(int index, QWidget *parent)
{
    const DoubtReply &reply = replies_.at(index);
    const bool mine = shapes_.at(index).mine;
    QWidget *row = sideRow(new Bubble(reply.senderName, reply.message, reply.sentAt, mine), mine, new QWidget(parent));
    row->setAccessibleName(replyName(reply));
    return row;
}

int TeacherDoubtConversation::kindOf(const DoubtReply &reply)
{
    return Rules::isMine(reply) ? 1 : 0;
}

void TeacherDoubtConversation::bind(int index, QWidget *row)
{
    const DoubtReply &reply = replies_.at(index);
    const bool mine = shapes_.at(index).mine;
    auto *bubble = static_cast<Bubble *>(row->findChild<::Panel *>(QString(), Qt::FindDirectChildrenOnly));
    if (bubble && bubble->mine() == mine) {
        bubble->showReply(reply.senderName, reply.message, reply.sentAt);
    } else {
        // A row of the other side (where none of its own was far enough) is built again.
        delete row->layout();
        delete bubble;
        sideRow(new Bubble(reply.senderName, reply.message, reply.sentAt, mine), mine, row);
        // Built while the row is shown, its new bubble shows with it.
        row->findChild<::Panel *>(QString(), Qt::FindDirectChildrenOnly)->show();
    }
    row->setAccessibleName(replyName(reply));
}

int TeacherDoubtConversation::labelWidth(const QString &text, bool sender) const
{
    const QString key = (sender ? QStringLiteral("s") : QStringLiteral("t")) + text;
    auto known = labelWidths_.constFind(key);
    if (known == labelWidths_.cend()) {
        const std::unique_ptr<QLabel> label(plainLabel(text, sender ? senderFont() : timeFont(), Qt::black));
        known = labelWidths_.insert(key, label->sizeHint().width());
    }
    return *known;
}

int TeacherDoubtConversation::senderHeight(const QString &sender) const
{
    auto known = senderHeights_.constFind(sender);
    if (known == senderHeights_.cend()) {
        const std::unique_ptr<QLabel> label(plainLabel(sender, senderFont(), Qt::black));
        known = senderHeights_.insert(sender, label->sizeHint().height());
    }
    return *known;
}

const TeacherDoubtConversation::Widths &TeacherDoubtConversation::widthsOf(int index) const
{
    auto known = widths_.constFind(index);
    if (known == widths_.cend()) {
        // As the row's layout works it out: the bubble is as wide as its
        // widest line wants, at most 300, and shrinks to the room there is,
        // down to its fixed lines.
        const DoubtReply &reply = replies_.at(index);
        const int fixed = std::max(labelWidth(reply.senderName, true), labelWidth(timeAgo(reply.sentAt), false));
        const int leastText = QFontMetrics(messageFont()).averageCharWidth() * 4;
        Widths widths;
        widths.wanted = std::min(bubbleWidth, std::max(fixed, textWidth(reply.message)) + textPadding);
        widths.least = std::min(bubbleWidth, std::max(fixed, leastText) + textPadding);
        known = widths_.insert(index, widths);
    }
    return *known;
}

int TeacherDoubtConversation::cardHeight(int index, int width) const
{
    const Shape &shape = shapes_.at(index);
    // A text of one line with room to spare in a bubble of its width, however wide its fixed lines.
    if (shape.oneLine >= 0 && shape.oneLine + textPadding <= std::min(bubbleWidth, width))
        return shape.frame + pitch_;
    const Widths &widths = widthsOf(index);
    const int shown = std::max(widths.least, std::min(widths.wanted, width)) - textPadding;
    return shape.frame + SpacedText::heightFor(replies_.at(index).message, messageFont(), lineHeight, 0, shown);
}
