// A visitor buys a course by card against the sample service run in-process
// and lands in the student portal, signed in as the buyer, with the course
// among their own.

#include "sample_service.h"
#include "screens/public/public_checkout_entry.h"
#include "screens/public/public_checkout_screen.h"
#include "screens/public/public_checkout_views.h"
#include "screens/student/student_shell.h"
#include "services/student_api.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestUiPublicCheckoutSampleService : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleService> service;

private Q_SLOTS:
    void initTestCase()
    {
        service = std::make_unique<SampleService>(0);
        QVERIFY(service->isListening());
        addAuthRoutes(*service);
        addPublicRoutes(*service);
        addStudentRoutes(*service);
        ApiClient &client = ApiClient::instance();
        client.setBaseUrlForTesting(service->baseUrl());
        client.setTokenStoreForTesting(std::make_unique<MemoryTokenStore>());
    }

    void cleanupTestCase()
    {
        ApiClient::instance().setBaseUrlForTesting({});
        service.reset();
    }

    void buysByCard()
    {
        AuthController auth;
        setAuthControllerForTesting(&auth);
        NavigationStack stack;
        stack.push(new QWidget);
        stack.resize(1280, 1000);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));

        CourseDetailRules::CheckoutRequest request;
        request.courseId = 307;
        request.title = u"Spoken English for Beginners"_s;
        request.price = 999;
        request.discountPrice = 499;
        openPublicCheckout(stack.top(), request);
        QPointer<PublicCheckoutScreen> checkout = qobject_cast<PublicCheckoutScreen *>(stack.top());
        QVERIFY(checkout);
        QTRY_VERIFY(checkout->findChild<BusyButton *>(u"payButton"_s));

        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"nameInput"_s), u"Riya Verma"_s);
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"mobileInput"_s), u"9876501234"_s);
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"pinInput"_s), u"226001"_s);
        for (auto *option : checkout->findChildren<CheckoutViews::GatewayOption *>()) {
            if (option->key() == u"razorpay"_s)
                QTest::mouseClick(option, Qt::LeftButton);
        }
        QCOMPARE(checkout->selectedMethod(), u"razorpay"_s);
        QTest::mouseClick(checkout->findChild<BusyButton *>(u"payButton"_s), Qt::LeftButton);

        QTRY_VERIFY(qobject_cast<StudentShell *>(stack.top()));
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(MessageBar::of(&stack)->text(), u"Enrollment Successful! Welcome to your course."_s);
        QVERIFY(auth.status() == AuthStatus::signedIn);
        QVERIFY(auth.user().has_value());
        QVERIFY(auth.user()->role == UserRole::student);

        // The session is real: the student's own courses include the purchase.
        QStringList ids;
        for (const Course &course : await(StudentApi::myCourses()))
            ids << course.id;
        QVERIFY2(ids.contains(u"307"_s), qPrintable(ids.join(u',')));
        setAuthControllerForTesting(nullptr);
    }
};

QTEST_MAIN(TestUiPublicCheckoutSampleService)
#include "test_ui_public_checkout_sample_service.moc"
