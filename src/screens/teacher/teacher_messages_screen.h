#pragma once

#include <QWidget>

// The teacher's inbox: the administration desk and the students' doubts.
class TeacherMessagesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherMessagesScreen(QWidget *parent = nullptr);
};
