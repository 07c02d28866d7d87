#pragma once

#include <QWidget>

// What the teacher earned from sales and what has been paid out.
class TeacherEarningsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherEarningsScreen(QWidget *parent = nullptr);
};
