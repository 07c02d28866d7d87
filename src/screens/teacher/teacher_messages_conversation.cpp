// The conversation pane of the messages centre: the desk thread and a
// doubt's thread, the shared composer and the two sends.

#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_messages_bubbles.h"
#include "screens/teacher/teacher_messages_screen.h"
#include "screens/teacher/teacher_messages_views.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace TeacherMessagesViews;
namespace Rules = TeacherMessagesRules;

namespace {

const QColor sentGreen(0x059669);

// Installs a vertical layout on the widget it is given and hands that same widget back. Callers
// depend on this: they cast layout() to QVBoxLayout, or add to it at once, without a null check.
QWidget *column(QWidget *parent, const QMargins &margins, int spacing)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return parent;
}

// The band above a conversation: the tile, the name with its tag, the line
// below it, and what stands at the right.
QWidget *headerBand(GradientTile *tile, const QString &name, const QString &tag, QLabel *below, QWidget *end)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("chatHeader"));
    fillBackground(band, veryLight);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    ElidedLabel *title = elidedLabel(name, Fonts::inter(13, QFont::ExtraBold), dark);
    title->setObjectName(QStringLiteral("chatTitle"));
    nameRow->addWidget(title);
    nameRow->addWidget(badgeLabel(tag, Fonts::inter(9, QFont::ExtraBold), accent, selectedGround, 6, 1, 6));
    nameRow->addStretch(1);
    names->addLayout(nameRow);
    below->setObjectName(QStringLiteral("chatSubtitle"));
    names->addWidget(below);
    // The stretch of 1 gives the names column the spare width, which keeps the tile at the left
    // and `end` at the right edge.
    row->addLayout(names, 1);
    row->addWidget(end, 0, Qt::AlignVCenter);
    return band;
}

// A thread's messages, as both conversations show them.
MessageListView *messageList(QList<MessageEntry> entries)
{
    // The list is made without a parent; adding it to the pane's layout gives it one, and with it
    // an owner.
    auto *list = new MessageListView;
    list->setObjectName(QStringLiteral("chatMessages"));
    list->setEntries(std::move(entries));
    return list;
}

// Both conversations take their button from here and connect the click themselves. The label
// doubles as the accessible name.
BusyButton *sendButton(const QString &label)
{
    auto *send = new BusyButton(label, accent, false);
    send->setObjectName(QStringLiteral("chatSend"));
    send->setAccessibleName(label);
    send->setLeadingIcon(QStringLiteral("send_rounded"));
    send->setLabelShownWhileBusy(true);
    send->setSpinnerDiameter(14);
    return send;
}

QWidget *emptyThread()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("chatEmpty"));
    auto *layout = new QVBoxLayout(empty);
    layout->addStretch(1);
    layout->addWidget(iconLabel(QStringLiteral("forum_outlined"), 40, lightGrey), 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(plainLabel(QStringLiteral("No messages in this thread yet."), Fonts::inter(12.5, QFont::DemiBold), grey),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
    return empty;
}

} // namespace

// Builds the pane for the current conversation type. The three members cleared first refer to
// widgets of the build before; the builders below fill them again, and what they leave unset stays
// null. With no selection or an empty desk thread, messages_ is therefore null, which
// scrollToBottom() tests.
QWidget *TeacherMessagesScreen::buildActiveChatArea(const TeacherMessengerData &data, const std::optional<Doubt> &selected)
{
    messages_.clear();
    send_.clear();
    topicChips_.clear();
    if (conversationType_ == ConversationType::admin)
        return buildAdminChatArea(data);
    if (!selected) {
        auto *none = new QWidget;
        none->setObjectName(QStringLiteral("chatNoSelection"));
        auto *layout = new QVBoxLayout(none);
        QLabel *text = wrappedLabel(QStringLiteral("Select a student conversation to view messages."),
                                    Fonts::inter(13, QFont::DemiBold), grey);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text, 0, Qt::AlignCenter);
        return none;
    }
    return buildStudentChatArea(*selected);
}

// Stacks the header, the thread or its empty notice, and the composer with its topic chips. The
// middle part is added with stretch 1, so it takes the height the others leave.
QWidget *TeacherMessagesScreen::buildAdminChatArea(const TeacherMessengerData &data)
{
    auto *pane = column(new QWidget, {}, 0);
    pane->setObjectName(QStringLiteral("adminChat"));
    auto *layout = static_cast<QVBoxLayout *>(pane->layout());

    auto *active = new QWidget;
    auto *activeRow = new QHBoxLayout(active);
    activeRow->setContentsMargins(0, 0, 0, 0);
    activeRow->setSpacing(5);
    activeRow->addWidget(roundDot(7, green), 0, Qt::AlignVCenter);
    activeRow->addWidget(plainLabel(QStringLiteral("Active"), Fonts::inter(11, QFont::Bold), green));
    layout->addWidget(headerBand(new GradientTile(QStringLiteral("shield_rounded"), false, QColor(0x3B82F6), accent),
                                 QStringLiteral("Admin Desk"), QStringLiteral("Verified Desk"),
                                 elidedLabel(QStringLiteral("Direct line to Korvel LMS Management Desk"),
                                             Fonts::inter(11, QFont::Medium), grey),
                                 active));
    layout->addWidget(rule());

    if (data.adminMessages.isEmpty()) {
        layout->addWidget(emptyThread(), 1);
    } else {
        QList<MessageEntry> entries;
        entries.reserve(data.adminMessages.size());
        for (const TeacherMessage &message : data.adminMessages) {
            MessageEntry entry;
            // Everything not from the desk counts as the teacher's, so a message with an unknown
            // or empty role is drawn as the teacher's own.
            entry.own = !Rules::isFromDesk(message);
            entry.caption = displayText(Rules::deskCaption(message));
            entry.topic = Rules::showsTopicTag(message.subject) ? displayText(message.subject) : QString();
            entry.text = displayText(message.message, messageTextLength);
            entry.date = formatDate(message.createdAt);
            // Ticks belong to the teacher's own messages: one until isRead is set, two after. Desk
            // messages keep the default, none.
            if (entry.own)
                entry.tick = message.isRead ? MessageEntry::Tick::twice : MessageEntry::Tick::single;
            entries.append(entry);
        }
        messages_ = messageList(std::move(entries));
        layout->addWidget(messages_, 1);
    }
    layout->addWidget(rule());

    auto *composer = column(new QWidget, QMargins(14, 10, 14, 12), 8);
    composer->setObjectName(QStringLiteral("chatComposer"));
    auto *chipsRow = new QWidget;
    auto *chips = new QHBoxLayout(chipsRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    chips->addWidget(plainLabel(QStringLiteral("Topic: "), Fonts::inter(11, QFont::ExtraBold), slate));
    for (const QString &topic : Rules::topics()) {
        auto *chip = new PillButton(topic, PillButton::Style{accent, accent, Qt::white}, PillButton::Style{paleGrey, border, slate},
                                    Fonts::inter(10.5, QFont::Bold), 28);
        chip->setObjectName(QStringLiteral("topicChip"));
        // The lambda holds its own copy of the topic, since a click comes long after the loop
        // variable is gone.
        connect(chip, &QAbstractButton::clicked, this, [this, topic] { chooseTopic(topic); });
        // The marked chip is settled while building, so chooseTopic() has to redraw for a new
        // choice to show.
        chip->setChosen(topic == topic_);
        topicChips_.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    composer->layout()->addWidget(new TeacherDashboardViews::SidewaysScroll(chipsRow));

    BusyButton *send = sendButton(QStringLiteral("Send"));
    connect(send, &QPushButton::clicked, this, [this] { sendAdminMessage(); });
    messageCtrl_->setPlaceholderText(QStringLiteral("Type message to administrator..."));
    messageCtrl_->setAccessibleName(QStringLiteral("Type message to administrator..."));
    composer->layout()->addWidget(buildComposer(send));
    layout->addWidget(composer);

    // Chains the keyboard focus through the chips in order, then the input, then the button.
    // `previous` starts as the first chip, so the first pass links nothing; without chips only the
    // input and the button are linked. This comes after the composer has joined the pane because
    // Qt links only widgets of the same window.
    QWidget *previous = topicChips_.isEmpty() ? nullptr : topicChips_.first().data();
    for (const QPointer<PillButton> &chip : std::as_const(topicChips_)) {
        if (chip != previous)
            setTabOrder(previous, chip);
        previous = chip;
    }
    if (previous)
        setTabOrder(previous, messageCtrl_);
    setTabOrder(messageCtrl_, send);
    return pane;
}

// The thread starts with the doubt's question, followed by the replies in their stored order. The
// list thus has at least one row and needs no empty notice: 4 replies make 5 rows.
QWidget *TeacherMessagesScreen::buildStudentChatArea(const Doubt &doubt)
{
    auto *pane = column(new QWidget, {}, 0);
    pane->setObjectName(QStringLiteral("studentChat"));
    auto *layout = static_cast<QVBoxLayout *>(pane->layout());

    QLabel *course = elidedLabel(doubt.courseTitle, Fonts::inter(11, QFont::Bold), accent);
    QLabel *desk = badgeLabel(QStringLiteral("Direct Faculty Desk"), Fonts::inter(10, QFont::ExtraBold), accent,
                              selectedGround, 10, 4, 10);
    layout->addWidget(headerBand(new GradientTile(Rules::studentInitial(doubt.studentName), true, accent, indigo),
                                 doubt.studentName, QStringLiteral("Student"), course, desk));
    layout->addWidget(rule());

    QList<MessageEntry> entries;
    entries.reserve(doubt.replies.size() + 1);
    MessageEntry question;
    question.kind = MessageEntry::Kind::question;
    question.caption = displayText(Rules::questionCaption(doubt));
    question.topic = displayText(doubt.subject);
    question.text = displayText(doubt.question, messageTextLength);
    question.date = formatDate(doubt.createdAt);
    entries.append(question);
    for (const DoubtReply &reply : doubt.replies) {
        MessageEntry entry;
        entry.own = Rules::isTeacherReply(reply);
        entry.caption = displayText(Rules::replyCaption(reply, doubt.studentName));
        entry.text = displayText(reply.message, messageTextLength);
        entry.date = formatDate(reply.sentAt);
        // Unlike the desk thread, no read state is consulted here: a teacher's reply gets two
        // ticks, any other reply none.
        entry.tick = entry.own ? MessageEntry::Tick::twice : MessageEntry::Tick::none;
        entries.append(entry);
    }
    messages_ = messageList(std::move(entries));
    layout->addWidget(messages_, 1);
    layout->addWidget(rule());

    auto *composer = column(new QWidget, QMargins(14, 12, 14, 12), 0);
    composer->setObjectName(QStringLiteral("chatComposer"));
    BusyButton *send = sendButton(QStringLiteral("Reply"));
    // The click comes after this build, when the `doubt` reference may no longer be valid, so the
    // lambda keeps its own copies of the id and name.
    const QString id = doubt.id;
    const QString name = doubt.studentName;
    connect(send, &QPushButton::clicked, this, [this, id, name] { sendStudentReply(id, name); });
    const QString hint = QStringLiteral("Reply to ") + ServiceText::isolated(doubt.studentName) + QStringLiteral("...");
    messageCtrl_->setPlaceholderText(hint);
    messageCtrl_->setAccessibleName(hint);
    composer->layout()->addWidget(buildComposer(send));
    layout->addWidget(composer);
    setTabOrder(messageCtrl_, send);
    return pane;
}

// Sets the input beside the given button. messageCtrl_ is one widget that both conversations
// share, so each builder sets its placeholder and accessible name anew before calling this.
QWidget *TeacherMessagesScreen::buildComposer(QWidget *send)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    FormField::Style look{InputLook{veryLight, QColor(0xFFF5F6), border, accent, rose, 1.5, 1.5}, QMargins(12, 9, 12, 9),
                         Fonts::inter(11), rose};
    layout->addWidget(new FormField(messageCtrl_, look), 1);
    // Qt hides a widget when its parent changes, so an input carried over from an earlier build
    // has to be shown again.
    messageCtrl_->show();
    send->setFixedSize(104, 40);
    layout->addWidget(send, 0, Qt::AlignVCenter);
    // The cast is unchecked: `send` must be a BusyButton, as it is from both callers, which pass
    // the result of sendButton().
    send_ = static_cast<BusyButton *>(send);
    return row;
}

void TeacherMessagesScreen::chooseTopic(const QString &topic)
{
    topic_ = topic;
    redraw();
}

void TeacherMessagesScreen::sendFromComposer()
{
    if (conversationType_ == ConversationType::admin) {
        sendAdminMessage();
        return;
    }
    if (!reply_ || !selectedDoubtId_)
        return;
    // The reply goes to the doubt that select() settles on under the present filters, which need
    // not be selectedDoubtId_. With d7 selected but only d2 and d3 passing the filters, it goes to
    // d2; if nothing passes, d7 is still looked up in the full list.
    const QList<Doubt> filtered = Rules::filteredDoubts(reply_->studentDoubts, selectedCourseId_, categoryFilter_,
                                                        Rules::searchQuery(searchCtrl_->text()));
    const Rules::Selection selection = Rules::select(reply_->studentDoubts, filtered, selectedDoubtId_);
    if (selection.doubt)
        sendStudentReply(selection.doubt->id, selection.doubt->studentName);
}

// Sends the composer's text to the desk. Text and subject are both read before the wait, so typing
// or choosing another topic meanwhile does not change what is sent.
QCoro::Task<> TeacherMessagesScreen::sendAdminMessage()
{
    const QString text = messageCtrl_->text().trimmed();
    // Blank text and a send already under way both end here. sendStudentReply() tests the same
    // flag, so the two conversations share one send at a time.
    if (text.isEmpty() || isSending_)
        co_return;
    BusyGuard busy(this, isSending_, [this] { redraw(); });
    const QString subject = Rules::deskSubject(topic_);
    QPointer<TeacherMessagesScreen> self(this);
    const WriteResult result = co_await writeOrShowFailure(TeacherApi::sendMessage(subject, text), this,
                                                           QStringLiteral("Failed to send: "), QStringLiteral("Your message"));
    // The screen may be destroyed during the wait; the pointer then reads null and no member may
    // be touched.
    if (!self)
        co_return;
    // Any other result does nothing more here, and the typed text stays, since only sent() clears
    // it.
    if (result == WriteResult::mayHaveGoneThrough)
        mayHaveBeenSent();
    else if (result == WriteResult::done)
        sent(QStringLiteral("Message sent to Administrator successfully!"));
}

// The parameters are taken by value because references could dangle once the coroutine suspends,
// and studentName is still needed after the wait.
QCoro::Task<> TeacherMessagesScreen::sendStudentReply(QString doubtId, QString studentName)
{
    const QString text = messageCtrl_->text().trimmed();
    if (text.isEmpty() || isSending_)
        co_return;
    BusyGuard busy(this, isSending_, [this] { redraw(); });
    QPointer<TeacherMessagesScreen> self(this);
    // The updated doubt comes back with the reload.
    const WriteResult result = co_await writeOrShowFailure(TeacherApi::replyDoubt(doubtId, text), this,
                                                           QStringLiteral("Failed to send reply: "), QStringLiteral("Your reply"));
    if (!self)
        co_return;
    if (result == WriteResult::mayHaveGoneThrough)
        mayHaveBeenSent();
    // An uncertain send also returns here, after its reload, so only a confirmed one clears the
    // box and shows the note.
    if (result != WriteResult::done)
        co_return;
    sent(QStringLiteral("Reply sent to ") + ServiceText::isolated(studentName) + QStringLiteral(" successfully!"));
}

// The refresh comes before the scroll, so that scrollToBottom() meets the screen as the reload has
// left it and, with no list up, records the scroll for later.
void TeacherMessagesScreen::sent(const QString &note)
{
    messageCtrl_->clear();
    view_->refresh();
    scrollToBottom();
    showMessage(this, note, MessageOptions::colored(sentGreen));
}

// The conversation is loaded again to show whether it went; the text stays
// in its box until then, for the user to send again if it did not.
void TeacherMessagesScreen::mayHaveBeenSent()
{
    view_->refresh();
    scrollToBottom();
}

void TeacherMessagesScreen::scrollToBottom()
{
    // While the reload runs no list is shown: the conversation that the new
    // reply brings opens at its end instead.
    if (!messages_ || !page_) {
        scrollPending_ = true;
        return;
    }
    QPointer<MessageListView> list = messages_;
    // Waits for the event loop instead of scrolling inside the current call. With the list as
    // context, Qt drops the call if the list is deleted before then.
    QTimer::singleShot(0, list, [list] {
        if (list)
            list->scrollToEnd();
    });
}
