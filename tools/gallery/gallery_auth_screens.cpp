#include "gallery_auth_screens.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/register_screen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

QLineEdit *input(QWidget *screen, const QString &name)
{
    for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

void click(QWidget *screen, const QString &objectName)
{
    if (auto *button = screen->findChild<QAbstractButton *>(objectName))
        button->click();
}

void fill(QWidget *screen, const QString &name, const QString &text)
{
    if (QLineEdit *edit = input(screen, name))
        edit->setText(text);
}

// A wrong PIN for the demo mobile number: the service's refusal.
void studentRefused(QWidget *screen)
{
    click(screen, QStringLiteral("studentDemo"));
    fill(screen, QStringLiteral("6-Digit PIN Code (पासवर्ड)"), QStringLiteral("0000"));
    click(screen, QStringLiteral("studentSubmit"));
}

// Nothing typed on the teacher tab: both field errors and the amber banner.
void teacherMissing(QWidget *screen)
{
    click(screen, QStringLiteral("teacherTab"));
    click(screen, QStringLiteral("teacherSubmit"));
}

// A teacher application with a mobile number that is already registered.
void teacherTaken(QWidget *screen)
{
    click(screen, QStringLiteral("teacherTab"));
    fill(screen, QStringLiteral("Full Name *"), QStringLiteral("Meera Iyer"));
    fill(screen, QStringLiteral("Mobile Number *"), QStringLiteral("6758422035"));
    fill(screen, QStringLiteral("Email Address *"), QStringLiteral("meera.iyer@example.com"));
    fill(screen, QStringLiteral("Highest Qualification *"), QStringLiteral("M.Sc Physics"));
    fill(screen, QStringLiteral("Subject Specialization *"), QStringLiteral("Optics"));
    fill(screen, QStringLiteral("Set PIN / Password *"), QStringLiteral("4821"));
    click(screen, QStringLiteral("registerSubmit"));
}

// The lower half of a filled teacher form: bio, uploads, place and PIN.
void teacherFilledBottom(QWidget *screen)
{
    click(screen, QStringLiteral("teacherTab"));
    fill(screen, QStringLiteral("Years of Experience"), QStringLiteral("6"));
    if (auto *bio = screen->findChild<QPlainTextEdit *>())
        bio->setPlainText(QStringLiteral("Teaches optics and modern physics to undergraduates."));
    fill(screen, QStringLiteral("State"), QStringLiteral("Maharashtra"));
    fill(screen, QStringLiteral("City"), QStringLiteral("Pune"));
    fill(screen, QStringLiteral("Set PIN / Password *"), QStringLiteral("4821"));
    // After the layout has taken the teacher's fields in.
    QTimer::singleShot(100, screen, [screen] {
        if (auto *scroll = screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

} // namespace

QList<GalleryScreen> authGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("login"), GalleryAccount::guest, [] { return new LoginScreen; }});
    screens.append({QStringLiteral("login-refused"), GalleryAccount::guest, [] { return new LoginScreen; }, studentRefused});
    screens.append({QStringLiteral("login-teacher-missing"), GalleryAccount::guest, [] { return new LoginScreen; }, teacherMissing});
    // The registration screen is always pushed, by the sign-in card or the public home page.
    screens.append({QStringLiteral("register"), GalleryAccount::guest, [] { return new RegisterScreen; }, {}, true});
    screens.append({QStringLiteral("register-teacher-refused"), GalleryAccount::guest, [] { return new RegisterScreen; },
                    teacherTaken, true});
    screens.append({QStringLiteral("register-teacher-bottom"), GalleryAccount::guest, [] { return new RegisterScreen; },
                    teacherFilledBottom, true});
    return screens;
}
