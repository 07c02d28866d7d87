// The pages that close a test flow: the submitted page, the scorecard of a
// released attempt with its answer review, and the certificate loaded from
// the fake service; each leads back to the frame it began from.

#include "test_support.h"

#include "accessibility_support.h"
#include "card_parts.h"
#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_tests_views.h"
#include "student_test_stage.h"
#include "widgets/answer_review_list.h"
#include "widgets/async_view.h"
#include "widgets/status_badge.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Turns literal JSON text into a result. The parse is dereferenced unchecked, so a caller must
// pass one well-formed JSON object; fields a case does not care about may be left out.
TestResult resultOf(const QByteArray &json)
{
    return TestResult::fromJson(*Json::parseObject(json));
}

// A first page standing for the frame, and a page above it.
struct Harness : StudentTestStage
{
    // Builds the stack in the order a student would: the frame first, then `extraDepth` blank
    // pages, then the page under test on top. With the default the page sits at depth 2; with one
    // blank page it sits at depth 3.
    explicit Harness(QWidget *page, int extraDepth = 0)
    {
        // The blanks go beneath the page, so that returning to the frame can be told apart from
        // popping a single page.
        for (int i = 0; i < extraDepth; ++i)
            stack.push(new QWidget);
        stack.push(page);
        show(QSize(900, 900));
    }
};

} // namespace

// Qt Test calls the private slots itself; a slot ending in `_data` fills the rows for its
// namesake, which then runs once for each row with a new harness.
class TestUiStudentTestResult : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentTestResult()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void submittedPage_data()
    {
        QTest::addColumn<int>("attempted");
        QTest::addColumn<QString>("line");
        QTest::newRow("seven") << 7 << u"7 of 10 questions attempted"_s;
        // Nothing attempted must still give a full line with its 0, not an empty label.
        QTest::newRow("none") << 0 << u"0 of 10 questions attempted"_s;
    }
    void submittedPage()
    {
        QFETCH(int, attempted);
        QFETCH(QString, line);
        // Start page, taking page and submitted page stand in one place above the frame.
        Harness harness(new StudentTestSubmittedScreen(u"Motion and Force"_s, attempted, 10));
        QCOMPARE(harness.text(u"pageTitle"_s), u"Exam Submitted"_s);
        QCOMPARE(harness.text(u"submittedTitle"_s), u"Motion and Force"_s);
        QCOMPARE(harness.text(u"submittedCount"_s), line);
        // The button is pressed through its accessible action, not the mouse, so the case fails
        // here if a screen reader is not offered the press, rather than as a timeout on the depth
        // below.
        const Accessibility::Outcome pressed = Accessibility::perform(harness.named(u"backToDashboard"_s),
                                                                      QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(harness.stack.depth(), 1);
        QCOMPARE(harness.stack.top(), harness.frame);
    }

    // Both rows use the same score, so only `is_passed` can account for the different heading,
    // status, colour and certificate button.
    void resultHeading_data()
    {
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("status");
        QTest::newRow("passed") << true << u"Congratulations! 🎉"_s << u"Passed"_s;
        QTest::newRow("not passed, whatever the score") << false << u"Keep Practicing!"_s << u"Not Passed"_s;
    }
    void resultHeading()
    {
        QFETCH(bool, passed);
        QFETCH(QString, heading);
        QFETCH(QString, status);
        // 19.6 of 20 is 98%, which looks like a pass in any row. The flag is spliced in as a bare
        // JSON boolean, and the page must follow it and not work out a verdict from the marks.
        const QByteArray json = R"({"test_id":35,"test_title":"Acids and Bases","score_obtained":19.6,"total_marks":20,
            "correct_answers":9,"is_passed":)" + QByteArray(passed ? "true" : "false") + "}";
        Harness harness(new StudentTestResultScreen(resultOf(json)));
        QCOMPARE(harness.text(u"pageTitle"_s), u"Test Result"_s);
        QCOMPARE(harness.text(u"resultHeading"_s), heading);
        QCOMPARE(harness.named<StatusBadge>(u"resultStatus"_s)->label(), status);
        // The three figures share one object name and are told apart only by their order as
        // children: score, total, correct answers. 19.6 is rounded for display, hence "20" twice.
        QStringList figures;
        for (QLabel *label : harness.stack.top()->findChildren<QLabel *>(u"scoreValue"_s))
            figures << label->text();
        QCOMPARE(figures, QStringList({u"20"_s, u"20"_s, u"9"_s}));
        // A reader hears each figure with its caption.
        QCOMPARE(Accessibility::figureNames(harness.stack.top()), QStringList({u"Score: 20"_s, u"Out of: 20"_s, u"Correct: 9"_s}));
        // The lookup gives null when the page has no such widget, so this asks that the button
        // exist exactly when the test was passed.
        QCOMPARE(bool(harness.named(u"viewCertificate"_s)), passed);
        // The bar is about 98% full in both rows, yet it must be red when not passed: its colour
        // follows the flag, not its length.
        QCOMPARE(harness.named<TestsViews::LinearBar>(u"scoreBar"_s)->fill(), passed ? QColor(0x16A34A) : QColor(0xE11D48));
    }

    // The fraction must stay within 0 to 1 whatever the marks say: 12 of 10 would be 1.2 and
    // becomes 1, -2 of 10 would be -0.2 and becomes 0, and 6 of 8 passes through as 0.75.
    void scoreBar_data()
    {
        QTest::addColumn<QByteArray>("figures");
        QTest::addColumn<double>("fraction");
        // A total of zero cannot be divided by; an empty bar is expected even though 5 marks were
        // scored.
        QTest::newRow("no total marks") << QByteArray(R"("score_obtained":5,"total_marks":0)") << 0.0;
        QTest::newRow("above the total") << QByteArray(R"("score_obtained":12,"total_marks":10)") << 1.0;
        QTest::newRow("negative") << QByteArray(R"("score_obtained":-2,"total_marks":10)") << 0.0;
        QTest::newRow("three quarters") << QByteArray(R"("score_obtained":6,"total_marks":8)") << 0.75;
    }
    void scoreBar()
    {
        QFETCH(QByteArray, figures);
        QFETCH(double, fraction);
        Harness harness(new StudentTestResultScreen(resultOf("{" + figures + "}")));
        QCOMPARE(harness.named<TestsViews::LinearBar>(u"scoreBar"_s)->fraction(), fraction);
    }

    void answerReview()
    {
        // One answer for each outcome: right, wrong and skipped. A skipped question carries -1,
        // which matches no option. The explanation is given, empty, and left out altogether, in
        // that order.
        Harness harness(new StudentTestResultScreen(resultOf(R"({"is_passed":false,"answers":[
            {"question_text":"Right","options":["a","b","c"],"selected_index":1,"correct_index":1,"explanation":"Because."},
            {"question_text":"Wrong","options":["a","b","c"],"selected_index":2,"correct_index":0,"explanation":""},
            {"question_text":"Skipped","options":["a","b"],"selected_index":-1,"correct_index":1}]})")));
        const QList<QWidget *> cards = harness.stack.top()->findChildren<QWidget *>(u"answerReview"_s);
        QCOMPARE(cards.size(), 3);
        // Collects the state of each option's mark on a card, in option order, so that one list
        // comparison covers both the states and the number of options.
        const auto states = [](QWidget *card) {
            QStringList out;
            for (QLabel *mark : card->findChildren<QLabel *>(u"optionMark"_s))
                out << mark->property("state").toString();
            return out;
        };
        // Chosen and correct are both 1 here, and the option is marked correct once, with no
        // separate mark for having been chosen.
        QCOMPARE(states(cards.at(0)), QStringList({u"other"_s, u"correct"_s, u"other"_s}));
        // Option 2 was chosen and option 0 is right, so the card shows both: the wrong choice and
        // the answer it should have been.
        QCOMPARE(states(cards.at(1)), QStringList({u"correct"_s, u"other"_s, u"wrong"_s}));
        // With nothing chosen no option is marked wrong, but the right one is still pointed out.
        QCOMPARE(states(cards.at(2)), QStringList({u"other"_s, u"correct"_s}));
        // The colours and icons, in words for a reader: the icon's name and the option's description.
        const auto heard = [](QWidget *card, const QString &object, bool description) {
            QStringList out;
            for (QLabel *label : card->findChildren<QLabel *>(object)) {
                const Accessibility::Reading reading = Accessibility::read(label);
                out << (description ? reading.description : reading.name);
            }
            return out;
        };
        // One list for each card, one entry for each option. A null string compares equal to an
        // empty one, so `QString()` means that the option has nothing to say.
        const QStringList said[] = {{QString(), u"Correct answer"_s, QString()},
                                    {u"Correct answer"_s, QString(), u"Your answer (wrong)"_s},
                                    {QString(), u"Correct answer"_s}};
        // The same words are expected from two places: as the name of the mark and as the
        // description of the option's text.
        for (int card = 0; card < 3; ++card) {
            QCOMPARE(heard(cards.at(card), u"optionMark"_s, false), said[card]);
            QCOMPARE(heard(cards.at(card), u"optionText"_s, true), said[card]);
        }
        QVERIFY(cards.at(0)->findChild<QWidget *>(u"explanation"_s));
        // An empty explanation and an absent one are treated alike: no widget is made, so no blank
        // block is left on the card.
        QVERIFY(!cards.at(1)->findChild<QWidget *>(u"explanation"_s));
        QVERIFY(!cards.at(2)->findChild<QWidget *>(u"explanation"_s));
        // The first label found on a card is its question, numbered from one although the answers
        // are indexed from zero.
        QVERIFY(cards.at(0)->findChild<QLabel *>()->text().startsWith(u"1. Right"_s));
    }

    // A long review shows the answers it scrolls to on the cards that left
    // the view, of any number of options, with an explanation or not, and
    // such a card reads and paints as one made for its answer.
    void aLongReviewShowsAnswersOnCardsItMade()
    {
        QList<TestAnswerReview> answers;
        // The different moduli mix long and short questions, 2 to 5 options, and cards with and
        // without an explanation. For i = 3 that gives the long text, 5 options, correct 0, chosen
        // 2 and no explanation. An index may also match no option: i = 8 has 2 options but 2 as
        // both correct and chosen.
        for (int i = 0; i < 400; ++i) {
            TestAnswerReview answer;
            answer.questionText = i % 7 == 3 ? u"A body starts from rest with uniform acceleration. Its velocity after five seconds, "
                                               u"with no other force acting on it, is question %1"_s.arg(i)
                                             : u"Question %1"_s.arg(i);
            for (int p = 0; p < 2 + i % 4; ++p)
                answer.options << u"Option %1 of %2"_s.arg(p).arg(i);
            answer.correctIndex = i % 3;
            answer.selectedIndex = i % 5 - 1;
            if (i % 4 == 1)
                answer.explanation = u"Because of %1"_s.arg(i);
            answers << answer;
        }
        // The same style goes to the list and later to each card made for comparison; any
        // difference here would show up as a difference between the cards.
        AnswerReviewCard::Style look;
        look.correct = QColor(0x16A34A);
        look.wrong = QColor(0xE11D48);
        look.optionText = QColor(0x475569);
        look.explanation = true;
        AnswerReviewList list(answers, look);
        list.resize(700, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Remembers the cards present before any scrolling, by address. Meeting one of them later,
        // under another scroll position, is what counts as reuse.
        QSet<QWidget *> first;
        for (int i = 0; i < list.count(); ++i) {
            if (QWidget *card = list.cardAt(i))
                first << card;
        }
        QVERIFY(!first.isEmpty());
        int reused = 0;
        int compared = 0;
        for (int step = 1; step <= 6; ++step) {
            // Stops at one to six sevenths of the scroll range. The maximum is read again at each
            // stop, so a range that changes while scrolling is taken into account.
            list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() * step / 7);
            // Lets the list react to the new position before its cards are asked for.
            QCoreApplication::processEvents();
            for (int i = 0; i < list.count(); ++i) {
                // An answer may have no card at the moment, or one that is hidden or outside the
                // viewport. Only cards a student could see at this stop are compared.
                auto *card = qobject_cast<AnswerReviewCard *>(list.cardAt(i));
                if (!card || !card->isVisible() || !list.viewport()->rect().intersects(card->geometry()))
                    continue;
                reused += first.contains(card) ? 1 : 0;
                ++compared;
                // The reference card gets the same number, answer, style, parent and geometry, so
                // whatever still differs was left on the list's card by an earlier answer. It is a
                // local, destroyed before the next card is looked at.
                AnswerReviewCard fresh(i + 1, answers.at(i), look, list.viewport());
                fresh.setGeometry(card->geometry());
                fresh.show();
                // Delivers the pending layout requests at once, so the new card is laid out before
                // its parts and pixels are read.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCOMPARE(card->accessibleName(), fresh.accessibleName());
                QCOMPARE(cardParts(card), cardParts(&fresh));
                QCOMPARE(cardReading(card), cardReading(&fresh));
                // The pixel comparison catches what the text and reading comparisons cannot, such
                // as a stale colour or a shifted line.
                QCOMPARE(card->grab().toImage(), fresh.grab().toImage());
            }
        }
        // Without this the loop could pass by comparing only newly made cards, or almost none;
        // twelve is an average of two for each of the six stops.
        QVERIFY(reused > 0);
        QVERIFY(compared >= 12);
    }

    // Close and "Back to Dashboard" pop every page, a certificate opened from here too.
    void resultLeadsBack()
    {
        // The certificate is made to fail on purpose: opening the page and coming back from it
        // must not depend on a successful load.
        service->onJson("GET", u"/student/tests/35/certificate"_s, 404, R"({"message":"Certificate not found."})");
        Harness harness(new StudentTestResultScreen(resultOf(R"({"test_id":35,"is_passed":true})")), 1);
        harness.click(harness.named(u"viewCertificate"_s));
        QTRY_VERIFY(qobject_cast<StudentTestCertificateScreen *>(harness.stack.top()));
        // Frame, blank page, result and certificate make 4. Popping the certificate leaves 3, and
        // closing the result must then drop two pages at once to reach 1.
        QCOMPARE(harness.stack.depth(), 4);
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 3);
        harness.click(harness.named(u"closeResult"_s));
        QTRY_COMPARE(harness.stack.depth(), 1);
    }

    void certificate()
    {
        // The reply is set before the page is created, since the page asks for its certificate
        // without any click.
        service->onJson("GET", u"/student/tests/35/certificate"_s, 200, R"({"certificate":{"certificate_number":"KB-35-7",
            "student_name":"Aarav Sharma","test_title":"Acids and Bases","course_title":"Class 10 Science",
            "teacher_name":"Ravi Kumar","score_obtained":7.6,"total_marks":10,"percentage":76,
            "issued_at":"2025-01-10T23:40:00+05:30"}})");
        Harness harness(new StudentTestCertificateScreen(u"35"_s));
        auto *page = qobject_cast<StudentTestCertificateScreen *>(harness.stack.top());
        // The labels are filled from the reply, so they may be read only after the view reports
        // that it has loaded.
        QTRY_COMPARE(page->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(service->last().path, u"/student/tests/35/certificate"_s);
        QCOMPARE(harness.text(u"pageTitle"_s), u"Certificate"_s);
        QCOMPARE(harness.text(u"certificateStudent"_s), u"Aarav Sharma"_s);
        QCOMPARE(harness.text(u"certificateTest"_s), u"Acids and Bases"_s);
        QCOMPARE(harness.text(u"certificateCourse"_s), u"Class 10 Science"_s);
        // 7.6 is rounded to 8 for display, while the percentage stays 76 as sent; worked out from
        // the rounded score it would read 80.
        QCOMPARE(harness.named<TestsViews::Pill>(u"certificateScore"_s)->text(), u"8/10  •  76%"_s);
        // 23:40 at +05:30 is 18:10 UTC, which is already 11 January in a zone six hours ahead of
        // UTC. The date expected is the one written in the reply.
        QCOMPARE(harness.text(u"certificateIssued"_s), u"10 Jan 2025"_s);
        QCOMPARE(harness.text(u"certificateNumber"_s), u"ID: KB-35-7"_s);
        QCOMPARE(harness.text(u"certificateFaculty"_s), u"Faculty: Ravi Kumar"_s);
        // The bar is dismissed before each press, so the second round asks for the message to come
        // up again after it was put away.
        for (int press = 0; press < 2; ++press) {
            MessageBar::containing(&harness.stack)->dismiss();
            harness.click(harness.named(u"shareCertificate"_s));
            QCOMPARE(MessageBar::containing(&harness.stack)->text(), u"Certificate sharing/download would open here."_s);
        }
    }

    void certificateWithoutOptionalLines()
    {
        // Course, teacher, marks and issue date are all left out. The course and faculty lines
        // must then not exist as widgets, while the issue date is only required to read as empty.
        service->onJson("GET", u"/student/tests/35/certificate"_s, 200,
                        R"({"certificate":{"certificate_number":"KB-35-7","student_name":"Aarav","test_title":"T"}})");
        Harness harness(new StudentTestCertificateScreen(u"35"_s));
        auto *page = qobject_cast<StudentTestCertificateScreen *>(harness.stack.top());
        QTRY_COMPARE(page->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QVERIFY(!harness.named<QLabel>(u"certificateCourse"_s));
        QVERIFY(!harness.named<QLabel>(u"certificateFaculty"_s));
        QCOMPARE(harness.text(u"certificateIssued"_s), QString());
        QCOMPARE(harness.text(u"certificateNumber"_s), u"ID: KB-35-7"_s);
    }

    void certificateRefused()
    {
        // A refusal must end in the failed phase with the service's own sentence, not a general
        // one, because that sentence tells the student why.
        service->onJson("GET", u"/student/tests/36/certificate"_s, 403,
                        R"({"message":"A certificate is issued only for a passed test."})");
        Harness harness(new StudentTestCertificateScreen(u"36"_s));
        auto *page = qobject_cast<StudentTestCertificateScreen *>(harness.stack.top());
        QTRY_COMPARE(page->asyncView()->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(page->asyncView()->errorMessage(), u"A certificate is issued only for a passed test."_s);
    }
};

// Supplies `main` with the application object that widgets need. The moc output is included below
// because the class with `Q_OBJECT` is declared in this source and not in a header.
QTEST_MAIN(TestUiStudentTestResult)
#include "test_ui_student_test_result.moc"
