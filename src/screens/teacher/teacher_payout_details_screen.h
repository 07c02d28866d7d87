#pragma once

#include "models/teacher_records.h"

#include <QWidget>

// Where the administration sends the teacher's payouts: a UPI ID or a bank account.
class TeacherPayoutDetailsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherPayoutDetailsScreen(PayoutDetails details, QWidget *parent = nullptr);

private:
    PayoutDetails details_;
};
