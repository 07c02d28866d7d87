#include "splash_gate.h"

#include "portal_switch.h"
#include "screens/auth/login_screen.h"
#include "state/auth_controller.h"
#include "widgets/spinner.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// No form while the stored session is looked up: it would invite typing and
// then give way to the portal.
QWidget *spinnerPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("splashSpinnerPage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF0F4F9));
    page->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new Spinner(QColor(0x1754F7)), 0, Qt::AlignCenter);
    return page;
}

} // namespace

SplashGate::SplashGate(QWidget *parent)
    : QWidget(parent)
    , layout_(new QStackedLayout(this))
{
    AuthController &auth = authController();
    connect(&auth, &AuthController::changed, this, &SplashGate::rebuild);
    // A sign-in whose screen did not open the portal is the gate's to show.
    connect(&PortalSwitch::instance(), &PortalSwitch::released, this, &SplashGate::rebuild);
    rebuild();
    // Not awaited: the gate follows the controller's announcement.
    auth.tryAutoLogin();
}

void SplashGate::rebuild()
{
    const AuthController &auth = authController();
    Screen wanted = Screen::spinner;
    switch (auth.status()) {
    case AuthStatus::unknown:
        wanted = Screen::spinner;
        break;
    case AuthStatus::signedOut:
        wanted = Screen::login;
        break;
    case AuthStatus::signedIn:
        // The screen that signs in opens the portal itself, gate included.
        if (PortalSwitch::instance().claimed())
            return;
        wanted = PortalSwitch::portalFor(auth.user()) == PortalSwitch::Portal::teacher ? Screen::teacherPortal
                                                                                      : Screen::studentPortal;
        break;
    }
    // The same screen stays as it is, so its inputs survive a change.
    if (wanted == shown_)
        return;
    QWidget *next = build(wanted);
    layout_->addWidget(next);
    layout_->setCurrentWidget(next);
    if (content_) {
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = next;
    shown_ = wanted;
}

QWidget *SplashGate::build(Screen screen)
{
    switch (screen) {
    case Screen::none:
    case Screen::spinner:
        return spinnerPage();
    case Screen::login:
        return new LoginScreen;
    case Screen::studentPortal:
        return PortalSwitch::frameFor(PortalSwitch::Portal::student);
    case Screen::teacherPortal:
        return PortalSwitch::frameFor(PortalSwitch::Portal::teacher);
    }
    return spinnerPage();
}
