// A visitor buys a course through each QR flow against the sample service
// run in-process: the gateway's dialog checks until the payment arrives, the
// UPI dialog submits a reference, and either way the buyer lands in the
// student portal signed in, with the course among their own.

#include "sample_service_case.h"
#include "scoped_sign_in.h"
#include "screens/public/gateway_qr_payment_dialog.h"
#include "screens/public/public_checkout_entry.h"
#include "screens/public/public_checkout_screen.h"
#include "screens/public/public_checkout_views.h"
#include "screens/public/upi_qr_payment_dialog.h"
#include "screens/student/student_shell.h"
#include "services/student_api.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "widgets/busy_button.h"
#include "widgets/navigation_stack.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace std::chrono_literals;

class TestUiPaymentDialogsSampleService : public SampleServiceCase
{
    Q_OBJECT

    // The window with a first page standing for the course page below the
    // checkout.
    static bool showWindow(NavigationStack &stack)
    {
        stack.push(new QWidget);
        stack.resize(1280, 1000);
        stack.show();
        return QTest::qWaitForWindowExposed(&stack);
    }

    // The checkout of one course with the buyer's details typed and the
    // method chosen, after a press of the pay button.
    QPointer<PublicCheckoutScreen> order(NavigationStack &stack, int courseId, const QString &method)
    {
        CourseDetailRules::CheckoutRequest request;
        request.courseId = courseId;
        request.title = u"Sample course"_s;
        request.price = 999;
        request.discountPrice = 499;
        openPublicCheckout(stack.top(), request);
        QPointer<PublicCheckoutScreen> checkout = qobject_cast<PublicCheckoutScreen *>(stack.top());
        if (!checkout || !QTest::qWaitFor([&] { return checkout->findChild<BusyButton *>(u"payButton"_s) != nullptr; }))
            return nullptr;
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"nameInput"_s), u"Riya Verma"_s);
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"mobileInput"_s), u"9876501234"_s);
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"pinInput"_s), u"226001"_s);
        for (auto *option : checkout->findChildren<CheckoutViews::GatewayOption *>()) {
            if (option->key() == method)
                QTest::mouseClick(option, Qt::LeftButton);
        }
        if (checkout->selectedMethod() != method)
            return nullptr;
        QTest::mouseClick(checkout->findChild<BusyButton *>(u"payButton"_s), Qt::LeftButton);
        return checkout;
    }

    void landsSignedIn(NavigationStack &stack, const AuthController &auth, int courseId)
    {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentShell *>(stack.top()), 20'000);
        QCOMPARE(stack.depth(), 1);
        QVERIFY(auth.status() == AuthStatus::signedIn);
        QStringList ids;
        for (const Course &course : await(StudentApi::myCourses()))
            ids << course.id;
        QVERIFY2(ids.contains(QString::number(courseId)), qPrintable(ids.join(u',')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        SampleServiceCase::initTestCase();
        // Checks every 50 ms; the sample payment arrives on the third.
        GatewayQrPaymentDialog::setIntervalsForTesting(1h, 50ms);
    }

    void cleanupTestCase()
    {
        GatewayQrPaymentDialog::setIntervalsForTesting(0ms, 0ms);
        SampleServiceCase::cleanupTestCase();
    }

    void buysThroughGatewayCode()
    {
        ScopedSignIn auth;
        NavigationStack stack;
        QVERIFY(showWindow(stack));
        QPointer<PublicCheckoutScreen> checkout = order(stack, 305, u"paytm"_s);
        QVERIFY(checkout);
        QTRY_VERIFY(checkout->findChild<GatewayQrPaymentDialog *>());
        QPointer<GatewayQrPaymentDialog> dialog = checkout->findChild<GatewayQrPaymentDialog *>();
        QTRY_COMPARE(dialog->statusMessage(), u"Awaiting payment confirmation..."_s);
        landsSignedIn(stack, auth, 305);
        QTRY_VERIFY(!dialog);
    }

    void buysThroughUpiReference()
    {
        ScopedSignIn auth;
        NavigationStack stack;
        QVERIFY(showWindow(stack));
        QPointer<PublicCheckoutScreen> checkout = order(stack, 306, u"custom_qr"_s);
        QVERIFY(checkout);
        QTRY_VERIFY(checkout->findChild<UpiQrPaymentDialog *>());
        QPointer<UpiQrPaymentDialog> dialog = checkout->findChild<UpiQrPaymentDialog *>();
        auto *reference = dialog->findChild<QLineEdit *>(u"upiReference"_s);
        auto *submit = dialog->findChild<BusyButton *>(u"upiSubmit"_s);
        // The service takes twelve digits only, and says so.
        QTest::keyClicks(reference, u"UPI-4123-99"_s);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(dialog->error(), u"Enter the 12-digit UTR number shown in your UPI app."_s);
        reference->clear();
        QTest::keyClicks(reference, u"412345678901"_s);
        QTest::mouseClick(submit, Qt::LeftButton);
        landsSignedIn(stack, auth, 306);
        QTRY_VERIFY(!dialog);
    }
};

QTEST_MAIN(TestUiPaymentDialogsSampleService)
#include "test_ui_payment_dialogs_sample_service.moc"
