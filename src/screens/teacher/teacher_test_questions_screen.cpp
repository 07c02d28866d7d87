/*
 * Shows the questions of one test and lets the teacher add, edit and delete them. The view loads
 * the questions by the test's id and hands them to a builder, which makes a list or an empty state
 * and lays the add button over it. Dialogs and service calls are awaited in coroutines, which
 * check after a wait that the screen still exists before using it. Changes are not applied to the
 * shown list; the view is reloaded, so what appears comes from the service.
 */
#include "screens/teacher/teacher_test_questions_screen.h"

#include "screens/teacher/teacher_question_dialog.h"
#include "screens/teacher/teacher_tests_views.h"
#include "screens/teacher/test_question_list.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/dialog_result.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/message_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace TeacherTestsViews;

namespace {

// The page's content with the "Add Question" button floating at its bottom right.
class FloatingPage final : public QWidget
{
public:
    // Only the content goes into the layout. The button is merely a child of the page, so it takes
    // no room from the content, and resizeEvent has to place it.
    FloatingPage(QWidget *content, QPushButton *button)
        : button_(button)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        button->setParent(this);
        button->raise();
    }

protected:
    // Keeps the button 24 pixels from the right and bottom edges and at least 52 high. On a page
    // of 400 by 600, a size hint of 160 by 40 becomes 160 by 52, placed at x = 400 - 160 - 24 =
    // 216 and y = 600 - 52 - 24 = 524.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const QSize size = button_->sizeHint().expandedTo(QSize(0, 52));
        button_->setGeometry(width() - size.width() - 24, height() - size.height() - 24, size.width(), size.height());
        button_->raise();
    }

private:
    QPushButton *button_;
};

} // namespace

TeacherTestQuestionsScreen::TeacherTestQuestionsScreen(TestModel test, QWidget *parent)
    : QWidget(parent)
    , test_(std::move(test))
{
    setObjectName(QStringLiteral("TeacherTestQuestionsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new PageTitleBar(ServiceText::isolated(test_.title) + QStringLiteral(" — Questions"));
    // A long test title is cut with an ellipsis, on one line.
    ElidedLabel *title = elidedLabel(ServiceText::isolated(test_.title) + QStringLiteral(" — Questions"), Fonts::jakarta(18, QFont::ExtraBold), ink);
    title->setObjectName(QStringLiteral("questionsTitle"));
    // The text's own width is ignored horizontally, so a long title can shrink and be cut instead
    // of forcing the window wider.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->setTitleWidget(title);
    layout->addWidget(bar);
    // Copied so that the loader carries the id itself and does not reach into the screen. It is
    // read from test_ because the constructor's parameter has been moved from.
    const QString testId = test_.id;
    view_ = new AsyncView<QList<TestQuestionModel>>(
        [testId] { return TeacherApi::testQuestions(testId); },
        [this](const QList<TestQuestionModel> &questions, const auto &) { return buildPage(questions); },
        this);
    layout->addWidget(view_, 1);
}

// Runs for the loaded questions and makes a new page with its own add button, which is there in
// the empty state too.
QWidget *TeacherTestQuestionsScreen::buildPage(const QList<TestQuestionModel> &questions)
{
    QWidget *content = nullptr;
    if (questions.isEmpty()) {
        auto *empty = new EmptyState(QStringLiteral("quiz_outlined"), QStringLiteral("No questions yet"),
                                     QStringLiteral("Add your first question to make this test available to students."));
        empty->setObjectName(QStringLiteral("questionsEmpty"));
        auto *centre = new QWidget;
        auto *column = new QVBoxLayout(centre);
        column->addStretch(1);
        column->addWidget(empty, 0, Qt::AlignHCenter);
        column->addStretch(1);
        content = centre;
    } else {
        auto *list = new TestQuestionList(questions);
        list->setObjectName(QStringLiteral("questionsScroll"));
        list->setAccessibleName(QStringLiteral("Questions"));
        // Room at the bottom for the floating button.
        list->setPadding([] { return QMargins(20, 20, 20, 90); });
        connect(list, &TestQuestionList::editRequested, this,
                [this](const TestQuestionModel &question) { showQuestionDialog(question); });
        connect(list, &TestQuestionList::deleteRequested, this, [this](const QString &id) { confirmDelete(id); });
        content = list;
    }
    // At 52 high and 24 from the edge, the button covers the lowest 76 pixels, less than the 90
    // the list keeps free, so the last question can be scrolled clear of it.
    QPushButton *add = filledButton(QStringLiteral("add_rounded"), QStringLiteral("Add Question"), indigo, 52);
    add->setObjectName(QStringLiteral("addQuestion"));
    // Works by replacing text in the style sheet that filledButton sets. If that sheet stops
    // containing exactly this radius, nothing is replaced and the corners keep the helper's shape.
    add->setStyleSheet(add->styleSheet().replace(QStringLiteral("border-radius: 10px"), QStringLiteral("border-radius: 16px")));
    // Called without a question, which means adding a new one. The returned task is dropped, and
    // the coroutine carries on without it.
    connect(add, &QPushButton::clicked, this, [this] { showQuestionDialog(); });
    return new FloatingPage(content, add);
}

// The question is taken by value, because the coroutine can outlast the signal that supplied it.
QCoro::Task<> TeacherTestQuestionsScreen::showQuestionDialog(std::optional<TestQuestionModel> existing)
{
    QPointer<TeacherTestQuestionsScreen> self(this);
    auto *dialog = new TeacherQuestionDialog(test_.id, std::move(existing), this);
    dialog->open();
    // Opening the dialog does not block, so the screen can go away while it is up. An empty answer
    // is not equal to Accepted, so a dialog that ends without one causes no reload.
    const std::optional<int> answer = co_await dialogResult(dialog);
    // The same questions, one changed or added: the teacher's place stays.
    if (self && answer == QDialog::Accepted)
        view_->reload();
}

// Asks first and deletes only on Accepted. The id is taken by value because it is needed after the
// first wait.
QCoro::Task<> TeacherTestQuestionsScreen::confirmDelete(QString questionId)
{
    QPointer<TeacherTestQuestionsScreen> self(this);
    auto *dialog = new ConfirmDialog(QStringLiteral("Delete Question?"), QStringLiteral("This cannot be undone."),
                                     QStringLiteral("Delete"), this);
    dialog->open();
    const std::optional<int> answer = co_await dialogResult(dialog);
    // The screen is checked before test_ is read for the request below.
    if (!self || answer != QDialog::Accepted)
        co_return;
    const WriteResult deleted = co_await writeOrShowFailure(TeacherApi::deleteQuestion(test_.id, questionId), this,
                                                            QStringLiteral("Could not delete: "), QStringLiteral("The deletion"));
    // Reloads for any result but a definite failure. When it is unclear whether the deletion went
    // through, the new list settles it.
    if (deleted != WriteResult::failed && self)
        view_->reload();
}
