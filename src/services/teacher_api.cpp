/*
 * Turns calls from the teacher screens into HTTP requests on the shared API client and turns the
 * JSON replies into model records. An operation first builds its path, query or body from its
 * arguments, so a bad identifier or draft throws before a request goes out. Most then hand Facade
 * a small parser that picks the wanted part of the reply; those that need no answer await the
 * client directly and drop the reply, and the profile update reads its reply by hand. Arguments
 * are taken by value because the coroutine can outlive the caller's own variables. The unnamed
 * namespaces hold the body and field builders that the create and update pairs share, so a change
 * there reaches both requests.
 */
#include "services/teacher_api.h"

#include "services/api_client.h"
#include "services/facade_support.h"
#include "utils/api_exception.h"
#include "utils/formatters.h"
#include "utils/json_fields.h"
#include "utils/url_encoding.h"

namespace {

ApiClient &client()
{
    return ApiClient::instance();
}

// Tells a real choice from the two ways of saying no filter, the empty text and "all". The match
// is exact and untrimmed: "All" or a single space counts as a filter and is sent.
bool isFilter(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("all");
}

} // namespace

// The whole reply is the record here, so the parser gets the top-level object rather than one
// nested under a key.
QCoro::Task<TeacherDashboardData> TeacherApi::dashboard()
{
    co_return co_await Facade::get(QStringLiteral("/teacher/dashboard"), [](const Json::Object &reply) {
        return TeacherDashboardData::fromJson(reply);
    });
}

QCoro::Task<TeacherCoursesPayload> TeacherApi::coursesPayload(std::optional<QString> search,
                                                              std::optional<QString> status)
{
    QueryParams query;
    // The optional is tested before it is read, and the trimmed text decides: "  algebra " goes
    // out as "algebra", while "   " adds no search key at all.
    if (search && !search->trimmed().isEmpty())
        query.push_back({QStringLiteral("search"), search->trimmed()});
    // Unlike the search, the status is compared and sent untrimmed.
    if (status && isFilter(*status))
        query.push_back({QStringLiteral("status"), *status});
    co_return co_await Facade::get(QStringLiteral("/teacher/courses") + formQuery(query),
                                   [](const Json::Object &reply) { return TeacherCoursesPayload::fromJson(reply); });
}

QCoro::Task<QList<Course>> TeacherApi::courses()
{
    // Leaves both filters at their defaults, so the query is empty; whatever else the payload
    // carries besides the courses is dropped.
    const TeacherCoursesPayload payload = co_await coursesPayload();
    co_return payload.courses;
}

QCoro::Task<QList<LearningNodeOption>> TeacherApi::learningNodes()
{
    // This path has no "/teacher" prefix, unlike the others here.
    co_return co_await Facade::get(QStringLiteral("/learning-nodes"), [](const Json::Object &reply) {
        return Json::listOf<LearningNodeOption>(reply, "nodes");
    });
}

namespace {

// The texts in the form's order; the optional ones only when given.
FormFields courseFields(const CourseDraft &course)
{
    FormFields fields;
    // Appends to the list above by reference, so the order of the calls below is the order of the
    // form's fields.
    const auto add = [&fields](const char *key, const QString &value) {
        fields.push_back({QString::fromLatin1(key), value});
    };
    // Presence decides, not content: an unset optional leaves its key out, while one holding an
    // empty text still sends the key with an empty value. A form can therefore blank a
    // description, which is different from not mentioning it.
    const auto addGiven = [&add](const char *key, const std::optional<QString> &value) {
        if (value)
            add(key, *value);
    };
    addGiven("medium_id", course.mediumId);
    addGiven("learning_node_id", course.learningNodeId);
    add("title", course.title);
    add("subtitle", course.subtitle);
    add("price", course.price);
    addGiven("discount_price", course.discountPrice);
    addGiven("duration_hours", course.durationHours);
    add("level", course.level);
    add("language", course.language);
    addGiven("demo_video_url", course.demoVideoUrl);
    // Sent whether or not a thumbnail file is picked, so a request can carry both this text and
    // the file part.
    add("thumbnail_url", course.thumbnailUrl);
    addGiven("description", course.description);
    addGiven("syllabus_overview", course.syllabusOverview);
    return fields;
}

// Shared by create and update, which differ only in the path they pass. The path is taken by value
// so it can be moved on into the request.
QCoro::Task<Course> saveCourse(QString path, CourseDraft course)
{
    // Stays empty when no thumbnail was picked; the request is multipart all the same. The part's
    // field name is set here, since the draft supplies only the file name and the bytes.
    QList<PickedFile> files;
    if (course.thumbnail)
        files.push_back(PickedFile{QStringLiteral("thumbnail_file"), course.thumbnail->filename, course.thumbnail->bytes});
    co_return co_await Facade::postMultipart(std::move(path), courseFields(course), std::move(files),
                                             [](const Json::Object &reply) {
                                                 // The operation promises a plain Course and has no
                                                 // way to return nothing, so the "course" object is
                                                 // required rather than looked up as optional.
                                                 return Course::fromJson(Facade::requiredObject(reply, "course"));
                                             });
}

} // namespace

QCoro::Task<Course> TeacherApi::createCourse(CourseDraft course)
{
    co_return co_await saveCourse(QStringLiteral("/teacher/courses"), std::move(course));
}

QCoro::Task<Course> TeacherApi::updateCourse(QString courseId, CourseDraft course)
{
    // The service takes the update as a POST, which multipart needs anyway.
    const QString path = QStringLiteral("/teacher/courses/") + pathSegment(courseId);
    co_return co_await saveCourse(path, std::move(course));
}

QCoro::Task<Course> TeacherApi::curriculum(QString courseId)
{
    // The reply is read like that of a saved course, from the "course" object, so both yield the
    // same record type.
    const QString path = QStringLiteral("/teacher/courses/%1/curriculum").arg(pathSegment(courseId));
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return Course::fromJson(Facade::requiredObject(reply, "course"));
    });
}

QCoro::Task<> TeacherApi::createSection(QString courseId, QString title, QString description)
{
    const QString path = QStringLiteral("/teacher/courses/%1/sections").arg(pathSegment(courseId));
    // Both keys are sent even when the description is empty.
    Json::Object body{{"title", Json::value(title)}, {"description", Json::value(description)}};
    co_await client().post(path, std::move(body));
}

namespace {

// The lesson's keys after any the caller put first; a saved lesson is always published.
void addLesson(Json::Object &body, const LessonDraft &lesson)
{
    // Assignment replaces a key of the same name, so a caller may put its own keys in first as
    // long as they differ from these. The section id of a new lesson is added that way.
    body["title"] = Json::value(lesson.title);
    body["video_url"] = Json::value(lesson.videoUrl);
    body["video_type"] = Json::value(lesson.videoType);
    body["duration_minutes"] = lesson.durationMinutes;
    body["is_demo"] = lesson.isDemo;
    body["is_published"] = true;
}

} // namespace

QCoro::Task<> TeacherApi::createLesson(QString courseId, QString chapterId, LessonDraft lesson)
{
    const QString path = QStringLiteral("/teacher/courses/%1/lessons").arg(pathSegment(courseId));
    // Converted before the request is made, because the body carries the id as a JSON number: "12"
    // becomes 12, and "12a" ends the call here. The chapter of the caller is the
    // "course_section_id" of the request.
    const qint64 sectionId = Facade::decimalInteger(chapterId, "chapter id");
    Json::Object body{{"course_section_id", sectionId}};
    addLesson(body, lesson);
    co_await client().post(path, std::move(body));
}

QCoro::Task<> TeacherApi::updateLesson(QString lessonId, LessonDraft lesson)
{
    // A lesson is addressed by its own id, without its course. The body names no section either,
    // so this request carries nothing that would move the lesson to another chapter.
    const QString path = QStringLiteral("/teacher/lessons/") + pathSegment(lessonId);
    Json::Object body;
    addLesson(body, lesson);
    co_await client().post(path, std::move(body));
}

QCoro::Task<> TeacherApi::deleteLesson(QString lessonId)
{
    const QString path = QStringLiteral("/teacher/lessons/") + pathSegment(lessonId);
    co_await client().del(path);
}

QCoro::Task<TeacherTestsPayload> TeacherApi::testsPayload(QString courseFilter, QString search, QString tab)
{
    // Keys follow the order search, tab, course, not that of the parameters. With course "all",
    // search " unit " and tab "draft" the query holds search "unit" and tab "draft" only.
    QueryParams query;
    if (!search.trimmed().isEmpty())
        query.push_back({QStringLiteral("search"), search.trimmed()});
    if (isFilter(tab))
        query.push_back({QStringLiteral("tab"), tab});
    if (isFilter(courseFilter))
        query.push_back({QStringLiteral("course_id"), courseFilter});
    co_return co_await Facade::get(QStringLiteral("/teacher/tests") + formQuery(query), [](const Json::Object &reply) {
        return TeacherTestsPayload::fromJson(reply);
    });
}

namespace {

// Used for both create and update, so an update sends the full draft and not just what changed.
// Keys for unset optionals are left out instead of being sent as null.
Json::Object testBody(const TestDraft &test)
{
    Json::Object body;
    body["title"] = Json::value(test.title);
    if (test.courseId)
        body["course_id"] = *test.courseId;
    body["subject"] = Json::value(test.subject);
    body["chapter"] = Json::value(test.chapter);
    if (test.testType)
        body["test_type"] = Json::value(*test.testType);
    body["total_marks"] = test.totalMarks;
    body["passing_marks"] = test.passingMarks;
    body["duration_minutes"] = test.durationMinutes;
    body["has_negative_marking"] = test.hasNegativeMarking;
    body["negative_marking_per_question"] = test.negativeMarkingPerQuestion;
    body["status"] = Json::value(test.status);
    body["one_attempt_only"] = test.oneAttemptOnly;
    // Tests whether a choice was made, not what it was: a held false is still sent as false.
    if (test.showResultImmediately)
        body["show_result_immediately"] = *test.showResultImmediately;
    if (test.instructions)
        body["instructions"] = Json::value(*test.instructions);
    return body;
}

// Only the four options have letters; another index would save a question
// whose answer none of its options is.
Json::Object questionBody(const TestQuestionDraft &question)
{
    // Checked before the letter is worked out, and both ends matter: -1 would give the character
    // before "A", and an index equal to the number of options would name one that does not exist.
    if (question.correctIndex < 0 || question.correctIndex >= int(question.options.size()))
        throw RecordError(QStringLiteral("The correct option %1 is not one of A to D").arg(question.correctIndex));
    // Counts on from "A", so index 0 gives "A" and index 2 gives "C". The letter has to agree with
    // the option keys below, where options[2] is sent as "option_c".
    const QString letter = QChar(u'A' + question.correctIndex);
    // The options are read at fixed places 0 to 3, so reordering them without moving correctIndex
    // changes which answer counts as correct.
    return Json::Object{{"question_text", Json::value(question.questionText)},
                        {"question_type", "mcq"},
                        {"option_a", Json::value(question.options[0])},
                        {"option_b", Json::value(question.options[1])},
                        {"option_c", Json::value(question.options[2])},
                        {"option_d", Json::value(question.options[3])},
                        {"correct_answer", Json::value(letter)},
                        {"marks", question.marks},
                        {"explanation", Json::value(question.explanation)}};
}

} // namespace

QCoro::Task<TestModel> TeacherApi::createTest(TestDraft test)
{
    co_return co_await Facade::post(QStringLiteral("/teacher/tests"), testBody(test), [](const Json::Object &reply) {
        return TestModel::fromJson(Facade::requiredObject(reply, "test"));
    });
}

QCoro::Task<TestModel> TeacherApi::updateTest(QString testId, TestDraft test)
{
    const QString path = QStringLiteral("/teacher/tests/") + pathSegment(testId);
    // Goes out as a PUT with a JSON body, while the course update is a multipart POST; the two are
    // not interchangeable.
    co_return co_await Facade::put(path, testBody(test), [](const Json::Object &reply) {
        return TestModel::fromJson(Facade::requiredObject(reply, "test"));
    });
}

QCoro::Task<> TeacherApi::deleteTest(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/") + pathSegment(testId);
    co_await client().del(path);
}

QCoro::Task<std::optional<TestModel>> TeacherApi::togglePublish(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/toggle-publish").arg(pathSegment(testId));
    // The request names no wanted state, only the test, so the returned record is how the caller
    // learns which state the test ended in.
    co_return co_await Facade::post(path, Json::Object(), [](const Json::Object &reply) {
        // A null pointer stands for a missing "test" object, hence the check before it is read.
        // The record is built inside the parser, while the reply it points into still exists.
        const Json::Object *test = Json::object(reply, "test");
        return test ? std::optional<TestModel>(TestModel::fromJson(*test)) : std::nullopt;
    });
}

QCoro::Task<QList<TestQuestionModel>> TeacherApi::testQuestions(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/questions").arg(pathSegment(testId));
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        // The questions sit one level down, inside the "test" object, and not at the top of the
        // reply as the lists of results do.
        return Json::listOf<TestQuestionModel>(Facade::requiredObject(reply, "test"), "questions");
    });
}

QCoro::Task<> TeacherApi::addQuestion(QString testId, TestQuestionDraft question)
{
    const QString path = QStringLiteral("/teacher/tests/%1/questions").arg(pathSegment(testId));
    // The body is built before the client is called, so an exception from questionBody leaves
    // nothing sent. It reaches the caller when the task is awaited.
    co_await client().post(path, questionBody(question));
}

QCoro::Task<> TeacherApi::updateQuestion(QString testId, QString questionId, TestQuestionDraft question)
{
    // Both ids go into one arg call on purpose. An encoded id can hold a sequence such as "%2F",
    // and a second chained arg would take its "%2" for a placeholder: with question 7, "a%2Fb"
    // would turn into "a7Fb". A single call replaces the markers in one pass and leaves inserted
    // text alone.
    const QString path = QStringLiteral("/teacher/tests/%1/questions/%2").arg(pathSegment(testId), pathSegment(questionId));
    co_await client().put(path, questionBody(question));
}

QCoro::Task<> TeacherApi::deleteQuestion(QString testId, QString questionId)
{
    // Needs the same single arg call as the update, for the same reason.
    const QString path = QStringLiteral("/teacher/tests/%1/questions/%2").arg(pathSegment(testId), pathSegment(questionId));
    co_await client().del(path);
}

QCoro::Task<QList<TeacherAttemptSummary>> TeacherApi::testResults(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/results").arg(pathSegment(testId));
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return Json::listOf<TeacherAttemptSummary>(reply, "results");
    });
}

QCoro::Task<int> TeacherApi::bulkApprove(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/bulk-approve").arg(pathSegment(testId));
    // No body of its own: the client sends its "{}" for a bodiless post.
    co_return co_await Facade::post(path, std::nullopt, [](const Json::Object &reply) {
        // The count is a plain number at the top of the reply, not part of an object.
        return Json::integer(reply, "approved_count");
    });
}

QCoro::Task<QList<TeacherAttemptSummary>> TeacherApi::allResults(std::optional<QString> status)
{
    // The status is encoded like any query value, so it can only ever be the status.
    QString path = QStringLiteral("/teacher/results");
    // Only an unset status leaves the query off. This does not go through isFilter, so an empty
    // text or "all" is sent as it stands; "pending" gives "/teacher/results?status=pending".
    if (status)
        path += QStringLiteral("?status=") + encodeComponent(*status);
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return Json::listOf<TeacherAttemptSummary>(reply, "results");
    });
}

QCoro::Task<TeacherAttemptDetail> TeacherApi::attemptDetail(QString attemptId)
{
    const QString path = QStringLiteral("/teacher/attempts/") + pathSegment(attemptId);
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return TeacherAttemptDetail::fromJson(Facade::requiredObject(reply, "attempt"));
    });
}

QCoro::Task<std::optional<TeacherAttemptSummary>> TeacherApi::toggleApproval(QString attemptId, std::optional<QString> feedback)
{
    const QString path = QStringLiteral("/teacher/attempts/%1/toggle-approval").arg(pathSegment(attemptId));
    Json::Object body;
    // Without feedback the body is an empty object. An empty feedback text is still sent, so a
    // caller with nothing to say should pass nothing rather than "".
    if (feedback)
        body["teacher_feedback"] = Json::value(*feedback);
    co_return co_await Facade::post(path, std::move(body), [](const Json::Object &reply) {
        // Absence of the attempt is allowed here, whereas attemptDetail requires the same key,
        // because there the attempt is the very thing asked for.
        const Json::Object *attempt = Json::object(reply, "attempt");
        return attempt ? std::optional<TeacherAttemptSummary>(TeacherAttemptSummary::fromJson(*attempt)) : std::nullopt;
    });
}

QCoro::Task<TeacherStudentsPayload> TeacherApi::studentsPayload(QString courseFilter, QString search, QString status)
{
    QueryParams query;
    if (!search.trimmed().isEmpty())
        query.push_back({QStringLiteral("search"), search.trimmed()});
    // Course and status share the "all" convention of the tests list, so a screen can pass its
    // drop-down values straight through.
    if (isFilter(courseFilter))
        query.push_back({QStringLiteral("course_id"), courseFilter});
    if (isFilter(status))
        query.push_back({QStringLiteral("status"), status});
    co_return co_await Facade::get(QStringLiteral("/teacher/students") + formQuery(query),
                                   [](const Json::Object &reply) { return TeacherStudentsPayload::fromJson(reply); });
}

QCoro::Task<QList<Doubt>> TeacherApi::doubts()
{
    co_return co_await Facade::get(QStringLiteral("/teacher/doubts"), [](const Json::Object &reply) {
        return Json::listOf<Doubt>(reply, "doubts");
    });
}

QCoro::Task<std::optional<Doubt>> TeacherApi::replyDoubt(QString doubtId, QString message)
{
    const QString path = QStringLiteral("/teacher/doubts/%1/reply").arg(pathSegment(doubtId));
    // The message is sent as typed, without trimming or a check for blank text.
    Json::Object body{{"message", Json::value(message)}};
    co_return co_await Facade::post(path, std::move(body), [](const Json::Object &reply) {
        const Json::Object *doubt = Json::object(reply, "doubt");
        return doubt ? std::optional<Doubt>(Doubt::fromJson(*doubt)) : std::nullopt;
    });
}

QCoro::Task<TeacherMessengerData> TeacherApi::messengerData(std::optional<QString> courseId)
{
    QueryParams query;
    // Only an unset or empty id means every course here; "all" would be sent as if it were a
    // course id.
    if (courseId && !courseId->isEmpty())
        query.push_back({QStringLiteral("course_id"), *courseId});
    co_return co_await Facade::get(QStringLiteral("/teacher/messages") + componentQuery(query),
                                   [](const Json::Object &reply) { return TeacherMessengerData::fromJson(reply); });
}

QCoro::Task<> TeacherApi::sendMessage(QString subject, QString message)
{
    Json::Object body{{"subject", Json::value(subject)}, {"message", Json::value(message)}};
    co_await client().post(QStringLiteral("/teacher/messages/reply"), std::move(body));
}

QCoro::Task<> TeacherApi::markAdminMessagesRead()
{
    try {
        // The await has to stay inside the try block, because a failed request throws when its
        // task is awaited and not when post is called.
        co_await client().post(QStringLiteral("/teacher/messages/mark-read"), Json::Object());
    } catch (...) {
        // The unread marks simply stay until the next time.
    }
}

QCoro::Task<TeacherEarningsData> TeacherApi::earnings(std::optional<QString> courseId, QString search,
                                                      QString payoutStatus)
{
    QueryParams query;
    // The two filters follow different rules: an empty course id is dropped but "all" is sent,
    // while the payout status below is dropped in both cases.
    if (courseId && !courseId->isEmpty())
        query.push_back({QStringLiteral("course_id"), *courseId});
    if (isFilter(payoutStatus))
        query.push_back({QStringLiteral("payout_status"), payoutStatus});
    if (!search.isEmpty())
        query.push_back({QStringLiteral("search"), search});
    co_return co_await Facade::get(QStringLiteral("/teacher/earnings") + componentQuery(query),
                                   [](const Json::Object &reply) { return TeacherEarningsData::fromJson(reply); });
}

QCoro::Task<TeacherPayoutSlip> TeacherApi::payoutSlip(QString paymentId)
{
    const QString path = QStringLiteral("/teacher/earnings/payments/%1/payout-slip").arg(pathSegment(paymentId));
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return TeacherPayoutSlip::fromJson(Facade::requiredObject(reply, "payout_slip"));
    });
}

QCoro::Task<> TeacherApi::updatePayoutDetails(PayoutDetailsUpdate details)
{
    // All six keys go out whatever the payout method is, so the caller must fill in the values it
    // wants to keep, not just those of the chosen method.
    Json::Object body{{"payout_method", Json::value(details.payoutMethod)},
                      {"upi_id", Json::value(details.upiId)},
                      {"bank_name", Json::value(details.bankName)},
                      {"bank_account_number", Json::value(details.bankAccountNumber)},
                      {"bank_ifsc", Json::value(details.bankIfsc)},
                      {"bank_account_holder", Json::value(details.bankAccountHolder)}};
    co_await client().post(QStringLiteral("/teacher/earnings/payout-details"), std::move(body));
}

QCoro::Task<TeacherProfileDetail> TeacherApi::profileDetail()
{
    co_return co_await Facade::get(QStringLiteral("/teacher/profile"), [](const Json::Object &reply) {
        return TeacherProfileDetail::fromJson(reply);
    });
}

QCoro::Task<std::optional<QString>> TeacherApi::updateProfile(TeacherProfileUpdate update)
{
    // Built in two steps so that the optional years of experience can take their place between the
    // specialization and the bio.
    FormFields fields{
        {QStringLiteral("name"), update.name},
        {QStringLiteral("email"), update.email},
        {QStringLiteral("qualification"), update.qualification},
        {QStringLiteral("subject_specialization"), update.subjectSpecialization},
    };
    // Presence is what counts: zero years are sent as "0", and only an unset value leaves the key
    // out.
    if (update.experienceYears)
        fields.push_back({QStringLiteral("experience_years"), QString::number(*update.experienceYears)});
    // Form fields are text, so the mobile mask goes as "1" or "0" and is sent in both states.
    // These fields are appended even when empty.
    fields << std::pair{QStringLiteral("bio"), update.bio} << std::pair{QStringLiteral("address"), update.address}
           << std::pair{QStringLiteral("city"), update.city} << std::pair{QStringLiteral("state"), update.state}
           << std::pair{QStringLiteral("pin_code"), update.pinCode}
           << std::pair{QStringLiteral("mask_student_mobile"),
                        update.maskStudentMobile ? QStringLiteral("1") : QStringLiteral("0")}
           << std::pair{QStringLiteral("payout_method"), update.payoutMethod}
           << std::pair{QStringLiteral("upi_id"), update.upiId}
           << std::pair{QStringLiteral("bank_name"), update.bankName}
           << std::pair{QStringLiteral("bank_account_number"), update.bankAccountNumber}
           << std::pair{QStringLiteral("bank_ifsc"), update.bankIfsc}
           << std::pair{QStringLiteral("bank_account_holder"), update.bankAccountHolder};

    // Photo first, then CV, each only when picked. They are passed on unchanged, so their form
    // field names must already be set by whoever picked them, unlike the course thumbnail, which
    // gets its name in saveCourse.
    QList<PickedFile> files;
    if (update.photo)
        files.push_back(*update.photo);
    if (update.cv)
        files.push_back(*update.cv);

    // The reply is kept in a named local because the user pointer below points into it. The fields
    // and files are moved away and must not be used after this.
    const Json::Object reply =
        co_await client().postMultipart(QStringLiteral("/teacher/profile"), std::move(fields), std::move(files));
    const Json::Object *user = Json::object(reply, "user");
    // Returning nothing here does not mean the save failed: a failed request would have thrown at
    // the await above. It means only that there is no new picture address to show.
    if (!user)
        co_return std::nullopt;
    const std::optional<QString> avatar = Json::optText(*user, "avatar_url");
    if (!avatar)
        co_return std::nullopt;
    // The address goes through resolveImageUrl first, so callers get its result and not the raw
    // text of the reply.
    co_return resolveImageUrl(avatar);
}

QCoro::Task<> TeacherApi::changePassword(QString currentPin, QString newPin)
{
    // The confirmation is a copy of the new PIN, so it matches by construction. If the user types
    // the new PIN twice, the two entries have to be compared before this call.
    Json::Object body{{"current_pin", Json::value(currentPin)},
                      {"new_pin", Json::value(newPin)},
                      {"new_pin_confirmation", Json::value(newPin)}};
    co_await client().post(QStringLiteral("/teacher/change-password"), std::move(body));
}
