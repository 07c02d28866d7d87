// The teacher's course list in its frame, on the fake service, used as a
// teacher would: what a reply shows, which query each filter sends, the two
// empty states, the earlier reply kept during a reload, the failure with
// "Try Again", where each card action leads and when the list reloads.

#include "accessibility_support.h"
#include "hostile_replies.h"
#include "teacher_destination_harness.h"
#include "test_support.h"

#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_views.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "screens/teacher/teacher_courses_screen.h"
#include "screens/teacher/teacher_courses_views.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/adaptive_shell.h"
#include "widgets/back_button.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"
#include "widgets/search_field.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using TeacherCoursesViews::CourseCard;
using TeacherCoursesViews::StatusChip;

namespace {

// Gives the four-course reply that Harness serves unless told otherwise; its first course has the
// id 301, which the card action tests build their addresses from. A fixture that cannot be opened
// ends the whole run, as the tests below have nothing to compare without it.
QByteArray fixture()
{
    QFile file(QFINDTESTDATA(u"data/teacher_courses.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture teacher_courses.json");
    return file.readAll();
}

// The list and the curriculum as the service gives them once the new course
// 900 has that many chapters, each with one lesson but the last.
QByteArray listWithNewCourse(int lessons)
{
    // The number goes into total_lessons, the figure the card's lectures button shows:
    // listWithNewCourse(1) leads to "Lectures (1): Optics".
    return R"({"stats":{"total_courses":1,"draft_courses":1},"courses":[{"id":900,"title":"Optics","price":999,"status":"draft",)"
           R"("total_lessons":)" + QByteArray::number(lessons) + "}]}";
}
QByteArray curriculumOfNewCourse(int chapters, int lessons)
{
    // Chapter ids are "4" followed by the position, so 41, 42 and on. Chapter i gets a lesson
    // while i is below the lesson count: (1, 0) is one empty chapter, (1, 1) the same chapter with
    // its lesson. That lesson's id is fixed at 51, and the calls here ask for one at most.
    QByteArray json = R"({"course":{"id":900,"title":"Optics","total_lessons":)" + QByteArray::number(lessons) + R"(,"sections":[)";
    for (int i = 0; i < chapters; ++i)
        json += QByteArray(i > 0 ? "," : "") + R"({"id":4)" + QByteArray::number(i + 1) + R"(,"title":"Lenses","lessons":[)"
                + (i < lessons ? R"({"id":51,"title":"Convex lens","video_url":"https://youtu.be/abcdefghijk"})" : "") + "]}";
    return json + "]}}";
}

// A reply that succeeds but holds no course, which leads to either empty state depending on the
// filters in force.
const QByteArray noCourses = R"({"teacher":{"admin_commission_percentage":20},"stats":{"total_courses":0},"courses":[]})";

QByteArray manyCourses(int count)
{
    // Ids and titles count from 1 while rows count from 0, so course 126 stands in row 125. Rows
    // 0, 3, 6 and on are pending approval, the others published.
    QByteArray json = R"({"courses":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        json += R"({"id":)" + QByteArray::number(i + 1) + R"(,"title":"Course )" + QByteArray::number(i + 1)
                + R"(","price":999,"status":")" + (i % 3 == 0 ? "pending_approval" : "published") + R"("})";
    }
    return json + "]}";
}

// Courses of every status, every other pair with a discount, in a pattern no
// row of cards repeats.
QByteArray mixedCourses(int count)
{
    // The status goes by i % 5 and the discount by (i / 2) % 2, so rows 2, 3, 6 and 7 have one.
    // Together they repeat after 20 courses. Row 2 is a discounted draft, row 3 a discounted
    // rejected course, and rows 1 and 6 are both pending but differ in the discount; the rebinding
    // test relies on these rows.
    static const char *const statuses[] = {"published", "pending_approval", "draft", "rejected", "published"};
    QByteArray json = R"({"courses":[)";
    for (int i = 0; i < count; ++i) {
        json += QByteArray(i > 0 ? "," : "") + R"({"id":)" + QByteArray::number(i + 1) + R"(,"title":"Course )"
                + QByteArray::number(i + 1) + R"(","price":999,"status":")" + statuses[i % 5] + '"'
                + ((i / 2) % 2 ? R"(,"discount_price":499)" : "") + "}";
    }
    return json + "]}";
}

// A teacher frame at "My Courses" above nothing.
struct Harness : TeacherDestination<TeacherCoursesScreen>
{
    // A reference to the test case's fake, which has to outlive the harness.
    FakeService &service;

    explicit Harness(FakeService &fake, int width = 1280, const QByteArray &reply = fixture())
        : service(fake)
    {
        // The reply must be set before the tab is opened, because opening it starts the first
        // load.
        service.onJson("GET", u"/teacher/courses"_s, 200, reply);
        open(TeacherTab::courses, QSize(width, 900));
        // Returns once the screen holds its first reply, so a test that uses the harness starts at
        // loads() == 1 and counts its own loads from there.
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->reply(), 20000);
    }

    QString text(const QString &objectName) const
    {
        // A missing label gives a marker with its name, so the comparison fails with a readable
        // text instead of ending in a null pointer.
        QLabel *label = find<QLabel>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    QStringList texts(QWidget *root, const QString &objectName) const
    {
        // Takes the labels below one widget, so that a name can be read within a single part of
        // the page.
        QStringList out;
        for (QLabel *label : root->findChildren<QLabel *>(objectName))
            out << label->text();
        return out;
    }
    void click(QWidget *target) const { clickShown(target); }
    void click(const QString &objectName) const { click(find<QWidget>(objectName)); }
    SearchField *search() const { return find<SearchField>(u"coursesSearch"_s); }
    void submitSearch(const QString &typed) const
    {
        // Selecting everything first makes the typed text replace an earlier search; Return is
        // what submits it.
        search()->setFocus();
        search()->selectAll();
        QTest::keyClicks(search(), typed);
        QTest::keyClick(search(), Qt::Key_Return);
    }
    QList<CourseCard *> cards() const
    {
        // Gives just the cards that exist: cardAt() for a row not made yet fails the cast and is
        // left out. In a long list the result is therefore far shorter than the grid's count(),
        // and its positions are not rows.
        QList<CourseCard *> shown;
        if (CardGrid *grid = screen()->grid()) {
            for (int i = 0; i < grid->count(); ++i) {
                if (auto *card = qobject_cast<CourseCard *>(grid->cardAt(i)))
                    shown << card;
            }
        }
        return shown;
    }
    // Counts the requests to the list whatever their query, the opening one included.
    int loads() const { return service.count("GET", u"/teacher/courses"_s); }
    QString lastQuery() const
    {
        const QList<RecordedRequest> sent = service.sent(u"/teacher/courses"_s);
        return sent.isEmpty() ? u"<none>"_s : sent.last().query;
    }
    // Waits for the load started by an action to be shown.
    void settled(int loadsBefore) const
    {
        // The new request is waited for first. Asking just for the end of loading could pass
        // before the load had even begun. The caller must therefore read loads() before its
        // action, not after it.
        QTRY_VERIFY_WITH_TIMEOUT(loads() > loadsBefore, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen()->isLoading(), 20000);
    }
};

// Puts a card into nine texts at fixed places that the tests index: 1 is the status, 7 the struck
// full price and 8 the review notice. A part the card lacks gives an empty string there, so an
// absence can be compared like a text.
QStringList cardLine(CourseCard *card)
{
    auto text = [card](const QString &name) {
        auto *label = card->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    };
    // Title and subtitle are read by their accessible names instead of a label's text. Both are
    // used without a check, so a card must always have them.
    auto *title = card->findChild<QWidget *>(u"courseTitle"_s);
    auto *subtitle = card->findChild<QWidget *>(u"courseSubtitle"_s);
    return {text(u"courseLanguage"_s), text(u"courseStatus"_s), title->accessibleName(), subtitle->accessibleName(),
            text(u"courseEnrolled"_s), text(u"courseLessons"_s), text(u"coursePrice"_s), text(u"courseFullPrice"_s),
            card->findChild<QWidget *>(u"courseReviewNotice"_s) ? u"notice"_s : QString()};
}

// What a reader hears for the card's footer buttons, left to right.
QStringList cardButtonNames(CourseCard *card)
{
    // The order of the names here is the expected order in the comparisons, whatever order the
    // buttons were created in.
    QStringList names;
    for (const QString &button : {u"courseEdit"_s, u"courseLectures"_s, u"coursePreview"_s})
        names << Accessibility::read(card->findChild<QWidget *>(button)).name;
    return names;
}

} // namespace

// Drives the real list screen against the fake service: a test sets the replies, opens the page
// through Harness, acts with mouse or keys and then compares the page and the requests recorded.
// The counts of loads assume that every slot and every data row starts with no request recorded.
// Replies can be exchanged while the page is open, and tests do so before the action that is to
// receive the new one.
class TestUiTeacherCourses : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherCourses()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsTheReply()
    {
        Harness h(*service);
        // The list's load has to be the first request the page sends; the token in it is the one
        // given to the constructor.
        const RecordedRequest request = service->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target(), u"/teacher/courses"_s);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer teacher-token"));

        // The last figure, 244, is also the sum of the 148 and 96 enrolments on the first two
        // cards below.
        QCOMPARE(h.texts(h.find<QWidget>(u"courseKpis"_s), u"kpiValue"_s), QStringList({u"4"_s, u"2"_s, u"1"_s, u"244"_s}));
        QCOMPARE(h.text(u"revenueLine"_s),
                 u"Earn ₹800 on every ₹1,000 course enrollment directly to your payout account."_s);
        QCOMPARE(h.text(u"payoutPill"_s), u"Your Payout: 80%"_s);
        QCOMPARE(h.text(u"adminPill"_s), u"Admin Fee: 20%"_s);

        QStringList chips;
        // A chip's object name is "chip_" and its filter value. Label, count and selection are
        // joined into one text, so "All Courses 4 1" is the chip with four courses that is
        // selected, and a trailing 0 means not selected.
        for (const QString &value : {u"all"_s, u"published"_s, u"pending_approval"_s, u"draft"_s}) {
            auto *chip = h.find<StatusChip>(u"chip_"_s + value);
            chips << u"%1 %2 %3"_s.arg(chip->label()).arg(chip->count()).arg(chip->isSelected());
        }
        QCOMPARE(chips, QStringList({u"All Courses 4 1"_s, u"Published (Live) 2 0"_s, u"Under Review 1 0"_s, u"Drafts 1 0"_s}));

        const QList<CourseCard *> cards = h.cards();
        QCOMPARE(cards.size(), 4);
        // With a discount the lower price comes first, ₹1,999, and the full ₹2,999 after it as the
        // struck one. The last, empty entry says there is no review notice.
        QCOMPARE(cardLine(cards[0]), QStringList({u"English"_s, u"Published (Live)"_s,
                                                  u"Class 12 Physics: Mechanics to Modern Physics"_s,
                                                  u"Board and entrance preparation"_s, u"148 Enrolled"_s, u"6 Lessons"_s,
                                                  u"₹1,999"_s, u"₹2,999"_s, QString()}));
        // No language, no subtitle, a discount equal to the price.
        QCOMPARE(cardLine(cards[1]), QStringList({u"Universal"_s, u"Published (Live)"_s, u"JEE Mathematics Crash Course"_s,
                                                  u"Comprehensive academic curriculum and lecture series."_s,
                                                  u"96 Enrolled"_s, u"4 Lessons"_s, u"₹1,999"_s, QString(), QString()}));
        // The review notice belongs to the pending course alone; the rejected one after it has
        // none and shows its status in capitals.
        QCOMPARE(cardLine(cards[2]).at(1), u"Under Review"_s);
        QCOMPARE(cardLine(cards[2]).last(), u"notice"_s);
        QCOMPARE(cardLine(cards[3]).at(1), u"REJECTED"_s);
        QCOMPARE(cardLine(cards[3]).last(), QString());
        // The buttons name their course, so that a list of them tells apart; the tooltips stay short.
        const QString title = u"Class 12 Physics: Mechanics to Modern Physics"_s;
        QCOMPARE(cardButtonNames(cards[0]), QStringList({u"Edit Course Details: "_s + title, u"Lectures (6): "_s + title,
                                                         u"Preview Course Details: "_s + title}));
        QCOMPARE(cards[0]->findChild<QWidget *>(u"courseEdit"_s)->toolTip(), u"Edit Course Details"_s);
        QCOMPARE(cards[0]->findChild<QWidget *>(u"coursePreview"_s)->toolTip(), u"Preview Course Details"_s);
    }

    void revenueSplitOfTheReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        // 82.5 percent of ₹1,000 is ₹825, exact in the sentence. The pills round each share by
        // itself and a half goes up, so 82.5 becomes 83 and 17.5 becomes 18.
        QTest::newRow("a half") << QByteArray(R"({"teacher":{"teacher_payout_percentage":82.5,"admin_commission_percentage":17.5}})")
                                << QStringList({u"Earn ₹825"_s, u"Your Payout: 83%"_s, u"Admin Fee: 18%"_s});
        // Without a teacher object the page falls back on a split of 80 to 20.
        QTest::newRow("no teacher object") << QByteArray(R"({"courses":[]})")
                                           << QStringList({u"Earn ₹800"_s, u"Your Payout: 80%"_s, u"Admin Fee: 20%"_s});
    }

    void revenueSplitOfTheReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        Harness h(*service, 1280, reply);
        // The blank after the amount makes the match end with the number, so "₹825" does not also
        // accept "₹8250".
        QVERIFY(h.text(u"revenueLine"_s).startsWith(shown[0] + u' '));
        QCOMPARE(h.text(u"payoutPill"_s), shown[1]);
        QCOMPARE(h.text(u"adminPill"_s), shown[2]);
    }

    // Each action starts one load with the filters of that moment.
    void filtersTravelAsQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("query");
        QTest::newRow("a chip") << QString() << false << u"draft"_s << u"status=draft"_s;
        QTest::newRow("a search, trimmed") << u"  physics "_s << true << QString() << u"search=physics"_s;
        // Blanks are trimmed away and the parameter is dropped, yet submitting them still starts a
        // load.
        QTest::newRow("blanks only") << u"   "_s << true << QString() << QString();
        // Text that was typed but not submitted goes along with the chip's load, and search stands
        // before status in the query.
        QTest::newRow("typed, then a chip") << u"calc"_s << false << u"pending_approval"_s
                                            << u"search=calc&status=pending_approval"_s;
        QTest::newRow("search and chip") << u"lab"_s << true << u"published"_s << u"search=lab&status=published"_s;
    }

    void filtersTravelAsQuery()
    {
        QFETCH(QString, typed);
        QFETCH(bool, submit);
        QFETCH(QString, chip);
        QFETCH(QString, query);
        Harness h(*service);
        // Read before any action, as settled() waits for the count to pass it.
        int before = h.loads();
        if (!typed.isEmpty()) {
            h.search()->setFocus();
            QTest::keyClicks(h.search(), typed);
            if (submit) {
                QTest::keyClick(h.search(), Qt::Key_Return);
                h.settled(before);
                // Read again after the search's own load. With the old count, the wait after the
                // chip would be met by the search's request, and the last query could still be the
                // earlier one.
                before = h.loads();
            }
        }
        if (!chip.isEmpty()) {
            h.click(u"chip_"_s + chip);
            h.settled(before);
            // The status chips exclude one another: choosing one takes the selection from "All".
            QVERIFY(h.find<StatusChip>(u"chip_"_s + chip)->isSelected());
            QVERIFY(!h.find<StatusChip>(u"chip_all"_s)->isSelected());
        }
        QCOMPARE(h.lastQuery(), query);
    }

    void selectedChipAndTypingSendNothing()
    {
        Harness h(*service);
        // This chip is selected from the start, so the click changes no filter and must not send a
        // request.
        h.click(u"chip_all"_s);
        h.search()->setFocus();
        QTest::keyClicks(h.search(), u"phys"_s);
        // Gives a request sent by mistake the time to arrive; a count taken at once would pass
        // without proving anything.
        QVERIFY(settle());
        QCOMPARE(h.loads(), 1);
        // Typing alone does not show the clear button; a submitted search does.
        QVERIFY(!h.search()->clearAction()->isVisible());
        QTest::keyClick(h.search(), Qt::Key_Return);
        // The opening load is number 1, the submitted search makes the second and the clear action
        // the third.
        h.settled(1);
        QVERIFY(h.search()->clearAction()->isVisible());
        // Clearing by the action loads at once, without a further Return, and the query goes back
        // to empty.
        h.search()->clearAction()->trigger();
        h.settled(2);
        QCOMPARE(h.search()->text(), QString());
        QCOMPARE(h.lastQuery(), QString());
    }

    void emptyStates()
    {
        Harness h(*service, 1280, noCourses);
        // With no filter in force, an empty list means the teacher has no courses; the other empty
        // state is for filters that match none.
        QVERIFY(h.find<QWidget>(u"coursesNone"_s));
        QVERIFY(Hostile::seenTexts(h.screen()).contains(u"No Courses Yet"_s));
        QVERIFY(!h.find<QWidget>(u"coursesNoMatch"_s));

        // A search of blanks sends no search, but the list counts as filtered.
        h.submitSearch(u"  "_s);
        h.settled(1);
        QCOMPARE(h.lastQuery(), QString());
        QVERIFY(h.find<QWidget>(u"coursesNoMatch"_s));
        QVERIFY(Hostile::seenTexts(h.screen()).contains(u"No Matching Courses"_s));

        h.click(u"chip_draft"_s);
        h.settled(2);
        // The blanks of the earlier search stay out of this query too.
        QCOMPARE(h.lastQuery(), u"status=draft"_s);
        // One click resets both filters and starts a single load; with nothing filtered, the same
        // empty reply shows the first empty state again.
        h.click(u"resetFilters"_s);
        h.settled(3);
        QCOMPARE(h.lastQuery(), QString());
        QCOMPARE(h.search()->text(), QString());
        QCOMPARE(h.screen()->statusFilter(), u"all"_s);
        QVERIFY(h.find<StatusChip>(u"chip_all"_s)->isSelected());
        QVERIFY(h.find<QWidget>(u"coursesNone"_s));

        // "Create Your First Course" opens the form as the header's button does.
        h.click(u"createFirstCourse"_s);
        QTRY_VERIFY(qobject_cast<TeacherCourseCreateScreen *>(h.stack.top()));
    }

    void earlierReplyStaysWhileReloading()
    {
        Harness h(*service);
        StubReply late = StubReply::json(200, noCourses);
        // The fake records a request with a held reply but answers it only on release(), so the
        // page can be looked at in the middle of a load.
        late.held = true;
        service->on("GET", u"/teacher/courses"_s, late);
        h.click(u"chip_published"_s);
        QTRY_VERIFY(h.loads() == 2);
        // The request must be waiting at the fake before the checks below mean "during the reload"
        // and before release() has something to let go.
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/courses"_s), 1);
        QVERIFY(h.screen()->isLoading());
        // The old cards and figures stay until the reply arrives, the chip moves at once.
        QVERIFY(h.find<QAbstractScrollArea>(u"coursesGrid"_s)->isVisible());
        QWidget *spinner = h.find<QWidget>(u"coursesLoading"_s);
        // The spinner may be missing or merely hidden; either will do while an earlier reply is on
        // show.
        QVERIFY(!spinner || !spinner->isVisible());
        QCOMPARE(h.cards().size(), 4);
        QVERIFY(h.find<StatusChip>(u"chip_published"_s)->isSelected());
        QCOMPARE(service->release("GET", u"/teacher/courses"_s), 1);
        QTRY_VERIFY(!h.screen()->isLoading());
        // The late reply has no courses and a chip is selected, so the state for unmatched filters
        // appears.
        QVERIFY(h.find<QWidget>(u"coursesNoMatch"_s));
    }

    void newerLoadWins()
    {
        Harness h(*service);
        StubReply slow = StubReply::json(200, noCourses);
        slow.held = true;
        service->on("GET", u"/teacher/courses"_s, slow);
        h.click(u"chip_draft"_s);
        QTRY_COMPARE(h.loads(), 2);
        // The first request has to be held before the reply is exchanged. Otherwise it could still
        // pick up the fixture set below, and there would be no older answer left to come late.
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/courses"_s), 1);
        service->onJson("GET", u"/teacher/courses"_s, 200, fixture());
        h.click(u"chip_all"_s);
        QTRY_COMPARE(h.loads(), 3);
        QTRY_VERIFY(!h.screen()->isLoading());
        QCOMPARE(h.cards().size(), 4);
        // Lets the older, empty answer go after the newer one is on show; if it were accepted, the
        // four cards would vanish.
        QCOMPARE(service->release("GET", u"/teacher/courses"_s), 1);
        QVERIFY(settle());
        // The slow answer to the older load came last and changed nothing.
        QCOMPARE(h.cards().size(), 4);
        QVERIFY(h.find<StatusChip>(u"chip_all"_s)->isSelected());
    }

    void failureAndTryAgain()
    {
        // Harness cannot be used here, since its constructor waits for a reply and this first load
        // gives none. The failure is set before the page opens.
        service->onJson("GET", u"/teacher/courses"_s, 500, R"({"message":"Teacher profile not found"})");
        TeacherDestination<TeacherCoursesScreen> page;
        page.open(TeacherTab::courses, QSize(1000, 800));
        TeacherCoursesScreen *screen = page.screen();
        QTRY_VERIFY(screen->findChild<QWidget *>(u"coursesError"_s));
        // The service's own message is shown after the page's prefix.
        QCOMPARE(screen->findChild<QLabel *>(u"coursesErrorText"_s)->text(), u"Failed to load courses: Teacher profile not found"_s);
        QAbstractScrollArea *grid = screen->findChild<QAbstractScrollArea *>(u"coursesGrid"_s);
        // After a failed first load the grid may not exist at all, so both a missing and a hidden
        // one are accepted.
        QVERIFY(!grid || !grid->isVisible());

        // The good reply is in place before the button is pressed, because the retry sends its
        // request by itself.
        service->onJson("GET", u"/teacher/courses"_s, 200, fixture());
        auto *retry = screen->findChild<QAbstractButton *>(u"coursesRetry"_s);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY(screen->reply());
        QTRY_VERIFY(screen->findChild<QAbstractScrollArea *>(u"coursesGrid"_s)->isVisible());
        QCOMPARE(screen->reply()->courses.size(), 4);
    }

    void failureAfterAReplyDropsIt()
    {
        Harness h(*service);
        // An empty body brings no message, so the page falls back on a general sentence with the
        // status code.
        service->onJson("GET", u"/teacher/courses"_s, 500, QByteArray());
        h.click(u"chip_draft"_s);
        QTRY_VERIFY(h.find<QWidget>(u"coursesError"_s) && h.find<QWidget>(u"coursesError"_s)->isVisible());
        QCOMPARE(h.text(u"coursesErrorText"_s), u"Failed to load courses: Something went wrong (HTTP 500). Please try again."_s);
        // A failure discards the four courses shown before, unlike a reload still running, which
        // keeps them.
        QVERIFY(!h.screen()->reply());
        // The filters keep their values; the next load starts from the spinner.
        service->onJson("GET", u"/teacher/courses"_s, 200, fixture());
        StubReply late = StubReply::json(200, fixture());
        late.held = true;
        service->on("GET", u"/teacher/courses"_s, late);
        h.click(u"coursesRetry"_s);
        // No earlier reply is left to show, so this load has the spinner that an ordinary reload
        // does without.
        QTRY_VERIFY(h.find<QWidget>(u"coursesLoading"_s)->isVisible());
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/courses"_s), 1);
        QCOMPARE(service->release("GET", u"/teacher/courses"_s), 1);
        QTRY_VERIFY(h.screen()->reply());
        // The retry sends the draft filter chosen before the failure.
        QCOMPARE(h.lastQuery(), u"status=draft"_s);
    }

    // The curriculum editor reloads the list on any return, the preview never.
    void cardActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("curriculum");
        QTest::newRow("lectures") << u"courseLectures"_s << true;
        // Editing leads to the curriculum editor as well, not to the form that creates a course.
        QTest::newRow("edit") << u"courseEdit"_s << true;
        QTest::newRow("preview") << u"coursePreview"_s << false;
    }

    void cardActions()
    {
        QFETCH(QString, action);
        QFETCH(bool, curriculum);
        // Both addresses are prepared for every row, as the action decides which of the two
        // screens opens and loads.
        service->onJson("GET", u"/courses/301"_s, 200, R"({"course":{"id":301,"title":"Class 12 Physics"}})");
        service->onJson("GET", u"/teacher/courses/301/curriculum"_s, 200, R"({"course":{"id":301,"title":"Class 12 Physics"}})");
        Harness h(*service);
        h.click(h.cards().first()->findChild<QWidget *>(action));
        QTRY_COMPARE(h.stack.depth(), 2);
        if (curriculum)
            QVERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(h.stack.top()));
        else
            QVERIFY(qobject_cast<PublicCourseDetailScreen *>(h.stack.top()));
        h.stack.pop();
        QTRY_COMPARE(h.stack.depth(), 1);
        // A load that must come is waited for. One that must not come needs settle() before the
        // count, or the check would pass too early.
        if (curriculum) {
            QTRY_COMPARE(h.loads(), 2);
        } else {
            QVERIFY(settle());
            QCOMPARE(h.loads(), 1);
        }
    }

    // Back from a course's curriculum (and on F5) the list loads again,
    // filled into the page shown: the focus stays on the button used, on
    // the card of the same course, and the courses in view stay in view.
    void aReloadKeepsTheFocusAndThePlace_data()
    {
        QTest::addColumn<bool>("curriculum");
        QTest::newRow("back from the curriculum") << true;
        QTest::newRow("F5") << false;
    }

    void aReloadKeepsTheFocusAndThePlace()
    {
        QFETCH(bool, curriculum);
        // Course 126 is the one whose edit button gets the focus; its curriculum has to answer for
        // the row that opens the editor.
        service->onJson("GET", u"/teacher/courses/126/curriculum"_s, 200, R"({"course":{"id":126,"title":"Course 126"}})");
        Harness h(*service, 1280, manyCourses(400));
        // Keyboard focus needs an active window, and hasFocus() below depends on it.
        h.stack.activateWindow();
        CardGrid *grid = h.screen()->grid();
        QVERIFY(grid);
        QScrollBar *bar = grid->verticalScrollBar();
        // cardRect() is measured from the visible area, so adding the card's top and 30 leaves it
        // 30 pixels above the edge. With the bar at 0 and the top at 500, the bar goes to 530 and
        // the top to -30.
        bar->setValue(bar->value() + grid->cardRect(124).top() + 30);
        QCOMPARE(grid->cardRect(124).top(), -30);
        // Course 126 is in row 125. At this width the grid has two columns, so it stands beside
        // row 124 and is in view with it.
        QWidget *edit = grid->cardAt(grid->indexOfKey(u"126"_s))->findChild<QWidget *>(u"courseEdit"_s);
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        if (curriculum) {
            // Space presses the focused button, so the editor opens by keyboard and the focus is
            // not moved by a mouse click first.
            QTest::keyClick(edit, Qt::Key_Space);
            QTRY_VERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(h.stack.top()));
            h.stack.pop();
        } else {
            QTest::keyClick(edit, Qt::Key_F5);
        }
        QTRY_COMPARE(h.loads(), 2);
        QTRY_VERIFY(!h.screen()->isLoading());
        QVERIFY(settle());
        // Grid and row are looked up afresh by key, since the check is about course 125 and not
        // about the objects that showed it before the reload.
        grid = h.screen()->grid();
        QCOMPARE(grid->cardRect(grid->indexOfKey(u"125"_s)).top(), -30);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), u"courseEdit"_s);
        // Goes from the focused widget to its card and on to the course, because a button of the
        // right name on another course's card would satisfy the line above.
        QCOMPARE(qobject_cast<CourseCard *>(grid->cardAt(grid->cardIndexOf(now)))->course().id, u"126"_s);
    }

    // Only a form that reports a save reloads the list.
    void createCourseForm_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<int>("loads");
        // The expected loads include the opening one: 2 means one reload, 1 means none.
        QTest::newRow("saved") << QVariant(true) << 2;
        QTest::newRow("not saved") << QVariant(false) << 1;
        QTest::newRow("back") << QVariant() << 1;
    }

    void createCourseForm()
    {
        QFETCH(QVariant, result);
        QFETCH(int, loads);
        service->onJson("GET", u"/mediums"_s, 200, R"({"mediums":[]})");
        service->onJson("GET", u"/learning-nodes"_s, 200, R"({"nodes":[]})");
        Harness h(*service);
        h.click(h.screen()->findChild<TeacherCoursesViews::Header *>()->createButton());
        QTRY_VERIFY(qobject_cast<TeacherCourseCreateScreen *>(h.stack.top()));
        QVERIFY(!static_cast<TeacherCourseCreateScreen *>(h.stack.top())->isEdit());
        // An invalid variant stands for leaving without any result and is passed on as nullopt,
        // which differs from a form that reports false.
        h.stack.pop(result.isValid() ? NavigationStack::Result(result) : std::nullopt);
        // Needed for the rows that expect 1: that count is already reached on arrival, so a reload
        // by mistake must first get the time to show.
        QVERIFY(settle());
        QTRY_COMPARE(h.loads(), loads);
    }

    // A new course goes on to its curriculum editor; the list loads again once
    // the teacher is back on it, not before, and counts the lesson added.
    void newCourseCountsTheLessonsAddedInItsEditor()
    {
        service->onJson("GET", u"/mediums"_s, 200, R"({"mediums":[{"id":1,"name":"English"}]})");
        service->onJson("GET", u"/learning-nodes"_s, 200, R"({"nodes":[]})");
        service->onJson("POST", u"/teacher/courses"_s, 200, R"({"course":{"id":900,"title":"Optics","status":"draft"}})");
        // The course starts without chapters. This reply is exchanged before each later step, so
        // that the editor's next load shows what the step is meant to have added.
        service->onJson("GET", u"/teacher/courses/900/curriculum"_s, 200, curriculumOfNewCourse(0, 0));
        // The answers to both additions hold just a message, so the new chapter and lesson can
        // reach the page through the next load of the curriculum alone.
        service->onJson("POST", u"/teacher/courses/900/sections"_s, 200, R"({"message":"Chapter added."})");
        service->onJson("POST", u"/teacher/courses/900/lessons"_s, 200, R"({"message":"Lesson added."})");
        Harness h(*service);
        h.click(h.screen()->findChild<TeacherCoursesViews::Header *>()->createButton());
        QTRY_VERIFY(qobject_cast<TeacherCourseCreateScreen *>(h.stack.top()));
        auto *form = static_cast<TeacherCourseCreateScreen *>(h.stack.top());
        // The form has to finish its own loading before it is typed into.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), 20000);
        QTest::keyClicks(form->findChild<QLineEdit *>(u"courseTitle"_s), u"Optics"_s);
        QTest::keyClicks(form->findChild<QLineEdit *>(u"coursePrice"_s), u"999"_s);
        const int before = h.loads();
        // Set before saving, although the list must not ask for it yet; the comparison with
        // before, further down, proves that it does not.
        service->onJson("GET", u"/teacher/courses"_s, 200, listWithNewCourse(0));
        h.click(form->findChild<QWidget *>(u"courseSave"_s));
        QTRY_VERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(h.stack.top()));
        auto *editor = static_cast<TeacherCourseCurriculumScreen *>(h.stack.top());
        // Being loaded is not enough, since the editor can be busy in that phase; the test goes on
        // when both are settled.
        const auto loaded = [editor] { return editor->view()->phase() == AsyncViewBase::Phase::loaded && !editor->view()->isBusy(); };
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);

        service->onJson("GET", u"/teacher/courses/900/curriculum"_s, 200, curriculumOfNewCourse(1, 0));
        h.click(editor->findChild<QWidget *>(u"addChapter"_s));
        CurriculumDialogs::ChapterDialog *chapter = nullptr;
        // The assignment inside the condition is intended: it is tried again until the dialog
        // exists and leaves the pointer for the lines below.
        QTRY_VERIFY((chapter = editor->findChild<CurriculumDialogs::ChapterDialog *>()));
        QTest::keyClicks(chapter->titleInput(), u"Lenses"_s);
        h.click(chapter->primaryButton());
        QTRY_VERIFY(!editor->findChild<CurriculumDialogs::ChapterDialog *>());
        // The dialog closing does not yet mean the chapter is on the page, so the card and a
        // finished load are awaited before its button is used.
        QTRY_VERIFY(editor->findChild<QWidget *>(u"chapterCard"_s) && loaded());

        service->onJson("GET", u"/teacher/courses/900/curriculum"_s, 200, curriculumOfNewCourse(1, 1));
        // The list's reply now counts one lesson, but the page can show it only if it loads again
        // after this point.
        service->onJson("GET", u"/teacher/courses"_s, 200, listWithNewCourse(1));
        // The button is searched for within the chapter's card, which ties the lesson to that
        // chapter.
        h.click(editor->findChild<QWidget *>(u"chapterCard"_s)->findChild<QWidget *>(u"addLesson"_s));
        CurriculumDialogs::LessonDialog *lesson = nullptr;
        QTRY_VERIFY((lesson = editor->findChild<CurriculumDialogs::LessonDialog *>()));
        QTest::keyClicks(lesson->titleInput(), u"Convex lens"_s);
        QTest::keyClicks(lesson->addressInput(), u"https://youtu.be/abcdefghijk"_s);
        h.click(lesson->primaryButton());
        QTRY_VERIFY(!editor->findChild<CurriculumDialogs::LessonDialog *>());
        QVERIFY(settle());
        // Saving the course and adding to it have sent no load of the list while the editor is on
        // top.
        QCOMPARE(h.loads(), before);

        h.click(editor->findChild<BackButton *>());
        // One step back ends at the frame itself and not at the form, so the editor has taken the
        // form's place on the way.
        QTRY_COMPARE(h.stack.top(), static_cast<QWidget *>(h.frame.data()));
        h.settled(before);
        QVERIFY(settle());
        // Exactly one load for the whole trip; a second would mean that both the save and the
        // return reload the list.
        QCOMPARE(h.loads(), before + 1);
        QCOMPARE(h.cards().size(), 1);
        // The 1 comes from total_lessons of the reloaded list and shows that the lesson added in
        // the editor is counted.
        QCOMPARE(h.cards().first()->findChild<QAbstractButton *>(u"courseLectures"_s)->accessibleName(), u"Lectures (1): Optics"_s);
    }

    void exploreCatalogOnlyTells()
    {
        Harness h(*service);
        h.click(h.screen()->findChild<TeacherCoursesViews::Header *>()->exploreButton());
        // The bar is looked for on the navigation stack as a whole, as it does not belong to the
        // list page.
        MessageBar *bar = MessageBar::containing(&h.stack);
        QCOMPARE(bar->text(), u"Exploring courses catalog..."_s);
        QCOMPARE(bar->duration(), std::chrono::milliseconds(1000));
        // No screen is opened and nothing is loaded; the message is all the button does here.
        QCOMPARE(h.stack.depth(), 1);
        QCOMPARE(h.loads(), 1);
    }

    void refreshKeyReloads()
    {
        Harness h(*service);
        auto *scroll = h.find<QAbstractScrollArea>(u"coursesGrid"_s);
        StubReply late = StubReply::json(200, noCourses);
        late.held = true;
        service->on("GET", u"/teacher/courses"_s, late);
        h.stack.activateWindow();
        // The key is sent to the grid, so the shortcut has to work while the focus is inside the
        // page's scroll area.
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
        QTRY_COMPARE(h.loads(), 2);
        // The cards stay while the reload runs, then the new reply shows.
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/courses"_s), 1);
        QVERIFY(h.screen()->isLoading());
        QCOMPARE(h.cards().size(), 4);
        QCOMPARE(service->release("GET", u"/teacher/courses"_s), 1);
        QTRY_VERIFY(!h.screen()->isLoading());
        // No filter is set, so the empty reply shows the state for a teacher without courses.
        QVERIFY(h.find<QWidget>(u"coursesNone"_s));
    }

    void searchKeepsItsTextAndFocusAcrossTheReply()
    {
        Harness h(*service);
        h.stack.activateWindow();
        h.submitSearch(u"optics"_s);
        QTRY_COMPARE(h.loads(), 2);
        QTRY_VERIFY(!h.screen()->isLoading());
        // The reply rebuilds or refills the page around the field; neither the words nor the focus
        // may be lost, so that the teacher can go on typing.
        QCOMPARE(h.search()->text(), u"optics"_s);
        QVERIFY(h.search()->hasFocus());
    }

    void layoutFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("headerRow");
        QTest::addColumn<int>("columns");
        // The header stays a row at 1600 and 1280 while the columns go from 3 to 2; at 420 both
        // fold, to a stacked header and one column.
        QTest::newRow("wide") << 1600 << true << 3;
        QTest::newRow("desktop") << 1280 << true << 2;
        QTest::newRow("narrow") << 420 << false << 1;
    }

    void layoutFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, headerRow);
        QFETCH(int, columns);
        Harness h(*service, width);
        // Waits instead of comparing at once, because the layout may take its final form some
        // events after the page opens.
        QTRY_COMPARE(h.screen()->findChild<TeacherCoursesViews::Header *>()->isRow(), headerRow);
        QTRY_COMPARE(h.screen()->grid()->columns(), columns);
        // The cards of a row line up.
        const QList<CourseCard *> cards = h.cards();
        // With one column the second card lies below the first, so their tops can be compared only
        // from two columns up.
        if (columns > 1 && cards.size() >= 2)
            QCOMPARE(cards[0]->geometry().top(), cards[1]->geometry().top());
    }

    // Five thousand courses: only the rows in view are made, at once, and
    // the last card is made when it is scrolled to.
    void longListMakesRowsAsTheyShow()
    {
        const QByteArray reply = manyCourses(5000);
        Harness h(*service, 1280, reply);
        CardGrid *grid = h.screen()->grid();
        QCOMPARE(grid->count(), 5000);
        // Of 5000 courses fewer than 40 have a card; the message prints the real number when the
        // limit is passed.
        QVERIFY2(grid->madeCount() < 40, qPrintable(QString::number(grid->madeCount())));
        // The grid is the page's scroll.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // Row 4999 is the last, counted from 0. Its card comes some events after the jump and is
        // therefore waited for.
        QTRY_VERIFY(grid->cardAt(4999));
        // Jumping to the end must not make the cards passed over: the total stays below 80, about
        // two views' worth at the limit used above.
        QVERIFY(grid->madeCount() < 80);
        auto *last = qobject_cast<CourseCard *>(grid->cardAt(4999));
        QCOMPARE(last->course().title, u"Course 5000"_s);
        // Made for a course at the top, the card's buttons now name its own.
        QCOMPARE(cardButtonNames(last).first(), u"Edit Course Details: Course 5000"_s);
        QCOMPARE(cardButtonNames(last).last(), u"Preview Course Details: Course 5000"_s);
    }

    // The grid is told each course's kind, so that it gives a card leaving
    // the view a course of the kind it showed. Scrolled page by page, a card
    // given another course of its kind keeps its status pill (a draft's for a
    // rejected one's too), its review notice and its struck price, their
    // words set anew: nothing is made or deleted.
    void longListRebindsCardsWithinTheirKind()
    {
        Harness h(*service, 1280, mixedCourses(600));
        CardGrid *grid = h.screen()->grid();
        const QAbstractItemModel *model = grid->model();
        // Asks the model for the kind just as a view would, by row and role, and not the card
        // class.
        const auto kindAt = [model](int row) { return model->data(model->index(row, 0), CardListModel::KindRole); };
        QVERIFY(kindAt(0).isValid());
        // Rows 2 and 3 are a draft and a rejected course, both discounted, and share one kind.
        QCOMPARE(kindAt(2), kindAt(3));
        // Rows 0 and 1 differ in status alone, published against pending, and neither has a
        // discount.
        QCOMPARE_NE(kindAt(0), kindAt(1));
        QCOMPARE_NE(kindAt(0), kindAt(2));
        // Both rows are pending; only row 6 has a discount, since 6 / 2 is odd and 1 / 2 is 0, so
        // the struck price alone makes another kind.
        QCOMPARE_NE(kindAt(1), kindAt(6));
        QScrollBar *bar = grid->verticalScrollBar();
        struct Parts
        {
            // QPointer turns null when its widget is deleted. A part that was deleted and made
            // anew is thus noticed even if the new one gets the same address.
            QPointer<QWidget> card, pill, notice, struck;
            QString id;
            int kind;
        };
        const auto partsOf = [](CourseCard *card) {
            return Parts{card, card->findChild<QWidget *>(u"coursePill"_s), card->findChild<QWidget *>(u"courseReviewNotice"_s),
                         card->findChild<QWidget *>(u"courseFullPrice"_s), card->course().id,
                         CourseCard::kindOf(card->course())};
        };
        // Remembers for each card what it last showed and which parts it had, keyed by the card's
        // address.
        QHash<QWidget *, Parts> seen;
        int sameKind = 0;
        for (int step = 0; step < 40; ++step) {
            // Moves on one view at a time, so that cards leaving at one edge are wanted at the
            // other; the events are then run to let the grid hand them over.
            bar->setValue(step * bar->pageStep());
            QCoreApplication::processEvents();
            for (CourseCard *card : h.cards()) {
                const Parts now = partsOf(card);
                const Course &course = card->course();
                const QStringList line = cardLine(card);
                // Repeats the page's rule for the status words: two statuses have a phrase and the
                // rest are put in capitals, so a draft reads "DRAFT".
                const QString status = course.status == u"published"_s ? u"Published (Live)"_s
                                       : course.status == u"pending_approval"_s ? u"Under Review"_s
                                                                               : course.status.toUpper();
                QCOMPARE(line.at(1), status);
                // The struck price is the full ₹999 and appears just with a discount; a card
                // carrying over the former course's price would fail here.
                QCOMPARE(line.at(7), course.discountPrice ? u"\u20b9999"_s : QString());
                QCOMPARE(line.at(8), course.status == u"pending_approval"_s ? u"notice"_s : QString());
                const auto before = seen.constFind(card);
                // Three conditions make a rebound card: it was seen before, the card seen then
                // still exists and has not merely left its address to another, and it now shows a
                // different course.
                if (before != seen.constEnd() && before->card && before->id != now.id) {
                    if (before->kind == now.kind) {
                        ++sameKind;
                        // The same object must still be there. A part the kind does not have is
                        // null both times, so its absence has to last as well.
                        QCOMPARE(now.pill.data(), before->pill.data());
                        QCOMPARE(now.notice.data(), before->notice.data());
                        QCOMPARE(now.struck.data(), before->struck.data());
                    }
                }
                seen.insert(card, now);
            }
        }
        // Guards the loop itself: if no card had been given a course of its own kind, the
        // comparisons inside would never have run.
        QVERIFY(sameKind > 0);
    }

    void chipsForAssistiveTechnology()
    {
        Harness h(*service);
        auto *chip = h.find<StatusChip>(u"chip_pending_approval"_s);
        const Accessibility::Reading reading = Accessibility::read(chip);
        QCOMPARE(reading.name, u"Under Review"_s);
        QCOMPARE(reading.description, u"1 courses"_s);
        // Uses the action a screen reader would trigger instead of a mouse click; it has to be
        // offered and to lead to the same load and selection.
        const Accessibility::Outcome pressed = Accessibility::perform(chip, QAccessibleActionInterface::toggleAction());
        QVERIFY(pressed.offered);
        h.settled(1);
        QCOMPARE(h.lastQuery(), u"status=pending_approval"_s);
        QVERIFY(chip->isSelected());
        // The grid and the search field carry names of their own, since neither has a visible
        // label that a reader could announce for it.
        QCOMPARE(h.find<QWidget>(u"coursesGrid"_s)->accessibleName(), u"Courses"_s);
        QCOMPARE(h.search()->accessibleName(), u"Search courses by title, subtitle, or subject..."_s);
    }
};

QTEST_MAIN(TestUiTeacherCourses)
#include "test_ui_teacher_courses.moc"
