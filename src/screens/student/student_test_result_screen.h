#pragma once

#include "models/test_model.h"

#include <QWidget>

// The scorecard of a released attempt: passed or not as the service says, the
// score with its bar, the way to the certificate when passed, and the review
// of every answer. "Back to Dashboard" and the close button return to the
// student frame.
class StudentTestResultScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestResultScreen(const TestResult &result, QWidget *parent = nullptr);

private:
    QWidget *buildScoreCard();
    void backToFrame();

    TestResult result_;
};
