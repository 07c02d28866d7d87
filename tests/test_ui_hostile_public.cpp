// The public site's pages when the service answers badly: every page shows
// its own text for each fault, keeps the visitor's search or form input, and
// a healthy reply afterwards fills it. A course page of a hundred thousand
// chapters or lectures keeps few of them live and reaches the last, and its
// megabyte titles show cut.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/public/public_about_screen.h"
#include "screens/public/public_article_detail_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/lazy_card_strip.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "screens/public/public_views.h"
#include "test_support.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/filter_chips.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/record_list_view.h"
#include "widgets/status_badge.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;
using Hostile::Fault;

namespace {

// One page's load and what it shows for each kind of reply.
struct PageCase
{
    // A factory rather than a widget, because loads() may need a second page after the first one's
    // stage is gone. Each call has to return a new page.
    std::function<QWidget *()> make;
    // The path that the page built by make asks for, so the two have to agree: a page made with
    // "plan" loads /articles/plan. Both the fault and the healthy reply are set on it.
    QString path;
    // Put before the error's text on this page.
    QString prefix;
    // Shown for a reply that reads as an empty object.
    QString emptyText;
    // A reply that parses as JSON but holds some keys in the wrong kind, such as an object where
    // the page reads a list.
    QByteArray wrongKinds;
    // The whole text as the page shows it. shownFor() puts no prefix before this one, so a page
    // that answers with an error has to spell its prefix here.
    QString wrongKindsText;
    QByteArray healthy;
    // Has to be a text that no faulty reply brings up, since loads() first checks that it is
    // absent and later waits for it to appear.
    QString healthyText;
    // The button that loads again from the error view; none: the visitor
    // leaves and opens the page anew.
    QString retry;
    // The empty reply's text stands above that button too.
    bool retryWhenEmpty = false;
};

// Looks up the expectations by page name. A name without a branch gives a case whose make is
// empty, and calling that throws, so a new name in loadedPages needs its branch here. The contact
// page has none: pageOfMegabyteTexts() builds it directly.
PageCase pageCase(const QString &page)
{
    PageCase c;
    if (page == u"home"_s) {
        c.make = [] { return new PublicHomeScreen; };
        c.path = u"/home"_s;
        c.emptyText = u"No courses available yet in this medium."_s;
        // Loose keys of other kinds fall back like absent ones.
        c.wrongKinds = R"({"stats":[1,2],"featured_courses":{"id":1},"mediums":"hindi","faqs":7})";
        // The same text as for an empty reply: featured_courses as an object counts as no courses,
        // not as an error.
        c.wrongKindsText = u"No courses available yet in this medium."_s;
        c.healthy = R"({"featured_courses":[{"id":7,"title":"Physics Foundation"}]})";
        c.healthyText = u"Physics Foundation"_s;
        c.retry = u"Try Again"_s;
    } else if (page == u"catalogue"_s) {
        c.make = [] { return new PublicCoursesScreen; };
        c.path = u"/courses"_s;
        c.prefix = u"Error: "_s;
        c.emptyText = u"No courses found"_s;
        c.wrongKinds = R"({"courses":{"id":1},"mediums":"all"})";
        c.wrongKindsText = u"No courses found"_s;
        c.healthy = R"({"courses":[{"id":7,"title":"Physics Foundation"}]})";
        c.healthyText = u"Physics Foundation"_s;
        c.retry = u"Retry"_s;
    } else if (page == u"articles"_s) {
        c.make = [] { return new PublicArticlesScreen; };
        c.path = u"/articles"_s;
        c.prefix = u"Error: "_s;
        c.emptyText = u"No articles found matching your query."_s;
        // The three keys are each of another wrong kind: an object for the list, a string for the
        // categories and a list for the single article. The page has to get past all three to its
        // empty text.
        c.wrongKinds = R"({"articles":{"slug":"a"},"categories":"news","featured_article":[1]})";
        c.wrongKindsText = u"No articles found matching your query."_s;
        c.healthy = R"({"articles":[{"slug":"plan","title":"A Thirty-Day Plan"}]})";
        c.healthyText = u"A Thirty-Day Plan"_s;
        c.retry = u"Retry"_s;
    } else if (page == u"article"_s) {
        c.make = [] { return new PublicArticleDetailScreen(u"plan"_s); };
        c.path = u"/articles/plan"_s;
        c.emptyText = u"Article not found"_s;
        // A reply without an article is not a failed request, yet the page offers Retry beside its
        // text. Without this flag loads() would expect no button for an empty body.
        c.retryWhenEmpty = true;
        c.wrongKinds = R"({"article":[{"title":"x"}]})";
        c.wrongKindsText = u"Article not found"_s;
        c.healthy = R"({"article":{"slug":"plan","title":"A Thirty-Day Plan","content":"<p>Day one.</p>"}})";
        c.healthyText = u"A Thirty-Day Plan"_s;
        c.retry = u"Retry"_s;
    } else if (page == u"roadmap"_s) {
        c.make = [] { return new PublicRoadmapScreen(u"hindi"_s, u"science"_s); };
        c.path = u"/roadmap/hindi/science"_s;
        c.emptyText = u"Explore comprehensive learning paths, subjects, and specialized branches designed for academic excellence."_s;
        c.wrongKinds = R"({"current_node":[1],"sub_nodes":{"a":1},"courses":"none"})";
        // A current_node that is a list reads as no node at all, so the page falls back to the
        // same general description as for an empty reply.
        c.wrongKindsText = c.emptyText;
        c.healthy = R"({"current_node":{"name":"Science Stream","slug":"science"}})";
        c.healthyText = u"Science Stream"_s;
        c.retry = u"Retry"_s;
    } else if (page == u"about"_s) {
        c.make = [] { return new PublicAboutScreen; };
        c.path = u"/pages/about"_s;
        c.prefix = u"Error: "_s;
        // A heading of the page's own that stands without any teachers in the reply. It is no sign
        // of failure, and loads() therefore lets it remain after the healthy reply.
        c.emptyText = u"Our Core Educational Pillars"_s;
        c.wrongKinds = R"({"teachers":{"name":"Meera"},"about":[1]})";
        c.wrongKindsText = u"Our Core Educational Pillars"_s;
        c.healthy = R"({"stats":{"students":1200}})";
        // This heading has to be missing until a reply brings stats. No retry is set for this
        // page, so loads() reaches the healthy reply by building the page anew.
        c.healthyText = u"Our Impact in Numbers"_s;
    } else if (page == u"faqs"_s) {
        c.make = [] { return new PublicFaqsScreen; };
        c.path = u"/pages/faqs"_s;
        c.prefix = u"Error: "_s;
        c.emptyText = u"No FAQs matching your search."_s;
        c.wrongKinds = R"({"faqs":{"question":"How?"}})";
        // Unlike the other pages, this one reports a list of the wrong kind as an error instead of
        // showing its empty text. The prefix is written out because shownFor() returns this text
        // unchanged.
        c.wrongKindsText = u"Error: The reply does not fit: \"faqs\" is not a list"_s;
        c.healthy = R"({"faqs":[{"question":"How do refunds work?","answer":"Within 7 days."}]})";
        c.healthyText = u"How do refunds work?"_s;
    } else if (page == u"course"_s) {
        c.make = [] { return new PublicCourseDetailScreen(u"7"_s); };
        c.path = u"/courses/7"_s;
        c.emptyText = u"Course not found"_s;
        // As with the article page, "Course not found" comes with a Retry button although the
        // request itself went through.
        c.retryWhenEmpty = true;
        c.wrongKinds = R"({"course":[{"id":7}]})";
        c.wrongKindsText = u"Course not found"_s;
        c.healthy = R"({"course":{"id":7,"title":"Physics Foundation"}})";
        c.healthyText = u"Physics Foundation"_s;
        c.retry = u"Retry"_s;
    }
    return c;
}

// The pages that loads() runs through, each name matching a branch of pageCase(). The contact page
// is left out because its failed load shows no error text; enquiry() covers it.
const QStringList loadedPages{u"home"_s,  u"catalogue"_s, u"articles"_s, u"article"_s,
                              u"roadmap"_s, u"about"_s,   u"faqs"_s,     u"course"_s};

// Finds the first button whose text or accessible name equals the given text, so buttons that show
// only an icon can be found too. isVisibleTo() ignores whether the root itself is on screen but
// skips buttons on hidden views, such as the retry of an error view not in use. Returns null when
// there is none.
QAbstractButton *shownButton(const QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(root) && (button->text() == text || button->accessibleName() == text))
            return button;
    }
    return nullptr;
}

// The exact text the page has to show for the fault. Failed requests get the page's prefix: a
// dropped connection on the catalogue reads "Error: " and then the dropped text, on the home page
// the dropped text alone. Replies that came through use the page's own texts unprefixed.
QString shownFor(const PageCase &c, Fault fault)
{
    // Without a default branch, a compiler that checks enum switches can point out a fault added
    // later. The return after the switch serves values outside the enum.
    switch (fault) {
    case Fault::serverMessage: return c.prefix + Hostile::serviceMessage;
    case Fault::serverBare: return c.prefix + Hostile::statusFallback;
    case Fault::emptyBody:
    case Fault::listBody: return c.emptyText;
    case Fault::wrongKinds: return c.wrongKindsText;
    case Fault::hang: return c.prefix + Hostile::timeoutText;
    case Fault::dropped: return c.prefix + Hostile::droppedText;
    }
    return QString();
}

// True when the request itself failed, false when a reply came through with little or nothing
// usable in it. The FAQ page shows an error for wrong kinds and still counts as not failed here;
// as it has no retry button, the check in loads() holds all the same.
bool isFailure(Fault fault)
{
    return fault != Fault::emptyBody && fault != Fault::listBody && fault != Fault::wrongKinds;
}

} // namespace

// The tests share one shape: set the replies on the fake service, build the page, put it on a
// Stage of a given width, then poll until the page shows the outcome. Replies come first so that
// the page's own load meets them. Qt Test runs a slot ending in _data before the slot of the same
// name, to fill its rows.
class TestUiHostilePublic : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // Crosses each page with each fault. The row name joins the two, so a failing row tells which
    // page and which fault to look at.
    void loads_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Fault>("fault");
        for (const QString &page : loadedPages) {
            for (Fault fault : Hostile::allFaults())
                QTest::newRow(qPrintable(page + u": "_s + QLatin1String(Hostile::name(fault)))) << page << fault;
        }
    }

    // Runs a page through one fault and back to health. It first waits for the fault's text with
    // the spinner gone, then lets the path answer well, and reloads either with the page's retry
    // button or, where none is due, by building the page again.
    void loads()
    {
        QFETCH(QString, page);
        QFETCH(Fault, fault);
        const PageCase c = pageCase(page);

        // Set before the page exists, since the page's first request must already meet the fault.
        Hostile::script(*service, "GET", c.path, fault, c.wrongKinds);
        QPointer<QWidget> screen = c.make();
        // Held by pointer so that the stage can be torn down halfway through, when the visitor
        // leaves the page.
        auto stage = std::make_unique<Stage>(screen.data(), 1000);
        QTRY_VERIFY2(allShownTexts(screen).contains(shownFor(c, fault)), qPrintable(allShownTexts(screen).join(u" | "_s)));
        QVERIFY(!spinnerShown(screen));
        // What the service said stays off the page when it did not get through.
        QVERIFY(!Hostile::seenTexts(screen).contains(c.healthyText));

        // From here on the same path answers well, so whatever reload follows must fill the page.
        service->onJson("GET", c.path, 200, c.healthy);
        // About and FAQs name no retry button. The lookup is skipped for them, because an empty
        // text could match some unrelated button without a caption.
        QAbstractButton *retry = c.retry.isEmpty() ? nullptr : shownButton(screen, c.retry);
        // Checks both ways: the button must be there when due and absent when not. For an empty
        // body, the home page must show no button because it merely has no courses, while the
        // article page must show one.
        QCOMPARE(retry != nullptr, (isFailure(fault) || c.retryWhenEmpty) && !c.retry.isEmpty());
        if (retry) {
            QTest::mouseClick(retry, Qt::LeftButton);
        } else {
            // The old stage goes before the new page is built, so only one page is asking the
            // service. Home, catalogue and others with a retry button also come this way after a
            // reply that was merely empty.
            stage.reset();
            screen = c.make();
            stage = std::make_unique<Stage>(screen.data(), 1000);
        }
        QTRY_VERIFY2(Hostile::seenTexts(screen).contains(c.healthyText), qPrintable(Hostile::seenTexts(screen).join(u" | "_s)));
        // A failure's text must be gone once the page has filled. The texts of empty replies are
        // exempt, since a heading such as the about page's pillars may stand beside the new
        // content.
        QVERIFY(!allShownTexts(screen).contains(shownFor(c, fault)) || !isFailure(fault));
    }

    // A hundred thousand teachers, featured courses, testimonials and roadmap
    // nodes, one teacher named with a megabyte and a figure as long: every one
    // can be scrolled to, but only the cards near the view are made, and the
    // long texts are cut.
    void homeWithCountlessEntries()
    {
        constexpr int entries = 100000;
        // Five bytes 209716 times gives 1048580 bytes, just over a megabyte. The spaces leave
        // places to break, so the text could wrap over a vast number of lines if it were not cut.
        const QByteArray huge = QByteArray("Iyer ").repeated(209716);
        QByteArray teachers, courses, testimonials, nodes;
        for (int i = 1; i <= entries; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray comma = i > 1 ? "," : "";
            // The second teacher carries the long name, so it is card 1 in the strip, which counts
            // from zero. Being near the top, it is among the first to be laid out.
            teachers += comma + "{\"name\":\"" + (i == 2 ? huge : "Teacher " + n) + "\"}";
            courses += comma + "{\"id\":" + n + ",\"title\":\"Course " + n + "\"}";
            testimonials += comma + "{\"content\":\"Said " + n + "\",\"name\":\"Student " + n + "\"}";
            nodes += comma + "{\"name\":\"Node " + n + "\"}";
        }
        service->onJson("GET", u"/home"_s, 200,
                        "{\"teachers\":[" + teachers + "],\"featured_courses\":[" + courses + "],\"testimonials\":[" + testimonials
                            + "],\"root_nodes\":[" + nodes + "],\"stats\":{\"total_students\":\"" + huge + "\"}}");
        // Answers the requests to other paths, such as that of the course page opened at the end,
        // with an empty object.
        service->onAny(StubReply::json(200, QByteArray("{}")));
        QPointer<PublicHomeScreen> screen = new PublicHomeScreen;
        Stage stage(screen.data(), 1280);
        // The reply holds 400,000 entries and over two megabytes of long text, so reading it gets
        // the longer flood limit instead of the usual wait.
        QTRY_VERIFY_WITH_TIMEOUT(!spinnerShown(screen), Hostile::floodMs);
        QVERIFY(settle());
        // Counts the widgets of the whole page against 400,000 entries. One widget per entry in
        // even one of the four strips would go far past this.
        QVERIFY(screen->findChildren<QWidget *>().size() < 1000);
        // The figure may be one character longer than the display length; the names on the cards
        // below may not.
        QVERIFY(shownTexts(screen, u"heroStatValue"_s).constFirst().size() <= displayTextLength + 1);

        for (const QString &name : {u"facultyList"_s, u"featuredRow"_s, u"testimonialRow"_s, u"roadmapRow"_s}) {
            auto *strip = screen->findChild<LazyCardStrip *>(name);
            QVERIFY2(strip, qPrintable(name));
            QCOMPARE(strip->count(), entries);
            // Held to the budget before any scrolling, so the strip may not make its cards up
            // front and drop them later.
            QVERIFY2(strip->madeCount() <= LazyCardStrip::liveBudget, qPrintable(name));
            // Step by step to the end, as a reader scrolling would.
            QScrollBar *bar = name == u"facultyList"_s ? strip->verticalScrollBar() : strip->horizontalScrollBar();
            // With a range of zero the loop below would not run, and the strip would seem to pass
            // without having been scrolled.
            QVERIFY2(bar->maximum() > 0, qPrintable(name));
            // About fifty steps, and at least one unit each so that a range under fifty still
            // moves on. A range of 5000 goes in steps of 100, from 0 to 4900; the end itself is
            // left to the line after the loop.
            for (int value = 0; value < bar->maximum(); value += std::max(1, bar->maximum() / 50))
                bar->setValue(value);
            bar->setValue(bar->maximum());
            // The last card must have been made by scrolling alone, with nothing asking for it by
            // index.
            QVERIFY2(strip->cardAt(entries - 1), qPrintable(name));
            // Checked again after the journey: cards made on the way have to be given up as the
            // view moves on, or the number would grow with the distance scrolled.
            QVERIFY2(strip->madeCount() <= LazyCardStrip::liveBudget, qPrintable(name));
        }
        QVERIFY(settle());
        QVERIFY(screen->findChildren<QWidget *>().size() < 1000);

        auto *faculty = screen->findChild<LazyCardStrip *>(u"facultyList"_s);
        // The loop left this strip at its end, so its last card is live and can be read.
        QCOMPARE(shownText(faculty->cardAt(entries - 1), u"teacherName"_s), u"Teacher %1"_s.arg(entries));
        // The long name stands cut on its card.
        faculty->verticalScrollBar()->setValue(0);
        // Back at the top the early cards have to be made anew, since the scroll to the end went
        // far beyond what the budget keeps.
        QVERIFY(faculty->cardAt(1));
        const QString cut = shownText(faculty->cardAt(1), u"teacherName"_s);
        // The beginning of the name must survive the cut; an empty label would pass the length
        // check alone.
        QVERIFY(cut.startsWith(u"Iyer Iyer"_s));
        QVERIFY(cut.size() <= displayTextLength);

        // The last featured course still opens its page.
        auto *featured = screen->findChild<LazyCardStrip *>(u"featuredRow"_s);
        // The row still stands at its right end from the loop above, so the last card is there to
        // be clicked.
        QTest::mouseClick(featured->cardAt(entries - 1), Qt::LeftButton);
        // Read straight after the click with no waiting: the card has to put the new page on the
        // stack within the click itself.
        auto *course = qobject_cast<PublicCourseDetailScreen *>(stage.stack.top());
        QVERIFY(course);
        QCOMPARE(course->courseId(), QString::number(entries));
    }

    // A course title of a megabyte: the row shows it cut, and the page
    // answers the next click at once.
    void catalogueWithHugeTitle()
    {
        // Eight bytes 131072 times is exactly 1048576, one megabyte.
        const QByteArray title = QByteArray("Physics ").repeated(131072);
        // The same long text goes into the title, subtitle, teacher and medium name, so the row
        // and the filter chips are tried in one load.
        service->onJson("GET", u"/courses"_s, 200,
                        "{\"courses\":[{\"id\":7,\"title\":\"" + title + "\",\"subtitle\":\"" + title + "\",\"teacher_name\":\""
                            + title + "\"}],\"mediums\":[{\"id\":1,\"name\":\"" + title + "\"}]}");
        QPointer<PublicCoursesScreen> screen = new PublicCoursesScreen;
        Stage stage(screen.data(), 1280);
        QTRY_VERIFY(!spinnerShown(screen));
        QVERIFY(settle());
        auto *list = screen->findChild<QListView *>(u"courseList"_s);
        QVERIFY(list && list->isVisible());
        // The cast is unchecked, so it relies on the list showing this model directly, without a
        // proxy model between them.
        auto *model = static_cast<PublicCourseListModel *>(list->model());
        QCOMPARE(model->rowCount(), 1);
        // Read only before the click further down, which asks for the courses again and may
        // replace the model's contents.
        const PublicCourseItem &course = model->courses().constFirst();
        // The texts have to be cut in the model already. Cutting them only while painting would
        // leave the megabyte to the tooltip and the accessible text.
        QVERIFY(course.title.size() <= displayTextLength);
        QVERIFY(course.subtitle.size() <= displayTextLength);
        QVERIFY(course.teacher.size() <= displayTextLength);
        QVERIFY(course.title.startsWith(u"Physics Physics"_s));
        // These roles may join several of the course's texts. The bound leaves room for three cut
        // texts and twenty characters around them.
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
            QVERIFY(model->index(0).data(role).toString().size() <= 3 * displayTextLength + 20);
        for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(u"filterChip"_s))
            QVERIFY(chip->text().size() <= displayTextLength);

        // The row is painted, with its hover too, then another control is used.
        list->viewport()->repaint();
        // Moving the pointer onto the row lets the next repaint draw it hovered. repaint() paints
        // at once instead of queueing, so the cost of laying out the title falls within these
        // lines.
        QTest::mouseMove(list->viewport(), list->visualRect(model->index(0)).center());
        list->viewport()->repaint();
        // Counted before the click, so that the request it causes can be told apart from the
        // page's first load.
        const qsizetype before = service->requests().size();
        auto *all = shownButton(screen, u"All Mediums"_s);
        QVERIFY(all);
        QTest::mouseClick(all, Qt::LeftButton);
        QTRY_VERIFY(service->requests().size() > before);
        QVERIFY(settle());
        QVERIFY(!spinnerShown(screen));
    }

    // A course of a hundred thousand lectures, in one chapter or one per
    // chapter: few chapters and lectures live, and the first and the last
    // lecture each answer a click.
    void courseWithCountlessLectures_data()
    {
        // Fills the chapters and lectures columns that the test fetches, one row per shape of
        // course.
        Hostile::addCountlessShapes("lectures", "lecture");
    }

    void courseWithCountlessLectures()
    {
        QFETCH(int, chapters);
        QFETCH(int, lectures);
        QByteArray reply = "{\"course\":{\"id\":7,\"title\":\"Physics Foundation\",\"sections\":[";
        // The comma is wrapped in a QByteArray so that + joins bytes; between two plain string
        // literals it would not compile.
        for (int c = 0; c < chapters; ++c) {
            reply += QByteArray(c ? "," : "") + "{\"title\":\"Chapter " + QByteArray::number(c + 1) + "\",\"lessons\":[";
            // Lecture numbers run on across chapters instead of starting again. With three
            // lectures per chapter, the first of the second chapter is 1 * 3 + 0 + 1 = 4, which
            // the accessible name is checked against below.
            for (int l = 0; l < lectures; ++l)
                reply += QByteArray(l ? "," : "") + "{\"title\":\"Lecture " + QByteArray::number(c * lectures + l + 1)
                         + "\",\"duration_text\":\"12 min\"}";
            reply += "]}";
        }
        reply += "]}}";
        service->onJson("GET", u"/courses/7"_s, 200, reply);
        QPointer<PublicCourseDetailScreen> screen = new PublicCourseDetailScreen(u"7"_s);
        Stage stage(screen.data(), 1280);
        CardGrid *list = nullptr;
        // The list is looked up inside the polled condition because it may not exist until the
        // reply has been read. The pointer keeps the last result, so it is set once the wait
        // succeeds.
        QTRY_VERIFY_WITH_TIMEOUT((list = screen->findChild<CardGrid *>(u"chapterList"_s)) && list->isVisible(), Hostile::floodMs);
        QCOMPARE(list->count(), chapters);
        QTRY_VERIFY(list->cardAt(0));
        // With one lecture per chapter this is the budget check that matters most, as the chapter
        // list itself then holds the many cards.
        QVERIFY(list->madeCount() <= CardGrid::liveBudget);

        // Opens a chapter if it is closed, brings one of its lectures into view and returns that
        // row's button. Any step that fails gives null, which the caller verifies: QVERIFY itself
        // returns without a value and so cannot stand in a lambda that returns a pointer.
        const auto lecture = [&](int chapter, int row) -> QAbstractButton * {
            QWidget *card = list->ensureCard(chapter);
            auto *head = card->findChild<QAbstractButton *>(u"chapterHead"_s);
            // The head is a toggle, so clicking an open chapter would close it. This happens when
            // the course has a single chapter: the first and the last lecture are then both in
            // chapter 0, already open on the second round.
            if (!head->isChecked())
                QTest::mouseClick(head, Qt::LeftButton);
            CardGrid *rows = nullptr;
            // The chapter's inner list may appear only after the head is opened, so it is looked
            // up repeatedly within this card alone.
            if (!QTest::qWaitFor([&] { return (rows = card->findChild<CardGrid *>()) && rows->isVisible(); }))
                return nullptr;
            if (rows->count() != lectures)
                return nullptr;
            QWidget *shown = rows->ensureCard(row);
            // The row must lie wholly inside the visible part of the list. A row partly scrolled
            // out could receive a click outside the viewport.
            if (!rows->viewport()->rect().contains(shown->geometry()))
                return nullptr;
            return qobject_cast<QAbstractButton *>(shown);
        };
        // The first and the last lecture. For one chapter of 100000 lectures these are rows 0 and
        // 99999 of chapter 0; for one lecture per chapter, row 0 of chapters 0 and 99999.
        for (const auto &[chapter, row] : {std::pair{0, 0}, std::pair{chapters - 1, lectures - 1}}) {
            QAbstractButton *shown = lecture(chapter, row);
            QVERIFY(shown);
            QCOMPARE(shown->accessibleName(), u"Lecture %1, locked"_s.arg(chapter * lectures + row + 1));
            // Both rounds expect the same words, so the bar is cleared first. Otherwise the
            // message left by the first click could pass for the answer to the second.
            MessageBar::containing(screen)->dismiss();
            QTest::mouseClick(shown, Qt::LeftButton);
            QCOMPARE(MessageBar::containing(screen)->text(), u"Please enroll to unlock this lecture."_s);
        }
        // Polled, because cards beyond the budget may be given up a little after the scroll that
        // made them surplus.
        QTRY_VERIFY(list->madeCount() <= CardGrid::liveBudget);
        // Twice the budget because up to two chapters have been opened, each with a lecture list
        // keeping its own live rows.
        QTRY_VERIFY(screen->findChildren<QAbstractButton *>(u"lockedLecture"_s).size() <= 2 * CardGrid::liveBudget);
        QVERIFY(screen->findChildren<QWidget *>().size() < 5000);
    }

    // Chapter and lecture titles of a megabyte show cut, and the lecture
    // answers a click.
    void courseWithHugeTitles()
    {
        const QByteArray title = QByteArray("Physics ").repeated(131072);
        // The chapter title, the lecture title and its duration each carry the megabyte; the
        // course title stays short so that only the list is under test.
        service->onJson("GET", u"/courses/7"_s, 200,
                        "{\"course\":{\"id\":7,\"title\":\"Physics Foundation\",\"sections\":[{\"title\":\"" + title
                            + "\",\"lessons\":[{\"title\":\"" + title + "\",\"duration_text\":\"" + title + "\"}]}]}}");
        QPointer<PublicCourseDetailScreen> screen = new PublicCourseDetailScreen(u"7"_s);
        Stage stage(screen.data(), 1280);
        CardGrid *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = screen->findChild<CardGrid *>(u"chapterList"_s)) && list->cardAt(0), Hostile::floodMs);
        auto *head = list->cardAt(0)->findChild<QAbstractButton *>(u"chapterHead"_s);
        // The twenty extra characters allow for words the accessible name adds to the cut title.
        QVERIFY(head->accessibleName().size() <= displayTextLength + 20);
        QTest::mouseClick(head, Qt::LeftButton);
        QAbstractButton *row = nullptr;
        // The lecture row shows only after the chapter is opened, so it is polled for.
        QTRY_VERIFY((row = screen->findChild<QAbstractButton *>(u"lockedLecture"_s)) && row->isVisible());
        // A locked lecture's name ends in ", locked", eight characters past the title, which the
        // allowance of twenty covers.
        QVERIFY(row->accessibleName().size() <= displayTextLength + 20);
        // The label's own text is measured, so eliding a full megabyte at paint time would not
        // pass.
        for (const QString &name : {u"chapterTitle"_s, u"lectureTitle"_s, u"lectureDuration"_s}) {
            auto *label = screen->findChild<QLabel *>(name);
            QVERIFY2(label && label->text().size() <= displayTextLength, qPrintable(name));
        }
        // Each card and row stands at the height its texts take.
        QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
        // Opening the chapter makes its card taller, so the card has to be measured again with the
        // lecture row inside it.
        QWidget *card = list->cardAt(0);
        QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
        // Draws the whole window at once with the long texts in view, before the row is asked to
        // answer a click.
        stage.stack.repaint();
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(MessageBar::containing(screen)->text(), u"Please enroll to unlock this lecture."_s);
    }

    // A hundred thousand mediums: a bounded row of chips, the rest in a
    // drop-down, every one of them still a choice that filters the courses.
    void catalogueWithCountlessMediums()
    {
        constexpr int mediums = 100000;
        QByteArray reply = "{\"courses\":[{\"id\":7,\"title\":\"Physics Foundation\"}],\"mediums\":[";
        for (int i = 1; i <= mediums; ++i) {
            if (i > 1)
                reply += ',';
            // Ids and names count from 1 together, so medium 3 must send medium_id=3 and the last
            // one medium_id=100000.
            reply += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"Medium " + QByteArray::number(i) + "\"}";
        }
        reply += "]}";
        service->onJson("GET", u"/courses"_s, 200, reply);
        QPointer<PublicCoursesScreen> screen = new PublicCoursesScreen;
        Stage stage(screen.data(), 1280);
        QTRY_VERIFY_WITH_TIMEOUT(!spinnerShown(screen), Hostile::floodMs);
        QVERIFY(settle());

        // Collects the chips on view, in order. It searches again on each call because a new load
        // may replace them, and chips kept from an earlier call could be gone.
        const auto chips = [&] {
            QList<QAbstractButton *> shown;
            for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(u"filterChip"_s))
                if (chip->isVisibleTo(screen))
                    shown << chip;
            return shown;
        };
        // "All Mediums" and the first eleven.
        QCOMPARE(chips().size(), FilterChips::maxChips);
        // Position 0 belongs to "All Mediums", so from there on a chip's position equals its
        // medium's number.
        QCOMPARE(chips().at(1)->text(), u"Medium 1"_s);
        // The bound covers the whole page, so neither hidden chips nor a widget per drop-down
        // entry could slip through.
        QVERIFY(screen->findChildren<QWidget *>().size() < 500);
        auto *more = screen->findChild<DropDown *>(u"moreChips"_s);
        QVERIFY(more && more->isVisibleTo(screen));
        // The choices are the 100000 mediums and "All Mediums", less those standing as chips. With
        // twelve chips that leaves 99989, from Medium 12 to Medium 100000.
        QCOMPARE(more->count(), mediums + 1 - FilterChips::maxChips);
        // No entry is current while the choice lies with a chip. Otherwise the drop-down would
        // name a medium that is not filtering anything.
        QCOMPARE(more->currentIndex(), -1);
        QCOMPARE(more->itemText(0), u"Medium 12"_s);

        // The last medium, chosen from the keyboard.
        more->setFocus();
        // End moves to the last entry without opening the list, and this change of entry alone has
        // to set the filter.
        QTest::keyClick(more, Qt::Key_End);
        QTRY_VERIFY(service->last().query.contains(u"medium_id=%1"_s.arg(mediums)));
        QTRY_VERIFY_WITH_TIMEOUT(!spinnerShown(screen), Hostile::floodMs);
        QVERIFY(settle());
        QCOMPARE(screen->selectedMedium(), std::optional<int>(mediums));
        // Looked up again, since the reload may have built a new drop-down and the earlier pointer
        // must not be relied on.
        more = screen->findChild<DropDown *>(u"moreChips"_s);
        QVERIFY(more);
        // The choice has to outlive the reload and stand in the drop-down, or the visitor would
        // not see which medium filters the page.
        QCOMPARE(more->currentText(), u"Medium %1"_s.arg(mediums));
        // "All Mediums" must let go of its mark when the choice comes from the drop-down, as only
        // one of them can apply.
        QVERIFY(!chips().at(0)->isChecked());

        // One of the chips still filters as before.
        QTest::mouseClick(chips().at(3), Qt::LeftButton);
        // The chip at position 3 is Medium 3, after "All Mediums" at position 0. Its id must
        // replace the one chosen in the drop-down.
        QTRY_VERIFY(service->last().query.contains(u"medium_id=3"_s));
    }

    // A hundred thousand questions: few cards live, the first and the last
    // open to their answers, and the search still filters them.
    void faqsOfAHundredThousand()
    {
        constexpr int count = 100000;
        QByteArray reply = "{\"faqs\":[";
        for (int i = 1; i <= count; ++i) {
            const QByteArray n = QByteArray::number(i);
            reply += QByteArray(i > 1 ? "," : "") + "{\"question\":\"Question " + n + "\",\"answer\":\"Answer " + n + "\"}";
        }
        reply += "]}";
        service->onJson("GET", u"/pages/faqs"_s, 200, reply);
        QPointer<PublicFaqsScreen> screen = new PublicFaqsScreen;
        Stage stage(screen.data(), 1280);
        CardGrid *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = screen->findChild<CardGrid *>(u"faqList"_s)) && list->cardAt(0), Hostile::floodMs);
        QCOMPARE(list->count(), count);
        // Goes from the first card straight to the last, so the second round has to make a card
        // far from those now live.
        for (int index : {0, count - 1}) {
            QWidget *card = list->ensureCard(index);
            auto *head = card->findChild<QAbstractButton *>(u"faqQuestion"_s);
            QCOMPARE(head->accessibleName(), u"Question %1"_s.arg(index + 1));
            head->setFocus();
            // Opened from the keyboard, which also shows that the focused head is the one that
            // answers.
            QTest::keyClick(head, Qt::Key_Space);
            QVERIFY(head->isChecked());
            QCOMPARE(shownText(card, u"faqAnswer"_s), u"Answer %1"_s.arg(index + 1));
            QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
            // The open card is taller than when it was brought into view, so its answer may hang
            // below the edge. It is brought in again before the check that it lies wholly inside.
            list->ensureCard(index);
            QVERIFY(list->viewport()->rect().contains(card->geometry()));
        }
        QTRY_VERIFY(list->madeCount() <= CardGrid::liveBudget);
        // Counts the card widgets themselves beside the list's own figure, so cards that the list
        // no longer counts but has not deleted would show up.
        QTRY_VERIFY(screen->findChildren<QWidget *>(u"faqCard"_s).size() <= CardGrid::liveBudget);
        QVERIFY(screen->findChildren<QWidget *>().size() < 5000);

        // Exactly one question contains this text: the only higher number is 100000, which does
        // not include 99999.
        QTest::keyClicks(screen->findChild<QLineEdit *>(u"faqSearch"_s), u"Question 99999"_s);
        // The list is found anew in each poll, as filtering may replace it with another one.
        QTRY_VERIFY((list = screen->findChild<CardGrid *>(u"faqList"_s)) && list->count() == 1);
        QTRY_VERIFY(list->cardAt(0));
        QCOMPARE(list->cardAt(0)->findChild<QAbstractButton *>(u"faqQuestion"_s)->accessibleName(), u"Question 99999"_s);
    }

    // Every text of a page's reply runs to a megabyte: each label lays out
    // no more than the display length (a tile's two texts, each cut, stand in
    // one label), every pill stays narrower than the window, and the page
    // stands in the window it was given.
    void pageOfMegabyteTexts_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        // The column's type must match exactly: Qt Test rejects a row whose value has another
        // type, so the bounds have to be of qsizetype, not int.
        QTest::addColumn<qsizetype>("longest");
        const QByteArray h = Hostile::megabyteText();
        // Makes one JSON member that holds the long text, such as "phone":"...". The key goes in
        // unescaped and so must be plain.
        const auto q = [&h](const char *key) { return "\"" + QByteArray(key) + "\":\"" + h + "\""; };
        // A contact tile may join two cut texts in one label, which makes the bound twice the
        // display length and one character between them.
        QTest::newRow("contact") << u"contact"_s << u"/pages/contact"_s
                                 << "{\"contact\":{" + q("helpline_title") + ',' + q("phone") + ',' + q("working_hours") + ','
                                        + q("support_email") + ',' + q("campus_title") + ',' + q("address") + "}}"
                                 << 2 * displayTextLength + 1;
        // The extra six characters leave room for what the page writes beside a cut text in the
        // same label. views_count is sent as text too, so a figure gets no exemption.
        QTest::newRow("article") << u"article"_s << u"/articles/plan"_s
                                 << "{\"article\":{\"slug\":\"plan\"," + q("title") + ',' + q("category") + ',' + q("views_count")
                                        + ',' + q("author_name") + ',' + q("published_at") + ",\"content\":\"<p>Day one.</p>\"}}"
                                 << displayTextLength + 6;
        // The medium and the teacher are nested objects, so their long texts are tried along with
        // those of the course itself. Eight characters are allowed beside a cut text.
        QTest::newRow("course") << u"course"_s << u"/courses/7"_s
                                << "{\"course\":{\"id\":7," + q("title") + ',' + q("subtitle") + ',' + q("total_lessons") + ','
                                       + q("duration_text") + ',' + q("level") + ",\"medium\":{" + q("name") + "},\"teacher\":{"
                                       + q("name") + ',' + q("title") + ',' + q("experience_years") + "}}}"
                                << displayTextLength + 8;
        // No allowance here: a label may hold one cut text and nothing more.
        QTest::newRow("about") << u"about"_s << u"/pages/about"_s
                               << "{\"teachers\":[{" + q("name") + ',' + q("title") + "}]}" << displayTextLength;
    }

    void pageOfMegabyteTexts()
    {
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(qsizetype, longest);
        service->onJson("GET", path, 200, reply);
        // The contact page is made here because pageCase() has no branch for it. For the other
        // names only the maker is used, not the replies or texts of the case.
        QPointer<QWidget> screen = page == u"contact"_s ? new PublicContactScreen : pageCase(page).make();
        // Narrow on purpose: a label or pill that takes the width of its text would show itself by
        // pushing past this.
        constexpr int width = 760;
        Stage stage(screen.data(), width);
        auto *view = screen->findChild<AsyncViewBase *>();
        QVERIFY(view);
        // Waits for the loaded phase itself. An error view would also have short labels and could
        // pass the length checks.
        QTRY_VERIFY_WITH_TIMEOUT(view->phase() == AsyncViewBase::Phase::loaded, Hostile::floodMs);
        stage.stack.repaint();
        int huge = 0;
        for (const QLabel *label : screen->findChildren<QLabel *>()) {
            QVERIFY2(label->text().size() <= longest, qPrintable(label->objectName() + u" of "_s + QString::number(label->text().size())));
            // Counts the labels that carry the beginning of the long text. If the page had dropped
            // these texts, the length check would pass on an almost empty page, so at least one
            // such label is required.
            huge += label->text().contains(u"Projectile motion Projectile"_s);
        }
        QVERIFY(huge > 0);
        // A pill must stay under half the window, here 380, so that a long category or level
        // cannot take over its row.
        for (const StatusBadge *pill : screen->findChildren<StatusBadge *>())
            QVERIFY2(pill->width() < width / 2, qPrintable(pill->objectName()));
        // A label that refuses to shrink would raise the window's minimum width; the stack would
        // then be wider than it was made.
        QCOMPARE(stage.stack.width(), width);
    }

    // A question and an answer of a megabyte show cut, open and closed.
    void faqOfAMegabyte()
    {
        const QByteArray huge = Hostile::megabyteText();
        service->onJson("GET", u"/pages/faqs"_s, 200, "{\"faqs\":[{\"question\":\"" + huge + "\",\"answer\":\"" + huge + "\"}]}");
        QPointer<PublicFaqsScreen> screen = new PublicFaqsScreen;
        Stage stage(screen.data(), 1280);
        CardGrid *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = screen->findChild<CardGrid *>(u"faqList"_s)) && list->cardAt(0), Hostile::floodMs);
        QWidget *card = list->cardAt(0);
        auto *head = card->findChild<QAbstractButton *>(u"faqQuestion"_s);
        QVERIFY(head->accessibleName().size() <= displayTextLength);
        QTest::mouseClick(head, Qt::LeftButton);
        QVERIFY(head->isChecked());
        // Goes through hidden labels as well, so the question and the answer are both held to the
        // limit whatever is on view.
        for (const QLabel *label : card->findChildren<QLabel *>())
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(label->objectName()));
        QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
        stage.stack.repaint();
        QTest::mouseClick(head, Qt::LeftButton);
        QVERIFY(!head->isChecked());
        // Closing has to give the height back too, otherwise the card would keep an empty space
        // where the answer stood.
        QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
    }

    // An article of a hundred thousand related ones: they stand within the
    // window, few live, and the first and the last each open in its place.
    void articleWithCountlessRelated()
    {
        constexpr int count = 100000;
        QByteArray related;
        for (int i = 1; i <= count; ++i) {
            const QByteArray n = QByteArray::number(i);
            related += QByteArray(i > 1 ? "," : "") + "{\"slug\":\"a-" + n + "\",\"title\":\"Article " + n
                       + "\",\"published_at\":\"12 Jan 2026\"}";
        }
        const QByteArray reply = "{\"article\":{\"slug\":\"plan\",\"title\":\"A Thirty-Day Plan\",\"content\":\"<p>Day one.</p>\"},"
                                 "\"related_articles\":[" + related + "]}";
        // Each round starts from a new article page and stage, because opening a related article
        // covers the page it was opened from.
        for (int index : {0, count - 1}) {
            service->onJson("GET", u"/articles/plan"_s, 200, reply);
            // The article behind the chosen row: index 0 asks for a-1 and index 99999 for
            // a-100000.
            service->onJson("GET", u"/articles/a-%1"_s.arg(index + 1), 200,
                            R"({"article":{"slug":"next","title":"The Next Article","content":"<p>More.</p>"}})");
            QPointer<PublicArticleDetailScreen> screen = new PublicArticleDetailScreen(u"plan"_s);
            Stage stage(screen.data(), 1280);
            CardGrid *list = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((list = screen->findChild<CardGrid *>(u"relatedList"_s)) && list->cardAt(0), Hostile::floodMs);
            QCOMPARE(list->count(), count);
            // The list scrolls within itself, so it must fit the window. At full height its 100000
            // rows would make the page itself endless.
            QVERIFY2(list->height() <= stage.stack.height(), qPrintable(QString::number(list->height())));
            auto *row = qobject_cast<QAbstractButton *>(list->ensureCard(index));
            QVERIFY(row);
            QCOMPARE(row->accessibleName(), u"Article %1"_s.arg(index + 1));
            QVERIFY(list->viewport()->rect().contains(row->geometry()));
            // Compared without waiting: bringing a row into view must already give it its final
            // height, or the rows after it would be misplaced.
            QCOMPARE(row->height(), row->heightForWidth(row->width()));
            QTRY_VERIFY(list->madeCount() <= CardGrid::liveBudget);
            QVERIFY(screen->findChildren<QWidget *>().size() < 5000);
            row->setFocus();
            QTest::keyClick(row, Qt::Key_Space);
            PublicArticleDetailScreen *next = nullptr;
            // The old and the new page are of the same class, so the cast alone would succeed on
            // the page already there. The comparison waits for a different one.
            QTRY_VERIFY((next = qobject_cast<PublicArticleDetailScreen *>(stage.stack.top())) && next != screen);
            // The slug comes from the row that was opened. The reply names its article "next", so
            // taking the slug from there would fail here.
            QCOMPARE(next->slug(), u"a-%1"_s.arg(index + 1));
        }
    }

    // A related article whose title runs to a megabyte shows it cut.
    void relatedArticleOfAMegabyte()
    {
        const QByteArray huge = Hostile::megabyteText();
        // The date carries the megabyte as well as the title, since the row shows both.
        service->onJson("GET", u"/articles/plan"_s, 200,
                        "{\"article\":{\"slug\":\"plan\",\"title\":\"A Thirty-Day Plan\"},\"related_articles\":[{\"slug\":\"a\",\"title\":\""
                            + huge + "\",\"published_at\":\"" + huge + "\"}]}");
        QPointer<PublicArticleDetailScreen> screen = new PublicArticleDetailScreen(u"plan"_s);
        Stage stage(screen.data(), 1280);
        CardGrid *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = screen->findChild<CardGrid *>(u"relatedList"_s)) && list->cardAt(0), Hostile::floodMs);
        auto *row = qobject_cast<QAbstractButton *>(list->cardAt(0));
        QVERIFY(row->accessibleName().size() <= displayTextLength);
        // Beyond the accessible name, the text held by the title widget itself has to be short,
        // because that is what gets laid out.
        QVERIFY(row->findChild<LimitedText *>(u"relatedTitle"_s)->text().size() <= displayTextLength);
        QVERIFY(shownText(row, u"relatedDate"_s).size() <= displayTextLength);
        QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
        stage.stack.repaint();
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_VERIFY(stage.stack.top() != screen);
    }

    // A roadmap node of a hundred thousand branches and as many courses:
    // each list stands within the window with few cards live, and the last
    // branch and the last course each open their page.
    void roadmapWithCountlessEntries()
    {
        constexpr int count = 100000;
        QByteArray branches, courses;
        for (int i = 1; i <= count; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray comma = i > 1 ? "," : "";
            branches += comma + "{\"name\":\"Branch " + n + "\",\"slug\":\"b-" + n + "\",\"courses_count\":3}";
            courses += comma + "{\"id\":" + n + ",\"title\":\"Course " + n + "\",\"teacher_name\":\"Teacher " + n
                       + "\",\"effective_price\":499}";
        }
        service->onJson("GET", u"/roadmap/hindi/science"_s, 200,
                        "{\"current_node\":{\"name\":\"Science Stream\"},\"sub_nodes\":[" + branches + "],\"courses\":[" + courses + "]}");
        // Lets the course page and the branch page opened below load with an empty object; the
        // test looks only at which page was opened.
        service->onAny(StubReply::json(200, QByteArray("{}")));
        QPointer<PublicRoadmapScreen> screen = new PublicRoadmapScreen(u"hindi"_s, u"science"_s);
        Stage stage(screen.data(), 1280);
        CardGrid *tiles = nullptr;
        CardGrid *cards = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tiles = screen->findChild<CardGrid *>(u"branchGrid"_s)) && tiles->cardAt(0), Hostile::floodMs);
        QTRY_VERIFY((cards = screen->findChild<CardGrid *>(u"roadmapCourses"_s)) && cards->isVisible());
        QCOMPARE(tiles->count(), count);
        QCOMPARE(cards->count(), count);
        QVERIFY(screen->findChildren<QWidget *>().size() < 5000);
        QTRY_VERIFY(cards->cardAt(0));
        // No taller than the window, or than their first rows where these take more.
        for (CardGrid *grid : {tiles, cards}) {
            // The height that the first rows need, each counted as its card and 12 more: a card
            // 120 tall counts as 132. The larger of this and the window is the limit, so tall
            // cards in a low window are still allowed their first rows.
            const int firstRows = RecordListView::wholeRows * (grid->cardAt(0)->height() + 12);
            QVERIFY2(grid->height() <= std::max(stage.stack.height(), firstRows), qPrintable(QString::number(grid->height())));
        }
        QCOMPARE(qobject_cast<QAbstractButton *>(tiles->cardAt(0))->accessibleName(), u"Branch 1"_s);
        QCOMPARE(qobject_cast<QAbstractButton *>(cards->cardAt(0))->accessibleName(), u"Course 1"_s);

        // The courses stand below the branches, so reaching the last one must work in the lower of
        // two scrolling lists on the same page.
        auto *course = qobject_cast<QAbstractButton *>(cards->ensureCard(count - 1));
        QVERIFY(course);
        QCOMPARE(course->accessibleName(), u"Course 100000"_s);
        QVERIFY(cards->viewport()->rect().contains(course->geometry()));
        QCOMPARE(course->height(), course->heightForWidth(course->width()));
        course->setFocus();
        // Opens the course with Return, while the branch further down is opened with the mouse, so
        // both ways are covered.
        QTest::keyClick(course, Qt::Key_Return);
        auto *detail = qobject_cast<PublicCourseDetailScreen *>(stage.stack.top());
        QVERIFY(detail);
        QCOMPARE(detail->courseId(), QString::number(count));
        // Goes back to the roadmap so that its branch list can be used. The page has to be the
        // same one, with both lists intact, as the pointers to them are kept.
        stage.stack.pop();
        QTRY_COMPARE(stage.stack.top(), screen.data());

        auto *tile = qobject_cast<QAbstractButton *>(tiles->ensureCard(count - 1));
        QVERIFY(tile);
        QCOMPARE(tile->accessibleName(), u"Branch 100000"_s);
        QVERIFY(tiles->viewport()->rect().contains(tile->geometry()));
        // Checked after each list has been taken from its first card to its last, when surplus
        // cards would have piled up.
        QTRY_VERIFY(tiles->madeCount() <= CardGrid::liveBudget);
        QTRY_VERIFY(cards->madeCount() <= CardGrid::liveBudget);
        QTest::mouseClick(tile, Qt::LeftButton);
        auto *branch = qobject_cast<PublicRoadmapScreen *>(stage.stack.top());
        // A branch opens another page of the same class, so it must also be told apart from the
        // one it was opened on.
        QVERIFY(branch && branch != screen);
        QCOMPARE(branch->nodeSlug(), std::optional<QString>(u"b-100000"_s));
    }

    // A branch and a course whose texts run to a megabyte show them cut.
    void roadmapOfMegabyteTexts()
    {
        const QByteArray huge = Hostile::megabyteText();
        // The price is a string of a megabyte in place of a number, so it is tried as a text that
        // the card might show.
        service->onJson("GET", u"/roadmap/hindi/science"_s, 200,
                        "{\"current_node\":{\"name\":\"Science Stream\"},\"sub_nodes\":[{\"name\":\"" + huge + "\",\"slug\":\"b\"}],"
                        "\"courses\":[{\"id\":7,\"title\":\"" + huge + "\",\"teacher_name\":\"" + huge + "\",\"effective_price\":\"" + huge
                            + "\"}]}");
        QPointer<PublicRoadmapScreen> screen = new PublicRoadmapScreen(u"hindi"_s, u"science"_s);
        Stage stage(screen.data(), 1280);
        CardGrid *cards = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cards = screen->findChild<CardGrid *>(u"roadmapCourses"_s)) && cards->cardAt(0), Hostile::floodMs);
        auto *tiles = screen->findChild<CardGrid *>(u"branchGrid"_s);
        QTRY_VERIFY(tiles->cardAt(0));
        for (QWidget *card : {tiles->cardAt(0), cards->cardAt(0)}) {
            QVERIFY(card->accessibleName().size() <= displayTextLength);
            // Ten characters are allowed for what the card writes around a value in the same
            // label.
            for (const QLabel *label : card->findChildren<QLabel *>())
                QVERIFY2(label->text().size() <= displayTextLength + 10, qPrintable(label->objectName()));
            // These texts stand alone in their widgets, so they are held to the display length
            // with no allowance.
            for (const LimitedText *text : card->findChildren<LimitedText *>())
                QVERIFY(text->text().size() <= displayTextLength);
        }
        QWidget *course = cards->cardAt(0);
        QTRY_COMPARE(course->height(), course->heightForWidth(course->width()));
        stage.stack.repaint();
        QTest::mouseClick(course, Qt::LeftButton);
        QVERIFY(qobject_cast<PublicCourseDetailScreen *>(stage.stack.top()));
    }

    // A hundred thousand mediums: the home page offers them in one drop-down
    // in place of a menu entry each, and the last one loads its page.
    void homeWithCountlessMediums()
    {
        constexpr int count = 100000;
        QByteArray mediums;
        for (int i = 1; i <= count; ++i) {
            const QByteArray n = QByteArray::number(i);
            mediums += QByteArray(i > 1 ? "," : "") + "{\"slug\":\"m-" + n + "\",\"name\":\"Medium " + n + "\"}";
        }
        // The current medium is the second, not the first, so a drop-down that merely starts at
        // its first entry would fail the check below.
        service->onJson("GET", u"/home"_s, 200,
                        "{\"mediums\":[" + mediums + "],\"current_medium\":{\"name\":\"Medium 2\",\"slug\":\"m-2\"}}");
        QPointer<PublicHomeScreen> screen = new PublicHomeScreen;
        Stage stage(screen.data(), 1280);
        QTRY_VERIFY_WITH_TIMEOUT(!spinnerShown(screen), Hostile::floodMs);
        QVERIFY(settle());
        QVERIFY(screen->findChildren<QWidget *>().size() < 1000);
        // Menu entries are actions, not widgets, so the widget count above would miss a menu of
        // 100000 entries. This count catches it.
        QVERIFY(screen->findChildren<QAction *>().size() < 100);
        auto *list = screen->findChild<DropDown *>(u"mediumList"_s);
        QVERIFY(list && list->isVisibleTo(screen));
        // The menu button still exists but must be hidden, or the visitor would have two controls
        // for the same choice.
        QVERIFY(!screen->findChild<QPushButton *>(u"mediumMenu"_s)->isVisibleTo(screen));
        QCOMPARE(list->count(), count);
        QCOMPARE(list->itemText(0), u"Medium 1"_s);
        QCOMPARE(list->currentText(), u"Medium 2"_s);

        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        // The whole query is compared, so the slug of the chosen medium has to be the only thing
        // asked for.
        QTRY_COMPARE(service->last().query, u"medium=m-%1"_s.arg(count));
        QTRY_VERIFY_WITH_TIMEOUT(!spinnerShown(screen), Hostile::floodMs);
        QCOMPARE(screen->selectedMedium(), std::optional<QString>(u"m-%1"_s.arg(count)));
    }

    // A medium named with a megabyte: the menu's entry and the button show it cut.
    void homeWithAMediumOfAMegabyte()
    {
        const QByteArray huge = Hostile::megabyteText();
        service->onJson("GET", u"/home"_s, 200,
                        "{\"mediums\":[{\"slug\":\"h\",\"name\":\"" + huge + "\"}],\"current_medium\":{\"name\":\"" + huge + "\",\"slug\":\"h\"}}");
        QPointer<PublicHomeScreen> screen = new PublicHomeScreen;
        Stage stage(screen.data(), 1280);
        QTRY_VERIFY_WITH_TIMEOUT(!spinnerShown(screen), Hostile::floodMs);
        auto *button = screen->findChild<QPushButton *>(u"mediumMenu"_s);
        QVERIFY(button->isVisibleTo(screen));
        QVERIFY(button->text().size() <= displayTextLength);
        auto *menu = screen->findChild<QMenu *>(u"mediumMenuList"_s);
        // A single medium stays in the menu, unlike the countless ones, which move to the
        // drop-down.
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(menu->actions().at(0)->text().size() <= displayTextLength);
        stage.stack.repaint();
        QTest::mouseClick(button, Qt::LeftButton);
        // The click must return while the menu is open; a menu that blocked until closed would
        // never let this line run.
        QTRY_VERIFY(menu->isVisible());
        // Triggers the entry directly, so the result does not depend on where the menu opened on
        // the screen.
        menu->actions().at(0)->trigger();
        QTRY_COMPARE(service->last().query, u"medium=h"_s);
    }

    // The search the visitor typed stays in its field through a failed
    // load, and the retry asks for it again.
    void searchSurvives_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Fault>("fault");
        // The two pages that have both a search field and a retry button. Only failed requests are
        // crossed with them, since a reply that is merely empty brings no retry button here.
        for (const QString &page : {u"catalogue"_s, u"articles"_s}) {
            for (Fault fault : {Fault::serverMessage, Fault::hang, Fault::dropped})
                QTest::newRow(qPrintable(page + u": "_s + QLatin1String(Hostile::name(fault)))) << page << fault;
        }
    }

    // Loads the page in health, lets the search itself fail, then retries. The field has to keep
    // its text across both steps, and the retried request has to carry it.
    void searchSurvives()
    {
        QFETCH(QString, page);
        QFETCH(Fault, fault);
        const PageCase c = pageCase(page);

        service->onJson("GET", c.path, 200, c.healthy);
        QPointer<QWidget> screen = c.make();
        Stage stage(screen.data(), 1000);
        QTRY_VERIFY(Hostile::seenTexts(screen).contains(c.healthyText));

        // The fault is set only now, so it meets the search and not the first load, and the page
        // has real content to lose.
        Hostile::script(*service, "GET", c.path, fault, c.wrongKinds);
        auto *search = screen->findChild<QLineEdit *>();
        QVERIFY(search);
        search->setFocus();
        QTest::keyClicks(search, u"optics"_s);
        // Return sends the search at once, so the test does not depend on any delay after typing.
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY2(allShownTexts(screen).contains(shownFor(c, fault)), qPrintable(allShownTexts(screen).join(u" | "_s)));
        QCOMPARE(search->text(), u"optics"_s);

        service->onJson("GET", c.path, 200, c.healthy);
        QAbstractButton *retry = shownButton(screen, c.retry);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(Hostile::seenTexts(screen).contains(c.healthyText));
        QCOMPARE(search->text(), u"optics"_s);
        // The text in the field is not enough: the retry has to send it, or the visitor would get
        // unfiltered results under a filled search field.
        QVERIFY(service->last().query.contains(u"optics"_s));
    }

    // The enquiry form: the details' load fails silently; a failed send shows
    // its text in the form, keeps every input, and sending again works.
    void enquiry_data()
    {
        // The lambda gives each fault the text expected after sending, which the test fetches as
        // its expected column.
        Hostile::addRows([](Fault fault) -> QString {
            switch (fault) {
            case Fault::serverMessage: return Hostile::serviceMessage;
            case Fault::serverBare: return Hostile::statusFallback;
            // The service took the enquiry whatever its reply says: the
            // page's own words, so the visitor does not send it twice.
            case Fault::emptyBody:
            case Fault::listBody:
            case Fault::wrongKinds: return u"Your query has been submitted successfully."_s;
            case Fault::hang: return Hostile::timeoutText;
            // Sent once all the same: the visitor is told it may have gone.
            case Fault::dropped: return Hostile::mayHaveGoneThrough(u"Your message"_s);
            }
            return QString();
        });
    }

    // Runs the contact page with its load and its sending under the same fault, then checks the
    // form: inputs stay after a failure and are cleared after a success. Where sending failed, the
    // same form is sent once more to a service that answers.
    void enquiry()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        Hostile::script(*service, "GET", u"/pages/contact"_s, fault, R"({"contact":[1]})");
        Hostile::script(*service, "POST", u"/pages/contact"_s, fault, R"({"message":["Thanks"]})");
        QPointer<PublicContactScreen> screen = new PublicContactScreen;
        Stage stage(screen.data(), 1000);

        const QStringList labels{u"Full Name *"_s, u"10-Digit Mobile Number *"_s, u"Subject / Stream of Interest *"_s,
                                 u"Detailed Message *"_s};
        // Matches the labels by position, so the two lists must keep the same order and length.
        const QStringList typed{u"Meera Iyer"_s, u"9876543210"_s, u"Science"_s, u"Which batch suits class 10?"_s};
        // Finds an input by its accessible name, which also shows that screen readers get the
        // label. Single-line and multi-line editors are both accepted, as the message field may be
        // either; null when there is none.
        auto input = [&](const QString &name) -> QWidget * {
            for (QWidget *editor : screen->findChildren<QWidget *>()) {
                if ((qobject_cast<QLineEdit *>(editor) || qobject_cast<QPlainTextEdit *>(editor)) && editor->accessibleName() == name)
                    return editor;
            }
            return nullptr;
        };
        // Reads the text of either kind of editor. It does not check for null, so the loop below
        // first verifies that each label has its input.
        auto textOf = [&](const QString &name) {
            QWidget *editor = input(name);
            if (auto *line = qobject_cast<QLineEdit *>(editor))
                return line->text();
            return static_cast<QPlainTextEdit *>(editor)->toPlainText();
        };
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QWidget *editor = input(labels.at(i));
            QVERIFY2(editor, qPrintable(labels.at(i)));
            editor->setFocus();
            QTest::keyClicks(editor, typed.at(i));
        }
        // The fallbacks stand whatever the details' load did.
        QVERIFY(!allShownTexts(screen).contains(Hostile::serviceMessage));

        // The pointer is used again for the second sending, so the page has to keep this button
        // through the failure.
        QAbstractButton *send = shownButton(screen, u"Submit Query"_s);
        QVERIFY(send);
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY2(allShownTexts(screen).contains(expected), qPrintable(allShownTexts(screen).join(u" | "_s)));
        // The button must come back after the reply, or the visitor could not send again.
        QTRY_VERIFY(send->isEnabled());
        const bool failed = fault != Fault::emptyBody && fault != Fault::listBody && fault != Fault::wrongKinds;
        // After a success each input is empty, so the same enquiry is not sent twice by mistake.
        // After a failure each holds what was typed.
        for (qsizetype i = 0; i < labels.size(); ++i)
            QCOMPARE(textOf(labels.at(i)), failed ? typed.at(i) : QString());
        if (!failed)
            return;

        // A hang's hook gives up on every request to its path, and the
        // details' load may have failed the message before the message
        // arrived: let it arrive and its hook run before the next is sent.
        QTRY_VERIFY(service->count([](const RecordedRequest &request) { return request.method == "POST"; }) >= 1);
        QVERIFY(settle());
        service->onJson("POST", u"/pages/contact"_s, 200, R"({"message":"We will call you."})");
        // Sent again without typing anything, so the second request can only be filled from what
        // the form kept.
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY(allShownTexts(screen).contains(u"We will call you."_s));
        // The earlier error must give way to the service's answer, or the visitor would see both
        // and not know which one holds.
        QVERIFY(!allShownTexts(screen).contains(expected));
        // Looks inside the request that arrived: the kept name has to be in its body as well as in
        // the field.
        QCOMPARE(service->last().json()->at("name").as_string(), "Meera Iyer");
    }
};

// Supplies main() with an application object and runs the slots. The generated moc file is
// included after it because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestUiHostilePublic)
#include "test_ui_hostile_public.moc"
