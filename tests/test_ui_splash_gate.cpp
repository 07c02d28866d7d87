// The splash gate against the fake service: a restored sign-in goes straight
// to the portal of the returned role; a refused one to sign-in, token gone.

#include "scoped_sign_in.h"
#include "splash_gate.h"
#include "services/api_client.h"
#include "state/auth_controller.h"
#include "test_support.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The screen the gate shows: its class, or the placeholder's name.
QString shown(const SplashGate &gate)
{
    const QWidget *content = gate.content();
    if (!content)
        return {};
    if (!content->objectName().isEmpty())
        return content->objectName();
    return QString::fromLatin1(content->metaObject()->className());
}

} // namespace

class TestSplashGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restores_data()
    {
        QTest::addColumn<bool>("haveToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("tokenKept");

        QTest::newRow("no token") << false << 200 << QByteArray() << u"LoginScreen"_s << false;
        QTest::newRow("teacher accepted") << true << 200 << QByteArray(R"({"user":{"name":"M","role":"teacher"}})")
                                          << u"TeacherShell"_s << true;
        QTest::newRow("student accepted") << true << 200 << QByteArray(R"({"user":{"name":"A","role":"student"}})")
                                          << u"StudentShell"_s << true;
        QTest::newRow("role missing is student") << true << 200 << QByteArray(R"({"user":{"name":"A"}})") << u"StudentShell"_s
                                                 << true;
        QTest::newRow("refused") << true << 401 << QByteArray(R"({"message":"Unauthenticated."})") << u"LoginScreen"_s << false;
    }

    void restores()
    {
        QFETCH(bool, haveToken);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, screen);
        QFETCH(bool, tokenKept);

        FakeService service;
        auto stored = useFakeService(service);
        if (haveToken)
            *stored = u"kept-token"_s;
        service.onJson("GET", u"/me"_s, status, reply);

        // A fresh controller per case, as at a new start of the client.
        ScopedSignIn auth;

        SplashGate gate;
        // The first build is the sign-in screen, whatever the store holds:
        // it stands while the store is read.
        QCOMPARE(shown(gate), u"LoginScreen"_s);
        QPointer<QWidget> first = gate.content();
        QStringList seen;
        QObject::connect(&auth, &AuthController::changed, &gate, [&] { seen << shown(gate); });
        QTRY_COMPARE(shown(gate), screen);
        QTRY_VERIFY(auth.status() != AuthStatus::unknown);
        QCOMPARE(seen, QStringList{screen});
        // A session that is not restored keeps the same sign-in screen.
        if (screen == u"LoginScreen"_s)
            QCOMPARE(gate.content(), first.data());
        QCOMPARE(stored->has_value(), tokenKept);
        if (haveToken)
            QCOMPARE(service.last().header("Authorization"), QByteArray("Bearer kept-token"));
        else
            QVERIFY(service.requests().isEmpty());
    }

    // The sign-in screen is usable while a stored session is checked: a
    // sign-in made meanwhile wins, whatever the late check answers, and its
    // token is not cleared by a refusal of the old one.
    void signInDuringTheCheckWins_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("old session refused late") << 401 << QByteArray(R"({"message":"Unauthenticated."})");
        QTest::newRow("old session accepted late") << 200 << QByteArray(R"({"user":{"name":"Old","role":"teacher"}})");
    }

    void signInDuringTheCheckWins()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        FakeService service;
        auto stored = useFakeService(service);
        *stored = u"old-token"_s;
        StubReply check = StubReply::json(status, reply);
        check.held = true;
        service.on("GET", u"/me"_s, check);
        service.onJson("POST", u"/login"_s, 200, R"({"token":"new-token","user":{"name":"Riya","role":"student"}})");

        ScopedSignIn auth;
        SplashGate gate;
        QCOMPARE(shown(gate), u"LoginScreen"_s);
        QTRY_COMPARE(service.heldCount("GET", u"/me"_s), 1);

        const AuthLoginResult result = await(auth.loginStudent(u"9876501234"_s, u"226001"_s));
        QVERIFY(result.success);
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedIn));
        QCOMPARE(service.release("GET", u"/me"_s), 1);
        QVERIFY(settle());
        QCOMPARE(toString(auth.status()), toString(AuthStatus::signedIn));
        QCOMPARE(auth.user()->name, u"Riya"_s);
        QCOMPARE(ApiClient::instance().token().value_or(QString()), u"new-token"_s);
        QCOMPARE(stored->value_or(QString()), u"new-token"_s);
    }
};

QTEST_MAIN(TestSplashGate)
#include "test_ui_splash_gate.moc"
