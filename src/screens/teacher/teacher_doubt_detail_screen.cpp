#include "screens/teacher/teacher_doubt_detail_screen.h"

#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_rules.h"
#include "services/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/card_container.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Rules = TeacherDoubtsRules;
using namespace TeacherDoubtViews;

namespace {

constexpr int bubbleWidth = 300;
const QColor ink(0x0F172A);
const QColor softWhite(255, 255, 255, 178);

// One message: who wrote it, what and how long ago, on the teacher's side
// (right, indigo) when mine and on the student's side (left, white) otherwise.
// The age is worked out once, when the bubble is made.
class Bubble final : public Panel
{
public:
    Bubble(const QString &sender, const QString &message, const QDateTime &time, bool mine)
        : Panel(mine ? PanelLook{indigo, QColor(), 16} : PanelLook{Qt::white, border, 16}, QMargins(14, 10, 14, 10))
    {
        setObjectName(mine ? QStringLiteral("bubbleMine") : QStringLiteral("bubbleOther"));
        setMaximumWidth(bubbleWidth);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        const QString age = timeAgo(time);
        setAccessibleName(QStringList{sender, message, age}.join(QStringLiteral(", ")));
        column()->setSpacing(0);
        QLabel *name = plainLabel(sender, Fonts::inter(10.5, QFont::ExtraBold), mine ? softWhite : indigo);
        name->setObjectName(QStringLiteral("bubbleSender"));
        column()->addWidget(name);
        column()->addSpacing(4);
        auto *text = new SpacedText(message, Fonts::inter(12.5), mine ? QColor(Qt::white) : darkSlate, 1.4);
        text->setObjectName(QStringLiteral("bubbleMessage"));
        column()->addWidget(text);
        column()->addSpacing(4);
        QLabel *when = plainLabel(age, Fonts::inter(10), mine ? softWhite : lightGrey);
        when->setObjectName(QStringLiteral("bubbleTime"));
        column()->addWidget(when);
    }
};

// The bubble at its side of the conversation's width.
QWidget *sideRow(Bubble *bubble, bool mine)
{
    auto *line = new QWidget;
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
    , scroll_(new QScrollArea)
    , replyCtrl_(new QLineEdit)
    , send_(new BusyButton(QString(), indigo, false))
{
    setObjectName(QStringLiteral("TeacherDoubtDetailScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar_);

    scroll_->setObjectName(QStringLiteral("doubtConversation"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buildComposer());
    showDoubt();
}

void TeacherDoubtDetailScreen::showDoubt()
{
    titleBar_->setTitle(doubt_.studentName);
    // The conversation stays where the teacher had scrolled it.
    const int kept = scroll_->verticalScrollBar()->value();
    QWidget *conversation = buildConversation();
    delete scroll_->takeWidget();
    scroll_->setWidget(conversation);
    conversation->show();
    conversation->layout()->activate();
    scroll_->verticalScrollBar()->setValue(kept);
}

QWidget *TeacherDoubtDetailScreen::buildConversation()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("doubtMessages"));
    page->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(buildHeaderCard());
    column->addSpacing(12);
    for (const DoubtReply &reply : doubt_.replies) {
        const bool mine = Rules::isMine(reply);
        column->addWidget(sideRow(new Bubble(reply.senderName, reply.message, reply.sentAt, mine), mine));
        column->addSpacing(12);
    }
    column->addStretch(1);
    return page;
}

QWidget *TeacherDoubtDetailScreen::buildHeaderCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *subject = plainLabel(doubt_.subject, Fonts::inter(14, QFont::ExtraBold), ink);
    subject->setObjectName(QStringLiteral("doubtSubject"));
    subject->setWordWrap(true);
    column->addWidget(subject);
    column->addSpacing(4);
    QLabel *course = plainLabel(doubt_.courseTitle, Fonts::inter(11.5), slate);
    course->setObjectName(QStringLiteral("doubtCourse"));
    course->setWordWrap(true);
    column->addWidget(course);
    column->addSpacing(10);
    column->addWidget(divider());
    column->addSpacing(10);
    auto *question = new Bubble(doubt_.studentName, doubt_.question, doubt_.createdAt, false);
    question->setObjectName(QStringLiteral("doubtQuestion"));
    column->addWidget(sideRow(question, false));
    auto *card = new CardContainer(content, 16);
    card->setObjectName(QStringLiteral("doubtHeader"));
    return card;
}

QWidget *TeacherDoubtDetailScreen::buildComposer()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("doubtComposer"));
    bar->setAttribute(Qt::WA_StyledBackground);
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
    FormField::Look look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), border, indigo, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(12, 9, 12, 9), Fonts::inter(11), QColor(0xE11D48)};
    row->addWidget(new FormField(replyCtrl_, look), 1, Qt::AlignVCenter);

    send_->setObjectName(QStringLiteral("doubtSend"));
    send_->setTrailingIcon(QStringLiteral("send_rounded"));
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

void TeacherDoubtDetailScreen::showSending()
{
    replyCtrl_->setEnabled(!sending_);
    send_->setBusy(sending_);
}

QCoro::Task<> TeacherDoubtDetailScreen::send()
{
    const QString text = Rules::replyText(replyCtrl_->text());
    if (text.isEmpty() || sending_)
        co_return;
    QPointer<TeacherDoubtDetailScreen> self(this);
    BusyGuard busy(this, sending_, [this] { showSending(); });
    try {
        std::optional<Doubt> updated = co_await TeacherApi::replyDoubt(doubt_.id, text);
        if (!self)
            co_return;
        replyCtrl_->clear();
        if (updated) {
            doubt_ = std::move(*updated);
            showDoubt();
        } else {
            reload();
        }
    } catch (...) {
        const QString error = errorText(std::current_exception());
        if (self)
            showMessage(this, QStringLiteral("Could not send: ") + error);
    }
}

QCoro::Task<> TeacherDoubtDetailScreen::reload()
{
    QPointer<TeacherDoubtDetailScreen> self(this);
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
    for (Doubt &doubt : doubts) {
        if (doubt.id == id) {
            doubt_ = std::move(doubt);
            showDoubt();
            co_return;
        }
    }
}
