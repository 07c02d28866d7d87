/*
 * Builds the widgets inside the sign-in card and connects them to the screen's handlers.
 * buildLoginCard() is called once, from the constructor, when the four input fields already exist,
 * and it assembles the two forms and the demo box from their own builders. Both forms stand in the
 * same column, and refresh() shows the one matching role_. The builders also fill the member
 * pointers for the switch, forms, banners and submit buttons, which refresh() uses without a null
 * test.
 */
#include "screens/auth/login_screen.h"

// The sections of the sign-in card.

#include "config.h"
#include "screens/auth/login_screen_views.h"
#include "theme/fonts.h"
#include "widgets/banner.h"
#include "widgets/busy_button.h"
#include "widgets/card_container.h"
#include "widgets/form_field.h"
#include "widgets/role_switch.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The style sheets of the register link and the guest button spell this blue out as #1754F7, so a
// change of colour has to be made there as well.
const QColor studentBlue(0x1754F7);
const QColor teacherIndigo(0x4338CA);
const QColor grey(0x64748B);

} // namespace

// Returns the card without a parent; the constructor's layout adopts it.
QWidget *LoginScreen::buildLoginCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // With no automatic spacing, every gap in the column is an explicit addSpacing(). The hidden
    // form takes no room, and the gaps around the pair stay the same for both roles.
    column->setSpacing(0);

    column->addWidget(LoginViews::cardBadge(), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    QLabel *welcome = plainLabel(QStringLiteral("Welcome Back"), Fonts::outfit(24, QFont::Black),
                                QColor(0x0F172A));
    welcome->setAlignment(Qt::AlignCenter);
    column->addWidget(welcome);
    column->addSpacing(6);
    QLabel *select = plainLabel(QStringLiteral("Select your role and login to access your dashboard"), Fonts::inter(12.5, QFont::Medium),
                               grey);
    select->setAlignment(Qt::AlignCenter);
    select->setWordWrap(true);
    column->addWidget(select);
    column->addSpacing(22);

    roleSwitch_ = new RoleSwitch(RoleSwitch::Style::raised);
    roleSwitch_->tab(UserRole::student)->setObjectName(QStringLiteral("studentTab"));
    roleSwitch_->tab(UserRole::teacher)->setObjectName(QStringLiteral("teacherTab"));
    // A click on a tab goes through selectRole(), which stores the role and lets refresh() set the
    // switch and the visible form together.
    connect(roleSwitch_, &RoleSwitch::chosen, this, &LoginScreen::selectRole);
    column->addWidget(roleSwitch_);
    column->addSpacing(22);

    // Built before the tab order below, which needs the submit buttons that these two calls
    // create.
    studentForm_ = studentForm();
    teacherForm_ = teacherForm();
    column->addWidget(studentForm_);
    column->addWidget(teacherForm_);
    column->addSpacing(20);
    QWidget *demo = demoBox();
    column->addWidget(demo);
    column->addSpacing(18);

    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    column->addWidget(rule);
    column->addSpacing(16);

    auto *registerRow = new QHBoxLayout;
    registerRow->setSpacing(0);
    registerRow->addStretch(1);
    registerRow->addWidget(plainLabel(QStringLiteral("New to Korvel LMS? "), Fonts::inter(12.5, QFont::Medium), grey));
    auto *registerLink = new QPushButton(QStringLiteral("Register as Student or Teacher"));
    registerLink->setObjectName(QStringLiteral("registerLink"));
    registerLink->setFlat(true);
    registerLink->setCursor(Qt::PointingHandCursor);
    registerLink->setFont(Fonts::inter(12.5, QFont::ExtraBold));
    registerLink->setStyleSheet(QStringLiteral("QPushButton { color: #1754F7; border: none; padding: 2px 0; background: transparent; }"
                                               "QPushButton:hover { text-decoration: underline; }"
                                               "QPushButton:focus { text-decoration: underline; }"));
    connect(registerLink, &QPushButton::clicked, this, &LoginScreen::openRegistration);
    registerRow->addWidget(registerLink);
    registerRow->addStretch(1);
    column->addLayout(registerRow);
    column->addSpacing(14);

    // "&&": a single ampersand would mark a mnemonic.
    auto *guest = new QPushButton(iconOf(QStringLiteral("public_rounded"), 18, studentBlue),
                                  QStringLiteral("Explore Website && Courses as Guest"));
    // Mnemonic markers mean nothing in an accessible name, so here the ampersand is written once.
    guest->setAccessibleName(QStringLiteral("Explore Website & Courses as Guest"));
    guest->setObjectName(QStringLiteral("guestButton"));
    guest->setCursor(Qt::PointingHandCursor);
    guest->setFont(Fonts::inter(13, QFont::Bold));
    guest->setMinimumHeight(48);
    guest->setStyleSheet(QStringLiteral(
        "QPushButton { color: #1754F7; background: white; border: 1.5px solid #CBD5E1; border-radius: 14px; padding: 0 14px; }"
        "QPushButton:hover { background: #F8FAFC; }"
        "QPushButton:focus { border-color: #1754F7; }"));
    connect(guest, &QPushButton::clicked, this, &LoginScreen::openPublicSite);
    column->addWidget(guest);
    column->addSpacing(16);

    QLabel *note = plainLabel(QStringLiteral("Connected live to the Korvel LMS student & teacher\n"
                                            "portals — all data is fetched from the API."),
                             Fonts::inter(10.5, QFont::Medium), QColor(0x94A3B8));
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);

    // Tab order follows the card from top to bottom; the hidden form is skipped.
    QList<QWidget *> order{roleSwitch_->tab(UserRole::student), roleSwitch_->tab(UserRole::teacher)};
    // findChild() returns the first button inside the field, which relies on the eye button having
    // been added by the constructor beforehand. Were it missing, the list would hold a null
    // pointer and the chain would break at that place.
    order << mobile_->lineEdit() << pin_->lineEdit() << pin_->findChild<QAbstractButton *>() << studentSubmit_;
    order << email_->lineEdit() << password_->lineEdit() << password_->findChild<QAbstractButton *>() << teacherSubmit_;
    for (QAbstractButton *button : demo->findChildren<QAbstractButton *>())
        order << button;
    order << registerLink << guest;
    // Links neighbours in pairs, first to second, second to third and so on. Qt asks for both
    // widgets to be in the same window, so this runs after everything has been added under
    // content.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // 26 from the card's edge, its border included; the border line runs at radius 28.
    auto *card = new CardContainer(content, 25);
    card->setObjectName(QStringLiteral("loginCard"));
    card->setCornerRadius(28.5);
    card->setShadow(cardShadow, QColor(0x0F172A));
    // The limit counts the shadow's room on both sides: 440 + 2 * 14 = 468 for the widget, which
    // leaves 440 for the visible card. The expanding policy lets it grow that far.
    card->setMaximumWidth(440 + 2 * cardShadow);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return card;
}

// Only places the mobile and PIN fields, which the constructor has already created and wired; the
// banner and the submit button are made here.
QWidget *LoginScreen::studentForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("studentForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mobile_);
    column->addSpacing(16);
    column->addWidget(pin_);
    column->addSpacing(16);
    studentBanner_ = new Banner;
    // The teacher form's banner has the same object name, so a lookup by name has to start from
    // one form to be unambiguous.
    studentBanner_->setObjectName(QStringLiteral("loginBanner"));
    column->addWidget(studentBanner_);
    // This gap and the one above the banner remain when the banner is hidden, so PIN and button
    // then stand 32 apart.
    column->addSpacing(16);
    studentSubmit_ = new BusyButton(QStringLiteral("Student Login (विद्यार्थी लॉगिन)"), studentBlue, true);
    studentSubmit_->setObjectName(QStringLiteral("studentSubmit"));
    // A default button also reacts to Enter while it has the focus; from the inputs, Enter reaches
    // submit() through returnPressed.
    studentSubmit_->setDefault(true);
    // The lambda drops the returned task, and the sign-in runs on by itself. A further click
    // during that time ends at the busy_ test in submit().
    connect(studentSubmit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(studentSubmit_);
    return form;
}

// Follows the student form's structure, with a note under the email field. submitTeacher() backs
// that note with a message of its own for input made only of digits.
QWidget *LoginScreen::teacherForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("teacherForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(email_);
    column->addSpacing(8);
    auto *note = new QHBoxLayout;
    note->setSpacing(6);
    auto *shield = new QLabel;
    shield->setPixmap(iconOf(QStringLiteral("shield_outlined"), 13, grey));
    note->addWidget(shield);
    // The text takes all the stretch, so the icon keeps its natural width at the left.
    note->addWidget(plainLabel(QStringLiteral("Email ID only (Mobile number is not used for Teacher login)"),
                              Fonts::inter(10.5, QFont::DemiBold), grey),
                    1);
    column->addLayout(note);
    column->addSpacing(16);
    column->addWidget(password_);
    column->addSpacing(16);
    teacherBanner_ = new Banner;
    teacherBanner_->setObjectName(QStringLiteral("loginBanner"));
    column->addWidget(teacherBanner_);
    column->addSpacing(16);
    // Has a shade of its own; teacherIndigo colours only the teacher's demo button.
    teacherSubmit_ = new BusyButton(QStringLiteral("Teacher Portal Login"), QColor(0x3843D0), true);
    teacherSubmit_->setObjectName(QStringLiteral("teacherSubmit"));
    teacherSubmit_->setDefault(true);
    connect(teacherSubmit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(teacherSubmit_);
    return form;
}

// The buttons print the same Config values that the fill methods write into the inputs, so label
// and filled text cannot drift apart. A click fills the form and switches the role, but the user
// still has to submit.
QWidget *LoginScreen::demoBox()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("demoBox"));
    // The selector matches the object name set above, which keeps border and background off the
    // child widgets; renaming the box means changing both.
    box->setStyleSheet(QStringLiteral("#demoBox { background: #F8FAFC; border: 1px solid #EEF2F7; border-radius: 18px; }"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    QLabel *heading = plainLabel(QStringLiteral("🔑  Quick Test Credentials"), Fonts::inter(11.5, QFont::ExtraBold), QColor(0x475569));
    column->addWidget(heading);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *student = new LoginViews::DemoButton(QStringLiteral("🎓"), QStringLiteral("Student Demo"),
                                               {QStringLiteral("Mob: ") + Config::demoStudentMobile(),
                                                QStringLiteral("PIN: ") + Config::demoStudentPin()},
                                               studentBlue);
    student->setObjectName(QStringLiteral("studentDemo"));
    // The escape is a zero-width joiner, which makes the two emoji render as a single teacher
    // symbol. Written out, it stays visible in the source.
    auto *teacher = new LoginViews::DemoButton(QStringLiteral("👨\u200D🏫"), QStringLiteral("Teacher Demo"),
                                               {Config::demoTeacherEmail(),
                                                QStringLiteral("Pass: ") + Config::demoTeacherPassword()},
                                               teacherIndigo);
    teacher->setObjectName(QStringLiteral("teacherDemo"));
    connect(student, &QAbstractButton::clicked, this, &LoginScreen::fillStudentDemo);
    connect(teacher, &QAbstractButton::clicked, this, &LoginScreen::fillTeacherDemo);
    // Equal stretch factors share the row evenly, whatever the length of the printed credentials,
    // as long as both minimum widths fit.
    buttons->addWidget(student, 1);
    buttons->addWidget(teacher, 1);
    column->addLayout(buttons);
    return box;
}
