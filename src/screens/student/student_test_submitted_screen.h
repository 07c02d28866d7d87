#pragma once

#include <QString>
#include <QWidget>

// Confirms a submission: the attempt now waits for the teacher's review, so
// no score is shown. "Back to Dashboard" returns to the student frame.
class StudentTestSubmittedScreen : public QWidget
{
    Q_OBJECT

public:
    StudentTestSubmittedScreen(const QString &testTitle, int attemptedQuestions, int totalQuestions,
                               QWidget *parent = nullptr);
};
