#pragma once

#include <QString>
#include <QWidget>

// One attempt, answer by answer.
class TeacherAttemptDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherAttemptDetailScreen(QString attemptId, QWidget *parent = nullptr);

private:
    QString attemptId_;
};
