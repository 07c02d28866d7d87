#pragma once

// A countdown ticker for the test-taking page that ticks only when the test
// says so, and, as a timer, only while started.

#include "screens/student/student_test_take_screen.h"

class ManualTicker final : public CountdownTicker
{
public:
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void fire(int times = 1)
    {
        for (int i = 0; i < times && active_; ++i)
            Q_EMIT tick();
    }

private:
    bool active_ = false;
};
