// The teacher facade's roster, doubt, message, earnings and profile operations
// against the fake service over real HTTP.

#include "services/teacher_api.h"
#include "teacher_api_test_support.h"
#include "test_support.h"
#include "utils/formatters.h"

#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherTests;

namespace {

// Joins the ids with commas. An empty list gives an empty string, which is why an expected line
// with no courses ends in a bare bar.
QString courseIds(const QList<CourseFilterOption> &courses)
{
    QStringList ids;
    for (const CourseFilterOption &course : courses)
        ids << course.id;
    return ids.join(u',');
}

// Flattens the roster into one line so a table row can compare the whole result as text: rows,
// total, active, course count, course ids. One active student at 0.45 with no courses gives
// "Ravi:active:0.45|1|1|0|". The counts come from the payload's own fields, not from the size of
// the list, so a wrong count shows up.
QString rosterLine(const TeacherStudentsPayload &p)
{
    QStringList rows;
    for (const StudentRosterEntry &row : p.students)
        rows << row.name + u':' + row.status + u':' + num(row.progress);
    return QStringList{rows.join(u','), QString::number(p.totalStudents), QString::number(p.activeEnrollments),
                       QString::number(p.coursesCount), courseIds(p.courses)}
        .join(u'|');
}

// Prints id:title pairs. A missing id leaves nothing before the colon, as in ":No id", so such an
// option stays visible in the expected text.
QString optionsLine(const QList<TeacherCourseOption> &options)
{
    QStringList out;
    for (const TeacherCourseOption &option : options)
        out << option.id + u':' + option.title;
    return out.join(u',');
}

// Lists are reduced to their sizes here, except the course options, which are spelled out. The
// field order must match the expected strings of both the request table and messengerReading_data;
// changing it means rewriting those rows.
QString messengerLine(const TeacherMessengerData &m)
{
    return QStringList{QString::number(m.adminMessages.size()), QString::number(m.studentDoubts.size()),
                       QString::number(m.unreadAdminCount),     QString::number(m.totalConversations),
                       QString::number(m.answeredDoubts),       QString::number(m.totalUnreadCount),
                       optionsLine(m.courses)}
        .join(u'|');
}

// Joined with slashes because earningsLine places the result inside its own bar-separated line. An
// optional field that is unset prints as a dash, so a payout with only the default method reads
// "upi/-/-/-/-/-".
QString payoutLine(const PayoutDetails &p)
{
    return QStringList{p.payoutMethod, opt(p.upiId), opt(p.bankName), opt(p.bankAccountNumber),
                       opt(p.bankIfsc), opt(p.bankAccountHolder)}
        .join(u'/');
}

// Puts the sales last because their number varies; the twelve parts before them keep fixed places.
// Only the id and the teacher's amount of a sale are printed, so other sale fields affect these
// tests only by making the read fail.
QString earningsLine(const TeacherEarningsData &e)
{
    QStringList sales;
    for (const PaymentModel &sale : e.earnings)
        sales << sale.id + u':' + num(sale.teacherAmount);
    return QStringList{num(e.totalEarned),
                       num(e.paidOut),
                       num(e.pendingPayout),
                       num(e.totalGrossSales),
                       num(e.adminEarnings),
                       num(e.teacherSharePercentage),
                       num(e.adminCommissionPercentage),
                       QString::number(e.totalCount),
                       QString::number(e.pendingCount),
                       QString::number(e.paidCount),
                       optionsLine(e.courses),
                       payoutLine(e.payoutDetails),
                       sales.join(u',')}
        .join(u'|');
}

// The text fields go in without opt, so an empty one leaves two bars together: a null transaction
// reference gives "412||14 Feb 2025".
QString slipLine(const TeacherPayoutSlip &s)
{
    return QStringList{s.slipNumber,  s.orderNumber,      s.transactionRef,         s.date,
                       s.teacherName, s.studentName,      s.courseTitle,            num(s.grossAmount),
                       num(s.platformCommission), num(s.netPayout), s.payoutDestination}
        .join(u'|');
}

// Nineteen parts in a fixed order. Unset optionals print as a dash, while the picture address is a
// plain string and prints as nothing, hence the "-||shown" in the middle of the defaults. The
// years are dereferenced only after the check that they are set.
QString profileLine(const TeacherProfileDetail &p)
{
    return QStringList{opt(p.qualification),
                       opt(p.subjectSpecialization),
                       p.experienceYears ? QString::number(*p.experienceYears) : u"-"_s,
                       opt(p.bio),
                       opt(p.address),
                       opt(p.city),
                       opt(p.state),
                       opt(p.pinCode),
                       opt(p.cvPath),
                       p.avatarUrl,
                       p.maskStudentMobile ? u"masked"_s : u"shown"_s,
                       p.payout.payoutMethod,
                       opt(p.payout.upiId),
                       opt(p.payout.bankName),
                       opt(p.payout.bankAccountNumber),
                       opt(p.payout.bankIfsc),
                       opt(p.payout.bankAccountHolder),
                       num(p.adminCommissionPercentage),
                       num(p.teacherSharePercentage)}
        .join(u'|');
}

// Prints the number of replies, not their text, so a row can tell that the reply list was read
// without repeating its messages.
QString doubtLine(const Doubt &d)
{
    return d.id + u':' + d.studentName + u':' + QString::number(d.replies.size());
}

// Adapts a call with no result to the request table, whose operations return text. The word is
// returned only once the action has finished; an exception from the action leaves the lambda
// before that. The action is captured by value because the row runs after the table function has
// returned.
Operation done(std::function<void()> action)
{
    return [action] {
        action();
        return u"done"_s;
    };
}

// A save with its text fields filled and no photo or CV; tests add files or clear fields on their
// own copy. The part counts and positions checked in the profile save tests depend on what is set
// here.
TeacherProfileUpdate fullUpdate()
{
    TeacherProfileUpdate update;
    update.name = u"Dr. Meera Iyer"_s;
    update.email = u"meera@example.com"_s;
    update.qualification = u"Ph.D."_s;
    update.subjectSpecialization = u"Physics"_s;
    update.experienceYears = 12;
    update.bio = u"Twelve years of teaching."_s;
    update.address = u"14, 3rd Cross"_s;
    update.city = u"Bengaluru"_s;
    update.state = u"Karnataka"_s;
    update.pinCode = u"560011"_s;
    update.maskStudentMobile = true;
    update.payoutMethod = u"bank"_s;
    // Set but empty on purpose: the save test expects the upi_id part to be sent with an empty
    // body, not left out.
    update.upiId = u""_s;
    update.bankName = u"State Bank of India"_s;
    update.bankAccountNumber = u"30214567891"_s;
    update.bankIfsc = u"SBIN0001234"_s;
    update.bankAccountHolder = u"Meera Iyer"_s;
    return update;
}

// A reply that never comes: the client's deadline passes as the request
// arrives, whichever of the desk's message routes it went to.
StubReply neverAnswered()
{
    StubReply reply = StubReply::json(200, QByteArray("{}"));
    // The reply is held back, so its status and body do not decide the outcome; the expired
    // deadline does.
    reply.held = true;
    reply.onArrival = [] {
        // One stub serves both the mark-read call and the sendMessage call of
        // markReadSwallowsFailures, and the callback is not told which route was hit, so it
        // expires both paths.
        for (const QString &path : {u"/teacher/messages/mark-read"_s, u"/teacher/messages/reply"_s})
            ApiClient::instance().expireDeadlinesForTesting(path);
    };
    return reply;
}

// Keeps the order in which the parts were recorded, since the save test compares the order as well
// as the names.
QStringList partNames(const QList<RecordedPart> &parts)
{
    QStringList names;
    for (const RecordedPart &part : parts)
        names << QString::fromUtf8(part.name);
    return names;
}

} // namespace

// Lets StubReply be a QTest data column, as markReadSwallowsFailures_data needs. The macro has to
// stand outside the anonymous namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(StubReply)

class TestTeacherApiAccount : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token given here is the one requests() expects back in the Bearer header, so the two
    // strings must change together.
    TestTeacherApiAccount()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // One row per call: operation, method, path, query, request body, service reply and the
    // expected flattened result. Building the table sends nothing; each operation runs later in
    // requests(). Thus a row pins both what the facade sends and how it reads the answer.
    void requests_data()
    {
        addRequestColumns();
        // Serves in two columns: as the request body of the GET rows, and as an empty reply for
        // calls that return nothing, which must accept it.
        const QByteArray none;

        // The filters are taken by value and copied into the operation, because it runs long after
        // this lambda's arguments are gone.
        const auto students = [](QString course, QString search, QString status) {
            return Operation([=] { return rosterLine(await(TeacherApi::studentsPayload(course, search, status))); });
        };
        // Has no stats, so the expected counts are worked out from the list: one student, one
        // active, no courses.
        const QByteArray rosterReply = R"({"students":[{"name":"Ravi","status":"active","progress":0.45}]})";
        // The course "all" means no filter and is left out of the query, and the blanks around the
        // search text are removed before it is sent.
        QTest::newRow("students: trimmed search, course all")
            << students(u"all"_s, u"  ravi "_s, u"active"_s) << QByteArray("GET") << u"/teacher/students"_s
            << u"search=ravi&status=active"_s << none << rosterReply << u"Ravi:active:0.45|1|1|0|"_s;
        // A space becomes a plus sign here, unlike in the message and earnings queries. The reply
        // holds an active student although "expired" was asked for, and it is still returned: the
        // facade leaves filtering to the service.
        QTest::newRow("students: every filter, form-encoded, in order")
            << students(u"7"_s, u"anita rao"_s, u"expired"_s) << QByteArray("GET") << u"/teacher/students"_s
            << u"search=anita+rao&course_id=7&status=expired"_s << none << rosterReply << u"Ravi:active:0.45|1|1|0|"_s;
        // Empty strings and the status "all" add nothing to the query. An empty object is a valid
        // reply and reads as an empty roster.
        QTest::newRow("students without filters")
            << students(u""_s, u""_s, u"all"_s) << QByteArray("GET") << u"/teacher/students"_s << QString() << none
            << QByteArray("{}") << u"|0|0|0|"_s;

        // Numeric ids come back as text, and a doubt without a replies list reads as one with no
        // replies.
        QTest::newRow("doubts")
            << Operation([] {
                   QStringList out;
                   for (const Doubt &doubt : await(TeacherApi::doubts()))
                       out << doubtLine(doubt);
                   return out.join(u',');
               })
            << QByteArray("GET") << u"/teacher/doubts"_s << QString() << none
            << QByteArray(R"({"doubts":[{"id":801,"student_name":"Rohan"},{"id":802,"student_name":"Sneha",
                "replies":[{"message":"Hi"}]}]})")
            << u"801:Rohan:0,802:Sneha:1"_s;
        // The id goes into the path and only the message into the body. The call returns an
        // optional, and value() throws if it is empty, so this row also demands that the doubt was
        // read.
        QTest::newRow("reply to a doubt")
            << Operation([] { return doubtLine(await(TeacherApi::replyDoubt(u"801"_s, u"Use v = u + at"_s)).value()); })
            << QByteArray("POST") << u"/teacher/doubts/801/reply"_s << QString()
            << QByteArray(R"({"message":"Use v = u + at"})")
            << QByteArray(R"({"doubt":{"id":801,"student_name":"Rohan","replies":[{"message":"Q"},{"message":"A"}]}})")
            << u"801:Rohan:2"_s;

        // Takes an optional so that rows can tell an unset course from an empty one; both turn out
        // to send no query.
        const auto messages = [](std::optional<QString> course) {
            return Operation([=] { return messengerLine(await(TeacherApi::messengerData(course))); });
        };
        // An empty reply still gives one conversation, because the conversation with the desk is
        // counted beside the doubts.
        QTest::newRow("messages for all courses")
            << messages(std::nullopt) << QByteArray("GET") << u"/teacher/messages"_s << QString() << none
            << QByteArray("{}") << u"0|0|0|1|0|0|"_s;
        QTest::newRow("messages of one course")
            << messages(u"4"_s) << QByteArray("GET") << u"/teacher/messages"_s << u"course_id=4"_s << none
            << QByteArray("{}") << u"0|0|0|1|0|0|"_s;
        QTest::newRow("messages with an empty course")
            << messages(u""_s) << QByteArray("GET") << u"/teacher/messages"_s << QString() << none
            << QByteArray("{}") << u"0|0|0|1|0|0|"_s;
        // The ampersand must be encoded, or the service would read "c" as a separate parameter.
        // The space becomes %20, not a plus sign.
        QTest::newRow("messages: course percent-encoded")
            << messages(u"a b&c"_s) << QByteArray("GET") << u"/teacher/messages"_s << u"course_id=a%20b%26c"_s
            << none << QByteArray("{}") << u"0|0|0|1|0|0|"_s;
        QTest::newRow("message to the desk")
            << done([] { await(TeacherApi::sendMessage(u"Payout"_s, u"When is the next one?"_s)); })
            << QByteArray("POST") << u"/teacher/messages/reply"_s << QString()
            << QByteArray(R"({"subject":"Payout","message":"When is the next one?"})") << none << u"done"_s;
        // The request has no data to send, yet its body must be an empty JSON object and not an
        // empty body.
        QTest::newRow("mark desk messages read posts {}")
            << done([] { await(TeacherApi::markAdminMessagesRead()); }) << QByteArray("POST")
            << u"/teacher/messages/mark-read"_s << QString() << QByteArray("{}") << none << u"done"_s;

        const auto earnings = [](std::optional<QString> course, QString search, QString status) {
            return Operation([=] { return earningsLine(await(TeacherApi::earnings(course, search, status))); });
        };
        const QByteArray earningsReply = R"({"stats":{}})";
        // What a reply with empty stats reads as: zero sums and counts, a share of 80 against a
        // commission of 20, no courses, the "upi" method without details, and no sales.
        const QString earningsDefaults = u"0|0|0|0|0|80|20|0|0|0||upi/-/-/-/-/-|"_s;
        // The status comes before the search in the query, the reverse of the roster call's order.
        QTest::newRow("earnings: status and search, percent-encoded")
            << earnings(std::nullopt, u"order 12"_s, u"pending"_s) << QByteArray("GET") << u"/teacher/earnings"_s
            << u"payout_status=pending&search=order%2012"_s << none << earningsReply << earningsDefaults;
        QTest::newRow("earnings of one course")
            << earnings(u"7"_s, u""_s, u"all"_s) << QByteArray("GET") << u"/teacher/earnings"_s << u"course_id=7"_s
            << none << earningsReply << earningsDefaults;
        // Differs from the roster call in two ways: the course "all" is passed on as a value, and
        // the blanks around the search stay, so " x " becomes %20x%20. For the status, by
        // contrast, "all" is dropped, as the row above shows.
        QTest::newRow("earnings: course all is sent; search not trimmed")
            << earnings(u"all"_s, u" x "_s, u"paid"_s) << QByteArray("GET") << u"/teacher/earnings"_s
            << u"course_id=all&payout_status=paid&search=%20x%20"_s << none << earningsReply << earningsDefaults;
        QTest::newRow("earnings without filters")
            << earnings(u""_s, u""_s, u""_s) << QByteArray("GET") << u"/teacher/earnings"_s << QString() << none
            << earningsReply << earningsDefaults;

        // Text fields of the slip accept other JSON values: the number 412 becomes "412", true
        // becomes "true" and null becomes an empty string. The amounts are read as numbers.
        QTest::newRow("payout slip")
            << Operation([] { return slipLine(await(TeacherApi::payoutSlip(u"9001"_s))); }) << QByteArray("GET")
            << u"/teacher/earnings/payments/9001/payout-slip"_s << QString() << none
            << QByteArray(R"({"payout_slip":{"slip_number":"PS-9001","order_number":412,"transaction_ref":null,
                "date":"14 Feb 2025","teacher_name":"Meera","student_name":"Aarav","course_title":"Physics",
                "gross_amount":1999,"platform_commission":399.8,"net_payout":1599.2,"payout_destination":true}})")
            << u"PS-9001|412||14 Feb 2025|Meera|Aarav|Physics|1999|399.8|1599.2|true"_s;
        // The UPI id is not set here but is still expected in the body as an empty string. The two
        // raw literals are joined into one JSON text by the compiler.
        QTest::newRow("payout details, in the given order")
            << done([] {
                   PayoutDetailsUpdate details;
                   details.payoutMethod = u"bank"_s;
                   details.bankName = u"SBI"_s;
                   details.bankAccountNumber = u"30214567891"_s;
                   details.bankIfsc = u"SBIN0001234"_s;
                   details.bankAccountHolder = u"Meera Iyer"_s;
                   await(TeacherApi::updatePayoutDetails(details));
               })
            << QByteArray("POST") << u"/teacher/earnings/payout-details"_s << QString()
            << QByteArray(R"({"payout_method":"bank","upi_id":"","bank_name":"SBI","bank_account_number":"30214567891",)"
                          R"("bank_ifsc":"SBIN0001234","bank_account_holder":"Meera Iyer"})")
            << none << u"done"_s;

        // Two nulls are read differently: the UPI id stays unset and prints as a dash, while the
        // picture address becomes an empty string.
        QTest::newRow("profile")
            << Operation([] { return profileLine(await(TeacherApi::profileDetail())); }) << QByteArray("GET")
            << u"/teacher/profile"_s << QString() << none
            << QByteArray(R"({"qualification":"Ph.D.","subject_specialization":"Physics","experience_years":12,
                "bio":"Hi","address":"14","city":"Bengaluru","state":"Karnataka","pin_code":"560011",
                "cv_path":"/cv.pdf","mask_student_mobile":true,"payout_method":"bank","upi_id":null,
                "bank_name":"SBI","bank_account_number":"302","bank_ifsc":"SBIN","bank_account_holder":"Meera",
                "admin_commission_percentage":20,"teacher_share_percentage":80,"user":{"avatar_url":null}})")
            << u"Ph.D.|Physics|12|Hi|14|Bengaluru|Karnataka|560011|/cv.pdf||masked|bank|-|SBI|302|SBIN|Meera|20|80"_s;
        // The caller gives the new PIN once; the facade repeats it as the confirmation.
        QTest::newRow("PIN change confirms the new PIN")
            << done([] { await(TeacherApi::changePassword(u"580937"_s, u"1234"_s)); }) << QByteArray("POST")
            << u"/teacher/change-password"_s << QString()
            << QByteArray(R"({"current_pin":"580937","new_pin":"1234","new_pin_confirmation":"1234"})") << none
            << u"done"_s;
    }

    void requests()
    {
        checkRequestRow(*service, "Bearer teacher-token");
    }

    // Each row gives a reply and the line it must read as, or "fail" if the reply must be
    // rejected. In the first row three students are counted, but only the one whose status is
    // exactly "active"; "Active" is kept as text and not counted, giving 3 and 1.
    void rosterReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // rows|total|active|courses count|course ids
        QTest::newRow("counted when stats is absent; letter case counts")
            << QByteArray(R"({"students":[{"name":"A","status":"active"},{"name":"B","status":"expired"},
                {"name":"C","status":"Active"}],"courses":[{"id":301},{"id":302}]})")
            << u"A:active:0,B:expired:0,C:Active:0|3|1|2|301,302"_s;
        QTest::newRow("an absent status reads as active")
            << QByteArray(R"({"students":[{"name":"A"}]})") << u"A:active:0|1|1|0|"_s;
        // The service's counts win over the list: 40.9 is cut to 40, and zero active stays zero
        // although the one student reads as active. Only an absent count is worked out from the
        // rows.
        QTest::newRow("given counts are kept, fractions dropped")
            << QByteArray(R"({"students":[{"name":"A"}],"stats":{"total_students":40.9,"active_enrollments":0,
                "courses_count":3}})")
            << u"A:active:0|40|0|3|"_s;
        // The item is the number 1 and not an object; one such item makes the whole reply fail
        // instead of being skipped.
        QTest::newRow("course item that is text") << QByteArray(R"({"courses":[1]})") << u"fail"_s;
        // A present value of the wrong type is not treated like an absent one, so there is no
        // fallback to counting here.
        QTest::newRow("stats as a list") << QByteArray(R"({"stats":[]})") << u"fail"_s;
        QTest::newRow("count as text") << QByteArray(R"({"stats":{"courses_count":"3"}})") << u"fail"_s;
        // The mobile must be text. It is not part of rosterLine, yet a wrong type in it still
        // fails the read.
        QTest::newRow("numeric mobile") << QByteArray(R"({"students":[{"mobile":9876543210}]})") << u"fail"_s;
    }

    void rosterReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/students"_s, 200, reply);
        // The empty arguments mean no filters. readOrFail turns a rejected reply into the text
        // "fail", so good and bad replies share one column.
        QCOMPARE(readOrFail([] { return rosterLine(await(TeacherApi::studentsPayload({}, {}, {}))); }), expected);
    }

    // In the first row admin_messages is null, so the older key messages is used. Two of its three
    // messages count as unread, since a missing is_read means unread. One of the three doubts is
    // unread, so the total is 2 + 1 = 3. Conversations are the three doubts plus the desk: 4.
    void messengerReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // desk messages|doubts|unread desk|conversations|answered|total unread|courses
        QTest::newRow("older key, counted")
            << QByteArray(R"({"admin_messages":null,"messages":[{"is_read":false},{"sender_role":"admin"},
                {"is_read":true}],"student_doubts":[{"id":1,"unread":true},{"id":2},{"id":3,"unread":false}]})")
            << u"3|3|2|4|0|3|"_s;
        // The older key holds text, which would fail the read if it were looked at; the row passes
        // only because the newer key is present.
        QTest::newRow("newer key wins; the older is not read")
            << QByteArray(R"({"admin_messages":[{"is_read":false}],"messages":"ignored"})") << u"1|0|1|1|0|1|"_s;
        // None of the three has a read flag, so the sender decides. "teacher" and "Admin" are not
        // counted, the comparison being exact, and a message without a sender counts as from the
        // desk: one unread.
        QTest::newRow("the teacher's own unread messages are not counted")
            << QByteArray(R"({"admin_messages":[{"sender_role":"teacher"},{"sender_role":"Admin"},{}]})")
            << u"3|0|1|1|0|1|"_s;
        // The total is given, so the student count is not needed for it, but it is still read and
        // its text value fails the reply.
        QTest::newRow("counts in stats")
            << QByteArray(R"({"stats":{"unread_admin":5,"total_conversations":9.8,"answered_doubts":2,
                "total_unread":11,"unread_student":"validated"}})")
            << u"fail"_s;
        // The given total of 11 is kept and not replaced by 5 + 1, and 9.8 conversations are cut
        // to 9.
        QTest::newRow("counts in stats, all numbers")
            << QByteArray(R"({"stats":{"unread_admin":5,"total_conversations":9.8,"answered_doubts":2,
                "total_unread":11,"unread_student":1}})")
            << u"0|0|5|9|2|11|"_s;
        QTest::newRow("top-level counts win over stats")
            << QByteArray(R"({"unread_admin_count":1,"total_unread_count":7,
                "stats":{"unread_admin":5,"total_unread":11}})")
            << u"0|0|1|1|0|7|"_s;
        // The student count at the top level, 4, wins over the 9 in stats, while the desk count is
        // found only in stats. No total is given, so it is 2 + 4 = 6.
        QTest::newRow("unread students from the top level, total worked out")
            << QByteArray(R"({"unread_student_count":4,"stats":{"unread_admin":2,"unread_student":9}})")
            << u"0|0|2|1|0|6|"_s;
        // The two parts of the total may come from different places: one unread message counted
        // from the list plus three students from stats gives 4.
        QTest::newRow("unread students from stats")
            << QByteArray(R"({"admin_messages":[{"is_read":false}],"stats":{"unread_student":3}})")
            << u"1|0|1|1|0|4|"_s;
        QTest::newRow("course options")
            << QByteArray(R"({"courses":[{"id":4,"title":"Physics"},{"id":5},{"title":"No id"}]})")
            << u"0|0|0|1|0|0|4:Physics,5:Untitled Course,:No id"_s;

        QTest::newRow("stats as text") << QByteArray(R"({"stats":"x"})") << u"fail"_s;
        QTest::newRow("unread student count as text, though the total is given")
            << QByteArray(R"({"unread_student_count":"2","total_unread_count":5})") << u"fail"_s;
        QTest::newRow("course title as a number") << QByteArray(R"({"courses":[{"id":4,"title":7}]})") << u"fail"_s;
        // The read flag must be a JSON boolean. The number 1 is rejected here, although the
        // profile's masking flag accepts it.
        QTest::newRow("desk message read flag as 1")
            << QByteArray(R"({"admin_messages":[{"is_read":1}]})") << u"fail"_s;
        QTest::newRow("doubt unread as text") << QByteArray(R"({"student_doubts":[{"unread":"true"}]})")
                                              << u"fail"_s;
    }

    void messengerReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/messages"_s, 200, reply);
        QCOMPARE(readOrFail([] { return messengerLine(await(TeacherApi::messengerData())); }), expected);
    }

    // Unlike in the roster and messenger replies, stats is required here: absent, null or of
    // another type fails the read, as does an empty body. An empty stats object is enough, and the
    // fields inside it then take their defaults.
    void earningsReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        QTest::newRow("stats absent") << QByteArray(R"({"earnings":[]})") << u"fail"_s;
        QTest::newRow("stats null") << QByteArray(R"({"stats":null})") << u"fail"_s;
        QTest::newRow("stats as text") << QByteArray(R"({"stats":"0"})") << u"fail"_s;
        QTest::newRow("empty reply") << QByteArray() << u"fail"_s;
        QTest::newRow("empty stats") << QByteArray(R"({"stats":{}})") << u"0|0|0|0|0|80|20|0|0|0||upi/-/-/-/-/-|"_s;
        // Sums and shares are taken as sent and not checked against each other: 16313.6 is 80
        // percent of 20392, yet the given share of 85 stays. Counts lose their fraction, so 3.7
        // becomes 3. The second sale has no teacher amount and reads as 0.
        QTest::newRow("full reply")
            << QByteArray(R"({"stats":{"total_earned":16313.6,"paid_out":9676,"pending_payout":6637.6,
                "total_gross_sales":20392,"admin_earnings":4078.4,"teacher_share_percentage":85,
                "admin_commission_percentage":15,"total_count":8.0,"pending_count":3.7,"paid_count":5},
                "courses":[{"id":301,"title":"Physics"}],
                "payout_details":{"payout_method":"bank","bank_name":"SBI","bank_account_number":"302",
                  "bank_ifsc":"SBIN","bank_account_holder":"Meera"},
                "earnings":[{"id":9001,"teacher_amount":1599.2},{"id":9002,"payout_status":"paid"}]})")
            << u"16313.6|9676|6637.6|20392|4078.4|85|15|8|3|5|301:Physics|bank/-/SBI/302/SBIN/Meera|9001:1599.2,9002:0"_s;
        // The sale's own amount is not printed by earningsLine, but it is still read as a number,
        // so text in it fails the reply.
        QTest::newRow("sale amount as text") << QByteArray(R"({"stats":{},"earnings":[{"amount":"10"}]})")
                                             << u"fail"_s;
        QTest::newRow("sale that is not an object") << QByteArray(R"({"stats":{},"earnings":[1]})") << u"fail"_s;
        QTest::newRow("payout details as text") << QByteArray(R"({"stats":{},"payout_details":"upi"})")
                                                << u"fail"_s;
        QTest::newRow("count as text") << QByteArray(R"({"stats":{"paid_count":"5"}})") << u"fail"_s;
    }

    void earningsReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/earnings"_s, 200, reply);
        QCOMPARE(readOrFail([] { return earningsLine(await(TeacherApi::earnings({}, {}, {}))); }), expected);
    }

    void profileReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // The line for a profile with nothing given: fields unset, no picture, mobile numbers
        // shown, the "upi" method, and a 20 to 80 split. Rows that must fall back to the defaults
        // compare against it.
        const QString defaults = u"-|-|-|-|-|-|-|-|-||shown|upi|-|-|-|-|-|20|80"_s;
        QTest::newRow("empty reply") << QByteArray("{}") << defaults;
        QTest::newRow("masking on with 1") << QByteArray(R"({"mask_student_mobile":1})")
                                           << u"-|-|-|-|-|-|-|-|-||masked|upi|-|-|-|-|-|20|80"_s;
        // Only the number 1 turns masking on in these rows; the text "1", the number 2 and an
        // object all read as off. This flag does not fail the reply on a wrong type, as the other
        // profile fields below do.
        QTest::newRow("masking off with the text 1") << QByteArray(R"({"mask_student_mobile":"1"})") << defaults;
        QTest::newRow("masking off with 2") << QByteArray(R"({"mask_student_mobile":2})") << defaults;
        QTest::newRow("masking off with false") << QByteArray(R"({"mask_student_mobile":false})") << defaults;
        QTest::newRow("masking never fails") << QByteArray(R"({"mask_student_mobile":{"a":1}})") << defaults;
        // With only the commission given, the teacher's share is the rest of one hundred: 100 - 25
        // = 75.
        QTest::newRow("share worked out from the commission")
            << QByteArray(R"({"admin_commission_percentage":25})") << u"-|-|-|-|-|-|-|-|-||shown|upi|-|-|-|-|-|25|75"_s;
        // A given share is kept even when the two do not add up to one hundred: 25 and 70.
        QTest::newRow("share as given") << QByteArray(R"({"admin_commission_percentage":25,"teacher_share_percentage":70})")
                                        << u"-|-|-|-|-|-|-|-|-||shown|upi|-|-|-|-|-|25|70"_s;
        QTest::newRow("years as an integer") << QByteArray(R"({"experience_years":4})")
                                             << u"-|-|4|-|-|-|-|-|-||shown|upi|-|-|-|-|-|20|80"_s;

        // The reader tells a JSON integer from a real, so 4.0 is refused although its value is
        // whole. The counts in stats are looser and drop a fraction.
        QTest::newRow("years as a real") << QByteArray(R"({"experience_years":4.0})") << u"fail"_s;
        QTest::newRow("years as text") << QByteArray(R"({"experience_years":"4"})") << u"fail"_s;
        QTest::newRow("numeric postal code") << QByteArray(R"({"pin_code":560011})") << u"fail"_s;
        QTest::newRow("user as text") << QByteArray(R"({"user":"Meera"})") << u"fail"_s;
        QTest::newRow("picture address as a number") << QByteArray(R"({"user":{"avatar_url":5}})") << u"fail"_s;
        QTest::newRow("payout method as a number") << QByteArray(R"({"payout_method":1})") << u"fail"_s;
    }

    void profileReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/profile"_s, 200, reply);
        QCOMPARE(readOrFail([] { return profileLine(await(TeacherApi::profileDetail())); }), expected);
    }

    void profilePictureIsResolved()
    {
        service->onJson("GET", u"/teacher/profile"_s, 200, R"({"user":{"avatar_url":"/storage/avatars/1.jpg"}})");
        const QString url = await(TeacherApi::profileDetail()).avatarUrl;
        // The expected value comes from the same resolver, so this line alone would also pass if
        // the path came back unchanged; the next check shows that it became a full address.
        QCOMPARE(url, resolveImageUrl(u"/storage/avatars/1.jpg"_s));
        QVERIFY(url.startsWith(u"http://"_s));
    }

    // The doubt and the slip are required objects of their replies.
    void requiredObjects_data()
    {
        QTest::addColumn<Action>("operation");
        QTest::addColumn<QByteArray>("reply");
        // The results are thrown away, because requiredObjects looks only at the kind of failure.
        const Action reply = [] { await(TeacherApi::replyDoubt(u"801"_s, u"Hi"_s)); };
        const Action slip = [] { await(TeacherApi::payoutSlip(u"9001"_s)); };
        const Action doubts = [] { await(TeacherApi::doubts()); };
        // A doubt of the wrong type is a failure, whereas a reply with no doubt at all is
        // accepted; replyWithoutTheDoubt covers that case.
        QTest::newRow("doubt as a list") << reply << QByteArray(R"({"doubt":[]})");
        QTest::newRow("slip absent") << slip << QByteArray("{}");
        QTest::newRow("slip as text") << slip << QByteArray(R"({"payout_slip":"PS-1"})");
        QTest::newRow("slip amount as text") << slip << QByteArray(R"({"payout_slip":{"net_payout":"1"}})");
        QTest::newRow("doubt that is text") << doubts << QByteArray(R"({"doubts":["x"]})");
    }

    // A 2xx without the doubt stored the reply all the same: nothing to show, no failure.
    void replyWithoutTheDoubt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("200, message only") << 200 << QByteArray(R"({"message":"Reply sent."})");
        QTest::newRow("200, empty") << 200 << QByteArray("{}");
        QTest::newRow("201, no doubt") << 201 << QByteArray(R"({"ok":true})");
    }

    void replyWithoutTheDoubt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        service->onAny(StubReply::json(status, reply));
        // The call must return an empty optional and not throw. A caller that took this for a
        // failure could send the same answer twice.
        QCOMPARE(await(TeacherApi::replyDoubt(u"801"_s, u"Hi"_s)).has_value(), false);
    }

    void requiredObjects()
    {
        QFETCH(Action, operation);
        QFETCH(QByteArray, reply);
        service->onAny(StubReply::json(200, reply));
        // "record" is the kind for data that does not fit the expected shape. An error sent by the
        // service gives "api: " and its message instead.
        QCOMPARE(failureKind(operation), u"record"_s);
    }

    void emptyIdentifiersAreRefused_data()
    {
        QTest::addColumn<Action>("operation");
        QTest::newRow("reply") << Action([] { await(TeacherApi::replyDoubt({}, u"Hi"_s)); });
        QTest::newRow("slip") << Action([] { await(TeacherApi::payoutSlip({})); });
        // As a path segment, ".." would step out of the payments path when the address is
        // normalised, so it is refused like an empty id.
        QTest::newRow("slip of ..") << Action([] { await(TeacherApi::payoutSlip(u".."_s)); });
    }

    void emptyIdentifiersAreRefused()
    {
        QFETCH(Action, operation);
        service->onAny(StubReply::json(200, QByteArray("{}")));
        QCOMPARE(failureKind(operation), u"record"_s);
        // This check carries the test for the slip rows: an empty object as reply would also give
        // "record", so only the empty request list shows that the refusal came before anything was
        // sent.
        QVERIFY(service->requests().isEmpty());
    }

    // Marking the desk messages read never reports a failure; sending one does.
    void markReadSwallowsFailures_data()
    {
        QTest::addColumn<StubReply>("reply");
        QTest::newRow("service error") << StubReply::json(500, QByteArray(R"({"message":"Down for maintenance"})"));
        QTest::newRow("signed out") << StubReply::json(401, QByteArray(R"({"message":"Unauthenticated."})"));
        // Built while the table is filled, but its callback runs only when a request reaches the
        // fake service.
        QTest::newRow("time-out") << neverAnswered();
    }

    void markReadSwallowsFailures()
    {
        QFETCH(StubReply, reply);
        service->onAny(reply);
        // Each row's failure must be swallowed, being signed out included. The checks after it
        // show that the request really went out, and exactly once, so the silence does not come
        // from skipping the call or from a retry.
        QCOMPARE(failureKind([] { await(TeacherApi::markAdminMessagesRead()); }), u"none"_s);
        QCOMPARE(service->requests().size(), 1);
        QCOMPARE(service->last().path, u"/teacher/messages/mark-read"_s);
        // The counterpart: the same stub must make sendMessage fail, which proves that the reply
        // is a real failure and was not simply harmless.
        QVERIFY(failureKind([] { await(TeacherApi::sendMessage(u"S"_s, u"M"_s)); }) != u"none"_s);
    }

    void markReadSwallowsAnUnreachableService()
    {
        // Listening without a port number makes the system pick a free one. Closing the server
        // again leaves a port where nothing answers, so connections to it are refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // The base address belongs to the shared client instance, so both calls below go to the
        // closed port and not to the fake service.
        ApiClient::instance().setBaseUrlForTesting(u"http://127.0.0.1:%1/api"_s.arg(port));
        QCOMPARE(failureKind([] { await(TeacherApi::markAdminMessagesRead()); }), u"none"_s);
        // Proves that the port is really unreachable. No reply arrived, so the kind begins with
        // "other: " and is neither an "api" nor a "record" failure.
        QVERIFY(failureKind([] { await(TeacherApi::doubts()); }).startsWith(u"other: "_s));
    }

    void serviceErrorsPassThrough()
    {
        // The reply has both a message and a list of field errors; the expected failure text is
        // the top-level message.
        service->onJson("POST", u"/teacher/change-password"_s, 422,
                        R"({"message":"The current PIN is incorrect.","errors":{"current_pin":["Wrong."]}})");
        QCOMPARE(failureKind([] { await(TeacherApi::changePassword(u"0000"_s, u"1234"_s)); }),
                 u"api: The current PIN is incorrect."_s);
    }

    void profileSaveSendsEveryTextThenPhotoThenCv()
    {
        service->onJson("POST", u"/teacher/profile"_s, 200, R"({"user":{"avatar_url":"/storage/avatars/7.png"}})");
        TeacherProfileUpdate update = fullUpdate();
        update.photo = PickedFile{u"avatar"_s, u"me.png"_s, QByteArray("PNG")};
        update.cv = PickedFile{u"cv"_s, u"cv.pdf"_s, QByteArray("%PDF")};
        const std::optional<QString> avatar = await(TeacherApi::updateProfile(update));
        QCOMPARE(avatar, std::optional<QString>(resolveImageUrl(u"/storage/avatars/7.png"_s)));

        const RecordedRequest request = service->last();
        QCOMPARE(request.method, QByteArray("POST"));
        const QList<RecordedPart> parts = request.parts();
        // Compares names and order together: seventeen text parts, then the photo, then the CV.
        // The indexes used below rely on this order, so a new field shifts them.
        QCOMPARE(partNames(parts),
                 (QStringList{u"name"_s, u"email"_s, u"qualification"_s, u"subject_specialization"_s,
                              u"experience_years"_s, u"bio"_s, u"address"_s, u"city"_s, u"state"_s, u"pin_code"_s,
                              u"mask_student_mobile"_s, u"payout_method"_s, u"upi_id"_s, u"bank_name"_s,
                              u"bank_account_number"_s, u"bank_ifsc"_s, u"bank_account_holder"_s, u"avatar"_s,
                              u"cv"_s}));
        // Part 4 is the years as decimal text, part 10 the masking flag as "1", part 12 the UPI
        // id, sent although empty, and part 16 the last text field.
        QCOMPARE(parts[4].body, QByteArray("12"));
        QCOMPARE(parts[10].body, QByteArray("1"));
        QCOMPARE(parts[12].body, QByteArray());
        QCOMPARE(parts[16].body, QByteArray("Meera Iyer"));
        // A part with a filename would be treated as an uploaded file, so the seventeen text parts
        // must not have one.
        for (qsizetype i = 0; i < 17; ++i)
            QVERIFY(!parts[i].filename);
        QCOMPARE(parts[17].filename, std::optional<QByteArray>("me.png"));
        QCOMPARE(parts[17].body, QByteArray("PNG"));
        QCOMPARE(parts[18].filename, std::optional<QByteArray>("cv.pdf"));
        QCOMPARE(parts[18].body, QByteArray("%PDF"));
    }

    void profileSaveWithoutYearsOrFiles()
    {
        service->onJson("POST", u"/teacher/profile"_s, 200, "{}");
        TeacherProfileUpdate update = fullUpdate();
        update.experienceYears.reset();
        update.maskStudentMobile = false;
        // A reply without a user is a successful save with no new picture address.
        QCOMPARE(await(TeacherApi::updateProfile(update)), std::optional<QString>());
        const QList<RecordedPart> parts = service->last().parts();
        // The seventeen text parts less the years; with no files picked, no file parts are sent,
        // not even empty ones.
        QCOMPARE(parts.size(), 16);
        QVERIFY(!partNames(parts).contains(u"experience_years"_s));
        // Without the years the flag moves from index 10 to 9. Switching it off sends "0" and does
        // not drop the part, so the service can tell off from not given.
        QCOMPARE(parts[9].name, QByteArray("mask_student_mobile"));
        QCOMPARE(parts[9].body, QByteArray("0"));
        QCOMPARE(parts.last().name, QByteArray("bank_account_holder"));
    }

    // The save reply matters only for the picture address. A missing user, a missing picture and a
    // null one give no address, shown as a dash, while a wrong type fails the call even though the
    // service answered 200.
    void profileSaveReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no user") << QByteArray(R"({"message":"Saved"})") << u"-"_s;
        QTest::newRow("user without picture") << QByteArray(R"({"user":{"name":"M"}})") << u"-"_s;
        QTest::newRow("null picture") << QByteArray(R"({"user":{"avatar_url":null}})") << u"-"_s;
        // The address goes through the same kind of resolving as on reading the profile: https on
        // the loopback host is changed to http, and the path is kept.
        QTest::newRow("loopback https becomes http")
            << Json::serialize(Json::Object{{"user", Json::Object{{"avatar_url", "https://127.0.0.1/a.png"}}}}) << u"http://127.0.0.1/a.png"_s;
        QTest::newRow("user as text") << QByteArray(R"({"user":"M"})") << u"fail"_s;
        QTest::newRow("picture as a number") << QByteArray(R"({"user":{"avatar_url":1}})") << u"fail"_s;
    }

    void profileSaveReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("POST", u"/teacher/profile"_s, 200, reply);
        QCOMPARE(readOrFail([] { return opt(await(TeacherApi::updateProfile(fullUpdate()))); }), expected);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTeacherApiAccount)
#include "test_teacher_api_account.moc"
