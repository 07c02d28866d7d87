#pragma once

// A countdown ticker for the test-taking page that ticks only when the test
// says so, and, as a timer, only while started.

#include "screens/student/student_test_take_screen.h"

class ManualTicker final : public CountdownTicker
{
public:
    void start() override;
    void stop() override;
    bool isActive() const override;
    void fire(int times = 1);

private:
    bool active_ = false;
};
