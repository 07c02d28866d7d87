// The header, the list pane and the conversation pane of the doubts centre.

#include "screens/student/doubt_conversation_view.h"
#include "screens/student/doubt_list_view.h"
#include "screens/student/doubt_views.h"
#include "screens/student/student_doubts_list_screen.h"
#include "theme/fonts.h"
#include "widgets/app_avatar.h"
#include "widgets/busy_button.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/form_field.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/tab_chain.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DoubtViews;

// The object names "doubtsTitle" and "askDoubt" are more than labels for styling: buildContent()
// finds the title and the button by them. Renaming one here without the other side would lose the
// page's title label or the hand-made Tab order.
QWidget *StudentDoubtsListScreen::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *trail = new QHBoxLayout;
    trail->setSpacing(6);
    trail->addWidget(plainLabel(QStringLiteral("Dashboard"), Fonts::inter(12, QFont::DemiBold), faint));
    trail->addWidget(plainLabel(QStringLiteral("/"), Fonts::inter(12, QFont::DemiBold), faint));
    trail->addWidget(plainLabel(QStringLiteral("Doubts"), Fonts::inter(12, QFont::Bold), brandBlue));
    trail->addStretch(1);
    titles->addLayout(trail);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(iconTile(QStringLiteral("chat_rounded"), 38, 20, QColor(0xEFF6FF), brandBlue, 10));
    QLabel *title = plainLabel(QStringLiteral("Doubts"), Fonts::inter(24, QFont::Black), ink);
    title->setObjectName(QStringLiteral("doubtsTitle"));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    row->addLayout(titles, 1);

    // The visible words sit in a child label, so the button is given an accessible name of its own
    // for screen readers.
    auto *ask = new ClickPanel(PanelLook{brandBlue, QColor(), 12}, QMargins(16, 10, 18, 10));
    ask->setObjectName(QStringLiteral("askDoubt"));
    ask->setAccessibleName(QStringLiteral("Ask Doubt"));
    // The button keeps its natural size, and the titles, which have the stretch, take the rest of
    // the row.
    ask->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *label = new QHBoxLayout;
    label->setSpacing(6);
    label->addWidget(iconLabel(QStringLiteral("add_rounded"), 18, Qt::white));
    label->addWidget(plainLabel(QStringLiteral("Ask Doubt"), Fonts::inter(13, QFont::ExtraBold), Qt::white));
    ask->column()->addLayout(label);
    // The task is dropped here as well; askDoubt() runs on by itself while the form is open.
    connect(ask, &QAbstractButton::clicked, this, [this] { askDoubt(); });
    row->addWidget(ask, 0, Qt::AlignVCenter);
    return header;
}

// The list, divider, conversation and empty pane all stay in one row for good, and arrangeBox()
// picks which are visible. Hidden widgets take no room in a layout, so with one pane the visible
// one fills the box. With two, the list holds 340 pixels and the pane to the right of the divider
// gets what is left.
QWidget *StudentDoubtsListScreen::buildMasterDetailContainer()
{
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("doubtsBoxInner"));
    auto *layout = new QHBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    listPane_ = buildLeftListPane();
    layout->addWidget(listPane_, 1);
    divider_ = divider(Qt::Vertical);
    layout->addWidget(divider_);
    chatPane_ = buildRightChatPane();
    layout->addWidget(chatPane_, 1);
    emptyPane_ = buildEmptyRightChatPane();
    layout->addWidget(emptyPane_, 1);
    auto *box = new CardContainer(inner, 0);
    box->setObjectName(QStringLiteral("doubtsBox"));
    box->setCornerRadius(18);
    // From here on resizeEvent() calls rebuild() for every resize, because it tests box_.
    box_ = box;
    return box;
}

// The list and the empty state occupy the same place below the search field. Both have stretch 1,
// and rebuild() shows exactly one of them, depending on whether the filtered list has rows.
QWidget *StudentDoubtsListScreen::buildLeftListPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("doubtsListPane"));
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(16, 16, 16, 12);
    topColumn->setSpacing(12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    // The heading has the stretch and can be shortened, so in a narrow pane it gives way before
    // the count does.
    heading->addWidget(elidedLabel(QStringLiteral("Doubts & Conversations"), Fonts::inter(14.5, QFont::ExtraBold), ink), 1);
    // The zero stands only until the first rebuild() writes the real count.
    countChip_ = chip(QStringLiteral("0"), Fonts::inter(11, QFont::ExtraBold), brandBlue, QColor(0xEFF6FF));
    countChip_->setObjectName(QStringLiteral("doubtsCount"));
    heading->addWidget(countChip_);
    topColumn->addLayout(heading);

    searchCtrl_->setFrame(false);
    searchCtrl_->setPlaceholderText(QStringLiteral("Search doubt or course..."));
    searchCtrl_->setAccessibleName(QStringLiteral("Search doubt or course..."));
    searchCtrl_->setFont(Fonts::inter(13, QFont::Medium));
    searchCtrl_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
    FormField::Style look{InputLook{chatBackground, QColor(0xFFF5F6), border, brandBlue, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(12, 9, 8, 9), Fonts::inter(11), QColor(0xE11D48)};
    auto *search = new FormField(searchCtrl_, look);
    search->addIcon(QStringLiteral("search_rounded"), 18, faint);
    QToolButton *clear = search->addClearButton(slate, 16);
    clear->setObjectName(QStringLiteral("doubtsSearchClear"));
    // Clearing the text sends textChanged, which resets the query, refills the rows and hides this
    // button, all through rebuild().
    connect(clear, &QToolButton::clicked, this, [this] { searchCtrl_->clear(); });
    // rebuild() shows the button by the raw text and not by the prepared query, so a single typed
    // space is enough to bring it up.
    clearSearch_ = clear;
    // The constructor hid the input explicitly, and Qt keeps such a widget hidden when its parent
    // is shown. Without this call the field would stay blank.
    searchCtrl_->show();
    topColumn->addWidget(search);
    column->addWidget(top);
    column->addWidget(divider(Qt::Horizontal));

    auto *list = new DoubtListView;
    list->setObjectName(QStringLiteral("doubtsList"));
    // The signal carries the doubt's id rather than a row number, so the choice holds when a
    // search changes which rows exist.
    connect(list, &DoubtListView::chosen, this, [this](const QString &id) { choose(id); });
    list_ = list;
    column->addWidget(list, 1);

    auto *none = new EmptyState(QStringLiteral("chat_bubble_outline_rounded"), QStringLiteral("No Doubts Yet"),
                                QStringLiteral("Ask a question to your instructor using the button above."));
    none->setObjectName(QStringLiteral("doubtsNone"));
    noDoubts_ = none;
    column->addWidget(none, 1);
    return pane;
}

// Seen only with two panes and nothing to open. Since rebuild() falls back to the first visible
// doubt, that takes a missing selection and an empty filtered list together. With one pane it
// stays hidden.
QWidget *StudentDoubtsListScreen::buildEmptyRightChatPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("doubtsEmptyChat"));
    fillBackground(pane, chatBackground);
    auto *column = new QVBoxLayout(pane);
    column->addStretch(1);
    column->addWidget(new EmptyState(QStringLiteral("forum_outlined"), QStringLiteral("No Doubts or Messages Yet"),
                                     QStringLiteral("Your faculty conversations and direct messages will appear here.")),
                      0, Qt::AlignCenter);
    column->addStretch(1);
    return pane;
}

// Builds the frame of the conversation once. showConversation() later swaps the header row and the
// message view inside it, while the foot with its notice and composer is kept and only switched.
QWidget *StudentDoubtsListScreen::buildRightChatPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("doubtsChatPane"));
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("doubtsChatHeader"));
    // The layout is kept as a member because the row inside it is deleted and made again for each
    // conversation shown.
    chatHeader_ = new QVBoxLayout(header);
    chatHeader_->setContentsMargins(18, 14, 18, 14);
    column->addWidget(header);
    column->addWidget(divider(Qt::Horizontal));

    // Holds the column in which conversationView() exchanges the old message view for a new one,
    // so the new one lands between the two dividers.
    messagesColumn_ = column;
    // A view for a blank doubt holds the place from the start. messages_ is still null at this
    // call, so nothing is replaced and the view is simply added; later calls then have a widget to
    // replace, and the position and stretch need not be set again.
    column->addWidget(conversationView(Doubt()), 1);
    column->addWidget(divider(Qt::Horizontal));

    auto *foot = new QWidget;
    foot->setObjectName(QStringLiteral("doubtsChatFoot"));
    auto *footColumn = new QVBoxLayout(foot);
    footColumn->setContentsMargins(16, 12, 16, 12);
    footColumn->setSpacing(0);

    auto *notice = new QWidget;
    notice->setObjectName(QStringLiteral("doubtsNotice"));
    // Makes Qt paint the background given in the stylesheet. The id selector limits the fill and
    // rounded corners to this widget, so the icon and text inside do not get a box of their own.
    notice->setAttribute(Qt::WA_StyledBackground);
    notice->setStyleSheet(QStringLiteral("#doubtsNotice { background: #F1F5F9; border-radius: 12px; }"));
    auto *noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(14, 12, 14, 12);
    noticeRow->setSpacing(10);
    noticeRow->addWidget(iconLabel(QStringLiteral("lock_outlined"), 18, slate));
    // Starts blank; showConversation() fills it in for a closed or rejected doubt.
    footNotice_ = wrappedLabel(QString(), Fonts::inter(13, QFont::DemiBold), slate);
    footNotice_->setObjectName(QStringLiteral("doubtsNoticeText"));
    noticeRow->addWidget(footNotice_, 1);
    footColumn->addWidget(notice);
    // foot_ is the notice alone, not the whole foot. Hiding it therefore leaves the composer
    // beside it untouched.
    foot_ = notice;

    auto *composer = new QWidget;
    auto *composerRow = new QHBoxLayout(composer);
    composerRow->setContentsMargins(0, 0, 0, 0);
    composerRow->setSpacing(10);
    FormField::Style look{InputLook{chatBackground, QColor(0xFFF5F6), border, brandBlue, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(14, 10, 14, 10), Fonts::inter(11), QColor(0xE11D48)};
    // Undoes the constructor's hide(), as for the search input. Whether the reply box is really
    // seen then depends on composer_, its container.
    replyCtrl_->show();
    composerRow->addWidget(new FormField(replyCtrl_, look), 1);
    send_ = new BusyButton(QStringLiteral("Send"), brandBlue, false);
    send_->setObjectName(QStringLiteral("doubtsSend"));
    send_->setTrailingIcon(QStringLiteral("send_rounded"));
    send_->setFixedSize(110, 46);
    // Follows the same path as the composer's submitted signal: the selected doubt is looked up at
    // the click. If both come close together, the sending_ test in sendReply() stops the second.
    connect(send_, &QPushButton::clicked, this, [this] {
        if (doubts_) {
            if (const std::optional<Doubt> shown = DoubtsRules::doubtWithId(*doubts_, selectedDoubtId_))
                sendReply(*shown);
        }
    });
    // The button keeps its 46 pixels and stays at the lower edge when the field beside it is
    // taller.
    composerRow->addWidget(send_, 0, Qt::AlignBottom);
    footColumn->addWidget(composer);
    composer_ = composer;
    column->addWidget(foot);
    return pane;
}

// Called by rebuild() only when the doubt, the pane mode or the list has changed. It remakes the
// header row and the messages but keeps the reply box, so text being typed survives a reload that
// arrives meanwhile.
void StudentDoubtsListScreen::showConversation(const Doubt &doubt)
{
    // Must be worked out before the three markers below are overwritten, or every call would look
    // like the same doubt.
    const bool sameDoubt = shownId_ == doubt.id && shownTwoPane_ == twoPane_;
    // Read while the old view still exists. If the student has scrolled to 240 when a reload
    // brings the list anew, the new view is put back to 240; another doubt or another pane mode
    // restores nothing.
    const int keptScroll = sameDoubt && messages_ ? messages_->verticalScrollBar()->value() : 0;
    shownId_ = doubt.id;
    conversationStale_ = false;
    shownTwoPane_ = twoPane_;

    // Header.
    if (chatHeaderRow_)
        delete chatHeaderRow_;
    // The previous row is deleted directly, which also takes it out of the layout, so two rows
    // never stack up. The "Chats" button lives in that row, but its click leads to backToList(),
    // which leaves no doubt shown and so does not come back here while the button is still
    // handling the click.
    auto *header = new QWidget;
    chatHeaderRow_ = header;
    // One pane is narrow: "Chats" and the status go on a line of their own,
    // so the teacher's name and code keep the width they need.
    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // Both stay null with two panes. Further down, top decides where the status goes, and chats is
    // passed to the Tab chain even when there is no such button.
    QHBoxLayout *top = nullptr;
    QWidget *chats = nullptr;
    if (!twoPane_) {
        top = new QHBoxLayout;
        top->setSpacing(12);
        auto *back = new ClickPanel(PanelLook{QColor(0xEFF6FF), QColor(0xBFDBFE), 10}, QMargins(8, 5, 10, 5));
        back->setObjectName(QStringLiteral("doubtsChats"));
        back->setAccessibleName(QStringLiteral("Chats"));
        back->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *label = new QHBoxLayout;
        label->setSpacing(4);
        label->addWidget(iconLabel(QStringLiteral("arrow_back_rounded"), 16, brandBlue));
        label->addWidget(plainLabel(QStringLiteral("Chats"), Fonts::inter(12, QFont::ExtraBold), brandBlue));
        back->column()->addLayout(label);
        // Made only with one pane. With two, an empty selection would at once be filled by the
        // first visible doubt.
        connect(back, &QAbstractButton::clicked, this, [this] { backToList(); });
        top->addWidget(back, 0, Qt::AlignVCenter);
        top->addStretch(1);
        rows->addLayout(top);
        chats = back;
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    rows->addLayout(row);
    row->addWidget(new AppAvatar(DoubtsRules::teacherInitial(doubt.teacherName), 40, brandBlue), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    // A long name is shortened, while the code chip beside it keeps its full text.
    ElidedLabel *name = elidedLabel(doubt.teacherName, Fonts::inter(14.5, QFont::ExtraBold), ink);
    name->setObjectName(QStringLiteral("chatTeacher"));
    nameRow->addWidget(name);
    // Without a code no chip is made, so the header shows no empty pill.
    if (!doubt.teacherCodeDisplay.isEmpty()) {
        QFont mono = Fonts::inter(10.5, QFont::Bold);
        // The style hint lets Qt pick another fixed-width font where the named family is not
        // found.
        mono.setFamilies({QStringLiteral("monospace")});
        mono.setStyleHint(QFont::Monospace);
        QLabel *code = chip(doubt.teacherCodeDisplay, mono, slate, QColor(0xF1F5F9));
        code->setObjectName(QStringLiteral("chatTeacherCode"));
        nameRow->addWidget(code);
    }
    nameRow->addStretch(1);
    names->addLayout(nameRow);
    ElidedLabel *course = elidedLabel(doubt.courseTitle, Fonts::inter(12, QFont::DemiBold), slate);
    course->setObjectName(QStringLiteral("chatCourse"));
    names->addWidget(course);
    row->addLayout(names, 1);
    // With one pane the stretch after "Chats" pushes the status to the right end of that line.
    // With two it closes the teacher's row.
    if (top)
        top->addWidget(statusPill(doubt.status), 0, Qt::AlignVCenter);
    else
        row->addWidget(statusPill(doubt.status), 0, Qt::AlignVCenter);
    chatHeader_->addWidget(header);
    // Added to a shown pane, it is not shown by itself.
    header->show();

    // Messages: the question first, then the conversation in its order.
    DoubtConversationView *messages = conversationView(doubt);
    // Only the same doubt in the same mode gets its place back. For a newly chosen one choose()
    // scrolls to the end afterwards.
    if (sameDoubt)
        messages->restoreScroll(keptScroll);
    // Like the header row, a view put into a pane already on show has to be shown explicitly.
    messages->show();

    // Foot: a notice for a finished doubt, else the composer.
    const bool open = DoubtsRules::takesReplies(doubt.status);
    if (doubt.status == DoubtStatus::closed)
        footNotice_->setText(QStringLiteral("This doubt conversation has been resolved and closed."));
    else if (doubt.status == DoubtStatus::rejected)
        footNotice_->setText(QStringLiteral("This doubt was rejected by administration."));
    // Both depend on the one flag with opposite signs, so either the notice or the composer is
    // visible, never both. Text left in the notice from an earlier doubt is not seen while replies
    // are open.
    foot_->setVisible(!open);
    composer_->setVisible(open);
    // The reply box is shared by all doubts, so its hint has to be set again for each teacher.
    replyCtrl_->setHint(QStringLiteral("Reply to ") + ServiceText::isolated(displayText(doubt.teacherName)) + QStringLiteral("..."));
    // Tab goes from the list to "Chats", the messages, then to the composer
    // and "Send".
    chainTabOrder({list_, chats, messages, open ? replyCtrl_ : nullptr, open ? send_ : nullptr});
}

// Makes a view and records it in messages_. The first call leaves placing it to the caller; later
// calls put it where the old one stood. A caller must not add the result to the column again after
// such a replacement.
DoubtConversationView *StudentDoubtsListScreen::conversationView(const Doubt &doubt)
{
    auto *view = new DoubtConversationView(doubt);
    view->setObjectName(QStringLiteral("doubtsMessages"));
    view->setAccessibleName(QStringLiteral("Messages"));
    // The direct-child selectors reach the view itself and the widgets exactly two levels below
    // it. Deeper widgets, such as those within a message, are not matched and keep their own
    // background.
    view->setStyleSheet(QStringLiteral("#doubtsMessages, #doubtsMessages > QWidget > QWidget { background: #F8FAFC; }"));
    // The old thread goes at once, so nothing of it stays in the pane; the
    // new one takes its place in the Tab order.
    if (messages_)
        replaceWidget(messagesColumn_, messages_, view);
    // Assigned after the exchange, because replaceWidget() needs the old view that messages_ still
    // points to.
    messages_ = view;
    return view;
}
