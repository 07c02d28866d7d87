#pragma once

// A stack whose first page stands for the student frame, for the pages of a
// test (its start, questions, submission, result and certificate): reads and
// clicks the top page. While it stands, the test-taking page counts down on a
// ticker that the test fires by hand.

#include "manual_ticker.h"
#include "stack_stage.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSize>
#include <QTest>

struct StudentTestStage : StackStage
{
    QWidget *frame = new QWidget;
    QPointer<ManualTicker> ticker;

    StudentTestStage()
    {
        StudentTestTakeScreen::setTickerFactoryForTesting([this] {
            auto *made = new ManualTicker;
            ticker = made;
            return made;
        });
        stack.push(frame);
    }
    ~StudentTestStage() { StudentTestTakeScreen::setTickerFactoryForTesting({}); }
    StudentTestStage(const StudentTestStage &) = delete;
    StudentTestStage &operator=(const StudentTestStage &) = delete;

    // Shows the stack the size with the pages it holds.
    void show(QSize size)
    {
        stack.resize(size);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }

    static void click(QWidget *target) { TestSupport::click(target); }
};
