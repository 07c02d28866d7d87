#pragma once

#include "models/test_model.h"

#include <QWidget>

// One test on the tests page: course chip, state badge and duration, the
// title, instructor and schedule, the marks strip, negative marking, and a
// footer with what the student can do with the test now.
class StudentTestCard : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestCard(const TestModel &test, QWidget *parent = nullptr);

    const TestModel &test() const { return test_; }

Q_SIGNALS:
    void startExam();
    void certificate();
    void scorecard();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildTopRow();
    QWidget *buildStatsStrip();
    QWidget *buildNegativeRow();
    QWidget *buildFooter();

    TestModel test_;
    QWidget *footer_ = nullptr;
};
