#pragma once

#include "widgets/pin_card.h"

#include <QCoroTask>

// The settings page's PIN change: the kit's PinCard with "Update Security
// PIN", which checks the three inputs and sends the change once per press.
// It works whatever the profile's load does.
class TeacherPinCard : public PinCard
{
    Q_OBJECT

public:
    explicit TeacherPinCard(QWidget *parent = nullptr);

    bool isUpdating() const { return updating_; }

private:
    QCoro::Task<> changePin();

    bool updating_ = false;
};
