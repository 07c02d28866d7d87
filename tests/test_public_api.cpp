// The public, checkout and registration facades against the fake service:
// what each operation sends, both query encodings, path segments, and what
// is read back from the replies.

#include "config.h"
#include "public_api_test_support.h"
#include "services/public_api.h"
#include "services/register_api.h"
#include "test_support.h"
#include "utils/api_exception.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using PublicApiTests::sent;

namespace {

QString orNone(const std::optional<QString> &text)
{
    return text.value_or(u"-"_s);
}

// The home page's record in one line: mediums; current medium; figures;
// featured courses; roadmap nodes; teachers; testimonials; questions.
QString homeLine(const PublicHome &home)
{
    QStringList mediums, courses, nodes, teachers, testimonials, faqs;
    for (const HomeMedium &medium : home.mediums)
        mediums << medium.slug + u':' + medium.name;
    for (const PublicCourse &course : home.featuredCourses)
        courses << course.id + u':' + course.title;
    for (const HomeRoadmapNode &node : home.rootNodes)
        nodes << node.name + u':' + node.childrenCount + u':' + orNone(node.slug);
    for (const HomeTeacher &teacher : home.teachers)
        teachers << orNone(teacher.name) + u':' + teacher.photo + u':' + teacher.title + u':'
                        + (teacher.rating ? QString::number(*teacher.rating) : u"-"_s) + u':' + teacher.experienceYears;
    for (const Testimonial &testimonial : home.testimonials)
        testimonials << testimonial.content + u':' + testimonial.name + u':' + testimonial.designation;
    for (const FaqEntry &faq : home.faqs)
        faqs << faq.question + u':' + faq.answer;
    const SiteStats &stats = home.stats;
    return QStringList{mediums.join(u','),
                       home.currentMediumName + u'/' + home.currentMediumSlug,
                       QStringList{stats.totalStudents, stats.totalCourses, stats.totalTeachers, stats.successRate}.join(u','),
                       courses.join(u','),
                       nodes.join(u','),
                       teachers.join(u','),
                       testimonials.join(u','),
                       faqs.join(u',')}
        .join(u" | "_s);
}

OrderRequest order(const QString &gateway)
{
    OrderRequest order;
    order.courseId = 12;
    order.gateway = gateway;
    order.mobile = u"6758422035"_s;
    order.name = u"Aarav Sharma"_s;
    order.pinCode = u"110001"_s;
    return order;
}

CustomQrSubmission submission(std::optional<PickedFile> proof)
{
    CustomQrSubmission submission;
    submission.orderId = 55;
    submission.utrNumber = u"412345678901"_s;
    submission.proof = std::move(proof);
    return submission;
}

// A student application with the given e-mail, medium and optional texts.
StudentRegistration studentRegistration(const QString &name, const QString &mobile, std::optional<QString> email,
                                        const QString &mediumId, std::optional<QString> optional = std::nullopt)
{
    StudentRegistration registration;
    registration.name = name;
    registration.mobile = mobile;
    registration.email = std::move(email);
    registration.mediumId = mediumId;
    registration.targetDegree = optional;
    registration.state = optional;
    registration.city = optional;
    registration.pinCode = u"4321"_s;
    return registration;
}

// A teacher application with nothing optional.
TeacherRegistration teacherRegistration(const QString &name, const QString &qualification, int experienceYears)
{
    TeacherRegistration registration;
    registration.name = name;
    registration.mobile = u"9123456780"_s;
    registration.email = u"meera@example.com"_s;
    registration.qualification = qualification;
    registration.subjectSpecialization = u"Physics"_s;
    registration.experienceYears = experienceYears;
    registration.pinCode = u"4321"_s;
    return registration;
}

} // namespace

class TestPublicApi : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data()
    {
        PublicApiTests::addRequestColumns();
        const QByteArray none;
        QTest::newRow("home without medium") << sent([] { return PublicApi::home(); }) << QByteArray("GET") << u"/home"_s << QString() << none;
        QTest::newRow("home with medium") << sent([] { return PublicApi::home(u"hindi"_s); }) << QByteArray("GET") << u"/home"_s << u"medium=hindi"_s << none;
        QTest::newRow("home with empty medium") << sent([] { return PublicApi::home(u""_s); }) << QByteArray("GET") << u"/home"_s << u"medium="_s << none;
        QTest::newRow("home medium cannot add keys") << sent([] { return PublicApi::home(u"hi&page=2 x"_s); }) << QByteArray("GET") << u"/home"_s << u"medium=hi%26page%3D2%20x"_s << none;
    }

    void requests()
    {
        PublicApiTests::checkRequestRow(*service, R"({"course":{"id":12},"list":[1,2]})");
    }

    // The operations whose replies become records send the same way.
    void recordRequests_data()
    {
        PublicApiTests::addRequestColumns();
        const QByteArray none;
        QTest::newRow("courses bare") << sent([] { return PublicApi::courses(std::nullopt, u""_s); }) << QByteArray("GET") << u"/courses"_s << u"page=1"_s << none;
        QTest::newRow("courses medium") << sent([] { return PublicApi::courses(3, u""_s); }) << QByteArray("GET") << u"/courses"_s << u"medium_id=3&page=1"_s << none;
        QTest::newRow("courses search blank and ampersand") << sent([] { return PublicApi::courses(std::nullopt, u"maths & physics"_s); }) << QByteArray("GET") << u"/courses"_s << u"search=maths%20%26%20physics&page=1"_s << none;
        QTest::newRow("courses medium and search") << sent([] { return PublicApi::courses(2, u"Café (new)!"_s); }) << QByteArray("GET") << u"/courses"_s << u"medium_id=2&search=Caf%C3%A9%20(new)!&page=1"_s << none;

        QTest::newRow("course detail") << sent([] { return PublicApi::courseDetail(u"12"_s); }) << QByteArray("GET") << u"/courses/12"_s << QString() << none;
        QTest::newRow("course detail one segment") << sent([] { return PublicApi::courseDetail(u"a/b?c"_s); }) << QByteArray("GET") << u"/courses/a%2Fb%3Fc"_s << QString() << none;

        QTest::newRow("checkout details") << sent([] { return PublicApi::checkoutDetails(12); }) << QByteArray("GET") << u"/checkout/12"_s << QString() << none;
        QTest::newRow("create order")
            << sent([] { return PublicApi::createOrder(order(u"paytm"_s)); })
            << QByteArray("POST") << u"/checkout/12/order"_s << QString()
            << QByteArray(R"({"name":"Aarav Sharma","mobile":"6758422035","pin_code":"110001","gateway":"paytm"})");
        QTest::newRow("create order without gateway")
            << sent([] { return PublicApi::createOrder(order(u""_s)); })
            << QByteArray("POST") << u"/checkout/12/order"_s << QString()
            << QByteArray(R"({"name":"Aarav Sharma","mobile":"6758422035","pin_code":"110001"})");
        QTest::newRow("verify payment")
            << sent([] { return PublicApi::verifyPayment(55, u"order_simulated"_s, u"pay_sim_1700000000000"_s); })
            << QByteArray("POST") << u"/checkout/verify"_s << QString()
            << QByteArray(R"({"order_id":55,"razorpay_order_id":"order_simulated","razorpay_payment_id":"pay_sim_1700000000000",)"
                          R"("payment_method":"app_online_razorpay","razorpay_signature":"korvel_app_signature"})");
        QTest::newRow("paytm status")
            << sent([] { return PublicApi::checkPaytmStatus(55, u"PTM-55"_s); })
            << QByteArray("POST") << u"/checkout/paytm/status"_s << QString()
            << QByteArray(R"({"order_id":55,"paytm_order_id":"PTM-55"})");
        QTest::newRow("custom qr without proof")
            << sent([] { return PublicApi::submitCustomQr(submission(std::nullopt)); })
            << QByteArray("POST") << u"/checkout/custom-qr/submit"_s << QString()
            << QByteArray(R"({"order_id":55,"utr_number":"412345678901"})");
        QTest::newRow("custom qr name without bytes")
            << sent([] { return PublicApi::submitCustomQr(submission(PickedFile{u"proof_image"_s, u"paid.png"_s, QByteArray()})); })
            << QByteArray("POST") << u"/checkout/custom-qr/submit"_s << QString()
            << QByteArray(R"({"order_id":55,"utr_number":"412345678901"})");
        QTest::newRow("custom qr bytes without name")
            << sent([] { return PublicApi::submitCustomQr(submission(PickedFile{u"proof_image"_s, QString(), QByteArray("png")})); })
            << QByteArray("POST") << u"/checkout/custom-qr/submit"_s << QString()
            << QByteArray(R"({"order_id":55,"utr_number":"412345678901"})");
    }

    void recordRequests()
    {
        PublicApiTests::checkRequestRow(*service, R"({"course":{"id":12},"list":[1,2]})");
    }

    void unusableKeysAreRefusedBeforeSending_data()
    {
        QTest::addColumn<PublicApiTests::Sent>("call");
        QTest::newRow("course detail") << sent([] { return PublicApi::courseDetail(u""_s); });
    }

    void unusableKeysAreRefusedBeforeSending()
    {
        PublicApiTests::checkRefusedBeforeSending(*service);
    }

    void customQrProofTravelsAsMultipart()
    {
        service->onJson("POST", u"/checkout/custom-qr/submit"_s, 200, R"({"success":true,"token":"t-1"})");
        // Picked for another field: the part name is still the proof's own.
        const PaymentReply reply = await(
            PublicApi::submitCustomQr(submission(PickedFile{u"screenshot"_s, u"payment.png"_s, QByteArray("\x89PNG-bytes")})));
        QCOMPARE(reply.token, std::optional<QString>(u"t-1"_s));

        const RecordedRequest request = service->last();
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        const QList<RecordedPart> parts = request.parts();
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].name, QByteArray("order_id"));
        QCOMPARE(parts[0].body, QByteArray("55"));
        QVERIFY(!parts[0].filename);
        QCOMPARE(parts[1].name, QByteArray("utr_number"));
        QCOMPARE(parts[1].body, QByteArray("412345678901"));
        QCOMPARE(parts[2].name, QByteArray("proof_image"));
        QCOMPARE(parts[2].filename, std::optional<QByteArray>("payment.png"));
        QCOMPARE(parts[2].body, QByteArray("\x89PNG-bytes"));
    }

    void emptyReplyGivesEmptyRecord()
    {
        service->onJson("POST", u"/checkout/custom-qr/submit"_s, 200, "");
        const PaymentReply reply = await(PublicApi::submitCustomQr(submission(std::nullopt)));
        QVERIFY(!reply.confirmed);
        QVERIFY(!reply.failed);
        QVERIFY(!reply.message);
        QVERIFY(!reply.token);
    }

    // A value of another kind counts as missing, and list items that are no
    // objects are passed over: the page falls back where it would for an
    // absent key.
    void homeReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("line");
        const QString fallbacks = u" | Hindi/hindi | 1250,48,16,98.6% |  |  |  |  | "_s;
        QTest::newRow("everything")
            << QByteArray(R"({"mediums":[{"slug":"hindi","name":"Hindi"},{"slug":"english","name":"English"}],)"
                          R"("current_medium":{"name":"English","slug":"english"},)"
                          R"("stats":{"total_students":12480,"total_courses":"6","total_teachers":5,"success_rate":"97.8%"},)"
                          R"("featured_courses":[{"id":7,"title":"Physics"}],)"
                          R"("root_nodes":[{"name":"Science","slug":"science","children_count":3}],)"
                          R"("teachers":[{"name":"Meera","photo":"/m.jpg","title":"Dean","rating":4.75,"experience_years":"12"}],)"
                          R"("testimonials":[{"content":"Great","name":"Priya","designation":"Class 12"}],)"
                          R"("faqs":[{"question":"Q1","answer":"A1"},{"question":"Q2"}]})")
            << u"hindi:Hindi,english:English | English/english | 12480,6,5,97.8% | 7:Physics | Science:3:science"
               u" | Meera:/m.jpg:Dean:4.75:12 | Great:Priya:Class 12 | Q1:A1,Q2:"_s;
        QTest::newRow("empty") << QByteArray("{}") << fallbacks;
        QTest::newRow("empty body") << QByteArray() << fallbacks;
        QTest::newRow("keys of other kinds")
            << QByteArray(R"({"mediums":"hindi","current_medium":["english"],"stats":[1,2],"featured_courses":{"id":1},)"
                          R"("root_nodes":7,"teachers":"Meera","testimonials":true,"faqs":{"question":"Q1"}})")
            << fallbacks;
        QTest::newRow("nulls") << QByteArray(R"({"mediums":null,"current_medium":null,"stats":null,"featured_courses":null,)"
                                             R"("root_nodes":null,"teachers":null,"testimonials":null,"faqs":null})")
                               << fallbacks;
        QTest::newRow("items that are no objects")
            << QByteArray(R"({"mediums":["hindi",{"slug":"hindi","name":"Hindi"}],"featured_courses":[7,null],)"
                          R"("root_nodes":[[1]],"teachers":["Meera",{}],"testimonials":[""],"faqs":[1,{"question":"Q1"}]})")
            << u"hindi:Hindi | Hindi/hindi | 1250,48,16,98.6% |  |  | -::Senior Faculty Specialist:-:5 |  | Q1:"_s;
        QTest::newRow("values of other kinds")
            << QByteArray(R"({"mediums":[{"slug":1,"name":["Hindi"]}],"current_medium":{"name":5,"slug":true},)"
                          R"("stats":{"total_students":"1.2k","total_courses":null,"success_rate":[98]},)"
                          R"("root_nodes":[{"name":3,"children_count":"7","slug":9}],)"
                          R"("teachers":[{"name":"","photo":5,"title":null,"rating":"4.5","experience_years":12.5}],)"
                          R"("testimonials":[{"content":42,"name":["Priya"],"designation":7}],)"
                          R"("faqs":[{"question":2,"answer":"A"}]})")
            << u": | Hindi/hindi | 1.2k,48,16,[98] |  | :7:- | ::Senior Faculty Specialist:-:12.5 | 42::Student | :A"_s;
    }

    void homeReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, line);
        service->onJson("GET", u"/home"_s, 200, reply);
        QCOMPARE(homeLine(await(PublicApi::home())), line);
    }

    void homeRefusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("the service's message") << 503 << QByteArray(R"({"message":"Home is being updated."})")
                                               << u"Home is being updated."_s;
        QTest::newRow("no body") << 500 << QByteArray() << u"Something went wrong (HTTP 500). Please try again."_s;
        QTest::newRow("field errors without a message")
            << 422 << QByteArray(R"({"errors":{"medium":["Unknown medium."]}})") << u"Unknown medium."_s;
    }

    void homeRefusal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        service->onJson("GET", u"/home"_s, status, reply);
        try {
            await(PublicApi::home(u"urdu"_s));
            QFAIL("the refusal was not reported");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), message);
            QCOMPARE(error.status(), status);
        }
    }

    void catalogueReply()
    {
        service->onJson("GET", u"/courses"_s, 200,
                        R"({"courses":[{"id":301,"title":"Physics","teacher_name":"Dr. Meera Iyer","rating":4.5,"total_lessons":6,)"
                        R"("duration_text":42,"effective_price":1999.5,"price":2499,"has_discount":true,"thumbnail":"/t.jpg"},)"
                        R"("not a course",{"title":7,"teacher_name":1,"has_discount":"yes","duration_text":"3 hours"}],)"
                        R"("mediums":[{"id":1,"name":"Hindi"},{"id":"2","name":5},3]})");
        const CourseCatalogue catalogue = await(PublicApi::courses(std::nullopt, QString()));
        QCOMPARE(catalogue.courses.size(), 2);
        const PublicCourse &full = catalogue.courses.at(0);
        QCOMPARE(full.id, u"301"_s);
        QCOMPARE(full.title, u"Physics"_s);
        QCOMPARE(full.teacherName, std::optional<QString>(u"Dr. Meera Iyer"_s));
        QCOMPARE(full.rating, 4.5);
        QCOMPARE(full.totalLessons, u"6"_s);
        QCOMPARE(full.duration, std::optional<QString>(u"42"_s));
        QVERIFY(!full.durationIsText);
        QCOMPARE(full.effectivePrice, 1999.5);
        QCOMPARE(full.price, 2499.0);
        QVERIFY(full.hasDiscount);
        QCOMPARE(full.thumbnail, u"/t.jpg"_s);
        // Values of another kind count as missing.
        const PublicCourse &odd = catalogue.courses.at(1);
        QCOMPARE(odd.id, QString());
        QCOMPARE(odd.title, u"Course"_s);
        QVERIFY(!odd.teacherName);
        QCOMPARE(odd.medium, u"Universal"_s);
        QCOMPARE(odd.rating, 4.9);
        QCOMPARE(odd.totalLessons, u"24"_s);
        QCOMPARE(odd.duration, std::optional<QString>(u"3 hours"_s));
        QVERIFY(odd.durationIsText);
        QVERIFY(!odd.hasDiscount);
        QCOMPARE(catalogue.mediums.size(), 2);
        QCOMPARE(catalogue.mediums.at(0).id, std::optional<int>(1));
        QCOMPARE(catalogue.mediums.at(0).name, u"Hindi"_s);
        QVERIFY(!catalogue.mediums.at(1).id);
        QCOMPARE(catalogue.mediums.at(1).name, QString());
    }

    void catalogueRefusal()
    {
        service->onJson("GET", u"/courses"_s, 503, R"({"message":"Catalogue is being updated."})");
        try {
            await(PublicApi::courses(std::nullopt, QString()));
            QFAIL("the refusal was not reported");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), u"Catalogue is being updated."_s);
            QCOMPARE(error.status(), 503);
        }
    }

    void checkoutDetailsReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("mobile");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QStringList>("gateways");
        const std::optional<QString> none;
        QTest::newRow("signed in")
            << QByteArray(R"({"student":{"is_logged_in":true,"name":"Aarav","mobile":"6758422035"},"default_gateway":"razorpay",)"
                          R"("gateways":{"razorpay":true,"custom_qr":false}})")
            << std::optional<QString>(u"Aarav"_s) << std::optional<QString>(u"6758422035"_s) << u"razorpay"_s
            << QStringList{u"razorpay"_s, u"custom_qr"_s};
        QTest::newRow("a guest") << QByteArray(R"({"student":{"is_logged_in":false,"name":"Aarav"}})") << none << none
                                 << QString() << QStringList();
        QTest::newRow("logged in as a text") << QByteArray(R"({"student":{"is_logged_in":"true","name":"Aarav"}})") << none
                                             << none << QString() << QStringList();
        // Reading stops at an odd value; what came before stands.
        QTest::newRow("odd mobile") << QByteArray(R"({"student":{"is_logged_in":true,"name":"Aarav","mobile":1},"default_gateway":"paytm"})")
                                    << std::optional<QString>(u"Aarav"_s) << none << QString() << QStringList();
        QTest::newRow("odd gateway") << QByteArray(R"({"default_gateway":1,"gateways":{"paytm":true}})") << none << none
                                     << QString() << QStringList();
        QTest::newRow("gateways a list") << QByteArray(R"({"default_gateway":"paytm","gateways":["paytm"]})") << none << none
                                         << u"paytm"_s << QStringList();
    }

    void checkoutDetailsReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, mobile);
        QFETCH(QString, gateway);
        QFETCH(QStringList, gateways);
        service->onJson("GET", u"/checkout/12"_s, 200, reply);
        const CheckoutDetails details = await(PublicApi::checkoutDetails(12));
        QCOMPARE(details.studentName, name);
        QCOMPARE(details.studentMobile, mobile);
        QCOMPARE(details.defaultGateway, gateway);
        QCOMPARE(details.gateways, gateways);
    }

    void placedOrderReply()
    {
        service->onJson("POST", u"/checkout/12/order"_s, 200,
                        R"({"gateway":"custom_qr","order":{"order_id":7,"amount":1499,"qr_image_url":"/qr.png","paytm_order_id":12}})");
        const PlacedOrder placed = await(PublicApi::createOrder(order(u"custom_qr"_s)));
        QCOMPARE(placed.gateway, std::optional<QString>(u"custom_qr"_s));
        QCOMPARE(placed.orderId, 7);
        QCOMPARE(placed.amount, std::optional<double>(1499));
        QCOMPARE(placed.qrImageUrl, u"/qr.png"_s);
        QCOMPARE(placed.paytmOrderId, u"12"_s);
        QCOMPARE(placed.upiId, Config::platformUpiId());
        QCOMPARE(placed.razorpayOrderId, u"order_simulated"_s);

        service->onJson("POST", u"/checkout/12/order"_s, 200, R"({"order":{"order_id":"7"}})");
        QVERIFY_THROWS_EXCEPTION(RecordError, await(PublicApi::createOrder(order(u"paytm"_s))));
    }

    void paymentReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<bool>("messageUnreadable");
        const std::optional<QString> none;
        QTest::newRow("failure with message") << QByteArray(R"({"status":"TXN_FAILURE","message":"Declined"})") << false << true
                                              << std::optional<QString>(u"Declined"_s) << false;
        QTest::newRow("pending") << QByteArray(R"({"status":"PENDING"})") << false << false << none << false;
        QTest::newRow("message a number") << QByteArray(R"({"status":"TXN_FAILURE","message":3})") << false << true << none << true;
        QTest::newRow("confirmed beside an odd message") << QByteArray(R"({"status":"TXN_SUCCESS","message":[]})") << true << false
                                                         << none << true;
    }

    void paymentReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, confirmed);
        QFETCH(bool, failed);
        QFETCH(std::optional<QString>, message);
        QFETCH(bool, messageUnreadable);
        service->onJson("POST", u"/checkout/paytm/status"_s, 200, reply);
        const PaymentReply read = await(PublicApi::checkPaytmStatus(55, u"PTM-55"_s));
        QCOMPARE(read.confirmed, confirmed);
        QCOMPARE(read.failed, failed);
        QCOMPARE(read.message, message);
        QCOMPARE(read.messageUnreadable, messageUnreadable);
    }

    void serviceRefusalPassesThrough()
    {
        service->onJson("POST", u"/checkout/12/order"_s, 422,
                        R"({"message":"The given data was invalid.","errors":{"mobile":["Enter a valid mobile number."]}})");
        try {
            OrderRequest refused = order(u"paytm"_s);
            refused.mobile = u"12"_s;
            await(PublicApi::createOrder(refused));
            QFAIL("the refusal was not reported");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), u"The given data was invalid."_s);
            QVERIFY(error.errors());
            QVERIFY(error.errors()->contains("mobile"));
        }
    }

    void mediums_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("fails");
        QTest::newRow("numbers and texts")
            << QByteArray(R"({"mediums":[{"id":1,"name":"Hindi","code":"hi"},{"id":"2","name":"English"},{"id":3}]})")
            << QStringList{u"1"_s, u"2"_s, u"3"_s} << QStringList{u"Hindi"_s, u"English"_s, u""_s} << false;
        QTest::newRow("absent") << QByteArray("{}") << QStringList() << QStringList() << false;
        QTest::newRow("code not a text") << QByteArray(R"({"mediums":[{"id":1,"name":"Hindi","code":5}]})") << QStringList() << QStringList() << true;
        QTest::newRow("name not a text") << QByteArray(R"({"mediums":[{"id":1,"name":7}]})") << QStringList() << QStringList() << true;
        QTest::newRow("item not an object") << QByteArray(R"({"mediums":["Hindi"]})") << QStringList() << QStringList() << true;
    }

    void mediums()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, names);
        QFETCH(bool, fails);
        service->onJson("GET", u"/mediums"_s, 200, reply);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, await(RegisterApi::mediums()));
            return;
        }
        const QList<MediumOption> mediums = await(RegisterApi::mediums());
        QStringList gotIds, gotNames;
        for (const MediumOption &medium : mediums) {
            gotIds << medium.id;
            gotNames << medium.name;
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotNames, names);
    }

    void registerStudent_data()
    {
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<std::optional<QString>>("optional");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("everything")
            << std::optional<QString>(u"riya@example.com"_s) << std::optional<QString>(u"Delhi"_s)
            << QByteArray(R"({"name":"Riya Verma","mobile":"9876543210","email":"riya@example.com","registered_medium_id":2,)"
                          R"("target_degree":"Delhi","state":"Delhi","city":"Delhi","pin_code":"4321"})");
        QTest::newRow("nothing optional")
            << std::optional<QString>() << std::optional<QString>()
            << QByteArray(R"({"name":"Riya Verma","mobile":"9876543210","email":null,"registered_medium_id":2,)"
                          R"("target_degree":null,"state":null,"city":null,"pin_code":"4321"})");
    }

    void registerStudent()
    {
        QFETCH(std::optional<QString>, email);
        QFETCH(std::optional<QString>, optional);
        QFETCH(QByteArray, body);
        service->onJson("POST", u"/register/student"_s, 200, R"({"message":"Registration submitted for approval."})");
        const QString message = await(RegisterApi::registerStudent(
            studentRegistration(u"Riya Verma"_s, u"9876543210"_s, email, u"2"_s, optional)));
        QCOMPARE(message, u"Registration submitted for approval."_s);
        QCOMPARE(service->last().body, body);
    }

    void registerStudentNeedsWholeMediumId_data()
    {
        QTest::addColumn<QString>("mediumId");
        QTest::newRow("letters") << u"hindi"_s;
        QTest::newRow("fraction") << u"1.5"_s;
        QTest::newRow("empty") << u""_s;
        QTest::newRow("blank around") << u" 2"_s;
    }

    void registerStudentNeedsWholeMediumId()
    {
        QFETCH(QString, mediumId);
        service->onAny(StubReply::json(200, QByteArray(R"({"message":"ok"})")));
        QVERIFY_THROWS_EXCEPTION(RecordError, await(RegisterApi::registerStudent(
                                                   studentRegistration(u"Riya"_s, u"9876543210"_s, std::nullopt, mediumId))));
        QVERIFY(service->requests().isEmpty());
    }

    void registrationNeedsMessageText_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no message") << QByteArray(R"({"status":"ok"})");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("numeric message") << QByteArray(R"({"message":1})");
    }

    void registrationNeedsMessageText()
    {
        QFETCH(QByteArray, reply);
        service->onJson("POST", u"/register/student"_s, 200, reply);
        service->onJson("POST", u"/register/teacher"_s, 200, reply);
        QVERIFY_THROWS_EXCEPTION(RecordError, await(RegisterApi::registerStudent(
                                                   studentRegistration(u"Riya"_s, u"9876543210"_s, std::nullopt, u"1"_s))));
        QVERIFY_THROWS_EXCEPTION(RecordError, await(RegisterApi::registerTeacher(teacherRegistration(u"Meera"_s, u"M.Sc"_s, 0))));
    }

    void duplicateMobileIsRefused()
    {
        service->onJson("POST", u"/register/student"_s, 422,
                        R"({"message":"The mobile has already been taken.","errors":{"mobile":["The mobile has already been taken."]}})");
        try {
            await(RegisterApi::registerStudent(studentRegistration(u"Riya"_s, u"6758422035"_s, std::nullopt, u"1"_s)));
            QFAIL("the refusal was not reported");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), u"The mobile has already been taken."_s);
            QCOMPARE(error.status(), 422);
        }
    }

    void registerTeacherWithEverything()
    {
        service->onJson("POST", u"/register/teacher"_s, 200, R"({"message":"Application received."})");
        // Picked for another field: the part name is still the registration's own.
        const PickedFile photo{u"avatar"_s, u"me.jpg"_s, QByteArray("jpeg-bytes")};
        const PickedFile cv{u"cv"_s, u"cv.pdf"_s, QByteArray("%PDF")};
        TeacherRegistration registration = teacherRegistration(u"Dr. Meera Iyer"_s, u"Ph.D. Physics"_s, 12);
        registration.mediumId = u"2"_s;
        registration.state = u"Tamil Nadu"_s;
        registration.city = u"Chennai"_s;
        registration.bio = u"Teaches mechanics."_s;
        registration.photo = photo;
        registration.cv = cv;
        const QString message = await(RegisterApi::registerTeacher(registration));
        QCOMPARE(message, u"Application received."_s);

        const QList<RecordedPart> parts = service->last().parts();
        QStringList names;
        for (const RecordedPart &part : parts)
            names << QString::fromLatin1(part.name);
        QCOMPARE(names, (QStringList{u"name"_s, u"mobile"_s, u"email"_s, u"qualification"_s, u"subject_specialization"_s,
                                     u"experience_years"_s, u"registered_medium_id"_s, u"state"_s, u"city"_s, u"bio"_s,
                                     u"pin_code"_s, u"photo"_s, u"cv"_s}));
        QCOMPARE(parts[5].body, QByteArray("12"));
        QCOMPARE(parts[6].body, QByteArray("2"));
        QCOMPARE(parts[11].filename, std::optional<QByteArray>("me.jpg"));
        QCOMPARE(parts[11].body, QByteArray("jpeg-bytes"));
        QCOMPARE(parts[12].filename, std::optional<QByteArray>("cv.pdf"));
        for (int i = 0; i < 11; ++i)
            QVERIFY(!parts[i].filename);
    }

    void registerTeacherWithoutOptionals()
    {
        service->onJson("POST", u"/register/teacher"_s, 200, R"({"message":"Application received."})");
        await(RegisterApi::registerTeacher(teacherRegistration(u"Meera"_s, u"M.Sc"_s, 0)));
        QStringList names;
        for (const RecordedPart &part : service->last().parts())
            names << QString::fromLatin1(part.name);
        QCOMPARE(names, (QStringList{u"name"_s, u"mobile"_s, u"email"_s, u"qualification"_s, u"subject_specialization"_s,
                                     u"experience_years"_s, u"pin_code"_s}));
    }
};

QTEST_GUILESS_MAIN(TestPublicApi)
#include "test_public_api.moc"
