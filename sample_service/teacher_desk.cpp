/*
 * Loads the teacher portal's sample data into one desk held in memory and gives the routes the
 * means to read, search and change it. The desk is loaded once, while the routes are registered,
 * and the handlers then share it, so an edit made by one is seen by the next. A request passes the
 * account check in teacherRoute, reaches its handler, and is usually answered from rows found by
 * ID. Those lookups return pointers into the desk's lists, which hold until the list is changed in
 * size.
 */
#include "teacher_desk.h"

#include "utils/api_exception.h"
#include "utils/json_fields.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrlQuery>

#include <cmath>

namespace TeacherSample {

// Returns a copy, so changes to the result do not reach the object. Code that edits a nested list
// must take a reference to it instead.
Array arrayIn(const Object &object, std::string_view key)
{
    const Json::Array *items = Json::array(object, key);
    return items ? *items : Array();
}

std::shared_ptr<TeacherDesk> loadDesk()
{
    auto desk = std::make_shared<TeacherDesk>();
    const Object courses = SampleService::data(QStringLiteral("teacher_courses"));
    // The result is dereferenced at once, so the data must hold a "teacher" object, and likewise
    // "payout_details" below. The lists may be missing and are then empty.
    desk->teacher = *Json::object(courses, "teacher");
    desk->courses = arrayIn(courses, "courses");
    desk->learningNodes = arrayIn(courses, "learning_nodes");
    desk->dashboard = SampleService::data(QStringLiteral("teacher_dashboard"));
    const Object tests = SampleService::data(QStringLiteral("teacher_tests"));
    desk->tests = arrayIn(tests, "tests");
    desk->attempts = arrayIn(tests, "attempts");
    desk->students = arrayIn(SampleService::data(QStringLiteral("teacher_students")), "students");
    desk->doubts = arrayIn(SampleService::data(QStringLiteral("teacher_doubts")), "doubts");
    desk->messages = arrayIn(SampleService::data(QStringLiteral("teacher_messages")), "admin_messages");
    const Object earnings = SampleService::data(QStringLiteral("teacher_earnings"));
    desk->earnings = arrayIn(earnings, "earnings");
    desk->payoutDetails = *Json::object(earnings, "payout_details");
    desk->profile = SampleService::data(QStringLiteral("teacher_profile"));
    return desk;
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Gives the first match, or null when there is none. Adding to or removing from the list can leave
// the pointer dangling.
Object *findById(Array &items, const QString &id)
{
    for (Value &item : items) {
        if (item.is_object() && Json::id(item.get_object()) == id)
            return &item.get_object();
    }
    return nullptr;
}

bool removeById(Array &items, const QString &id)
{
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->is_object() && Json::id(it->get_object()) == id) {
            // Erasing invalidates the iterator, so the function returns at once and removes at
            // most one item.
            items.erase(it);
            return true;
        }
    }
    return false;
}

QString queryValue(const RecordedRequest &request, const QString &key)
{
    // A form-encoded blank arrives as "+"; a literal plus is always %2B.
    QString query = request.query;
    // Must come before decoding, since QUrlQuery leaves a plus as it is: "a+b" is read as "a b",
    // and "a%2Bb" as "a+b".
    query.replace(QLatin1Char('+'), QLatin1String("%20"));
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

bool matches(const Object &item, std::initializer_list<std::string_view> keys, const QString &search)
{
    if (search.isEmpty())
        return true;
    for (const std::string_view key : keys) {
        if (const Value *v = Json::field(item, key); v && Json::textForm(*v).contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString textOf(const Object &object, std::string_view key)
{
    return Json::textForm(object, key).trimmed();
}

// Blank text and text such as "12abc" give null, while "12.5" gives 12.5 and "0" gives 0, so
// callers can tell no number from zero.
Value numberOrNull(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? Value(value) : Value(nullptr);
}

StubReply invalid(const QString &field, const QString &message)
{
    Object errors;
    // Each field holds a list of messages, here with one entry, and the same text also serves as
    // the reply's main message.
    errors[field.toStdString()] = Array{Json::value(message)};
    return SampleService::error(422, message, errors);
}

StubReply notFound(const QString &what)
{
    return SampleService::error(404, QStringLiteral("%1 not found.").arg(what));
}

Form formOf(const RecordedRequest &request)
{
    Form form;
    for (const RecordedPart &part : request.parts()) {
        const QString name = QString::fromUtf8(part.name);
        // The presence of a filename, not its content, makes a part a file. For repeated names the
        // last part wins, because insert replaces the earlier value.
        if (part.filename)
            form.files.insert(name, part);
        else
            form.fields.insert(name, QString::fromUtf8(part.body));
    }
    return form;
}

QString storedPath(TeacherDesk &desk, const QString &folder, const RecordedPart &file)
{
    QString name = QString::fromUtf8(file.filename.value_or(QByteArray()));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // The counter keeps equal file names apart: a first upload "my cv.pdf" to "cv" gives
    // "/storage/cv/1-my_cv.pdf", the next one starts with 2.
    return QStringLiteral("/storage/%1/%2-%3").arg(folder).arg(++desk.uploads).arg(name);
}

Array courseOptions(const TeacherDesk &desk)
{
    Array out;
    for (const Value &course : desk.courses) {
        const Object &c = course.get_object();
        out.push_back(Object{{"id", c.at("id")}, {"title", c.at("title")}});
    }
    return out;
}

// Rounds to two decimals, so 10.126 becomes 10.13.
double money(double amount)
{
    return std::round(amount * 100) / 100;
}

bool isPaid(const Object &sale)
{
    return Json::textForm(sale, "payout_status") == QLatin1String("paid");
}

void teacherRoute(SampleService &service, const QByteArray &method, const QString &pattern, Handler handler)
{
    service.route(method, pattern, true, [handler = std::move(handler)](SampleService::Call &call) {
        // Runs before the handler, so the handlers need no account check of their own.
        if (call.account != QLatin1String("teacher"))
            return SampleService::error(403, QStringLiteral("This area is for teachers only."));
        try {
            return handler(call);
        } catch (const std::exception &error) {
            // A body of the wrong shape is the client's mistake, not a crash of the service.
            return SampleService::error(422, errorText(error));
        }
    });
}

} // namespace TeacherSample
