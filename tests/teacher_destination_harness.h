#pragma once

// The teacher frame at one destination, the only page of a stack, for the
// destinations' widget tests; it signs in a controller of its own for its
// lifetime, and the test scripts the page's replies, opens the frame and
// waits for the page as it needs. And a teacher page pushed on a stack.

#include "fake_service.h"
#include "recorded_reply.h"
#include "screens/teacher/teacher_shell.h"
#include "frame_destination_harness.h"
#include "stack_stage.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTest>

// The texts of one column of the model, top to bottom.
inline QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    return out;
}

template<typename Screen>
using TeacherDestination = FrameDestination<TeacherShell, Screen>;

// A teacher page on a stack of its own, above a page standing for the one
// that opened it.
struct TeacherPageStage : StackStage
{
    QWidget *opener = new QWidget;

    explicit TeacherPageStage(QWidget *page, QSize size = QSize(900, 900))
    {
        stack.push(opener);
        stack.push(page);
        stack.resize(size);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    QColor messageColour() const { return MessageBar::containing(&stack)->background(); }
};
