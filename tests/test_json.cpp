// The reading layer every record uses: kinds, defaults and what fails a reply.

#include "services/facade_support.h"
#include "services/reply_reader.h"
#include "test_support.h"
#include "utils/json_dates.h"
#include "utils/json_fields.h"
#include "utils/json_tree.h"
#include "utils/url_encoding.h"

#include "local_zone.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TestSupport::objectOf;

namespace {

// One value for each reading function under test, so a single table can hold rows for all of them.
enum class Kind { text, textForm, id, integer, number, whole, boolean };

// Brings every result into text form, which lets one "expected" column serve all the readers. The
// defaults are chosen to stand out: "default" and -1 do not otherwise appear as plain values in
// the rows for absent fields. A RecordError from the reader passes through to the caller.
QString readAs(Kind kind, const Json::Object &object)
{
    switch (kind) {
    case Kind::text:
        return Json::text(object, "v", u"default"_s);
    case Kind::textForm:
        return Json::textForm(object, "v", u"default"_s);
    case Kind::id:
        // The one reader called without a default; an absent or null id comes back as the text
        // "null".
        return Json::id(object, "v");
    case Kind::integer:
        return QString::number(Json::integer(object, "v", -1));
    case Kind::number:
        return QString::number(Json::number(object, "v", -1));
    case Kind::whole:
        return QString::number(Json::whole(object, "v", -1));
    case Kind::boolean:
        return Json::boolean(object, "v", false) ? u"true"_s : u"false"_s;
    }
    return {};
}

} // namespace

// Needed for the Kind column in kinds_data and its QFETCH. It stands outside the unnamed namespace
// because the macro specializes a Qt template.
Q_DECLARE_METATYPE(Kind)

class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names a reader, the object to read "v" from, and either a failure or the text
    // expected. Where "fails" is true the expected text is not looked at. Null counts as absent
    // and gives the default, while a value of the wrong kind is refused rather than converted.
    void kinds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text present") << Kind::text << QByteArray(R"({"v":"abc"})") << false << u"abc"_s;
        QTest::newRow("text absent") << Kind::text << QByteArray("{}") << false << u"default"_s;
        QTest::newRow("text null") << Kind::text << QByteArray(R"({"v":null})") << false << u"default"_s;
        QTest::newRow("text equal to its default") << Kind::text << QByteArray(R"({"v":"default"})") << false << u"default"_s;
        // Seven letters like the default and different only in the last, so comparing lengths or
        // the first letters is not enough to decide that the two are equal.
        QTest::newRow("text as long as its default") << Kind::text << QByteArray(R"({"v":"defaulT"})") << false << u"defaulT"_s;
        // One character of two bytes makes this text seven bytes long, as the default is, but only
        // six characters. The literal is split after \xa9 because the "f" that follows is a hex
        // digit and would be read as part of the escape.
        QTest::newRow("text as many bytes as its default") << Kind::text << QByteArray("{\"v\":\"d\xc3\xa9" "faul\"}") << false
                                                            << u"d\u00e9faul"_s;
        // Inside a text these three bytes are content, not a mark to skip, so the character U+FEFF
        // must be kept.
        QTest::newRow("text led by a byte-order mark") << Kind::text << QByteArray("{\"v\":\"\xef\xbb\xbfx\"}") << false
                                                        << u"\uFEFFx"_s;
        // A longer key that starts with "v", an empty key and another key of one letter stand
        // before the real one; both length and content have to match.
        QTest::newRow("key among look-alikes") << Kind::text << QByteArray(R"({"va":"1","":"2","w":"3","v":"x"})") << false
                                               << u"x"_s;
        // Holds k0 to k23 and ends in a comma, so the rows below can add the last key and the
        // closing brace. The wanted key then comes last, or is missing altogether.
        QByteArray many = "{";
        for (int i = 0; i < 24; ++i)
            many += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
        QTest::newRow("key among many") << Kind::text << QByteArray(many + R"("v":"x"})") << false << u"x"_s;
        QTest::newRow("key absent among many") << Kind::text << QByteArray(many + R"("w":"x"})") << false << u"default"_s;
        QTest::newRow("text given a number") << Kind::text << QByteArray(R"({"v":5})") << true << QString();
        QTest::newRow("text given a boolean") << Kind::text << QByteArray(R"({"v":true})") << true << QString();
        QTest::newRow("text given a list") << Kind::text << QByteArray(R"({"v":[]})") << true << QString();
        QTest::newRow("text form of an integer") << Kind::textForm << QByteArray(R"({"v":7})") << false << u"7"_s;
        // The text form keeps the value recognisable as a real: 3.0 stays "3.0" and does not
        // shrink to "3".
        QTest::newRow("text form of a whole real") << Kind::textForm << QByteArray(R"({"v":3.0})") << false << u"3.0"_s;
        QTest::newRow("text form of a real") << Kind::textForm << QByteArray(R"({"v":2.5})") << false << u"2.5"_s;
        QTest::newRow("text form of a boolean") << Kind::textForm << QByteArray(R"({"v":false})") << false << u"false"_s;
        QTest::newRow("text form of a text") << Kind::textForm << QByteArray(R"({"v":"x y"})") << false << u"x y"_s;
        QTest::newRow("text form absent") << Kind::textForm << QByteArray("{}") << false << u"default"_s;
        QTest::newRow("id absent is null") << Kind::id << QByteArray("{}") << false << u"null"_s;
        QTest::newRow("id null is null") << Kind::id << QByteArray(R"({"v":null})") << false << u"null"_s;
        QTest::newRow("id number") << Kind::id << QByteArray(R"({"v":42})") << false << u"42"_s;
        QTest::newRow("id text") << Kind::id << QByteArray(R"({"v":"c-9"})") << false << u"c-9"_s;
        // The smallest signed 64-bit integer; an id read by way of a double would lose its last
        // digits.
        QTest::newRow("id negative") << Kind::id << QByteArray(R"({"v":-9223372036854775808})") << false
                                     << u"-9223372036854775808"_s;
        // The largest unsigned 64-bit integer, which does not fit a signed one and has to be read
        // as unsigned.
        QTest::newRow("id past a signed integer") << Kind::id << QByteArray(R"({"v":18446744073709551615})") << false
                                                  << u"18446744073709551615"_s;
        QTest::newRow("integer") << Kind::integer << QByteArray(R"({"v":12})") << false << u"12"_s;
        QTest::newRow("integer negative") << Kind::integer << QByteArray(R"({"v":-3})") << false << u"-3"_s;
        QTest::newRow("integer absent") << Kind::integer << QByteArray("{}") << false << u"-1"_s;
        // Whole in value but written as a real, so the strict integer reader refuses it, as it
        // does 1e2 below. The whole reader is the one that accepts fractions.
        QTest::newRow("integer given 12.0") << Kind::integer << QByteArray(R"({"v":12.0})") << true << QString();
        QTest::newRow("integer given 1e2") << Kind::integer << QByteArray(R"({"v":1e2})") << true << QString();
        QTest::newRow("integer given a text") << Kind::integer << QByteArray(R"({"v":"12"})") << true << QString();
        // Above 2147483647, the limit of a 32-bit int: the reader must refuse the value instead of
        // wrapping it.
        QTest::newRow("integer too large") << Kind::integer << QByteArray(R"({"v":9999999999})") << true << QString();
        QTest::newRow("number accepts an integer") << Kind::number << QByteArray(R"({"v":499})") << false << u"499"_s;
        QTest::newRow("number real") << Kind::number << QByteArray(R"({"v":4.5})") << false << u"4.5"_s;
        QTest::newRow("number given a text") << Kind::number << QByteArray(R"({"v":"4.5"})") << true << QString();
        QTest::newRow("whole drops the fraction") << Kind::whole << QByteArray(R"({"v":7.9})") << false << u"7"_s;
        // Cut toward zero: -7.9 gives -7, where rounding down would give -8.
        QTest::newRow("whole toward zero") << Kind::whole << QByteArray(R"({"v":-7.9})") << false << u"-7"_s;
        QTest::newRow("whole given a text") << Kind::whole << QByteArray(R"({"v":"7"})") << true << QString();
        QTest::newRow("boolean true") << Kind::boolean << QByteArray(R"({"v":true})") << false << u"true"_s;
        QTest::newRow("boolean given 1") << Kind::boolean << QByteArray(R"({"v":1})") << true << QString();
        QTest::newRow("boolean given a text") << Kind::boolean << QByteArray(R"({"v":"true"})") << true << QString();
    }

    void kinds()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        QFETCH(QString, expected);
        // Parsed outside the throwing check, so that an exception raised there is not mistaken for
        // the reader's refusal.
        const Json::Object object = objectOf(json.constData());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, readAs(kind, object));
            // Failing rows carry an empty expected text, and calling readAs again would throw
            // outside the macro.
            return;
        }
        QCOMPARE(readAs(kind, object), expected);
    }

    // Expected values are built in the process's own local zone or converted to it, so the rows do
    // not depend on one fixed zone. Texts without a zone are taken as local clock readings; texts
    // with one name an instant.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDateTime>("expected");

        QTest::newRow("date alone is local midnight") << u"2024-03-05"_s << true << QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("no zone is local time") << u"2024-03-05T10:20:30"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::LocalTime);
        QTest::newRow("no zone, milliseconds") << u"2024-03-05T10:20:30.250"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 250), Qt::LocalTime);
        // Digits past the milliseconds are dropped: .25069 gives 250, where rounding would give
        // 251.
        QTest::newRow("no zone, longer fraction") << u"2024-03-05T10:20:30.25069"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 250), Qt::LocalTime);
        // The digits are a decimal fraction, not a count: .25 is 250 milliseconds, not 25.
        QTest::newRow("no zone, short fraction") << u"2024-03-05T10:20:30.25"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 250), Qt::LocalTime);
        QTest::newRow("no zone, impossible minute") << u"2024-03-05T10:61:30"_s << false << QDateTime();
        QTest::newRow("no zone, bare point") << u"2024-03-05T10:20:30."_s << false << QDateTime();
        // A blank may stand in place of the T, and the seconds may be left out.
        QTest::newRow("blank separator") << u"2024-03-05 10:20"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20), Qt::LocalTime);
        // An instant with a zone is held in local time, whatever zone it came in.
        QTest::newRow("Z is UTC") << u"2024-03-05T10:20:30Z"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC).toLocalTime();
        QTest::newRow("fraction") << u"2024-03-05T10:20:30.123456Z"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 123), Qt::UTC).toLocalTime();
        // The offset is subtracted to reach UTC: 10:20 less 5:30 is 04:50.
        QTest::newRow("offset names the instant") << u"2024-03-05T10:20:00+05:30"_s << true << QDateTime(QDate(2024, 3, 5), QTime(4, 50), Qt::UTC).toLocalTime();
        // A negative offset is added back: 22:00 plus 2:00 is midnight of the next day. The colon
        // in the offset is optional.
        QTest::newRow("negative offset") << u"2024-03-05T22:00:00-0200"_s << true << QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC).toLocalTime();
        QTest::newRow("offset of hours alone") << u"2024-03-05T22:00:00+05"_s << true << QDateTime(QDate(2024, 3, 5), QTime(17, 0), Qt::UTC).toLocalTime();
        QTest::newRow("space before the zone") << u"2024-03-05T10:20:30 +05:30"_s << true << QDateTime(QDate(2024, 3, 5), QTime(4, 50, 30), Qt::UTC).toLocalTime();
        QTest::newRow("spaces around") << u" 2024-03-05T10:20:30Z "_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC).toLocalTime();
        QTest::newRow("milliseconds and offset") << u"2024-03-05T10:20:30.123+05:30"_s << true << QDateTime(QDate(2024, 3, 5), QTime(4, 50, 30, 123), Qt::UTC).toLocalTime();
        QTest::newRow("lower-case z") << u"2024-03-05T10:20:30z"_s << true << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC).toLocalTime();
        // 01:00 less 5:30 falls on 19:30 of the day before, which here changes day, month and year
        // together.
        QTest::newRow("offset crosses the year") << u"2024-01-01T01:00:00+05:30"_s << true << QDateTime(QDate(2023, 12, 31), QTime(19, 30), Qt::UTC).toLocalTime();
        // One millisecond before 1970, so the count from the epoch is negative; the fraction must
        // not push it into the wrong second.
        QTest::newRow("before the epoch") << u"1969-12-31T23:59:59.999Z"_s << true << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC).toLocalTime();
        QTest::newRow("leap day") << u"2024-02-29T12:00:00Z"_s << true << QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC).toLocalTime();
        QTest::newRow("no leap day") << u"2023-02-29T12:00:00Z"_s << false << QDateTime();
        // Second 60 is refused, so a leap second written this way is not accepted.
        QTest::newRow("impossible second") << u"2024-03-05T10:20:60Z"_s << false << QDateTime();
        QTest::newRow("impossible month") << u"2024-13-05T10:20:30Z"_s << false << QDateTime();
        QTest::newRow("letters for digits") << u"2024-03-0xT10:20:30Z"_s << false << QDateTime();
        // An offset of a whole day is refused even though the date and time before it are valid.
        QTest::newRow("offset past a day") << u"2024-03-05T10:20:30+24:00"_s << false << QDateTime();
        QTest::newRow("empty") << QString() << false << QDateTime();
        QTest::newRow("not a date") << u"yesterday"_s << false << QDateTime();
        QTest::newRow("impossible day") << u"2024-02-30"_s << false << QDateTime();
        QTest::newRow("impossible hour") << u"2024-02-03T25:00"_s << false << QDateTime();
    }

    void dates()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = Json::parseDate(text);
        QCOMPARE(parsed.has_value(), valid);
        // A record's field reads its text the same way.
        Json::Object record;
        // The same text is put into a record and read through optDate, which must agree with
        // parseDate. An unreadable text gives no value there; it does not throw.
        record["at"] = Json::value(text);
        const std::optional<QDateTime> field = Json::optDate(record, "at");
        QCOMPARE(field.has_value(), valid);
        // Both results are empty for an invalid text, so they must not be dereferenced below.
        if (!valid)
            return;
        QCOMPARE(*parsed, expected);
        // Two QDateTime values are equal when they name the same instant, whatever their zones;
        // that the result is held as local time has to be checked separately.
        QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        QCOMPARE(*field, expected);
        QCOMPARE(field->timeSpec(), expected.timeSpec());
    }

    // The day and hour read from an instant are the user's, in zones either
    // side of UTC, including where the local day is not the UTC one.
    void datesInUsersZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("time");

        const QByteArray india = "Asia/Kolkata";
        const QByteArray newYork = "America/New_York";
        QTest::newRow("India, own offset") << india << u"2024-03-05T20:05:00+05:30"_s << QDate(2024, 3, 5) << QTime(20, 5);
        QTest::newRow("India, Z") << india << u"2024-03-05T14:35:00Z"_s << QDate(2024, 3, 5) << QTime(20, 5);
        // 23:30 UTC plus 5:30 is 05:00 on the following day.
        QTest::newRow("India, next day") << india << u"2024-03-05T23:30:00Z"_s << QDate(2024, 3, 6) << QTime(5, 0);
        QTest::newRow("India, no zone") << india << u"2024-03-05T20:05:00"_s << QDate(2024, 3, 5) << QTime(20, 5);
        // 20:05 at +05:30 is 14:35 UTC, and five hours less is 9:35.
        QTest::newRow("New York, Indian offset") << newYork << u"2024-03-05T20:05:00+05:30"_s << QDate(2024, 3, 5) << QTime(9, 35);
        QTest::newRow("New York, day before") << newYork << u"2024-03-06T02:00:00Z"_s << QDate(2024, 3, 5) << QTime(21, 0);
        // In July New York is four hours behind UTC, not five, so 12:00 becomes 8:00. A fixed
        // offset for the zone would fail this row.
        QTest::newRow("New York, summer time") << newYork << u"2024-07-01T12:00:00Z"_s << QDate(2024, 7, 1) << QTime(8, 0);
        QTest::newRow("New York, no zone") << newYork << u"2024-03-05 20:05"_s << QDate(2024, 3, 5) << QTime(20, 5);
    }

    void datesInUsersZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(QTime, time);
        // Must come before the parse, which converts to whatever local zone is in force at that
        // moment. The named object lives to the end of the function, so the list below is read
        // under the same zone.
        const LocalZone user(zone.constData());
        const std::optional<QDateTime> parsed = Json::parseDate(text);
        QVERIFY(parsed);
        QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
        QCOMPARE(parsed->date(), day);
        QCOMPARE(parsed->time(), time);

        // Read in a list, the same date stands in the user's zone too, and
        // is the same instant.
        struct Item
        {
            std::optional<QDateTime> at;
            // Json::listOf makes its items through this static function, once for each object in
            // the list.
            static Item fromJson(const Json::Object &o) { return {Json::optDate(o, "at")}; }
        };
        const QList<Item> items = Json::listOf<Item>(objectOf(u"{\"items\":[{\"at\":\"%1\"}]}"_s.arg(text).toUtf8()), "items");
        QCOMPARE(items.size(), 1);
        const QDateTime &listed = *items.at(0).at;
        QCOMPARE(listed.date(), day);
        QCOMPARE(listed.time(), time);
        // Equal instants could still be held in different zones; comparing the offsets rules that
        // out before the instants themselves are compared.
        QCOMPARE(listed.offsetFromUtc(), parsed->offsetFromUtc());
        QCOMPARE(listed, *parsed);
    }

    void dateFieldFallbacks()
    {
        const Json::Object object = objectOf(R"({"bad":"soon","empty":"","num":5})");
        // Taken before the reads: an unreadable or missing date falls back to the current time,
        // which can then be tested as "not earlier than this". The optional reader gives no value
        // instead.
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(Json::date(object, "bad") >= before);
        QVERIFY(Json::date(object, "missing") >= before);
        QVERIFY(!Json::optDate(object, "empty").has_value());
        // A text that is no date is forgiven, but a value of the wrong kind is not, even by the
        // optional reader.
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::optDate(object, "num"));
    }

    void lists()
    {
        struct Item
        {
            QString name;
            static Item fromJson(const Json::Object &o) { return {Json::text(o, "name")}; }
        };
        const Json::Object good = objectOf(R"({"items":[{"name":"a"},{"name":"b"}]})");
        const QList<Item> items = Json::listOf<Item>(good, "items");
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).name, u"b"_s);
        // An absent list and a null one both read as empty; an object in place of the list, or a
        // number among its items, fails.
        QVERIFY(Json::listOf<Item>(objectOf("{}"), "items").isEmpty());
        QVERIFY(Json::listOf<Item>(objectOf(R"({"items":null})"), "items").isEmpty());
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::listOf<Item>(objectOf(R"({"items":{"name":"a"}})"), "items"));
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::listOf<Item>(objectOf(R"({"items":[{"name":"a"},3]})"), "items"));
        // One bad item fails the whole list.
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::listOf<Item>(objectOf(R"({"items":[{"name":"a"},{"name":1}]})"), "items"));
    }

    // Fields are found whatever order they are read in, object after object.
    void fieldsInAnyOrder()
    {
        // Thirty fields, k0 to k29, with the number in the key as the value, so the expected
        // result can be worked out from the key.
        QByteArray wide = "{";
        for (int i = 0; i < 30; ++i)
            wide += (i ? "," : "") + QByteArray("\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
        wide += "}";
        // The first two objects share keys in different orders, so a position remembered from one
        // object would point at the wrong field in the other.
        const Json::Object objects[] = {objectOf(R"({"a":1,"bb":2,"a2":3,"c":null,"dd":4})"),
                                        objectOf(R"({"dd":5,"a":6,"bb":7})"), objectOf(wide.constData())};
        const std::string_view keys[] = {"a", "bb", "a2", "dd", "c", "zz"};
        // Rows follow the objects and columns follow the keys above. A -1 marks a key that is
        // absent or null, such as "a2" in the second object and "c" in the first.
        const int small[][6] = {{1, 2, 3, 4, -1, -1}, {6, 7, -1, 5, -1, -1}};
        for (int round = 0; round < 3; ++round) {
            for (int o = 0; o < 2; ++o) {
                // Forwards, backwards and skipping, each after the other object.
                for (int step = 0; step < 6; ++step) {
                    // Round 0 goes through the keys forwards, round 1 backwards, and round 2 takes
                    // the indexes 0, 4, 2 twice over.
                    const int k = round == 0 ? step : round == 1 ? 5 - step : (step * 4) % 6;
                    QCOMPARE(Json::integer(objects[o], keys[k], -1), small[o][k]);
                    // Steps of seven through the wide object, wrapping at 30: in round 0 the
                    // fields are 0, 7, 14, 21, 28 and 5. These reads fall between those of the
                    // small objects.
                    const int n = (step * 7 + round) % 30;
                    // The string_view below only points into these bytes, so the array must be a
                    // named variable that outlives the call.
                    const QByteArray key = "k" + QByteArray::number(n);
                    QCOMPARE(Json::integer(objects[2], std::string_view(key.constData(), std::size_t(key.size())), -1), n);
                }
            }
        }
        // The last field, then the first, then one past the end: a search that starts from the
        // last hit has to wrap round and still stop for a missing key.
        QCOMPARE(Json::integer(objects[2], "k29"), 29);
        QCOMPARE(Json::integer(objects[2], "k0"), 0);
        QCOMPARE(Json::integer(objects[2], "k30", -1), -1);
        // A copy is an object of its own at another address.
        const Json::Object copy = objects[0];
        QCOMPARE(Json::integer(objects[0], "a"), 1);
        QCOMPARE(Json::integer(copy, "bb"), 2);
        QCOMPARE(Json::integer(objects[0], "a2"), 3);
    }

    // A list's short texts share storage; each must still behave as a text
    // of its own, long after the list and its reply are gone.
    void listTextsStandAlone()
    {
        struct Item
        {
            QString id;
            QString name;
            static Item fromJson(const Json::Object &o) { return {Json::id(o), Json::text(o, "name")}; }
        };
        // Plain and other UTF-8 of every length, around the longest text shared.
        const QString devanagari(85, u'\u0921');
        const QString samples[] = {u"Lesson"_s, QString(256, u'a'), QString(257, u'b'), u"d\u00e9mo \u0921\u0947\u092e\u094b"_s,
                                   QString(), u"tab\tquote\"end"_s, QString(15, u'c'), QString(16, u'd'),
                                   u"caf\u00e9 \U0001F600 \uFFFF end"_s, u"\u00e9"_s, devanagari + u"a"_s,
                                   devanagari + u"\u0921"_s, QString(17, u'e') + u"\u00e9"_s, u"a\uFEFFb"_s,
                                   u"\uFEFF\uFEFFmarked"_s, u"\uFEFF"_s + QString(300, u'f')};
        QStringList expected;
        QByteArray body = R"({"items":[)";
        // Enough items to fill several shared blocks.
        for (int i = 0; i < 900; ++i) {
            // Two items in three get their number appended and so are unique. There are 16
            // samples, which has no common factor with 3, so each sample also occurs bare: the 256
            // letters, for one, at item 33.
            const QString name = samples[i % std::size(samples)] + (i % 3 ? QString::number(i) : QString());
            expected << name;
            // Serializing the name escapes its quotes and tabs; pasted in raw, they would break
            // the body.
            body += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"name":)"
                    + Json::serialize(Json::value(name)) + '}';
        }
        body += "]}";
        // Declared outside the block so that it outlives the reply, which is destroyed at the
        // closing brace. The checks after it read texts whose source is gone.
        QList<Item> items;
        {
            const Json::Object reply = objectOf(body.constData());
            items = Json::listOf<Item>(reply, "items");
        }
        QCOMPARE(items.size(), expected.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(items.at(i).name, expected.at(i));
            QCOMPARE(items.at(i).id, QString::number(i));
            // The unit just past the end must be zero, since code that takes the pointer from
            // utf16() may rely on the terminator instead of the size.
            QCOMPARE(items.at(i).name.utf16()[items.at(i).name.size()], u'\0');
        }

        // Changing one text leaves its neighbours alone.
        items[1].name[0] = u'X';
        items[1].name += u"!"_s;
        items[2].name.append(QString(40, u'z'));
        QCOMPARE(items.at(0).name, expected.at(0));
        QCOMPARE(items.at(2).name, expected.at(2) + QString(40, u'z'));
        QCOMPARE(items.at(3).name, expected.at(3));
        QCOMPARE(items.at(0).id, u"0"_s);

        // The last text left grows past what it shared.
        QString kept = items.at(5).name;
        items.clear();
        kept += QString(5000, u'y');
        QCOMPARE(kept, expected.at(5) + QString(5000, u'y'));
    }

    // A short text that row after row repeats is one text in memory; each
    // row's copy still changes alone, and the next reply's list reads its own.
    void repeatedTextsShareOneCopy()
    {
        struct Item
        {
            QString subject;
            QString title;
            std::optional<QString> teacher;
            static Item fromJson(const Json::Object &o)
            {
                return {Json::text(o, "subject"), Json::text(o, "title"), Json::optText(o, "teacher")};
            }
        };
        // Builds a reply in which all rows share the subject and the teacher, while the titles
        // alternate between part 0 and part 1. The reply is destroyed when the lambda returns, so
        // the returned list has to stand without it.
        const auto listOf = [](const QByteArray &subject, int count) {
            QByteArray body = "{\"items\":[";
            for (int i = 0; i < count; ++i)
                body += (i ? "," : "") + QByteArray("{\"subject\":\"") + subject
                        + "\",\"title\":\"A mock paper on mechanics and optics, part " + QByteArray::number(i % 2)
                        + "\",\"teacher\":\"Dr. Meera Iyer\"}";
            body += "]}";
            const Json::Object reply = objectOf(body.constData());
            return Json::listOf<Item>(reply, "items");
        };
        QList<Item> items = listOf("Physics", 1000);
        QCOMPARE(items.size(), 1000);
        QCOMPARE(items.at(999).subject, u"Physics"_s);
        // Equal pointers prove shared storage, which equal texts alone would not. constData() is
        // used because it does not detach; a call that did would separate the copies being
        // compared.
        QCOMPARE(items.at(999).subject.constData(), items.at(0).subject.constData());
        QCOMPARE(items.at(999).teacher->constData(), items.at(0).teacher->constData());
        // A long text is not looked up: rows rarely repeat one.
        QCOMPARE(items.at(2).title, items.at(0).title);
        // Rows 0 and 2 are both "part 0", so the titles are equal in content and yet must be
        // separate in memory.
        QVERIFY(items.at(2).title.constData() != items.at(0).title.constData());

        // The write detaches this row's copy; the rows on both sides still read "Physics".
        items[1].subject[0] = u'X';
        QCOMPARE(items.at(1).subject, u"Xhysics"_s);
        QCOMPARE(items.at(0).subject, u"Physics"_s);
        QCOMPARE(items.at(2).subject, u"Physics"_s);

        // The first reply is gone; a list of the next one reads its own texts.
        const QList<Item> next = listOf("Chemistry", 3);
        QCOMPARE(next.at(2).subject, u"Chemistry"_s);
        QCOMPARE(next.at(2).teacher, u"Dr. Meera Iyer"_s);
        QCOMPARE(items.at(999).subject, u"Physics"_s);
    }

    void objects()
    {
        // Null and absent both give no object, while a value of another kind fails the read.
        const Json::Object object = objectOf(R"({"o":{"k":1},"n":null,"t":"x"})");
        QVERIFY(Json::object(object, "o"));
        QVERIFY(!Json::object(object, "n"));
        QVERIFY(!Json::object(object, "missing"));
        QVERIFY_THROWS_EXCEPTION(RecordError, Json::object(object, "t"));
    }

    void keyOrderSurvivesRoundTrip()
    {
        const Json::Object object = objectOf(R"({"zeta":1,"alpha":2.0,"mid":3})");
        // Keys keep the order they were written in, not an alphabetical one. The real stays a
        // real: 2.0 is written back as 2E0, not as the integer 2.
        QCOMPARE(Json::serialize(object), QByteArray(R"({"zeta":1,"alpha":2E0,"mid":3})"));
        QCOMPARE(object.begin()->key(), "zeta");
    }

    // Numbers past the range of a double are no JSON a reply can carry:
    // read as Infinity or NaN they would be written back as no JSON at all.
    void nonFiniteNumbersFailTheReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("overflow") << QByteArray(R"({"a":1e999})");
        QTest::newRow("negative overflow") << QByteArray(R"({"a":-1e999})");
        // Zero in arithmetic, but multiplying 0 by a power that has overflowed to infinity gives
        // NaN, so it is refused with the others.
        QTest::newRow("zero times overflow") << QByteArray(R"({"a":0e999})");
        // The offending number sits inside a list in an object in a list, so checking the top
        // level alone would let it through.
        QTest::newRow("nested") << QByteArray(R"({"a":[{"b":[2e400]}]})");
    }

    void nonFiniteNumbersFailTheReply()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!Json::parse(json).has_value());
        QVERIFY(!Json::parseObject(json).has_value());
    }

    void identifiersAreDigitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << u"42"_s << qint64(42);
        QTest::newRow("leading zero") << u"007"_s << qint64(7);
        // A -1 in the value column marks a text that must be refused. It cannot clash with a real
        // result, as digits without a sign give no negative number.
        QTest::newRow("minus") << u"-5"_s << qint64(-1);
        QTest::newRow("plus") << u"+5"_s << qint64(-1);
        QTest::newRow("blank") << u" 5"_s << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
        // Twenty digits, more than the 19 of the largest signed 64-bit integer, so it must fail
        // rather than overflow.
        QTest::newRow("too long") << u"99999999999999999999"_s << qint64(-1);
    }

    void identifiersAreDigitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        if (value < 0)
            QVERIFY_THROWS_EXCEPTION(RecordError, Facade::decimalInteger(text, "id"));
        else
            QCOMPARE(Facade::decimalInteger(text, "id"), value);
    }

    // Both encodings, with what each keeps, a blank, a percent sign and
    // bytes past ASCII.
    void queryEncodings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("form");
        QTest::newRow("letters and digits") << u"Abc019"_s << u"Abc019"_s << u"Abc019"_s;
        QTest::newRow("unreserved") << u"-_.~"_s << u"-_.~"_s << u"-_.~"_s;
        // The two encodings differ here and in the blank: the component form keeps these five
        // marks, the form encoding escapes them.
        QTest::newRow("marks") << u"!*'()"_s << u"!*'()"_s << u"%21%2A%27%28%29"_s;
        QTest::newRow("blank") << u"a b"_s << u"a%20b"_s << u"a+b"_s;
        // A literal plus must be escaped in the form encoding, where a bare plus stands for a
        // blank.
        QTest::newRow("plus and percent") << u"1+1=2%"_s << u"1%2B1%3D2%25"_s << u"1%2B1%3D2%25"_s;
        // Text that looks encoded already is encoded again: its percent sign becomes %25, so
        // decoding once gives back what was put in.
        QTest::newRow("encoded blank stays text") << u"%20"_s << u"%2520"_s << u"%2520"_s;
        QTest::newRow("delimiters") << u"a&b?c/d#e"_s << u"a%26b%3Fc%2Fd%23e"_s << u"a%26b%3Fc%2Fd%23e"_s;
        // Escapes are made for the UTF-8 bytes, not the characters: this letter gives two of them,
        // the rupee sign three.
        QTest::newRow("two-byte letter") << u"é"_s << u"%C3%A9"_s << u"%C3%A9"_s;
        QTest::newRow("rupee sign") << u"₹"_s << u"%E2%82%B9"_s << u"%E2%82%B9"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void queryEncodings()
    {
        QFETCH(QString, value);
        QFETCH(QString, component);
        QFETCH(QString, form);
        QCOMPARE(encodeComponent(value), component);
        // The value serves as key and as value, so both sides of the equals sign are checked. With
        // the empty row the query is "?=", as a parameter with an empty name is still written.
        QCOMPARE(componentQuery({{value, value}}), u"?"_s + component + u'=' + component);
        QCOMPARE(formQuery({{value, value}}), u"?"_s + form + u'=' + form);
    }

    void queriesKeepTheirOrder()
    {
        // The names are not in sorted order, and the last value is empty: it keeps its name and
        // equals sign. A list without parameters gives an empty text, with no question mark.
        const QueryParams params = {{u"q"_s, u"a b"_s}, {u"page"_s, u"2"_s}, {u"a"_s, QString()}};
        QCOMPARE(componentQuery(params), u"?q=a%20b&page=2&a="_s);
        QCOMPARE(formQuery(params), u"?q=a+b&page=2&a="_s);
        QCOMPARE(componentQuery({}), QString());
        QCOMPARE(formQuery({}), QString());
    }

    void pathSegments_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("segment");
        // An empty text in the segment column means that the value must be refused with a
        // RecordError.
        QTest::newRow("slug") << u"intro-to-physics"_s << u"intro-to-physics"_s;
        // Escaped, the slash stays inside one segment instead of starting a second.
        QTest::newRow("slash") << u"a/b"_s << u"a%2Fb"_s;
        QTest::newRow("empty") << QString() << QString();
        // In a URL this would climb one level up the path. It contains nothing that encoding would
        // change, so it has to be refused.
        QTest::newRow("dot dot") << u".."_s << QString();
        QTest::newRow("NUL") << QString(u"a"_s + QChar(0) + u"b"_s) << QString();
        QTest::newRow("line break") << u"a\nb"_s << QString();
        QTest::newRow("delete") << QString(u"a"_s + QChar(0x7f)) << QString();
        QTest::newRow("C1 control") << QString(u"a"_s + QChar(0x85)) << QString();
    }

    void pathSegments()
    {
        QFETCH(QString, value);
        QFETCH(QString, segment);
        if (segment.isEmpty())
            QVERIFY_THROWS_EXCEPTION(RecordError, pathSegment(value));
        else
            QCOMPARE(pathSegment(value), segment);
    }

    void parseObjectRefusesOthers()
    {
        // A list is valid JSON but not an object, so parseObject gives no value; text that is no
        // JSON and an empty body give the same answer, without throwing.
        QVERIFY(!Json::parseObject("[1,2]").has_value());
        QVERIFY(!Json::parseObject("not json").has_value());
        QVERIFY(!Json::parseObject("").has_value());
        QVERIFY(Json::parseObject("{}").has_value());
    }

    // A body kept in the slices it arrived in reads as the whole body does,
    // wherever the slices were cut: inside a byte-order mark, a character
    // of several bytes, an escape, a number or the space after the value.
    void bodyInSlices_data()
    {
        // The rows mix good bodies with broken ones, because slicing must not change a failure
        // either: a body that is cut short or has extra data has to be judged the same in pieces.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("object") << QByteArray("application/json") << QByteArray(R"({"a":[1,2.5,true,null],"b":{"c":"d"}})");
        QTest::newRow("byte-order mark") << QByteArray("application/json") << QByteArray("\xEF\xBB\xBF{\"a\":1}");
        QTest::newRow("characters of several bytes") << QByteArray("application/json; charset=utf-8")
                                                     << QByteArray("{\"name\":\"\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\x82 \xF0\x9F\x98\x80\"}");
        QTest::newRow("escapes") << QByteArray("application/json") << QByteArray("{\"t\":\"a\\\"b\\u00e9\\n\"}");
        QTest::newRow("space after the value") << QByteArray("application/json") << QByteArray("{\"n\":12345}  \n ");
        // The byte E9 is a letter in ISO-8859-1 but not valid UTF-8 on its own, so the character
        // set in the content type has to be taken into account for slices as well.
        QTest::newRow("another character set") << QByteArray("application/json; charset=ISO-8859-1")
                                               << QByteArray("{\"name\":\"Jos\xE9\"}");
        QTest::newRow("cut short") << QByteArray("application/json") << QByteArray(R"({"a":[1,2)");
        QTest::newRow("extra data") << QByteArray("application/json") << QByteArray(R"({"a":1} {"b":2})");
        // C3 opens a two-byte character, but a quote follows where the second byte should be.
        QTest::newRow("bad character") << QByteArray("application/json") << QByteArray("{\"a\":\"\xC3\"}");
        QTest::newRow("a list") << QByteArray("application/json") << QByteArray("[1,2,3]");
    }

    void bodyInSlices()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        // The unsliced reading is the yardstick: the test checks that the two ways agree, not what
        // the body says.
        const DecodedBody whole = decodeBody(contentType, body);
        // Serialized text is easy to compare and to read in a failure message; "none" stands for a
        // body that gave no data.
        const auto text = [](const DecodedBody &decoded) {
            return decoded.data ? QString::fromUtf8(Json::serialize(Json::Value(*decoded.data))) : u"none"_s;
        };
        // Tries all pairs of cuts with the first not after the second, so some slices are empty. A
        // body of 7 bytes such as "[1,2,3]" gives 8 * 9 / 2 = 36 ways; the number grows with the
        // square of the length, so bodies here should stay short.
        for (qsizetype first = 0; first <= body.size(); ++first) {
            for (qsizetype second = first; second <= body.size(); ++second) {
                const QList<QByteArray> slices{body.left(first), body.mid(first, second - first), body.mid(second)};
                const DecodedBody read = decodeBody(contentType, slices);
                QCOMPARE(read.unreadable, whole.unreadable);
                QCOMPARE(text(read), text(whole));
            }
        }
        // A list with a single slice is the one shape the loops do not produce, since they pass
        // three slices each time.
        QCOMPARE(text(decodeBody(contentType, QList<QByteArray>{body})), text(whole));
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"
