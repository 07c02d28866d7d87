// Sign-in state and the authentication facade against the fake service.

#include "services/auth_api.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "utils/api_exception.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Tests further down spell out "new-token" when they check the store and the Authorization header,
// so a change to the token here must be made there too.
const QByteArray kStudentReply = R"({"token":"new-token","user":{"name":"Aarav Sharma","role":"student","mobile":"6758422035"}})";
const QByteArray kTeacherReply = R"({"token":"t-token","user":{"name":"Dr. Meera Iyer","role":"teacher","email":"m@x.in"}})";

// A store that cannot keep a token (it can still remove one).
class RefusingStore : public TokenStore
{
public:
    QCoro::Task<std::optional<QString>> load() override { co_return std::nullopt; }
    // Throws only when given a token. An empty value completes normally, so the clean-up after a
    // failed sign-in can still clear the store.
    QCoro::Task<> save(std::optional<QString> token) override
    {
        if (token)
            throw StorageError(u"Could not store the sign-in"_s);
        // Makes the function a coroutine, so the exception is kept in the task and reaches whoever
        // awaits it, not whoever merely calls save.
        co_return;
    }
};

} // namespace

// A test sets up replies on the fake service, runs one controller operation to its end with await,
// then compares the controller, the stored token, the client's token and the recorded requests.
// ApiClient::instance() is shared by the whole process. Some tests give it a dead address or
// another token store and do not put that back, so the next test depends on init.
class TestAuth : public QObject
{
    Q_OBJECT

    FakeService *service = nullptr;
    // The slot behind the client's token store, empty when no token is kept. Tests plant a token
    // by writing through the pointer; pointing it at another object would cut it off from the
    // store.
    std::shared_ptr<std::optional<QString>> stored;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so neither
    // requests nor a stored token carry over from one row to the next.
    void init()
    {
        service = new FakeService(this);
        stored = useFakeService(*service);
    }

    // Runs after a failed test as well. Without the delete, old services would pile up as children
    // of the test object until the process ends.
    void cleanup()
    {
        delete service;
        service = nullptr;
    }

    // Expected values for users(). Rows that fail carry empty texts because users() returns before
    // comparing them.
    void users_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("avatarInitial");

        QTest::newRow("empty object") << QByteArray("{}") << false << u"UserRole.student"_s << u"Student"_s << u"U"_s << u"U"_s;
        // The two initials are separate values: displayInitial() follows the name and gives "R",
        // while avatarInitial keeps its default "U" because the reply names none.
        QTest::newRow("teacher") << QByteArray(R"({"name":"Ravi","role":"teacher"})") << false << u"UserRole.teacher"_s << u"Ravi"_s
                                 << u"R"_s << u"U"_s;
        QTest::newRow("other role is student") << QByteArray(R"({"name":"Ravi","role":"admin"})") << false << u"UserRole.student"_s
                                               << u"Ravi"_s << u"R"_s << u"U"_s;
        // A role of the wrong kind falls back to student, unlike a name, mobile or avatar_url of
        // the wrong kind, which rejects the whole record.
        QTest::newRow("role of another kind is student") << QByteArray(R"({"role":1})") << false << u"UserRole.student"_s
                                                         << u"Student"_s << u"U"_s << u"U"_s;
        // The honorific and the single-letter initials are passed over, leaving "verma". The first
        // name keeps its case, but the initial is raised to "V".
        QTest::newRow("honorific and initials")
            << QByteArray(R"({"name":"Dr. A. K. verma"})") << false << u"UserRole.student"_s << u"verma"_s << u"V"_s << u"U"_s;
        // first_name is trimmed, and it beats the "Aarav" that the full name would give.
        QTest::newRow("server first name wins")
            << QByteArray(R"({"name":"Aarav Sharma","first_name":"  Ari "})") << false << u"UserRole.student"_s << u"Ari"_s << u"A"_s << u"U"_s;
        // A blank first_name counts as missing, and "dr." leaves nothing once the honorific is
        // dropped, so a teacher is called "Instructor". The initial "D" comes from the raw name,
        // not from that fallback ("I") or from avatar_initial ("Z").
        QTest::newRow("blank first name, honorific only")
            << QByteArray(R"({"name":"dr.","first_name":"  ","role":"teacher","avatar_initial":"Z"})") << false
            << u"UserRole.teacher"_s << u"Instructor"_s << u"D"_s << u"Z"_s;
        // With no name, displayInitial() takes the avatar initial "Q" and not the "S" of the
        // fallback "Student".
        QTest::newRow("no name keeps avatar initial") << QByteArray(R"({"avatar_initial":"Q"})") << false << u"UserRole.student"_s
                                                      << u"Student"_s << u"Q"_s << u"Q"_s;
        QTest::newRow("name a number fails") << QByteArray(R"({"name":5})") << true << QString() << QString() << QString() << QString();
        // The mobile must arrive as text; the same digits as a JSON number are refused.
        QTest::newRow("mobile a number fails") << QByteArray(R"({"mobile":6758422035})") << true << QString() << QString() << QString()
                                               << QString();
        QTest::newRow("avatar url a list fails") << QByteArray(R"({"avatar_url":[]})") << true << QString() << QString() << QString()
                                                 << QString();
    }

    void users()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        // The result is dereferenced unchecked, so each row's text must itself be a valid JSON
        // object, even in the rows meant to fail.
        const Json::Object object = *Json::parseObject(json);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, AppUser::fromJson(object));
            return;
        }
        const AppUser user = AppUser::fromJson(object);
        QTEST(toString(user.role), "role");
        QTEST(user.firstName(), "firstName");
        QTEST(user.displayInitial(), "initial");
        QTEST(user.avatarInitial, "avatarInitial");
        // No row that gets this far supplies an avatar_url.
        QCOMPARE(user.avatarUrl, QString());
    }

    void avatarUrlIsResolved()
    {
        const AppUser user = AppUser::fromJson(*Json::parseObject(R"({"avatar_url":"uploads/me.png"})"));
        // Uploads live beside the API, not under it: "/api" is taken off the base address and the
        // relative path joined with a slash. The QString copy is needed because replace() changes
        // the text in place.
        QCOMPARE(user.avatarUrl, QString(service->baseUrl()).replace(u"/api"_s, QString()) + u"/uploads/me.png"_s);
    }

    // Bodies are compared byte for byte, so key order and the lack of spaces matter. The blanks
    // around " pass word " show that a password is sent untrimmed.
    void loginRequests_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("student") << false << QByteArray(R"({"login_type":"student","mobile":"6758422035","pin_code":"749368"})");
        QTest::newRow("teacher") << true << QByteArray(R"({"login_type":"teacher","email":"m@x.in","password":" pass word "})");
    }

    void loginRequests()
    {
        QFETCH(bool, teacher);
        QFETCH(QByteArray, body);
        service->onJson("POST", u"/login"_s, 200, teacher ? kTeacherReply : kStudentReply);
        AuthController auth;
        // The spy must exist before the call, or the signal sent during sign-in would be missed.
        QSignalSpy changes(&auth, &AuthController::changed);
        const AuthLoginResult result = teacher ? await(auth.loginTeacher(u"m@x.in"_s, u" pass word "_s))
                                               : await(auth.loginStudent(u"6758422035"_s, u"749368"_s));
        QCOMPARE(service->last().method, QByteArray("POST"));
        QCOMPARE(service->last().path, u"/login"_s);
        QCOMPARE(service->last().body, body);
        QVERIFY(result.success);
        QVERIFY(!result.message && !result.errors);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedIn));
        QCOMPARE(toString(auth.user()->role), toString(teacher ? UserRole::teacher : UserRole::student));
        // The token from the reply has to end up in both places: the store, for the next start,
        // and the client, for the next request.
        QCOMPARE(stored->value(), teacher ? u"t-token"_s : u"new-token"_s);
        QCOMPARE(ApiClient::instance().token().value(), stored->value());
    }

    // A refusal passes the service's message and field errors to the caller but leaves the
    // controller as it was: the status stays unknown rather than becoming signedOut, and no change
    // is signalled.
    void loginRefused()
    {
        service->onJson("POST", u"/login"_s, 422, R"({"message":"Invalid PIN","errors":{"pin_code":["Wrong PIN"]}})");
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        const AuthLoginResult result = await(auth.loginStudent(u"6758422035"_s, u"000000"_s));
        QVERIFY(!result.success);
        QCOMPARE(result.message.value(), u"Invalid PIN"_s);
        QCOMPARE(toBytes(*result.errors), QByteArray(R"({"pin_code":["Wrong PIN"]})"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(toString(auth.status()), toString(AuthStatus::unknown));
        QVERIFY(!auth.user());
        QVERIFY(!stored->has_value());
    }

    void loginWhenServiceIsDown()
    {
        // Nothing is expected to listen on this port, so the request fails without any reply.
        ApiClient::instance().setBaseUrlForTesting(u"http://127.0.0.1:1/api"_s);
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        const AuthLoginResult result = await(auth.loginTeacher(u"a@b.in"_s, u"x"_s));
        QVERIFY(!result.success);
        QVERIFY(result.message->startsWith(u"Could not reach the server ("_s));
        QVERIFY(result.message->endsWith(u"). Make sure the API is running and reachable."_s));
        // The fixed opening has 28 characters and the fixed ending 46, 74 together. More than 80
        // therefore means at least 7 characters of actual cause between the brackets.
        QVERIFY(result.message->size() > 80);
        QVERIFY(!result.errors);
        QCOMPARE(changes.count(), 0);
    }

    // A sign-in that fails must leave no token behind for the next start.
    void loginReplyThatDoesNotFitStoresNoToken_data()
    {
        // Each reply arrives with status 200 and has one part missing or of the wrong kind. The
        // first three hold a usable token, which must still not be kept.
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no user") << QByteArray(R"({"token":"leaked"})");
        QTest::newRow("user not an object") << QByteArray(R"({"token":"leaked","user":"x"})");
        QTest::newRow("user malformed") << QByteArray(R"({"token":"leaked","user":{"name":3}})");
        QTest::newRow("no token") << QByteArray(R"({"user":{"name":"A"}})");
        QTest::newRow("token not a text") << QByteArray(R"({"token":5,"user":{"name":"A"}})");
    }

    void loginReplyThatDoesNotFitStoresNoToken()
    {
        QFETCH(QByteArray, reply);
        service->onJson("POST", u"/login"_s, 200, reply);
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        const AuthLoginResult result = await(auth.loginStudent(u"6758422035"_s, u"749368"_s));
        QVERIFY(!result.success);
        // A reply that cannot be read is reported with the same wording as a service that cannot
        // be reached.
        QVERIFY(result.message->startsWith(u"Could not reach the server ("_s));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(toString(auth.status()), toString(AuthStatus::unknown));
        QVERIFY(!stored->has_value());
        QVERIFY(!ApiClient::instance().token());
    }

    // With nothing stored, the answer is known without asking: the status moves from unknown to
    // signedOut, signalled once, and no request is made.
    void autoLoginWithoutToken()
    {
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        await(auth.tryAutoLogin());
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedOut));
        QCOMPARE(changes.count(), 1);
        QVERIFY(service->requests().isEmpty());
    }

    // Only a reply with a readable user signs in. A missing user counts as a failure, just like a
    // 401.
    void autoLogin_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"user":{"name":"Ravi","role":"teacher"}})") << true;
        QTest::newRow("refused") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false;
        QTest::newRow("reply does not fit") << 200 << QByteArray(R"({"user":[]})") << false;
        QTest::newRow("no user") << 200 << QByteArray("{}") << false;
    }

    void autoLogin()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, signedIn);
        *stored = u"old-token"_s;
        service->onJson("GET", u"/me"_s, status, reply);
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        await(auth.tryAutoLogin());
        // Shows that the token was read from the store and handed to the client before /me was
        // asked.
        QCOMPARE(service->last().header("Authorization"), QByteArray("Bearer old-token"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(toString(auth.status()), toString(signedIn ? AuthStatus::signedIn : AuthStatus::signedOut));
        QCOMPARE(auth.user().has_value(), signedIn);
        // A token that did not lead to a sign-in is removed from the store, so the next start does
        // not try it again.
        QCOMPARE(stored->has_value(), signedIn);
    }

    // Being unable to reach the service ends the same way as a refusal: signed out, with the
    // stored token removed.
    void autoLoginWhenServiceIsDown()
    {
        *stored = u"old-token"_s;
        ApiClient::instance().setBaseUrlForTesting(u"http://127.0.0.1:1/api"_s);
        AuthController auth;
        await(auth.tryAutoLogin());
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedOut));
        QVERIFY(!stored->has_value());
    }

    // A token handed in directly is taken as a session even if /me fails: the status is signedIn
    // but user() is empty, so callers must not assume that the one implies the other.
    void sessionFromToken()
    {
        service->onJson("GET", u"/me"_s, 500, "");
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        await(auth.setSessionFromToken(u"checkout-token"_s));
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedIn));
        QVERIFY(!auth.user());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(stored->value(), u"checkout-token"_s);
        QCOMPARE(service->last().header("Authorization"), QByteArray("Bearer checkout-token"));

        // The new reply for the same route takes the place of the 500, so the second call can fill
        // in the user.
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"Buyer"}})");
        await(auth.setSessionFromToken(u"second"_s));
        QCOMPARE(auth.user()->name, u"Buyer"_s);
    }

    void reloadUser()
    {
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"First"}})");
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        await(auth.reloadUser());
        QCOMPARE(auth.user()->name, u"First"_s);
        QCOMPARE(changes.count(), 1);

        // A failed reload keeps the user already loaded and signals nothing, hence the count that
        // stays at 1.
        service->onJson("GET", u"/me"_s, 500, "");
        await(auth.reloadUser());
        QCOMPARE(auth.user()->name, u"First"_s);
        QCOMPARE(changes.count(), 1);
    }

    // A controller that goes while its call waits is left alone by the reply.
    void operationsOutliveTheirController_data()
    {
        // The column asks tells whether a request should have reached the service although the
        // controller was deleted first.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("asks");
        // Once the stored token is read, a gone controller asks nothing more.
        QTest::newRow("autoLogin") << u"autoLogin"_s << false;
        QTest::newRow("login") << u"login"_s << true;
        QTest::newRow("sessionFromToken") << u"sessionFromToken"_s << true;
        QTest::newRow("reloadUser") << u"reloadUser"_s << true;
        QTest::newRow("logout") << u"logout"_s << true;
    }

    void operationsOutliveTheirController()
    {
        QFETCH(QString, operation);
        QFETCH(bool, asks);
        *stored = u"kept-token"_s;
        // The replies are all successes, so a sign-in that fails below does so because its
        // controller is gone.
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"Late"}})");
        service->onJson("POST", u"/login"_s, 200, kStudentReply);
        service->onJson("POST", u"/logout"_s, 200, "{}");
        auto *auth = new AuthController;
        // Login is handled apart because its task carries a result while the others carry none. In
        // both branches the controller is deleted after the call has started and before it is
        // awaited.
        if (operation == u"login") {
            QCoro::Task<AuthLoginResult> task = auth->loginStudent(u"9000000001"_s, u"1234"_s);
            delete auth;
            // The service accepted the sign-in, yet the caller is told it failed, as no controller
            // is left to hold the session.
            QVERIFY(!await(std::move(task)).success);
        } else {
            QCoro::Task<> task = operation == u"autoLogin"          ? auth->tryAutoLogin()
                                 : operation == u"sessionFromToken" ? auth->setSessionFromToken(u"new-token"_s)
                                 : operation == u"reloadUser"       ? auth->reloadUser()
                                                                    : auth->logout();
            delete auth;
            await(std::move(task));
        }
        QCOMPARE(!service->requests().isEmpty(), asks);
    }

    void logoutIgnoresTheService_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("refused") << 500;
    }

    void logoutIgnoresTheService()
    {
        QFETCH(int, status);
        service->onJson("POST", u"/login"_s, 200, kStudentReply);
        service->onJson("POST", u"/logout"_s, status, "{}");
        AuthController auth;
        await(auth.loginStudent(u"6758422035"_s, u"749368"_s));
        // Created after the sign-in, so that only the signal from logout is counted.
        QSignalSpy changes(&auth, &AuthController::changed);
        await(auth.logout());
        QCOMPARE(service->last().path, u"/logout"_s);
        QCOMPARE(service->last().body, QByteArray("{}"));
        // The request still carries the token, so logout has to ask the service before it clears
        // the token.
        QCOMPARE(service->last().header("Authorization"), QByteArray("Bearer new-token"));
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedOut));
        QVERIFY(!auth.user());
        QCOMPARE(changes.count(), 1);
        QVERIFY(!stored->has_value());
        QVERIFY(!ApiClient::instance().token());
    }

    // A sign-in presents no session of its own; one that ends forgets the
    // service's cookies as well as the token.
    void signInAndOutLeaveNoOldCredentials()
    {
        // Plants an old token in the client to show that the login request leaves it out.
        await(ApiClient::instance().setToken(u"stale-token"_s));
        StubReply login = StubReply::json(200, kStudentReply);
        login.headers.push_back({"Set-Cookie", "sid=abc123; Path=/"});
        service->on("POST", u"/login"_s, login);
        service->onJson("POST", u"/logout"_s, 200, "{}");
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"A"}})");
        AuthController auth;
        QVERIFY(await(auth.loginStudent(u"6758422035"_s, u"749368"_s)).success);
        QVERIFY(!service->last().hasHeader("Authorization"));

        await(auth.reloadUser());
        // Only the name and value go back to the service; the Path attribute stays behind.
        QCOMPARE(service->last().header("Cookie"), QByteArray("sid=abc123"));
        await(auth.logout());
        // With no session left, this call serves only to produce a request whose headers can be
        // examined. The path check then proves that it is this request and not the logout.
        await(auth.reloadUser());
        QCOMPARE(service->last().path, u"/me"_s);
        QVERIFY(!service->last().hasHeader("Cookie"));
        QVERIFY(!service->last().hasHeader("Authorization"));
    }

    void signInWhoseTokenCannotBeStoredLeavesNoToken()
    {
        // The client now owns this store, so the stored member no longer reflects what is kept;
        // the test looks at the client's token and at the next request instead.
        ApiClient::instance().setTokenStoreForTesting(std::make_unique<RefusingStore>());
        service->onJson("POST", u"/login"_s, 200, kStudentReply);
        service->onJson("GET", u"/me"_s, 401, R"({"message":"Unauthenticated."})");
        AuthController auth;
        QSignalSpy changes(&auth, &AuthController::changed);
        // The service accepts the sign-in, but saving the token throws. That must surface as a
        // failed result, not as an exception, and must leave no token in the client.
        const AuthLoginResult result = await(auth.loginStudent(u"6758422035"_s, u"749368"_s));
        QVERIFY(!result.success);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!ApiClient::instance().token());
        await(auth.reloadUser());
        QVERIFY(!service->last().hasHeader("Authorization"));
    }

    // Other tests compare states through these texts, which would prove nothing if two states
    // shared one.
    void enumTexts()
    {
        QCOMPARE(toString(AuthStatus::unknown), u"AuthStatus.unknown"_s);
        QCOMPARE(toString(AuthStatus::signedOut), u"AuthStatus.signedOut"_s);
        QCOMPARE(toString(AuthStatus::signedIn), u"AuthStatus.signedIn"_s);
        QCOMPARE(toString(UserRole::teacher), u"UserRole.teacher"_s);
    }
};

// Supplies a QCoreApplication without a GUI, whose event loop the network replies and awaited
// tasks need.
QTEST_GUILESS_MAIN(TestAuth)
#include "test_auth.moc"
