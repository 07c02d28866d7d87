/*
 * Builds the tests page from one reply and runs the flows that start on it. view_ fetches the
 * payload and hands it to buildPage, which makes a card grid with the heading above and the
 * history below, or a plain scrolling column when there are no tests. Signals from the cards and
 * the history lead to startExam, openCertificate and openScorecard, which push pages onto the
 * enclosing NavigationStack. The list reloads after a start page closes, and once more through
 * reloadOnReturn if another page was covering this one at that moment. The coroutines hold
 * QPointers because the page can be gone when they resume.
 */
#include "screens/student/student_tests_screen.h"

#include "screens/student/student_exam_history.h"
#include "screens/student/student_test_card.h"
#include "screens/student/student_test_card_heights.h"
#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "utils/api_exception.h"
#include "theme/fonts.h"
#include "widgets/card_container.h"
#include "widgets/card_grid.h"
#include "widgets/empty_state.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/responsive.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QColor blue(0x1754F7);
const QColor slate(0x334155);
const QColor dark(0x0F172A);
const QColor grey(0x64748B);

// Shared by the grid and by BelowCards, so the gap under a single column matches the one between
// its cards.
constexpr int gridGap = 16;

// Three columns from 1100 of the grid's own width, two from 680.
int gridColumns(int width)
{
    // The wider limit is tested first: 1100 gives three columns, 1099 two and 679 one. The grid
    // and BelowCards::lead both use this function, so they agree on the column count for the same
    // width.
    return width >= 1100 ? 3 : width >= 680 ? 2 : 1;
}

// A block's column of sections, edge to edge.
QVBoxLayout *stackedColumn(QWidget *block)
{
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The sections under the cards. Cards in one column keep a gap after the
// last of them as between them; side by side they end flush.
class BelowCards final : public QWidget
{
public:
    explicit BelowCards(QWidget *sections)
        : sections_(sections)
    {
        // The sections become a child and are deleted with this widget. They are placed by hand in
        // resizeEvent, not by a layout, because the gap above them depends on the width.
        sections_->setParent(this);
    }

    // The height follows the width for two reasons: the sections may wrap, and the gap comes and
    // goes with the column count.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // heightForWidth() has no usable answer for a widget without that feature, so the size
        // hint stands in for it. For sections 200 high, a width of 600 gives 216 and a width of
        // 700 gives 200.
        const int inner = sections_->hasHeightForWidth() ? sections_->heightForWidth(width) : sections_->sizeHint().height();
        return lead(width) + std::max(inner, sections_->minimumSizeHint().height());
    }
    // The height is worked out for the hinted width, so the two halves of the hint belong
    // together.
    QSize sizeHint() const override { return {sections_->sizeHint().width(), heightForWidth(sections_->sizeHint().width())}; }
    QSize minimumSizeHint() const override { return sections_->minimumSizeHint(); }

protected:
    // As this widget has no layout, Qt reports a child's changed size hint to it as a
    // LayoutRequest. updateGeometry passes the news on to whatever holds this widget.
    bool event(QEvent *event) override
    {
        // The sections' height changed: the grid asks again.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int top = lead(width());
        // The height is kept from going negative while this widget is shorter than the gap.
        sections_->setGeometry(0, top, width(), std::max(0, height() - top));
    }

private:
    static int lead(int width) { return gridColumns(width) == 1 ? gridGap : 0; }

    QWidget *sections_;
};

} // namespace

StudentTestsScreen::StudentTestsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StudentTestsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first callback starts the request and the second turns its payload into widgets.
    // buildPage can run again after a reload, so it creates its widgets anew and keeps a pointer
    // to none but the grid.
    view_ = new AsyncView<StudentTestsPayload>(
        [] { return StudentApi::testsData(); },
        [this](const StudentTestsPayload &data, const auto &) { return buildPage(data); },
        this);
    layout->addWidget(view_);
}

QWidget *StudentTestsScreen::buildPage(const StudentTestsPayload &data)
{
    auto *top = new QWidget;
    QVBoxLayout *column = stackedColumn(top);
    column->addWidget(buildHeaderBanner());
    column->addSpacing(24);
    // Expired, upcoming and used-up tests still get a card; they are just not counted here.
    QLabel *count = plainLabel(QString::number(TestsRules::openCount(data.tests)) + QStringLiteral(" Open to Attempt"),
                               Fonts::inter(11.5, QFont::Bold), blue);
    count->setObjectName(QStringLiteral("openCount"));
    column->addWidget(buildSectionHeader(blue, QStringLiteral("AVAILABLE & ASSIGNED EXAMS"), count));
    column->addSpacing(16);

    auto *below = new QWidget;
    QVBoxLayout *sections = stackedColumn(below);
    // Without attempts the whole section is left out, heading included, and just the closing space
    // of 32 remains below the cards.
    if (!data.attempts.isEmpty()) {
        sections->addSpacing(32);
        sections->addWidget(buildSectionHeader(QColor(0x16A34A), QStringLiteral("MY EXAM HISTORY & RESULTS")));
        sections->addSpacing(16);
        auto *history = new StudentExamHistory(data.attempts);
        connect(history, &StudentExamHistory::certificateRequested, this, &StudentTestsScreen::openCertificate);
        // The lambda starts the coroutine and does not wait for it; openScorecard deals with its
        // own failure.
        connect(history, &StudentExamHistory::scorecardRequested, this, [this](const QString &id) { openScorecard(id); });
        sections->addWidget(history);
    }
    sections->addSpacing(32);

    if (data.tests.isEmpty()) {
        // Without this, grid() could go on returning the grid of an earlier reply while that one
        // still exists.
        grid_ = nullptr;
        auto *page = new PageColumn;
        page->column()->addWidget(top);
        page->column()->addWidget(buildEmptyTestsCard());
        page->column()->addWidget(below);
        // The stretch takes up spare height, so the sections stay together at the top of a tall
        // window.
        page->column()->addStretch(1);
        QScrollArea *scroll = pageScroll(page);
        scroll->setObjectName(QStringLiteral("testsScroll"));
        return scroll;
    }
    // The grid is the page: the heading scrolls above its cards, the
    // history below them.
    CardGrid *grid = buildTestsGrid(data.tests);
    grid->setHeader(top);
    // The wrapper adds the gap that a single column needs after its last card, which the sections
    // cannot know about.
    grid->setFooter(new BelowCards(below));
    return grid;
}

QWidget *StudentTestsScreen::buildHeaderBanner()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(iconTile(QStringLiteral("military_tech_outlined"), 48, 26, QColor(0xEFF6FF), blue, 14), 0,
                   Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    QLabel *title = plainLabel(QStringLiteral("Tests"), Fonts::jakarta(22, QFont::ExtraBold), dark);
    title->setObjectName(QStringLiteral("testsTitle"));
    lines->addWidget(title);
    lines->addWidget(wrappedLabel(
        QStringLiteral("Attempt practice quizzes, chapter tests, and scheduled term exams created by your instructors."),
        Fonts::inter(12, QFont::Medium), grey));
    row->addLayout(lines, 1);
    auto *card = new CardContainer(content, 20);
    card->setObjectName(QStringLiteral("testsHeader"));
    return card;
}

QWidget *StudentTestsScreen::buildSectionHeader(const QColor &dot, const QString &title, QWidget *rightWidget)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(roundDot(8, dot), 0, Qt::AlignVCenter);
    row->addSpacing(8);
    QLabel *label = plainLabel(title, Fonts::spaced(Fonts::inter(13, QFont::ExtraBold), 0.8), slate);
    label->setObjectName(QStringLiteral("sectionTitle"));
    // The title takes the spare width, which pushes the optional widget to the right-hand end.
    row->addWidget(label, 1);
    if (rightWidget)
        row->addWidget(rightWidget);
    return header;
}

CardGrid *StudentTestsScreen::buildTestsGrid(const QList<TestModel> &tests)
{
    // One set of heights serves both height callbacks below. The shared pointer keeps it alive for
    // as long as the grid holds either of them.
    auto heights = std::make_shared<StudentTestCardHeights>(tests);
    // The callbacks outlive this call, so they hold the list by value. QList shares its data,
    // which makes these copies cheap.
    auto *grid = new CardGrid(
        int(tests.size()), &gridColumns, gridGap,
        [heights](int first, int last, int cardWidth) { return heights->tallest(first, last, cardWidth); },
        [this, tests](int index, QWidget *parent) {
            auto *card = new StudentTestCard(tests.at(index), parent);
            // The card shows other tests as the grid reuses it: each action takes the one it shows then.
            connect(card, &StudentTestCard::startExam, this, [this, card] { startExam(card->test()); });
            connect(card, &StudentTestCard::certificate, this, [this, card] { openCertificate(card->test().id); });
            connect(card, &StudentTestCard::scorecard, this, [this, card] { openScorecard(card->test().id); });
            return card;
        });
    // The cast holds because the factory above makes nothing but StudentTestCard. Binding swaps
    // the test inside an existing card, so the connections made there stay in place.
    grid->setRebind([tests](int index, QWidget *card) { static_cast<StudentTestCard *>(card)->bind(tests.at(index)); },
                    [tests](int index) { return StudentTestCard::kindOf(tests.at(index)); });
    // Each card as tall as it wants, at the top of its row.
    grid->setCardHeight([heights](int index, int cardWidth) { return heights->at(index, cardWidth); });
    // After a reload the same index may stand for another test, while the id stays with its test.
    grid->setKeys([tests](int index) { return tests.at(index).id; });
    grid->setObjectName(QStringLiteral("testsGrid"));
    grid->setAccessibleName(QStringLiteral("AVAILABLE & ASSIGNED EXAMS"));
    // Given as a function rather than a value, so the padding is worked out anew when the grid
    // asks for it.
    grid->setPadding([grid] { return Responsive::forWidget(grid).pagePadding(); });
    // grid_ is a QPointer: it turns null by itself when the grid is deleted.
    grid_ = grid;
    return grid;
}

QWidget *StudentTestsScreen::buildEmptyTestsCard()
{
    auto *empty = new EmptyState(QStringLiteral("calendar_today_outlined"), QStringLiteral("No Active Tests Available"),
                                 QStringLiteral("Your course instructors haven't published any exams for your courses yet."));
    empty->setObjectName(QStringLiteral("emptyTests"));
    auto *card = new CardContainer(empty, 32);
    return card;
}

// The test is taken by value, because the card that supplied it may show another test or be gone
// before this coroutine ends.
QCoro::Task<> StudentTestsScreen::startExam(TestModel test)
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    // The page or the stack can be destroyed during the wait. Both are checked afterwards, before
    // any member is touched.
    QPointer<StudentTestsScreen> self(this);
    QPointer<NavigationStack> stackAlive(stack);
    co_await stack->push(new StudentTestStartScreen(test));
    if (!self || !stackAlive)
        co_return;
    // The start page is gone: back to this page, or handed over to the
    // test. The same list again, at the student's place on it.
    view_->reload();
    // When another page is on top, the student has gone on to the test, and the reload just made
    // came too early to show its outcome. A second one is due on the way back.
    if (stack->top() != stack->pageOf(this))
        reloadOnReturn();
}

void StudentTestsScreen::reloadOnReturn()
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        return;
    reloadOnReturn_ = true;
    // An earlier connection is dropped first, so repeated calls leave one listener and cause one
    // reload. Disconnecting an empty connection does nothing.
    disconnect(stackChanged_);
    // The signal also comes for moves between other pages; the check lets through just the one
    // that puts this page on top. With this page as context, the connection ends when the page is
    // deleted.
    stackChanged_ = connect(stack, &NavigationStack::changed, this, [this, stack] {
        if (!reloadOnReturn_ || stack->top() != stack->pageOf(this))
            return;
        // The submitted or result page led back here: the list is out of date.
        reloadOnReturn_ = false;
        // From here on, changes to the stack cause no reload until reloadOnReturn is called again.
        disconnect(stackChanged_);
        view_->reload();
    });
}

void StudentTestsScreen::openCertificate(const QString &testId)
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new StudentTestCertificateScreen(testId));
}

// The id is taken by value, so the coroutine keeps its own copy after the caller's string is gone.
QCoro::Task<> StudentTestsScreen::openScorecard(QString testId)
{
    QPointer<TestsViews::ModalSpinner> spinner = TestsViews::ModalSpinner::open(this);
    QPointer<StudentTestsScreen> self(this);
    std::optional<TestResult> result;
    std::exception_ptr failure;
    try {
        result = co_await StudentApi::testResult(testId);
    } catch (...) {
        // The exception is kept rather than handled here, so success and failure both pass through
        // the closing of the spinner below.
        failure = std::current_exception();
    }
    // The spinner is the window's: it closes even when this page has gone.
    if (spinner)
        spinner->dismiss();
    // With the page gone there is nowhere to show a message or open a scorecard, so the outcome is
    // dropped.
    if (!self)
        co_return;
    if (failure) {
        showMessage(this, QStringLiteral("Could not load test scorecard: ") + errorText(failure));
        co_return;
    }
    // No failure means that the wait returned and filled result, so it can be dereferenced.
    // Outside a stack nothing is opened.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new StudentTestResultScreen(*result));
}
