// The public, checkout and registration facades against the fake service:
// what each operation sends, both query encodings, path segments, and what
// is read back from the replies.

#include "services/public_api.h"
#include "services/register_api.h"
#include "test_support.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;

using Call = std::function<QCoro::Task<Json::Object>()>;
Q_DECLARE_METATYPE(Call)

namespace {

QByteArray serialized(const Json::Object &object)
{
    return Json::serialize(object);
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
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");

        const QByteArray none;
        QTest::newRow("home without medium") << Call([] { return PublicApi::home(); }) << QByteArray("GET") << u"/home"_s << QString() << none;
        QTest::newRow("home with medium") << Call([] { return PublicApi::home(u"hindi"_s); }) << QByteArray("GET") << u"/home"_s << u"medium=hindi"_s << none;
        QTest::newRow("home with empty medium") << Call([] { return PublicApi::home(u""_s); }) << QByteArray("GET") << u"/home"_s << u"medium="_s << none;
        QTest::newRow("home medium cannot add keys") << Call([] { return PublicApi::home(u"hi&page=2 x"_s); }) << QByteArray("GET") << u"/home"_s << u"medium=hi%26page%3D2%20x"_s << none;

        QTest::newRow("courses bare") << Call([] { return PublicApi::courses(std::nullopt, u""_s); }) << QByteArray("GET") << u"/courses"_s << u"page=1"_s << none;
        QTest::newRow("courses medium") << Call([] { return PublicApi::courses(3, u""_s); }) << QByteArray("GET") << u"/courses"_s << u"medium_id=3&page=1"_s << none;
        QTest::newRow("courses search blank and ampersand") << Call([] { return PublicApi::courses(std::nullopt, u"maths & physics"_s); }) << QByteArray("GET") << u"/courses"_s << u"search=maths%20%26%20physics&page=1"_s << none;
        QTest::newRow("courses medium and search") << Call([] { return PublicApi::courses(2, u"Café (new)!"_s); }) << QByteArray("GET") << u"/courses"_s << u"medium_id=2&search=Caf%C3%A9%20(new)!&page=1"_s << none;
        QTest::newRow("course detail") << Call([] { return PublicApi::courseDetail(u"12"_s); }) << QByteArray("GET") << u"/courses/12"_s << QString() << none;
        QTest::newRow("course detail one segment") << Call([] { return PublicApi::courseDetail(u"a/b?c"_s); }) << QByteArray("GET") << u"/courses/a%2Fb%3Fc"_s << QString() << none;

        QTest::newRow("checkout details") << Call([] { return PublicApi::checkoutDetails(12); }) << QByteArray("GET") << u"/checkout/12"_s << QString() << none;
        QTest::newRow("create order")
            << Call([] { return PublicApi::createOrder(12, u"paytm"_s, u"6758422035"_s, u"Aarav Sharma"_s, u"110001"_s); })
            << QByteArray("POST") << u"/checkout/12/order"_s << QString()
            << QByteArray(R"({"name":"Aarav Sharma","mobile":"6758422035","pin_code":"110001","gateway":"paytm"})");
        QTest::newRow("create order without gateway")
            << Call([] { return PublicApi::createOrder(12, u""_s, u"6758422035"_s, u"Aarav Sharma"_s, u"110001"_s); })
            << QByteArray("POST") << u"/checkout/12/order"_s << QString()
            << QByteArray(R"({"name":"Aarav Sharma","mobile":"6758422035","pin_code":"110001"})");
        QTest::newRow("verify payment")
            << Call([] { return PublicApi::verifyPayment(55, u"order_simulated"_s, u"pay_sim_1700000000000"_s); })
            << QByteArray("POST") << u"/checkout/verify"_s << QString()
            << QByteArray(R"({"order_id":55,"razorpay_order_id":"order_simulated","razorpay_payment_id":"pay_sim_1700000000000",)"
                          R"("payment_method":"app_online_razorpay","razorpay_signature":"korvel_app_signature"})");
        QTest::newRow("paytm status")
            << Call([] { return PublicApi::checkPaytmStatus(55, u"PTM-55"_s); })
            << QByteArray("POST") << u"/checkout/paytm/status"_s << QString()
            << QByteArray(R"({"order_id":55,"paytm_order_id":"PTM-55"})");
        QTest::newRow("custom qr without proof")
            << Call([] { return PublicApi::submitCustomQr(55, std::nullopt, std::nullopt, u"412345678901"_s); })
            << QByteArray("POST") << u"/checkout/custom-qr/submit"_s << QString()
            << QByteArray(R"({"order_id":55,"utr_number":"412345678901"})");
        QTest::newRow("custom qr name without bytes")
            << Call([] { return PublicApi::submitCustomQr(55, QByteArray(), u"paid.png"_s, u"412345678901"_s); })
            << QByteArray("POST") << u"/checkout/custom-qr/submit"_s << QString()
            << QByteArray(R"({"order_id":55,"utr_number":"412345678901"})");
        QTest::newRow("custom qr bytes without name")
            << Call([] { return PublicApi::submitCustomQr(55, QByteArray("png"), std::nullopt, u"412345678901"_s); })
            << QByteArray("POST") << u"/checkout/custom-qr/submit"_s << QString()
            << QByteArray(R"({"order_id":55,"utr_number":"412345678901"})");
    }

    void requests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);

        const QByteArray reply = R"({"course":{"id":12},"list":[1,2]})";
        service->onAny(StubReply::json(200, reply));
        const Json::Object result = await(call());
        QCOMPARE(service->requests().size(), 1);
        const RecordedRequest request = service->last();
        QCOMPARE(request.method, method);
        QCOMPARE(request.path, path);
        QCOMPARE(request.query, query);
        if (method == "POST")
            QCOMPARE(request.body, body);
        // The pages read the decoded reply themselves.
        QCOMPARE(serialized(result), reply);
    }

    void unusableKeysAreRefusedBeforeSending_data()
    {
        QTest::addColumn<Call>("call");
        QTest::newRow("course detail") << Call([] { return PublicApi::courseDetail(u""_s); });
    }

    void unusableKeysAreRefusedBeforeSending()
    {
        QFETCH(Call, call);
        service->onAny(StubReply::json(200, QByteArray("{}")));
        const std::exception_ptr failure = failureOf(call());
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(RecordError, std::rethrow_exception(failure));
        QVERIFY(service->requests().isEmpty());
    }

    void customQrProofTravelsAsMultipart()
    {
        service->onJson("POST", u"/checkout/custom-qr/submit"_s, 200, R"({"success":true,"token":"t-1"})");
        const Json::Object reply = await(
            PublicApi::submitCustomQr(55, QByteArray("\x89PNG-bytes"), u"payment.png"_s, u"412345678901"_s));
        QCOMPARE(Json::text(reply, "token"), u"t-1"_s);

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

    void emptyReplyGivesEmptyObject()
    {
        service->onJson("POST", u"/checkout/custom-qr/submit"_s, 200, "");
        QVERIFY(await(PublicApi::submitCustomQr(1, std::nullopt, std::nullopt, u"412345678901"_s)).empty());
    }

    void serviceRefusalPassesThrough()
    {
        service->onJson("POST", u"/checkout/12/order"_s, 422,
                        R"({"message":"The given data was invalid.","errors":{"mobile":["Enter a valid mobile number."]}})");
        try {
            await(PublicApi::createOrder(12, u"paytm"_s, u"12"_s, u"A"_s, u"1"_s));
            QFAIL("the refusal was not reported");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), u"The given data was invalid."_s);
            QVERIFY(error.errors());
            QVERIFY(error.errors()->contains("mobile"));
        }
    }

    // --- Registration ---------------------------------------------------------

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
