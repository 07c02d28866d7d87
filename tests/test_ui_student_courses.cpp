// The enrolled-courses page in its frame, on the fake service: the card's
// figures, the grid's columns by its own width, the empty page and where
// each button leads.

#include "scoped_sign_in.h"
#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "card_parts.h"
#include "screens/student/student_courses_rules.h"
#include "screens/student/student_courses_screen.h"
#include "screens/student/student_tests_views.h"
#include "student_destination_harness.h"
#include "utils/json_tree.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/limited_text.h"
#include "widgets/network_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Drives the enrolled-courses page against a fake HTTP service and checks what a student sees and
// can reach. A canned reply, with one course under way, one finished and one past 1.0 with no
// lessons, is registered for GET /student/courses; the harness then opens the page in its frame
// and waits for the load, and tests find labels and buttons by object name or accessible name. The
// reply has to be registered before the page opens. The rounding, column and height rules are
// checked straight on CoursesRules without a window, and the re-binding and failed-load tests
// build their widgets without the harness.
QByteArray coursesReply()
{
    return R"({"courses":[
        {"id":7,"title":"Organic Chemistry","teacher_name":"Dr. Rao","language":"Hindi","total_lessons":8,"progress":0.125},
        {"id":8,"title":"Physics","teacher_name":"Ms. Iyer","total_lessons":12,"progress":1},
        {"id":9,"title":"Maths","teacher_name":"Mr. Sen","total_lessons":0,"progress":1.2}
    ]})";
}

// Stands for one visit to the page. The stack has depth 1 while just the frame is on it, so a test
// sees that a player or doubt form was pushed when the depth becomes 2.
struct Harness : StudentDestination<StudentCoursesScreen>
{
    // The height stays at 1400 whatever the width, so width alone decides the columns in the tests
    // that vary it. The wait at the end lets a test read the cards straight away.
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = coursesReply())
    {
        service.onJson("GET", u"/student/courses"_s, 200, reply);
        open(StudentTab::courses, QSize(width, 1400));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
    }

    QList<EnrolledCourseCard *> cards() const { return screen()->findChildren<EnrolledCourseCard *>(); }
    // A text may stand in a plain QLabel or in a LimitedText, so both are tried under the same
    // object name. When neither exists the marker returned names the missing widget in the failed
    // comparison, where a null pointer would crash the run.
    static QString text(QWidget *in, const QString &name)
    {
        if (auto *label = in->findChild<QLabel *>(name))
            return label->text();
        if (auto *limited = in->findChild<LimitedText *>(name))
            return limited->text();
        return u"<missing %1>"_s.arg(name);
    }
    // Matches the whole accessible name and returns the first hit in child order. Names such as
    // "Message Teacher / Ask Doubt" are the same on several cards, so pass the card to search in
    // and not the screen.
    static QAbstractButton *button(QWidget *in, const QString &accessibleName)
    {
        for (QAbstractButton *button : in->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == accessibleName)
                return button;
        }
        return nullptr;
    }
};

} // namespace

// Qt Test runs a slot once for each row of the function that bears its name plus _data. The fake
// service comes from the base class, and a test may register its own reply there before it opens a
// screen.
class TestUiStudentCourses : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentCourses()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void figures_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("bar");
        QTest::addColumn<QString>("watched");
        QTest::addColumn<bool>("completed");
        // 0.125 is 12.5 percent, which rounds up to 13, and 0.125 of 8 lessons is exactly 1
        // lecture.
        QTest::newRow("an eighth") << 0.125 << 8 << 13 << 0.125 << u"1 of 8 lectures watched"_s << false;
        // Both figures land on a half here: 0.5 percent and 0.5 of a lecture each become 1.
        // Rounding down in either place would fail this row.
        QTest::newRow("half rounds up") << 0.005 << 100 << 1 << 0.005 << u"1 of 100 lectures watched"_s << false;
        QTest::newRow("nothing") << 0.0 << 12 << 0 << 0.0 << u"0 of 12 lectures watched"_s << false;
        QTest::newRow("done") << 1.0 << 12 << 100 << 1.0 << u"12 of 12 lectures watched"_s << true;
        // Just the bar is held at 1.0. The percentage and the lecture count follow the raw value,
        // so 1.2 of 10 lessons reads 12 of 10.
        QTest::newRow("above one") << 1.2 << 10 << 120 << 1.0 << u"12 of 10 lectures watched"_s << true;
        QTest::newRow("no lessons") << 0.5 << 0 << 50 << 0.5 << u"0 of 0 lectures watched"_s << false;
        // A half below zero rounds away from zero, so -0.5 percent gives -1, while the bar stops
        // at 0.
        QTest::newRow("negative") << -0.005 << 0 << -1 << 0.0 << u"0 of 0 lectures watched"_s << false;
    }
    void figures()
    {
        QFETCH(double, progress);
        QFETCH(int, lessons);
        QFETCH(int, percent);
        QFETCH(double, bar);
        QFETCH(QString, watched);
        QFETCH(bool, completed);
        QCOMPARE(CoursesRules::percentage(progress), percent);
        QCOMPARE(CoursesRules::barFraction(progress), bar);
        QCOMPARE(CoursesRules::watchedLine(lessons, progress), watched);
        QCOMPARE(CoursesRules::completed(progress), completed);
    }

    void sizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // Both breakpoints belong to the wider side: 1050 already has three columns and 680
        // already has two, and one pixel less drops a column.
        QTest::newRow("wide") << 1050 << 3;
        QTest::newRow("just under wide") << 1049 << 2;
        QTest::newRow("medium") << 680 << 2;
        QTest::newRow("narrow") << 679 << 1;
    }
    void sizes()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(CoursesRules::columnsFor(width), columns);
    }

    void cardHeightFollowsTextScale()
    {
        // 475 is the floor: a text scale below 1.0 does not shrink the card. Above it the height
        // grows, but not in proportion: 40 pixels by 1.5 and 45 more by 2.5.
        QCOMPARE(CoursesRules::cardHeight(1.0), 475);
        QCOMPARE(CoursesRules::cardHeight(0.8), 475);
        QCOMPARE(CoursesRules::cardHeight(1.5), 515);
        QCOMPARE(CoursesRules::cardHeight(2.5), 560);
    }

    void cardsShowTheirCourses()
    {
        Harness h(*service);
        const QList<EnrolledCourseCard *> cards = h.cards();
        QCOMPARE(cards.size(), 3);
        EnrolledCourseCard *first = cards[0];
        QCOMPARE(Harness::text(first, u"courseTitle"_s), u"Organic Chemistry"_s);
        QCOMPARE(Harness::text(first, u"coursePercent"_s), u"13%"_s);
        QCOMPARE(Harness::text(first, u"courseWatched"_s), u"1 of 8 lectures watched"_s);
        QCOMPARE(Harness::text(first, u"languagePill"_s), u"Hindi"_s);
        // The pill must be absent from the tree, not just hidden, since findChild also returns
        // hidden children.
        QVERIFY(!first->findChild<QLabel *>(u"completedPill"_s));
        QCOMPARE(first->findChild<TestsViews::LinearBar *>()->fraction(), 0.125);

        EnrolledCourseCard *second = cards[1];
        // This course has no language in the reply, so the pill falls back to a fixed wording.
        QCOMPARE(Harness::text(second, u"languagePill"_s), u"Online Course"_s);
        QCOMPARE(Harness::text(second, u"completedPill"_s), u"✓ Completed"_s);
        // No thumbnail address: the placeholder, and no picture request.
        auto *image = second->findChild<NetworkImage *>();
        QVERIFY(image && image->url().isEmpty());
        QVERIFY(image->placeholder()->isVisible());

        QCOMPARE(Harness::text(cards[2], u"coursePercent"_s), u"120%"_s);
        // 1.2 of 0 lessons is 0, so the line reads 0 of 0 beside a percentage of 120.
        QCOMPARE(Harness::text(cards[2], u"courseWatched"_s), u"0 of 0 lectures watched"_s);
        // Cards share one height so their buttons line up.
        QCOMPARE(first->height(), 475);
        QCOMPARE(second->height(), 475);
    }

    // At 420 a long title stands in two lines, the second cut with an
    // ellipsis, and a reader hears it whole.
    void longTitleAt420()
    {
        const QString title = u"Class 12 Physics: Mechanics to Modern Physics with Solved Numericals and Previous Years' Papers"_s;
        QByteArray reply = coursesReply();
        // The title is pasted into raw JSON. It holds no double quote or backslash, so the reply
        // still parses; a new title must keep to that.
        reply.replace("Organic Chemistry", title.toUtf8());
        Harness h(*service, 420, reply);
        // value(0) gives a null pointer for an empty list, which the next check reports; an index
        // would assert.
        EnrolledCourseCard *card = h.cards().value(0);
        QVERIFY(card);
        auto *shown = card->findChild<LimitedText *>(u"courseTitle"_s);
        TestSupport::verifyCutInTwoLines(shown, title);
    }

    void gridColumnsFollowWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("rowsOfThree");
        QTest::newRow("desktop") << 1600 << 1;
        QTest::newRow("phone") << 420 << 3;
    }
    void gridColumnsFollowWidth()
    {
        QFETCH(int, window);
        QFETCH(int, rowsOfThree);
        Harness h(*service, window);
        // Cards in one row share a top, so the number of distinct tops is the number of rows. A
        // card not yet made adds no top, so at 420 all three must exist at once to reach 3.
        QSet<int> tops;
        for (EnrolledCourseCard *card : h.cards())
            tops.insert(card->y());
        QCOMPARE(int(tops.size()), rowsOfThree);
    }

    void emptyListShowsTheEmptyCard()
    {
        Harness h(*service, 1280, R"({"courses":[]})");
        QVERIFY(h.screen()->findChild<QWidget *>(u"coursesEmpty"_s));
        // With no courses the grid is not made at all, and the empty card takes its place. The
        // button for more courses stays beside the empty card's own button.
        QVERIFY(!h.screen()->findChild<QWidget *>(u"coursesGrid"_s));
        QVERIFY(Harness::button(h.screen(), u"Browse Courses Catalog"_s));
        QVERIFY(Harness::button(h.screen(), u"Browse More Courses"_s));
    }

    void buttonsOpenPlayerAndDoubtForm()
    {
        Harness h(*service);
        EnrolledCourseCard *first = h.cards().first();
        QAbstractButton *play = Harness::button(first, u"Continue Learning: Organic Chemistry"_s);
        QVERIFY(play);
        QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
        QTRY_COMPARE(h.stack.depth(), 2);
        // Reading the id as a dynamic property keeps the test free of the player's type. The reply
        // has the number 7, and the page hands it on as text.
        QCOMPARE(h.stack.top()->property("courseId").toString(), u"7"_s);
        h.stack.pop();
        // The frame must be on top again before the next click. The first card is used once more
        // after this, so the test also relies on the cards outliving the visit to the player.
        QTRY_COMPARE(h.stack.depth(), 1);

        QAbstractButton *doubt = Harness::button(first, u"Message Teacher / Ask Doubt"_s);
        QVERIFY(doubt);
        QTest::mouseClick(doubt, Qt::LeftButton, {}, doubt->rect().center());
        QTRY_COMPARE(h.stack.depth(), 2);
        QCOMPARE(h.stack.top()->metaObject()->className(), "StudentDoubtCreateScreen");
    }

    // Three cards, three buttons of the same words: a reader tells them apart
    // by the course in their names, and pressing one opens its course.
    void continueLearningNamesItsCourse_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("courseId");
        QTest::newRow("first") << u"Organic Chemistry"_s << u"7"_s;
        QTest::newRow("second") << u"Physics"_s << u"8"_s;
        QTest::newRow("third") << u"Maths"_s << u"9"_s;
    }
    void continueLearningNamesItsCourse()
    {
        QFETCH(QString, title);
        QFETCH(QString, courseId);
        Harness h(*service);
        QAccessibleInterface *play = Accessibility::findInTree(h.screen(), QAccessible::Button, u"Continue Learning: "_s + title);
        QVERIFY(play);
        QVERIFY(play->actionInterface());
        // Pressed through the accessibility interface as a screen reader does it, so no mouse
        // position is involved.
        play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(h.stack.depth(), 2);
        QCOMPARE(h.stack.top()->property("courseId").toString(), courseId);
    }

    // A card the grid re-binds to another course stands as one made for it.
    // The grid is told which courses show the completed pill, so that a
    // card leaving the view goes to a course of its kind and its pill is
    // neither made nor deleted.
    void gridKnowsEachCoursesKind()
    {
        Harness h(*service);
        const QAbstractItemModel *model = h.screen()->grid()->model();
        const auto kindAt = [model](int row) { return model->data(model->index(row, 0), CardListModel::KindRole); };
        // An invalid kind in the first row would still differ from the second row's and pass the
        // next check, so it is ruled out here.
        QVERIFY(kindAt(0).isValid());
        // Progress 0.125 is unfinished, while 1 and 1.2 both count as completed; that makes rows 1
        // and 2 one kind and row 0 another.
        QCOMPARE_NE(kindAt(0), kindAt(1));
        QCOMPARE(kindAt(1), kindAt(2));
    }

    void aReboundCardIsAsANewOne()
    {
        // Held here: the loop reads the list inside the parsed reply.
        const std::optional<Json::Object> reply = Json::parseObject(coursesReply());
        QVERIFY(reply);
        QList<Course> courses;
        for (const Json::Value &each : reply->at("courses").as_array())
            courses << Course::fromJson(each.as_object());
        // A copy of the first course that differs in its picture alone. With it the loops run 16
        // ordered pairs, among them a picture gained, a picture lost and a card bound again to its
        // own course.
        Course pictured = courses.at(0);
        pictured.thumbnailUrl = service->baseUrl() + u"/pictures/physics.png"_s;
        courses << pictured;
        QWidget host;
        host.resize(1000, 1000);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (const Course &before : courses) {
            for (const Course &after : courses) {
                // Both cards live on the stack with the host as parent. They leave scope before
                // the host does and take themselves off its child list, so the host does not
                // delete them.
                EnrolledCourseCard rebound(before, &host);
                rebound.setGeometry(0, 0, 400, 475);
                rebound.show();
                // Bound after it is shown, so the card already has the old course's parts when the
                // new one arrives.
                rebound.bind(after);
                EnrolledCourseCard fresh(after, &host);
                fresh.setGeometry(0, 0, 400, 475);
                fresh.show();
                // Delivers the layout requests still queued for both cards, so that neither is
                // compared half laid out.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCOMPARE(rebound.course().id, after.id);
                QCOMPARE(cardParts(&rebound), cardParts(&fresh));
                QCOMPARE(rebound.findChild<NetworkImage *>()->url(), fresh.findChild<NetworkImage *>()->url());
            }
        }
    }

    // The keyboard walks the cards as in the other grids: Tab from the
    // heading into the first card and through its controls, the arrows on
    // to the next card, End to the last, and Space opens its course.
    void keyboardWalksTheCards()
    {
        Harness h(*service);
        auto *grid = h.screen()->findChild<CardGrid *>(u"coursesGrid"_s);
        QVERIFY(grid);
        QCOMPARE(grid->accessibleName(), u"My Enrolled Courses"_s);
        // A widget reports focus only in the active window, so the window is activated before
        // focus is set and waited for.
        h.stack.activateWindow();
        QAbstractButton *browse = Harness::button(h.screen(), u"Browse More Courses"_s);
        browse->setFocus();
        QTRY_VERIFY(browse->hasFocus());
        QTest::keyClick(browse, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Continue Learning: Organic Chemistry"_s);
        QCOMPARE(grid->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Message Teacher / Ask Doubt"_s);
        // Right goes to the next card even from the last control of this one, and lands on that
        // card's first control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Continue Learning: Physics"_s);
        QCOMPARE(grid->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(grid->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Continue Learning: Maths"_s);
        // Home and End are tried in turn so that Space is pressed after a fresh jump to the last
        // card, course 9.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(grid->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(h.stack.depth(), 2);
        QCOMPARE(h.stack.top()->property("courseId").toString(), u"9"_s);
    }

    void failedLoadShowsTheErrorView()
    {
        service->onJson("GET", u"/student/courses"_s, 500, R"({"message":"down"})");
        // The harness waits for a successful load, so this screen is built bare. The sign-in is
        // declared first and therefore outlives the screen.
        ScopedSignIn auth;
        StudentCoursesScreen screen;
        screen.resize(1000, 800);
        screen.show();
        QTRY_COMPARE(screen.asyncView()->phase(), AsyncViewBase::Phase::failed);
    }
};

QTEST_MAIN(TestUiStudentCourses)
#include "test_ui_student_courses.moc"
