#include "screens/teacher/teacher_test_questions_screen.h"

#include "screens/teacher/teacher_question_dialog.h"
#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "services/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/card_container.h"
#include "widgets/dialog_result.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/menu_opener.h"
#include "widgets/message_bar.h"
#include "widgets/page_scroll.h"
#include "widgets/page_title_bar.h"
#include "widgets/service_text.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Rules = TeacherTestsRules;
using namespace TeacherTestsViews;

namespace {

const QColor green(0x16A34A);

// The page's content with the "Add Question" button floating at its bottom right.
class FloatingPage final : public QWidget
{
public:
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

// The question's position on a small indigo-tinted circle.
class PositionDot final : public QWidget
{
public:
    explicit PositionDot(int position)
        : text_(QString::number(position))
    {
        setObjectName(QStringLiteral("questionPosition"));
        setAccessibleName(QStringLiteral("Question ") + text_);
        setFixedSize(30, 30);
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(indigo, 0.12));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(indigo);
        painter.setFont(Fonts::inter(12.5, QFont::ExtraBold));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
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
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->setTitleWidget(title);
    layout->addWidget(bar);
    const QString testId = test_.id;
    view_ = new AsyncView<QList<TestQuestionModel>>(
        [testId] { return TeacherApi::testQuestions(testId); },
        [this](const QList<TestQuestionModel> &questions, const std::function<void()> &refresh) {
            return buildPage(questions, refresh);
        },
        this);
    layout->addWidget(view_, 1);
}

QWidget *TeacherTestQuestionsScreen::buildPage(const QList<TestQuestionModel> &questions,
                                               const std::function<void()> &refresh)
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
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("questionsList"));
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(20, 20, 20, 90);
        column->setSpacing(12);
        for (int i = 0; i < questions.size(); ++i)
            column->addWidget(buildQuestionRow(i + 1, questions.at(i), refresh));
        column->addStretch(1);
        content = pageScroll(list);
        content->setObjectName(QStringLiteral("questionsScroll"));
    }
    QPushButton *add = filledButton(QStringLiteral("add_rounded"), QStringLiteral("Add Question"), indigo, 52);
    add->setObjectName(QStringLiteral("addQuestion"));
    add->setStyleSheet(add->styleSheet().replace(QStringLiteral("border-radius: 10px"), QStringLiteral("border-radius: 16px")));
    connect(add, &QPushButton::clicked, this, [this, refresh] { showQuestionDialog(refresh); });
    return new FloatingPage(content, add);
}

QWidget *TeacherTestQuestionsScreen::buildQuestionRow(int position, const TestQuestionModel &question,
                                                      const std::function<void()> &refresh)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new PositionDot(position), 0, Qt::AlignTop);
    QLabel *text = wrappedLabel(question.questionText, Fonts::inter(14, QFont::Bold), ink);
    text->setObjectName(QStringLiteral("questionText"));
    top->addWidget(text, 1);

    auto *menu = new QMenu(body);
    menu->setObjectName(QStringLiteral("questionMenu"));
    QAction *edit = menu->addAction(QIcon(iconOf(QStringLiteral("edit_outlined"), 18, grey)), QStringLiteral("Edit"));
    edit->setData(QStringLiteral("edit"));
    QAction *remove = menu->addAction(QIcon(iconOf(QStringLiteral("delete_outline_rounded"), 18, rose)), QStringLiteral("Delete"));
    remove->setData(QStringLiteral("delete"));
    connect(edit, &QAction::triggered, this, [this, refresh, question] { showQuestionDialog(refresh, question); });
    connect(remove, &QAction::triggered, this, [this, refresh, id = question.id] { confirmDelete(id, refresh); });
    auto *more = new QPushButton;
    more->setObjectName(QStringLiteral("questionMenuButton"));
    more->setAccessibleName(QStringLiteral("Question actions"));
    more->setToolTip(QStringLiteral("Question actions"));
    more->setCursor(Qt::PointingHandCursor);
    more->setIcon(QIcon(iconOf(QStringLiteral("more_vert_rounded"), 20, grey)));
    more->setFixedSize(34, 34);
    more->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 17px; }"
                                       "QPushButton:hover { background: #F1F5F9; }"
                                       "QPushButton:focus { border: 2px solid #93C5FD; }"));
    MenuOpener::attach(more, menu);
    connect(more, &QPushButton::clicked, menu, [menu, more] {
        menu->popup(more->mapToGlobal(QPoint(more->width() - menu->sizeHint().width(), more->height())));
    });
    top->addWidget(more, 0, Qt::AlignTop);
    column->addLayout(top);

    for (int i = 0; i < question.options.size(); ++i) {
        const bool correct = i == question.correctIndex;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(40, 0, 0, 0);
        row->setSpacing(8);
        QLabel *mark = iconLabel(correct ? QStringLiteral("check_circle_rounded") : QStringLiteral("radio_button_unchecked_rounded"),
                                 18, correct ? green : QColor(0x94A3B8));
        mark->setObjectName(correct ? QStringLiteral("correctMark") : QStringLiteral("optionMark"));
        row->addWidget(mark, 0, Qt::AlignTop);
        QLabel *option = wrappedLabel(question.options.at(i), Fonts::inter(13, correct ? QFont::Bold : QFont::Medium),
                                      correct ? green : grey);
        option->setObjectName(correct ? QStringLiteral("correctOption") : QStringLiteral("questionOption"));
        if (correct) {
            // Green and a tick on screen; words for the reader.
            mark->setAccessibleName(QStringLiteral("Correct answer"));
            option->setAccessibleDescription(QStringLiteral("Correct answer"));
        }
        row->addWidget(option, 1);
        column->addLayout(row);
    }
    auto *badgeRow = new QHBoxLayout;
    badgeRow->setContentsMargins(40, 4, 0, 0);
    auto *marks = new StatusBadge(Rules::marksBadge(question.marks), indigo);
    marks->setObjectName(QStringLiteral("questionMarks"));
    badgeRow->addWidget(marks);
    badgeRow->addStretch(1);
    column->addLayout(badgeRow);

    auto *card = new CardContainer(body, 16);
    card->setObjectName(QStringLiteral("questionCard"));
    return card;
}

QCoro::Task<> TeacherTestQuestionsScreen::showQuestionDialog(std::function<void()> refresh,
                                                             std::optional<TestQuestionModel> existing)
{
    QPointer<TeacherTestQuestionsScreen> self(this);
    auto *dialog = new TeacherQuestionDialog(test_.id, std::move(existing), this);
    dialog->open();
    const std::optional<int> answer = co_await dialogResult(dialog);
    if (self && answer == QDialog::Accepted && refresh)
        refresh();
}

QCoro::Task<> TeacherTestQuestionsScreen::confirmDelete(QString questionId, std::function<void()> refresh)
{
    QPointer<TeacherTestQuestionsScreen> self(this);
    auto *dialog = new ConfirmDialog(QStringLiteral("Delete Question?"), QStringLiteral("This cannot be undone."),
                                     QStringLiteral("Delete"), this);
    dialog->open();
    const std::optional<int> answer = co_await dialogResult(dialog);
    if (!self || answer != QDialog::Accepted)
        co_return;
    const bool deleted = co_await writeOrShowFailure(TeacherApi::deleteQuestion(test_.id, questionId), this,
                                                     QStringLiteral("Could not delete: "));
    if (deleted && self && refresh)
        refresh();
}
