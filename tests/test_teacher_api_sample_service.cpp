// Every teacher operation against the sample service, run in-process and
// signed in as the demo teacher: each is answered, and what a teacher saves
// shows on the next load. Rows run in order and share the service's state.

#include "config.h"
#include "sample_service_case.h"
#include "services/auth_api.h"
#include "services/teacher_api.h"
#include "teacher_api_test_support.h"
#include "test_support.h"
#include "utils/formatters.h"
#include "utils/json_fields.h"

#include "local_zone.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherTests;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// Identifiers handed from one row to the next.
struct Created
{
    // Filled by the create course row and then used by the update, chapter, lesson and curriculum
    // rows, so those rows can't be run on their own.
    QString course;
    QString chapter;
    QString lesson;
    QString test;
    QString question;
};

// The instance is a function-local static because the rows' lambdas refer to it after
// everyOperationIsAnswered_data() has returned; a local object there would be gone when they run.
Created &created()
{
    static Created ids;
    return ids;
}

// Rows join their figures into one line of text, and this gives the plain decimal form. Taking
// qsizetype lets list sizes and int counters both pass without narrowing.
QString n(qsizetype value)
{
    return QString::number(value);
}

// The item at i; a missing one fails the row instead of reading past the end.
template<typename T>
const T &item(const QList<T> &items, qsizetype i)
{
    // QList::at() checks its index only through an assertion, which release builds drop, so the
    // bound is tested here in each build. Negative indexes aren't tested; callers pass constants
    // from 0 up.
    if (i >= items.size())
        throw std::out_of_range("no such item in the reply");
    return items.at(i);
}

// Counts the lessons actually present in the sections and doesn't rely on the course's own
// totalLessons, so the delete lesson row sees whether the item itself has gone. An empty course
// gives 0.
int lessonCount(const Course &course)
{
    int count = 0;
    for (const CourseSectionModel &section : course.sections)
        count += int(section.lessons.size());
    return count;
}

// Status is the one part that varies: the create row passes draft and the update row passes
// published, with the other fields sent unchanged.
TestDraft testDraft(const QString &status)
{
    TestDraft test;
    test.title = u"Waves Quick Check"_s;
    // Links the test to an existing course by number. The create test row expects that course's
    // title back although the draft never carries it, so the service must look it up.
    test.courseId = 301;
    test.subject = u"Physics"_s;
    test.chapter = u"Waves"_s;
    test.testType = u"mcq"_s;
    test.totalMarks = 8;
    test.passingMarks = 4;
    test.durationMinutes = 10;
    test.hasNegativeMarking = false;
    test.negativeMarkingPerQuestion = 0;
    test.status = status;
    test.oneAttemptOnly = true;
    test.showResultImmediately = true;
    test.instructions = u"Two questions, no negative marking."_s;
    return test;
}

// The index counts from zero, so 2 picks "340 m/s" and 0 picks "30 m/s". The update question row
// passes 0 just to have a different value to read back.
TestQuestionDraft questionDraft(int correctIndex)
{
    TestQuestionDraft question;
    question.questionText = u"The speed of sound in air is about"_s;
    question.options = {u"30 m/s"_s, u"3000 m/s"_s, u"340 m/s"_s, u"3 x 10^8 m/s"_s};
    question.correctIndex = correctIndex;
    question.marks = 4;
    question.explanation = u"About 340 m/s at room temperature."_s;
    return question;
}

// Fields not set here keep the draft's defaults. An empty title is allowed through on purpose,
// since one row needs the service to refuse it.
CourseDraft courseDraft(const QString &title, const QString &price)
{
    CourseDraft course;
    course.title = title;
    course.price = price;
    course.level = u"Beginner"_s;
    course.language = u"English"_s;
    return course;
}

// Both lesson rows send a full set of values, so the update replaces title, link, type, minutes
// and demo flag together.
LessonDraft lessonDraft(const QString &title, const QString &videoUrl, const QString &videoType, int minutes,
                        bool isDemo)
{
    LessonDraft lesson;
    lesson.title = title;
    lesson.videoUrl = videoUrl;
    lesson.videoType = videoType;
    lesson.durationMinutes = minutes;
    lesson.isDemo = isDemo;
    return lesson;
}

// The method is bank whatever the arguments are. Four empty strings therefore make a bank payout
// with no account, which is what the refusal row sends.
PayoutDetailsUpdate bankPayout(const QString &bankName, const QString &account, const QString &ifsc,
                               const QString &holder)
{
    PayoutDetailsUpdate details;
    details.payoutMethod = u"bank"_s;
    details.bankName = bankName;
    details.bankAccountNumber = account;
    details.bankIfsc = ifsc;
    details.bankAccountHolder = holder;
    return details;
}

// Several values differ on purpose from what the profile row reads just before: 13 years against
// 12, mobile numbers shown instead of masked, and upi instead of bank. If they matched, a save
// that did nothing would still pass.
TeacherProfileUpdate profileUpdate()
{
    TeacherProfileUpdate update;
    update.name = u"Dr. Meera Iyer"_s;
    update.email = Config::demoTeacherEmail();
    update.qualification = u"Ph.D. in Physics"_s;
    update.subjectSpecialization = u"Physics and Mathematics"_s;
    update.experienceYears = 13;
    update.bio = u"Physics from pictures first."_s;
    update.address = u"14, 3rd Cross, Jayanagar"_s;
    update.city = u"Bengaluru"_s;
    update.state = u"Karnataka"_s;
    update.pinCode = u"560011"_s;
    update.maskStudentMobile = false;
    update.payoutMethod = u"upi"_s;
    update.upiId = u"meera.iyer@okaxis"_s;
    update.photo = PickedFile{u"avatar"_s, u"meera.png"_s, QByteArray("PNG")};
    update.cv = PickedFile{u"cv"_s, u"meera-cv.pdf"_s, QByteArray("%PDF")};
    return update;
}

} // namespace

// The base class gets the demo teacher as its user, and the slots below then work on one signed-in
// session. Slots run in declaration order, so the session check at the end meets the state left by
// the table's rows.
class TestTeacherApiSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestTeacherApiSampleService()
        : SampleServiceCase(SampleUser::demoTeacher)
    {
    }

private Q_SLOTS:
    // This slot hides the base class's slot of the same name, so the base version has to be called
    // by hand, and first, because user() is read straight after. When initTestCase() fails, Qt
    // Test skips the test functions.
    void initTestCase()
    {
        SampleServiceCase::initTestCase();
        QVERIFY(user().role == UserRole::teacher);
    }

    // Qt Test builds the whole table before it runs the first row. The lambdas only describe work
    // here; identifiers are read from ids when a row runs, by which time earlier rows have filled
    // them. Moving, removing or filtering rows can therefore break later ones.
    void everyOperationIsAnswered_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("expected");
        Created &ids = created();

        // The payout method is still upi at this point. A later row switches it to bank, so this
        // row has to stay ahead of it.
        QTest::newRow("dashboard") << Operation([] {
            const TeacherDashboardData d = await(TeacherApi::dashboard());
            return n(d.courses.size()) + u'|' + n(d.months.size()) + u'|' + n(d.lessonActivity.size()) + u'|'
                + (d.teacherEarnings > 0 ? u"earning"_s : u"none"_s) + u'|' + d.payoutDetails.payoutMethod;
        }) << u"2|8|8|earning|upi"_s;
        // The three states add up to the list: 2 published, 1 pending and 1 draft make 4. It runs
        // before a course is created, which would raise the total.
        QTest::newRow("course list with counts") << Operation([] {
            const TeacherCoursesPayload p = await(TeacherApi::coursesPayload());
            return n(p.courses.size()) + u'|' + n(p.publishedCourses) + u'|' + n(p.pendingCourses) + u'|'
                + n(p.draftCourses) + u'|' + num(p.teacherPayoutPercentage);
        }) << u"4|2|1|1|80"_s;
        QTest::newRow("course search") << Operation([] {
            return n(await(TeacherApi::coursesPayload(u"physics"_s, u"all"_s)).courses.size());
        }) << u"2"_s;
        // Looks at the first match only. If the filter returned nothing, item() would throw and
        // the row would fail instead of comparing an empty string.
        QTest::newRow("course status filter") << Operation([] {
            return item(await(TeacherApi::coursesPayload({}, u"draft"_s)).courses, 0).status;
        }) << u"draft"_s;
        QTest::newRow("courses") << Operation([] { return n(await(TeacherApi::courses()).size()); }) << u"4"_s;
        // A new course comes back as pending_approval, not published. The thumbnail's address
        // isn't fixed, so an http link is reduced to the word thumbnail; any other value is
        // printed as it is, which puts the wrong address in the failure message.
        QTest::newRow("create course") << Operation([&ids] {
            CourseDraft draft = courseDraft(u"Optics"_s, u"1299"_s);
            draft.mediumId = u"2"_s;
            draft.learningNodeId = u"11"_s;
            draft.thumbnail = PickedFile{u"thumbnail_file"_s, u"optics cover.png"_s, QByteArray("PNG")};
            const Course course = await(TeacherApi::createCourse(draft));
            ids.course = course.id;
            return course.title + u'|' + course.status + u'|'
                + (course.thumbnailUrl.startsWith(u"http"_s) ? u"thumbnail"_s : course.thumbnailUrl);
        }) << u"Optics|pending_approval|thumbnail"_s;
        // Here the failure is the expected answer, so the inner failureKind() turns it into text.
        // The outer call in everyOperationIsAnswered() then sees a normal return and reports none.
        QTest::newRow("create course without a title") << Operation([] {
            return failureKind([] { await(TeacherApi::createCourse(courseDraft({}, u"10"_s))); });
        }) << u"api: The title field is required."_s;
        // Sends the complete draft again with a changed title, using the identifier stored by the
        // create row.
        QTest::newRow("update course") << Operation([&ids] {
            return await(TeacherApi::updateCourse(ids.course, courseDraft(u"Optics and Waves"_s, u"1299"_s))).title;
        }) << u"Optics and Waves"_s;
        QTest::newRow("curriculum") << Operation([] {
            const Course course = await(TeacherApi::curriculum(u"301"_s));
            return n(course.sections.size()) + u'|' + n(lessonCount(course)) + u'|'
                + (item(item(course.sections, 0).lessons, 0).isDemo ? u"demo"_s : u"paid"_s);
        }) << u"3|6|demo"_s;
        // The created chapter's identifier is taken from a fresh load of the curriculum, which
        // also proves that the chapter was stored. Index 0 is right because the new course had no
        // chapters before.
        QTest::newRow("create chapter") << Operation([&ids] {
            await(TeacherApi::createSection(ids.course, u"Ray Optics"_s, u"Reflection and refraction"_s));
            const Course course = await(TeacherApi::curriculum(ids.course));
            ids.chapter = item(course.sections, 0).id;
            return item(course.sections, 0).title;
        }) << u"Ray Optics"_s;
        // Needs both the course and the chapter from earlier rows. The answer combines the
        // lesson's own 18 minutes with the course's totalLessons of 1, so the total must follow
        // the insertion.
        QTest::newRow("create lesson") << Operation([&ids] {
            await(TeacherApi::createLesson(ids.course, ids.chapter,
                                           lessonDraft(u"Laws of Reflection"_s, u"https://www.youtube.com/watch?v=abc"_s,
                                                       u"youtube"_s, 18, true)));
            const Course course = await(TeacherApi::curriculum(ids.course));
            const CourseLesson lesson = item(item(course.sections, 0).lessons, 0);
            ids.lesson = lesson.id;
            return lesson.title + u'|' + n(lesson.durationMinutes) + u'|' + n(course.totalLessons);
        }) << u"Laws of Reflection|18|1"_s;
        QTest::newRow("update lesson") << Operation([&ids] {
            await(TeacherApi::updateLesson(
                ids.lesson, lessonDraft(u"Reflection at Plane Mirrors"_s, u"https://vimeo.com/1"_s, u"vimeo"_s, 20, false)));
            // The lesson is copied because item() returns a reference into the reply, and that
            // reply is a temporary that ends with this statement. Binding a reference here would
            // leave it dangling on the next line.
            const CourseLesson lesson =
                item(item(await(TeacherApi::curriculum(ids.course)).sections, 0).lessons, 0);
            return lesson.title + u'|' + lesson.videoType;
        }) << u"Reflection at Plane Mirrors|vimeo"_s;
        // The course held a single lesson, so removing it must bring the count from 1 to 0.
        QTest::newRow("delete lesson") << Operation([&ids] {
            await(TeacherApi::deleteLesson(ids.lesson));
            return n(lessonCount(await(TeacherApi::curriculum(ids.course))));
        }) << u"0"_s;

        // 2 published and 1 draft make the 3 tests. The 5 courses are the 4 listed earlier plus
        // the one created above, so this figure depends on that row having run.
        QTest::newRow("test list") << Operation([] {
            const TeacherTestsPayload p = await(TeacherApi::testsPayload(u"all"_s, {}, u"all"_s));
            return n(p.tests.size()) + u'|' + n(p.publishedCount) + u'|' + n(p.draftCount) + u'|'
                + n(p.totalAttemptsCount) + u'|' + n(p.courses.size());
        }) << u"3|2|1|4|5"_s;
        // The search text is lower case while the title starts with a capital, so matching must
        // ignore case. Course, text and tab are applied together.
        QTest::newRow("test filters") << Operation([] {
            return item(await(TeacherApi::testsPayload(u"301"_s, u"kinematics"_s, u"published"_s)).tests, 0).title;
        }) << u"Kinematics Chapter Test"_s;
        QTest::newRow("create test") << Operation([&ids] {
            const TestModel test = await(TeacherApi::createTest(testDraft(u"draft"_s)));
            ids.test = test.id;
            return test.title + u'|' + test.courseTitle;
        }) << u"Waves Quick Check|Class 12 Physics: Mechanics to Modern Physics"_s;
        // The draft says published but the test comes back as running, because the status read
        // from the reply is a different set of values from the one the form sends. Enum values are
        // compared as numbers.
        QTest::newRow("update test") << Operation([&ids] {
            return n(int(await(TeacherApi::updateTest(ids.test, testDraft(u"published"_s))).status));
        }) << n(int(TestStatus::running));
        // Flips the state left by the row above, from running back to draft. The reply's record is
        // optional, and value() throws if it is absent, which fails the row.
        QTest::newRow("toggle publish") << Operation([&ids] {
            return n(int(await(TeacherApi::togglePublish(ids.test)).value().status));
        }) << n(int(TestStatus::draft));
        // Adding returns nothing used here, so the questions are loaded again to get the
        // identifier. Checking both index 2 and the text at option 2 shows that the options kept
        // their order.
        QTest::newRow("add question") << Operation([&ids] {
            await(TeacherApi::addQuestion(ids.test, questionDraft(2)));
            const QList<TestQuestionModel> questions = await(TeacherApi::testQuestions(ids.test));
            ids.question = item(questions, 0).id;
            return n(questions.size()) + u'|' + n(item(questions, 0).correctIndex) + u'|'
                + item(item(questions, 0).options, 2);
        }) << u"1|2|340 m/s"_s;
        QTest::newRow("update question") << Operation([&ids] {
            await(TeacherApi::updateQuestion(ids.test, ids.question, questionDraft(0)));
            return n(item(await(TeacherApi::testQuestions(ids.test)), 0).correctIndex);
        }) << u"0"_s;
        QTest::newRow("delete question") << Operation([&ids] {
            await(TeacherApi::deleteQuestion(ids.test, ids.question));
            return n(await(TeacherApi::testQuestions(ids.test)).size());
        }) << u"0"_s;
        // The count returns to the 3 seen before the create test row, so later rows meet the
        // original set of tests.
        QTest::newRow("delete test") << Operation([&ids] {
            await(TeacherApi::deleteTest(ids.test));
            return n(await(TeacherApi::testsPayload(u"all"_s, {}, u"all"_s)).tests.size());
        }) << u"3"_s;
        // Both attempts must still be held here. The next row releases them, so swapping the two
        // would change this answer.
        QTest::newRow("results of a test") << Operation([] {
            QStringList out;
            for (const TeacherAttemptSummary &a : await(TeacherApi::testResults(u"501"_s)))
                out << a.studentName + u':' + (a.isApproved ? u"released"_s : u"held"_s);
            return out.join(u',');
        }) << u"Aarav Sharma:held,Rohan Mehta:held"_s;
        // The result counts newly released attempts, not the attempts of the test: the first call
        // releases 2 and the second finds 0 left. The first call has its own statement so that it
        // has finished before the second starts.
        QTest::newRow("release all") << Operation([] {
            const int first = await(TeacherApi::bulkApprove(u"501"_s));
            return n(first) + u'|' + n(await(TeacherApi::bulkApprove(u"501"_s)));
        }) << u"2|0"_s;
        // The two filters split the full list: 3 passed and 1 failed make 4.
        QTest::newRow("all results") << Operation([] {
            return n(await(TeacherApi::allResults()).size()) + u'|'
                + n(await(TeacherApi::allResults(u"pass"_s)).size()) + u'|'
                + n(await(TeacherApi::allResults(u"fail"_s)).size());
        }) << u"4|3|1"_s;
        // The third answer was left blank, which reads as a selected index of -1 and not as option
        // 0.
        QTest::newRow("attempt review") << Operation([] {
            const TeacherAttemptDetail d = await(TeacherApi::attemptDetail(u"7002"_s));
            return n(d.answers.size()) + u'|' + n(item(d.answers, 2).selectedIndex) + u'|'
                + n(d.timeTakenSeconds);
        }) << u"3|-1|1725"_s;
        // The call flips the current state, so held means that the attempt was released when the
        // row began. The feedback is read from a second load to show that it was stored and not
        // merely echoed.
        QTest::newRow("toggle approval with feedback") << Operation([] {
            const TeacherAttemptSummary a = await(TeacherApi::toggleApproval(u"7002"_s, u"Revise the graphs."_s)).value();
            return (a.isApproved ? u"released|"_s : u"held|"_s)
                + opt(await(TeacherApi::attemptDetail(u"7002"_s)).teacherFeedback);
        }) << u"held|Revise the graphs."_s;

        QTest::newRow("roster") << Operation([] {
            const TeacherStudentsPayload p = await(TeacherApi::studentsPayload(u"all"_s, {}, u"all"_s));
            return n(p.students.size()) + u'|' + n(p.totalStudents) + u'|' + n(p.activeEnrollments) + u'|'
                + n(p.coursesCount);
        }) << u"7|7|5|5"_s;
        // The padded, lower-case search must still find Sneha Kulkarni, so spaces at the ends and
        // letter case don't count.
        QTest::newRow("roster filters") << Operation([] {
            return n(await(TeacherApi::studentsPayload(u"302"_s, {}, u"active"_s)).students.size()) + u'|'
                + item(await(TeacherApi::studentsPayload(u"all"_s, u" sneha "_s, u"all"_s)).students, 0).name;
        }) << u"3|Sneha Kulkarni"_s;
        QTest::newRow("doubts") << Operation([] { return n(await(TeacherApi::doubts()).size()); }) << u"3"_s;
        // One reply is enough to change the status: the doubt comes back as answered, and the
        // reply is marked with the teacher role.
        QTest::newRow("reply to a doubt") << Operation([] {
            const Doubt doubt = await(TeacherApi::replyDoubt(u"801"_s, u"Take the man's frame of reference."_s)).value();
            return n(doubt.replies.size()) + u'|' + item(doubt.replies, 0).senderRole + u'|'
                + (doubt.status == DoubtStatus::answered ? u"answered"_s : u"open"_s);
        }) << u"1|teacher|answered"_s;
        QTest::newRow("messages") << Operation([] {
            const TeacherMessengerData m = await(TeacherApi::messengerData());
            return n(m.adminMessages.size()) + u'|' + n(m.studentDoubts.size()) + u'|' + n(m.unreadAdminCount)
                + u'|' + n(m.totalConversations) + u'|' + n(await(TeacherApi::messengerData(u"302"_s)).studentDoubts.size());
        }) << u"4|3|2|4|1"_s;
        // The row above saw 4 desk messages with 2 unread. Sending one makes 5, and marking them
        // read brings unread to 0. The newest message must come last in the list for the role
        // check to hold.
        QTest::newRow("message to the desk, then mark read") << Operation([] {
            await(TeacherApi::sendMessage(u"Payout date"_s, u"When is the next payout?"_s));
            await(TeacherApi::markAdminMessagesRead());
            const TeacherMessengerData m = await(TeacherApi::messengerData());
            return n(m.adminMessages.size()) + u'|' + n(m.unreadAdminCount) + u'|'
                + m.adminMessages.last().senderRole;
        }) << u"5|0|teacher"_s;
        // 5 paid and 3 pending make the 8 earnings. The 5 courses again include the one created by
        // this table.
        QTest::newRow("earnings") << Operation([] {
            const TeacherEarningsData e = await(TeacherApi::earnings({}, {}, u"all"_s));
            return n(e.earnings.size()) + u'|' + n(e.paidCount) + u'|' + n(e.pendingCount) + u'|'
                + num(e.teacherSharePercentage) + u'|' + n(e.courses.size());
        }) << u"8|5|3|80|5"_s;
        QTest::newRow("earnings filters") << Operation([] {
            return n(await(TeacherApi::earnings(u"301"_s, {}, u"pending"_s)).earnings.size()) + u'|'
                + item(await(TeacherApi::earnings({}, u"Kabir Singh"_s, u"all"_s)).earnings, 0).orderRef;
        }) << u"1|ORD-2025-0902"_s;
        // Kept before the payout details row, while the saved payout method is still UPI, as the
        // expected destination shows.
        QTest::newRow("payout slip") << Operation([] {
            const TeacherPayoutSlip s = await(TeacherApi::payoutSlip(u"9001"_s));
            return s.slipNumber + u'|' + s.date + u'|' + num(s.netPayout) + u'|' + s.payoutDestination;
        }) << u"PS-9001|14 Feb 2025|1599.2|UPI: meera.iyer@okaxis"_s;
        // Saves a bank account and reads it back through the earnings reply, which carries the
        // payout details too. Later rows depend on this switch.
        QTest::newRow("payout details") << Operation([] {
            await(TeacherApi::updatePayoutDetails(
                bankPayout(u"Canara Bank"_s, u"110023456789"_s, u"CNRB0000123"_s, u"Meera Iyer"_s)));
            const PayoutDetails p = await(TeacherApi::earnings({}, {}, {})).payoutDetails;
            return p.payoutMethod + u'|' + opt(p.bankName);
        }) << u"bank|Canara Bank"_s;
        // The refused update must leave the saved account alone; the profile row that follows
        // still finds bank as the method.
        QTest::newRow("bank payout without an account") << Operation([] {
            return failureKind([] { await(TeacherApi::updatePayoutDetails(bankPayout({}, {}, {}, {}))); });
        }) << u"api: Enter the account number, IFSC code and account holder."_s;
        // An absent number of years would show as -1, which can't be confused with a real 0.
        QTest::newRow("profile") << Operation([] {
            const TeacherProfileDetail p = await(TeacherApi::profileDetail());
            return opt(p.qualification) + u'|' + n(p.experienceYears.value_or(-1)) + u'|' + p.payout.payoutMethod
                + u'|' + (p.maskStudentMobile ? u"masked"_s : u"shown"_s) + u'|' + num(p.teacherSharePercentage);
        }) << u"Ph.D. in Physics, IISc Bengaluru|12|bank|masked|80"_s;
        // The picture link must pass three checks: it is returned, it equals the link in the
        // reloaded profile, and it starts with http. Otherwise the returned value is printed. For
        // the CV only the end of the path is compared, since the service may choose what comes
        // before the file name.
        QTest::newRow("save profile") << Operation([] {
            const std::optional<QString> avatar = await(TeacherApi::updateProfile(profileUpdate()));
            const TeacherProfileDetail p = await(TeacherApi::profileDetail());
            return (avatar && *avatar == p.avatarUrl && avatar->startsWith(u"http"_s) ? u"picture"_s : opt(avatar))
                + u'|' + n(p.experienceYears.value_or(-1)) + u'|' + (p.maskStudentMobile ? u"masked"_s : u"shown"_s)
                + u'|' + p.payout.payoutMethod + u'|' + (p.cvPath.value_or(QString()).endsWith(u"meera-cv.pdf"_s) ? u"cv"_s : u"-"_s);
        }) << u"picture|13|shown|upi|cv"_s;
        // The first change succeeds and replaces the demo teacher's PIN in the shared state. The
        // second gives a wrong current PIN and must be refused. After this row the configured
        // password no longer matches.
        QTest::newRow("PIN change") << Operation([] {
            await(TeacherApi::changePassword(Config::demoTeacherPassword(), u"2468"_s));
            return failureKind([] { await(TeacherApi::changePassword(u"0000"_s, u"2468"_s)); });
        }) << u"api: The current PIN is incorrect."_s;

        // The course form's own request for its category list.
        QTest::newRow("learning nodes") << Operation([] {
            const Json::Object reply = await(ApiClient::instance().get(u"/learning-nodes"_s));
            return n(qsizetype(Json::array(reply, "nodes")->size()));
        }) << u"6"_s;
    }

    // The operation runs inside failureKind(), which turns a failure into text. That text is
    // compared first, so a failing row reports the error itself instead of an empty line that
    // doesn't match.
    void everyOperationIsAnswered()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, expected);
        QString line;
        const QString kind = failureKind([&] { line = operation(); });
        QCOMPARE(kind, u"none"_s);
        QCOMPARE(line, expected);
    }

    // Covers two different refusals: no session at all, and a valid session with the wrong role.
    void teacherRoutesNeedTheTeachersSession()
    {
        ApiClient &client = ApiClient::instance();
        // The token is kept for the end of the test instead of signing in again, because the PIN
        // change row has already replaced the configured PIN.
        const std::optional<QString> teacherToken = client.token();
        await(client.setToken(std::nullopt));
        QCOMPARE(failureKind([] { await(TeacherApi::dashboard()); }), u"api: Unauthenticated."_s);

        // Signing in as a student gives the client a new token, so the next call is recognised but
        // belongs to the wrong role.
        await(AuthApi::loginStudent(Config::demoStudentMobile(), Config::demoStudentPin()));
        QCOMPARE(failureKind([] { await(TeacherApi::doubts()); }), u"api: This area is for teachers only."_s);
        await(client.setToken(teacherToken));
    }
};

// The guiless form creates a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestTeacherApiSampleService)
#include "test_teacher_api_sample_service.moc"
