/*
 * Builds the form that creates a test or edits an existing one, and sends the result to the
 * service. An outer view waits for the first load of the courses and then builds the form; the
 * linked course field is a second view inside it, which starts from that same outcome and makes
 * its own requests afterwards. Text and switch values stay in their widgets, while the chosen
 * course, type and status live in members that the drop-downs update. Submitting gathers both into
 * a draft, awaits the service and moves the navigation stack only if the form is still on top.
 */
#include "screens/teacher/teacher_test_create_screen.h"

#include "screens/teacher/teacher_test_questions_screen.h"
#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/async_view.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/centred_card_scroll.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/spinner.h"
#include "widgets/toggle_switch.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Rules = TeacherTestsRules;
using namespace TeacherTestsViews;

namespace {

using CoursesView = AsyncView<QList<Course>>;

// The first load of the courses, whether or not it failed: the form waits for it.
struct FirstCourses
{
    QList<Course> courses;
    // Null when the load succeeded; when it is set, the list of courses is empty.
    std::exception_ptr failure;
};
using FormView = AsyncView<FirstCourses>;

// Turns a failed load into a value, so the outer view sees a finished load either way and builds
// the form even when the courses cannot be fetched. The failure surfaces later, inside the course
// field alone, when coursesFor throws it again.
QCoro::Task<FirstCourses> firstCourses()
{
    FirstCourses first;
    try {
        first.courses = co_await TeacherApi::courses();
    } catch (...) {
        first.failure = std::current_exception();
    }
    co_return first;
}

// The first outcome again, or nothing: a new load.
QCoro::Task<QList<Course>> coursesFor(std::optional<FirstCourses> first)
{
    // An empty optional means the first outcome has been used up, so the service is asked.
    if (!first)
        co_return co_await TeacherApi::courses();
    // Throwing the kept failure makes the course field's view fail as though its own request had,
    // which brings up the failure look with its "Retry" button.
    if (first->failure)
        std::rethrow_exception(first->failure);
    co_return first->courses;
}

// Holds bare declarations without a selector, since the callers insert it between the braces of
// their own QLineEdit or QPlainTextEdit rule. The editors are transparent and borderless because
// the FormField around them provides the visible box.
const QString editorStyle = QStringLiteral("background: transparent; color: #0F172A; border: none; padding: 0;");

// A field under its caption: one line, 12 pixels, weight 800, dark slate.
FormField *field(QWidget *editor, const QString &caption)
{
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), border, indigo, rose, 1.5, 1.5},
                         QMargins(14, 11, 14, 11), Fonts::inter(12, QFont::DemiBold), rose};
    auto *shown = new FormField(editor, look);
    shown->addCaption(caption, Fonts::inter(12, QFont::ExtraBold), slate, 6);
    shown->setCaption(caption);
    return shown;
}

// The hint is the placeholder text and may be left out. The object name is set on the input
// itself, not on the FormField that later wraps it.
QLineEdit *lineInput(const QString &name, const QString &hint = QString())
{
    auto *input = new QLineEdit;
    input->setObjectName(name);
    input->setFrame(false);
    input->setFont(Fonts::inter(13.5, QFont::Medium));
    input->setPlaceholderText(hint);
    input->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    return input;
}

DropDown *dropDown(const QString &name)
{
    auto *box = new DropDown;
    box->setObjectName(name);
    box->setFont(Fonts::inter(13.5, QFont::Medium));
    // The preferred width comes from a minimum of 8 characters instead of the longest item, so a
    // long course title does not widen the form. The popup list cuts such titles at the right for
    // the same reason.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->view()->setTextElideMode(Qt::ElideRight);
    box->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    return box;
}

// Two fields side by side from 340 of width, else one above the other.
QWidget *pair(QWidget *first, QWidget *second)
{
    auto *row = new QWidget;
    auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(340, 2, 12, 16), row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    return row;
}

// The caption takes all the spare width and wraps, so the switch stays whole at the end of the
// row. The label is also given to the switch as its accessible name, because the caption is a
// separate widget and a screen reader would otherwise find a switch without a name.
QWidget *switchRow(ToggleSwitch *toggle, const QString &label, const QString &name)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    QLabel *caption = wrappedLabel(label, Fonts::inter(13.5, QFont::DemiBold), ink);
    layout->addWidget(caption, 1);
    layout->addWidget(toggle);
    toggle->setObjectName(name);
    toggle->setAccessibleName(label);
    return row;
}

} // namespace

// Whether a test is given settles the mode for the life of the screen: test_ decides the page
// title, the start values, the save button's text, the "Manage Questions" button and which service
// call submit makes.
TeacherTestCreateScreen::TeacherTestCreateScreen(std::optional<TestModel> test, QWidget *parent)
    : QWidget(parent)
    , test_(std::move(test))
{
    setObjectName(QStringLiteral("TeacherTestCreateScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(test_ ? QStringLiteral("Edit Test") : QStringLiteral("Create Test")));
    auto *form = new FormView(firstCourses, [this](const FirstCourses &first, const auto &) {
        // The first outcome is the field's first; it asks again only on a retry or a reload.
        return buildForm([given = std::make_shared<std::optional<FirstCourses>>(first)] {
            // The first call takes the stored outcome and leaves nothing behind, so later calls
            // ask the service. If the first load failed, for instance, the field shows that
            // failure without a second request, and "Retry" then makes a real one. The outcome
            // sits behind a shared pointer so that copies of this function object share it and
            // cannot replay it twice.
            return coursesFor(std::exchange(*given, std::nullopt));
        });
    });
    form->setObjectName(QStringLiteral("testFormView"));
    form->setLoadingLook([] {
        auto *loading = new QWidget;
        loading->setObjectName(QStringLiteral("testFormLoading"));
        auto *centre = new QVBoxLayout(loading);
        centre->addWidget(new Spinner(indigo), 0, Qt::AlignCenter);
        return loading;
    });
    // Once the form is up, the courses' field reloads them itself (F5, "Retry").
    form->removeAction(form->refreshAction());
    formView_ = form;
    layout->addWidget(form, 1);
}

// The first load belongs to the outer view and later ones to the course field's view. The latter
// is null until the form has been built, hence the check.
bool TeacherTestCreateScreen::loadingCourses() const
{
    return formView_->isBusy() || (coursesView_ && coursesView_->isBusy());
}

// Runs once the outer view has its outcome, and fills the widget members that submit,
// orderCourseField and openQuestions rely on. Start values are put in before the signals that
// record a teacher's changes are connected, an order that has to be kept for the touched flags to
// be right.
QWidget *TeacherTestCreateScreen::buildForm(std::function<QCoro::Task<QList<Course>>()> loadCourses)
{
    const Rules::TestForm start = test_ ? Rules::formFor(*test_) : Rules::TestForm();
    // These members, not the drop-downs, are what submit reads. They have to be set before the
    // boxes below look up their start index from them.
    testType_ = start.testType;
    status_ = start.status;

    auto *card = new Panel(PanelLook{Qt::white, border, 18}, QMargins(20, 20, 20, 22));
    card->setObjectName(QStringLiteral("testForm"));
    card->setMaximumWidth(760);
    QVBoxLayout *column = card->column();
    column->setSpacing(16);

    title_ = lineInput(QStringLiteral("testFormTitle"), QStringLiteral("e.g. Chapter 5 Unit Test"));
    title_->setText(start.title);
    column->addWidget(field(title_, QStringLiteral("Test Title *")));

    auto *courses = new CoursesView(std::move(loadCourses),
                                    [this](const QList<Course> &loaded, const auto &) { return buildCourseField(loaded); });
    courses->setObjectName(QStringLiteral("testFormCourses"));
    // Kept before the looks are set, because courseFieldFailure reads the reason from this view.
    coursesView_ = courses;
    // A reload over the courses shown fills the menu in place, keeping its focus.
    courses->setUpdate([this](QWidget *, const QList<Course> &loaded) {
        fillCourses(loaded);
        return true;
    });
    courses->setLoadingLook([this] { return courseFieldLoading(); });
    courses->setFailureLook([this](const QString &, const std::function<void()> &retry) { return courseFieldFailure(retry); });
    // A change of phase can swap the field's widgets for new ones, so the Tab order is repaired
    // each time.
    connect(courses, &AsyncViewBase::phaseChanged, this, &TeacherTestCreateScreen::orderCourseField);
    column->addWidget(courses);

    subject_ = lineInput(QStringLiteral("testFormSubject"));
    subject_->setText(start.subject);
    chapter_ = lineInput(QStringLiteral("testFormChapter"));
    chapter_->setText(start.chapter);
    column->addWidget(pair(field(subject_, QStringLiteral("Subject")), field(chapter_, QStringLiteral("Chapter"))));

    type_ = dropDown(QStringLiteral("testFormType"));
    for (const Rules::Choice &choice : Rules::testTypes())
        type_->addItem(choice.label, choice.value);
    // A type that is not among the choices gives index -1: the box shows nothing selected, while
    // testType_ keeps the value it came with until the teacher picks another.
    type_->setCurrentIndex(type_->findData(testType_));
    // QComboBox emits activated only when the user picks an item, not when the index is set in
    // code, so the start value above does not count as touched.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        testType_ = type_->itemData(index).toString();
        typeTouched_ = true;
    });
    column->addWidget(field(type_, QStringLiteral("Test Type")));

    totalMarks_ = lineInput(QStringLiteral("testFormTotalMarks"));
    totalMarks_->setText(start.totalMarks);
    passingMarks_ = lineInput(QStringLiteral("testFormPassingMarks"));
    passingMarks_->setText(start.passingMarks);
    column->addWidget(pair(field(totalMarks_, QStringLiteral("Total Marks")), field(passingMarks_, QStringLiteral("Passing Marks"))));

    duration_ = lineInput(QStringLiteral("testFormDuration"));
    duration_->setText(start.duration);
    column->addWidget(field(duration_, QStringLiteral("Duration (minutes)")));

    statusBox_ = dropDown(QStringLiteral("testFormStatus"));
    for (const Rules::Choice &choice : Rules::statuses())
        statusBox_->addItem(choice.label, choice.value);
    statusBox_->setCurrentIndex(statusBox_->findData(status_));
    // No touched flag is kept for the status; submit passes on whatever status_ holds.
    connect(statusBox_, &QComboBox::activated, this, [this](int index) { status_ = statusBox_->itemData(index).toString(); });
    column->addWidget(field(statusBox_, QStringLiteral("Status")));

    negative_ = new ToggleSwitch(indigo);
    negative_->setChecked(start.hasNegativeMarking);
    column->addWidget(switchRow(negative_, QStringLiteral("Negative Marking"), QStringLiteral("testFormNegative")));
    negativeAmount_ = lineInput(QStringLiteral("testFormNegativeAmount"));
    negativeAmount_->setText(start.negativeMarks);
    negativeAmountField_ = field(negativeAmount_, QStringLiteral("Marks deducted per wrong answer"));
    // Matches the start state by hand, because the toggled signal is connected only further down
    // and would not fire anyway for a switch that starts off.
    negativeAmountField_->setVisible(start.hasNegativeMarking);
    column->addWidget(negativeAmountField_);
    // Hiding the field keeps its text, so switching negative marking off and on again brings the
    // amount back. Submit reads the text in both cases and sends it along with the state of the
    // switch.
    connect(negative_, &QAbstractButton::toggled, this, [this](bool on) { negativeAmountField_->setVisible(on); });

    oneAttempt_ = new ToggleSwitch(indigo);
    oneAttempt_->setChecked(start.oneAttemptOnly);
    column->addWidget(switchRow(oneAttempt_, QStringLiteral("Allow only one attempt"), QStringLiteral("testFormOneAttempt")));
    showResult_ = new ToggleSwitch(indigo);
    showResult_->setChecked(start.showResultImmediately);
    // Connected after setChecked, which emits toggled when it changes the state. The other way
    // round, loading a test would already mark the value as touched.
    connect(showResult_, &QAbstractButton::toggled, this, [this] { showResultTouched_ = true; });
    column->addWidget(switchRow(showResult_, QStringLiteral("Show result immediately after submit"),
                                QStringLiteral("testFormShowResult")));

    instructions_ = new QPlainTextEdit;
    instructions_->setObjectName(QStringLiteral("testFormInstructions"));
    instructions_->setFrameShape(QFrame::NoFrame);
    instructions_->setFont(Fonts::inter(13.5, QFont::Medium));
    instructions_->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
    // Tab moves on to the next field instead of typing a tab character, so keyboard users are not
    // caught in the editor.
    instructions_->setTabChangesFocus(true);
    instructions_->document()->setDocumentMargin(0);
    // Room for three lines of text and 6 pixels more; a line spacing of 17 gives 57. Longer
    // instructions scroll inside the editor.
    instructions_->setFixedHeight(QFontMetrics(instructions_->font()).lineSpacing() * 3 + 6);
    instructions_->setPlainText(start.instructions);
    // Connected after setPlainText for the same reason as the result switch: filling in the start
    // text emits textChanged too.
    connect(instructions_, &QPlainTextEdit::textChanged, this, [this] { instructionsTouched_ = true; });
    column->addWidget(field(instructions_, QStringLiteral("Instructions")));

    column->addSpacing(4);
    // Until this is set, submit returns at once, since it takes a null button to mean that the
    // form is not built yet.
    save_ = new BusyButton(test_ ? QStringLiteral("Save Changes") : QStringLiteral("Create & Add Questions"), indigo, false);
    save_->setObjectName(QStringLiteral("testFormSave"));
    connect(save_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(save_);
    // A new test has no id to attach questions to, so this button is offered for an edit only;
    // after a creation, submit leads to the questions itself.
    if (test_) {
        QPushButton *manage = outlinedButton(QStringLiteral("format_list_bulleted_rounded"), QStringLiteral("Manage Questions"),
                                             indigo, 46);
        manage->setObjectName(QStringLiteral("testFormManageQuestions"));
        connect(manage, &QPushButton::clicked, this, &TeacherTestCreateScreen::openQuestions);
        column->addWidget(manage);
    }

    return centredCardScroll(card, QMargins(20, 20, 20, 20), QStringLiteral("testFormScroll"));
}

// Makes the usable drop-down and points course_ at it. The teacher's choice is kept in
// selectedCourseId_ rather than in the box, so a box made anew after a failed reload gets the same
// course selected again by fillCourses.
QWidget *TeacherTestCreateScreen::buildCourseField(const QList<Course> &courses)
{
    DropDown *box = dropDown(QStringLiteral("testFormCourse"));
    box->setPlaceholderText(QStringLiteral("Optional — applies to all courses if empty"));
    connect(box, &QComboBox::activated, this, [this, box](int index) { selectedCourseId_ = box->itemData(index).toString(); });
    course_ = box;
    fillCourses(courses);
    return field(box, QStringLiteral("Linked Course"));
}

// Serves both a new box and a reload into the one already shown, so it needs course_ to be set
// beforehand.
void TeacherTestCreateScreen::fillCourses(const QList<Course> &courses)
{
    // Clearing and refilling moves the current index about; with the signals blocked, nothing
    // connected to the box sees those passing values.
    QSignalBlocker quiet(course_.data());
    courses_.clear();
    course_->clear();
    for (const Course &course : courses) {
        // The record sends a course as an integer id; another id cannot be linked.
        if (!Rules::courseIdOf(course.id))
            continue;
        courses_.push_back(course);
        course_->addItem(course.title, course.id);
    }
    // A choice the new list no longer holds is dropped rather than sent unseen.
    const int chosen = selectedCourseId_ ? course_->findData(*selectedCourseId_) : -1;
    // Index -1 covers both no choice and a choice that has gone. With "7" chosen and a new list
    // holding only "3" and "9", the lookup gives -1, the id is reset and the draft is made without
    // a course.
    if (chosen < 0)
        selectedCourseId_.reset();
    // Set even when it is -1, which leaves nothing selected and lets the placeholder text show.
    course_->setCurrentIndex(chosen);
}

QWidget *TeacherTestCreateScreen::courseFieldLoading()
{
    DropDown *box = dropDown(QStringLiteral("testFormCourseLoading"));
    box->setPlaceholderText(QStringLiteral("Loading courses..."));
    box->setEnabled(false);
    FormField *shown = field(box, QStringLiteral("Linked Course"));
    shown->setObjectName(QStringLiteral("testFormCoursesLoading"));
    shown->box()->row()->addWidget(new Spinner(indigo, 18), 0, Qt::AlignVCenter);
    return shown;
}

QWidget *TeacherTestCreateScreen::courseFieldFailure(const std::function<void()> &retry)
{
    DropDown *box = dropDown(QStringLiteral("testFormCourseUnavailable"));
    box->setPlaceholderText(QStringLiteral("Optional — applies to all courses if empty"));
    box->setEnabled(false);
    FormField *shown = field(box, QStringLiteral("Linked Course"));
    shown->setObjectName(QStringLiteral("testFormCoursesFailure"));
    // The reason is taken from the exception the view keeps, not from the text handed to the
    // failure look, which buildForm ignores.
    shown->setError(QStringLiteral("Failed to load courses: ") + errorText(coursesView_->failure()));
    QPushButton *again = textButton(QStringLiteral("refresh_rounded"), QStringLiteral("Retry"), indigo);
    again->setObjectName(QStringLiteral("testFormCoursesRetry"));
    // The function is captured by copy, because the reference passed in need not last until the
    // button is clicked.
    connect(again, &QPushButton::clicked, this, [retry] { retry(); });
    shown->box()->row()->addWidget(again, 0, Qt::AlignVCenter);
    return shown;
}

void TeacherTestCreateScreen::orderCourseField()
{
    // A field made anew joins the end of the window's Tab chain: put it back
    // between the title and the subject.
    QWidget *previous = title_;
    // Links the chain one widget at a time: the title to the first widget found, that one to the
    // next, and the last to the subject. Disabled widgets are passed over, so the inactive
    // drop-down shown during a load is not a stop.
    for (QWidget *each : coursesView_->findChildren<QWidget *>()) {
        // A drop-down's list stands in a popup window of its own.
        if (each->focusPolicy() & Qt::TabFocus && each->isEnabled() && each->window() == title_->window()) {
            QWidget::setTabOrder(previous, each);
            previous = each;
        }
    }
    // With nothing focusable in the field, previous is still the title, and Tab goes from there
    // straight to the subject.
    QWidget::setTabOrder(previous, subject_);
}

void TeacherTestCreateScreen::showSaving()
{
    // Only mirrors saving_ on the button; the BusyGuard in submit is given this method so that the
    // two stay in step.
    save_->setBusy(saving_);
}

// Checks the input, copies the form into a draft, awaits the service and only then decides what to
// show. The screen may be closed or covered during the wait, so the two checks after it must come
// before any use of members or of the stack.
QCoro::Task<> TeacherTestCreateScreen::submit()
{
    // Before the first outcome of the courses there is no form to send.
    if (saving_ || !save_)
        co_return;
    // A title of spaces alone counts as empty. This check comes before the guard, so a refused
    // submit never shows the button as busy. The other fields are passed to draftOf as they were
    // typed.
    if (title_->text().trimmed().isEmpty()) {
        showMessage(this, QStringLiteral("Please enter a test title."));
        co_return;
    }
    BusyGuard busy(this, saving_, [this] { showSaving(); });
    // Everything is read before the first wait, so what the teacher types while the save is
    // running does not alter what is sent.
    Rules::TestForm form;
    form.title = title_->text();
    form.subject = subject_->text();
    form.chapter = chapter_->text();
    form.totalMarks = totalMarks_->text();
    form.passingMarks = passingMarks_->text();
    form.duration = duration_->text();
    form.negativeMarks = negativeAmount_->text();
    form.instructions = instructions_->toPlainText();
    form.testType = testType_;
    form.status = status_;
    form.hasNegativeMarking = negative_->isChecked();
    form.oneAttemptOnly = oneAttempt_->isChecked();
    form.showResultImmediately = showResult_->isChecked();
    // For an edit, the flags tell draftOf which of the three values the teacher really changed; a
    // new test passes the default flags.
    const Rules::Touched touched = test_ ? Rules::Touched{typeTouched_, showResultTouched_, instructionsTouched_}
                                         : Rules::Touched{};
    const TestDraft draft = Rules::draftOf(form, selectedCourseId_, touched);

    // Becomes null if the screen is destroyed during the wait, which the coroutine could not
    // otherwise notice.
    QPointer<TeacherTestCreateScreen> self(this);
    std::optional<TestModel> saved;
    std::exception_ptr failure;
    try {
        if (test_)
            saved = co_await TeacherApi::updateTest(test_->id, draft);
        else
            saved = co_await TeacherApi::createTest(draft);
    } catch (...) {
        // Kept instead of reported here, because it must first be known that the screen still
        // exists and is on top.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A form left through the back action says nothing and moves nowhere.
    NavigationStack *stack = NavigationStack::containing(this);
    const bool shown = stack && stack->top() == this;
    if (!shown)
        co_return;
    if (!saved && WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough) {
        // Closed as if saved, so the list below is loaded again and shows
        // whether it was.
        showMessage(this, WriteResults::mayHaveGoneThrough(QStringLiteral("Your test")));
        stack->pop(QVariant(true));
        co_return;
    }
    // A definite failure leaves the form open with its input, so the teacher can correct it and
    // send it again.
    if (!saved) {
        showMessage(this, QStringLiteral("Could not save test: ") + errorText(failure));
        co_return;
    }
    if (!test_) {
        showMessage(this, QStringLiteral("Test created! Now add questions."), MessageOptions::successful());
        // Replaces the form instead of covering it, so going back from the questions does not
        // return to a filled form that would create the test a second time.
        stack->replaceTop(new TeacherTestQuestionsScreen(*saved), QVariant(true));
    } else {
        showMessage(this, QStringLiteral("Test updated."), MessageOptions::successful());
        stack->pop(QVariant(true));
    }
}

void TeacherTestCreateScreen::openQuestions()
{
    if (!test_)
        return;
    // The form stays beneath with its unsaved input. The question screen is given the test as this
    // screen received it, so a title typed but not saved does not appear there.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new TeacherTestQuestionsScreen(*test_));
}
