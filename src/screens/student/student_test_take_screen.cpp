/*
 * Runs one timed attempt from the first question to the hand-in. The constructor gives each
 * distinct question id one slot in answers_, then either explains why the test cannot run or
 * builds the controls and starts the ticker. Choosing an option or moving between questions
 * changes answers_ or currentIndex_ and calls showQuestion, which redraws the page from that
 * state. Pressing the main button on the last question and running out of time both lead to
 * submit, which sends every slot and, on success, puts the confirmation page in this page's place.
 */
#include "screens/student/student_test_take_screen.h"

#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "utils/api_exception.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/display_text.h"
#include "widgets/empty_state.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/painted_button.h"
#include "widgets/tell_reader.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using TestsViews::LinearBar;
using TestsViews::Pill;

namespace {

const QColor blue(0x1754F7);
const QColor rose(0xE11D48);
const QColor dark(0x0F172A);
const QColor slate(0x475569);
const QColor grey(0x64748B);

// The ticker used when no factory is set. It passes the timeout of a one second timer on as the
// tick signal of its base class, so the page deals only with CountdownTicker and a test can supply
// ticks of its own.
class SecondTicker final : public CountdownTicker
{
public:
    SecondTicker()
    {
        timer_.setInterval(1000);
        connect(&timer_, &QTimer::timeout, this, &CountdownTicker::tick);
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

// Holds the one factory shared by all taking pages. It is a static inside a function, so it exists
// from the first call on, whatever the order in which other globals are set up, and it starts
// empty.
std::function<CountdownTicker *()> &tickerFactory()
{
    static std::function<CountdownTicker *()> factory;
    return factory;
}

// One option of the question: its letter in a circle and its text; the
// whole tile is one button.
class OptionTile final : public PaintedButton
{
public:
    // The chosen state is fixed for the life of a tile: there is no setter, and showQuestion makes
    // new tiles when the choice changes. The tile is not checkable, so the state is told to screen
    // readers through the description.
    OptionTile(const QString &text, const QString &letter, bool chosen)
        : letter_(letter)
        , chosen_(chosen)
        , label_(wrappedLabel(text, Fonts::inter(13.5, QFont::DemiBold), chosen ? QColor(0x1E3A8A) : dark))
    {
        setObjectName(QStringLiteral("optionTile"));
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(letter + QStringLiteral(". ") + text);
        setAccessibleDescription(chosen ? QStringLiteral("Chosen") : QString());
        // The label covers much of the tile; without this it would receive the mouse presses meant
        // for the button beneath it.
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(this);
        // The left margin keeps the text clear of the painted circle: 14 to its edge, 26 for its
        // width and 12 of gap make 52. paintEvent draws the circle with the same 14 and 26, so
        // these must change together.
        row->setContentsMargins(14 + 26 + 12, 12, 14, 12);
        row->addWidget(label_, 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    }

    bool isChosen() const { return chosen_; }

    // The size comes from the layout because the text is a child label that wraps. The floor of 50
    // is repeated in all three size methods so that a one-line option is as tall in each of them.
    QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QSize(0, 50)); }
    QSize minimumSizeHint() const override { return layout()->minimumSize().expandedTo(QSize(0, 50)); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return std::max(50, layout()->heightForWidth(width)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal edge = chosen_ ? 1.5 : 1;
        // A pen is drawn half to each side of its path, so the box is pulled in by half the line
        // width. With the 1.5 line of a chosen tile that is 0.75 on each side, and the border is
        // not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
        painter.setPen(QPen(chosen_ ? blue : QColor(0xE2E8F0), edge));
        painter.setBrush(chosen_ ? QColor(0xEFF6FF) : QColor(Qt::white));
        painter.drawRoundedRect(box, 12, 12);
        // Centres the circle in the height of the tile: at 50 high it starts at (50 - 26) / 2 =
        // 12, and it stays in the middle when a long option wraps.
        const QRectF circle(14, (height() - 26) / 2.0, 26, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(chosen_ ? blue : QColor(0xF1F5F9));
        painter.drawEllipse(circle);
        painter.setPen(chosen_ ? QColor(Qt::white) : slate);
        painter.setFont(Fonts::inter(12, QFont::ExtraBold));
        painter.drawText(circle, Qt::AlignCenter, letter_);
        if (keyboardFocus())
            paintFocusRing(painter, box, 12, QColor(0x93C5FD));
    }

private:
    QString letter_;
    bool chosen_;
    QLabel *label_;
};

} // namespace

// The order matters: the answer slots and the time are set first, then the checks that may end the
// constructor early, and only then the controls and the ticker. A page that returns early has no
// question widgets, so the methods that write to them must not run on it.
StudentTestTakeScreen::StudentTestTakeScreen(const TestModel &test, QWidget *parent)
    : QWidget(parent)
    , test_(test)
{
    setObjectName(QStringLiteral("StudentTestTakeScreen"));
    setPageBackground(this);
    answerOf_.reserve(test_.questions.size());
    // answers_ keeps the order of first appearance and answerOf_ maps an id to its position there.
    // Ids a, b, a give two slots, a at 0 and b at 1, and the third question shares slot 0, so one
    // id is never sent twice.
    for (const TestQuestionModel &question : std::as_const(test_.questions)) {
        if (answerOf_.contains(question.id))
            continue;
        answerOf_.insert(question.id, answers_.size());
        answers_.append({question.id, std::nullopt});
    }
    durationSeconds_ = test_.durationMinutes * 60;
    remainingSeconds_ = durationSeconds_;

    bar_ = new TestsViews::TopBar(QString(), false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);

    // A test the page cannot run is said so before any time is counted.
    if (test_.questions.isEmpty()) {
        buildUnusableView(QStringLiteral("This test has no questions yet. Please check back later."));
        return;
    }
    // submit turns each id into the form the service takes and dereferences the result without a
    // check; this test is what that relies on.
    if (!TestsRules::hasSendableIds(test_)) {
        buildUnusableView(QStringLiteral("This test cannot be taken: its questions are not set up correctly. "
                                         "Please contact your teacher."));
        return;
    }
    // Leaving by the back way is blocked only once the test is going to run. The two early returns
    // above come before this line, so it does not apply to a page that only shows a message.
    NavigationStack::setBackAllowed(this, false);
    // Must come before the ticker starts and before showQuestion, as both write to widgets created
    // here.
    buildQuestionView();
    ticker_ = tickerFactory() ? tickerFactory()() : new SecondTicker;
    // The page becomes the owner of the ticker and deletes it with its other children, so a
    // factory must return a new object that nobody else deletes.
    ticker_->setParent(this);
    connect(ticker_, &CountdownTicker::tick, this, &StudentTestTakeScreen::onTick);
    ticker_->start();
    showQuestion();
}

StudentTestTakeScreen::~StudentTestTakeScreen()
{
    // The ticker is absent when the test could not be run. Where there is one, it is stopped here
    // because child objects are deleted later, in the base class destructor, when this class's
    // members are already gone.
    if (ticker_)
        ticker_->stop();
}

// Affects only pages built afterwards, since the constructor reads the factory once. An empty
// function brings the one second timer back.
void StudentTestTakeScreen::setTickerFactoryForTesting(std::function<CountdownTicker *()> factory)
{
    tickerFactory() = std::move(factory);
}

QString StudentTestTakeScreen::timeLabel() const
{
    return TestsRules::timeLabel(remainingSeconds_);
}

// Replaces the question view on a test that cannot run. Its button goes back a single page, not to
// the first one as on the confirmation page.
void StudentTestTakeScreen::buildUnusableView(const QString &message)
{
    usable_ = false;
    bar_->setTitle(test_.title);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Stretches of 1 above and 2 below place the message a little over the middle: of 300 spare
    // pixels, 100 go above and 200 below.
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    auto *empty = new EmptyState(QStringLiteral("quiz_outlined"), QStringLiteral("This test cannot start"), message);
    empty->setObjectName(QStringLiteral("unusableTest"));
    column->addWidget(empty, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto *back = new BusyButton(QStringLiteral("Back to Tests"), blue, false);
    back->setObjectName(QStringLiteral("backToTests"));
    back->setMaximumWidth(360);
    connect(back, &QPushButton::clicked, this, [this] {
        if (NavigationStack *stack = NavigationStack::containing(this))
            stack->pop();
    });
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch(2);
    layout()->addWidget(content);
}

// Creates the controls once and leaves their texts empty; showQuestion fills them for each
// question. Only the option tiles are made anew each time, inside the options_ layout kept for
// them.
void StudentTestTakeScreen::buildQuestionView()
{
    timer_ = new Pill(QStringLiteral("timer_outlined"), QString(), blue, QColor(0xEFF6FF), 13);
    timer_->setObjectName(QStringLiteral("timerChip"));
    bar_->addTrailing(timer_);

    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(16, 12, 16, 0);
    progress_ = new LinearBar(6, blue, QColor(0xE2E8F0));
    progress_->setObjectName(QStringLiteral("questionProgress"));
    topLayout->addWidget(progress_);
    layout()->addWidget(top);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    marks_ = badgeLabel(QString(), Fonts::inter(10.5, QFont::Bold), slate, QColor(0xE2E8F0), 8, 3, 8);
    marks_->setObjectName(QStringLiteral("questionMarks"));
    column->addWidget(marks_, 0, Qt::AlignLeft);
    column->addSpacing(12);
    question_ = wrappedLabel(QString(), Fonts::inter(16, QFont::Bold), dark);
    question_->setObjectName(QStringLiteral("questionText"));
    column->addWidget(question_);
    column->addSpacing(20);
    options_ = new QVBoxLayout;
    options_->setSpacing(10);
    column->addLayout(options_);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("questionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setMaximumWidth(900);
    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(content);
    scroll->setWidget(centred);
    layout()->addWidget(scroll);
    // layout() returns the base class, whose addWidget takes no stretch, so it is set afterwards.
    // The cast holds because the constructor installed a QVBoxLayout. With the stretch, the
    // question takes the spare height and the buttons stay at the bottom.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(scroll, 1);

    auto *bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("takeBottomBar"));
    // A plain QWidget does not paint a style sheet background without this attribute. The selector
    // below names the bar itself, so its buttons do not pick up the white fill and the top line.
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("#takeBottomBar { background: white; border-top: 1px solid #E2E8F0; }"));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(16, 12, 16, 12);
    buttons->setSpacing(12);
    previous_ = outlinedButton(QString(), QStringLiteral("Previous"), blue, testPageOutlinedLook());
    previous_->setObjectName(QStringLiteral("previousQuestion"));
    previous_->setMinimumHeight(52);
    connect(previous_, &QPushButton::clicked, this, &StudentTestTakeScreen::previous);
    buttons->addWidget(previous_, 1);
    main_ = new BusyButton(QStringLiteral("Next"), blue, false);
    main_->setObjectName(QStringLiteral("nextQuestion"));
    connect(main_, &QPushButton::clicked, this, &StudentTestTakeScreen::next);
    buttons->addWidget(main_, 1);
    layout()->addWidget(bottom);
}

// Counts down first and submits on the tick after zero, so the last second is shown in full. A one
// minute test goes from 60 to 0 in 60 ticks and is handed in on the 61st.
void StudentTestTakeScreen::onTick()
{
    if (remainingSeconds_ < 1) {
        ticker_->stop();
        submit();
        return;
    }
    --remainingSeconds_;
    showTimer();
}

void StudentTestTakeScreen::showTimer()
{
    // The limit itself already counts as a warning, so the colour changes on the tick that reaches
    // it. A test shorter than the limit is red from the start.
    const bool warning = remainingSeconds_ <= TestsRules::warningSeconds;
    timer_->setLook(timeLabel(), warning ? rose : blue, warning ? QColor(0xFFE4E6) : QColor(0xEFF6FF));
    timer_->setAccessibleName(QStringLiteral("Time left ") + timeLabel());
    // showTimer runs on each tick and each redraw; warned_ keeps the alert from being repeated
    // every second.
    if (!warning || warned_)
        return;
    // The red is lost on a reader: it hears the time left once, as an alert.
    warned_ = true;
    QAccessibleEvent alert(timer_, QAccessible::Alert);
    tellReader(&alert);
}

// Redraws the whole page from currentIndex_ and answers_, so callers change those first and then
// call this. It needs at least one question and an index within the list, which the constructor's
// empty check and the limits in previous and next ensure.
void StudentTestTakeScreen::showQuestion()
{
    const int count = int(test_.questions.size());
    const TestQuestionModel &question = test_.questions.at(currentIndex_);
    bar_->setTitle(QStringLiteral("Question %1 / %2").arg(currentIndex_ + 1).arg(count));
    // The index starts at 0, so one is added: the third of ten gives 0.3 and the last gives 1. The
    // cast to double comes before the division, which would otherwise drop the fraction.
    progress_->setFraction(double(currentIndex_ + 1) / count);
    marks_->setText(TestsRules::wholeNumber(question.marks) + QStringLiteral(" marks"));
    question_->setText(displayText(question.questionText));

    // An unanswered question holds no value, and an empty optional equals no option index, so no
    // tile is drawn as chosen.
    const std::optional<int> chosen = answers_.at(answerOf_.value(question.id)).second;
    // takeAt hands over the layout item, which does not own its widget, so both are deleted.
    // Taking position 0 each time empties the layout until null ends the loop.
    while (QLayoutItem *item = options_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int p = 0; p < question.options.size(); ++p) {
        // The letter follows the position, as 65 is the code of "A": option 0 is A and option 2 is
        // C.
        auto *tile = new OptionTile(displayText(question.options.at(p)), QString(QChar(char16_t(65 + p))), chosen == p);
        connect(tile, &QAbstractButton::clicked, this, [this, p] { choose(p); });
        options_->addWidget(tile);
    }
    previous_->setEnabled(currentIndex_ > 0);
    // A test with a single question offers to submit straight away.
    main_->setLabel(currentIndex_ + 1 < count ? QStringLiteral("Next") : QStringLiteral("Submit Test"));
    showSubmitting();
    showTimer();
}

void StudentTestTakeScreen::showSubmitting()
{
    main_->setBusy(submitting_);
}

// Stores the option's position, replacing an earlier choice; the same number is later sent as the
// selected index. The redraw makes new tiles, which is why the focus has to be set again on the
// one now at that position.
void StudentTestTakeScreen::choose(int option)
{
    answers_[answerOf_.value(test_.questions.at(currentIndex_).id)].second = option;
    showQuestion();
    // Keep the keyboard on the tile that was chosen.
    if (QLayoutItem *item = options_->itemAt(option); item && item->widget())
        item->widget()->setFocus(Qt::OtherFocusReason);
}

void StudentTestTakeScreen::previous()
{
    if (currentIndex_ == 0)
        return;
    --currentIndex_;
    showQuestion();
}

void StudentTestTakeScreen::next()
{
    // With ten questions the index stops at 9: 9 + 1 is not below 10, so the press submits instead
    // of moving on.
    if (currentIndex_ + 1 < test_.questions.size()) {
        ++currentIndex_;
        showQuestion();
        return;
    }
    submit();
}

// Reached from the main button and from the ticker, possibly close together; submitting_ lets only
// one request be out at a time.
QCoro::Task<> StudentTestTakeScreen::submit()
{
    if (submitting_)
        co_return;
    BusyGuard busy(this, submitting_, [this] { showSubmitting(); });
    if (ticker_)
        ticker_->stop();
    // The time used is the full duration less what is left: 1800 seconds with 1500 remaining gives
    // 300. It is read after the ticker has stopped.
    const int taken = durationSeconds_ - remainingSeconds_;
    QList<TestAnswer> answers;
    int answered = 0;
    // Unanswered questions are sent too, with no selected index, and only those with a choice are
    // counted in answered.
    for (const auto &[id, choice] : answers_) {
        TestAnswer answer;
        // Has a value for each id because the constructor refused to run a test without sendable
        // ids.
        answer.questionId = *TestsRules::questionId(id);
        answer.selectedIndex = choice;
        if (choice)
            ++answered;
        answers.push_back(answer);
    }
    const int total = int(answers_.size());
    // The page can be destroyed while the reply is awaited, so this is checked after the wait on
    // both paths before the page is touched.
    QPointer<StudentTestTakeScreen> self(this);
    try {
        const TestSubmission attempt = co_await StudentApi::submitTest(test_.id, std::move(answers), taken);
        if (!self)
            co_return;
        // A reply without the counts still ends the test: the page shows
        // what was sent instead.
        if (NavigationStack *stack = NavigationStack::containing(this))
            stack->replaceTop(new StudentTestSubmittedScreen(test_.title, attempt.attemptedQuestions.value_or(answered),
                                                             attempt.totalQuestions.value_or(total)));
    } catch (...) {
        if (!self)
            co_return;
        // Kept in a variable because both the message and the decision below are worked out from
        // the same failure.
        const std::exception_ptr failure = std::current_exception();
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not submit test: "), QStringLiteral("Your test")));
        // Sent again it could only be refused as attempted already: the
        // test closes, and the list below it, loaded again, tells whether
        // it was recorded.
        NavigationStack *stack = NavigationStack::containing(this);
        // The page closes only when the outcome is uncertain; after another failure it stays with
        // its answers. The check against the top keeps pop from removing a different page that was
        // opened meanwhile.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough && stack && stack->top() == this)
            stack->pop();
    }
}
