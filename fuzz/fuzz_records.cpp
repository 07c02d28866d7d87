// Every record reader and every list the facades read, on one object: each
// gives its record or refuses the reply with a RecordError, and none takes
// memory out of proportion to the bytes it was read from.

#include "fuzz_support.h"

#include "models/app_user.h"
#include "models/course.h"
#include "models/doubt.h"
#include "models/medium_option.h"
#include "models/payment.h"
#include "models/public_home.h"
#include "models/student_dashboard.h"
#include "models/student_profile.h"
#include "models/student_roster.h"
#include "models/teacher_message.h"
#include "models/teacher_records.h"
#include "models/test_model.h"
#include "services/facade_support.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"
#include "utils/json_tree.h"

#include <functional>
#include <string_view>
#include <utility>

namespace {

// Adds up the completed lessons section by section and holds the sum against the course's own
// count: sections with 2 and 3 completed lessons must give a course count of 5. The titles are
// built only to run that code on odd input, and their text is not checked.
void lookAt(const Course &course)
{
    int completed = 0;
    for (const CourseSectionModel &section : course.sections) {
        completed += section.completedLessons();
        for (const CourseLesson &lesson : section.lessons)
            (void)lesson.displayTitle();
    }
    FUZZ_CHECK(completed == course.completedLessons());
}

// The results are dropped; the calls are there so that the values derived from the name and role
// are computed for whatever was read.
void lookAt(const AppUser &user)
{
    (void)user.firstName();
    (void)user.displayInitial();
    (void)toString(user.role);
}

void lookAt(const PaymentModel &payment)
{
    (void)payment.date();
}

// Catch-all for records with nothing derived to try: reading them is the whole test. The overloads
// above win for their own types because a non-template is preferred on an equal match.
template<typename R>
void lookAt(const R &)
{
}

// Preferred over the catch-all for lists, being the more specialised template. An overload for a
// further record type belongs above this one: declared below the templates that call it, it could
// be missed, and the catch-all would be taken without any error.
template<typename R>
void lookAt(const QList<R> &records)
{
    for (const R &record : records)
        lookAt(record);
}

// One reading as a facade does it: the reply in, a record or a list out.
using Reading = std::function<void(const Json::Object &)>;

template<typename R>
Reading record()
{
    return [](const Json::Object &json) { lookAt(R::fromJson(json)); };
}

// The lambda copies only the view, not the characters, and lives on in the static table, so the
// key must be a string literal or something else that lasts as long.
template<typename R>
Reading listUnder(std::string_view key)
{
    return [key](const Json::Object &json) { lookAt(Json::listOf<R>(json, key)); };
}

template<typename R>
Reading recordUnder(std::string_view key)
{
    return [key](const Json::Object &json) { lookAt(R::fromJson(Facade::requiredObject(json, key))); };
}

// Built once, on the first call, and reused for every later input. A new record type or reply key
// is fuzzed here only after it gets an entry.
const std::vector<Reading> &readings()
{
    static const std::vector<Reading> all{
        record<AppUser>(),
        recordUnder<AppUser>("user"),
        record<Course>(),
        record<CourseSectionModel>(),
        record<CourseLesson>(),
        listUnder<Course>("courses"),
        recordUnder<Course>("course"),
        record<Doubt>(),
        record<DoubtReply>(),
        listUnder<Doubt>("doubts"),
        recordUnder<Doubt>("doubt"),
        record<MediumOption>(),
        listUnder<MediumOption>("mediums"),
        [](const Json::Object &json) { lookAt(PaymentModel::fromTeacherJson(json)); },
        record<PublicHome>(),
        record<StudentDashboardData>(),
        record<StudentProfileDetail>(),
        [](const Json::Object &json) { (void)StudentProfileDetail::avatarUrlOf(json); },
        record<StudentRosterEntry>(),
        record<TeacherMessage>(),
        record<PayoutDetails>(),
        record<TeacherCourseOption>(),
        record<TeacherDashboardData>(),
        record<TeacherCoursesPayload>(),
        record<TeacherTestsPayload>(),
        record<TeacherStudentsPayload>(),
        record<TeacherMessengerData>(),
        record<TeacherEarningsData>(),
        record<TeacherPayoutSlip>(),
        recordUnder<TeacherPayoutSlip>("payout_slip"),
        record<TeacherProfileDetail>(),
        record<TestQuestionModel>(),
        record<TestModel>(),
        recordUnder<TestModel>("test"),
        [](const Json::Object &json) {
            // Two levels deep: the questions are read as a list from within the "test" object, not
            // from the reply itself.
            lookAt(Json::listOf<TestQuestionModel>(Facade::requiredObject(json, "test"), "questions"));
        },
        record<StudentTestAttemptModel>(),
        record<StudentTestsPayload>(),
        record<TestAnswerReview>(),
        record<TestResult>(),
        recordUnder<TestResult>("result"),
        record<TestCertificate>(),
        recordUnder<TestCertificate>("certificate"),
        record<TeacherAttemptSummary>(),
        listUnder<TeacherAttemptSummary>("results"),
        recordUnder<TeacherAttemptSummary>("attempt"),
        record<TeacherAttemptDetail>(),
        recordUnder<TeacherAttemptDetail>("attempt"),
        [](const Json::Object &json) {
            (void)Json::list(json, "faqs", [](const Json::Object &item) { return item; });
        },
        [](const Json::Object &json) {
            (void)userRoleFromWire(Json::optTextForm(json, "role"));
            (void)doubtStatusFromWire(Json::optTextForm(json, "status"));
            (void)payoutStatusFromWire(Json::optTextForm(json, "status"));
            (void)testStatusFromWire(Json::optTextForm(json, "status"));
        },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<Json::Object> reply = Json::parseObject(bytesOf(data, size));
    if (!reply)
        return 0;
    // Every reading gets the same object, whatever its shape, so a refusal by one does not keep
    // the next from running.
    for (const Reading &read : readings()) {
        // A fresh measure for each reading, begun after the parse, so a failed check points to one
        // reader.
        AllocationPeak peak;
        // Only RecordError counts as a refusal, and it must carry a text; any other exception
        // leaves this function and ends the run as a finding.
        try {
            read(*reply);
        } catch (const RecordError &error) {
            FUZZ_CHECK(!error.text().isEmpty());
        }
        // Checked after the catch, so a reader that refuses is held to the same limit as one that
        // succeeds.
        FUZZ_CHECK(peak.peak() <= allowedPeak(size));
    }
    return 0;
}
