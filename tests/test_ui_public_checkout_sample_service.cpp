// A visitor buys a course through each payment flow against the sample
// service run in-process and lands in the student portal, signed in as the
// buyer, with the course among their own.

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
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

// Drives one purchase per payment method through the real checkout widgets and follows it until
// the student shell takes over the stack. Each data row pairs a course with a method key. The
// shared body fills in the buyer, picks the method and presses pay, then branches for the two QR
// flows, which need input in a dialog of their own. At the end it compares the sign-in state and
// the service's list of courses, so the interface, the session and the stored purchase have to
// agree.
class TestUiPublicCheckoutSampleService : public SampleServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void buys_data()
    {
        QTest::addColumn<int>("courseId");
        QTest::addColumn<QString>("method");
        // Each row buys a different course, so the lookup at the end of one row cannot be
        // satisfied by the purchase of another.
        QTest::newRow("card") << 307 << u"razorpay"_s;
        QTest::newRow("gateway QR") << 308 << u"paytm"_s;
        QTest::newRow("plain UPI QR") << 306 << u"custom_qr"_s;
    }

    void buys()
    {
        QFETCH(int, courseId);
        QFETCH(QString, method);
        ScopedSignIn auth;
        NavigationStack stack;
        // A plain page at the bottom gives the checkout something to open from. It has to be gone
        // again at the end, where the depth is 1.
        stack.push(new QWidget);
        stack.resize(1280, 1000);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));

        CourseDetailRules::CheckoutRequest request;
        request.courseId = courseId;
        request.title = u"A sample course"_s;
        request.price = 999;
        openPublicCheckout(stack.top(), request);
        QPointer<PublicCheckoutScreen> checkout = qobject_cast<PublicCheckoutScreen *>(stack.top());
        QVERIFY(checkout);
        QTRY_VERIFY(checkout->findChild<BusyButton *>(u"payButton"_s));

        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"nameInput"_s), u"Riya Verma"_s);
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"mobileInput"_s), u"9876501234"_s);
        QTest::keyClicks(checkout->findChild<QLineEdit *>(u"pinInput"_s), u"226001"_s);
        for (auto *option : checkout->findChildren<CheckoutViews::GatewayOption *>()) {
            if (option->key() == method)
                QTest::mouseClick(option, Qt::LeftButton);
        }
        // The loop clicks nothing if no option carries the key, so this catches a method that was
        // not selected before anything is paid.
        QCOMPARE(checkout->selectedMethod(), method);
        QTest::mouseClick(checkout->findChild<BusyButton *>(u"payButton"_s), Qt::LeftButton);

        if (method == u"paytm"_s) {
            QPointer<GatewayQrPaymentDialog> dialog;
            QTRY_VERIFY((dialog = checkout->findChild<GatewayQrPaymentDialog *>()));
            // The sample payment arrives on the third check.
            auto *verify = dialog->findChild<QAbstractButton *>(u"gatewayVerifyNow"_s);
            // Six rounds leave room beyond the three that are needed. The guarded pointer ends the
            // loop once the dialog is deleted or hidden, and the button, its child, is touched
            // only after that test.
            for (int i = 0; i < 6 && dialog && dialog->isVisible(); ++i) {
                if (verify->isEnabled())
                    verify->click();
                // Each check is answered before the next is asked.
                QVERIFY(settle());
            }
        } else if (method == u"custom_qr"_s) {
            UpiQrPaymentDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = checkout->findChild<UpiQrPaymentDialog *>()));
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"upiReference"_s), u"412345678901"_s);
            dialog->findChild<QAbstractButton *>(u"upiSubmit"_s)->click();
        }

        // The shell appears only after the whole chain from payment to sign-in, hence a longer
        // limit than the macro's default of five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentShell *>(stack.top()), 20'000);
        // A depth of 1 means that the shell replaced both the opener and the checkout, so going
        // back cannot return to a finished payment.
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(MessageBar::containing(&stack)->text(), u"Enrollment Successful! Welcome to your course."_s);
        QVERIFY(auth.status() == AuthStatus::signedIn);
        QVERIFY(auth.user().has_value());
        QVERIFY(auth.user()->role == UserRole::student);

        // The session is real: the student's own courses include the purchase.
        QStringList ids;
        for (const Course &course : await(StudentApi::myCourses()))
            ids << course.id;
        QVERIFY2(ids.contains(QString::number(courseId)), qPrintable(ids.join(u',')));
    }
};

QTEST_MAIN(TestUiPublicCheckoutSampleService)
#include "test_ui_public_checkout_sample_service.moc"
