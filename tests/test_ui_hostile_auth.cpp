// Sign-in and registration when the service answers badly: the banner or
// error box shows the screen's own text for each fault, what the user typed
// stays, the button is usable again, and a healthy reply then goes through.

#include "hostile_replies.h"
#include "scoped_sign_in.h"
#include "screens/auth/login_screen.h"
#include "screens/auth/register_screen.h"
#include "screens/student/student_shell.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "widgets/navigation_stack.h"
#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

const QString mobileName = u"Student Mobile Number"_s;
const QString pinName = u"6-Digit PIN Code (पासवर्ड)"_s;
const QString unreachableStart = u"Could not reach the server ("_s;
const QString unreachableEnd = u"). Make sure the API is running and reachable."_s;

template<typename T = QLineEdit>
T *inputNamed(const QWidget *root, const QString &name)
{
    for (T *edit : root->findChildren<T *>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

// A screen above an opener page.
struct Stage
{
    NavigationStack stack;
    explicit Stage(QWidget *screen)
    {
        stack.push(new QWidget);
        stack.push(screen);
        stack.resize(1280, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
};

QString shownBanner(const QWidget *screen, const QString &part)
{
    for (QWidget *banner : screen->findChildren<QWidget *>(u"loginBanner"_s)) {
        if (banner->isVisibleTo(screen))
            return banner->findChild<QLabel *>(part)->text();
    }
    return QString();
}

} // namespace

class TestUiHostileAuth : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void signIn_data()
    {
        QTest::addColumn<Fault>("fault");
        // The banner's message; the controller puts any failure that is no
        // reply of the service inside its could-not-reach sentence.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");

        const QString failed = u"Authentication Failed"_s;
        auto unreachable = [](const QString &inner) { return unreachableStart + inner + unreachableEnd; };
        QTest::newRow("500 with a message") << Fault::serverMessage << Hostile::serviceMessage << failed;
        QTest::newRow("500 without a body") << Fault::serverBare << Hostile::statusFallback << failed;
        // Without a "user" object a sign-in reply is no sign-in.
        QTest::newRow("empty body") << Fault::emptyBody << unreachableStart << failed;
        QTest::newRow("a list for the object") << Fault::listBody << unreachableStart << failed;
        QTest::newRow("values of the wrong kinds") << Fault::wrongKinds << unreachableStart << failed;
        QTest::newRow("no reply before the deadline") << Fault::hang << unreachable(Hostile::timeoutText) << failed;
        // A sign-in whose connection broke once it went out is not sent
        // again either; not signed in, the user is told it failed.
        QTest::newRow("connection dropped") << Fault::dropped << unreachable(Hostile::writeDroppedText) << failed;
    }

    void signIn()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QFETCH(QString, title);

        ScopedSignIn auth;
        Hostile::script(*service, "POST", u"/login"_s, fault, R"({"token":["t-1"],"user":{"name":42,"role":"student"}})");
        QPointer<LoginScreen> screen = new LoginScreen;
        Stage stage(screen);

        QLineEdit *mobile = inputNamed(screen, mobileName);
        QLineEdit *pin = inputNamed(screen, pinName);
        mobile->setFocus();
        QTest::keyClicks(mobile, u"9876543210"_s);
        pin->setFocus();
        QTest::keyClicks(pin, u"4321"_s);
        auto *submit = screen->findChild<QAbstractButton *>(u"studentSubmit"_s);
        QTest::mouseClick(submit, Qt::LeftButton);

        QTRY_VERIFY2(shownBanner(screen, u"bannerMessage"_s).startsWith(message), qPrintable(shownBanner(screen, u"bannerMessage"_s)));
        QVERIFY(shownBanner(screen, u"bannerMessage"_s).endsWith(message.startsWith(unreachableStart) ? unreachableEnd : message));
        QCOMPARE(shownBanner(screen, u"bannerTitle"_s), title);
        QVERIFY(submit->isEnabled());
        QCOMPARE(mobile->text(), u"9876543210"_s);
        QCOMPARE(pin->text(), u"4321"_s);
        QVERIFY(auth.status() == AuthStatus::unknown);
        QVERIFY(!ApiClient::instance().token());

        service->onJson("POST", u"/login"_s, 200, R"({"token":"t-1","user":{"name":"Asha","role":"student"}})");
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<StudentShell *>(stage.stack.top()));
        QCOMPARE(stage.stack.depth(), 1);
        QVERIFY(auth.status() == AuthStatus::signedIn);
    }

    void registration_data()
    {
        Hostile::addRows([](Fault fault) -> QString {
            switch (fault) {
            case Fault::serverMessage: return Hostile::serviceMessage;
            case Fault::serverBare: return Hostile::statusFallback;
            // Accepted without words of its own: the screen's own success text.
            case Fault::emptyBody:
            case Fault::listBody:
            case Fault::wrongKinds: return QString();
            case Fault::hang: return u"Could not reach the server. Please try again."_s;
            case Fault::dropped: return Hostile::mayHaveGoneThrough(u"Your application"_s);
            }
            return QString();
        });
    }

    void registration()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        // The media fail the same way: silently, with an empty drop-down.
        Hostile::script(*service, "GET", u"/mediums"_s, fault, R"({"mediums":{"id":3}})");
        Hostile::script(*service, "POST", u"/register/teacher"_s, fault, R"({"message":["Submitted"]})");
        QPointer<RegisterScreen> screen = new RegisterScreen;
        Stage stage(screen);
        QTRY_VERIFY(!screen->findChild<Spinner *>()->isVisible());
        auto *medium = inputNamed<QComboBox>(screen, u"Medium of Instruction"_s);
        QCOMPARE(medium->count(), 0);
        QVERIFY(screen->findChild<QLabel *>(u"registerError"_s)->isHidden());

        QTest::mouseClick(screen->findChild<QAbstractButton *>(u"teacherTab"_s), Qt::LeftButton);
        const QList<std::pair<QString, QString>> typed{{u"Full Name *"_s, u"Ravi Kumar"_s},
                                                       {u"Mobile Number *"_s, u"9876543210"_s},
                                                       {u"Email Address *"_s, u"ravi@korvel.test"_s},
                                                       {u"Highest Qualification *"_s, u"M.Sc."_s},
                                                       {u"Subject Specialization *"_s, u"Physics"_s},
                                                       {u"Set PIN / Password *"_s, u"1234"_s}};
        for (const auto &[name, text] : typed) {
            QLineEdit *edit = inputNamed(screen, name);
            QVERIFY2(edit, qPrintable(name));
            edit->setFocus();
            QTest::keyClicks(edit, text);
        }
        auto *submit = screen->findChild<QAbstractButton *>(u"registerSubmit"_s);
        QTest::mouseClick(submit, Qt::LeftButton);

        if (expected.isNull()) {
            QTRY_VERIFY(screen->findChild<QDialog *>() && screen->findChild<QDialog *>()->isVisible());
            QCOMPARE(screen->findChild<QLabel *>(u"registrationMessage"_s)->text(),
                     u"Your application has been received and will be reviewed by the admin."_s);
            return;
        }
        auto *box = screen->findChild<QLabel *>(u"registerError"_s);
        QTRY_COMPARE(box->isVisibleTo(screen) ? box->text() : QString(), expected);
        QTRY_VERIFY(submit->isEnabled());
        for (const auto &[name, text] : typed)
            QCOMPARE(inputNamed(screen, name)->text(), text);

        service->onJson("POST", u"/register/teacher"_s, 200, R"({"message":"Registration submitted!"})");
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY(screen->findChild<QDialog *>() && screen->findChild<QDialog *>()->isVisible());
        QCOMPARE(screen->findChild<QLabel *>(u"registrationMessage"_s)->text(), u"Registration submitted!"_s);
        const QList<RecordedPart> parts = service->last().parts();
        QVERIFY(std::any_of(parts.begin(), parts.end(), [](const RecordedPart &part) {
            return part.name == "email" && part.body == "ravi@korvel.test";
        }));
    }
};

QTEST_MAIN(TestUiHostileAuth)
#include "test_ui_hostile_auth.moc"
