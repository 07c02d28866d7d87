#pragma once

#include "models/test_model.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

// The questions of one test: a card per question with its options, the
// correct one in green, and its marks; every add, change and delete goes to
// the service at once and is followed by a reload.
class TeacherTestQuestionsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestQuestionsScreen(TestModel test, QWidget *parent = nullptr);

    const TestModel &test() const { return test_; }
    AsyncView<QList<TestQuestionModel>> *asyncView() const { return view_; }

    // Opens the question dialog; a save that succeeds reloads.
    QCoro::Task<> showQuestionDialog(std::optional<TestQuestionModel> existing = std::nullopt);
    QCoro::Task<> confirmDelete(QString questionId);

private:
    QWidget *buildPage(const QList<TestQuestionModel> &questions);

    TestModel test_;
    AsyncView<QList<TestQuestionModel>> *view_;
};
