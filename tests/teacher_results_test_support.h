#pragma once

// Pieces shared by the tests of the teacher's result pages: a stack with a
// page standing for the test list, the fixture reply, and what a row of an
// attempt list shows.

#include "fake_service.h"
#include "recorded_reply.h"
#include "screens/teacher/attempt_list_view.h"
#include "teacher_destination_harness.h"
#include "ui_test_support.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace ResultsTest {

QByteArray fixture(const QString &name);
QByteArray resultsReply();
// `count` attempts with ids from 1, the first `pending` of them not approved.
QByteArray manyResults(int count, int pending = 0);

using Stage = TeacherPageStage;

void clickRow(AttemptListView *rows, int row);

// The rows as their model shows them.
QStringList rowTexts(const AttemptListView *rows);

// The colour painted inside the row's avatar, beside its letter.
QColor avatarColour(AttemptListView *rows, int row);

int countOf(const FakeService &service, const QByteArray &method, const QString &path, const QString &query = QString());

} // namespace ResultsTest
