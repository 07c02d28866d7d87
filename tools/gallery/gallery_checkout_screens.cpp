/*
 * Builds a checkout page for one fixed physics course and brings it into different states for the
 * gallery. Entries pair the same factory with an optional step that works on the finished widget:
 * it finds inputs and buttons by object name, types into them and presses the pay button. One
 * state also points the shared service client at a local listener, and puts it back when its
 * screen is destroyed.
 */
#include "gallery_checkout_screens.h"

#include "screens/public/public_checkout_screen.h"
#include "screens/public/public_checkout_views.h"
#include "services/api_client.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTimer>

namespace {

QWidget *physicsCheckout()
{
    CourseDetailRules::CheckoutRequest request;
    request.courseId = 301;
    request.title = QStringLiteral("Class 12 Physics: Mechanics to Modern Physics");
    request.price = 2499;
    request.discountPrice = 1999;
    request.thumbnailUrl = QStringLiteral("/storage/thumbnails/physics-12.jpg");
    request.mediumName = QStringLiteral("English");
    return new PublicCheckoutScreen(request);
}

void type(QWidget *screen, const QString &objectName, const QString &text)
{
    if (auto *edit = screen->findChild<QLineEdit *>(objectName))
        edit->setText(text);
}

void pay(QWidget *screen)
{
    if (auto *button = screen->findChild<QAbstractButton *>(QStringLiteral("payButton")))
        button->click();
}

void scrollToEnd(QWidget *screen)
{
    // The range is read when the timer fires, after the layout has had time to grow it. With the
    // screen as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(150, screen, [screen] {
        if (auto *scroll = screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

// A name of one letter and a mobile number that starts with 5.
void refused(QWidget *screen)
{
    type(screen, QStringLiteral("nameInput"), QStringLiteral("R"));
    type(screen, QStringLiteral("mobileInput"), QStringLiteral("5876501234"));
    pay(screen);
}

// The card chosen and the order on its way: a service that takes the
// request and never answers, with a deadline past the gallery's wait, keeps
// the page busy while it is shown.
void placing(QWidget *screen)
{
    // The lambda runs on the first call only, so later calls reuse one listener. No port is given,
    // so the system picks a free one, and serverPort() reports it below.
    static QTcpServer *silent = [] {
        auto *server = new QTcpServer;
        server->listen(QHostAddress::LocalHost);
        return server;
    }();
    ApiClient &client = ApiClient::instance();
    const QString service = client.baseUrl();
    client.setBaseUrlForTesting(QStringLiteral("http://127.0.0.1:%1/api").arg(silent->serverPort()));
    client.setDeadlinesForTesting(std::chrono::minutes(2), std::chrono::minutes(2));
    // These settings sit on the client and would outlast the screen. The address goes back to the
    // one captured above, the deadlines to a fixed 10 and 30 seconds.
    QObject::connect(screen, &QObject::destroyed, &client, [service] {
        ApiClient &restored = ApiClient::instance();
        restored.setBaseUrlForTesting(service);
        restored.setDeadlinesForTesting(std::chrono::seconds(10), std::chrono::seconds(30));
    });
    type(screen, QStringLiteral("nameInput"), QStringLiteral("Riya Verma"));
    type(screen, QStringLiteral("mobileInput"), QStringLiteral("9876501234"));
    type(screen, QStringLiteral("pinInput"), QStringLiteral("226001"));
    for (auto *option : screen->findChildren<CheckoutViews::GatewayOption *>()) {
        if (option->key() == QLatin1String("razorpay"))
            option->click();
    }
    // Comes last: the fields, the gateway and the redirected client must be in place before the
    // order goes out.
    pay(screen);
    scrollToEnd(screen);
}

} // namespace

QList<GalleryScreen> checkoutGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("public-checkout"), GalleryAccount::guest, physicsCheckout, {}, true});
    screens.append({QStringLiteral("public-checkout-summary"), GalleryAccount::guest, physicsCheckout, scrollToEnd, true});
    screens.append({QStringLiteral("public-checkout-refused"), GalleryAccount::guest, physicsCheckout, refused, true});
    screens.append({QStringLiteral("public-checkout-placing"), GalleryAccount::guest, physicsCheckout, placing, true});
    screens.append({QStringLiteral("public-checkout-student"), GalleryAccount::student, physicsCheckout, {}, true});
    return screens;
}
