#include "screens/student/doubt_conversation_view.h"

#include "screens/student/doubt_views.h"
#include "screens/student/student_doubts_rules.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace DoubtViews;

namespace {

constexpr int bubbleWidth = 520;
constexpr int padding = 18;
constexpr int gap = 16;
// The bubble's padding either side of its text.
constexpr int textPadding = 28;

QFont textFont()
{
    return Fonts::inter(13.5, QFont::Medium);
}

QFont subjectFont()
{
    return Fonts::inter(13, QFont::ExtraBold);
}

// What each row is, kept on it: a row re-bound to a reply of its own kind
// keeps its widgets, any other is built again.
const char *const kindProperty = "conversationRow";
enum RowKind { questionRow, studentRow, teacherRow };

// Lays the content out in the row, at the side.
QWidget *sideRow(Qt::Alignment side, QWidget *content, QWidget *line)
{
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    // The message takes the room it needs up to its width; the rest stays empty.
    if (side & Qt::AlignRight)
        layout->addStretch();
    layout->addWidget(content, 1);
    if (!(side & Qt::AlignRight))
        layout->addStretch();
    return line;
}

// The width a text of the font takes when wrapped at the bubble's width.
int naturalWidth(const QString &text, const QFont &font, int padding)
{
    const QRect box = QFontMetrics(font).boundingRect(QRect(0, 0, bubbleWidth - padding, 100000), Qt::TextWordWrap, text);
    return box.width() + padding + 2;
}

// A message's column is as wide as its text needs and at most 520.
int columnWidth(QWidget *meta, int textWidth)
{
    return qMin(bubbleWidth, qMax(textWidth, meta->sizeHint().width()));
}

// A message's column: the meta line over the bubble.
QWidget *messageColumn(QWidget *meta, QWidget *bubble, int textWidth, QWidget *below = nullptr)
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("messageColumn"));
    meta->setObjectName(QStringLiteral("messageMeta"));
    column->setMaximumWidth(columnWidth(meta, textWidth));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(meta);
    layout->addWidget(bubble);
    if (below)
        layout->addWidget(below);
    return column;
}

QLabel *messageText(const QString &text, const QColor &color)
{
    QLabel *label = wrappedLabel(text, textFont(), color);
    label->setObjectName(QStringLiteral("messageText"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString teacherCaption(const Doubt &doubt)
{
    return ServiceText::isolated(doubt.teacherName) + QStringLiteral(" (Faculty)");
}

QWidget *verifiedLine()
{
    auto *verified = new QWidget;
    auto *line = new QHBoxLayout(verified);
    line->setContentsMargins(4, 0, 4, 0);
    line->setSpacing(4);
    line->addStretch(1);
    line->addWidget(iconLabel(QStringLiteral("done_all_rounded"), 14, verifiedGreen));
    line->addWidget(plainLabel(QStringLiteral("Verified Faculty Answer"), Fonts::inter(11, QFont::Bold), verifiedGreen));
    return verified;
}

// What the question's row reads as, made or not: who wrote what.
QString questionName(const Doubt &doubt)
{
    return QStringLiteral("You (Student): ") + doubt.question;
}

// What a reply's row reads as, made or not: who wrote what.
QString replyName(const Doubt &doubt, const DoubtReply &reply)
{
    const QString who = DoubtsRules::isTeacherMessage(reply) ? teacherCaption(doubt) : QStringLiteral("You (Student)");
    return who + QStringLiteral(": ") + reply.message;
}

QWidget *questionCard(const Doubt &doubt, QWidget *line)
{
    auto *card = new Panel(PanelLook{Qt::white, border, 16}, QMargins(16, 14, 16, 14));
    card->setObjectName(QStringLiteral("doubtQuestion"));
    card->column()->setSpacing(10);
    auto *topic = new QHBoxLayout;
    topic->setSpacing(0);
    topic->addWidget(plainLabel(QStringLiteral("Topic: "), subjectFont(), brandBlue), 0, Qt::AlignTop);
    QLabel *subject = wrappedLabel(doubt.subject, subjectFont(), ink);
    subject->setObjectName(QStringLiteral("doubtSubject"));
    topic->addWidget(subject, 1);
    card->column()->addLayout(topic);
    card->column()->addWidget(divider(Qt::Horizontal));
    QLabel *question = messageText(doubt.question, QColor(0x334155));
    question->setObjectName(QStringLiteral("doubtQuestionText"));
    card->column()->addWidget(question);
    const int width = qMax(naturalWidth(QStringLiteral("Topic: ") + doubt.subject, subjectFont(), 34),
                           naturalWidth(doubt.question, question->font(), 34));
    QWidget *meta = messageMeta(QStringLiteral("You (Student)"), doubt.createdAt, Qt::AlignLeft);
    QWidget *shown = sideRow(Qt::AlignLeft, messageColumn(meta, card, width), line);
    shown->setObjectName(QStringLiteral("studentQuestion"));
    shown->setProperty(kindProperty, int(questionRow));
    // The row takes the focus as the list's current card: it is read by who wrote what.
    shown->setAccessibleName(questionName(doubt));
    return shown;
}

QWidget *studentBubble(const Doubt &doubt, const DoubtReply &reply, QWidget *line)
{
    auto *bubble = new Panel(PanelLook{Qt::white, border, 16}, QMargins(14, 10, 14, 10));
    QLabel *text = messageText(reply.message, ink);
    bubble->column()->addWidget(text);
    QWidget *meta = messageMeta(QStringLiteral("You (Student)"), reply.sentAt, Qt::AlignLeft);
    QWidget *shown = sideRow(Qt::AlignLeft, messageColumn(meta, bubble, naturalWidth(reply.message, text->font(), 30)), line);
    shown->setObjectName(QStringLiteral("studentMessage"));
    shown->setProperty(kindProperty, int(studentRow));
    shown->setAccessibleName(replyName(doubt, reply));
    return shown;
}

// The width of a teacher's row's "Verified" line, the same on every row.
int verifiedWidth()
{
    static const int width = [] {
        const std::unique_ptr<QWidget> verified(verifiedLine());
        return verified->sizeHint().width();
    }();
    return width;
}

QWidget *teacherBubble(const Doubt &doubt, const DoubtReply &reply, QWidget *line)
{
    auto *bubble = new Panel(PanelLook{brandBlue, QColor(), 16}, QMargins(14, 10, 14, 10));
    QLabel *text = messageText(reply.message, Qt::white);
    bubble->column()->addWidget(text);
    QWidget *verified = verifiedLine();
    QWidget *meta = messageMeta(teacherCaption(doubt), reply.sentAt, Qt::AlignRight);
    const int width = qMax(naturalWidth(reply.message, text->font(), 30), verifiedWidth());
    QWidget *shown = sideRow(Qt::AlignRight, messageColumn(meta, bubble, width, verified), line);
    shown->setObjectName(QStringLiteral("teacherMessage"));
    shown->setProperty(kindProperty, int(teacherRow));
    shown->setAccessibleName(replyName(doubt, reply));
    return shown;
}

// A message of one short line from either side.
DoubtReply sample(bool teacher)
{
    DoubtReply reply;
    reply.senderRole = teacher ? QStringLiteral("teacher") : QString();
    reply.message = QStringLiteral("x");
    return reply;
}

Doubt shownDoubt(Doubt doubt)
{
    doubt.teacherName = displayText(doubt.teacherName);
    doubt.subject = displayText(doubt.subject);
    doubt.question = displayText(doubt.question, messageTextLength);
    for (DoubtReply &reply : doubt.replies)
        reply.message = displayText(reply.message, messageTextLength);
    return doubt;
}

} // namespace

DoubtConversationView::DoubtConversationView(const Doubt &doubt, QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
    , doubt_(shownDoubt(doubt))
    , question_(questionCard(doubt_, new QWidget))
    , studentRow_(studentBubble(doubt_, sample(false), new QWidget))
    , teacherRow_(teacherBubble(doubt_, sample(true), new QWidget))
    , text_(messageText(QString(), ink))
{
    oneLineRows_ = {studentRow_->heightForWidth(bubbleWidth), teacherRow_->heightForWidth(bubbleWidth)};
    text_->setText(QStringLiteral("x"));
    oneLine_ = text_->heightForWidth(bubbleWidth);
    const LineHeights lines(textFont());
    QList<Reply> rows;
    rows.reserve(doubt_.replies.size() + 1);
    Reply question;
    question.question = true;
    question.name = questionName(doubt_);
    rows.append(question);
    for (const DoubtReply &reply : std::as_const(doubt_.replies)) {
        Reply shown;
        shown.teacher = DoubtsRules::isTeacherMessage(reply);
        shown.oneLine = lines.widthBound(reply.message);
        shown.name = replyName(doubt_, reply);
        rows.append(shown);
    }
    setPadding([] { return QMargins(padding, padding, padding, padding); });
    rows_.setTexts([](const Reply &row) { return row.name; });
    rows_.setRecords(std::move(rows));
    // Far in a long thread, the rows leaving the view show the replies
    // entering it, a student's on a student's row, a teacher's on a teacher's.
    setModel(&rows_, this);
}

DoubtConversationView::~DoubtConversationView() = default;

QWidget *DoubtConversationView::make(int index, QWidget *parent)
{
    return fillRow(index, new QWidget(parent));
}

QWidget *DoubtConversationView::fillRow(int index, QWidget *row) const
{
    if (index == 0)
        return questionCard(doubt_, row);
    const DoubtReply &reply = doubt_.replies.at(index - 1);
    return rows_.at(index).teacher ? teacherBubble(doubt_, reply, row) : studentBubble(doubt_, reply, row);
}

int DoubtConversationView::kindOf(const Reply &reply)
{
    if (reply.question)
        return questionRow;
    return reply.teacher ? teacherRow : studentRow;
}

void DoubtConversationView::bind(int index, QWidget *row)
{
    const int kind = kindOf(rows_.at(index));
    auto *text = row->findChild<QLabel *>(QStringLiteral("messageText"));
    auto *when = row->findChild<QLabel *>(QStringLiteral("messageTime"));
    auto *column = row->findChild<QWidget *>(QStringLiteral("messageColumn"));
    auto *meta = row->findChild<QWidget *>(QStringLiteral("messageMeta"));
    if (kind == questionRow || row->property(kindProperty).toInt() != kind || !text || !when || !column || !meta) {
        delete row->layout();
        qDeleteAll(row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        fillRow(index, row);
        // Built while the row is shown, its new widgets show with it.
        for (QWidget *child : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();
        return;
    }
    const DoubtReply &reply = doubt_.replies.at(index - 1);
    text->setText(reply.message);
    when->setText(DoubtsRules::formatTimeAndDate(reply.sentAt));
    // A reader hears the reply the row now shows, by who wrote it.
    row->setAccessibleName(rows_.at(index).name);
    const int natural = naturalWidth(reply.message, text->font(), 30);
    column->setMaximumWidth(columnWidth(meta, kind == teacherRow ? qMax(natural, verifiedWidth()) : natural));
}

int DoubtConversationView::cardHeight(int index, int width) const
{
    return index == 0 ? question_->heightForWidth(width) : replyHeight(index - 1, width);
}

int DoubtConversationView::replyHeight(int index, int width) const
{
    const Reply &reply = rows_.at(index + 1);
    const int oneLineRow = reply.teacher ? oneLineRows_.second : oneLineRows_.first;
    // The text fits the bubble on one line, with room to spare: a row of one line.
    if (reply.oneLine >= 0 && reply.oneLine + 34 <= bubbleWidth && reply.oneLine + 2 <= width - textPadding)
        return oneLineRow;
    const auto known = wrapped_.constFind(index);
    if (known != wrapped_.cend() && known->first == width)
        return known->second;
    // As the row's layout works it out: the column is as wide as its text
    // needs, at most the bubble's width and at least its fixed lines.
    const DoubtReply &shown = doubt_.replies.at(index);
    const QString when = DoubtsRules::formatTimeAndDate(shown.sentAt);
    const QString metaKey = (reply.teacher ? QStringLiteral("t") : QStringLiteral("s")) + when;
    auto meta = metaWidths_.find(metaKey);
    if (meta == metaWidths_.end()) {
        const std::unique_ptr<QWidget> line(messageMeta(reply.teacher ? teacherCaption(doubt_) : QStringLiteral("You (Student)"),
                                                        shown.sentAt, Qt::AlignLeft));
        meta = metaWidths_.insert(metaKey, {line->sizeHint().width(), line->minimumSizeHint().width()});
    }
    // The meta line asks for its whole width, but its sender gives way.
    int least = meta->second;
    int natural = std::max(naturalWidth(shown.message, textFont(), 30), meta->first);
    if (reply.teacher) {
        const std::unique_ptr<QWidget> verified(verifiedLine());
        least = std::max(least, verified->sizeHint().width());
        natural = std::max(natural, verified->sizeHint().width());
    }
    const int column = std::max(std::min(width, std::min(bubbleWidth, natural)), least);
    text_->setText(shown.message);
    const int height = oneLineRow - oneLine_ + text_->heightForWidth(column - textPadding);
    wrapped_.insert(index, {width, height});
    return height;
}
