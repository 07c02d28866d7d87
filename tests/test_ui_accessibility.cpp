// The kit's controls, the main controls of the two sign-in screens and the
// portal frames, driven through their accessibility interfaces as a screen
// reader drives them: role, name, value and state as read, and the effect of
// each action, which must be that of the click or key press it stands for.

#include "accessibility_support.h"
#include "test_support.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/register_screen.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/file_picker.h"
#include "widgets/adaptive_shell.h"
#include "widgets/app_sidebar.h"
#include "widgets/async_view.h"
#include "widgets/back_button.h"
#include "widgets/busy_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/formatted_html_text.h"
#include "widgets/launch_web_url.h"
#include "widgets/limited_text.h"
#include "widgets/navigation_stack.h"
#include "widgets/navigation_tab.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"
#include "widgets/role_switch.h"
#include "widgets/spinner.h"
#include "widgets/text_field.h"
#include "widgets/view_helpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json/serialize.hpp>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// A control in its surroundings, built afresh for every use.
struct Probe
{
    // Owns the whole widget tree, the control included, so everything lives as long as a copy of
    // the probe does. An effect may therefore hold plain pointers into the tree, as long as the
    // action does not delete what they point to.
    std::shared_ptr<QWidget> window;
    // Turns null when the action deletes the control, as a press on the back button does when its
    // page is popped.
    QPointer<QWidget> control;
    // What the surroundings show after the action, in words.
    std::function<QString()> effect;
};

} // namespace

using MakeProbe = std::function<Probe(FakeService &)>;
// QTest carries column values as metatypes, so each std::function used as a column has to be
// declared. The macro must stand at global scope, which is why the unnamed namespace is closed
// before it and opened again below.
Q_DECLARE_METATYPE(MakeProbe)
using MakeShell = std::function<QWidget *(int)>;
Q_DECLARE_METATYPE(MakeShell)
using MakeText = std::function<QWidget *()>;
Q_DECLARE_METATYPE(MakeText)

namespace {

// Taken from Qt and not spelled out, so that they match the names an interface lists among its
// actions.
const QString press = QAccessibleActionInterface::pressAction();
const QString toggle = QAccessibleActionInterface::toggleAction();
const QString focus = QAccessibleActionInterface::setFocusAction();
const QString increase = QAccessibleActionInterface::increaseAction();
const QString decrease = QAccessibleActionInterface::decreaseAction();

// Gives up after qWaitFor's default of five seconds with a warning and no failure. The callers
// return values, where QVERIFY's bare return would not compile; a wait that ran out shows up in
// the checks the test makes afterwards.
template<typename Predicate>
void waitFor(Predicate done, const char *what)
{
    if (!QTest::qWaitFor(done))
        qWarning("gave up waiting for %s", what);
}

// The order matters: the window is shown and activated first, because focus can be given and
// cleared reliably only in an active window. A null control and an empty effect are allowed, since
// onStack() and frame() fill them in once the screen is ready.
Probe shown(std::shared_ptr<QWidget> window, QWidget *control, std::function<QString()> effect, QSize size = {420, 300})
{
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    // Activation focuses the first control; each row starts without focus.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // The window is moved here, after its last use above.
    return Probe{std::move(window), control, std::move(effect)};
}

// The visible control with the object name ("#name") or the accessible name;
// labels are no controls.
QWidget *find(QWidget *root, const QString &which)
{
    // The first match in child order wins. isVisibleTo() asks whether the widget would show if
    // root did, so the controls of a form that is switched off are passed over even when they
    // carry the same name. Labels are skipped because a caption often reads the same as the field
    // it names.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || qobject_cast<QLabel *>(widget))
            continue;
        if (which.startsWith(u'#') ? widget->objectName() == which.mid(1)
                                   : Accessibility::read(widget).name == which)
            return widget;
    }
    // A null result ends up in Probe::control, where the tests' QVERIFY(probe.control) reports it.
    return nullptr;
}

// The count is shared with the handler that raises it and is read when the effect runs, not when
// the probe is built. One press gives "clicked 1".
QString counted(const QString &what, const std::shared_ptr<int> &count)
{
    return u"%1 %2"_s.arg(what).arg(*count);
}

QString roleName(UserRole role)
{
    return role == UserRole::teacher ? u"teacher"_s : u"student"_s;
}

// Any of the kit's drawn buttons; without Q_OBJECT it is a PaintedButton to Qt.
class DrawnButton : public PaintedButton
{
protected:
    // QAbstractButton leaves paintEvent pure virtual, so a concrete button has to supply one. It
    // can stay empty, as the tests read the interface and not the pixels.
    void paintEvent(QPaintEvent *) override {}
};

class DrawnTab : public NavigationTab
{
protected:
    void paintEvent(QPaintEvent *) override {}
};

// Fills in what FormField asks for; no test here checks these colours or margins.
FormField::Style boxedLook()
{
    return FormField::Style{InputLook{Qt::white, Qt::white, Qt::gray, Qt::blue, Qt::red}, QMargins(16, 0, 10, 0), QFont(),
                           Qt::red};
}

Probe drawnButton(bool checkable)
{
    auto window = std::make_shared<QWidget>();
    auto *button = new DrawnButton;
    button->setParent(window.get());
    // Qt takes an ampersand in a button's text as a shortcut marker. The name read must still be
    // the full "Save & Close".
    button->setText(u"Save & Close"_s);
    button->setCheckable(checkable);
    button->setGeometry(10, 10, 160, 40);
    auto clicks = std::make_shared<int>(0);
    // Counting the clicked signal proves that an accessibility action goes the way of a real
    // click. An action that only changed the state would leave the count at 0.
    QObject::connect(button, &QAbstractButton::clicked, button, [clicks] { ++*clicks; });
    return shown(window, button, [clicks] { return counted(u"clicked"_s, clicks); });
}

// The switch as a screen shows it: a chosen role becomes the selected one.
Probe roleTab(UserRole role)
{
    auto window = std::make_shared<QWidget>();
    auto *roles = new RoleSwitch(RoleSwitch::Style::raised, window.get());
    roles->setGeometry(10, 10, 300, 48);
    auto chosen = std::make_shared<QStringList>();
    // The effect joins two things: the signals received and the role the switch ends on. Toggling
    // Teacher on a switch that shows Student gives "chosen [teacher], shown teacher"; without the
    // setRole() call the second half would depend on the switch alone.
    QObject::connect(roles, &RoleSwitch::chosen, roles, [roles, chosen](UserRole picked) {
        *chosen << roleName(picked);
        roles->setRole(picked);
    });
    return shown(window, roles->tab(role), [roles, chosen] {
        return u"chosen [%1], shown %2"_s.arg(chosen->join(u','), roleName(roles->role()));
    });
}

Probe tapPanel()
{
    auto window = std::make_shared<QWidget>();
    auto *panel = new ClickPanel(PanelLook{}, QMargins(12, 12, 12, 12), window.get());
    panel->column()->addWidget(new QLabel(u"3 courses"_s));
    // The name the row expects is this one, not the "3 courses" of the label inside the panel.
    panel->setAccessibleName(u"My Courses"_s);
    panel->setGeometry(10, 10, 240, 90);
    auto clicks = std::make_shared<int>(0);
    QObject::connect(panel, &QAbstractButton::clicked, panel, [clicks] { ++*clicks; });
    return shown(window, panel, [clicks] { return counted(u"clicked"_s, clicks); });
}

Probe eyeButton()
{
    auto window = std::make_shared<QWidget>();
    auto *edit = new QLineEdit;
    auto *field = new FormField(edit, boxedLook(), window.get());
    field->setGeometry(10, 10, 300, 60);
    QAbstractButton *eye = field->addEyeButton(Qt::gray, Qt::blue);
    field->setObscured(true);
    // The handler decides what a press does: it obscures the text if it is readable and shows it
    // if it is not. The field starts obscured, so a single press must give "text shown", and a
    // press that fired twice would end at "text hidden" again.
    QObject::connect(eye, &QAbstractButton::clicked, field, [field, edit] {
        field->setObscured(edit->echoMode() == QLineEdit::Normal);
    });
    return shown(window, eye, [edit] { return edit->echoMode() == QLineEdit::Normal ? u"text shown"_s : u"text hidden"_s; });
}

// Checks two things in one string: that the focus moved, and that the widget which got it has the
// right name. shown() clears the focus beforehand, so a focus action that does nothing gives "no
// focus".
QString focusedName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? u"focus on "_s + Accessibility::read(focused).name : u"no focus"_s;
}

// A field named only by its caption above the box.
Probe captionedField()
{
    auto window = std::make_shared<QWidget>();
    auto *edit = new QLineEdit;
    auto *field = new FormField(edit, boxedLook(), window.get());
    field->addCaption(u"Full Name"_s, QFont(), Qt::black, 6);
    field->setGeometry(10, 10, 300, 90);
    return shown(window, edit, focusedName);
}

// The hint must not leak into what is read: the row expects the name "Course Title" and an empty
// value. The effect tells whether the label moved out of the way when the empty field got the
// focus.
Probe textField()
{
    auto window = std::make_shared<QWidget>();
    auto *field = new TextField(u"Course Title"_s, window.get());
    field->setHint(u"e.g. Physics"_s);
    field->setGeometry(10, 10, 300, 56);
    return shown(window, field, [field] { return field->labelFloats() ? u"label floats"_s : u"label rests"_s; });
}

Probe busyButton(bool busy)
{
    auto window = std::make_shared<QWidget>();
    auto *button = new BusyButton(u"Register as Student"_s, QColor(0x1754F7), false, window.get());
    button->setGeometry(10, 10, 300, 52);
    // Set before the window is shown, so the first reading already finds the button disabled. Its
    // name must stay "Register as Student" while busy.
    button->setBusy(busy);
    auto clicks = std::make_shared<int>(0);
    QObject::connect(button, &QPushButton::clicked, button, [clicks] { ++*clicks; });
    return shown(window, button, [clicks] { return counted(u"clicked"_s, clicks); });
}

Probe backButton()
{
    auto stack = std::make_shared<NavigationStack>();
    // Two pages make the depth 2, so the button has something to go back to; its press leaves
    // "depth 1". The stack itself serves as the window.
    stack->push(new QWidget);
    auto *page = new QWidget;
    auto *back = new BackButton(page);
    back->setGeometry(10, 10, 40, 40);
    stack->push(page);
    NavigationStack *held = stack.get();
    return shown(stack, back, [held] { return u"depth %1"_s.arg(held->depth()); });
}

Probe navigationTab()
{
    auto window = std::make_shared<QWidget>();
    auto *tab = new DrawnTab;
    tab->setParent(window.get());
    tab->setText(u"Courses"_s);
    // Set by hand because the row expects the tab to read as "focusable".
    tab->setFocusPolicy(Qt::StrongFocus);
    tab->setGeometry(10, 10, 200, 40);
    auto clicks = std::make_shared<int>(0);
    QObject::connect(tab, &QAbstractButton::clicked, tab, [clicks] { ++*clicks; });
    return shown(window, tab, [clicks] { return counted(u"clicked"_s, clicks); });
}

// A drop-down captioned by a label that stands above the box holding it.
Probe dropDown()
{
    auto window = std::make_shared<QWidget>();
    auto *column = new QVBoxLayout(window.get());
    auto *caption = new QLabel(u"Medium of Instruction"_s);
    column->addWidget(caption);
    auto *box = new QWidget;
    auto *row = new QVBoxLayout(box);
    auto *drop = new DropDown;
    drop->addItems({u"Hindi"_s, u"English"_s, u"Urdu"_s});
    row->addWidget(drop);
    column->addWidget(box);
    column->addStretch(1);
    // The caption is no sibling of the drop-down, which sits inside box; the buddy link is what
    // ties the two together. The name then reads "Medium of Instruction: Hindi", caption first and
    // chosen item after it.
    caption->setBuddy(drop);
    auto activated = std::make_shared<QStringList>();
    // QComboBox sends activated for a choice made by the user and not for an index set by the
    // program. Recording it shows that an accessibility action counts as the user's choice, and
    // the list state shows whether the choice opened the popup.
    QObject::connect(drop, &QComboBox::activated, drop, [drop, activated](int index) { *activated << drop->itemText(index); });
    return shown(window, drop, [drop, activated] {
        return u"current %1, activated [%2], list %3"_s.arg(drop->currentText(), activated->join(u','),
                                                            drop->view()->isVisible() ? u"open"_s : u"closed"_s);
    });
}

// The first call finds 0, counts it and throws; the second finds 1 and returns 2. As this is a
// coroutine, the exception ends in the task and not at the call. The counter is taken by value so
// that the coroutine's frame keeps it alive.
QCoro::Task<int> failingOnce(std::shared_ptr<int> loads)
{
    if ((*loads)++ == 0)
        throw std::runtime_error("offline");
    co_return *loads;
}

Probe retryButton()
{
    auto window = std::make_shared<QWidget>();
    auto loads = std::make_shared<int>(0);
    auto *view = new AsyncView<int>([loads] { return failingOnce(loads); },
                                    [](const int &, const AsyncView<int>::Refresh &) { return new QLabel(u"content"_s); },
                                    window.get());
    view->setGeometry(0, 0, 420, 300);
    // The retry button is looked up right after this, so the first load must have failed by then.
    // A successful retry gives "loads 2, content".
    waitFor([view] { return view->phase() == AsyncViewBase::Phase::failed; }, "the first load to fail");
    return shown(window, view->findChild<QWidget *>(u"asyncRetry"_s),
                 [view, loads] { return u"loads %1, %2"_s.arg(*loads).arg(view->content() ? u"content"_s : u"no content"_s); });
}

Probe websiteButton()
{
    auto window = std::make_shared<QWidget>();
    auto *sidebar = new AppSidebar({{u"grid_view_rounded"_s, u"Dashboard"_s}}, 0, nullptr, u"Korvel Learni..."_s, window.get());
    sidebar->setGeometry(0, 0, 240, 700);
    auto urls = std::make_shared<QStringList>();
    // The opener is global. This one records the host and returns true for a successful opening,
    // so no browser starts; cleanup() takes it out again. The twin's probe installs its own, with
    // an empty list.
    WebUrlLauncher::setOpener([urls](const QUrl &url) {
        *urls << url.host();
        return true;
    });
    return shown(window, sidebar->websiteButton(), [urls] { return u"opened [%1]"_s.arg(urls->join(u',')); }, {240, 700});
}

// A screen above a first page, located by "#objectName" or accessible name.
template<typename Screen>
Probe onStack(const QString &which, std::function<QString(NavigationStack *, Screen *)> effect, QSize size = {1280, 900})
{
    auto stack = std::make_shared<NavigationStack>();
    auto *first = new QWidget;
    // Named so that topPage() can tell this page from other plain widgets; "on top: firstPage"
    // means that the screen was popped.
    first->setObjectName(u"firstPage"_s);
    stack->push(first);
    auto *screen = new Screen;
    stack->push(screen);
    // Shown without a control, because the screen has to finish loading before its controls can be
    // looked up.
    Probe probe = shown(stack, nullptr, {}, size);
    // A button's own spinner may come first among the children: none may show.
    waitFor([screen] {
        // The template keyword is needed because the type of screen depends on a template
        // parameter. The spinners are collected afresh on every pass, so one created while loading
        // is waited for too.
        for (const Spinner *spinner : screen->template findChildren<Spinner *>()) {
            if (spinner->isVisibleTo(screen))
                return false;
        }
        return true;
    }, "the screen to load");
    probe.control = find(screen, which);
    NavigationStack *held = stack.get();
    // The action may pop and delete the screen. The effect then receives null, which loginShows()
    // and registerShows() test before anything else.
    QPointer<Screen> watched(screen);
    probe.effect = [held, watched, effect] { return effect(held, watched.data()); };
    return probe;
}

// A page without an object name is told by its class, which gives "RegisterScreen" or
// "PublicShell" after the links on the sign-in screen.
QString topPage(NavigationStack *stack)
{
    QWidget *top = stack->top();
    return top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->objectName();
}

// If another page is on top, that page is the whole answer. Otherwise the visible form comes first
// and then each visible banner, as in "studentForm, banner Required Details Missing". Both forms
// exist all the time and one is hidden, hence the visibility test instead of a null check.
QString loginShows(NavigationStack *stack, LoginScreen *screen)
{
    if (!screen || stack->top() != screen)
        return u"on top: "_s + topPage(stack);
    QStringList shown;
    for (const char *form : {"studentForm", "teacherForm"}) {
        if (screen->findChild<QWidget *>(QString::fromLatin1(form))->isVisibleTo(screen))
            shown << QString::fromLatin1(form);
    }
    for (QWidget *banner : screen->findChildren<QWidget *>(u"loginBanner"_s)) {
        if (banner->isVisibleTo(screen))
            shown << u"banner "_s + banner->accessibleName();
    }
    return shown.join(u", "_s);
}

// The name must be that of a line edit on the form now showing, since find() passes over hidden
// controls and the result is cast without a check.
QString loginInput(LoginScreen *screen, const QString &name)
{
    return static_cast<QLineEdit *>(find(screen, name))->text();
}

// Returns a maker and not a finished probe: the data function runs before the test, and run()
// needs two separate screens, one for the action and one for its twin. The service goes unused
// because the rows built on this prepare no answers.
MakeProbe login(const QString &which, std::function<QString(NavigationStack *, LoginScreen *)> effect = loginShows)
{
    return [which, effect](FakeService &) { return onStack<LoginScreen>(which, effect); };
}

// The order counts: Hindi comes first and is the starting choice, so one step down must select id
// 7. Neither id equals its position in the list, so sending the index in place of the id would be
// noticed.
const QByteArray twoMedia = R"({"mediums":[{"id":3,"name":"Hindi Medium"},{"id":7,"name":"English Medium"}]})";

// The name of the submit button stands for the chosen role: "Register as Student" or "Submit
// Faculty Application". The error text follows only while its label is visible.
QString registerShows(NavigationStack *stack, RegisterScreen *screen)
{
    if (!screen || stack->top() != screen)
        return u"on top: "_s + topPage(stack);
    QStringList shown{Accessibility::read(screen->findChild<QWidget *>(u"registerSubmit"_s)).name};
    auto *error = screen->findChild<QLabel *>(u"registerError"_s);
    if (error->isVisibleTo(screen))
        shown << u"error "_s + error->text();
    return shown.join(u", "_s);
}

MakeProbe registration(const QString &which, std::function<QString(NavigationStack *, RegisterScreen *)> effect = registerShows)
{
    return [which, effect](FakeService &service) {
        // The answers must be in place before the screen is built, because it asks for the mediums
        // while loading. The POST answer serves the rows that submit a complete form.
        service.onJson("GET", u"/mediums"_s, 200, twoMedia);
        service.onJson("POST", u"/register/student"_s, 200, R"({"message":"Received."})");
        return onStack<RegisterScreen>(which, effect, {760, 1400});
    };
}

// The medium a student registration sends, filled in as a user would.
std::function<QString(NavigationStack *, RegisterScreen *)> sentMedium(FakeService *service)
{
    return [service](NavigationStack *, RegisterScreen *screen) {
        // Fills in what the form insists on before it sends anything; the PIN has the minimum of 4
        // digits. The service pointer captured above must outlive the effect.
        for (const auto &[name, text] : {std::pair{u"Full Name *"_s, u"Asha Verma"_s}, std::pair{u"Mobile Number *"_s, u"9876543210"_s},
                                         std::pair{u"Set PIN / Password *"_s, u"1234"_s}})
            static_cast<QLineEdit *>(find(screen, name))->setText(text);
        QTest::mouseClick(find(screen, u"#registerSubmit"_s), Qt::LeftButton);
        waitFor([service] { return service->last().path == u"/register/student"_s; }, "the registration");
        const auto body = service->last().json();
        // A body that is not JSON and a body without the key both end as "nothing sent".
        // Serializing keeps the JSON type visible: the number 7 gives "sent medium 7", while a
        // string would bring its quotes along.
        const boost::json::value *medium = body ? body->if_contains("registered_medium_id") : nullptr;
        return medium ? u"sent medium "_s + QString::fromStdString(boost::json::serialize(*medium)) : u"nothing sent"_s;
    };
}

Probe pickedPhoto(FakeService &service)
{
    // The picker is global too. This one returns a small in-memory file at once instead of opening
    // a dialog, and cleanup() removes it after the row.
    setFilePickerForTesting([](const QString &field, PickFileType, const QStringList &) {
        return PickedFile{field, u"me.png"_s, QByteArray("png")};
    });
    Probe probe = registration(u"#teacherTab"_s)(service);
    // The click brings up the teacher form first, because find() would pass over the upload button
    // while it is hidden.
    QTest::mouseClick(probe.control, Qt::LeftButton);
    RegisterScreen *screen = probe.window->findChild<RegisterScreen *>();
    probe.control = find(screen, u"#uploadPhoto"_s);
    // Looks the button up anew each time and reads its name, which takes in the chosen file:
    // "Upload Photo" becomes "Upload Photo: me.png".
    probe.effect = [screen] { return Accessibility::read(find(screen, u"#uploadPhoto"_s)).name; };
    return probe;
}

// Makes a portal frame of the given width, which decides how it offers its destinations: the rows
// use 1280 for the sidebar, 700 for the rail and 420 for the bottom bar. With drawer set, the
// drawer is opened before the control is looked up.
template<typename Shell>
MakeProbe frame(int width, const QString &which, bool drawer = false)
{
    return [width, which, drawer](FakeService &) {
        auto stack = std::make_shared<NavigationStack>();
        auto *shell = new Shell(0);
        stack->push(shell);
        Probe probe = shown(stack, nullptr, {}, {width, 760});
        AdaptiveShell *adaptive = shell->adaptiveShell();
        if (drawer) {
            // The Menu key opens the drawer without touching its button, so the row's own action
            // is the first use of a control.
            QTest::keyClick(adaptive, Qt::Key_Menu);
            // Slid all the way in, where a click finds its tiles.
            waitFor([adaptive] {
                const AppSidebar *panel = adaptive->drawerSidebar();
                return adaptive->isDrawerOpen() && panel && panel->parentWidget()->rect().contains(panel->geometry());
            }, "the drawer");
        }
        probe.control = find(adaptive, which);
        QPointer<Shell> watched(shell);
        probe.effect = [watched] {
            if (!watched)
                return u"frame gone"_s;
            // By destination, whichever page stands for it.
            AdaptiveShell *shown = watched->adaptiveShell();
            // The suffixes make the plain text strict: "showing Explore" holds only if that
            // destination is current, has a page, and the drawer has closed again.
            return u"showing %1%2%3"_s.arg(Shell::destinations().value(shown->currentIndex()).label,
                                          shown->page() ? QString() : u" without a page"_s,
                                          shown->isDrawerOpen() ? u", drawer open"_s : QString());
        };
        return probe;
    };
}

} // namespace

// The three big tables (kit, loginScreen, registerScreen and frames alike) share run(): a _data
// function calls columns() and adds rows, and the slot of the same name calls run() for each. The
// helpers stay outside the private slots, since QTest would run them as tests there. The fake
// service comes from the base class, whose cleanup() has to be called from the one here.
class TestUiAccessibility : public FakeServiceCase
{
    Q_OBJECT

    // Reads the control, performs the action, then checks the effect; a twin
    // built the same way takes the click or key the action stands for, and
    // both must end alike.
    void run()
    {
        QFETCH(MakeProbe, make);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(bool, offered);
        QFETCH(QStringList, after);
        QFETCH(QString, effect);
        QFETCH(QString, twin);

        // The control is read and compared in full before the action, so a wrong starting state is
        // reported as such and not as a wrong effect.
        const Probe probe = make(*service);
        QVERIFY(probe.control);
        const Accessibility::Reading reading = Accessibility::read(probe.control);
        QVERIFY(reading.found);
        QCOMPARE(reading.role, role);
        QCOMPARE(reading.name, name);
        QCOMPARE(reading.value, value);
        QCOMPARE(reading.state, before);
        QCOMPARE(reading.actions.contains(action), offered);

        // The action is performed even in a row where it is not offered, such as the press on a
        // busy button; the effect must then show that nothing happened.
        const Accessibility::Outcome done = Accessibility::perform(probe.control, action);
        QCOMPARE(done.offered, offered);
        QCOMPARE(done.after.state, after);
        // Compared once, without retrying. An effect that takes time has to do its own waiting, as
        // sentMedium() does.
        QCOMPARE(probe.effect(), effect);
        if (twin.isEmpty())
            return;

        // Drops the requests recorded for the first probe, so that an effect reading
        // service->last() sees those of the twin.
        service->clearRequests();
        const Probe other = make(*service);
        QVERIFY(other.control);
        Accessibility::Outcome user;
        if (twin == u"click")
            user = Accessibility::click(other.control);
        else if (twin == u"Down")
            user = Accessibility::key(other.control, Qt::Key_Down);
        else if (twin == u"Up")
            user = Accessibility::key(other.control, Qt::Key_Up);
        else
            QFAIL("unknown twin");
        // Both ways must send the same signals, not just end in the same state.
        QCOMPARE(done.emitted, user.emitted);
        QCOMPARE(other.effect(), effect);
        // A click also focuses the control; the action leaves the focus alone.
        QStringList clicked = user.after.state;
        clicked.removeAll(u"focused"_s);
        QStringList acted = done.after.state;
        acted.removeAll(u"focused"_s);
        // For a pressed button the action leaves "focusable" and the click "focusable, focused";
        // with the focus taken out of both they must agree. Any other difference, such as a
        // missing "checked", still fails.
        QCOMPARE(acted, clicked);
    }

    // The order here is the order of the values streamed into each row, and the names and types
    // must match the QFETCH lines in run().
    static void columns()
    {
        QTest::addColumn<MakeProbe>("make");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("effect");
        // "click", "Down" or "Up": what the action stands for; empty for none.
        QTest::addColumn<QString>("twin");
    }

    // Adapts a builder that needs no service to the signature the "make" column expects.
    static MakeProbe plain(std::function<Probe()> make)
    {
        return [make](FakeService &) { return make(); };
    }

private Q_SLOTS:
    // Hides the base class's slot of the same name, so that one has to be called by hand. The
    // opener and the picker are global and would otherwise reach into the next row.
    void cleanup()
    {
        WebUrlLauncher::setOpener({});
        setFilePickerForTesting({});
        FakeServiceCase::cleanup();
    }

    void kit_data()
    {
        columns();
        const QStringList focusable{u"focusable"_s};
        const QStringList focused{u"focusable"_s, u"focused"_s};
        QTest::newRow("drawn button, press")
            << plain([] { return drawnButton(false); }) << QAccessible::Button << u"Save & Close"_s << QString() << focusable
            << press << true << focusable << u"clicked 1"_s << u"click"_s;
        // The same widget reads as a check box once it is checkable, and its state gains "checked"
        // after one toggle.
        QTest::newRow("drawn check button, toggle")
            << plain([] { return drawnButton(true); }) << QAccessible::CheckBox << u"Save & Close"_s << QString()
            << QStringList{u"checkable"_s, u"focusable"_s} << toggle << true
            << QStringList{u"checkable"_s, u"checked"_s, u"focusable"_s} << u"clicked 1"_s << u"click"_s;
        // Taking the focus must not click, hence "clicked 0". No twin is named, as neither a click
        // nor an arrow key stands for this action alone.
        QTest::newRow("drawn button, focus")
            << plain([] { return drawnButton(false); }) << QAccessible::Button << u"Save & Close"_s << QString() << focusable
            << focus << true << focused << u"clicked 0"_s << QString();
        QTest::newRow("role tab, toggle to the other role")
            << plain([] { return roleTab(UserRole::teacher); }) << QAccessible::RadioButton << u"Teacher"_s << QString()
            << QStringList{u"checkable"_s, u"focusable"_s} << toggle << true
            << QStringList{u"checkable"_s, u"checked"_s, u"focusable"_s} << u"chosen [teacher], shown teacher"_s << u"click"_s;
        // As with any radio button, toggling the selected one does not clear it, yet the choice is
        // announced again: the list holds "student" although nothing changed.
        QTest::newRow("role tab, toggle the selected role")
            << plain([] { return roleTab(UserRole::student); }) << QAccessible::RadioButton << u"Student"_s << QString()
            << QStringList{u"checkable"_s, u"checked"_s, u"focusable"_s} << toggle << true
            << QStringList{u"checkable"_s, u"checked"_s, u"focusable"_s} << u"chosen [student], shown student"_s << u"click"_s;
        QTest::newRow("click panel, press")
            << plain(tapPanel) << QAccessible::Button << u"My Courses"_s << QString() << focusable << press << true
            << focusable << u"clicked 1"_s << u"click"_s;
        QTest::newRow("eye button, press")
            << plain(eyeButton) << QAccessible::Button << u"Show text"_s << QString() << focusable << press << true << focusable
            << u"text shown"_s << u"click"_s;
        QTest::newRow("captioned field, focus")
            << plain(captionedField) << QAccessible::EditableText << u"Full Name"_s << QString() << focusable << focus << true
            << focused << u"focus on Full Name"_s << QString();
        QTest::newRow("text field, focus")
            << plain(textField) << QAccessible::EditableText << u"Course Title"_s << QString() << focusable << focus << true
            << focused << u"label floats"_s << QString();
        QTest::newRow("busy button, press")
            << plain([] { return busyButton(false); }) << QAccessible::Button << u"Register as Student"_s << QString()
            << focusable << press << true << focusable << u"clicked 1"_s << u"click"_s;
        // The press is not offered, and a real click on the disabled button does nothing either,
        // so both probes end at "clicked 0".
        QTest::newRow("busy button while busy, press")
            << plain([] { return busyButton(true); }) << QAccessible::Button << u"Register as Student"_s << QString()
            << QStringList{u"focusable"_s, u"disabled"_s} << press << false << QStringList{u"focusable"_s, u"disabled"_s}
            << u"clicked 0"_s << u"click"_s;
        // The state afterwards is empty because the press pops the page, and the button goes with
        // it.
        QTest::newRow("back button, press")
            << plain(backButton) << QAccessible::Button << u"Back"_s << QString() << focusable << press << true << QStringList()
            << u"depth 1"_s << u"click"_s;
        QTest::newRow("navigation tab, press")
            << plain(navigationTab) << QAccessible::PageTab << u"Courses"_s << QString()
            << QStringList{u"selectable"_s, u"focusable"_s} << press << true << QStringList{u"selectable"_s, u"focusable"_s}
            << u"clicked 1"_s << u"click"_s;
        // Increase means one item further down the list, Hindi to English, with the list staying
        // closed. That is what the Down key does, so Down is the twin.
        QTest::newRow("drop-down, increase")
            << plain(dropDown) << QAccessible::ComboBox << u"Medium of Instruction: Hindi"_s << u"Hindi"_s << focusable << increase
            << true << focusable << u"current English, activated [English], list closed"_s << u"Down"_s;
        // The action is offered at the first item as well, but nothing lies above it: no wrapping
        // round to Urdu and no activated signal, just as with the Up key.
        QTest::newRow("drop-down, decrease at the first item")
            << plain(dropDown) << QAccessible::ComboBox << u"Medium of Instruction: Hindi"_s << u"Hindi"_s << focusable << decrease
            << true << focusable << u"current Hindi, activated [], list closed"_s << u"Up"_s;
        QTest::newRow("drop-down, press")
            << plain(dropDown) << QAccessible::ComboBox << u"Medium of Instruction: Hindi"_s << u"Hindi"_s << focusable << press
            << true << focusable << u"current Hindi, activated [], list open"_s << QString();
        // A retry that works replaces the failed view, so the button has no state left to read
        // afterwards.
        QTest::newRow("retry, press")
            << plain(retryButton) << QAccessible::Button << u"Retry"_s << QString() << focusable << press << true
            << QStringList() << u"loads 2, content"_s << QString();
        QTest::newRow("go to website, press")
            << plain(websiteButton) << QAccessible::Button << u"Go to Website"_s << QString() << focusable << press << true
            << focusable << u"opened [korvelbrinova.com]"_s << u"click"_s;
    }

    void kit() { run(); }

    // The items of a closed list are not there for a reader; in the open
    // list, pressing one chooses it as a click does.
    void dropDownItemsAreTheOpenList_data()
    {
        QTest::addColumn<bool>("byReader");
        QTest::newRow("pressed by a reader") << true;
        QTest::newRow("clicked") << false;
    }
    void dropDownItemsAreTheOpenList()
    {
        QFETCH(bool, byReader);
        const Probe probe = dropDown();
        auto *drop = qobject_cast<DropDown *>(probe.control.data());
        QVERIFY(drop);
        // Collects the nodes a reader can reach below the drop-down and keeps those whose text
        // ends in one of the three items. It is called anew for each check, as the set changes
        // when the list opens and closes.
        const auto items = [drop] {
            QStringList out;
            for (const QString &node : Accessibility::shownNodes(drop)) {
                // The drop-down itself reads its chosen item too.
                if (node.startsWith(u"ComboBox: "_s))
                    continue;
                if (node.endsWith(u"Hindi"_s) || node.endsWith(u"English"_s) || node.endsWith(u"Urdu"_s))
                    out << node;
            }
            return out;
        };
        QCOMPARE(items(), QStringList());

        drop->showPopup();
        // The list may take a moment to appear, and its items can be pressed or clicked only once
        // it is visible.
        QTRY_VERIFY(drop->list()->isVisible());
        QCOMPARE(items().size(), 3);
        // Row 1 counts from 0, so it is English. Both ways have to close the list and send
        // activated once, which the shared check below covers.
        if (byReader)
            QVERIFY(Accessibility::performOnCell(drop->list(), 1, 0, QAccessibleActionInterface::pressAction()));
        else
            Accessibility::clickCell(drop->list(), 1, 0);
        QTRY_COMPARE(probe.effect(), u"current English, activated [English], list closed"_s);
        QCOMPARE(items(), QStringList());
    }

    // A text the kit paints itself reads as a wrapped label does: static
    // text whose name is the text shown, found as such in the tree.
    void paintedTextsReadAsLabels_data()
    {
        QTest::addColumn<MakeText>("make");
        QTest::addColumn<QString>("shown");
        const QString bio = u"Taught physics for twelve years. Loves mechanics."_s;
        QTest::newRow("wrapped label") << MakeText([bio] {
            return wrappedLabel(bio, QFont(), Qt::black);
        }) << bio;
        // The tags disappear and the two paragraphs are joined by a blank line in the expected
        // text.
        QTest::newRow("formatted text") << MakeText([] {
            return new FormattedHtmlText(u"<p>Taught <b>physics</b> for twelve years.</p><p>Loves mechanics.</p>"_s,
                                         FormattedHtmlText::Style{QFont(), Qt::black});
        }) << u"Taught physics for twelve years.\n\nLoves mechanics."_s;
        // The name must be the full text, whatever the limit of 2 lines leaves on screen in the
        // narrow window.
        QTest::newRow("limited text") << MakeText([bio] {
            return new LimitedText(bio, QFont(), Qt::black, 2);
        }) << bio;
    }

    void paintedTextsReadAsLabels()
    {
        QFETCH(MakeText, make);
        QFETCH(QString, shown);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QWidget *text = make();
        column->addWidget(text);
        window.resize(240, 200);
        window.show();
        // Exposure is enough here, since nothing in this test needs the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Accessibility::Reading reading = Accessibility::read(text);
        QCOMPARE(reading.role, QAccessible::StaticText);
        // Runs of white space are folded to one space on both sides, so the way paragraphs are
        // separated does not count, while a missing word does.
        QCOMPARE(reading.name.simplified(), shown.simplified());
        // Reading the widget directly does not show that a reader can get to it. The search from
        // the window does, and it must lead back to the same widget.
        QAccessibleInterface *found = Accessibility::findInTree(&window, QAccessible::StaticText, reading.name);
        QVERIFY(found);
        QCOMPARE(found->object(), text);
    }

    void loginScreen_data()
    {
        columns();
        const QStringList focusable{u"focusable"_s};
        const QStringList tab{u"checkable"_s, u"focusable"_s};
        const QStringList selectedTab{u"checkable"_s, u"checked"_s, u"focusable"_s};
        QTest::newRow("teacher tab, toggle")
            << login(u"#teacherTab"_s) << QAccessible::RadioButton << u"Teacher"_s << QString() << tab << toggle << true
            << selectedTab << u"teacherForm"_s << u"click"_s;
        // The student form is the one showing at the start, so this toggle changes nothing: the
        // tab stays checked and the form stays.
        QTest::newRow("student tab, toggle")
            << login(u"#studentTab"_s) << QAccessible::RadioButton << u"Student"_s << QString() << selectedTab << toggle
            << true << selectedTab << u"studentForm"_s << u"click"_s;
        QTest::newRow("mobile number, focus")
            << login(u"Student Mobile Number"_s, [](NavigationStack *, LoginScreen *) { return focusedName(); })
            << QAccessible::EditableText << u"Student Mobile Number"_s << QString() << focusable << focus << true
            << QStringList{u"focusable"_s, u"focused"_s} << u"focus on Student Mobile Number"_s << QString();
        // The PIN field is looked up again when the effect runs, and its echo mode tells whether
        // the characters can be read.
        QTest::newRow("show the PIN, press")
            << login(u"Show text"_s,
                     [](NavigationStack *, LoginScreen *screen) {
                         auto *pin = static_cast<QLineEdit *>(find(screen, u"6-Digit PIN Code (पासवर्ड)"_s));
                         return pin->echoMode() == QLineEdit::Normal ? u"PIN shown"_s : u"PIN hidden"_s;
                     })
            << QAccessible::Button << u"Show text"_s << QString() << focusable << press << true << focusable
            << u"PIN shown"_s << u"click"_s;
        // Both fields are empty, so the press is stopped by the form's own check: the form stays
        // and the banner appears. No answer for a sign-in request is needed.
        QTest::newRow("student login, press")
            << login(u"#studentSubmit"_s) << QAccessible::Button << u"Student Login (विद्यार्थी लॉगिन)"_s << QString()
            << focusable << press << true << focusable << u"studentForm, banner Required Details Missing"_s << u"click"_s;
        QTest::newRow("student demo, press")
            << login(u"Student Demo"_s,
                     [](NavigationStack *, LoginScreen *screen) {
                         return loginInput(screen, u"Student Mobile Number"_s) + u" "_s
                                + loginInput(screen, u"6-Digit PIN Code (पासवर्ड)"_s);
                     })
            << QAccessible::Button << u"Student Demo"_s << QString() << focusable << press << true << focusable
            << u"6758422035 749368"_s << u"click"_s;
        QTest::newRow("teacher demo, press")
            << login(u"#teacherDemo"_s) << QAccessible::Button << u"Teacher Demo"_s << QString() << focusable << press << true
            << focusable << u"teacherForm"_s << u"click"_s;
        // The sign-in screen stays in the stack below the new page, so its button still exists and
        // reads as "invisible". Compare the back button, whose page is removed and whose state
        // reads as empty.
        QTest::newRow("register link, press")
            << login(u"#registerLink"_s) << QAccessible::Button << u"Register as Student or Teacher"_s << QString()
            << focusable << press << true << QStringList{u"focusable"_s, u"invisible"_s} << u"on top: RegisterScreen"_s
            << u"click"_s;
        QTest::newRow("guest, press")
            << login(u"#guestButton"_s) << QAccessible::Button << u"Explore Website & Courses as Guest"_s << QString()
            << focusable << press << true << QStringList{u"focusable"_s, u"invisible"_s} << u"on top: PublicShell"_s
            << u"click"_s;
    }

    void loginScreen() { run(); }

    void registerScreen_data()
    {
        columns();
        const QStringList focusable{u"focusable"_s};
        const QStringList selectedTab{u"checkable"_s, u"checked"_s, u"focusable"_s};
        // The change of role shows in the name of the submit button, which registerShows()
        // reports.
        QTest::newRow("teacher tab, toggle")
            << registration(u"#teacherTab"_s) << QAccessible::RadioButton << u"Teacher"_s << QString()
            << QStringList{u"checkable"_s, u"focusable"_s} << toggle << true << selectedTab << u"Submit Faculty Application"_s
            << u"click"_s;
        QTest::newRow("full name, focus")
            << registration(u"Full Name *"_s, [](NavigationStack *, RegisterScreen *) { return focusedName(); })
            << QAccessible::EditableText << u"Full Name *"_s << QString() << focusable << focus << true
            << QStringList{u"focusable"_s, u"focused"_s} << u"focus on Full Name *"_s << QString();
        // The row needs the service for its effect, which registration() does not hand to one, so
        // it builds the usual probe and replaces the effect. The stack argument is null because
        // sentMedium() does not use it. One step from Hindi Medium must send id 7.
        QTest::newRow("medium, increase")
            << MakeProbe([](FakeService &service) {
                   Probe probe = registration(u"Medium of Instruction: Hindi Medium"_s)(service);
                   auto *screen = probe.window->findChild<RegisterScreen *>();
                   probe.effect = [screen, sent = sentMedium(&service)] { return sent(nullptr, screen); };
                   return probe;
               })
            << QAccessible::ComboBox << u"Medium of Instruction: Hindi Medium"_s << u"Hindi Medium"_s << focusable << increase << true
            << focusable << u"sent medium 7"_s << u"Down"_s;
        QTest::newRow("medium, focus")
            << registration(u"Medium of Instruction: Hindi Medium"_s, [](NavigationStack *, RegisterScreen *) { return focusedName(); })
            << QAccessible::ComboBox << u"Medium of Instruction: Hindi Medium"_s << u"Hindi Medium"_s << focusable << focus << true
            << QStringList{u"focusable"_s, u"focused"_s} << u"focus on Medium of Instruction: Hindi Medium"_s << QString();
        QTest::newRow("upload photo, press")
            << MakeProbe(pickedPhoto) << QAccessible::Button << u"Upload Photo"_s << QString() << focusable << press << true
            << focusable << u"Upload Photo: me.png"_s << u"click"_s;
        // The page below comes back on top and the registration screen is gone, hence the empty
        // state.
        QTest::newRow("back, press")
            << registration(u"#backButton"_s) << QAccessible::Button << u"Back"_s << QString() << focusable << press << true
            << QStringList() << u"on top: firstPage"_s << u"click"_s;
        // Nothing is filled in, so the form stays on top and the error text follows the button's
        // name in the effect.
        QTest::newRow("register, press")
            << registration(u"#registerSubmit"_s) << QAccessible::Button << u"Register as Student"_s << QString()
            << focusable << press << true << focusable
            << u"Register as Student, error Please fill in name, a valid 10-digit mobile number, and a PIN of at least 4 digits."_s
            << u"click"_s;
    }

    void registerScreen() { run(); }

    void frames_data()
    {
        columns();
        const QStringList idle{u"selectable"_s, u"focusable"_s};
        const QStringList selected{u"selectable"_s, u"selected"_s, u"focusable"_s};
        // The four ways to the destinations get a row each in both portals, and all of them must
        // read as page tabs. The state gains "selected" in the tab that was pressed itself.
        QTest::newRow("student sidebar")
            << frame<StudentShell>(1280, u"Courses"_s) << QAccessible::PageTab << u"Courses"_s << QString() << idle << press
            << true << selected << u"showing Courses"_s << u"click"_s;
        QTest::newRow("student rail")
            << frame<StudentShell>(700, u"Analytics"_s) << QAccessible::PageTab << u"Analytics"_s << QString() << idle
            << press << true << selected << u"showing Analytics"_s << u"click"_s;
        QTest::newRow("student bottom bar")
            << frame<StudentShell>(420, u"My Tests"_s) << QAccessible::PageTab << u"My Tests"_s << QString() << idle << press
            << true << selected << u"showing My Tests"_s << u"click"_s;
        // The drawer is open before the press. The expected effect has no "drawer open", so
        // choosing a destination must close it.
        QTest::newRow("student drawer")
            << frame<StudentShell>(420, u"Explore"_s, true) << QAccessible::PageTab << u"Explore"_s << QString() << idle
            << press << true << selected << u"showing Explore"_s << u"click"_s;
        QTest::newRow("student selected tab")
            << frame<StudentShell>(1280, u"Dashboard"_s) << QAccessible::PageTab << u"Dashboard"_s << QString() << selected
            << press << true << selected << u"showing Dashboard"_s << u"click"_s;
        QTest::newRow("teacher sidebar")
            << frame<TeacherShell>(1280, u"Tests & Exams"_s) << QAccessible::PageTab << u"Tests & Exams"_s << QString() << idle
            << press << true << selected << u"showing Tests & Exams"_s << u"click"_s;
        QTest::newRow("teacher rail")
            << frame<TeacherShell>(700, u"Messages"_s) << QAccessible::PageTab << u"Messages"_s << QString() << idle << press
            << true << selected << u"showing Messages"_s << u"click"_s;
        QTest::newRow("teacher bottom bar")
            << frame<TeacherShell>(420, u"Earnings"_s) << QAccessible::PageTab << u"Earnings"_s << QString() << idle << press
            << true << selected << u"showing Earnings"_s << u"click"_s;
        QTest::newRow("teacher drawer")
            << frame<TeacherShell>(420, u"My Students"_s, true) << QAccessible::PageTab << u"My Students"_s << QString() << idle
            << press << true << selected << u"showing My Students"_s << u"click"_s;

        // Opening the drawer does not change the destination. The frame starts at index 0, so the
        // expected text takes its label from the first destination.
        QTest::newRow("student drawer button")
            << frame<StudentShell>(420, u"Open navigation"_s) << QAccessible::Button << u"Open navigation"_s << QString()
            << QStringList{u"focusable"_s} << press << true << QStringList{u"focusable"_s}
            << u"showing %1, drawer open"_s.arg(StudentShell::destinations().first().label) << u"click"_s;
        QTest::newRow("teacher drawer button")
            << frame<TeacherShell>(420, u"Open navigation"_s) << QAccessible::Button << u"Open navigation"_s << QString()
            << QStringList{u"focusable"_s} << press << true << QStringList{u"focusable"_s}
            << u"showing %1, drawer open"_s.arg(TeacherShell::destinations().first().label) << u"click"_s;
    }

    void frames() { run(); }

    // At 420 wide the top bar's button, reached by Tab, opens the drawer on
    // Space and on a click, and each destination is then chosen from it by
    // the keyboard and by the mouse alike.
    void compactDrawerReachesEveryDestination_data()
    {
        QTest::addColumn<MakeShell>("makeShell");
        // Counted from the shells' own lists, so a destination added later is covered without a
        // change here.
        QTest::addColumn<int>("destinations");
        QTest::newRow("student") << MakeShell([](int at) { return new StudentShell(at); })
                                 << int(StudentShell::destinations().size());
        QTest::newRow("teacher") << MakeShell([](int at) { return new TeacherShell(at); })
                                 << int(TeacherShell::destinations().size());
    }
    void compactDrawerReachesEveryDestination()
    {
        QFETCH(MakeShell, makeShell);
        QFETCH(int, destinations);
        for (int index = 0; index < destinations; ++index) {
            for (const bool keyboard : {true, false}) {
                auto stack = std::make_shared<NavigationStack>();
                // The shell must start somewhere other than the destination to be chosen, or the
                // final check would pass without a choice: destination 0 starts from 1, the others
                // from 0.
                QWidget *shell = makeShell(index == 0 ? 1 : 0);
                stack->push(shell);
                // The returned probe is dropped; the stack stays alive through the local pointer.
                // What counts is that the window is active and has no focus widget.
                shown(stack, nullptr, {}, {420, 760});
                AdaptiveShell *adaptive = shell->findChild<AdaptiveShell *>();
                QWidget *button = adaptive->menuButton();
                QVERIFY(button && button->isVisible());
                if (keyboard) {
                    int steps = 0;
                    // At most 200 Tab presses, so a button that cannot be reached fails in the
                    // comparison below and does not hang the test. The first press goes to the
                    // stack, because nothing has the focus yet.
                    while (QApplication::focusWidget() != button && steps++ < 200)
                        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : stack.get(), Qt::Key_Tab);
                    QCOMPARE(QApplication::focusWidget(), button);
                    QTest::keyClick(button, Qt::Key_Space);
                } else {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
                QTRY_VERIFY(adaptive->isDrawerOpen());
                AppSidebar *panel = adaptive->drawerSidebar();
                // The drawer counts as open before it has slid in. The tile's place is settled
                // only when the whole panel lies within its parent.
                QTRY_VERIFY(panel->parentWidget()->rect().contains(panel->geometry()));
                QAbstractButton *tile = panel->tile(index);
                QVERIFY(tile);
                if (keyboard) {
                    int steps = 0;
                    while (QApplication::focusWidget() != tile && steps++ < 200)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QCOMPARE(QApplication::focusWidget(), tile);
                    QTest::keyClick(tile, Qt::Key_Space);
                } else {
                    // The list of tiles may be taller than the window, and a simulated click needs
                    // the tile in view. The keyboard way leaves scrolling out, as Space goes to
                    // the focused tile wherever it is.
                    panel->itemList()->ensureWidgetVisible(tile);
                    QTest::mouseClick(tile, Qt::LeftButton);
                }
                QTRY_COMPARE(adaptive->currentIndex(), index);
                QTRY_VERIFY(!adaptive->isDrawerOpen());
                // The chosen page takes the focus, and keeps it once the drawer is gone.
                QCOMPARE(QApplication::focusWidget(), adaptive->page());
                // The sliding out takes time and hides the drawer at its end. The focus is
                // compared again after that, because hiding a widget that holds the focus makes Qt
                // pass it on.
                QTRY_VERIFY(!panel->parentWidget()->isVisible());
                QCOMPARE(QApplication::focusWidget(), adaptive->page());
            }
        }
    }

    // At 420 wide, closing the drawer without choosing (Escape, a click on
    // the scrim) gives the focus back to what had it when the drawer opened.
    void compactDrawerGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("escape");
        // Three ways of opening times two of closing make six rows, with names such as "button,
        // Space, Escape".
        for (const QString &opened : {u"button, Space"_s, u"button, click"_s, u"bottom bar, Menu key"_s}) {
            QTest::newRow(qPrintable(opened + u", Escape"_s)) << opened << true;
            QTest::newRow(qPrintable(opened + u", click outside"_s)) << opened << false;
        }
    }
    void compactDrawerGivesTheFocusBack()
    {
        QFETCH(QString, opened);
        QFETCH(bool, escape);
        auto stack = std::make_shared<NavigationStack>();
        auto *shell = new StudentShell(0);
        stack->push(shell);
        shown(stack, nullptr, {}, {420, 760});
        AdaptiveShell *adaptive = shell->adaptiveShell();
        QWidget *opener = adaptive->menuButton();
        QVERIFY(opener && opener->isVisible());
        if (opened == u"button, Space"_s) {
            opener->setFocus(Qt::TabFocusReason);
            QTest::keyClick(opener, Qt::Key_Space);
        } else if (opened == u"button, click"_s) {
            // No focus is set by hand here: the click itself has to give it to the button, for the
            // comparison at the end expects it there.
            QTest::mouseClick(opener, Qt::LeftButton);
        } else {
            // In this case the focus must go back to a tab of the bottom bar and not to the menu
            // button, so opener is pointed at the tab.
            opener = adaptive->bottomBar()->findChild<QAbstractButton *>();
            QVERIFY(opener);
            opener->setFocus(Qt::TabFocusReason);
            QTest::keyClick(opener, Qt::Key_Menu);
        }
        QTRY_VERIFY(adaptive->isDrawerOpen());
        QWidget *drawer = adaptive->drawerSidebar()->parentWidget();
        // The focus has to have moved into the drawer first; otherwise getting it back would prove
        // nothing, and Escape would go to the wrong widget.
        QVERIFY(drawer->isAncestorOf(QApplication::focusWidget()));

        if (escape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            // A point 40 pixels right of the panel at half height lies outside the panel but still
            // on the drawer widget, which covers the area beside it.
            const QRect panel = adaptive->drawerSidebar()->geometry();
            QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(panel.right() + 40, drawer->height() / 2));
        }
        // Closed at once in state, while the widget stays visible until it has slid out. The focus
        // is therefore compared twice, now and after the drawer is hidden.
        QVERIFY(!adaptive->isDrawerOpen());
        QCOMPARE(QApplication::focusWidget(), opener);
        QTRY_VERIFY(!drawer->isVisible());
        QCOMPARE(QApplication::focusWidget(), opener);
    }

    // Every input and drop-down of a form reads as the caption above it
    // (upper-cased captions read in their natural case), a drop-down with its
    // chosen item after it.
    void inputsNamedByTheirCaptions_data()
    {
        QTest::addColumn<MakeProbe>("make");
        QTest::addColumn<int>("inputs");
        QTest::newRow("sign-in, student") << login(u"#studentTab"_s) << 2;
        QTest::newRow("sign-in, teacher") << login(u"#teacherTab"_s) << 2;
        QTest::newRow("registration, student") << registration(u"#studentTab"_s) << 8;
        QTest::newRow("registration, teacher") << registration(u"#teacherTab"_s) << 11;
    }

    void inputsNamedByTheirCaptions()
    {
        QFETCH(MakeProbe, make);
        QFETCH(int, inputs);
        const Probe probe = make(*service);
        QVERIFY(probe.control);
        // The probe's control is the tab of the wanted role, and toggling it brings up the form
        // whose inputs are counted.
        QVERIFY(Accessibility::perform(probe.control, toggle).offered);
        QWidget *root = probe.window.get();
        int seen = 0;
        for (QWidget *input : root->findChildren<QWidget *>()) {
            // Takes visible line edits, text boxes and drop-downs. An input whose parent is a
            // combo box is part of that control and would otherwise be counted a second time.
            if (!input->isVisibleTo(root)
                || !(qobject_cast<QLineEdit *>(input) || qobject_cast<QPlainTextEdit *>(input) || qobject_cast<DropDown *>(input))
                || qobject_cast<QComboBox *>(input->parentWidget()))
                continue;
            QString caption;
            // Climbs from the input towards the window and looks at the labels directly under each
            // ancestor until one has the input as its buddy. The caption may stand several levels
            // above the box.
            for (QWidget *at = input->parentWidget(); at && caption.isEmpty(); at = at->parentWidget()) {
                for (QLabel *label : at->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (label->buddy() == input)
                        caption = label->text();
                }
            }
            const Accessibility::Reading reading = Accessibility::read(input);
            // An input without a caption fails here, and the message gives the name it reads with.
            QVERIFY2(!caption.isEmpty(), qPrintable(reading.name));
            // A drop-down reads its chosen item after the caption, as in "Medium of Instruction:
            // Hindi Medium"; one with nothing chosen reads the caption alone.
            if (auto *drop = qobject_cast<DropDown *>(input); drop && !drop->currentText().isEmpty())
                caption += u": "_s + drop->currentText();
            // Both sides are upper-cased because a caption may be drawn in capitals while the name
            // keeps its natural case.
            QCOMPARE(reading.name.toUpper(), caption.toUpper());
            ++seen;
        }
        // Without the count, a form whose inputs were not found at all would pass. Adding or
        // removing a field means changing the number in the row.
        QCOMPARE(seen, inputs);
    }

    // A figure is one stop that holds its caption and its value, and the new
    // value is told when it changes.
    void figureReadsCaptionAndValue_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << u"Duration"_s << false << u"Duration"_s << u"Duration: 30 minutes"_s;
        // The capitals are for the eye alone: the label shows "AVG SCORE", and the name keeps "Avg
        // Score".
        QTest::newRow("drawn in capitals") << u"Avg Score"_s << true << u"AVG SCORE"_s << u"Avg Score: 30 minutes"_s;
        // A caption that brings its own colon must not get a second one in the name.
        QTest::newRow("shown with a colon") << u"Passing Marks:"_s << false << u"Passing Marks:"_s << u"Passing Marks: 30 minutes"_s;
    }
    void figureReadsCaptionAndValue()
    {
        QFETCH(QString, caption);
        QFETCH(bool, upperCase);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QWidget window;
        CaptionedFigure::Style look;
        look.upperCaseCaption = upperCase;
        auto *figure = new CaptionedFigure(caption, u"30 minutes"_s, look, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(figure->captionLabel()->text(), shown);
        const Accessibility::Reading reading = Accessibility::read(figure);
        QCOMPARE(reading.role, QAccessible::StaticText);
        QCOMPARE(reading.name, name);
        // The labels are not read apart: the caption would be heard twice.
        QCOMPARE(QAccessible::queryAccessibleInterface(figure)->childCount(), 0);
        QCOMPARE(Accessibility::figureNames(&window), QStringList{name});

        // Made after the first reading, so the log holds just what the new value causes.
        const Accessibility::EventLog log;
        figure->setValue(u"45 minutes"_s);
        // The expected name differs in the number alone: "Duration: 30 minutes" becomes "Duration:
        // 45 minutes".
        const QString changed = QString(name).replace(u"30"_s, u"45"_s);
        QCOMPARE(figure->valueLabel()->text(), u"45 minutes"_s);
        QCOMPARE(Accessibility::read(figure).name, changed);
        const QList<Accessibility::EventLog::Entry> told = log.about(figure, QAccessible::NameChanged);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().name, changed);
        // The same value again tells nothing new.
        figure->setValue(u"45 minutes"_s);
        QCOMPARE(log.about(figure, QAccessible::NameChanged).size(), 1);
    }

    // A reader sets a field's whole text through the line edit's interface,
    // which Qt does not count as typing; the error under the field and the
    // banner go as they go for typing.
    void textSetByAReaderClearsTheError_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed") << u"typed"_s;
        QTest::newRow("value set") << u"value"_s;
        QTest::newRow("text inserted") << u"insert"_s;
        QTest::newRow("text replaced") << u"replace"_s;
    }
    void textSetByAReaderClearsTheError()
    {
        QFETCH(QString, how);
        const Probe probe = login(u"#studentSubmit"_s)(*service);
        QVERIFY(probe.control);
        // Submitting the empty form raises both the error under the field and the banner, which
        // the text set later has to clear.
        QTest::mouseClick(probe.control, Qt::LeftButton);
        auto *screen = probe.window->findChild<LoginScreen *>();
        auto *edit = static_cast<QLineEdit *>(find(screen, u"Student Mobile Number"_s));
        QVERIFY(edit);
        FormField *field = nullptr;
        // Climbs from the line edit to the FormField around it, which is where the error is kept.
        for (QWidget *at = edit->parentWidget(); at && !field; at = at->parentWidget())
            field = qobject_cast<FormField *>(at);
        QVERIFY(field);
        QCOMPARE(field->error(), u"Please enter your 10-digit mobile number."_s);
        auto *stack = static_cast<NavigationStack *>(probe.window.get());
        QCOMPARE(loginShows(stack, screen), u"studentForm, banner Required Details Missing"_s);

        // The interface is the one a reader would use; the text methods below need its editable
        // part, so both are checked first.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(face && face->editableTextInterface());
        // All four ways start from an empty field, so inserting at 0 and replacing the range from
        // 0 to 0 give the same text as typing. Only the first sends key events.
        if (how == u"typed")
            QTest::keyClicks(edit, u"9876543210"_s);
        else if (how == u"value")
            face->setText(QAccessible::Value, u"9876543210"_s);
        else if (how == u"insert")
            face->editableTextInterface()->insertText(0, u"9876543210"_s);
        else
            face->editableTextInterface()->replaceText(0, int(edit->text().size()), u"9876543210"_s);
        QCOMPARE(edit->text(), u"9876543210"_s);
        QCOMPARE(field->error(), QString());
        // The error is also part of what the field reads as its description, so clearing it on
        // screen alone would not be enough.
        QVERIFY(!Accessibility::read(edit).description.contains(u"Please enter"_s));
        QCOMPARE(loginShows(stack, screen), u"studentForm"_s);
        // Sign-in sends what the reader set.
        QTest::keyClicks(find(screen, u"6-Digit PIN Code (पासवर्ड)"_s), u"749368"_s);
        service->onJson("POST", u"/login"_s, 401, R"({"message":"Invalid credentials"})");
        QTest::mouseClick(probe.control, Qt::LeftButton);
        // last() needs at least one request, so the list is checked first. The longer limit of 20
        // seconds replaces the macro's default of five.
        QTRY_VERIFY_WITH_TIMEOUT(!service->requests().isEmpty() && service->last().path == u"/login"_s, 20000);
        const auto body = service->last().json();
        QVERIFY(body && body->if_contains("mobile"));
        // The serialized value carries its quotes, which shows that the number is sent as a JSON
        // string.
        QCOMPARE(QString::fromStdString(boost::json::serialize(body->at("mobile"))), u"\"9876543210\""_s);
    }
};

// Widgets, focus and windows need a full QApplication, which this macro creates before running the
// slots.
QTEST_MAIN(TestUiAccessibility)
#include "test_ui_accessibility.moc"
