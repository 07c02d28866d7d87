// The teacher portal's endpoints, answered from sample data kept in memory, so
// what a teacher saves shows up on the next load.

#include "config.h"
#include "sample_service.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QUrlQuery>

#include <cmath>
#include <memory>

namespace {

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

Array arrayIn(const Object &object, std::string_view key)
{
    const Json::Array *items = Json::array(object, key);
    return items ? *items : Array();
}

std::shared_ptr<TeacherDesk> loadDesk()
{
    auto desk = std::make_shared<TeacherDesk>();
    const Object courses = SampleService::data(QStringLiteral("teacher_courses"));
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

// --- Small helpers --------------------------------------------------------------------

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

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

Value numberOrNull(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? Value(value) : Value(nullptr);
}

StubReply invalid(const QString &field, const QString &message)
{
    Object errors;
    errors[field.toStdString()] = Array{Json::value(message)};
    return SampleService::error(422, message, errors);
}

StubReply notFound(const QString &what)
{
    return SampleService::error(404, QStringLiteral("%1 not found.").arg(what));
}

struct Form
{
    QHash<QString, QString> fields;
    QHash<QString, RecordedPart> files;
    bool has(const QString &name) const { return fields.contains(name); }
    QString value(const QString &name) const { return fields.value(name).trimmed(); }
};

Form formOf(const RecordedRequest &request)
{
    Form form;
    for (const RecordedPart &part : request.parts()) {
        const QString name = QString::fromUtf8(part.name);
        if (part.filename)
            form.files.insert(name, part);
        else
            form.fields.insert(name, QString::fromUtf8(part.body));
    }
    return form;
}

// Where an upload would be stored; the sample keeps only the name.
QString storedPath(TeacherDesk &desk, const QString &folder, const RecordedPart &file)
{
    QString name = QString::fromUtf8(file.filename.value_or(QByteArray()));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return QStringLiteral("/storage/%1/%2-%3").arg(folder).arg(++desk.uploads).arg(name);
}

// --- Courses -------------------------------------------------------------------------------

Object withoutSections(Object course)
{
    course.erase("sections");
    return course;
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

QString courseTitle(TeacherDesk &desk, const QString &courseId)
{
    const Object *course = findById(desk.courses, courseId);
    return course ? Json::textForm(*course, "title") : QString();
}

int lessonCount(const Object &course)
{
    int count = 0;
    for (const Value &section : arrayIn(course, "sections"))
        count += int(arrayIn(section.get_object(), "lessons").size());
    return count;
}

// Applies the course form's fields; returns the first missing required field.
QString applyCourseForm(TeacherDesk &desk, Object &course, const Form &form, bool creating)
{
    if (creating || form.has(QStringLiteral("title"))) {
        if (form.value(QStringLiteral("title")).isEmpty())
            return QStringLiteral("title");
        course["title"] = Json::value(form.value(QStringLiteral("title")));
    }
    if (creating || form.has(QStringLiteral("price"))) {
        const Value price = numberOrNull(form.value(QStringLiteral("price")));
        if (price.is_null())
            return QStringLiteral("price");
        course["price"] = price;
    }
    if (creating || form.has(QStringLiteral("discount_price")))
        course["discount_price"] = numberOrNull(form.value(QStringLiteral("discount_price")));
    for (const char *key : {"subtitle", "level", "language"}) {
        const QString name = QString::fromLatin1(key);
        if (creating || form.has(name))
            course[key] = Json::value(form.value(name));
    }
    if (form.has(QStringLiteral("duration_hours")))
        course["duration_text"] = Json::value(form.value(QStringLiteral("duration_hours")) + QStringLiteral(" hours"));
    else if (creating)
        course["duration_text"] = "";
    if (form.files.contains(QStringLiteral("thumbnail_file")))
        course["thumbnail_url"] = Json::value(storedPath(desk, QStringLiteral("thumbnails"), form.files.value(QStringLiteral("thumbnail_file"))));
    else if (!form.value(QStringLiteral("thumbnail_url")).isEmpty())
        course["thumbnail_url"] = Json::value(form.value(QStringLiteral("thumbnail_url")));
    else if (creating)
        course["thumbnail_url"] = nullptr;
    return {};
}

Object *findLesson(TeacherDesk &desk, const QString &lessonId, Object **courseOut = nullptr, Array **lessonsOut = nullptr)
{
    for (Value &course : desk.courses) {
        Value *sections = course.get_object().if_contains("sections");
        if (!sections || !sections->is_array())
            continue;
        for (Value &section : sections->get_array()) {
            Value *lessons = section.get_object().if_contains("lessons");
            if (!lessons || !lessons->is_array())
                continue;
            if (Object *lesson = findById(lessons->get_array(), lessonId)) {
                if (courseOut)
                    *courseOut = &course.get_object();
                if (lessonsOut)
                    *lessonsOut = &lessons->get_array();
                return lesson;
            }
        }
    }
    return nullptr;
}

void applyLesson(Object &lesson, const Object &body)
{
    lesson["title"] = Json::value(textOf(body, "title"));
    lesson["video_url"] = Json::value(textOf(body, "video_url"));
    lesson["video_type"] = Json::value(Json::textForm(body, "video_type", QStringLiteral("youtube")));
    const int minutes = Json::field(body, "duration_minutes") ? Json::whole(body, "duration_minutes") : 0;
    lesson["duration_minutes"] = minutes;
    lesson["duration_text"] = Json::value(QStringLiteral("%1 min").arg(minutes));
    lesson["is_demo"] = Json::field(body, "is_demo") && body.at("is_demo").is_bool() && body.at("is_demo").get_bool();
    lesson["is_published"] = true;
}

// --- Tests ---------------------------------------------------------------------------------

int attemptsOf(const TeacherDesk &desk, const QString &testId)
{
    int count = 0;
    for (const Value &attempt : desk.attempts)
        count += Json::textForm(attempt.get_object(), "test_id") == testId;
    return count;
}

Object testForList(const TeacherDesk &desk, Object test)
{
    test["total_questions"] = std::int64_t(arrayIn(test, "questions").size());
    test["attempts_count"] = attemptsOf(desk, Json::id(test));
    test.erase("questions");
    return test;
}

Object testWithQuestions(Object test)
{
    test["total_questions"] = std::int64_t(arrayIn(test, "questions").size());
    return test;
}

bool isPublished(const Object &test)
{
    return Json::textForm(test, "status") != QLatin1String("draft");
}

// Copies the test form's body; the course title follows the chosen course.
void applyTestBody(TeacherDesk &desk, Object &test, const Object &body)
{
    for (const auto &entry : body)
        test[entry.key()] = entry.value();
    if (Json::field(body, "course_id"))
        test["course_title"] = Json::value(courseTitle(desk, Json::textForm(body, "course_id")));
    // The form says "published"; a published test is live until it ends.
    if (Json::textForm(test, "status") == QLatin1String("published"))
        test["status"] = "running";
}

// The question dialog writes option_a..option_d and a letter; the test reads a list and an index.
std::optional<Object> questionFrom(const Object &body, Value id)
{
    const QString text = textOf(body, "question_text");
    const QString letter = textOf(body, "correct_answer").toUpper();
    if (text.isEmpty() || letter.size() != 1 || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('D'))
        return std::nullopt;
    Array options;
    for (const char *key : {"option_a", "option_b", "option_c", "option_d"})
        options.push_back(Json::value(textOf(body, key)));
    const Value *marks = Json::field(body, "marks");
    return Object{{"id", std::move(id)},
                  {"question_text", Json::value(text)},
                  {"options", std::move(options)},
                  {"correct_index", letter.at(0).unicode() - 'A'},
                  {"marks", marks && marks->is_number() ? marks->to_number<double>() : 1.0},
                  {"explanation", Json::value(textOf(body, "explanation"))}};
}

// --- Earnings ------------------------------------------------------------------------------

double money(double amount)
{
    return std::round(amount * 100) / 100;
}

bool isPaid(const Object &sale)
{
    return Json::textForm(sale, "payout_status") == QLatin1String("paid");
}

QString payoutDestination(const Object &details)
{
    if (Json::textForm(details, "payout_method") == QLatin1String("bank")) {
        const QString account = Json::textForm(details, "bank_account_number");
        return QStringLiteral("%1 ••••%2").arg(Json::textForm(details, "bank_name"), account.right(4));
    }
    return QStringLiteral("UPI: ") + Json::textForm(details, "upi_id");
}

} // namespace

void addTeacherRoutes(SampleService &service)
{
    const std::shared_ptr<TeacherDesk> desk = loadDesk();

    // Every teacher route needs the teacher's own session.
    const auto route = [&service](const QByteArray &method, const QString &pattern, auto handler) {
        service.route(method, pattern, true, [handler](SampleService::Call &call) {
            if (call.account != QLatin1String("teacher"))
                return SampleService::error(403, QStringLiteral("This area is for teachers only."));
            try {
                return handler(call);
            } catch (const std::exception &error) {
                // A body of the wrong shape is the client's mistake, not a crash of the service.
                return SampleService::error(422, errorText(error));
            }
        });
    };

    // --- Dashboard, courses and curriculum ---

    route("GET", QStringLiteral("/teacher/dashboard"), [desk](SampleService::Call &) {
        Object reply = desk->dashboard;
        Object &stats = reply["stats"].as_object();
        double earned = 0, settled = 0, pending = 0, sales = 0, admin = 0;
        for (const Value &sale : desk->earnings) {
            const double share = Json::number(sale.get_object(), "teacher_amount");
            earned += share;
            (isPaid(sale.get_object()) ? settled : pending) += share;
            sales += Json::number(sale.get_object(), "amount");
            admin += Json::number(sale.get_object(), "admin_amount");
        }
        stats["teacher_earnings"] = money(earned);
        stats["settled_payout"] = money(settled);
        stats["pending_payout"] = money(pending);
        stats["total_sales"] = money(sales);
        stats["admin_earnings"] = money(admin);
        Array courses;
        std::int64_t active = 0;
        for (const Value &course : desk->courses) {
            if (Json::textForm(course.get_object(), "status") != QLatin1String("published"))
                continue;
            ++active;
            courses.push_back(withoutSections(course.get_object()));
        }
        stats["active_courses"] = active;
        reply["courses"] = std::move(courses);
        reply["payout_details"] = desk->payoutDetails;
        return SampleService::ok(reply);
    });

    route("GET", QStringLiteral("/teacher/courses"), [desk](SampleService::Call &call) {
        const QString search = queryValue(call.request, QStringLiteral("search"));
        const QString status = queryValue(call.request, QStringLiteral("status"));
        Array courses;
        std::int64_t published = 0, pending = 0, draft = 0, students = 0, lessons = 0;
        for (const Value &item : desk->courses) {
            const Object &course = item.get_object();
            const QString state = Json::textForm(course, "status");
            published += state == QLatin1String("published");
            pending += state == QLatin1String("pending_approval");
            draft += state == QLatin1String("draft");
            students += Json::integer(course, "enrollment_count");
            lessons += lessonCount(course);
            if (matches(course, {"title", "subtitle"}, search) && (status.isEmpty() || state == status))
                courses.push_back(withoutSections(course));
        }
        Object stats{{"total_courses", std::int64_t(desk->courses.size())},
                     {"published_courses", published},
                     {"pending_courses", pending},
                     {"draft_courses", draft},
                     {"total_students", students},
                     {"total_lessons", lessons}};
        return SampleService::ok(Object{{"teacher", desk->teacher}, {"stats", stats}, {"courses", courses}});
    });

    route("POST", QStringLiteral("/teacher/courses"), [desk](SampleService::Call &call) {
        const Form form = formOf(call.request);
        Object course{{"id", desk->newId()},
                      {"teacher_name", desk->teacher.at("name")},
                      {"total_lessons", 0},
                      {"rating", 0},
                      {"enrollment_count", 0},
                      {"status", "pending_approval"},
                      {"sections", Array()}};
        if (const QString missing = applyCourseForm(*desk, course, form, true); !missing.isEmpty())
            return invalid(missing, QStringLiteral("The %1 field is required.").arg(missing));
        desk->courses.push_back(course);
        return SampleService::ok(Object{{"message", "Course created and sent for approval."}, {"course", course}});
    });

    route("POST", QStringLiteral("/teacher/courses/([^/]+)"), [desk](SampleService::Call &call) {
        Object *course = findById(desk->courses, call.arg(1));
        if (!course)
            return notFound(QStringLiteral("Course"));
        Object updated = *course;
        if (const QString missing = applyCourseForm(*desk, updated, formOf(call.request), false); !missing.isEmpty())
            return invalid(missing, QStringLiteral("The %1 field is required.").arg(missing));
        *course = updated;
        return SampleService::ok(Object{{"message", "Course updated successfully."}, {"course", withoutSections(updated)}});
    });

    route("GET", QStringLiteral("/teacher/courses/([^/]+)/curriculum"), [desk](SampleService::Call &call) {
        Object *course = findById(desk->courses, call.arg(1));
        if (!course)
            return notFound(QStringLiteral("Course"));
        return SampleService::ok(Object{{"course", *course}});
    });

    route("POST", QStringLiteral("/teacher/courses/([^/]+)/sections"), [desk](SampleService::Call &call) {
        Object *course = findById(desk->courses, call.arg(1));
        if (!course)
            return notFound(QStringLiteral("Course"));
        const Object body = call.body().value_or(Object());
        if (textOf(body, "title").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("The chapter title is required."));
        Object section{{"id", desk->newId()},
                       {"title", Json::value(textOf(body, "title"))},
                       {"description", Json::value(textOf(body, "description"))},
                       {"lessons", Array()}};
        (*course)["sections"].as_array().push_back(section);
        return SampleService::ok(Object{{"message", "Chapter added."}, {"section", section}});
    });

    route("POST", QStringLiteral("/teacher/courses/([^/]+)/lessons"), [desk](SampleService::Call &call) {
        Object *course = findById(desk->courses, call.arg(1));
        if (!course)
            return notFound(QStringLiteral("Course"));
        const Object body = call.body().value_or(Object());
        Object *section = findById((*course)["sections"].as_array(), Json::textForm(body, "course_section_id"));
        if (!section)
            return invalid(QStringLiteral("course_section_id"), QStringLiteral("Choose a chapter of this course."));
        if (textOf(body, "title").isEmpty() || textOf(body, "video_url").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("A lesson needs a title and a video address."));
        Object lesson{{"id", desk->newId()}};
        applyLesson(lesson, body);
        (*section)["lessons"].as_array().push_back(lesson);
        (*course)["total_lessons"] = lessonCount(*course);
        return SampleService::ok(Object{{"message", "Lesson added."}, {"lesson", lesson}});
    });

    route("POST", QStringLiteral("/teacher/lessons/([^/]+)"), [desk](SampleService::Call &call) {
        Object *lesson = findLesson(*desk, call.arg(1));
        if (!lesson)
            return notFound(QStringLiteral("Lesson"));
        applyLesson(*lesson, call.body().value_or(Object()));
        return SampleService::ok(Object{{"message", "Lesson updated."}, {"lesson", *lesson}});
    });

    route("DELETE", QStringLiteral("/teacher/lessons/([^/]+)"), [desk](SampleService::Call &call) {
        Object *course = nullptr;
        Array *lessons = nullptr;
        if (!findLesson(*desk, call.arg(1), &course, &lessons))
            return notFound(QStringLiteral("Lesson"));
        removeById(*lessons, call.arg(1));
        (*course)["total_lessons"] = lessonCount(*course);
        return SampleService::ok(Object{{"message", "Lesson deleted."}});
    });

    route("GET", QStringLiteral("/learning-nodes"), [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"nodes", desk->learningNodes}});
    });

    // --- Tests, questions and results ---

    route("GET", QStringLiteral("/teacher/tests"), [desk](SampleService::Call &call) {
        const QString search = queryValue(call.request, QStringLiteral("search"));
        const QString tab = queryValue(call.request, QStringLiteral("tab"));
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        Array tests;
        std::int64_t published = 0, running = 0, draft = 0, completed = 0;
        for (const Value &item : desk->tests) {
            const Object &test = item.get_object();
            const QString status = Json::textForm(test, "status");
            published += isPublished(test);
            running += status == QLatin1String("running");
            draft += status == QLatin1String("draft");
            completed += status == QLatin1String("completed");
            const bool inTab = tab.isEmpty() || (tab == QLatin1String("published") ? isPublished(test) : status == tab);
            const bool inCourse = courseId.isEmpty() || Json::textForm(test, "course_id") == courseId;
            if (inTab && inCourse && matches(test, {"title", "subject", "chapter", "course_title"}, search))
                tests.push_back(testForList(*desk, test));
        }
        Object stats{{"all_count", std::int64_t(desk->tests.size())},
                     {"published_count", published},
                     {"running_count", running},
                     {"draft_count", draft},
                     {"completed_count", completed},
                     {"total_attempts_count", std::int64_t(desk->attempts.size())}};
        return SampleService::ok(Object{{"tests", tests}, {"stats", stats}, {"courses", courseOptions(*desk)}});
    });

    route("POST", QStringLiteral("/teacher/tests"), [desk](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        if (textOf(body, "title").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("The title field is required."));
        Object test{{"id", desk->newId()}, {"course_title", ""}, {"status", "draft"}, {"questions", Array()}};
        applyTestBody(*desk, test, body);
        desk->tests.push_back(test);
        return SampleService::ok(Object{{"message", "Test created successfully."}, {"test", testForList(*desk, test)}});
    });

    route("PUT", QStringLiteral("/teacher/tests/([^/]+)"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        if (!test)
            return notFound(QStringLiteral("Test"));
        const Object body = call.body().value_or(Object());
        if (Json::field(body, "title") && textOf(body, "title").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("The title field is required."));
        applyTestBody(*desk, *test, body);
        return SampleService::ok(Object{{"message", "Test updated successfully."}, {"test", testForList(*desk, *test)}});
    });

    route("DELETE", QStringLiteral("/teacher/tests/([^/]+)"), [desk](SampleService::Call &call) {
        if (!removeById(desk->tests, call.arg(1)))
            return notFound(QStringLiteral("Test"));
        Array kept;
        for (const Value &attempt : desk->attempts) {
            if (Json::textForm(attempt.get_object(), "test_id") != call.arg(1))
                kept.push_back(attempt);
        }
        desk->attempts = std::move(kept);
        return SampleService::ok(Object{{"message", "Test deleted."}});
    });

    route("POST", QStringLiteral("/teacher/tests/([^/]+)/toggle-publish"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        if (!test)
            return notFound(QStringLiteral("Test"));
        const bool publishing = !isPublished(*test);
        (*test)["status"] = publishing ? "running" : "draft";
        return SampleService::ok(Object{{"message", publishing ? "Test published." : "Test moved to drafts."},
                                        {"test", testForList(*desk, *test)}});
    });

    route("GET", QStringLiteral("/teacher/tests/([^/]+)/questions"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        if (!test)
            return notFound(QStringLiteral("Test"));
        return SampleService::ok(Object{{"test", testWithQuestions(*test)}});
    });

    route("POST", QStringLiteral("/teacher/tests/([^/]+)/questions"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        if (!test)
            return notFound(QStringLiteral("Test"));
        std::optional<Object> question = questionFrom(call.body().value_or(Object()), desk->newId());
        if (!question)
            return invalid(QStringLiteral("question_text"), QStringLiteral("A question needs its text and a correct option."));
        (*test)["questions"].as_array().push_back(*question);
        return SampleService::ok(Object{{"message", "Question added."}, {"question", *question}});
    });

    route("PUT", QStringLiteral("/teacher/tests/([^/]+)/questions/([^/]+)"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        Object *question = test ? findById((*test)["questions"].as_array(), call.arg(2)) : nullptr;
        if (!question)
            return notFound(QStringLiteral("Question"));
        std::optional<Object> updated = questionFrom(call.body().value_or(Object()), question->at("id"));
        if (!updated)
            return invalid(QStringLiteral("question_text"), QStringLiteral("A question needs its text and a correct option."));
        *question = *updated;
        return SampleService::ok(Object{{"message", "Question updated."}, {"question", *question}});
    });

    route("DELETE", QStringLiteral("/teacher/tests/([^/]+)/questions/([^/]+)"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        if (!test || !removeById((*test)["questions"].as_array(), call.arg(2)))
            return notFound(QStringLiteral("Question"));
        return SampleService::ok(Object{{"message", "Question deleted."}});
    });

    route("GET", QStringLiteral("/teacher/tests/([^/]+)/results"), [desk](SampleService::Call &call) {
        if (!findById(desk->tests, call.arg(1)))
            return notFound(QStringLiteral("Test"));
        Array results;
        for (const Value &attempt : desk->attempts) {
            if (Json::textForm(attempt.get_object(), "test_id") == call.arg(1))
                results.push_back(attempt);
        }
        return SampleService::ok(Object{{"results", results}});
    });

    route("POST", QStringLiteral("/teacher/tests/([^/]+)/bulk-approve"), [desk](SampleService::Call &call) {
        if (!findById(desk->tests, call.arg(1)))
            return notFound(QStringLiteral("Test"));
        std::int64_t approved = 0;
        for (Value &attempt : desk->attempts) {
            Object &a = attempt.get_object();
            if (Json::textForm(a, "test_id") == call.arg(1) && !Json::boolean(a, "is_approved")) {
                a["is_approved"] = true;
                ++approved;
            }
        }
        return SampleService::ok(Object{{"message", "Results released to students."}, {"approved_count", approved}});
    });

    route("GET", QStringLiteral("/teacher/results"), [desk](SampleService::Call &call) {
        const QString status = queryValue(call.request, QStringLiteral("status"));
        Array results;
        for (const Value &attempt : desk->attempts) {
            const bool passed = Json::boolean(attempt.get_object(), "is_passed");
            if (status.isEmpty() || (status == QLatin1String("pass")) == passed)
                results.push_back(attempt);
        }
        return SampleService::ok(Object{{"results", results}});
    });

    route("GET", QStringLiteral("/teacher/attempts/([^/]+)"), [desk](SampleService::Call &call) {
        Object *attempt = findById(desk->attempts, call.arg(1));
        if (!attempt)
            return notFound(QStringLiteral("Attempt"));
        return SampleService::ok(Object{{"attempt", *attempt}});
    });

    route("POST", QStringLiteral("/teacher/attempts/([^/]+)/toggle-approval"), [desk](SampleService::Call &call) {
        Object *attempt = findById(desk->attempts, call.arg(1));
        if (!attempt)
            return notFound(QStringLiteral("Attempt"));
        const Object body = call.body().value_or(Object());
        const bool approved = !Json::boolean(*attempt, "is_approved");
        (*attempt)["is_approved"] = approved;
        if (const Value *feedback = body.if_contains("teacher_feedback"))
            (*attempt)["teacher_feedback"] = *feedback;
        return SampleService::ok(Object{{"message", approved ? "Result released to the student." : "Result held back."},
                                        {"attempt", *attempt}});
    });

    // --- Students, doubts and messages ---

    route("GET", QStringLiteral("/teacher/students"), [desk](SampleService::Call &call) {
        const QString search = queryValue(call.request, QStringLiteral("search"));
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        const QString status = queryValue(call.request, QStringLiteral("status"));
        Array rows;
        std::int64_t active = 0;
        for (const Value &item : desk->students) {
            const Object &row = item.get_object();
            active += Json::textForm(row, "status") == QLatin1String("active");
            if (matches(row, {"name", "mobile", "course_title"}, search)
                && (courseId.isEmpty() || Json::textForm(row, "course_id") == courseId)
                && (status.isEmpty() || Json::textForm(row, "status") == status))
                rows.push_back(row);
        }
        const Array courses = courseOptions(*desk);
        Object stats{{"total_students", std::int64_t(desk->students.size())},
                     {"active_enrollments", active},
                     {"courses_count", std::int64_t(courses.size())}};
        return SampleService::ok(Object{{"students", rows}, {"stats", stats}, {"courses", courses}});
    });

    route("GET", QStringLiteral("/teacher/doubts"), [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"doubts", desk->doubts}});
    });

    route("POST", QStringLiteral("/teacher/doubts/([^/]+)/reply"), [desk](SampleService::Call &call) {
        Object *doubt = findById(desk->doubts, call.arg(1));
        if (!doubt)
            return notFound(QStringLiteral("Doubt"));
        const QString message = textOf(call.body().value_or(Object()), "message");
        if (message.isEmpty())
            return invalid(QStringLiteral("message"), QStringLiteral("Please write a reply."));
        const QString sentAt = now();
        (*doubt)["replies"].as_array().push_back(Object{{"sender_name", desk->teacher.at("name")},
                                                        {"sender_role", "teacher"},
                                                        {"message", Json::value(message)},
                                                        {"sent_at", Json::value(sentAt)}});
        (*doubt)["status"] = "answered";
        (*doubt)["unread"] = false;
        (*doubt)["last_activity_at"] = Json::value(sentAt);
        (*doubt)["last_message_snippet"] = Json::value(message.left(80));
        (*doubt)["total_messages_count"] = std::int64_t((*doubt)["replies"].as_array().size());
        return SampleService::ok(Object{{"message", "Reply sent."}, {"doubt", *doubt}});
    });

    route("GET", QStringLiteral("/teacher/messages"), [desk](SampleService::Call &call) {
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        Array doubts;
        std::int64_t unreadStudent = 0, answered = 0;
        for (const Value &item : desk->doubts) {
            const Object &doubt = item.get_object();
            if (!courseId.isEmpty() && Json::textForm(doubt, "course_id") != courseId)
                continue;
            unreadStudent += Json::boolean(doubt, "unread");
            answered += Json::textForm(doubt, "status") == QLatin1String("answered");
            doubts.push_back(doubt);
        }
        std::int64_t unreadAdmin = 0;
        for (const Value &message : desk->messages) {
            const Object &m = message.get_object();
            unreadAdmin += !Json::boolean(m, "is_read") && Json::textForm(m, "sender_role") == QLatin1String("admin");
        }
        Object stats{{"total_conversations", std::int64_t(doubts.size()) + 1},
                     {"answered_doubts", answered},
                     {"unread_admin", unreadAdmin},
                     {"unread_student", unreadStudent},
                     {"total_unread", unreadAdmin + unreadStudent}};
        return SampleService::ok(Object{{"admin_messages", desk->messages},
                                        {"student_doubts", doubts},
                                        {"stats", stats},
                                        {"courses", courseOptions(*desk)}});
    });

    route("POST", QStringLiteral("/teacher/messages/reply"), [desk](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        if (textOf(body, "message").isEmpty())
            return invalid(QStringLiteral("message"), QStringLiteral("Please write a message."));
        Object message{{"subject", Json::value(textOf(body, "subject"))},
                       {"message", Json::value(textOf(body, "message"))},
                       {"sender_role", "teacher"},
                       {"is_read", true},
                       {"created_at", Json::value(now())}};
        desk->messages.push_back(message);
        return SampleService::ok(Object{{"message", "Message sent to the administration desk."}, {"data", message}});
    });

    route("POST", QStringLiteral("/teacher/messages/mark-read"), [desk](SampleService::Call &) {
        for (Value &message : desk->messages)
            message.get_object()["is_read"] = true;
        return SampleService::ok(Object{{"message", "Messages marked as read."}});
    });

    // --- Earnings, profile and PIN ---

    route("GET", QStringLiteral("/teacher/earnings"), [desk](SampleService::Call &call) {
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        const QString payoutStatus = queryValue(call.request, QStringLiteral("payout_status"));
        const QString search = queryValue(call.request, QStringLiteral("search"));
        Array earnings;
        double earned = 0, paidOut = 0, pending = 0, gross = 0, admin = 0;
        std::int64_t paidCount = 0;
        for (const Value &item : desk->earnings) {
            const Object &sale = item.get_object();
            const double share = Json::number(sale, "teacher_amount");
            earned += share;
            (isPaid(sale) ? paidOut : pending) += share;
            paidCount += isPaid(sale);
            gross += Json::number(sale, "amount");
            admin += Json::number(sale, "admin_amount");
            const bool statusMatches = payoutStatus.isEmpty()
                || (payoutStatus == QLatin1String("paid") ? isPaid(sale) : !isPaid(sale));
            if (statusMatches && (courseId.isEmpty() || Json::textForm(sale, "course_id") == courseId)
                && matches(sale, {"order_ref", "student_name", "course_title"}, search))
                earnings.push_back(sale);
        }
        const auto count = std::int64_t(desk->earnings.size());
        Object stats{{"total_earned", money(earned)},
                     {"paid_out", money(paidOut)},
                     {"pending_payout", money(pending)},
                     {"total_gross_sales", money(gross)},
                     {"admin_earnings", money(admin)},
                     {"teacher_share_percentage", desk->teacher.at("teacher_payout_percentage")},
                     {"admin_commission_percentage", desk->teacher.at("admin_commission_percentage")},
                     {"total_count", count},
                     {"pending_count", count - paidCount},
                     {"paid_count", paidCount}};
        return SampleService::ok(Object{{"stats", stats},
                                        {"courses", courseOptions(*desk)},
                                        {"payout_details", desk->payoutDetails},
                                        {"earnings", earnings}});
    });

    route("GET", QStringLiteral("/teacher/earnings/payments/([^/]+)/payout-slip"), [desk](SampleService::Call &call) {
        const Object *sale = findById(desk->earnings, call.arg(1));
        if (!sale)
            return notFound(QStringLiteral("Payment"));
        const std::optional<QDateTime> paidAt = Json::optDate(*sale, "paid_at");
        const QString reference = Json::textForm(*sale, "payout_reference", QStringLiteral("Awaiting settlement"));
        Object slip{{"slip_number", Json::value(QStringLiteral("PS-%1").arg(call.arg(1)))},
                    {"order_number", sale->at("order_ref")},
                    {"transaction_ref", Json::value(reference)},
                    {"date", Json::value(paidAt ? QLocale::c().toString(paidAt->date(), QStringLiteral("d MMM yyyy")) : QString())},
                    {"teacher_name", desk->teacher.at("name")},
                    {"student_name", sale->at("student_name")},
                    {"course_title", sale->at("course_title")},
                    {"gross_amount", sale->at("amount")},
                    {"platform_commission", sale->at("admin_amount")},
                    {"net_payout", sale->at("teacher_amount")},
                    {"payout_destination", Json::value(payoutDestination(desk->payoutDetails))}};
        return SampleService::ok(Object{{"payout_slip", slip}});
    });

    route("POST", QStringLiteral("/teacher/earnings/payout-details"), [desk](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        const QString method = textOf(body, "payout_method");
        if (method == QLatin1String("upi") && textOf(body, "upi_id").isEmpty())
            return invalid(QStringLiteral("upi_id"), QStringLiteral("Enter your UPI ID."));
        if (method == QLatin1String("bank")
            && (textOf(body, "bank_account_number").isEmpty() || textOf(body, "bank_ifsc").isEmpty()
                || textOf(body, "bank_account_holder").isEmpty()))
            return invalid(QStringLiteral("bank_account_number"), QStringLiteral("Enter the account number, IFSC code and account holder."));
        if (method != QLatin1String("upi") && method != QLatin1String("bank"))
            return invalid(QStringLiteral("payout_method"), QStringLiteral("Choose UPI or bank transfer."));
        for (const char *key : {"payout_method", "upi_id", "bank_name", "bank_account_number", "bank_ifsc", "bank_account_holder"})
            desk->payoutDetails[key] = Json::value(textOf(body, key));
        return SampleService::ok(Object{{"message", "Payout details saved."}, {"payout_details", desk->payoutDetails}});
    });

    route("GET", QStringLiteral("/teacher/profile"), [desk](SampleService::Call &) {
        Object reply = desk->profile;
        for (const auto &entry : desk->payoutDetails)
            reply[entry.key()] = entry.value();
        reply["admin_commission_percentage"] = desk->teacher.at("admin_commission_percentage");
        reply["teacher_share_percentage"] = desk->teacher.at("teacher_payout_percentage");
        return SampleService::ok(reply);
    });

    route("POST", QStringLiteral("/teacher/profile"), [desk](SampleService::Call &call) {
        const Form form = formOf(call.request);
        if (form.value(QStringLiteral("name")).isEmpty())
            return invalid(QStringLiteral("name"), QStringLiteral("The name field is required."));
        Object &profile = desk->profile;
        for (const char *key : {"qualification", "subject_specialization", "bio", "address", "city", "state", "pin_code"}) {
            const QString value = form.value(QString::fromLatin1(key));
            profile[key] = value.isEmpty() ? Value(nullptr) : Json::value(value);
        }
        bool ok = false;
        const int years = form.value(QStringLiteral("experience_years")).toInt(&ok);
        profile["experience_years"] = ok ? Value(years) : Value(nullptr);
        profile["mask_student_mobile"] = form.value(QStringLiteral("mask_student_mobile")) == QLatin1String("1");
        for (const char *key : {"payout_method", "upi_id", "bank_name", "bank_account_number", "bank_ifsc", "bank_account_holder"}) {
            if (form.has(QString::fromLatin1(key)))
                desk->payoutDetails[key] = Json::value(form.value(QString::fromLatin1(key)));
        }
        Object &user = profile["user"].as_object();
        user["name"] = Json::value(form.value(QStringLiteral("name")));
        user["email"] = Json::value(form.value(QStringLiteral("email")));
        if (form.files.contains(QStringLiteral("avatar")))
            user["avatar_url"] = Json::value(storedPath(*desk, QStringLiteral("avatars"), form.files.value(QStringLiteral("avatar"))));
        if (form.files.contains(QStringLiteral("cv")))
            profile["cv_path"] = Json::value(storedPath(*desk, QStringLiteral("cv"), form.files.value(QStringLiteral("cv"))));
        return SampleService::ok(Object{{"message", "Profile updated successfully."}, {"user", user}});
    });

    route("POST", QStringLiteral("/teacher/change-password"), [](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        if (Json::textForm(body, "current_pin") != Config::demoTeacherPassword())
            return invalid(QStringLiteral("current_pin"), QStringLiteral("The current PIN is incorrect."));
        const QString pin = Json::textForm(body, "new_pin");
        static const QRegularExpression digits(QStringLiteral("^\\d{4,6}$"));
        if (!digits.match(pin).hasMatch())
            return invalid(QStringLiteral("new_pin"), QStringLiteral("The new PIN must be 4 to 6 digits."));
        if (Json::textForm(body, "new_pin_confirmation") != pin)
            return invalid(QStringLiteral("new_pin_confirmation"), QStringLiteral("The PIN confirmation does not match."));
        // The demo account keeps its published PIN so the sign-in screen can still fill it in.
        return SampleService::ok(Object{{"message", "PIN changed successfully."}});
    });
}
