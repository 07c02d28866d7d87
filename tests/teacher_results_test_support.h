#pragma once

// Pieces shared by the tests of the teacher's result pages: a stack with a
// page standing for the test list, the fixture reply, and what a row of an
// attempt list shows.

#include "fake_service.h"
#include "recorded_reply.h"
#include "screens/public/page_title_bar.h"
#include "screens/teacher/attempt_list_view.h"
#include "teacher_destination_harness.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace ResultsTest {

inline QByteArray fixture(const QString &name)
{
    return recordedReply(name);
}

inline QByteArray resultsReply()
{
    return fixture(QStringLiteral("teacher_results.json"));
}

using Stage = TeacherPageStage;

inline void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
}

inline void clickRow(AttemptListView *rows, int row)
{
    QVERIFY(rows);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowCentre(row));
}

// The rows as their model reads them out.
inline QStringList rowTexts(const AttemptListView *rows)
{
    QStringList texts;
    if (!rows)
        return texts;
    for (int row = 0; row < rows->model()->rowCount(); ++row)
        texts << rows->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    return texts;
}

// The colour painted inside the row's avatar, beside its letter.
inline QColor avatarColour(AttemptListView *rows, int row)
{
    const QImage shown = rows->viewport()->grab().toImage();
    const QRect box = rows->visualRect(rows->model()->index(row, 0));
    return shown.pixelColor(QPoint(box.left() + 16 + 6, rows->rowCentre(row).y()));
}

inline int countOf(const FakeService &service, const QByteArray &method, const QString &path, const QString &query = QString())
{
    int count = 0;
    for (const RecordedRequest &request : service.requests())
        count += request.method == method && request.path == path && request.query == query;
    return count;
}

} // namespace ResultsTest
