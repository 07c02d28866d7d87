// The portal frame: layout by width, the bottom bar's subset and highlight,
// the drawer, one live page at a time, and the two portals' switching.

#include "test_support.h"

#include "config.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/adaptive_shell.h"
#include "widgets/app_sidebar.h"
#include "widgets/launch_web_url.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

// Builds portal frames at chosen widths, drives them with clicks, drags, keys and accessibility
// actions, and reads back the navigation, the highlighted entry and the live page. The layout and
// selection cases use Harness, whose select callback hands the chosen index straight back to the
// shell, so a choice in any strip ends in setCurrentIndex. The later cases use the real student
// and teacher frames, partly on a NavigationStack, where a switch from outside a frame replaces
// the whole stack. Registering the enum lets layoutByWidth carry it in a data column.
Q_DECLARE_METATYPE(AdaptiveShell::Navigation)

namespace {

QList<ShellDestination> fiveDestinations()
{
    return {{u"grid"_s, u"One"_s}, {u"book"_s, u"Two"_s}, {u"cup"_s, u"Three"_s}, {u"chat"_s, u"Four"_s}, {u"gear"_s, u"Five"_s}};
}

// A bare shell that selects like a portal frame does, counting page builds.
struct Harness
{
    // Parent of the shell, and so its owner. Both callbacks given to the shell capture this, so
    // the harness must stay in place as long as the shell lives.
    QWidget window;
    AdaptiveShell *shell = nullptr;
    // Destination indices in the order their pages were built, repeats included: {0, 2, 0} means
    // page 0 was built anew on return.
    QList<int> built;

    // The bar lists destination indices, so a position in the bottom bar is not a destination:
    // with {0, 2, 4}, position 1 is destination 2 and position 2 is destination 4.
    explicit Harness(int width, int current = 0, QList<int> bar = {0, 2, 4})
    {
        // The select callback uses the shell pointer, which is set only once the constructor has
        // returned. The page builder leaves that pointer alone, so it can run during construction.
        shell = new AdaptiveShell(
            fiveDestinations(),
            [this](int index) {
                built.append(index);
                auto *page = new QLabel(u"page %1"_s.arg(index));
                page->setObjectName(u"page%1"_s.arg(index));
                return page;
            },
            current, [this](int index) { shell->setCurrentIndex(index); }, QColor(0x1754F7), u"Korvel Learni..."_s, bar,
            &window);
        window.resize(width, 700);
        // No layout ties the shell to the window, so it needs its own size. Cases that cross a
        // width therefore resize the shell directly.
        shell->resize(width, 700);
        window.show();
    }
};

// Takes the buttons at any depth below the strip, in child order. A sidebar holds more buttons
// than its destinations, so callers cut the list to the length they expect.
QStringList entryNames(const QWidget *strip)
{
    QStringList names;
    for (const QAbstractButton *entry : strip->findChildren<QAbstractButton *>())
        names << entry->text();
    return names;
}

// The position counts buttons in the strip, not destinations. Past the end, value() gives null
// instead of asserting.
QAbstractButton *entry(const QWidget *strip, int position)
{
    return strip->findChildren<QAbstractButton *>().value(position);
}

// The destinations the navigation of the current layout offers, in order.
QList<QAbstractButton *> tabsOf(const AdaptiveShell *shell)
{
    if (AppSidebar *sidebar = shell->sidebar()) {
        QList<QAbstractButton *> tiles;
        // The loop ends at the first null tile. Asking for tiles instead of searching for buttons
        // keeps the website button out of the list.
        for (int i = 0; sidebar->tile(i); ++i)
            tiles << sidebar->tile(i);
        return tiles;
    }
    // Without a sidebar exactly one of the two strips exists, as layoutByWidth checks, so a null
    // rail means the bottom bar.
    return (shell->rail() ? shell->rail() : shell->bottomBar())->findChildren<QAbstractButton *>();
}

// Gives the position of the first checked button in the strip, or -1 when none is checked. In the
// bottom bar this has to be mapped through the subset to get the destination.
int checkedEntry(const QWidget *strip)
{
    const QList<QAbstractButton *> entries = strip->findChildren<QAbstractButton *>();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->isChecked())
            return i;
    }
    return -1;
}

} // namespace

class TestUiShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pairs of neighbouring widths pin the steps: the bottom bar up to 599, the rail from 600 to
    // 839, the sidebar from 840. The page limit is a separate step at 1100, inside the sidebar
    // range.
    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<AdaptiveShell::Navigation>("navigation");
        QTest::addColumn<bool>("limited");
        QTest::newRow("1100") << 1100 << AdaptiveShell::Navigation::sidebar << true;
        QTest::newRow("1099") << 1099 << AdaptiveShell::Navigation::sidebar << false;
        QTest::newRow("840") << 840 << AdaptiveShell::Navigation::sidebar << false;
        QTest::newRow("839") << 839 << AdaptiveShell::Navigation::rail << false;
        QTest::newRow("600") << 600 << AdaptiveShell::Navigation::rail << false;
        QTest::newRow("599") << 599 << AdaptiveShell::Navigation::bottomBar << false;
        QTest::newRow("360") << 360 << AdaptiveShell::Navigation::bottomBar << false;
    }

    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(AdaptiveShell::Navigation, navigation);
        QFETCH(bool, limited);
        Harness harness(width);
        AdaptiveShell *shell = harness.shell;
        QCOMPARE(shell->navigation(), navigation);
        QCOMPARE(shell->limitsPageWidth(), limited);
        // The accessors double as a test of existence: parts that belong to another layout must be
        // null, not merely hidden.
        QCOMPARE(bool(shell->sidebar()), navigation == AdaptiveShell::Navigation::sidebar);
        QCOMPARE(bool(shell->rail()), navigation == AdaptiveShell::Navigation::rail);
        QCOMPARE(bool(shell->bottomBar()), navigation == AdaptiveShell::Navigation::bottomBar);
        QCOMPARE(bool(shell->topBar()), navigation == AdaptiveShell::Navigation::bottomBar);
        QCOMPARE(bool(shell->drawerSidebar()), navigation == AdaptiveShell::Navigation::bottomBar);

        // A widget's geometry is relative to its parent, so the parent's position is added to
        // compare the page with the strips in the shell's coordinates.
        const QRect page = shell->page()->geometry().translated(shell->page()->parentWidget()->pos());
        switch (navigation) {
        case AdaptiveShell::Navigation::sidebar:
            QCOMPARE(shell->sidebar()->width(), 240);
            QCOMPARE(shell->sidebar()->height(), 700);
            // Holds at 1100 too, where the limit is on: the 860 left beside the sidebar are under
            // the 1400 maximum, so the page still fills them.
            QCOMPARE(page, QRect(240, 0, width - 240, 700));
            QCOMPARE(shell->sidebar()->selectedIndex(), 0);
            break;
        case AdaptiveShell::Navigation::rail:
            QCOMPARE(shell->rail()->width(), 72);
            // The page starts one pixel after the 72 of the rail, so a width of 600 leaves it 527.
            QCOMPARE(page, QRect(73, 0, width - 73, 700));
            QCOMPARE(entryNames(shell->rail()), QStringList({u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s}));
            break;
        case AdaptiveShell::Navigation::bottomBar:
            QCOMPARE(shell->bottomBar()->geometry(), QRect(0, 700 - 64, width, 64));
            // Below the top bar with the drawer's button, above the bottom bar.
            QCOMPARE(shell->topBar()->geometry(), QRect(0, 0, width, 52));
            QVERIFY(shell->menuButton()->isVisibleTo(shell));
            // The two bars take 52 and 64 of the 700, which leaves the page 584 high.
            QCOMPARE(page, QRect(0, 52, width, 700 - 64 - 52));
            QCOMPARE(entryNames(shell->bottomBar()), QStringList({u"One"_s, u"Three"_s, u"Five"_s}));
            // The drawer's sidebar exists from the start in this layout but stays hidden until the
            // drawer is opened.
            QVERIFY(!shell->drawerSidebar()->isVisibleTo(shell));
            break;
        }
    }

    void wideWindowCentresThePage()
    {
        Harness harness(2000);
        const QRect page = harness.shell->page()->geometry();
        QCOMPARE(page.width(), 1400);
        // Relative to the page's parent, which begins after the sidebar: of the 1760 there the
        // page takes 1400, leaving 180 on either side.
        QCOMPARE(page.x(), (2000 - 240 - 1400) / 2);
        QCOMPARE(page.y(), 0);
        QCOMPARE(page.height(), 700);
    }

    void crossingAWidthKeepsThePage()
    {
        Harness harness(1280, 1);
        // Guarded pointers tell the two fates apart: the page must survive the change of layout,
        // while the sidebar must be destroyed.
        QPointer<QWidget> page = harness.shell->page();
        QPointer<AppSidebar> sidebar = harness.shell->sidebar();
        harness.shell->resize(700, 700);
        QCOMPARE(harness.shell->navigation(), AdaptiveShell::Navigation::rail);
        QCOMPARE(checkedEntry(harness.shell->rail()), 1);
        // The old sidebar may go only once the event loop runs, so this waits instead of checking
        // at once.
        QTRY_VERIFY(sidebar.isNull());
        QCOMPARE(harness.shell->page(), page.data());
        // One build in all shows that the page was carried over to the new layout, not made again
        // with the same index.
        QCOMPARE(harness.built, QList<int>({1}));
    }

    void bottomBarHighlightOutsideTheSubset()
    {
        Harness harness(420, 3);
        AdaptiveShell *shell = harness.shell;
        QCOMPARE(shell->page()->objectName(), u"page3"_s);
        // Destination 3 is not among {0, 2, 4}, so the highlight falls back to position 0 although
        // page 3 is shown.
        QCOMPARE(shell->bottomBarHighlight(), 0);
        QCOMPARE(checkedEntry(shell->bottomBar()), 0);

        // Position 2 in the bar stands for destination 4, hence the index expected next.
        QTest::mouseClick(entry(shell->bottomBar(), 2), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), 4);
        QCOMPARE(checkedEntry(shell->bottomBar()), 2);

        // The first entry of the subset takes the page outside it back to the first page.
        shell->setCurrentIndex(3);
        QCOMPARE(checkedEntry(shell->bottomBar()), 0);
        // This entry is already checked, yet the click must still select: the highlight is only
        // the fallback, and the page shown is 3.
        QTest::mouseClick(entry(shell->bottomBar(), 0), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), 0);
        QCOMPARE(shell->page()->objectName(), u"page0"_s);
    }

    void switchingAndReturningReloads()
    {
        Harness harness(1280);
        QPointer<QWidget> first = harness.shell->page();
        QTest::mouseClick(harness.shell->sidebar()->tile(2), Qt::LeftButton);
        QCOMPARE(harness.shell->page()->objectName(), u"page2"_s);
        // Leaving a destination destroys its page, so coming back has to build a new one and no
        // state of the old page carries over.
        QTRY_VERIFY(first.isNull());
        QTest::mouseClick(harness.shell->sidebar()->tile(0), Qt::LeftButton);
        QCOMPARE(harness.shell->page()->objectName(), u"page0"_s);
        QCOMPARE(harness.built, QList<int>({0, 2, 0}));

        // The destination already shown keeps its page.
        QPointer<QWidget> shown = harness.shell->page();
        QTest::mouseClick(harness.shell->sidebar()->tile(0), Qt::LeftButton);
        // Gives a switch that was only queued the chance to happen, so that the checks below would
        // notice it.
        QCoreApplication::processEvents();
        QCOMPARE(harness.shell->page(), shown.data());
        QCOMPARE(harness.built.size(), 3);
    }

    void railSelects()
    {
        Harness harness(700);
        // The rail carries all five destinations, so here position and index are the same.
        QTest::mouseClick(entry(harness.shell->rail(), 3), Qt::LeftButton);
        QCOMPARE(harness.shell->currentIndex(), 3);
        QCOMPARE(checkedEntry(harness.shell->rail()), 3);
    }

    // The columns current and index are destinations, while highlighted and pressed are positions
    // in the strip. In the bottom bar, current 2 is highlighted at position 1, and pressing
    // position 2 leads to index 4.
    void tabsForAssistiveTechnology_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("index");
        QTest::newRow("sidebar") << 1280 << 1 << 1 << 3 << 3;
        QTest::newRow("rail") << 700 << 0 << 0 << 4 << 4;
        QTest::newRow("bottom bar") << 420 << 2 << 1 << 2 << 4;
        QTest::newRow("bottom bar, page outside the subset") << 420 << 3 << 0 << 1 << 2;
    }

    void tabsForAssistiveTechnology()
    {
        QFETCH(int, width);
        QFETCH(int, current);
        QFETCH(int, highlighted);
        QFETCH(int, pressed);
        QFETCH(int, index);
        Harness harness(width, current);
        const QList<QAbstractButton *> tabs = tabsOf(harness.shell);
        QVERIFY(tabs.size() >= 3);
        for (int i = 0; i < tabs.size(); ++i) {
            QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(tabs.at(i));
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), tabs.at(i)->text());
            QVERIFY(tab->state().selectable);
            // The buttons do use their checked state for the highlight, but a tab has to report
            // itself as selected, not as a checkbox would.
            QVERIFY(!tab->state().checkable);
            QCOMPARE(bool(tab->state().selected), i == highlighted);
            QVERIFY(tab->actionInterface());
            QVERIFY(tab->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }

        // The press action switches the page, as a click does.
        QAccessible::queryAccessibleInterface(tabs.at(pressed))->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(harness.shell->currentIndex(), index);
        QCOMPARE(harness.shell->page()->objectName(), u"page%1"_s.arg(index));
        // Collected again after the switch, so the check does not depend on the strip keeping its
        // old buttons.
        const QList<QAbstractButton *> after = tabsOf(harness.shell);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(bool(QAccessible::queryAccessibleInterface(after.at(i))->state().selected), i == pressed);
    }

    void drawerOpensFromTheLeadingEdge()
    {
        Harness harness(420, 0);
        AdaptiveShell *shell = harness.shell;
        QWidget *page = shell->page();
        QVERIFY(!shell->isDrawerOpen());

        // A press away from the edge pulls nothing.
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(100, 300));
        QTest::mouseMove(page, QPoint(250, 300));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(250, 300));
        QVERIFY(!shell->isDrawerOpen());

        // The coordinates are the page's own, but in this layout the page starts at the shell's
        // left edge, so 5 is also the distance from that edge. The events go to the page, and the
        // shell has to notice the pull from there.
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(5, 300));
        QTest::mouseMove(page, QPoint(60, 300));
        QTest::mouseMove(page, QPoint(180, 300));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(180, 300));
        QVERIFY(shell->isDrawerOpen());
        AppSidebar *drawer = shell->drawerSidebar();
        // The drawer counts as open on release but may still be on its way, so the final place is
        // waited for. It takes the full 700 of the height, unlike the page between the bars.
        QTRY_COMPARE(drawer->geometry(), QRect(0, 0, 240, 700));
        QCOMPARE(drawer->selectedIndex(), 0);

        // Choosing an item closes the drawer and then selects.
        QTest::mouseClick(drawer->tile(3), Qt::LeftButton);
        QVERIFY(!shell->isDrawerOpen());
        QCOMPARE(shell->currentIndex(), 3);
        QCOMPARE(checkedEntry(shell->bottomBar()), 0);
        // Closing works the same way: isDrawerOpen() turns false at once, while the sidebar may
        // stay visible a little longer.
        QTRY_VERIFY(!drawer->isVisibleTo(shell));
    }

    void drawerFromTheKeyboard()
    {
        Harness harness(420, 0);
        AdaptiveShell *shell = harness.shell;
        // The page is a plain label, which takes no keyboard focus unless given a policy.
        shell->page()->setFocusPolicy(Qt::StrongFocus);
        shell->page()->setFocus();
        QTest::keyClick(shell->page(), Qt::Key_Menu);
        QVERIFY(shell->isDrawerOpen());
        // Escape is sent to a tile inside the drawer, so the key has to close it from there and
        // not only from the page.
        QTest::keyClick(shell->drawerSidebar()->tile(0), Qt::Key_Escape);
        QVERIFY(!shell->isDrawerOpen());
    }

    void sidebarListScrollsWhenShort()
    {
        Harness harness(1280);
        harness.shell->resize(1280, 380);
        harness.window.resize(1280, 380);
        QScrollArea *list = harness.shell->sidebar()->itemList();
        // The scroll range follows from the layout, which may be worked out only when events run,
        // hence the waiting check here and after growing back to 900.
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        harness.shell->resize(1280, 900);
        QTRY_COMPARE(list->verticalScrollBar()->maximum(), 0);
    }

    void goToWebsiteOpensTheSetting()
    {
        Harness harness(1280);
        QList<QUrl> opened;
        WebUrlLauncher::setOpener([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QTest::mouseClick(harness.shell->sidebar()->websiteButton(), Qt::LeftButton);
        // The opener is set for the whole class and refers to the local list, so it is reset
        // before that list goes away. It is also done before the comparisons, since a failing
        // QCOMPARE returns from the function at once.
        WebUrlLauncher::setOpener({});
        QCOMPARE(opened, QList<QUrl>({QUrl(Config::websiteUrl())}));
        QCOMPARE(harness.shell->sidebar()->websiteButton()->text(), u"Go to Website"_s);
    }

    // The bar is an ordered subset of the labels: destinations 0, 2, 5, 6 and 7 for the student,
    // 0, 1, 3, 5 and 6 for the teacher. The remaining ones are reached through the drawer when the
    // window is narrow.
    void portalsOffer_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("bar");
        QTest::newRow("student")
            << false
            << QStringList({u"Dashboard"_s, u"Explore"_s, u"Courses"_s, u"Subscription"_s, u"Analytics"_s, u"My Tests"_s,
                            u"Doubts"_s, u"Settings"_s})
            << QStringList({u"Dashboard"_s, u"Courses"_s, u"My Tests"_s, u"Doubts"_s, u"Settings"_s});
        QTest::newRow("teacher")
            << true
            << QStringList({u"Dashboard"_s, u"My Courses"_s, u"My Students"_s, u"Tests & Exams"_s, u"Messages"_s,
                            u"Earnings"_s, u"Settings"_s})
            << QStringList({u"Dashboard"_s, u"My Courses"_s, u"Tests & Exams"_s, u"Earnings"_s, u"Settings"_s});
    }

    void portalsOffer()
    {
        QFETCH(bool, teacher);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, bar);
        // The cast gives both arms of the conditional a common type, as the two shells are
        // unrelated classes below QWidget.
        std::unique_ptr<QWidget> frame(teacher ? static_cast<QWidget *>(new TeacherShell(0)) : new StudentShell(0));
        frame->resize(420, 800);
        frame->show();
        auto *shell = frame->findChild<AdaptiveShell *>();
        QCOMPARE(entryNames(shell->bottomBar()), bar);
        // Only the leading entries are compared, because the drawer's other buttons follow the
        // destinations.
        QCOMPARE(entryNames(shell->drawerSidebar()).mid(0, labels.size()), labels);
        QCOMPARE(shell->currentIndex(), 0);
        QCOMPARE(checkedEntry(shell->bottomBar()), 0);
        frame->resize(1280, 800);
        QCOMPARE(shell->sidebar()->findChild<QLabel *>(u"sidebarTitle"_s)->accessibleName(), u"Korvel Learni..."_s);

        // A page outside the subset, as a drawer choice reaches it.
        shell->setCurrentIndex(teacher ? TeacherTab::messages : StudentTab::explore);
        // The page was chosen while the sidebar was up, so the bar that appears now has to derive
        // its highlight from the current index. Neither messages nor explore is in its subset,
        // which gives position 0.
        frame->resize(420, 800);
        QCOMPARE(checkedEntry(shell->bottomBar()), 0);
    }

    void navFromInsideSwitchesInPlace()
    {
        NavigationStack stack;
        auto *frame = new StudentShell(StudentTab::dashboard);
        stack.push(frame);
        stack.resize(1280, 800);
        stack.show();
        int notified = 0;
        connect(frame->scope(), &StudentShellScope::changed, this, [&notified] { ++notified; });
        QPointer<QWidget> dashboard = frame->adaptiveShell()->page();
        QCOMPARE(StudentShellScope::containing(dashboard), frame->scope());

        // The same destination: notified, but the page stays.
        StudentNav::to(dashboard, StudentTab::dashboard);
        // The scope reports each request, even one for the destination already shown, so listeners
        // cannot take changed as proof of a new page.
        QCOMPARE(notified, 1);
        QCOMPARE(frame->adaptiveShell()->page(), dashboard.data());

        StudentNav::to(dashboard, StudentTab::tests);
        QCOMPARE(notified, 2);
        QCOMPARE(frame->index(), StudentTab::tests);
        // The frame, its scope and the sidebar each expose the index, and one switch has to bring
        // all three into step.
        QCOMPARE(frame->scope()->index(), StudentTab::tests);
        QCOMPARE(frame->adaptiveShell()->sidebar()->selectedIndex(), StudentTab::tests);
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(stack.top(), frame);
        QTRY_VERIFY(dashboard.isNull());
    }

    void navFromAPushedPageStartsANewFrame_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::newRow("student") << false;
        QTest::newRow("teacher") << true;
    }

    void navFromAPushedPageStartsANewFrame()
    {
        QFETCH(bool, teacher);
        NavigationStack stack;
        QWidget *frame = teacher ? static_cast<QWidget *>(new TeacherShell(0)) : new StudentShell(0);
        stack.push(frame);
        auto *detail = new QLabel(u"detail"_s);
        stack.push(detail);
        stack.show();
        QPointer<QWidget> oldFrame = frame;
        // The pushed page lies beside the frame on the stack, not inside it, so no scope is found.
        // That is what makes the navigation below start a new frame instead of switching the old
        // one.
        QVERIFY(!StudentShellScope::containing(detail) && !TeacherShellScope::containing(detail));

        if (teacher)
            TeacherNav::to(detail, TeacherTab::settings);
        else
            StudentNav::to(detail, StudentTab::settings);
        QCOMPARE(stack.depth(), 1);
        // The new frame is the root of the stack, so going back must not be possible and
        // maybePop() has to report that it did nothing.
        QVERIFY(!stack.canPop());
        QVERIFY(!stack.maybePop());
        if (teacher) {
            auto *fresh = qobject_cast<TeacherShell *>(stack.top());
            QVERIFY(fresh);
            QCOMPARE(fresh->index(), TeacherTab::settings);
        } else {
            auto *fresh = qobject_cast<StudentShell *>(stack.top());
            QVERIFY(fresh);
            QCOMPARE(fresh->index(), StudentTab::settings);
        }
        // The old frame lay under the pushed page and goes as well; otherwise two portals would be
        // alive at once.
        QTRY_VERIFY(oldFrame.isNull());
    }

    void teacherNavFromInside()
    {
        TeacherShell frame(TeacherTab::dashboard);
        frame.resize(1280, 800);
        frame.show();
        // This frame stands on no NavigationStack, which shows that a switch from inside needs
        // only the scope around the page.
        TeacherNav::to(frame.adaptiveShell()->page(), TeacherTab::settings);
        QCOMPARE(frame.index(), TeacherTab::settings);
        // The page is fetched anew because the switch has replaced the one the navigation started
        // from.
        QCOMPARE(TeacherShellScope::containing(frame.adaptiveShell()->page())->index(), TeacherTab::settings);
    }
};

QTEST_MAIN(TestUiShell)
#include "test_ui_shell.moc"
