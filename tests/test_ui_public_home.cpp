// The public home page against the fake service: the figures and texts with
// their fallbacks, hidden sections, the medium menu and its load, the error
// view, and the pages its links push.

#include "accessibility_support.h"
#include "public_pages_test_support.h"
#include "screens/auth/register_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "test_support.h"
#include "widgets/elided_button.h"
#include "widgets/elided_label.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// Mixed on purpose: the students are a number and the courses a string, the second course and the
// only teacher are empty objects that call for fallback texts, and there are six questions where
// the page shows four. The current medium is English, the second in the list, so it differs from
// the "hindi" fallback.
const QByteArray fullHome = "{\"mediums\":[{\"slug\":\"hindi\",\"name\":\"Hindi\"},{\"slug\":\"english\",\"name\":\"English\"}],"
                            "\"current_medium\":{\"name\":\"English\",\"slug\":\"english\"},"
                            "\"stats\":{\"total_students\":12480,\"total_courses\":\"6\",\"total_teachers\":5,\"success_rate\":\"97.8%\"},"
                            "\"featured_courses\":[{\"id\":7,\"title\":\"Physics\",\"effective_price\":499,\"price\":999,\"has_discount\":true},{}],"
                            "\"root_nodes\":[{\"name\":\"Science\",\"slug\":\"science\",\"children_count\":3}],"
                            "\"teachers\":[{}],"
                            "\"testimonials\":[{\"content\":\"Great\",\"name\":\"Priya\"}],"
                            "\"faqs\":[{\"question\":\"Q1\"},{\"question\":\"Q2\"},{\"question\":\"Q3\"},{\"question\":\"Q4\"},"
                            "{\"question\":\"Q5\"},{\"question\":\"Q6\"}]}";

// Gives one query string for each request to /home, oldest first. A load that names no medium adds
// an empty string, so last() tells what the newest load asked for.
QStringList homeQueries(const FakeService &service)
{
    return service.queries(u"/home"_s);
}

} // namespace

// The tests share one order: set the reply, build the screen, put it on a Stage of a chosen width,
// and wait for the spinner to go before reading anything. The widgets are then found by object
// name, so renaming one in the screen breaks the tests that look for it.
class TestPublicHome : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // A reader opens the medium menu through its button and finds the
    // mediums below the button; pressing one loads it and closes the menu.
    void mediumMenuForAReader()
    {
        service->onJson("GET", u"/home"_s, 200, fullHome);
        auto *screen = new PublicHomeScreen;
        Stage stage(screen, 1000);
        // The menu gets its mediums from the reply, so it has nothing to offer before the load
        // ends.
        QTRY_VERIFY(!spinnerShown(screen));
        auto *button = screen->findChild<QPushButton *>(u"mediumMenu"_s);
        QCOMPARE(Accessibility::read(button).role, QAccessible::ButtonMenu);
        // The closed menu must offer a reader no items. They appear after the press and are gone
        // again once one is chosen.
        QCOMPARE(Accessibility::menuItems(button), QStringList());
        QVERIFY(Accessibility::perform(button, QAccessibleActionInterface::pressAction()).offered);
        QCOMPARE(Accessibility::menuItems(button), QStringList({u"Hindi"_s, u"English"_s}));
        QVERIFY(Accessibility::pressMenuItem(button, u"English"_s));
        // English is already the current medium, yet choosing it sends a new request. The first
        // load's query was empty, so the comparison retries until the new one is recorded.
        QTRY_COMPARE(homeQueries(*service).last(), u"medium=english"_s);
        QVERIFY(!screen->findChild<QMenu *>(u"mediumMenuList"_s)->isVisible());
        QCOMPARE(Accessibility::menuItems(button), QStringList());
    }

    // A medium's long name is cut to the room the bar has at 420, and so is
    // the line that names it under "Featured Courses": the page fits the window.
    void longMediumNameFitsANarrowWindow()
    {
        const QString name = u"Hinglish Venkataraghavan Subramaniam Iyengar."_s;
        // Guards the test itself: a shorter name could fit the bar, and nothing would be cut.
        QCOMPARE(name.size(), 45);
        // The same object is used in the list and as the current medium, so the long name reaches
        // both the button and the line under the heading.
        const QString medium = u"{\"slug\":\"long\",\"name\":\""_s + name + u"\"}"_s;
        service->onJson("GET", u"/home"_s, 200,
                        (u"{\"mediums\":["_s + medium + u",{\"slug\":\"english\",\"name\":\"English\"}],\"current_medium\":"_s + medium
                         + u",\"featured_courses\":[{\"id\":7,\"title\":\"Physics\"}]}"_s)
                            .toUtf8());
        auto *screen = new PublicHomeScreen;
        Stage stage(screen, 420);
        QTRY_VERIFY(!spinnerShown(screen));
        // The checks below read positions and cut texts, which hold only after the layout has run.
        QVERIFY(settle());
        // Content with too large a minimum width would push the window wider than 420, and the
        // checks after this would then pass for the wrong reason.
        QCOMPARE(stage.stack.width(), 420);

        auto *button = screen->findChild<ElidedButton *>(u"mediumMenu"_s);
        QVERIFY(button);
        // text() keeps the whole name while shownText() is what fits. The tooltip and the
        // accessible name must carry the whole name too, so that cutting it hides nothing from the
        // visitor.
        QCOMPARE(button->text(), name);
        QVERIFY2(button->shownText().endsWith(u'…'), qPrintable(button->shownText()));
        QVERIFY(button->toolTip().contains(name));
        QCOMPARE(Accessibility::read(button).name, u"Medium: "_s + name);
        // QRect::right() is the last pixel inside, left + width - 1. A button at 300 that is 120
        // wide ends at 419, which still lies within a parent of 420.
        QVERIFY(button->geometry().right() < button->parentWidget()->width());

        auto *content = screen->findChild<QScrollArea *>(u"homeContent"_s);
        // Content wider than the viewport would have to be scrolled sideways.
        QVERIFY(content->widget()->width() <= content->viewport()->width());
        // The search starts at the featured section, so a label of the same name in another
        // section cannot be taken.
        auto *subtitle = screen->findChild<QWidget *>(u"featuredSection"_s)->findChild<ElidedLabel *>(u"sectionSubtitle"_s);
        QVERIFY(subtitle);
        QCOMPARE(subtitle->text(), u"Top-rated faculty curriculums in "_s + name);
        QVERIFY2(subtitle->shownText().endsWith(u'…'), qPrintable(subtitle->shownText()));
        // Maps the label's right edge into the viewport, which counts in the margins of all
        // widgets between them. The point lies one past the last pixel, so being equal to the
        // width is still a fit.
        QVERIFY(subtitle->mapTo(content->viewport(), QPoint(subtitle->width(), 0)).x() <= content->viewport()->width());
    }

    void fullReply()
    {
        service->onJson("GET", u"/home"_s, 200, fullHome);
        auto *screen = new PublicHomeScreen;
        Stage stage(screen, 1000);
        QTRY_VERIFY(!spinnerShown(screen));
        // A single load with an empty query: the first request leaves the choice of medium to the
        // service.
        QCOMPARE(homeQueries(*service), QStringList{QString()});
        // The three counts get a "+" whether they came as a number or a string, while the success
        // rate is shown as sent.
        QCOMPARE(shownTexts(screen, u"heroStatValue"_s), (QStringList{u"12480+"_s, u"6+"_s, u"5+"_s, u"97.8%"_s}));
        QVERIFY(allShownTexts(screen).contains(u"Top-rated faculty curriculums in English"_s));
        // The first price is the effective one, 499 and not 999. The empty course falls back to 0.
        QCOMPARE(shownTexts(screen, u"coursePrice"_s), (QStringList{u"₹499"_s, u"₹0"_s}));
        // Only one base price for two courses: the second has no discount, so it shows none.
        QCOMPARE(shownTexts(screen, u"courseBasePrice"_s), QStringList{u"₹999"_s});
        // The reply holds no ratings, so both values are the page's own fallback.
        QCOMPARE(shownTexts(screen, u"courseRating"_s), (QStringList{u"4.9"_s, u"4.9"_s}));
        QCOMPARE(shownTexts(screen, u"teacherTitle"_s), QStringList{u"Senior Faculty Specialist"_s});
        QCOMPARE(shownTexts(screen, u"teacherFacts"_s), QStringList{u"4.9 • 5+ yrs exp"_s});
        QCOMPARE(shownTexts(screen, u"teacherInitial"_s), QStringList{u"T"_s});
        QCOMPARE(shownTexts(screen, u"testimonialDesignation"_s), QStringList{u"Student"_s});
        // Counts hidden buttons as well, so the fifth and sixth questions must not be created at
        // all.
        QCOMPARE(screen->findChildren<QAbstractButton *>(u"faqQuestion"_s).size(), 4);

        auto *medium = screen->findChild<QPushButton *>(u"mediumMenu"_s);
        QVERIFY(medium->isVisibleTo(screen));
        QCOMPARE(medium->text(), u"English"_s);
    }

    void fallbacks()
    {
        // Only a roadmap node without a slug is sent. Everything else checked here comes from the
        // page's own defaults or is left out.
        service->onJson("GET", u"/home"_s, 200, R"({"root_nodes":[{"name":"Science"}]})");
        auto *screen = new PublicHomeScreen;
        Stage stage(screen, 1000);
        QTRY_VERIFY(!spinnerShown(screen));
        // Without figures in the reply the page shows these fixed ones, not zeros.
        QCOMPARE(shownTexts(screen, u"heroStatValue"_s), (QStringList{u"1250+"_s, u"48+"_s, u"16+"_s, u"98.6%"_s}));
        QVERIFY(allShownTexts(screen).contains(u"Top-rated faculty curriculums in Hindi"_s));
        // Missing data is treated differently by section: the courses keep their place with a
        // message and the educators keep their heading, while testimonials and questions vanish
        // altogether.
        QVERIFY(allShownTexts(screen).contains(u"No courses available yet in this medium."_s));
        QVERIFY(allShownTexts(screen).contains(u"Expert Educators & Mentors"_s));
        QVERIFY(!allShownTexts(screen).contains(u"What Our Students Say"_s));
        QVERIFY(!allShownTexts(screen).contains(u"Frequently Asked Questions"_s));
        // With no mediums there is nothing to choose, so the button is hidden. It still exists,
        // which is why it can be looked up.
        QVERIFY(!screen->findChild<QPushButton *>(u"mediumMenu"_s)->isVisibleTo(screen));

        // Without a current medium the roadmap links use "hindi".
        QTest::mouseClick(screen->findChild<QPushButton *>(u"roadmapsExplore"_s), Qt::LeftButton);
        auto *roadmap = qobject_cast<PublicRoadmapScreen *>(stage.stack.top());
        QVERIFY(roadmap);
        QCOMPARE(roadmap->mediumSlug(), u"hindi"_s);
        // No node is passed on, unlike a click on a single roadmap node, which hands over its
        // slug.
        QCOMPARE(roadmap->nodeSlug(), std::nullopt);
    }

    void mediumMenuLoadsThatMedium()
    {
        service->onJson("GET", u"/home"_s, 200, fullHome);
        auto *screen = new PublicHomeScreen;
        Stage stage(screen, 1000);
        QTRY_VERIFY(!spinnerShown(screen));
        auto *menu = screen->findChild<QMenu *>(u"mediumMenuList"_s);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), u"Hindi"_s);
        // Replaces the earlier reply for /home. The first load is already done, so only the next
        // one fails.
        service->onJson("GET", u"/home"_s, 500, R"({"message":"Medium is offline."})");
        // Triggers the action directly, so the menu need not be open.
        menu->actions().at(0)->trigger();
        // Checked without waiting: the spinner has to appear during the choice itself, before any
        // reply can come in.
        QVERIFY(spinnerShown(screen));
        QTRY_VERIFY(allShownTexts(screen).contains(u"Medium is offline."_s));
        QVERIFY(allShownTexts(screen).contains(u"Failed to load website home"_s));
        // A reader hears the title first, then what failed, then the way out.
        QAccessibleInterface *failure = QAccessible::queryAccessibleInterface(screen->findChild<QWidget *>(u"homeError"_s));
        QVERIFY(failure);
        QStringList read;
        // Walks the children in the order a reader meets them. Those without a name are skipped,
        // so only what is spoken is compared.
        for (int i = 0; i < failure->childCount(); ++i) {
            if (const QString name = failure->child(i)->text(QAccessible::Name); !name.isEmpty())
                read << name;
        }
        QCOMPARE(read, QStringList({u"Failed to load website home"_s, u"Medium is offline."_s, u"Try Again"_s}));
        QCOMPARE(homeQueries(*service).last(), u"medium=hindi"_s);
        // The menu stays from the held reply, and "Try Again" asks for the new medium.
        QVERIFY(screen->findChild<QPushButton *>(u"mediumMenu"_s)->isVisibleTo(screen));
        service->onJson("GET", u"/home"_s, 200, fullHome);
        QTest::mouseClick(screen->findChild<QPushButton *>(u"retryButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!spinnerShown(screen));
        QCOMPARE(homeQueries(*service).last(), u"medium=hindi"_s);
        // The reply names English as its current medium, yet the visitor's choice of Hindi stays
        // selected.
        QCOMPARE(screen->selectedMedium(), std::optional<QString>(u"hindi"_s));
    }

    void linksPushPages()
    {
        service->onJson("GET", u"/home"_s, 200, fullHome);
        // Answers whatever the pushed pages ask for with an empty object, while /home keeps its
        // own reply.
        service->onAny(StubReply::json(200, QByteArray("{}")));
        auto *screen = new PublicHomeScreen;
        Stage stage(screen, 1000);
        QTRY_VERIFY(!spinnerShown(screen));
        // Each call takes the new page off again, so the next click finds the home page on top.
        const auto pushed = [&](const QString &objectName) {
            QTest::mouseClick(screen->findChild<QPushButton *>(objectName), Qt::LeftButton);
            QWidget *top = stage.stack.top();
            stage.stack.pop();
            return top;
        };
        QVERIFY(qobject_cast<PublicCoursesScreen *>(pushed(u"exploreCourses"_s)));
        QVERIFY(qobject_cast<RegisterScreen *>(pushed(u"joinAsStudent"_s)));
        QVERIFY(qobject_cast<PublicCoursesScreen *>(pushed(u"featuredViewAll"_s)));
        QVERIFY(qobject_cast<PublicFaqsScreen *>(pushed(u"faqsViewAll"_s)));
        auto *node = screen->findChild<QAbstractButton *>(u"roadmapNode"_s);
        QVERIFY(node);
        QTest::mouseClick(node, Qt::LeftButton);
        auto *roadmap = qobject_cast<PublicRoadmapScreen *>(stage.stack.top());
        QVERIFY(roadmap);
        // The link takes the medium from the reply's current one, here "english", and the slug
        // from the node.
        QCOMPARE(roadmap->mediumSlug(), u"english"_s);
        QCOMPARE(roadmap->nodeSlug(), std::optional<QString>(u"science"_s));
        // Returning reloads nothing.
        const auto asked = homeQueries(*service).size();
        stage.stack.pop();
        // Gives a reload the time to send its request; comparing the counts straight after the pop
        // could miss it.
        QVERIFY(settle());
        QCOMPARE(homeQueries(*service).size(), asked);
    }
};

QTEST_MAIN(TestPublicHome)
#include "test_ui_public_home.moc"
