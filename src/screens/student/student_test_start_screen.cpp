/*
 * Shows the facts of a test before it begins and fetches the full test when the student starts it.
 * The constructor fills the page from the TestModel it was given, with no request of its own. A
 * click on the start button runs proceed, which loads the test again by its id and, on success,
 * replaces this page with the taking page. On failure a message appears and the page stays, so the
 * student can try again. The flag loading_ ties this together: it blocks a second request and
 * drives the busy look of the button.
 */
#include "screens/student/student_test_start_screen.h"

#include "screens/student/student_test_take_screen.h"
#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "utils/api_exception.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/banner.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

namespace {

const QColor blue(0x1754F7);
const QColor dark(0x0F172A);
const QColor grey(0x64748B);

// A fact of the test: the label at the left, the value at the right.
QWidget *infoRow(const QString &label, const QString &value)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(12, QFont::DemiBold), grey};
    look.value = {Fonts::inter(13, QFont::Bold), dark};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    auto *row = new CaptionedFigure(label, value, look);
    row->valueLabel()->setObjectName(QStringLiteral("infoValue"));
    return row;
}

// Makes a one pixel line centred in a strip 20 pixels high. The strip supplies the space between
// two rows, which is why buildFacts sets its layout spacing to 0.
QWidget *divider()
{
    auto *space = new QWidget;
    space->setFixedHeight(20);
    auto *layout = new QVBoxLayout(space);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    layout->addWidget(line, 0, Qt::AlignVCenter);
    return space;
}

} // namespace

StudentTestStartScreen::StudentTestStartScreen(const TestModel &test, QWidget *parent)
    : QWidget(parent)
    , test_(test)
    , start_(new BusyButton(QStringLiteral("Start Test Now"), blue, false))
{
    setObjectName(QStringLiteral("StudentTestStartScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TestsViews::TopBar(QStringLiteral("Test Instructions"), true));

    auto *page = new PageColumn;
    QVBoxLayout *column = page->column();
    QLabel *title = wrappedLabel(test.title, Fonts::inter(20, QFont::Black), dark);
    title->setObjectName(QStringLiteral("startTitle"));
    column->addWidget(title);
    column->addSpacing(4);
    QLabel *subject = wrappedLabel(ServiceText::isolated(test.subject) + QStringLiteral(" • ") + ServiceText::isolated(test.chapter), Fonts::inter(12), grey);
    subject->setObjectName(QStringLiteral("startSubject"));
    column->addWidget(subject);
    column->addSpacing(20);
    column->addWidget(buildFacts());
    column->addSpacing(16);
    column->addWidget(TestsViews::amberNotice(
        QStringLiteral("Once you start, the timer cannot be paused. Make sure you have a stable internet connection.")));
    column->addSpacing(24);
    start_->setObjectName(QStringLiteral("startTest"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, and proceed handles its own failures.
    connect(start_, &QPushButton::clicked, this, [this] { proceed(); });
    column->addWidget(start_);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The page is capped at 760, and the wrapper below takes the full width of the scroll area. In
    // a view 1000 wide the layout leaves 120 on each side; set directly as the scrolled widget,
    // the capped page would stand at the left edge.
    page->setMaximumWidth(760);
    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(page);
    scroll->setWidget(centred);
    layout->addWidget(scroll, 1);
}

// Reads test_, which the initialiser list has already filled when the constructor calls this.
QWidget *StudentTestStartScreen::buildFacts()
{
    auto *facts = new QWidget;
    facts->setObjectName(QStringLiteral("startFacts"));
    auto *column = new QVBoxLayout(facts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(infoRow(QStringLiteral("Total Questions"), QString::number(test_.totalQuestions)));
    column->addWidget(divider());
    column->addWidget(infoRow(QStringLiteral("Total Marks"), TestsRules::wholeNumber(test_.totalMarks)));
    column->addWidget(divider());
    column->addWidget(infoRow(QStringLiteral("Passing Marks"), TestsRules::wholeNumber(test_.passingMarks)));
    column->addWidget(divider());
    column->addWidget(infoRow(QStringLiteral("Duration"), QString::number(test_.durationMinutes) + QStringLiteral(" minutes")));
    column->addWidget(divider());
    column->addWidget(infoRow(QStringLiteral("Negative Marking"), TestsRules::startNegativeMarking(test_)));
    return new CardContainer(facts, 18);
}

bool StudentTestStartScreen::isLoading() const
{
    return loading_;
}

// Fetches the full test and moves on to it. The code before the co_await runs within the click,
// and the rest runs later from the event loop, when the page may already be gone.
QCoro::Task<> StudentTestStartScreen::proceed()
{
    // A click while a request is out is dropped, so one visit cannot open two taking pages.
    if (loading_)
        co_return;
    BusyGuard busy(this, loading_, [this] { start_->setBusy(loading_); });
    // The pointer turns null when the page is destroyed during the wait. It must be checked before
    // any member is touched, in the handlers as well as after them.
    QPointer<StudentTestStartScreen> self(this);
    // Starts empty and is filled only by a successful reply, so after a caught error it is still
    // empty and the page change at the end is skipped.
    std::optional<TestModel> full;
    try {
        full = co_await StudentApi::testDetail(test_.id);
    } catch (const ApiException &error) {
        if (self)
            showMessage(this, error.message());
    } catch (...) {
        if (self)
            showMessage(this, QStringLiteral("Could not reach the server. Please try again."));
    }
    if (!self)
        co_return;
    // The taking page replaces this one instead of lying on top, so leaving the test leads to the
    // page beneath the instructions and not back to a start button.
    if (NavigationStack *stack = NavigationStack::containing(this); full && stack)
        stack->replaceTop(new StudentTestTakeScreen(*full));
}
