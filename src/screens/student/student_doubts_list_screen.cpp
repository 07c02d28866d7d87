/*
 * Keeps the student's doubts, the selected id and the search text as state, and lets rebuild()
 * bring the widgets into line with it. A loaded list enters through takeDoubts(), which stores it
 * and moves the existing page into the view's new content; the phase change that follows runs
 * rebuild(). Typing, choosing, going back and resizing each change one piece of state and then
 * call the same method. Code that replaces doubts_ must also reset listedQuery_ and set
 * conversationStale_, or the old rows and messages stay on show. Sending a reply updates the list
 * at once and then reloads it silently.
 */
#include "screens/student/student_doubts_list_screen.h"

#include "screens/student/doubt_conversation_view.h"
#include "screens/student/doubt_list_view.h"
#include "screens/student/doubt_views.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_doubts_rules.h"
#include "utils/api_exception.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/panel.h"
#include "widgets/page_scroll.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DoubtViews;

namespace {

// Compared with this widget's own width, not the window's: 767 gives one pane, 768 gives two.
constexpr int twoPaneFrom = 768;
constexpr int listPaneWidth = 340;

// Equal stretches above and below share the spare height, which holds the content in the middle.
QWidget *centred(QWidget *content)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QWidget *spinnerPage()
{
    auto *page = centred(new Spinner(brandBlue));
    page->setObjectName(QStringLiteral("doubtsLoading"));
    return page;
}

} // namespace

// Both inputs are made here, before any page exists, so their signals are connected once and the
// handlers stay valid however the page is filled later.
StudentDoubtsListScreen::StudentDoubtsListScreen(QWidget *parent)
    : QWidget(parent)
    , searchCtrl_(new QLineEdit)
    , replyCtrl_(new ComposerEdit)
{
    setObjectName(QStringLiteral("StudentDoubtsListScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    searchCtrl_->setObjectName(QStringLiteral("doubtsSearch"));
    // textChanged also fires when the text is cleared from code, so the clear button needs no
    // search logic of its own. Before the first load rebuild() returns early and only the query is
    // kept.
    connect(searchCtrl_, &QLineEdit::textChanged, this, [this](const QString &text) {
        searchQuery_ = DoubtsRules::searchQuery(text);
        rebuild();
    });
    replyCtrl_->setObjectName(QStringLiteral("doubtsComposer"));
    // The doubt is looked up by id when the signal arrives, so the reply goes to the selection of
    // that moment. With no match nothing is sent.
    connect(replyCtrl_, &ComposerEdit::submitted, this, [this] {
        if (doubts_) {
            if (const std::optional<Doubt> shown = DoubtsRules::doubtWithId(*doubts_, selectedDoubtId_))
                sendReply(*shown);
        }
    });
    // Until the content takes them, the inputs belong to the screen.
    searchCtrl_->setParent(this);
    // A child without a layout would appear in the screen's top left corner once the screen is
    // shown. The pane builders call show() when they place the inputs.
    searchCtrl_->hide();
    replyCtrl_->setParent(this);
    replyCtrl_->hide();

    view_ = new AsyncView<QList<Doubt>>([] { return StudentApi::doubts(); },
                                        [this](const QList<Doubt> &doubts, const std::function<void()> &) { return takeDoubts(doubts); });
    view_->setLoadingLook(spinnerPage);
    // A failed connection reads in the platform's words here.
    view_->setFailureWords([](const std::exception_ptr &failure) { return errorText(failure); });
    view_->setFailureLook([this](const QString &message, const std::function<void()> &retry) { return buildErrorPage(message, retry); });
    // A refresh keeps the list up even when it fails, as the reloads after a
    // send or the form do.
    disconnect(view_->refreshAction(), &QAction::triggered, view_, nullptr);
    connect(view_->refreshAction(), &QAction::triggered, view_, &AsyncViewBase::refreshSilently);
    // The page is brought up to the loaded list once it stands in the window,
    // so what is made anew is laid out at once.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        // rebuild() comes before the focus is given back because it can delete the focused widget,
        // such as a button in the old conversation header. The QPointer is then null and no focus
        // is set.
        if (phase == AsyncViewBase::Phase::loaded) {
            rebuild();
            if (refocus_)
                refocus_->setFocus();
        }
        // Cleared on every phase change, so an input remembered for one load cannot take the focus
        // after a later one.
        refocus_.clear();
    });
    layout->addWidget(view_);
}

// A resize across the breakpoint changes the pane mode. Once the box exists, other resizes rebuild
// too, since its height in two-pane mode follows the window's height. Before that only the mode is
// stored.
void StudentDoubtsListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool two = width() >= twoPaneFrom;
    if (two != twoPane_ || box_) {
        twoPane_ = two;
        rebuild();
    }
}

QWidget *StudentDoubtsListScreen::takeDoubts(const QList<Doubt> &doubts)
{
    doubts_ = doubts;
    // An empty optional differs from every string, the empty one included, so the next rebuild()
    // refills the rows even when the search has not changed.
    listedQuery_.reset();
    conversationStale_ = true;
    if (!selectedDoubtId_ && !doubts_->isEmpty())
        selectedDoubtId_ = doubts_->first().id;
    // The page moves into the view's new content, so what it shows stays in
    // place; moving it takes the focus from the input that had it.
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first load builds the page and later ones reuse it. Focus is remembered only if it lies
    // inside the page, so a widget elsewhere does not lose it when the load ends.
    if (content_) {
        QWidget *focused = QApplication::focusWidget();
        refocus_ = focused && content_->isAncestorOf(focused) ? focused : nullptr;
    } else {
        buildContent();
    }
    // Adding the page to the new layout also gives it a new parent, so it no longer belongs to the
    // previous holder and is not deleted with it.
    layout->addWidget(content_);
    return holder;
}

// The doubt is taken by value because a coroutine keeps its parameters in its own frame. The
// callers pass a local that is gone by the time the wait ends.
QCoro::Task<> StudentDoubtsListScreen::sendReply(Doubt doubt)
{
    const QString text = replyCtrl_->toPlainText().trimmed();
    if (text.isEmpty() || sending_)
        co_return;
    // rebuild() is handed over because it is what carries sending_ to the button, through
    // setBusy().
    BusyGuard busy(this, sending_, [this] { rebuild(); });
    QPointer<StudentDoubtsListScreen> self(this);
    try {
        const std::optional<Doubt> updated = co_await StudentApi::replyDoubt(doubt.id, text);
        if (!self)
            co_return;
        replyCtrl_->clear();
        // Without the doubt in the reply, the reload below brings the reply.
        if (doubts_ && updated) {
            // Puts the answered doubt into the held list, so the reply can show before the reload
            // finishes. Both markers are reset for the same reason as in takeDoubts().
            doubts_ = DoubtsRules::withDoubt(*doubts_, *updated);
            listedQuery_.reset();
            conversationStale_ = true;
        }
        rebuild();
        scrollToBottom();
        view_->refreshSilently();
    } catch (...) {
        if (!self)
            co_return;
        const std::exception_ptr failure = std::current_exception();
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not send message: "), QStringLiteral("Your message")),
                    MessageOptions::colored(QColor(0xDC2626)));
        // The reload shows whether it went; the text stays in the box.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            view_->refreshSilently();
    }
}

// Waits until the pushed form has closed and then reloads. Outside a navigation stack it does
// nothing.
QCoro::Task<> StudentDoubtsListScreen::askDoubt()
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    QPointer<StudentDoubtsListScreen> self(this);
    co_await stack->push(new StudentDoubtCreateScreen);
    // Whatever the form did, the list may have changed.
    if (self)
        self->view_->refreshSilently();
}

void StudentDoubtsListScreen::choose(const QString &doubtId)
{
    selectedDoubtId_ = doubtId;
    rebuild();
    scrollToBottom();
}

// With one pane, an empty selection makes rebuild() show the list. shownId_ is left alone, so
// opening the same doubt again reuses its conversation unless the list was replaced meanwhile.
void StudentDoubtsListScreen::backToList()
{
    selectedDoubtId_.reset();
    rebuild();
}

// Waits one turn of the event loop, so that new messages can be laid out before the bar's maximum
// is read. With the bar at 120 and a maximum of 900 it glides from 120 to 900 in 250 ms. The
// animation belongs to the bar and goes with it if the conversation is replaced.
void StudentDoubtsListScreen::scrollToBottom()
{
    QPointer<StudentDoubtsListScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->messages_ || !self->messages_->isVisible())
            return;
        QScrollBar *bar = self->messages_->verticalScrollBar();
        auto *animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(250);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Can be called at any time and as often as needed: it returns until both the list and the page
// exist, and remakes rows or messages only when their markers say so.
void StudentDoubtsListScreen::rebuild()
{
    if (!doubts_ || !content_)
        return;

    const QList<Doubt> visible = DoubtsRules::visibleDoubts(*doubts_, searchQuery_);
    // Looked up in the whole list, not in the search results, so a search that hides the selected
    // doubt leaves its conversation open.
    std::optional<Doubt> shown = DoubtsRules::doubtWithId(*doubts_, selectedDoubtId_);
    // Two panes need something on the right, so a missing selection falls to the first visible
    // doubt. One pane keeps it missing, which means the list is showing.
    if (twoPane_ && !shown && !visible.isEmpty()) {
        selectedDoubtId_ = visible.first().id;
        shown = visible.first();
    }

    // Choosing another doubt changes neither the query nor the list, so the rows stay and only the
    // mark moves.
    if (listedQuery_ != searchQuery_) {
        list_->doubtModel()->setDoubts(visible, std::nullopt);
        listedQuery_ = searchQuery_;
    }
    list_->doubtModel()->setMarked(twoPane_ && shown ? std::optional<QString>(shown->id) : std::nullopt);
    // Counts all doubts, not the matches: with 12 doubts and 3 found, the chip still reads 12.
    countChip_->setText(QString::number(doubts_->size()));
    list_->setVisible(!visible.isEmpty());
    noDoubts_->setVisible(visible.isEmpty());
    clearSearch_->setVisible(!searchCtrl_->text().isEmpty());

    // A change of pane mode also counts, because the conversation header is laid out differently
    // in each.
    if (shown && (conversationStale_ || shownId_ != shown->id || shownTwoPane_ != twoPane_))
        showConversation(*shown);
    send_->setBusy(sending_);
    arrangeBox(shown);
}

void StudentDoubtsListScreen::arrangeBox(const std::optional<Doubt> &shown)
{
    if (twoPane_) {
        // A fixed width sets the minimum and the maximum to 340. The one-pane branch must lift
        // both, or the list could not fill the box.
        listPane_->setFixedWidth(listPaneWidth);
        listPane_->show();
        divider_->show();
        chatPane_->setVisible(bool(shown));
        emptyPane_->setVisible(!shown);
        const int windowHeight = window() ? window()->height() : 780;
        // The height follows the window within limits: a window of 700 gives 540, raised to 620;
        // 1000 gives 840; 1300 gives 1140, cut to 1000.
        box_->setFixedHeight(qBound(620, windowHeight - 160, 1000));
    } else {
        listPane_->setMinimumWidth(0);
        listPane_->setMaximumWidth(QWIDGETSIZE_MAX);
        listPane_->setVisible(!shown);
        divider_->hide();
        chatPane_->setVisible(bool(shown));
        emptyPane_->hide();
        box_->setFixedHeight(600);
    }
}

QWidget *StudentDoubtsListScreen::buildErrorPage(const QString &message, const std::function<void()> &retry)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(iconLabel(QStringLiteral("cloud_off_rounded"), 48, faint), 0, Qt::AlignHCenter);
    QLabel *text = wrappedLabel(message, Fonts::inter(14, QFont::DemiBold), slate);
    text->setObjectName(QStringLiteral("doubtsError"));
    text->setAlignment(Qt::AlignCenter);
    text->setMaximumWidth(420);
    column->addWidget(text, 0, Qt::AlignHCenter);
    auto *again = new BusyButton(QStringLiteral("Retry"), brandBlue, false);
    again->setObjectName(QStringLiteral("doubtsRetry"));
    again->setFixedSize(140, 44);
    // The callback is copied into the lambda, as the reference it came by may not outlive this
    // call.
    connect(again, &QPushButton::clicked, this, [retry] { retry(); });
    column->addWidget(again, 0, Qt::AlignHCenter);
    QWidget *page = centred(block);
    page->setObjectName(QStringLiteral("doubtsErrorPage"));
    return page;
}

// The header comes first because PageColumn is given its title label. The master-detail box must
// be built before the Tab order is set, since that step fills clearSearch_ and list_.
QWidget *StudentDoubtsListScreen::buildContent()
{
    QWidget *header = buildHeader();
    auto *column = new PageColumn(header->findChild<QLabel *>(QStringLiteral("doubtsTitle")), 24);
    column->column()->setSpacing(0);
    column->column()->addWidget(header);
    column->column()->addSpacing(20);
    column->column()->addWidget(buildMasterDetailContainer());
    column->column()->addStretch(1);
    QScrollArea *scroll = pageScroll(column);
    scroll->setObjectName(QStringLiteral("doubtsPage"));
    content_ = scroll;
    // The inputs were made before the page, so the chain is set by hand.
    if (auto *ask = header->findChild<QWidget *>(QStringLiteral("askDoubt"))) {
        setTabOrder(ask, searchCtrl_);
        setTabOrder(searchCtrl_, clearSearch_);
        setTabOrder(clearSearch_, list_);
    }
    return scroll;
}
