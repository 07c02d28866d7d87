#pragma once

#include "models/test_model.h"

#include <QWidget>

// The questions of one test.
class TeacherTestQuestionsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestQuestionsScreen(TestModel test, QWidget *parent = nullptr);

private:
    TestModel test_;
};
