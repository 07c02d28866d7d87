// The splash gate against the fake service: a restored sign-in goes straight
// to the portal of the returned role; a refused one to sign-in, token gone.

#include "splash_gate.h"
#include "state/auth_controller.h"
#include "test_support.h"

#include <QScopeGuard>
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
        AuthController auth;
        setAuthControllerForTesting(&auth);
        const auto uninstall = qScopeGuard([] { setAuthControllerForTesting(nullptr); });

        SplashGate gate;
        // The first build shows the spinner, whatever the store holds.
        QCOMPARE(shown(gate), u"splashSpinnerPage"_s);
        QStringList seen;
        QObject::connect(&auth, &AuthController::changed, &gate, [&] { seen << shown(gate); });
        QTRY_COMPARE(shown(gate), screen);
        QCOMPARE(seen, QStringList{screen});
        QCOMPARE(stored->has_value(), tokenKept);
        if (haveToken)
            QCOMPARE(service.last().header("Authorization"), QByteArray("Bearer kept-token"));
        else
            QVERIFY(service.requests().isEmpty());
    }
};

QTEST_MAIN(TestSplashGate)
#include "test_ui_splash_gate.moc"
