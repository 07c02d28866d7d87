// Replies that weigh little but would cost a great deal once read: millions
// of bare objects in a list. A reader may refuse them, but the memory it
// takes stays in proportion to the bytes it was given, and lists of a
// believable size still read.

#include "models/course.h"
#include "models/doubt.h"
#include "models/test_model.h"
#include "services/reply_reader.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"

#include <QFile>
#include <QTest>

#include <functional>

#include <malloc.h>

namespace {

qint64 statusField(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    qFatal("no %s in /proc/self/status", name);
}

// Starts the peak resident size afresh from what is resident now, with the
// heap's free pages handed back first so earlier cases' memory is not reused
// unseen.
void restartPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak resident size");
}

// The bytes the process had resident at most since `restartPeak`, beyond
// what it had then.
struct PeakGrowth
{
    PeakGrowth()
    {
        restartPeak();
        start = statusField("VmRSS:");
    }
    qint64 bytes() const { return statusField("VmHWM:") - start; }
    qint64 start;
};

QByteArray repeated(const QByteArray &item, int count)
{
    QByteArray out;
    out.reserve((item.size() + 1) * count + 2);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += item;
    }
    out += ']';
    return out;
}

QByteArray underKey(const char *key, const QByteArray &list)
{
    return "{\"" + QByteArray(key) + "\":" + list + '}';
}

Json::Object replyOf(const QByteArray &body)
{
    ReplyHead head;
    head.status = 200;
    head.contentType = "application/json";
    return readReply(head, body);
}

using Read = std::function<qsizetype(const Json::Object &)>;

Read courses()
{
    return [](const Json::Object &reply) { return Json::listOf<Course>(reply, "courses").size(); };
}

Read doubts()
{
    return [](const Json::Object &reply) { return Json::listOf<Doubt>(reply, "doubts").size(); };
}

Read courseSections()
{
    return [](const Json::Object &reply) { return Course::fromJson(reply).sections.size(); };
}

Read testQuestions()
{
    return [](const Json::Object &reply) { return TestModel::fromJson(reply).questions.size(); };
}

} // namespace

Q_DECLARE_METATYPE(Read)

class TestReadingMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void floodsAreRefusedInProportion_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Read>("read");

        QTest::newRow("2 million empty courses") << underKey("courses", repeated("{}", 2'000'000)) << courses();
        QTest::newRow("2 million doubts with a null") << underKey("doubts", repeated(R"({"id":null})", 2'000'000))
                                                      << doubts();
        // Each chapter's few lessons are cheap alone; together they pay out
        // of the course's text like one list.
        QTest::newRow("chapters of eight empty lessons")
            << underKey("sections", repeated(R"({"lessons":)" + repeated("{}", 8) + '}', 400'000)) << courseSections();
        QTest::newRow("a million empty questions")
            << underKey("questions", repeated("{}", 1'000'000)) << testQuestions();
    }

    void floodsAreRefusedInProportion()
    {
        QFETCH(QByteArray, body);
        QFETCH(Read, read);

        const PeakGrowth peak;
        bool refused = false;
        try {
            const Json::Object reply = replyOf(body);
            read(reply);
        } catch (const RecordError &) {
            refused = true;
        }
        const double ratio = double(peak.bytes()) / double(body.size());
        qInfo("%lld bytes in, at most %lld more resident (%.1f times)", qint64(body.size()), peak.bytes(), ratio);
        QVERIFY(refused);
        // The parsed tree itself takes about twenty times its text; the
        // records may take no more than that again.
        QVERIFY2(ratio < 48, qPrintable(QString::number(ratio)));
    }

    void believableListsRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Read>("read");
        QTest::addColumn<qsizetype>("count");

        QTest::newRow("no items") << underKey("courses", "[]") << courses() << qsizetype(0);
        QTest::newRow("a few empty courses") << underKey("courses", repeated("{}", 5)) << courses() << qsizetype(5);
        QTest::newRow("two hundred empty courses")
            << underKey("courses", repeated("{}", 200)) << courses() << qsizetype(200);
        QTest::newRow("5000 courses with an id and a title")
            << underKey("courses", repeated(R"({"id":12345,"title":"Physics for Class 12"})", 5000)) << courses()
            << qsizetype(5000);
        QTest::newRow("a course of 300 chapters of three lessons")
            << underKey("sections", repeated(R"({"id":1,"title":"Chapter","lessons":)"
                                                 + repeated(R"({"id":9,"title":"Lesson one"})", 3) + '}',
                                             300))
            << courseSections() << qsizetype(300);
    }

    void believableListsRead()
    {
        QFETCH(QByteArray, body);
        QFETCH(Read, read);
        QFETCH(qsizetype, count);

        QCOMPARE(read(replyOf(body)), count);
    }

    void aRefusalLeavesNothingOwingForTheNextRead()
    {
        const Json::Object flood = replyOf(underKey("courses", repeated("{}", 100'000)));
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::listOf<Course>(flood, "courses"));
        // A bad lesson deep inside fails the reply while its lists are open.
        const Json::Object broken =
            replyOf(underKey("courses", R"([{"sections":[{"lessons":[{},{},1]}]}])"));
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::listOf<Course>(broken, "courses"));

        const Json::Object fine = replyOf(underKey("courses", repeated("{}", 200)));
        QCOMPARE(Json::listOf<Course>(fine, "courses").size(), 200);
    }
};

QTEST_GUILESS_MAIN(TestReadingMemory)
#include "test_reading_memory.moc"
