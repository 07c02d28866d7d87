// The sample service, run in-process, answers every public, registration and
// student facade operation the way the screens expect.

#include "config.h"
#include "sample_service.h"
#include "sample_service_case.h"
#include "services/auth_api.h"
#include "services/public_api.h"
#include "services/register_api.h"
#include "services/student_api.h"
#include "services/teacher_api.h"
#include "test_support.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

// Drives the client facades through real requests to a sample service running in the same process,
// so routing, checks and stored state are exercised together. The slots run in declaration order
// and leave state behind: the courses ordered in the checkout slot are looked for in the student
// portal slot, which itself ends with a changed PIN on the shared service. Sign-in goes through
// ApiClient, a singleton whose token and base address outlive a single call. The credentials slot
// therefore works on services of its own and points the client back at the shared one when it
// leaves.
class TestSampleServiceFacades : public SampleServiceCase
{
    Q_OBJECT

    void signInAsStudent()
    {
        // Uses the published PIN, so on the shared service this works only until studentPortal
        // changes it. A failed QVERIFY returns from this helper alone; the calling slot carries
        // on.
        const AppUser user = await(AuthApi::loginStudent(Config::demoStudentMobile(), Config::demoStudentPin()));
        QVERIFY(user.role == UserRole::student);
    }

private Q_SLOTS:
    // Routes match the path as sent; each segment is decoded on its own, so
    // an encoded "/" stays inside its segment.
    void routesDecodeEachSegment_data()
    {
        QTest::addColumn<QString>("path");
        // The expected text joins the captured segments with "|", which tells one segment holding
        // a slash from two segments: "a/b" is one, "a|b" is two.
        QTest::addColumn<QString>("segments");
        QTest::newRow("plain") << u"/probe/a/b"_s << u"a|b"_s;
        QTest::newRow("encoded slash") << u"/probe/a%2Fb"_s << u"a/b"_s;
        // %C3%AD is the two-byte UTF-8 form of "í" and %20 a blank, so the first segment must be
        // decoded as UTF-8 rather than byte by byte.
        QTest::newRow("encoded blank and letters") << u"/probe/F%C3%ADsica%201/x"_s << u"F\u00edsica 1|x"_s;
    }

    void routesDecodeEachSegment()
    {
        QFETCH(QString, path);
        QFETCH(QString, segments);
        // Both probe routes share a prefix. If this pattern could match just the start of a path,
        // "/probe/a/b" might be answered here with "a" in place of "a|b". With "/probe/a%2Fb" it
        // has to match, because the slash is still encoded when the path is compared.
        service->route("GET", u"/probe/([^/]+)"_s, false,
                       [](SampleService::Call &call) { return SampleService::ok(Json::Object{{"s", Json::value(call.arg(1))}}); });
        service->route("GET", u"/probe/([^/]+)/([^/]+)"_s, false, [](SampleService::Call &call) {
            return SampleService::ok(Json::Object{{"s", Json::value(call.arg(1) + u"|"_s + call.arg(2))}});
        });
        const Json::Object reply = await(ApiClient::instance().get(path));
        QCOMPARE(Json::text(reply, "s"), segments);
    }

    void publicPages()
    {
        // Without an argument the home page comes back in Hindi; the call below names a medium and
        // has to get that one.
        const PublicHome home = await(PublicApi::home());
        QVERIFY(!home.featuredCourses.isEmpty());
        QCOMPARE(home.currentMediumSlug, u"hindi"_s);
        const PublicHome english = await(PublicApi::home(u"english"_s));
        QCOMPARE(english.currentMediumName, u"English"_s);
        QCOMPARE(english.currentMediumSlug, u"english"_s);

        // No medium and an empty search text leave the catalogue unfiltered. The next call sets
        // both filters and must narrow it to exactly one course.
        const CourseCatalogue all = await(PublicApi::courses(std::nullopt, u""_s));
        QVERIFY(all.courses.size() >= 5);
        QVERIFY(!all.mediums.isEmpty());
        const CourseCatalogue hindi = await(PublicApi::courses(1, u"विज्ञान"_s));
        QCOMPARE(hindi.courses.size(), 1);

        // The same operation finds a course by its number or by its slug. An unknown number is an
        // ApiException, not an empty optional.
        const std::optional<CourseDetail> course = await(PublicApi::courseDetail(u"301"_s));
        QVERIFY(course);
        QVERIFY(!course->sections.isEmpty());
        QVERIFY(await(PublicApi::courseDetail(u"class-12-physics-mechanics-to-modern-physics"_s)));
        QVERIFY_THROWS_EXCEPTION(ApiException, await(PublicApi::courseDetail(u"9999"_s)));

        const ArticleList articles = await(PublicApi::articles(u"all"_s, u""_s));
        QVERIFY(articles.featured);
        QVERIFY(!articles.categories.isEmpty());
        const ArticleList tips = await(PublicApi::articles(u"Exam Tips"_s, u""_s));
        for (const PublicArticleItem &article : tips.articles)
            QCOMPARE(article.category, u"Exam Tips"_s);
        // The slug is optional, so it is checked before being dereferenced for the detail request.
        QVERIFY(articles.featured->slug);
        const ArticleDetail article = await(PublicApi::articleDetail(*articles.featured->slug));
        QVERIFY(article.article);
        QVERIFY(!article.related.isEmpty());

        QVERIFY(await(PublicApi::about()).stats);
        QVERIFY(await(PublicApi::faqs()).size() >= 4);
        // The service's own details, not the page's fallbacks.
        QVERIFY(await(PublicApi::contact()).address != Config::campusAddress());
        ContactEnquiry enquiry;
        enquiry.name = u"Riya Verma"_s;
        enquiry.mobile = u"9876543210"_s;
        enquiry.subject = u"Admission"_s;
        enquiry.message = u"Please call me about Class 10 science."_s;
        const ContactReceipt sent = await(PublicApi::submitContact(enquiry));
        QVERIFY(!sent.message.isEmpty());
        // Compared with the text of a default-constructed receipt, so the message must have come
        // from the reply and not from the fallback.
        QVERIFY(sent.message != ContactReceipt().message);
        ContactEnquiry tooShort;
        tooShort.name = u"R"_s;
        tooShort.mobile = u"12"_s;
        QVERIFY_THROWS_EXCEPTION(ApiException, await(PublicApi::submitContact(tooShort)));

        const RoadmapPage root = await(PublicApi::roadmap(u"hindi"_s));
        QVERIFY(!root.branches.isEmpty());
        // The second argument picks a node below the root. Such a page carries its own name, its
        // courses and the breadcrumbs leading to it.
        const RoadmapPage branch = await(PublicApi::roadmap(u"english"_s, u"science-class-12"_s));
        QCOMPARE(branch.nodeName, u"Class 12"_s);
        QVERIFY(!branch.courses.isEmpty());
        QVERIFY(!branch.breadcrumbs.isEmpty());
    }

    void registration()
    {
        const QList<MediumOption> mediums = await(RegisterApi::mediums());
        QVERIFY(mediums.size() >= 2);
        QCOMPARE(mediums.first().name, u"Hindi"_s);

        // Builds the smallest application these tests send. The medium id is taken from the list
        // the service just returned, so it stays valid if the sample data is renumbered. The list
        // is captured by reference and must outlive the lambda.
        const auto student = [&mediums](const QString &name, const QString &mobile) {
            StudentRegistration registration;
            registration.name = name;
            registration.mobile = mobile;
            registration.mediumId = mediums.first().id;
            registration.pinCode = u"4321"_s;
            return registration;
        };
        // Caught by hand rather than with the throws macro, because the status and the field
        // errors are inspected too: the form needs the message filed under "mobile".
        try {
            await(RegisterApi::registerStudent(student(u"Aarav"_s, Config::demoStudentMobile())));
            QFAIL("a taken mobile number was accepted");
        } catch (const ApiException &error) {
            QCOMPARE(error.status(), 422);
            QVERIFY(error.errors() && error.errors()->contains("mobile"));
        }

        // A number not yet taken, now with the optional details as well. Once it is registered,
        // the short form of the same application must be refused, which shows that the mobile
        // number alone decides.
        StudentRegistration riya = student(u"Riya Verma"_s, u"9876501234"_s);
        riya.email = u"riya@example.com"_s;
        riya.targetDegree = u"B.Sc"_s;
        riya.state = u"Uttar Pradesh"_s;
        riya.city = u"Lucknow"_s;
        const QString message = await(RegisterApi::registerStudent(riya));
        QVERIFY(!message.isEmpty());
        // The same number cannot apply twice.
        QVERIFY_THROWS_EXCEPTION(ApiException,
                                 await(RegisterApi::registerStudent(student(u"Riya Verma"_s, u"9876501234"_s))));

        TeacherRegistration teacher;
        teacher.name = u"Prof. Sanjay Gupta"_s;
        teacher.mobile = u"9811122233"_s;
        teacher.email = u"sanjay@example.com"_s;
        teacher.qualification = u"M.Sc. Chemistry"_s;
        teacher.subjectSpecialization = u"Organic Chemistry"_s;
        teacher.experienceYears = 8;
        teacher.mediumId = mediums.first().id;
        teacher.state = u"Delhi"_s;
        teacher.city = u"New Delhi"_s;
        teacher.pinCode = u"4321"_s;
        // A picked file is the form field name, the file name and the bytes, in that order.
        teacher.cv = PickedFile{u"cv"_s, u"cv.pdf"_s, QByteArray("%PDF-1.4")};
        QVERIFY(!await(RegisterApi::registerTeacher(teacher)).isEmpty());
    }

    void checkout()
    {
        const CheckoutDetails details = await(PublicApi::checkoutDetails(307));
        QVERIFY(!details.gateways.isEmpty());
        QCOMPARE(details.defaultGateway, u"paytm"_s);

        // Returns the task without waiting for it; the callers await it. The arguments follow the
        // order of the fields in OrderRequest.
        const auto order = [](int courseId, const QString &gateway, const QString &mobile, const QString &name,
                              const QString &pinCode) {
            return PublicApi::createOrder(OrderRequest{courseId, gateway, mobile, name, pinCode});
        };

        // Card flow.
        const PlacedOrder card = await(order(307, u"razorpay"_s, u"9876501234"_s, u"Riya Verma"_s, u"226001"_s));
        QCOMPARE(card.gateway, std::optional<QString>(u"razorpay"_s));
        // Confirming the card payment takes both our order id and the gateway's, plus a payment
        // id. Success is recognised by the token in the reply.
        const PaymentReply verified = await(PublicApi::verifyPayment(card.orderId, card.razorpayOrderId,
                                                                     u"pay_sim_1700000000000"_s));
        QVERIFY(verified.token);

        // Gateway QR: pending first, then confirmed.
        const PlacedOrder paytm = await(order(308, u"paytm"_s, u"9876501234"_s, u"Riya Verma"_s, u"226001"_s));
        QVERIFY(!paytm.qrCodeUrl.isEmpty());
        QVERIFY(paytm.upiUri.startsWith(u"upi://pay"_s));
        // The outcome depends on how often the status has been asked. The first answer must be
        // pending, the second is deliberately not compared, and the third must be TXN_SUCCESS with
        // the confirmed flag and a token. Removing or adding a call here changes what the last one
        // proves.
        const PaymentReply pending = await(PublicApi::checkPaytmStatus(paytm.orderId, paytm.paytmOrderId));
        QCOMPARE(pending.status, std::optional<QString>(u"PENDING"_s));
        await(PublicApi::checkPaytmStatus(paytm.orderId, paytm.paytmOrderId));
        const PaymentReply paid = await(PublicApi::checkPaytmStatus(paytm.orderId, paytm.paytmOrderId));
        QCOMPARE(paid.status, std::optional<QString>(u"TXN_SUCCESS"_s));
        QVERIFY(paid.confirmed);
        QVERIFY(paid.token);

        // Plain UPI QR with and without a screenshot.
        const PlacedOrder upi = await(order(306, u"custom_qr"_s, u"9876501234"_s, u"Riya Verma"_s, u"226001"_s));
        QVERIFY(!upi.upiId.isEmpty());
        // Five digits are refused as a payment reference. The same order then takes a twelve-digit
        // one with a picture, so a refusal leaves the order open for another try.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(PublicApi::submitCustomQr(CustomQrSubmission{upi.orderId, u"12345"_s, std::nullopt})));
        const PaymentReply submitted = await(PublicApi::submitCustomQr(
            CustomQrSubmission{upi.orderId, u"412345678901"_s, PickedFile{u"proof_image"_s, u"paid.png"_s, QByteArray("png")}}));
        QVERIFY(submitted.token);

        // Mobile number, name and PIN code are all malformed here. The check is that such an order
        // is refused, not which field is reported.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(order(307, u"paytm"_s, u"5123456789"_s, u"R"_s, u"1"_s)));
    }

    void studentPortal()
    {
        // Must come before the sign-in: it shows that the portal is closed to a client without a
        // session.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::dashboard()));
        signInAsStudent();

        const StudentDashboardData dashboard = await(StudentApi::dashboard());
        QVERIFY(dashboard.enrolledCourses >= 2);
        QVERIFY(dashboard.continueCourse);
        QVERIFY(!dashboard.months.isEmpty());
        // The chart pairs values with month labels by position, so the series must have one value
        // for each month.
        QCOMPARE(dashboard.videoActivity.size(), dashboard.months.size());

        const QList<Course> courses = await(StudentApi::myCourses());
        QVERIFY(courses.size() >= 2);
        const Course course = await(StudentApi::courseDetail(courses.first().id));
        QVERIFY(!course.sections.isEmpty());
        // The count is taken before the update, and an unfinished lesson is picked for it, since
        // completing a finished one could not raise the count. Afterwards the course is fetched
        // again, so the new count is the service's and not that of the local copy.
        const int before = course.completedLessons();
        QString open;
        for (const CourseSectionModel &section : course.sections)
            for (const CourseLesson &lesson : section.lessons)
                if (!lesson.isCompleted && open.isEmpty())
                    open = lesson.id;
        QVERIFY(!open.isEmpty());
        await(StudentApi::updateProgress(open));
        QCOMPARE(await(StudentApi::courseDetail(course.id)).completedLessons(), before + 1);

        const QList<Doubt> doubts = await(StudentApi::doubts());
        QVERIFY(!doubts.isEmpty());
        const Doubt asked = await(StudentApi::createDoubt(course.id, u"Units of impulse"_s, u"Is impulse measured in N·s or kg·m/s?"_s));
        QVERIFY(asked.status == DoubtStatus::pendingApproval);
        // The facade returns an optional doubt, and value() throws when it is empty, so a reply
        // without the doubt fails the test here.
        const Doubt replied = await(StudentApi::replyDoubt(asked.id, u"Both are the same unit, I think."_s)).value();
        QCOMPARE(replied.replies.size(), asked.replies.size() + 1);
        // One new doubt in the list, not two: the follow-up message belongs to the doubt it
        // answers.
        QCOMPARE(await(StudentApi::doubts()).size(), doubts.size() + 1);

        const StudentSubscriptions payments = await(StudentApi::subscriptions());
        QVERIFY(!payments.orders.isEmpty());
        QVERIFY(!payments.enrollments.isEmpty());
        // A missing order id becomes an empty text, which the facade refuses before sending, so
        // sample orders without an id would fail here.
        const StudentInvoice invoice = await(StudentApi::invoice(payments.orders.first().id.value_or(QString())));
        QVERIFY(!invoice.invoiceNumber.value_or(QString()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::invoice(u"404404"_s)));

        const StudentProfileDetail profile = await(StudentApi::profileDetail());
        QVERIFY(profile.city);
        QVERIFY(profile.mediumId);
        StudentProfileUpdate update;
        update.name = u"Aarav Sharma"_s;
        update.email = u"aarav.sharma@example.com"_s;
        update.mediumId = u"2"_s;
        update.bio = u"JEE 2026 aspirant"_s;
        update.address = u"B-14, Shastri Nagar"_s;
        update.city = u"Jaipur"_s;
        update.state = u"Rajasthan"_s;
        update.pinCode = u"302016"_s;
        update.avatar = PickedFile{u"avatar"_s, u"me.png"_s, QByteArray("png-bytes")};
        // The picture address comes straight from the update reply, while the bio is checked by
        // loading the profile again, which shows that it was stored.
        const std::optional<QString> picture = await(StudentApi::updateProfile(update));
        QVERIFY(picture && !picture->isEmpty());
        QCOMPARE(await(StudentApi::profileDetail()).bio, std::optional<QString>(u"JEE 2026 aspirant"_s));
        // A wrong current PIN has to be refused first. The change after it succeeds and stays in
        // force on the shared service, so the published student PIN should not be relied on there
        // after this line.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::changePin(u"000000"_s, u"1234"_s)));
        await(StudentApi::changePin(Config::demoStudentPin(), u"135790"_s));

        const StudentTestsPayload tests = await(StudentApi::testsData());
        QVERIFY(!tests.tests.isEmpty());
        QVERIFY(!tests.attempts.isEmpty());
        QString open_test, released;
        // The first untouched test that is neither upcoming nor expired is kept for taking; for
        // the released one the last match wins. A result needs approval as well as a pass, because
        // unapproved results are held back.
        for (const TestModel &test : tests.tests) {
            if (!test.attempted && !test.isUpcoming && !test.isExpired && open_test.isEmpty())
                open_test = test.id;
            if (test.attempted && test.isApproved && test.isPassed)
                released = test.id;
        }
        QVERIFY(!open_test.isEmpty());
        QVERIFY(!released.isEmpty());

        const TestModel taking = await(StudentApi::testDetail(open_test));
        QVERIFY(!taking.questions.isEmpty());
        // The first question left unanswered.
        QList<TestAnswer> answers;
        // Question 0 keeps its selectedIndex unset and the others get 1. With five questions that
        // gives five answers of which four count as attempted, which the two comparisons below
        // expect.
        for (int i = 0; i < taking.questions.size(); ++i) {
            TestAnswer answer;
            answer.questionId = taking.questions[i].id.toLongLong();
            if (i > 0)
                answer.selectedIndex = 1;
            answers.push_back(answer);
        }
        const TestSubmission attempt = await(StudentApi::submitTest(open_test, answers, 300));
        QCOMPARE(attempt.attemptedQuestions, std::optional<int>(int(taking.questions.size()) - 1));
        QCOMPARE(attempt.totalQuestions, std::optional<int>(int(taking.questions.size())));
        // Held back until the teacher releases it.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::testResult(open_test)));

        const TestResult result = await(StudentApi::testResult(released));
        QVERIFY(result.isPassed);
        QVERIFY(!result.answers.isEmpty());
        const TestCertificate certificate = await(StudentApi::testCertificate(released));
        QVERIFY(!certificate.certificateNumber.isEmpty());
        // The name matches the one sent in the profile update above, so changing it there means
        // changing it here.
        QCOMPARE(certificate.studentName, u"Aarav Sharma"_s);

        // The purchases of the checkout test show up among the student's courses.
        QStringList ids;
        for (const Course &owned : courses)
            ids << owned.id;
        // These orders were placed with the number 9876501234, which registration could still take
        // after the student's own was refused, yet they are listed for the signed-in student. They
        // rest on the checkout slot having run before on the same service.
        QVERIFY(ids.contains(u"307"_s));
        QVERIFY(ids.contains(u"306"_s));
    }

    // A changed PIN or password signs in from then on, the published one no
    // longer; a service started afresh takes the published ones again.
    void changedCredentialsHoldWhileTheServiceRuns()
    {
        ApiClient &client = ApiClient::instance();
        // Runs on every way out, including the early return of a failed QVERIFY. Without it the
        // later slots would talk to a service that no longer exists.
        const auto back = qScopeGuard([this] { ApiClient::instance().setBaseUrlForTesting(service->baseUrl()); });
        // True only for an ApiException with status 422. A sign-in that works, or one that fails
        // with another status, gives false, so a broken route is not mistaken for a refused PIN.
        const auto signInFails = [](auto signIn) {
            try {
                signIn();
            } catch (const ApiException &error) {
                return error.status() == 422;
            }
            return false;
        };
        {
            // A service of its own, since the shared one already holds a changed student PIN. The
            // inner block ends its life before the next one is started.
            SampleService running(0);
            addAuthRoutes(running);
            addStudentRoutes(running);
            addTeacherRoutes(running);
            QVERIFY(running.isListening());
            client.setBaseUrlForTesting(running.baseUrl());

            await(AuthApi::loginStudent(Config::demoStudentMobile(), Config::demoStudentPin()));
            await(StudentApi::changePin(Config::demoStudentPin(), u"246810"_s));
            // Dropping the token ends the session on the client side, so the sign-ins that follow
            // stand on their credentials alone.
            await(client.setToken(std::nullopt));
            QVERIFY(signInFails([] { await(AuthApi::loginStudent(Config::demoStudentMobile(), Config::demoStudentPin())); }));
            // Besides proving the new PIN, this leaves a session in place, which the change
            // attempted next needs.
            QVERIFY(await(AuthApi::loginStudent(Config::demoStudentMobile(), u"246810"_s)).role == UserRole::student);
            // The old PIN no longer passes as the current one.
            QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::changePin(Config::demoStudentPin(), u"1357"_s)));

            await(AuthApi::loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword()));
            await(TeacherApi::changePassword(Config::demoTeacherPassword(), u"8642"_s));
            await(client.setToken(std::nullopt));
            QVERIFY(signInFails([] { await(AuthApi::loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword())); }));
            QVERIFY(await(AuthApi::loginTeacher(Config::demoTeacherEmail(), u"8642"_s)).role == UserRole::teacher);
            await(client.setToken(std::nullopt));
        }
        // A second object with only the sign-in routes. If the published PIN and password work
        // here, the changes lived in the first service object and were not kept anywhere that a
        // new one reads.
        SampleService restarted(0);
        addAuthRoutes(restarted);
        QVERIFY(restarted.isListening());
        client.setBaseUrlForTesting(restarted.baseUrl());
        QVERIFY(await(AuthApi::loginStudent(Config::demoStudentMobile(), Config::demoStudentPin())).role == UserRole::student);
        await(client.setToken(std::nullopt));
        QVERIFY(await(AuthApi::loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword())).role == UserRole::teacher);
        await(client.setToken(std::nullopt));
    }

    void teachersCannotUseStudentRoutes()
    {
        await(AuthApi::loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword()));
        try {
            await(StudentApi::dashboard());
            QFAIL("a teacher reached the student dashboard");
        } catch (const ApiException &error) {
            // 403 and not 401: the teacher is signed in, but has the wrong role.
            QCOMPARE(error.status(), 403);
        }
    }
};

// Runs the slots with a core application and event loop but no GUI, which is enough for network
// calls. The moc output is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSampleServiceFacades)
#include "test_sample_service_facades.moc"
