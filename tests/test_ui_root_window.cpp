// The root window: the page stack with the splash gate first, the window's
// message bar (and what it says of a keyring slow to save the sign-in), the
// gate following the controller, one portal frame per sign-in or restore,
// and the portals' links.

#include "fake_keychain.h"
#include "scoped_sign_in.h"
#include "test_support.h"

#include "korvel_lms_app.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "services/api_client.h"
#include "splash_gate.h"
#include "state/auth_controller.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QFontInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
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

// Counts the portal frames and sign-in screens put into a window, each when
// it gets its parent.
class FrameCounter : public QObject
{
public:
    FrameCounter() { qApp->installEventFilter(this); }
    ~FrameCounter() override { qApp->removeEventFilter(this); }

    int frames = 0;
    int signInScreens = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (qobject_cast<PortalShell *>(child))
            ++frames;
        if (qobject_cast<LoginScreen *>(child))
            ++signInScreens;
        return false;
    }
};

// How often each request ("POST /login") reached the service.
QMap<QString, int> requestCounts(const FakeService &service)
{
    QMap<QString, int> counts;
    for (const RecordedRequest &request : service.requests())
        ++counts[QString::fromLatin1(request.method) + u' ' + request.path];
    return counts;
}

void signInOn(QWidget *screen)
{
    QTest::mouseClick(screen->findChild<QAbstractButton *>(u"studentDemo"_s), Qt::LeftButton);
    QTest::mouseClick(screen->findChild<QAbstractButton *>(u"studentSubmit"_s), Qt::LeftButton);
}

} // namespace

class TestUiRootWindow : public QObject
{
    Q_OBJECT

    FakeService *service = nullptr;
    std::shared_ptr<std::optional<QString>> slot;
    std::unique_ptr<ScopedSignIn> auth;

private Q_SLOTS:
    void init()
    {
        service = new FakeService(this);
        slot = useFakeService(*service);
        service->onJson("POST", u"/logout"_s, 200, "{}");
        // A fresh controller per case, as at a new start of the client.
        auth = std::make_unique<ScopedSignIn>();
    }

    void cleanup()
    {
        auth.reset();
        delete service;
        service = nullptr;
    }

    // First of the cases: the theme is applied by the first window alone,
    // and no request was sent before it. The window opens on the spinner
    // page; without a stored sign-in the sign-in screen follows.
    void firstWindowDrawsTheSignInInItsFaces()
    {
        KorvelLmsApp app;
        app.show();
        QCOMPARE(shownKind(app.splashGate()), u"splashSpinnerPage"_s);
        QVERIFY(app.findChildren<LoginScreen *>().isEmpty());
        QTRY_COMPARE(shownKind(app.splashGate()), u"login"_s);
        const QList<QLabel *> labels = app.findChildren<QLabel *>();
        const auto labelOf = [&](const QString &name) -> QLabel * {
            for (QLabel *label : labels)
                if (label->text() == name || label->accessibleName() == name)
                    return label;
            return nullptr;
        };
        for (const QString &name : {u"Welcome Back"_s, u"Korvel Brinova Global"_s}) {
            QLabel *label = labelOf(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(QFontInfo(label->font()).family(), u"Outfit"_s);
            QCOMPARE(QFontInfo(label->font()).weight(), int(QFont::Black));
        }
        // Nothing was sent, so nothing of the network stack was made.
        QVERIFY(settle());
        QVERIFY(!ApiClient::instance().findChild<QNetworkAccessManager *>());
    }

    void startShowsTheSpinnerThenThePortal()
    {
        QVERIFY(authController().status() == AuthStatus::unknown);
        *slot = u"stored-token"_s;
        StubReply me = StubReply::json(200, userReply(u",\"role\":\"teacher\""_s));
        me.held = true;
        service->on("GET", u"/me"_s, me);

        FrameCounter counter;
        KorvelLmsApp app;
        app.show();
        QCOMPARE(app.windowTitle(), u"Korvel Brinova Global"_s);
        SplashGate *gate = app.splashGate();
        QVERIFY(gate);
        QCOMPARE(app.navigation()->depth(), 1);
        QCOMPARE(app.navigation()->top(), gate);
        QCOMPARE(MessageBar::containing(gate), app.messageBar());
        // Built at once, and standing while the stored session is looked up
        // and checked; no sign-in form comes in between.
        QCOMPARE(shownKind(gate), u"splashSpinnerPage"_s);
        QTRY_COMPARE(service->heldCount("GET", u"/me"_s), 1);
        QCOMPARE(shownKind(gate), u"splashSpinnerPage"_s);
        QVERIFY(app.findChildren<LoginScreen *>().isEmpty());
        // Later checks of the session are answered at once.
        service->onJson("GET", u"/me"_s, 200, userReply(u",\"role\":\"teacher\""_s));
        QCOMPARE(service->release("GET", u"/me"_s), 1);

        QTRY_COMPARE(shownKind(gate), u"teacher"_s);
        QCOMPARE(counter.signInScreens, 0);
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

    // A keyring that takes its time to save the sign-in (its password
    // prompt): the sign-in goes on, the bar says it is waiting, and says once
    // if the sign-in could not be saved. A later sign-out or token is what is
    // kept, whenever the older write lands.
    void keyringSavesOnTheMessageBar_data()
    {
        using Outcome = Keychain::Outcome;
        QTest::addColumn<bool>("late");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("kept");

        const QString waiting = KorvelLmsApp::keyringWaitText();
        const QString lost = AuthLoginResult::notRememberedText();
        QTest::newRow("ok at once") << false << int(Outcome::ok) << QString() << QString() << QString() << u"t-1"_s;
        QTest::newRow("refused at once") << false << int(Outcome::refused) << QString() << lost << lost << QString();
        QTest::newRow("ok late") << true << int(Outcome::ok) << QString() << waiting << QString() << u"t-1"_s;
        QTest::newRow("fails late") << true << int(Outcome::refused) << QString() << waiting << lost << QString();
        QTest::newRow("logout before a late ok") << true << int(Outcome::ok) << u"logout"_s << waiting << QString() << QString();
        QTest::newRow("new token before a late ok") << true << int(Outcome::ok) << u"new token"_s << waiting << QString()
                                                    << u"t-2"_s;
    }

    void keyringSavesOnTheMessageBar()
    {
        QFETCH(bool, late);
        QFETCH(int, answer);
        QFETCH(QString, then);
        QFETCH(QString, during);
        QFETCH(QString, after);
        QFETCH(QString, kept);

        QTemporaryDir dir;
        auto keychain = std::make_shared<FakeKeychainState>();
        keychain->holdWrites = late;
        keychain->writeAnswer = Keychain::Outcome(answer);
        auto owned = std::make_unique<KeychainTokenStore>(std::make_unique<FakeKeychain>(keychain),
                                                          std::make_unique<FileTokenStore>(dir.filePath(u"auth_token"_s)));
        KeychainTokenStore *store = owned.get();
        ApiClient::instance().setTokenStoreForTesting(std::move(owned));
        service->onJson("POST", u"/login"_s, 200, R"({"token":"t-1","user":{"name":"Riya Sen","role":"student"}})");
        service->onJson("GET", u"/me"_s, 200, userReply(u",\"role\":\"student\""_s));

        KorvelLmsApp app;
        app.show();
        MessageBar *bar = app.messageBar();
        QTRY_COMPARE(shownKind(app.splashGate()), u"login"_s);
        signInOn(app.splashGate()->content());
        if (late) {
            QTRY_COMPARE(keychain->held.size(), 1);
            // Nothing said before the wait is over.
            QCOMPARE(store->elapseForTesting(KeychainTokenStore::answerWait - 1ms), 0);
            QCOMPARE(bar->text(), QString());
            QCOMPARE(store->elapseForTesting(1ms), 1);
        }
        QTRY_VERIFY(qobject_cast<StudentShell *>(app.navigation()->top()));
        QCOMPARE(bar->text(), during);
        QCOMPARE(bar->waiting(), 0);

        std::optional<QCoro::Task<>> later;
        if (then == u"logout"_s) {
            later.emplace(authController().logout());
            QTRY_VERIFY(!ApiClient::instance().token());
        } else if (then == u"new token"_s) {
            later.emplace(authController().setSessionFromToken(u"t-2"_s));
            QCOMPARE(ApiClient::instance().token(), std::optional<QString>(u"t-2"_s));
        }
        if (late)
            QVERIFY(keychain->answerWrite(Keychain::Outcome(answer)));
        if (then == u"new token"_s) {
            QTRY_COMPARE(keychain->held.size(), 1);
            QVERIFY(keychain->answerWrite(Keychain::Outcome::ok));
        }
        if (later)
            await(std::move(*later));
        QTRY_COMPARE(keychain->inFlight, 0);
        QVERIFY(settle());
        // Told once: nothing more waits its turn.
        QCOMPARE(bar->text(), after);
        QCOMPARE(bar->waiting(), 0);
        QCOMPARE(keychain->entry.value_or(QString()), kept);
        QCOMPARE(store->keepsToken(), !kept.isEmpty() || then == u"logout"_s);
    }

    void onePortalPerSignIn_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("pushedSignIn");
        QTest::addColumn<QString>("role");

        QTest::newRow("sign-in in the gate, student") << false << false << u"student"_s;
        QTest::newRow("sign-in in the gate, teacher") << false << false << u"teacher"_s;
        QTest::newRow("sign-in pushed above the gate") << false << true << u"student"_s;
        QTest::newRow("restore at start, student") << true << false << u"student"_s;
        QTest::newRow("restore at start, teacher") << true << false << u"teacher"_s;
    }

    void onePortalPerSignIn()
    {
        QFETCH(bool, restore);
        QFETCH(bool, pushedSignIn);
        QFETCH(QString, role);

        const QByteArray reply = userReply(u",\"role\":\"%1\""_s.arg(role));
        if (restore) {
            *slot = u"stored-token"_s;
            service->onJson("GET", u"/me"_s, 200, reply);
        } else {
            QByteArray login = reply;
            login.insert(1, R"("token":"t-1",)");
            service->onJson("POST", u"/login"_s, 200, login);
        }
        FrameCounter counter;
        KorvelLmsApp app;
        app.resize(1280, 820);
        app.show();
        QTRY_VERIFY(authController().status() != AuthStatus::unknown);
        if (!restore) {
            QTRY_COMPARE(shownKind(app.splashGate()), u"login"_s);
            QWidget *screen = app.splashGate()->content();
            if (pushedSignIn) {
                screen = new LoginScreen;
                app.navigation()->push(screen);
            }
            signInOn(screen);
            QTRY_VERIFY(authController().status() == AuthStatus::signedIn);
        }
        // Let every late switch and load happen.
        QVERIFY(settle());

        QCOMPARE(counter.frames, 1);
        QWidget *frame = restore ? app.splashGate()->content() : app.navigation()->top();
        QCOMPARE(app.navigation()->depth(), 1);
        if (role == u"teacher"_s)
            QVERIFY(qobject_cast<TeacherShell *>(frame));
        else
            QVERIFY(qobject_cast<StudentShell *>(frame));
        // The frame's first page loads once: no request reached the service twice.
        const QMap<QString, int> counts = requestCounts(*service);
        QCOMPARE(counts.value(restore ? u"GET /me"_s : u"POST /login"_s), 1);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
    }

    void refusedSignInLeavesTheGateInCharge()
    {
        // A refusal ends the claim on the switch: a later session set from a
        // token is the gate's to show.
        service->onJson("POST", u"/login"_s, 422, R"({"message":"Invalid credentials."})");
        service->onJson("GET", u"/me"_s, 200, userReply(u",\"role\":\"teacher\""_s));
        FrameCounter counter;
        KorvelLmsApp app;
        app.show();
        QTRY_COMPARE(shownKind(app.splashGate()), u"login"_s);
        signInOn(app.splashGate()->content());
        QTRY_VERIFY(service->requests().size() == 1);
        QVERIFY(settle());
        QCOMPARE(shownKind(app.splashGate()), u"login"_s);
        await(authController().setSessionFromToken(u"fresh"_s));
        QCOMPARE(shownKind(app.splashGate()), u"teacher"_s);
        QCOMPARE(counter.frames, 1);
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
