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

    // Whether the questions are being fetched; the start button shows it.
    bool isLoading() const;
    BusyButton *startButton() const { return start_; }

private:
    QWidget *buildFacts();
    QCoro::Task<> proceed();

    TestModel test_;
    bool loading_ = false;
    BusyButton *start_;
};
