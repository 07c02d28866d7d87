#pragma once

#include "models/test_model.h"

#include <QWidget>

#include <optional>

// Creates a test, or changes a test's settings when given it.
class TeacherTestCreateScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestCreateScreen(std::optional<TestModel> test = std::nullopt, QWidget *parent = nullptr);

private:
    std::optional<TestModel> test_;
};
