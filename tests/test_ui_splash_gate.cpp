// The splash gate against the fake service: a spinner while the stored
// sign-in is looked up, then straight to the portal of the returned role; no
// stored sign-in, or a refused one, to the sign-in screen, token gone.

#include "scoped_sign_in.h"
#include "screens/auth/login_screen.h"
#include "splash_gate.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "widgets/spinner.h"

#include <QChildEvent>
#include <QImage>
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

bool holdsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

// Whether the gate shows the plain page with its spinner at the centre, and
// no sign-in form anywhere.
void checkSpinnerPage(SplashGate &gate)
{
    QCOMPARE(shown(gate), u"splashSpinnerPage"_s);
    QVERIFY(gate.findChildren<LoginScreen *>().isEmpty());
    const QImage page = gate.grab().toImage();
    QCOMPARE(QColor(page.pixel(2, 2)), QColor(0xF0F4F9));
    QCOMPARE(QColor(page.pixel(page.width() - 3, page.height() - 3)), QColor(0xF0F4F9));
    const auto *spinner = gate.content()->findChild<Spinner *>();
    QVERIFY(spinner);
    QCOMPARE(spinner->geometry().center(), gate.content()->rect().center());
    QVERIFY(holdsColour(gate.grab(spinner->geometry()).toImage(), 0x1754F7));
}

// The class of every screen the gate is given, in order.
class ScreensGiven : public QObject
{
public:
    explicit ScreensGiven(QWidget *gate) { gate->installEventFilter(this); }
    QStringList classes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                classes << (child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                          : child->objectName());
        }
        return false;
    }
};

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
        StubReply me = StubReply::json(status, reply);
        me.held = true;
        service.on("GET", u"/me"_s, me);

        // A fresh controller per case, as at a new start of the client.
        ScopedSignIn auth;

        SplashGate gate;
        gate.resize(800, 600);
        // The first build is the spinner page, whatever the store holds.
        checkSpinnerPage(gate);
        ScreensGiven given(&gate);
        QStringList seen;
        QObject::connect(&auth, &AuthController::changed, &gate, [&] { seen << shown(gate); });
        if (haveToken) {
            // It stands for as long as the service takes to check the token.
            QTRY_COMPARE(service.heldCount("GET", u"/me"_s), 1);
            QVERIFY(auth.status() == AuthStatus::unknown);
            checkSpinnerPage(gate);
            QCOMPARE(service.release("GET", u"/me"_s), 1);
        }
        QTRY_COMPARE(shown(gate), screen);
        QVERIFY(settle());
        QCOMPARE(seen, QStringList{screen});
        // The next screen came directly, and was the only one.
        QCOMPARE(given.classes, QStringList{screen});
        QCOMPARE(stored->has_value(), tokenKept);
        if (haveToken)
            QCOMPARE(service.last().header("Authorization"), QByteArray("Bearer kept-token"));
        else
            QVERIFY(service.requests().isEmpty());
    }
};

QTEST_MAIN(TestSplashGate)
#include "test_ui_splash_gate.moc"
