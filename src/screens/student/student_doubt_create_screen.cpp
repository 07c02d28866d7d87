/*
 * Shows a form built from the student's loaded courses and sends what is entered as a new doubt.
 * The async view loads the courses and hands them to buildPage(), which makes the widgets afresh
 * for each loaded list and carries over the chosen course and typed text. The submit button starts
 * a coroutine that checks the form, waits for the server and then closes the page. One flag,
 * submitting_, guards against a second send and drives the button's busy look.
 */
#include "screens/student/student_doubt_create_screen.h"

#include "screens/student/student_doubts_rules.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/busy_button.h"
#include "widgets/centred_card_scroll.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor brandBlue(0x1754F7);
const QColor rose(0xE11D48);
// Bare declarations without a selector. The two text editors wrap them in a type selector through
// arg(), which keeps the style off child widgets of other types.
const QString editorStyle = QStringLiteral("background: transparent; color: #0F172A; border: none; padding: 0;");

// All three inputs are wrapped here, so they get the same fill, border and caption look. The
// editors drop their own frame and background because the FormField around them supplies both.
FormField *field(QWidget *editor, const QString &caption)
{
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), QColor(0xE2E8F0), brandBlue, rose, 1.5, 1.5},
                         QMargins(14, 11, 14, 11), Fonts::inter(12, QFont::DemiBold), rose};
    auto *shown = new FormField(editor, look);
    shown->addCaption(caption, Fonts::inter(13, QFont::Bold), QColor(0x334155), 8);
    shown->setCaption(caption);
    return shown;
}

} // namespace

StudentDoubtCreateScreen::StudentDoubtCreateScreen(std::optional<QString> courseId, QWidget *parent)
    : QWidget(parent)
    , courseId_(std::move(courseId))
{
    setObjectName(QStringLiteral("StudentDoubtCreateScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(QStringLiteral("Ask a Doubt")));
    // Only the loader and the builder are given here; no form widget exists until a list has
    // arrived. That is why the widget members are QPointers and are tested before use.
    view_ = new AsyncView<QList<Course>>(
        [] { return StudentApi::myCourses(); },
        [this](const QList<Course> &courses, const std::function<void()> &) { return buildPage(courses); }, this);
    layout->addWidget(view_, 1);
}

// Runs once for each loaded list. With no courses it returns a notice alone and makes no inputs or
// button.
QWidget *StudentDoubtCreateScreen::buildPage(const QList<Course> &courses)
{
    if (courses.isEmpty()) {
        auto *page = new QWidget;
        auto *centre = new QVBoxLayout(page);
        centre->setContentsMargins(24, 24, 24, 24);
        QLabel *notice = wrappedLabel(QStringLiteral("You need to be enrolled in a course before asking a doubt."),
                                      Fonts::inter(14, QFont::DemiBold), QColor(0x64748B));
        notice->setObjectName(QStringLiteral("doubtFormNotEnrolled"));
        notice->setAlignment(Qt::AlignCenter);
        centre->addWidget(notice, 0, Qt::AlignCenter);
        return page;
    }

    QList<QString> ids;
    for (const Course &course : courses)
        ids.push_back(course.id);
    // Set only while nothing is chosen, so a choice the student made outlasts another load of the
    // courses.
    if (!selectedCourseId_)
        selectedCourseId_ = DoubtsRules::initialCourse(ids, courseId_);

    auto *card = new Panel(PanelLook{Qt::white, QColor(0xE2E8F0), 18}, QMargins(20, 20, 20, 22));
    card->setObjectName(QStringLiteral("doubtForm"));
    card->setMaximumWidth(760);
    QVBoxLayout *column = card->column();
    column->setSpacing(18);

    auto *course = new DropDown;
    course->setObjectName(QStringLiteral("doubtCourse"));
    course->setFont(Fonts::inter(13.5, QFont::Medium));
    // The width hint follows a minimum of 8 characters instead of the longest title, so a long
    // course name cannot force the card wider. The popup shortens such names on the right.
    course->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    course->setMinimumContentsLength(8);
    course->view()->setTextElideMode(Qt::ElideRight);
    course->setPlaceholderText(QStringLiteral("Choose a course"));
    course->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    // The id travels as item data beside the title. findData() and the handler below both work on
    // that id, so two courses with the same title stay distinct.
    for (const Course &each : courses)
        course->addItem(each.title, each.id);
    // Must follow the loop, as findData() searches the items already added. Index -1 leaves no
    // item current, and the placeholder shows.
    course->setCurrentIndex(selectedCourseId_ ? course->findData(*selectedCourseId_) : -1);
    // activated comes only from the user's choice, not from setCurrentIndex() above, so filling
    // the box does not write to selectedCourseId_.
    connect(course, &QComboBox::activated, this, [this, course](int index) {
        selectedCourseId_ = course->itemData(index).toString();
    });
    course_ = course;
    column->addWidget(field(course, QStringLiteral("Select Course")));

    auto *subject = new QLineEdit;
    subject->setObjectName(QStringLiteral("doubtSubject"));
    subject->setFrame(false);
    subject->setFont(Fonts::inter(13.5, QFont::Medium));
    subject->setPlaceholderText(QStringLiteral("e.g. Friction problem in Ex. 5.4"));
    subject->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    // The text is copied before the pointer moves to the new editor. On the first build the
    // pointer is null and the field starts blank.
    if (subjectCtrl_)
        subject->setText(subjectCtrl_->text());
    subjectCtrl_ = subject;
    column->addWidget(field(subject, QStringLiteral("Subject / Topic")));

    auto *question = new QPlainTextEdit;
    question->setObjectName(QStringLiteral("doubtQuestion"));
    question->setFrameShape(QFrame::NoFrame);
    question->setFont(Fonts::inter(13.5, QFont::Medium));
    question->setPlaceholderText(QStringLiteral("Describe your doubt in detail..."));
    question->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
    // Tab moves on to the button instead of putting a tab character into the question.
    question->setTabChangesFocus(true);
    question->document()->setDocumentMargin(0);
    // Room for six lines and 6 pixels more: a line spacing of 17 gives 6 * 17 + 6 = 108.
    question->setFixedHeight(QFontMetrics(question->font()).lineSpacing() * 6 + 6);
    if (questionCtrl_)
        question->setPlainText(questionCtrl_->toPlainText());
    questionCtrl_ = question;
    column->addWidget(field(question, QStringLiteral("Your Question")));

    column->addSpacing(4);
    submit_ = new BusyButton(QStringLiteral("Submit Doubt"), brandBlue, false);
    submit_->setObjectName(QStringLiteral("doubtSubmit"));
    // The returned task is dropped. A QCoro task starts at once and runs on without its handle.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submit_);
    // A page rebuilt while a send is under way gets a new button, which must take over the busy
    // state.
    showSubmitting();

    return centredCardScroll(card, QMargins(20, 20, 20, 20), QStringLiteral("doubtFormScroll"));
}

void StudentDoubtCreateScreen::showSubmitting()
{
    if (submit_)
        submit_->setBusy(submitting_);
}

// Takes trimmed copies of the text before the first suspension, so later edits do not change what
// is sent. A question of spaces alone trims to an empty string before the check.
QCoro::Task<> StudentDoubtCreateScreen::submit()
{
    if (submitting_ || !subjectCtrl_ || !questionCtrl_)
        co_return;
    const QString subject = subjectCtrl_->text().trimmed();
    const QString question = questionCtrl_->toPlainText().trimmed();
    // This check has to refuse a missing course, because selectedCourseId_ is dereferenced below
    // without another test.
    if (!DoubtsRules::formComplete(selectedCourseId_, subject, question)) {
        showMessage(this, QStringLiteral("Please fill in all fields."));
        co_return;
    }
    // Set before the wait, so a second click during it ends at the guard above.
    submitting_ = true;
    showSubmitting();
    QPointer<StudentDoubtCreateScreen> self(this);
    const WriteResult sent = co_await writeOrShowFailure(StudentApi::createDoubt(*selectedCourseId_, subject, question),
                                                         this, QStringLiteral("Could not submit: "), QStringLiteral("Your doubt"));
    // The screen may be destroyed during the wait. No member may be touched before this test.
    if (!self)
        co_return;
    // Only a definite failure opens the form again. The inputs still hold their text, so the
    // student can retry.
    if (sent == WriteResult::failed) {
        submitting_ = false;
        showSubmitting();
        co_return;
    }
    // The flag stays set: the form is closing and must not send twice. One
    // that may have gone through closes too, so the doubts are loaded again.
    if (sent == WriteResult::done)
        showMessage(this, QStringLiteral("Doubt submitted for review!"), MessageOptions::successful());
    // Popping is tied to this page being on top; otherwise the call would take away a page lying
    // over it.
    if (NavigationStack *stack = NavigationStack::containing(this); stack && stack->top() == this)
        stack->pop();
}
