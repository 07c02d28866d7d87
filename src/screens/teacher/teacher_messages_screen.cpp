/*
 * Turns one messenger reply into a page, then keeps that page in step with a few state fields. A
 * finished load ends in buildPage, which lays out header, counters and messenger box; clicks and
 * typing set a field and call redraw. That method filters the stored reply again, settles the
 * selection and rebuilds the rows or the conversation when their key has changed. The two line
 * edits belong to the screen and are lent to the current page, so they must be taken back before
 * that page is destroyed. Side-by-side or single-pane layout is decided apart from this, by the
 * box's width.
 */
#include "screens/teacher/teacher_messages_screen.h"

#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "screens/teacher/teacher_messages_bubbles.h"
#include "screens/teacher/teacher_messages_views.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/busy_button.h"
#include "widgets/card_container.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TeacherMessagesViews;
namespace Rules = TeacherMessagesRules;

namespace {

// At the threshold of 850 this leaves the conversation 850 - 380 = 470 pixels, less the divider
// between them.
constexpr int listWidth = 380;
constexpr int wideHeight = 680;
constexpr int listOnlyHeight = 620;
// Excludes the back bar: arrangeBox adds the bar's height and its divider to this figure.
constexpr int paneOnlyHeight = 560;
const QColor paleBlue(0xEFF6FF);
const QColor paleGreen(0xDCFCE7);

// The messenger box reports its width, which picks its layout.
class MessengerBox final : public CardContainer
{
public:
    // The callback runs inside the resize event, so it may itself cause another one. It has to
    // settle quickly, which boxResized does by returning when the layout stays the same.
    MessengerBox(QWidget *child, std::function<void(int)> resized)
        : CardContainer(child, 0)
        , resized_(std::move(resized))
    {
        setCornerRadius(24);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The card deals with the new size first, because the callback may hide panes and fix
        // another height.
        CardContainer::resizeEvent(event);
        resized_(event->size().width());
    }

private:
    std::function<void(int)> resized_;
};

// An empty label gives an icon-only button with even margins of 9. The name then is the one text
// that says what the button does, so it serves as both accessible name and tooltip.
ClickPanel *headerButton(const QString &icon, const QString &label, const QString &name, const PanelLook &look,
                       const QColor &color)
{
    auto *button = new ClickPanel(look, label.isEmpty() ? QMargins(9, 9, 9, 9) : QMargins(12, 9, 14, 9));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(iconLabel(icon, 18, color));
    if (!label.isEmpty())
        row->addWidget(plainLabel(label, Fonts::inter(12.5, QFont::ExtraBold), color));
    button->column()->addLayout(row);
    return button;
}

FormField::Style inputLook()
{
    return FormField::Style{InputLook{veryLight, QColor(0xFFF5F6), border, accent, rose, 1.5, 1.5},
                           QMargins(10, 7, 6, 7), Fonts::inter(11), rose};
}

} // namespace

// The topic starts at the first entry of the rules' list, so that list must not be empty. Both
// inputs are created here once and keep their text while pages come and go.
TeacherMessagesScreen::TeacherMessagesScreen(QWidget *parent)
    : QWidget(parent)
    , topic_(Rules::topics().first())
    , searchCtrl_(new QLineEdit(this))
    , messageCtrl_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TeacherMessagesScreen"));
    setPageBackground(this);

    searchCtrl_->setObjectName(QStringLiteral("messagesSearch"));
    searchCtrl_->setFrame(false);
    searchCtrl_->setPlaceholderText(QStringLiteral("Search student, course, or topic..."));
    searchCtrl_->setAccessibleName(QStringLiteral("Search student, course, or topic..."));
    searchCtrl_->setFont(Fonts::inter(12, QFont::Medium));
    searchCtrl_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
    // There is no page to stand on yet. Left visible, the input would show loose on the screen
    // until buildConversationsList places it.
    searchCtrl_->hide();
    // Fires for typed text and for the clear button alike, so the rows, the clear button's
    // visibility and the selection follow each change without a request.
    connect(searchCtrl_, &QLineEdit::textChanged, this, [this] { redraw(); });

    messageCtrl_->setObjectName(QStringLiteral("messagesComposer"));
    messageCtrl_->setFrame(false);
    messageCtrl_->setFont(Fonts::inter(12.5, QFont::Medium));
    messageCtrl_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
    messageCtrl_->hide();
    connect(messageCtrl_, &QLineEdit::returnPressed, this, [this] { sendFromComposer(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each load reads the course filter as it is when the load starts.
    view_ = new AsyncView<TeacherMessengerData>(
        [this] { return TeacherApi::messengerData(selectedCourseId_); },
        [this](const TeacherMessengerData &data, const std::function<void()> &refresh) { return buildPage(data, refresh); },
        this);
    // A widget is deleted with its parent. Moving the inputs out as soon as the view leaves the
    // loaded phase keeps them, and what was typed, from going down with the old page.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase != AsyncViewBase::Phase::loaded)
            reclaimInputs();
    });
    layout->addWidget(view_);
}

// Also forgets the page, which makes redraw return early until buildPage has set a new one. State
// changes made during a load are therefore stored and appear on the next page.
void TeacherMessagesScreen::reclaimInputs()
{
    page_.clear();
    for (QLineEdit *input : {searchCtrl_, messageCtrl_}) {
        input->hide();
        input->setParent(this);
    }
}

// Runs once for each successful load. The order matters: the box creates the panes, the list fills
// one of them, and redraw needs the page pointer before it will do anything.
QWidget *TeacherMessagesScreen::buildPage(const TeacherMessengerData &data, const std::function<void()> &refresh)
{
    // Kept as a copy because later redraws filter it long after this call's reference has gone.
    reply_ = data;
    // The number is part of both keys, so rows and conversation made for an earlier reply can't be
    // taken for current ones, even with the same filters and selection.
    ++generation_;
    shownThreads_.reset();
    shownPane_.reset();

    auto *column = new TeacherDashboardViews::CentredPageColumn;
    column->column()->addWidget(buildHeader(refresh));
    column->column()->addSpacing(14);
    column->column()->addWidget(buildKpiMetricsStrip(data));
    column->column()->addSpacing(16);
    column->column()->addWidget(buildMessengerBox());
    column->column()->addStretch(1);
    // Must follow buildMessengerBox, which sets listPane_; the list's layout is installed on that
    // widget.
    buildConversationsList(data);
    QScrollArea *scroll = pageScroll(column);
    scroll->setObjectName(QStringLiteral("messagesScroll"));
    page_ = scroll;
    // Fills the still empty thread list and conversation holder, and applies the marks for filters
    // chosen before the reload.
    redraw();
    return scroll;
}

QWidget *TeacherMessagesScreen::buildHeader(const std::function<void()> &refresh)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("messagesHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *trail = new QHBoxLayout;
    trail->setSpacing(6);
    trail->addWidget(iconLabel(QStringLiteral("grid_view_rounded"), 13, lightGrey));
    trail->addWidget(plainLabel(QStringLiteral("Dashboard"), Fonts::inter(11.5, QFont::DemiBold), lightGrey));
    trail->addWidget(plainLabel(QStringLiteral("/"), Fonts::inter(11.5, QFont::DemiBold), lightGrey));
    trail->addWidget(plainLabel(QStringLiteral("Messages"), Fonts::inter(11.5, QFont::Bold), accent));
    trail->addStretch(1);
    column->addLayout(trail);

    auto *titleBlock = new QWidget;
    auto *titleRow = new QHBoxLayout(titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    titleRow->addWidget(iconTile(QStringLiteral("forum_rounded"), 36, 19, paleBlue, accent, 10));
    QLabel *title = wrappedLabel(QStringLiteral("Direct Messages & Support"), Fonts::outfit(22, QFont::Black), dark);
    title->setObjectName(QStringLiteral("messagesTitle"));
    titleRow->addWidget(title, 1);

    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(10);
    ClickPanel *reload = headerButton(QStringLiteral("refresh_rounded"), QString(), QStringLiteral("Refresh Messages"),
                                    PanelLook{Qt::white, border, 12}, slate);
    reload->setObjectName(QStringLiteral("messagesRefresh"));
    // The function is captured by value, since the button outlives the reference passed to this
    // method.
    connect(reload, &QAbstractButton::clicked, this, [refresh] { refresh(); });
    actionRow->addWidget(reload);
    ClickPanel *hub = headerButton(QStringLiteral("help_outline_rounded"), QStringLiteral("Doubts Hub"),
                                 QStringLiteral("Doubts Hub"), PanelLook{paleBlue, QColor(0xBFDBFE), 12}, accent);
    hub->setObjectName(QStringLiteral("messagesDoubtsHub"));
    connect(hub, &QAbstractButton::clicked, this, &TeacherMessagesScreen::openDoubtsHub);
    actionRow->addWidget(hub);
    actionRow->addStretch(1);

    column->addWidget(new ResponsiveRow(titleBlock, actions, 560, 16, 12));
    return header;
}

// The figures are fixed for the life of the page; redraw changes just the active mark. They count
// the whole reply, not what the search leaves over.
QWidget *TeacherMessagesScreen::buildKpiMetricsStrip(const TeacherMessengerData &data)
{
    // The old page's cards leave null pointers behind, and without this the list would grow with
    // each reload.
    kpis_.clear();
    auto *row = new QWidget;
    auto *cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);
    // A count of 0 gives the grey tile and icon, while 1 or more turns both rose.
    const bool unread = data.totalUnreadCount >= 1;
    const QList<KpiCard *> made{
        buildKpiCard(paleBlue, QStringLiteral("forum_rounded"), accent, MessageCategoryFilter::all,
                     [this] { chooseCategory(MessageCategoryFilter::all); }, QStringLiteral("Active threads"),
                     QStringLiteral("TOTAL CHATS"), QString::number(data.totalConversations)),
        buildKpiCard(paleBlue, QStringLiteral("shield_rounded"), accent, MessageCategoryFilter::admin,
                     [this] {
                         // Unlike the other counters, this one also switches the conversation to
                         // the desk. It leaves chatOpen_ alone, so a narrow box that shows the
                         // list goes on showing it.
                         categoryFilter_ = MessageCategoryFilter::admin;
                         conversationType_ = ConversationType::admin;
                         redraw();
                     },
                     QStringLiteral("Direct messages"), QStringLiteral("ADMIN DESK"),
                     QString::number(data.adminMessages.size())),
        buildKpiCard(paleGreen, QStringLiteral("help_outline_rounded"), green, MessageCategoryFilter::students,
                     [this] { chooseCategory(MessageCategoryFilter::students); },
                     QString::number(data.answeredDoubts) + QStringLiteral(" answered"), QStringLiteral("STUDENT DOUBTS"),
                     QString::number(data.studentDoubts.size())),
        buildKpiCard(unread ? paleRose : paleGrey, QStringLiteral("notifications_active_rounded"),
                     unread ? rose : lightGrey, MessageCategoryFilter::unread,
                     [this] { chooseCategory(MessageCategoryFilter::unread); },
                     Rules::unreadSubtitle(data.totalUnreadCount), QStringLiteral("UNREAD ALERTS"),
                     QString::number(data.totalUnreadCount)),
    };
    for (KpiCard *card : made)
        cards->addWidget(card);
    cards->addStretch(1);
    auto *strip = new TeacherDashboardViews::SidewaysScroll(row);
    strip->setObjectName(QStringLiteral("messagesKpis"));
    return strip;
}

// The filter is stored on the card as an integer property, which redraw casts back to decide
// whether the card is active. The property name must be the same in both places.
KpiCard *TeacherMessagesScreen::buildKpiCard(const QColor &tileColor, const QString &icon, const QColor &iconColor,
                                             MessageCategoryFilter filter, const std::function<void()> &onTap,
                                             const QString &subtitle, const QString &caption, const QString &value)
{
    auto *card = new KpiCard(tileColor, icon, iconColor, subtitle, caption, value);
    card->setObjectName(QStringLiteral("kpiCard"));
    card->setProperty("filter", int(filter));
    connect(card, &QAbstractButton::clicked, this, [onTap] { onTap(); });
    kpis_.append(card);
    return card;
}

// Makes an empty frame: back bar with its divider on top, then list pane, vertical divider and
// conversation holder in a row. buildConversationsList fills the list pane and redraw fills the
// holder; arrangeBox decides which parts are seen.
QWidget *TeacherMessagesScreen::buildMessengerBox()
{
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("messengerInner"));
    fillBackground(inner, Qt::white);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("messagesBackBar"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(10, 8, 14, 8);
    barRow->setSpacing(6);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("messagesBack"));
    back->setIcon(Icons::icon(QStringLiteral("arrow_back_rounded"), dark));
    back->setIconSize(QSize(20, 20));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(QStringLiteral("Back to Threads"));
    back->setAccessibleName(QStringLiteral("Back to Threads"));
    // Only the narrow layout's open flag is dropped. Conversation type and selected doubt stay, so
    // the list still marks the thread just left.
    connect(back, &QToolButton::clicked, this, [this] {
        chatOpen_ = false;
        redraw();
    });
    barRow->addWidget(back);
    barRow->addWidget(plainLabel(QStringLiteral("Back to Threads"), Fonts::inter(13, QFont::ExtraBold), dark));
    barRow->addStretch(1);
    backBar_ = bar;
    column->addWidget(bar);
    backDivider_ = rule();
    column->addWidget(backDivider_);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("messagesListPane"));
    listPane_ = list;
    // List and holder have equal stretch, but in the wide layout the list's fixed width overrides
    // it and the holder takes the rest.
    row->addWidget(list, 1);
    boxDivider_ = rule(Qt::Vertical);
    row->addWidget(boxDivider_);
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("messagesPaneHolder"));
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    paneHolder_ = holder;
    row->addWidget(holder, 1);
    column->addLayout(row, 1);

    auto *box = new MessengerBox(inner, [this](int width) { boxResized(width); });
    box->setObjectName(QStringLiteral("messengerBox"));
    box_ = box;
    return box;
}

// Needs a fresh listPane_ without a layout. It builds the controls and an empty thread list; the
// rows arrive with the redraw that ends buildPage.
QWidget *TeacherMessagesScreen::buildConversationsList(const TeacherMessengerData &data)
{
    auto *column = new QVBoxLayout(listPane_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(14, 14, 14, 12);
    topColumn->setSpacing(10);

    pills_.clear();
    auto *pillRow = new QWidget;
    auto *pills = new QHBoxLayout(pillRow);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->setSpacing(4);
    // Counts in the labels come from the reply, so 12 conversations read "All (12)" whatever is
    // typed in the search.
    pills->addWidget(buildCategoryPill(QStringLiteral("All (") + QString::number(data.totalConversations) + u')',
                                       MessageCategoryFilter::all));
    pills->addWidget(buildCategoryPill(QStringLiteral("Admin Desk"), MessageCategoryFilter::admin));
    pills->addWidget(buildCategoryPill(QStringLiteral("Students (") + QString::number(data.studentDoubts.size()) + u')',
                                       MessageCategoryFilter::students));
    pills->addWidget(buildCategoryPill(QStringLiteral("Unread (") + QString::number(data.totalUnreadCount) + u')',
                                       MessageCategoryFilter::unread));
    pills->addStretch(1);
    auto *pillScroll = new TeacherDashboardViews::SidewaysScroll(pillRow);
    pillScroll->setObjectName(QStringLiteral("messagesPills"));
    topColumn->addWidget(pillScroll);

    if (!data.courses.isEmpty()) {
        auto *courses = new DropDown;
        courses->setObjectName(QStringLiteral("messagesCourse"));
        courses->setAccessibleName(QStringLiteral("Course"));
        courses->setFixedHeight(34);
        courses->setFont(Fonts::inter(12, QFont::DemiBold));
        courses->setPlaceholderText(Rules::courseHint(data.courses.size()));
        // Added without item data, which is how chooseCourse recognises that no course filter is
        // wanted.
        courses->addItem(QStringLiteral("All Courses"));
        // With no filter the first entry is chosen. With one, the index stays -1 unless the course
        // is found, and the placeholder shows instead. For courses A and B with B selected, the
        // box holds three items after adding B, so chosen becomes 3 - 1 = 2.
        int chosen = selectedCourseId_ ? -1 : 0;
        for (const TeacherCourseOption &option : data.courses) {
            courses->addItem(option.title, option.id);
            if (selectedCourseId_ && option.id == *selectedCourseId_)
                chosen = courses->count() - 1;
        }
        courses->setCurrentIndex(chosen);
        // The items' titles are cut to the box's width with an ellipsis.
        courses->setMinimumContentsLength(8);
        courses->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // This signal comes from the user picking an item, not from setCurrentIndex, so restoring
        // the choice above starts no load. Picking the item already shown emits it too and loads
        // again.
        connect(courses, &QComboBox::activated, this, &TeacherMessagesScreen::chooseCourse);
        topColumn->addWidget(courses);
    }

    auto *search = new FormField(searchCtrl_, inputLook());
    search->addIcon(QStringLiteral("search_rounded"), 17, lightGrey);
    QToolButton *clear = search->addClearButton(grey, 15);
    clear->setObjectName(QStringLiteral("messagesSearchClear"));
    // Clearing the text emits textChanged, and the redraw that follows restores the rows and hides
    // this button.
    connect(clear, &QToolButton::clicked, this, [this] { searchCtrl_->clear(); });
    clearSearch_ = clear;
    // reclaimInputs and the constructor hide the input explicitly, and such a widget stays hidden
    // inside a visible parent until it is shown again.
    searchCtrl_->show();
    topColumn->addWidget(search);
    column->addWidget(top);
    column->addWidget(rule());

    auto *threads = new ThreadListView;
    threads->setObjectName(QStringLiteral("messagesThreads"));
    connect(threads, &ThreadListView::deskChosen, this, &TeacherMessagesScreen::openDesk);
    connect(threads, &ThreadListView::doubtChosen, this, &TeacherMessagesScreen::openDoubt);
    threads_ = threads;
    column->addWidget(threads, 1);

    // Tab follows the page from the pills down to the list.
    QWidget *previous = nullptr;
    for (const QPointer<PillButton> &pill : std::as_const(pills_)) {
        if (previous)
            setTabOrder(previous, pill);
        previous = pill;
    }
    // The drop-down is absent when the reply has no courses; the chain then runs straight from the
    // last pill to the search.
    if (auto *courses = top->findChild<QWidget *>(QStringLiteral("messagesCourse"))) {
        setTabOrder(previous, courses);
        previous = courses;
    }
    // Tab order can be set only between widgets of one window, so this waits until the layouts
    // have joined them all under the list pane.
    setTabOrder(previous, searchCtrl_);
    setTabOrder(searchCtrl_, clear);
    setTabOrder(clear, threads);
    return listPane_;
}

// Works like a counter card: the stored property tells redraw which filter the pill stands for,
// and the click handler keeps its own copy of the filter.
PillButton *TeacherMessagesScreen::buildCategoryPill(const QString &label, MessageCategoryFilter filter)
{
    auto *pill = new PillButton(label, PillButton::Style{accent, accent, Qt::white}, PillButton::Style{paleGrey, paleGrey, slate},
                                Fonts::inter(11, QFont::ExtraBold), 30);
    pill->setObjectName(QStringLiteral("categoryPill"));
    pill->setProperty("filter", int(filter));
    connect(pill, &QAbstractButton::clicked, this, [this, filter] { chooseCategory(filter); });
    pills_.append(pill);
    return pill;
}

// Changes what the list shows and leaves the conversation type alone. Choosing the admin pill
// while a student conversation is open therefore keeps that conversation.
void TeacherMessagesScreen::chooseCategory(MessageCategoryFilter filter)
{
    categoryFilter_ = filter;
    redraw();
}

// Meant to be reached through the drop-down's signal, because sender() is null on a direct call
// and the filter would then be cleared.
void TeacherMessagesScreen::chooseCourse(int index)
{
    auto *courses = qobject_cast<QComboBox *>(sender());
    const QVariant value = courses ? courses->itemData(index) : QVariant();
    selectedCourseId_ = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    // Narrows the rows already loaded at once. The refresh comes after the filter is stored, since
    // the loader reads it when it starts.
    redraw();
    view_->refresh();
}

void TeacherMessagesScreen::openDesk()
{
    conversationType_ = ConversationType::admin;
    // Matters in the narrow layout at once; in the wide one it is remembered, so shrinking the box
    // later shows the conversation and not the list.
    chatOpen_ = true;
    redraw();
    // Nothing waits for it; the counts keep the last load's values.
    TeacherApi::markAdminMessagesRead();
}

// The id is a request: redraw passes it through the selection rule and stores the result, which
// may differ.
void TeacherMessagesScreen::openDoubt(const QString &doubtId)
{
    conversationType_ = ConversationType::student;
    selectedDoubtId_ = doubtId;
    chatOpen_ = true;
    redraw();
}

// Outside a navigation stack the click has no effect.
void TeacherMessagesScreen::openDoubtsHub()
{
    // The page neither waits for the list nor reloads after it.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new TeacherDoubtsListScreen);
}

// Brings the page in line with the fields and can be called at any time, however little has
// changed. Cheap marks are set on each call, while rows and conversation are remade only when
// their keys differ.
void TeacherMessagesScreen::redraw()
{
    // Covers the time before the first reply and during a reload, when there is nothing to draw
    // on.
    if (!page_ || !reply_ || !threads_)
        return;
    const TeacherMessengerData &data = *reply_;
    const QString query = Rules::searchQuery(searchCtrl_->text());
    const QList<Doubt> filtered = Rules::filteredDoubts(data.studentDoubts, selectedCourseId_, categoryFilter_, query);
    const bool deskShown = Rules::deskShown(categoryFilter_, data.unreadAdminCount, query);
    const Rules::Selection selection = Rules::select(data.studentDoubts, filtered, selectedDoubtId_);
    // Written back so that the marks, the conversation key and the next redraw all use the
    // selection the rules settled on.
    selectedDoubtId_ = selection.id;

    for (const QPointer<KpiCard> &card : std::as_const(kpis_)) {
        if (card)
            card->setActive(MessageCategoryFilter(card->property("filter").toInt()) == categoryFilter_);
    }
    for (const QPointer<PillButton> &pill : std::as_const(pills_)) {
        if (pill)
            pill->setChosen(MessageCategoryFilter(pill->property("filter").toInt()) == categoryFilter_);
    }
    // Looks at the raw text and not at the query, so even a lone space can be cleared.
    if (clearSearch_)
        clearSearch_->setVisible(!searchCtrl_->text().isEmpty());

    // These four values determine the rows. Whether the desk appears needs no entry of its own, as
    // it follows from the reply, category and query. Skipping an equal key avoids a model reset,
    // which would lose the list's current row.
    const ThreadsKey threadsKey{generation_, query, categoryFilter_, selectedCourseId_};
    if (shownThreads_ != threadsKey) {
        std::optional<DeskSummary> desk;
        if (deskShown) {
            DeskSummary summary;
            // The last message is taken as the latest. Without messages it stays unset, and the
            // desk still gets its card.
            if (!data.adminMessages.isEmpty())
                summary.latest = data.adminMessages.last();
            summary.messageCount = data.adminMessages.size();
            summary.unreadCount = data.unreadAdminCount;
            desk = summary;
        }
        threads_->threads()->setThreads(desk, categoryFilter_ != MessageCategoryFilter::admin, filtered);
        shownThreads_ = threadsKey;
    }
    const bool student = conversationType_ == ConversationType::student;
    // Either the desk is marked or a doubt, never both. With a student conversation and no
    // selection, no row is marked.
    threads_->threads()->setMarks(!student, student ? selectedDoubtId_ : std::nullopt);

    const std::optional<Doubt> &selected = selection.doubt;
    // The doubt's id enters the key only for a student conversation. If a search moves the
    // selection from one doubt to another while the desk is open, the key is equal and the desk's
    // pane stays.
    const PaneKey paneKey{generation_, conversationType_, student && selected ? std::optional<QString>(selected->id) : std::nullopt};
    if (shownPane_ != paneKey && paneHolder_) {
        // The composer stays: it moves into the new pane. Only the thread
        // list, the counters and the pills replace the pane, never the pane itself.
        messageCtrl_->hide();
        // Must come before the delete: as a child of the old pane the composer would be destroyed
        // along with its text.
        messageCtrl_->setParent(this);
        delete pane_;
        pane_ = buildActiveChatArea(data, selected);
        paneHolder_->layout()->addWidget(pane_);
        // Shown now, not at the next turn of the event loop.
        pane_->show();
        shownPane_ = paneKey;
        // The request is used up only when a message list exists to scroll; otherwise it waits for
        // the next pane built.
        if (scrollPending_ && messages_) {
            scrollPending_ = false;
            scrollToBottom();
        }
    }
    // A rebuilt pane brings a new button that knows nothing of a send under way, so the state is
    // applied on each redraw.
    if (send_)
        send_->setBusy(isSending_);
    // Chips are matched by their visible label, which therefore has to equal the topic's text
    // exactly.
    for (const QPointer<PillButton> &chip : std::as_const(topicChips_)) {
        if (chip)
            chip->setChosen(chip->label() == topic_);
    }
    arrangeBox();
}

// Acts only when the threshold is crossed: going from 900 to 850 changes nothing, 849 switches to
// one pane. The early return also ends the round trip when arrangeBox changes the height and so
// causes another resize.
void TeacherMessagesScreen::boxResized(int width)
{
    const bool wide = width >= wideFrom;
    if (wide == wide_)
        return;
    wide_ = wide;
    arrangeBox();
}

void TeacherMessagesScreen::arrangeBox()
{
    // A resize can arrive before all parts exist. The bar and dividers are made together with
    // these three, so they aren't tested separately.
    if (!box_ || !listPane_ || !paneHolder_)
        return;
    const bool paneOnly = !wide_ && chatOpen_;
    backBar_->setVisible(paneOnly);
    backDivider_->setVisible(paneOnly);
    listPane_->setVisible(wide_ || !chatOpen_);
    boxDivider_->setVisible(wide_);
    paneHolder_->setVisible(wide_ || chatOpen_);
    if (wide_) {
        listPane_->setFixedWidth(listWidth);
        box_->setFixedHeight(wideHeight);
    } else {
        // setFixedWidth set both limits, so both have to be lifted. Otherwise the list would stay
        // 380 wide in a narrow box.
        listPane_->setMinimumWidth(0);
        listPane_->setMaximumWidth(QWIDGETSIZE_MAX);
        // The extra 1 is the divider under the back bar. With a bar 40 high, for example, the box
        // becomes 560 + 40 + 1 = 601, so the conversation keeps its full 560.
        box_->setFixedHeight(paneOnly ? paneOnlyHeight + backBar_->sizeHint().height() + 1 : listOnlyHeight);
    }
}
