// The root window: the page stack with the splash gate first, the window's
// message bar, the gate following the controller, and the portals' links.

#include "test_support.h"

#include "korvel_lms_app.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "splash_gate.h"
#include "state/auth_controller.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

QByteArray userReply(const QString &roleField)
{
    return u"{\"user\":{\"id\":7,\"name\":\"Riya Sen\"%1}}"_s.arg(roleField).toUtf8();
}

QString shownKind(const SplashGate *gate)
{
    const QWidget *content = gate->content();
    if (qobject_cast<const StudentShell *>(content))
        return u"student"_s;
    if (qobject_cast<const TeacherShell *>(content))
        return u"teacher"_s;
    if (qobject_cast<const LoginScreen *>(content))
        return u"login"_s;
    return content ? content->objectName() : QString();
}

} // namespace

class TestUiRootWindow : public QObject
{
    Q_OBJECT

    FakeService *service = nullptr;
    std::shared_ptr<std::optional<QString>> slot;
    AuthController *auth = nullptr;

private Q_SLOTS:
    void init()
    {
        service = new FakeService(this);
        slot = useFakeService(*service);
        service->onJson("POST", u"/logout"_s, 200, "{}");
        // A fresh controller per case, as at a new start of the client.
        auth = new AuthController;
        setAuthControllerForTesting(auth);
    }

    void cleanup()
    {
        setAuthControllerForTesting(nullptr);
        delete auth;
        auth = nullptr;
        delete service;
        service = nullptr;
    }

    void startShowsTheSpinnerThenThePortal()
    {
        QVERIFY(authController().status() == AuthStatus::unknown);
        *slot = u"stored-token"_s;
        StubReply me = StubReply::json(200, userReply(u",\"role\":\"teacher\""_s));
        me.delayMs = 200;
        service->on("GET", u"/me"_s, me);

        KorvelLmsApp app;
        app.show();
        QCOMPARE(app.windowTitle(), u"Korvel Brinova Global"_s);
        SplashGate *gate = app.splashGate();
        QVERIFY(gate);
        QCOMPARE(app.navigation()->depth(), 1);
        QCOMPARE(app.navigation()->top(), gate);
        QCOMPARE(MessageBar::of(gate), app.messageBar());
        QCOMPARE(shownKind(gate), u"splashSpinnerPage"_s);

        QTRY_COMPARE(shownKind(gate), u"teacher"_s);
        QCOMPARE(service->last().header("Authorization"), QByteArray("Bearer stored-token"));
        QCOMPARE(static_cast<TeacherShell *>(gate->content())->index(), TeacherTab::dashboard);

        // A change that keeps the chosen screen keeps the frame as it is.
        QPointer<QWidget> frame = gate->content();
        TeacherNav::to(static_cast<TeacherShell *>(frame.data())->adaptiveShell()->page(), TeacherTab::earnings);
        await(authController().reloadUser());
        QCOMPARE(gate->content(), frame.data());
        QCOMPARE(static_cast<TeacherShell *>(frame.data())->index(), TeacherTab::earnings);

        // Logging out turns the portal into the sign-in screen.
        await(authController().logout());
        QCOMPARE(shownKind(gate), u"login"_s);
        QTRY_VERIFY(frame.isNull());
    }

    void otherRolesGetTheStudentPortal()
    {
        *slot = u"stored-token"_s;
        service->onJson("GET", u"/me"_s, 200, userReply(u",\"role\":\"admin\""_s));
        SplashGate gate;
        QTRY_COMPARE(shownKind(&gate), u"student"_s);
        QCOMPARE(static_cast<StudentShell *>(gate.content())->index(), StudentTab::dashboard);
    }

    void signedInWithoutUserShowsTheStudentPortal()
    {
        service->onJson("GET", u"/me"_s, 500, "");
        SplashGate gate;
        QTRY_COMPARE(shownKind(&gate), u"login"_s);
        await(authController().setSessionFromToken(u"fresh"_s));
        QVERIFY(!authController().user());
        QCOMPARE(shownKind(&gate), u"student"_s);
    }

    void portalLinksReachTheRootStack()
    {
        *slot = u"stored-token"_s;
        service->onJson("GET", u"/me"_s, 200, userReply(u",\"role\":\"student\""_s));
        KorvelLmsApp app;
        QTRY_COMPARE(shownKind(app.splashGate()), u"student"_s);
        auto *frame = static_cast<StudentShell *>(app.splashGate()->content());

        // Inside the gate's frame the switch stays in place.
        StudentNav::to(frame->adaptiveShell()->page(), StudentTab::doubts);
        QCOMPARE(frame->index(), StudentTab::doubts);
        QCOMPARE(app.navigation()->depth(), 1);

        // From a pushed page the whole stack, gate included, gives way to a new frame.
        auto *pushed = new QWidget;
        app.navigation()->push(pushed);
        StudentNav::to(pushed, StudentTab::courses);
        QCOMPARE(app.navigation()->depth(), 1);
        auto *fresh = qobject_cast<StudentShell *>(app.navigation()->top());
        QVERIFY(fresh);
        QCOMPARE(fresh->index(), StudentTab::courses);
        QTRY_VERIFY(!app.splashGate());
    }
};

QTEST_MAIN(TestUiRootWindow)
#include "test_ui_root_window.moc"
