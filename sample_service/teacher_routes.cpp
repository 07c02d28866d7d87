// The teaching side of the teacher portal: dashboard, courses with their
// curriculum, tests with their questions, and results.

#include "sample_service.h"
#include "teacher_desk.h"
#include "utils/json_fields.h"

using namespace TeacherSample;

namespace {

// Takes the course by value and removes the chapters from that copy, so the stored curriculum
// stays whole. Course lists use it to leave out the chapters and lessons they do not show.
Object withoutSections(Object course)
{
    course.erase("sections");
    return course;
}

// An unknown course gives an empty title rather than an error.
QString courseTitle(TeacherDesk &desk, const QString &courseId)
{
    const Object *course = findById(desk.courses, courseId);
    return course ? Json::textForm(*course, "title") : QString();
}

// Counts from the chapters themselves and not from the stored total_lessons, which the routes
// refresh with this result. Chapters with 3 and 4 lessons give 7; a course without chapters gives
// 0.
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
    // The same pattern guards most fields here: a new course must have the field, while an update
    // looks at it just when the form sent it. A title that is sent blank is refused in both cases.
    // Since fields are written as they are checked, a refusal can leave the course partly changed,
    // and callers pass an object they can throw away.
    if (creating || form.has(QStringLiteral("title"))) {
        if (form.value(QStringLiteral("title")).isEmpty())
            return QStringLiteral("title");
        course["title"] = Json::value(form.value(QStringLiteral("title")));
    }
    if (creating || form.has(QStringLiteral("price"))) {
        // Blank and non-numeric prices both come back as null and count as missing. A price of "0"
        // is a number and is accepted.
        const Value price = numberOrNull(form.value(QStringLiteral("price")));
        if (price.is_null())
            return QStringLiteral("price");
        course["price"] = price;
    }
    // Not required, so blank or non-numeric text is stored as null, which is also how an update
    // takes a discount away.
    if (creating || form.has(QStringLiteral("discount_price")))
        course["discount_price"] = numberOrNull(form.value(QStringLiteral("discount_price")));
    for (const char *key : {"subtitle", "level", "language"}) {
        const QString name = QString::fromLatin1(key);
        if (creating || form.has(name))
            course[key] = Json::value(form.value(name));
    }
    // The form sends a number and the course stores a phrase: "12" becomes "12 hours". An update
    // without the field keeps the earlier text.
    if (form.has(QStringLiteral("duration_hours")))
        course["duration_text"] = Json::value(form.value(QStringLiteral("duration_hours")) + QStringLiteral(" hours"));
    else if (creating)
        course["duration_text"] = "";
    // An uploaded picture wins over a typed address. With neither, an update keeps the present
    // picture and a new course gets null.
    if (form.files.contains(QStringLiteral("thumbnail_file")))
        course["thumbnail_url"] = Json::value(storedPath(desk, QStringLiteral("thumbnails"), form.files.value(QStringLiteral("thumbnail_file"))));
    else if (!form.value(QStringLiteral("thumbnail_url")).isEmpty())
        course["thumbnail_url"] = Json::value(form.value(QStringLiteral("thumbnail_url")));
    else if (creating)
        course["thumbnail_url"] = nullptr;
    // An empty result tells the caller that no required field is missing.
    return {};
}

// Searches the chapters of all courses, because the lesson routes get a lesson ID without its
// course. The two output pointers are optional and are written just on a match, so callers should
// set them to null first.
Object *findLesson(TeacherDesk &desk, const QString &lessonId, Object **courseOut = nullptr, Array **lessonsOut = nullptr)
{
    for (Value &course : desk.courses) {
        // Goes through pointers into the desk rather than arrayIn, whose copy would make the
        // returned lesson useless for editing. Courses and chapters without a proper list are
        // skipped.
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

// Writes the whole set of lesson fields from the body and leaves the ID alone, so it serves both
// for a new lesson and for an edit.
void applyLesson(Object &lesson, const Object &body)
{
    lesson["title"] = Json::value(textOf(body, "title"));
    lesson["video_url"] = Json::value(textOf(body, "video_url"));
    lesson["video_type"] = Json::value(Json::textForm(body, "video_type", QStringLiteral("youtube")));
    // A missing duration counts as 0. The number and its text are set together so that they agree:
    // 12 gives "12 min".
    const int minutes = Json::field(body, "duration_minutes") ? Json::whole(body, "duration_minutes") : 0;
    lesson["duration_minutes"] = minutes;
    lesson["duration_text"] = Json::value(QStringLiteral("%1 min").arg(minutes));
    // Needs a real JSON true. The text "true" or the number 1 leaves the lesson out of the demos,
    // and the type is tested first because get_bool expects a boolean.
    lesson["is_demo"] = Json::field(body, "is_demo") && body.at("is_demo").is_bool() && body.at("is_demo").get_bool();
    lesson["is_published"] = true;
}

int attemptsOf(const TeacherDesk &desk, const QString &testId)
{
    int count = 0;
    for (const Value &attempt : desk.attempts)
        count += Json::textForm(attempt.get_object(), "test_id") == testId;
    return count;
}

// Works on its own copy of the test. The questions must be counted before they are erased, as the
// list shows their number but not their content.
Object testForList(const TeacherDesk &desk, Object test)
{
    test["total_questions"] = std::int64_t(arrayIn(test, "questions").size());
    test["attempts_count"] = attemptsOf(desk, Json::id(test));
    test.erase("questions");
    return test;
}

// The counterpart of testForList for the question editor: it adds the same total but keeps the
// questions in.
Object testWithQuestions(Object test)
{
    test["total_questions"] = std::int64_t(arrayIn(test, "questions").size());
    return test;
}

// Everything except a draft counts as published, so running and completed tests do too.
bool isPublished(const Object &test)
{
    return Json::textForm(test, "status") != QLatin1String("draft");
}

// Copies the test form's body; the course title follows the chosen course.
void applyTestBody(TeacherDesk &desk, Object &test, const Object &body)
{
    // Fields the body does not name keep their present value, which lets creating and updating
    // share this function.
    for (const auto &entry : body)
        test[entry.key()] = entry.value();
    // Comes after the copying, so the title looked up from the desk replaces any course_title in
    // the body. A course that is not found leaves the title empty.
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
    // Trimmed and put in upper case, so " b " is accepted as "B". The next test then refuses a
    // blank question, more than one character, or a letter outside A to D.
    const QString letter = textOf(body, "correct_answer").toUpper();
    if (text.isEmpty() || letter.size() != 1 || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('D'))
        return std::nullopt;
    // The order of these keys fixes what the index means, so it must stay in step with the
    // letters: option_a is index 0 and option_d is index 3.
    Array options;
    for (const char *key : {"option_a", "option_b", "option_c", "option_d"})
        options.push_back(Json::value(textOf(body, key)));
    // Marks count just when sent as a JSON number. If they are missing or sent as text such as
    // "2", the question is worth 1.
    const Value *marks = Json::field(body, "marks");
    // The letter's distance from 'A' is the index into options, so "C" gives 2. The range test
    // above keeps it between 0 and 3.
    return Object{{"id", std::move(id)},
                  {"question_text", Json::value(text)},
                  {"options", std::move(options)},
                  {"correct_index", letter.at(0).unicode() - 'A'},
                  {"marks", marks && marks->is_number() ? marks->to_number<double>() : 1.0},
                  {"explanation", Json::value(textOf(body, "explanation"))}};
}

} // namespace

// Loads the desk once and registers the teaching routes, then hands the same desk to the account
// routes at the end. Each call would start from a freshly loaded desk with none of the earlier
// edits.
void addTeacherRoutes(SampleService &service)
{
    const std::shared_ptr<TeacherDesk> desk = loadDesk();
    const auto route = [&service](const QByteArray &method, const QString &pattern, Handler handler) {
        teacherRoute(service, method, pattern, std::move(handler));
    };

    route("GET", QStringLiteral("/teacher/dashboard"), [desk](SampleService::Call &) {
        // A copy of the loaded dashboard, in which the figures, courses and payout details are
        // replaced on each request. Stored figures would not follow edits made since the start.
        Object reply = desk->dashboard;
        Object &stats = reply["stats"].as_object();
        // These sums follow the earnings route, with each share going to either settled or
        // pending. Shares of 400 paid and 250 unpaid give earnings of 650, 400 settled and 250
        // pending.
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
            // Just published courses are listed and counted, so a course created through the
            // portal, which starts as pending_approval, does not appear here yet.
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
            // The counts below are taken before the filter, so the figures describe all courses
            // even while a search narrows the list. A course in some other state adds to
            // total_courses but to none of the three state counts.
            const QString state = Json::textForm(course, "status");
            published += state == QLatin1String("published");
            pending += state == QLatin1String("pending_approval");
            draft += state == QLatin1String("draft");
            students += Json::integer(course, "enrollment_count");
            // Counted afresh from the chapters, so the total does not depend on each course's
            // stored total_lessons.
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
        // Sets what the form does not supply, before the form is applied. New IDs start at 10001,
        // because the counter begins at 10000 and is raised before use. A refused form still uses
        // up its ID, so gaps between IDs are normal.
        Object course{{"id", desk->newId()},
                      {"teacher_name", desk->teacher.at("name")},
                      {"total_lessons", 0},
                      {"rating", 0},
                      {"enrollment_count", 0},
                      {"status", "pending_approval"},
                      {"sections", Array()}};
        if (const QString missing = applyCourseForm(*desk, course, form, true); !missing.isEmpty())
            return invalid(missing, QStringLiteral("The %1 field is required.").arg(missing));
        // The course joins the desk after the form has passed, so a refused one leaves no trace in
        // the list.
        desk->courses.push_back(course);
        return SampleService::ok(Object{{"message", "Course created and sent for approval."}, {"course", course}});
    });

    route("POST", QStringLiteral("/teacher/courses/([^/]+)"), [desk](SampleService::Call &call) {
        Object *course = findById(desk->courses, call.arg(1));
        if (!course)
            return notFound(QStringLiteral("Course"));
        // The form is applied to a copy that replaces the stored course just on success. Otherwise
        // a form with a good title and a bad price would change the title and still be answered
        // with 422.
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
        // Sends the course with its chapters and lessons, which the course list leaves out.
        return SampleService::ok(Object{{"course", *course}});
    });

    route("POST", QStringLiteral("/teacher/courses/([^/]+)/sections"), [desk](SampleService::Call &call) {
        Object *course = findById(desk->courses, call.arg(1));
        if (!course)
            return notFound(QStringLiteral("Course"));
        const Object body = call.body().value_or(Object());
        if (textOf(body, "title").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("The chapter title is required."));
        // The empty lessons list matters: adding a lesson later appends to it and expects an array
        // to be there.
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
        // The chapter is looked up inside this course alone, so the ID of another course's chapter
        // gets the same 422 answer as an unknown one.
        Object *section = findById((*course)["sections"].as_array(), Json::textForm(body, "course_section_id"));
        if (!section)
            return invalid(QStringLiteral("course_section_id"), QStringLiteral("Choose a chapter of this course."));
        if (textOf(body, "title").isEmpty() || textOf(body, "video_url").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("A lesson needs a title and a video address."));
        // The ID is set here because applyLesson does not touch it. Once the lesson is stored,
        // total_lessons is counted again from the chapters, which must come after the append to
        // include the new one.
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
        // The body must carry the complete lesson, not just the changes: a duration left out
        // becomes 0 and an is_demo left out becomes false.
        applyLesson(*lesson, call.body().value_or(Object()));
        return SampleService::ok(Object{{"message", "Lesson updated."}, {"lesson", *lesson}});
    });

    route("DELETE", QStringLiteral("/teacher/lessons/([^/]+)"), [desk](SampleService::Call &call) {
        Object *course = nullptr;
        Array *lessons = nullptr;
        // Asks for the course and the list holding the lesson as well, since the lesson has to be
        // removed from one and the total corrected on the other. Both pointers are set once this
        // test has passed.
        if (!findLesson(*desk, call.arg(1), &course, &lessons))
            return notFound(QStringLiteral("Lesson"));
        // The course pointer stays good after the removal, because just the inner lessons list
        // changes. The new total is counted afterwards so that the deleted lesson is left out.
        removeById(*lessons, call.arg(1));
        (*course)["total_lessons"] = lessonCount(*course);
        return SampleService::ok(Object{{"message", "Lesson deleted."}});
    });

    // Although its path lacks the /teacher prefix, this route is registered through the same
    // wrapper, so other accounts get a 403 here too.
    route("GET", QStringLiteral("/learning-nodes"), [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"nodes", desk->learningNodes}});
    });

    route("GET", QStringLiteral("/teacher/tests"), [desk](SampleService::Call &call) {
        const QString search = queryValue(call.request, QStringLiteral("search"));
        const QString tab = queryValue(call.request, QStringLiteral("tab"));
        const QString courseId = queryValue(call.request, QStringLiteral("course_id"));
        Array tests;
        std::int64_t published = 0, running = 0, draft = 0, completed = 0;
        for (const Value &item : desk->tests) {
            const Object &test = item.get_object();
            const QString status = Json::textForm(test, "status");
            // The published count overlaps with running and completed. With 2 running, 1 completed
            // and 1 draft test it is 3, so the state counts do not add up to all_count.
            published += isPublished(test);
            running += status == QLatin1String("running");
            draft += status == QLatin1String("draft");
            completed += status == QLatin1String("completed");
            // The "published" tab takes in everything but drafts, in line with the published
            // count. Any other tab name must equal the stored status exactly.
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
        // The defaults come first and the body is laid over them. A body without a status
        // therefore makes a draft, while one saying "published" makes a running test.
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
        // An update may leave the title out, which keeps the present one, but may not blank it.
        // The check comes before applyTestBody because that function writes straight into the
        // stored test.
        if (Json::field(body, "title") && textOf(body, "title").isEmpty())
            return invalid(QStringLiteral("title"), QStringLiteral("The title field is required."));
        applyTestBody(*desk, *test, body);
        return SampleService::ok(Object{{"message", "Test updated successfully."}, {"test", testForList(*desk, *test)}});
    });

    route("DELETE", QStringLiteral("/teacher/tests/([^/]+)"), [desk](SampleService::Call &call) {
        if (!removeById(desk->tests, call.arg(1)))
            return notFound(QStringLiteral("Test"));
        // Attempts at the deleted test go with it; otherwise they would still show in the results
        // and in total_attempts_count. Those to keep are gathered in a new list, which avoids
        // erasing from the list during the loop.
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
        // A completed test counts as published, so toggling it makes a draft, and toggling again
        // makes it running rather than completed. The flag is taken before the status changes,
        // because the message depends on it.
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
        // The new ID is drawn before the question is checked, so a refused question leaves a gap
        // in the numbering. IDs for courses, chapters, lessons, tests and questions all come from
        // the same counter.
        std::optional<Object> question = questionFrom(call.body().value_or(Object()), desk->newId());
        if (!question)
            return invalid(QStringLiteral("question_text"), QStringLiteral("A question needs its text and a correct option."));
        (*test)["questions"].as_array().push_back(*question);
        return SampleService::ok(Object{{"message", "Question added."}, {"question", *question}});
    });

    route("PUT", QStringLiteral("/teacher/tests/([^/]+)/questions/([^/]+)"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        // An unknown test gives a null question, so both cases are answered with the same
        // "Question not found."
        Object *question = test ? findById((*test)["questions"].as_array(), call.arg(2)) : nullptr;
        if (!question)
            return notFound(QStringLiteral("Question"));
        // The stored ID is passed on so that the question keeps its identity. Everything else is
        // built from the body, so marks left out go back to 1 and not to the earlier value.
        std::optional<Object> updated = questionFrom(call.body().value_or(Object()), question->at("id"));
        if (!updated)
            return invalid(QStringLiteral("question_text"), QStringLiteral("A question needs its text and a correct option."));
        *question = *updated;
        return SampleService::ok(Object{{"message", "Question updated."}, {"question", *question}});
    });

    route("DELETE", QStringLiteral("/teacher/tests/([^/]+)/questions/([^/]+)"), [desk](SampleService::Call &call) {
        Object *test = findById(desk->tests, call.arg(1));
        // The test is checked first, because the removal goes through its pointer.
        if (!test || !removeById((*test)["questions"].as_array(), call.arg(2)))
            return notFound(QStringLiteral("Question"));
        return SampleService::ok(Object{{"message", "Question deleted."}});
    });

    route("GET", QStringLiteral("/teacher/tests/([^/]+)/results"), [desk](SampleService::Call &call) {
        // Tells an unknown test, answered with 404, from a test nobody has taken, answered with an
        // empty list.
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
            // Attempts already approved are skipped, so approved_count gives just those released
            // by this request. With 5 attempts of which 2 were approved it is 3, and a repeated
            // request gives 0.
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
            // The value "pass" selects passed attempts, and any other non-empty value selects
            // those not passed. For "fail" the left side is false, which equals passed just for a
            // failed attempt.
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
        // Each request reverses the stored state, so sending it twice puts the result back as it
        // was. An attempt without the flag is handled like one held back.
        const bool approved = !Json::boolean(*attempt, "is_approved");
        (*attempt)["is_approved"] = approved;
        // Feedback is replaced just when the body has the key, so a plain toggle keeps the earlier
        // text. It is stored as sent, without trimming.
        if (const Value *feedback = body.if_contains("teacher_feedback"))
            (*attempt)["teacher_feedback"] = *feedback;
        return SampleService::ok(Object{{"message", approved ? "Result released to the student." : "Result held back."},
                                        {"attempt", *attempt}});
    });

    // Passing this desk on, rather than loading another, is what makes payout details saved in the
    // account routes appear on the dashboard, and courses created here appear in the account
    // screens' filters.
    addTeacherAccountRoutes(service, desk);
}
