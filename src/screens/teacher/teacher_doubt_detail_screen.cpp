/*
 * Shows one doubt as a page for the teacher: a title bar, the scrolling conversation under a
 * header card, and a composer for replies. The page keeps one copy of the doubt, and whatever
 * changes that copy then calls showDoubt(), which builds the conversation afresh from it. A click
 * on the button runs send(), which stores the answered doubt or falls back on reload() to fetch
 * it. Both are coroutines that may outlive the page, so each checks that the page still exists
 * before touching it after a wait.
 */
#include "screens/teacher/teacher_doubt_detail_screen.h"

#include "screens/teacher/teacher_doubt_conversation.h"
#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_rules.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Rules = TeacherDoubtsRules;
using namespace TeacherDoubtViews;

namespace {

const QColor ink(0x0F172A);

// A plain widget paints no ground of its own, so the line's colour comes from its Window palette
// role with auto-fill turned on.
QWidget *divider()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, border);
    line->setPalette(palette);
    return line;
}

} // namespace

TeacherDoubtDetailScreen::TeacherDoubtDetailScreen(Doubt doubt, QWidget *parent)
    : QWidget(parent)
    , doubt_(std::move(doubt))
    , titleBar_(new PageTitleBar(QString()))
    , replyCtrl_(new QLineEdit)
    , send_(new BusyButton(QString(), indigo, false))
{
    setObjectName(QStringLiteral("TeacherDoubtDetailScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar_);

    // Set before showDoubt(), which places the conversation through it.
    layout_ = layout;
    // Made before the composer, the replies come before it in the Tab order.
    showDoubt();
    layout->addWidget(buildComposer());
}

// Called once while the page is built and again whenever doubt_ has been replaced. The header card
// is made anew as well, since the subject and question come from the same doubt.
void TeacherDoubtDetailScreen::showDoubt()
{
    titleBar_->setTitle(doubt_.studentName);
    // The conversation stays where the teacher had scrolled it.
    const int kept = conversation_ ? conversation_->verticalScrollBar()->value() : 0;
    auto *conversation = new TeacherDoubtConversation(doubt_, buildHeaderCard());
    conversation->setObjectName(QStringLiteral("doubtConversation"));
    conversation->setAccessibleName(QStringLiteral("Messages"));
    conversation->restoreScroll(kept);
    if (conversation_) {
        // In the old one's place, on the page and in the Tab order.
        replaceWidget(layout_, conversation_, conversation);
    } else {
        // The stretch gives the conversation the height that the title bar and composer leave.
        layout_->addWidget(conversation, 1);
    }
    conversation_ = conversation;
    // A child made while its page is already on screen starts hidden, so a replacement has to be
    // shown explicitly.
    conversation->show();
}

QWidget *TeacherDoubtDetailScreen::buildHeaderCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *subject = plainLabel(displayText(doubt_.subject), Fonts::inter(14, QFont::ExtraBold), ink);
    subject->setObjectName(QStringLiteral("doubtSubject"));
    subject->setWordWrap(true);
    column->addWidget(subject);
    column->addSpacing(4);
    QLabel *course = plainLabel(displayText(doubt_.courseTitle), Fonts::inter(11.5), slate);
    course->setObjectName(QStringLiteral("doubtCourse"));
    course->setWordWrap(true);
    column->addWidget(course);
    column->addSpacing(10);
    column->addWidget(divider());
    column->addSpacing(10);
    // The question comes from the student, so it is never "mine" and takes the white, left-hand
    // look. Its texts go in raw because bubble() passes them through displayText() itself.
    QWidget *question = TeacherDoubtConversation::bubble(doubt_.studentName, doubt_.question, doubt_.createdAt, false);
    question->setObjectName(QStringLiteral("doubtQuestion"));
    auto *side = new QHBoxLayout;
    side->setSpacing(0);
    side->addWidget(question);
    // Takes up the spare width, so the bubble, at most 300 wide, stays at the left.
    side->addStretch(1);
    column->addLayout(side);
    auto *card = new CardContainer(content, 16);
    card->setObjectName(QStringLiteral("doubtHeader"));
    return card;
}

QWidget *TeacherDoubtDetailScreen::buildComposer()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("doubtComposer"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the white ground and top line off the field and button inside
    // the bar.
    bar->setStyleSheet(QStringLiteral("#doubtComposer { background: white; border-top: 1px solid #E2E8F0; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);

    const QString hint = QStringLiteral("Write a reply to student...");
    replyCtrl_->setObjectName(QStringLiteral("doubtReply"));
    replyCtrl_->setFrame(false);
    replyCtrl_->setPlaceholderText(hint);
    replyCtrl_->setAccessibleName(hint);
    replyCtrl_->setFont(Fonts::inter(13));
    replyCtrl_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), border, indigo, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(12, 9, 12, 9), Fonts::inter(11), QColor(0xE11D48)};
    row->addWidget(new FormField(replyCtrl_, look), 1, Qt::AlignVCenter);

    send_->setObjectName(QStringLiteral("doubtSend"));
    send_->setTrailingIcon(QStringLiteral("send_rounded"));
    // Half of the button's fixed 40 by 40 size, which makes it a circle.
    send_->setCornerRadius(20);
    send_->setSpinnerDiameter(16);
    send_->setFixedSize(40, 40);
    send_->setToolTip(QStringLiteral("Send"));
    send_->setAccessibleName(QStringLiteral("Send"));
    connect(send_, &QPushButton::clicked, this, [this] { send(); });
    row->addWidget(send_, 0, Qt::AlignVCenter);
    // Enter in the field sends nothing: only the button does.
    return bar;
}

// Reads sending_ rather than taking a value, so it must run after the flag has changed, in either
// direction.
void TeacherDoubtDetailScreen::showSending()
{
    replyCtrl_->setEnabled(!sending_);
    send_->setBusy(sending_);
}

// The click handler drops the returned task and nobody waits for it, so failures of the request
// are caught and shown in here.
QCoro::Task<> TeacherDoubtDetailScreen::send()
{
    const QString text = Rules::replyText(replyCtrl_->text());
    // An empty result from replyText() sends nothing, and a click during a running send is
    // ignored.
    if (text.isEmpty() || sending_)
        co_return;
    QPointer<TeacherDoubtDetailScreen> self(this);
    // Lives in the coroutine's frame, so it spans the wait for the server and ends with send().
    BusyGuard busy(this, sending_, [this] { showSending(); });
    try {
        std::optional<Doubt> updated = co_await TeacherApi::replyDoubt(doubt_.id, text);
        if (!self)
            co_return;
        // Cleared after the request has succeeded, so a failed reply can be sent again without
        // retyping.
        replyCtrl_->clear();
        if (updated) {
            doubt_ = std::move(*updated);
            showDoubt();
        } else {
            // Without a doubt in the answer, the thread is fetched instead. send() ends without
            // waiting for that.
            reload();
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!self)
            co_return;
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not send: "), QStringLiteral("Your reply")));
        // The conversation loaded again shows whether it went; the text
        // stays in its box.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            reload();
    }
}

QCoro::Task<> TeacherDoubtDetailScreen::reload()
{
    QPointer<TeacherDoubtDetailScreen> self(this);
    // Copied before the wait, so the search below looks for the doubt that was shown when loading
    // began.
    const QString id = doubt_.id;
    QList<Doubt> doubts;
    try {
        doubts = co_await TeacherApi::doubts();
    } catch (...) {
        // The reply is stored; the conversation shows it when opened again.
        co_return;
    }
    if (!self)
        co_return;
    // Looks through the whole list for this doubt and stops at the first match. If it is no longer
    // listed, the conversation stays as it was.
    for (Doubt &doubt : doubts) {
        if (doubt.id == id) {
            doubt_ = std::move(doubt);
            showDoubt();
            co_return;
        }
    }
}
