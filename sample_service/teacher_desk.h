#pragma once

// The teacher portal's sample data, kept in memory while the service runs so
// that what a teacher saves shows on the next load, and the helpers its
// routes share.

#include "sample_service.h"

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace TeacherSample {

using Json::Array;
using Json::Object;
using Json::Value;

struct TeacherDesk
{
    Object teacher;
    Array courses; // with their chapters and lessons
    Array learningNodes;
    Object dashboard;
    Array tests; // with their questions
    Array attempts;
    Array students;
    Array doubts;
    Array messages;
    Array earnings;
    Object payoutDetails;
    Object profile;
    std::int64_t lastId = 10'000;
    int uploads = 0;

    std::int64_t newId() { return ++lastId; }
};

// The list under key, or an empty one.
Array arrayIn(const Object &object, std::string_view key);

// The desk as the data files describe it.
std::shared_ptr<TeacherDesk> loadDesk();

QString now();
Object *findById(Array &items, const QString &id);
bool removeById(Array &items, const QString &id);
// A query value as sent by either of the client's query encodings.
QString queryValue(const RecordedRequest &request, const QString &key);
// True when search is empty or one of the keys holds it, in any letter case.
bool matches(const Object &item, std::initializer_list<std::string_view> keys, const QString &search);
QString textOf(const Object &object, std::string_view key);
Value numberOrNull(const QString &text);
// A 422 reply naming the field.
StubReply invalid(const QString &field, const QString &message);
StubReply notFound(const QString &what);

// The text and file parts of a multipart request.
struct Form
{
    QHash<QString, QString> fields;
    QHash<QString, RecordedPart> files;
    bool has(const QString &name) const { return fields.contains(name); }
    QString value(const QString &name) const { return fields.value(name).trimmed(); }
};
Form formOf(const RecordedRequest &request);
// Where an upload would be stored; the sample keeps only the name.
QString storedPath(TeacherDesk &desk, const QString &folder, const RecordedPart &file);

// The teacher's courses as {"id", "title"} pairs for the screens' filters.
Array courseOptions(const TeacherDesk &desk);
double money(double amount);
bool isPaid(const Object &sale);

using Handler = std::function<StubReply(SampleService::Call &)>;
// A route only the signed-in teacher reaches; a body of the wrong shape is answered with 422.
void teacherRoute(SampleService &service, const QByteArray &method, const QString &pattern, Handler handler);

// Students, doubts, messages, earnings, profile and PIN.
void addTeacherAccountRoutes(SampleService &service, const std::shared_ptr<TeacherDesk> &desk);

} // namespace TeacherSample
