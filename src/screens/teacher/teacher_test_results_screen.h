#pragma once

#include "models/test_model.h"

#include <QWidget>

// The attempts of one test.
class TeacherTestResultsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestResultsScreen(TestModel test, QWidget *parent = nullptr);

private:
    TestModel test_;
};
