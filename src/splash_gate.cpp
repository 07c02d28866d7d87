#include "splash_gate.h"

#include "portal_switch.h"
#include "screens/auth/login_screen.h"
#include "state/auth_controller.h"

#include <QStackedLayout>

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
    Screen wanted = Screen::login;
    switch (auth.status()) {
    // The sign-in screen stands while the stored session is looked up: the
    // portal replaces it when one is found.
    case AuthStatus::unknown:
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
    case Screen::login:
        return new LoginScreen;
    case Screen::studentPortal:
        return PortalSwitch::frameFor(PortalSwitch::Portal::student);
    case Screen::teacherPortal:
        return PortalSwitch::frameFor(PortalSwitch::Portal::teacher);
    }
    return new LoginScreen;
}
