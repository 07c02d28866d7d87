/*
 * Builds replies and reads rows for tests of the teacher's result pages. Replies come from a
 * recording or from manyResults, which makes a list of a chosen length; clicks and colours work on
 * the viewport, so the rows must be laid out first.
 */
#include "teacher_results_test_support.h"

namespace ResultsTest {

QByteArray fixture(const QString &name)
{
    return recordedReply(name);
}

QByteArray resultsReply()
{
    return fixture(QStringLiteral("teacher_results.json"));
}

QByteArray manyResults(int count, int pending)
{
    QByteArray json = "{\"results\":[";
    // manyResults(3, 1) gives ids 1, 2 and 3, the first with is_approved false; a count of 0 gives
    // an empty list.
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"test_id\":501,\"student_name\":\"Student " + n
            + "\",\"test_title\":\"Test\",\"score_obtained\":5,\"total_marks\":10,\"is_passed\":true,\"is_approved\":"
            + (i < pending ? "false" : "true") + "}";
    }
    return json + "]}";
}

void clickRow(AttemptListView *rows, int row)
{
    QVERIFY(rows);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowCentre(row));
}

QStringList rowTexts(const AttemptListView *rows)
{
    QStringList texts;
    // A missing list reads as no rows.
    if (!rows)
        return texts;
    for (int row = 0; row < rows->model()->rowCount(); ++row)
        texts << rows->model()->index(row, 0).data(Qt::DisplayRole).toString();
    return texts;
}

QColor avatarColour(AttemptListView *rows, int row)
{
    const QImage shown = rows->viewport()->grab().toImage();
    const QRect box = rows->visualRect(rows->model()->index(row, 0));
    // Samples 22 pixels right of the row's left edge, at its middle.
    return shown.pixelColor(QPoint(box.left() + 16 + 6, rows->rowCentre(row).y()));
}

int countOf(const FakeService &service, const QByteArray &method, const QString &path, const QString &query)
{
    return service.count(method, path, [&](const RecordedRequest &request) { return request.query == query; });
}

} // namespace ResultsTest
