#pragma once

#include "models/test_model.h"

#include <QCoroTask>
#include <QWidget>

class BusyButton;

// The instructions before a timed test: the test's facts from the tests list,
// a warning that the timer cannot be paused, and "Start Test Now", which
// loads the questions and puts the taking page in this page's place.
class StudentTestStartScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestStartScreen(const TestModel &test, QWidget *parent = nullptr);

    bool isLoading() const { return loading_; }
    BusyButton *startButton() const { return start_; }

private:
    QWidget *buildFacts();
    QCoro::Task<> proceed();
    void showLoading();

    TestModel test_;
    bool loading_ = false;
    BusyButton *start_;
};
