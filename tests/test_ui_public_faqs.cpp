// The questions page against the fake service: the search that filters what
// was loaded as the visitor types, the expandable answers, and the empty,
// loading and error states below the search band.

#include "accessibility_support.h"
#include "public_pages_test_support.h"
#include "screens/public/public_faqs_screen.h"
#include "test_support.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// The word "refund" is spread over the entries on purpose: the first has it in the question, the
// second only in the answer and in capitals, the third nowhere, the fourth in a question without
// an answer, the fifth in an answer without a question. One search word thus covers both fields,
// letter case and missing keys. The tests pick entries by position, so a changed order breaks
// them.
const QByteArray fiveQuestions = R"({"faqs":[
    {"question":"How do refunds work?","answer":"Within 7 days."},
    {"question":"Can I pay by UPI?","answer":"Yes. A REFUND goes back to the same UPI ID."},
    {"question":"Is there a Hindi medium?","answer":"Yes, for every stream."},
    {"question":"What about the Refund policy for tests?"},
    {"answer":"An answer whose question is missing mentions refund."}
]})";

// The members are built in the order they are declared, so the screen must stay above the stage
// that is given it. Each test sets the service's reply before it makes a Page.
struct Page
{
    QPointer<PublicFaqsScreen> screen = new PublicFaqsScreen;
    Stage stage{screen};

    QLineEdit *search() const { return screen->findChild<QLineEdit *>(u"faqSearch"_s); }
    // Waits for the end of the load, whether it brought a list or an error. It turns the event
    // loop meanwhile, which is what lets the reply arrive.
    void waitLoaded() const { QTRY_VERIFY(!spinnerShown(screen)); }
    // Positions in the result count only the questions shown at that moment, so index 1 can mean
    // another entry once a search is typed.
    QList<QAbstractButton *> heads() const
    {
        QList<QAbstractButton *> shown;
        for (QAbstractButton *head : screen->findChildren<QAbstractButton *>(u"faqQuestion"_s)) {
            // Asks whether the button is visible within the screen, so the answer does not depend
            // on the window itself being shown.
            if (head->isVisibleTo(screen))
                shown << head;
        }
        return shown;
    }
    // Takes the names a screen reader gets, not the painted text. An entry without a question
    // still adds an empty string, so the size of the list is the number of entries shown.
    QStringList questions() const
    {
        QStringList texts;
        for (QAbstractButton *head : heads())
            texts << head->accessibleName();
        return texts;
    }
};

} // namespace

// filter() expects exactly one request for each of its rows, so the service's record of requests
// has to start empty for each run.
class TestPublicFaqs : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void filter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("questions");

        // The last expected text is empty because the fifth entry has no question; it is listed
        // all the same.
        QTest::newRow("nothing typed") << u""_s
                                       << QStringList{u"How do refunds work?"_s, u"Can I pay by UPI?"_s, u"Is there a Hindi medium?"_s,
                                                      u"What about the Refund policy for tests?"_s, u""_s};
        // The blanks at both ends are dropped and case is ignored: the first and fourth entries
        // match by question, the second and fifth by answer, and only the Hindi entry goes.
        QTest::newRow("capitals and blanks around")
            << u"  Refund "_s
            << QStringList{u"How do refunds work?"_s, u"Can I pay by UPI?"_s, u"What about the Refund policy for tests?"_s, u""_s};
        QTest::newRow("answer only") << u"every stream"_s << QStringList{u"Is there a Hindi medium?"_s};
        // The two blanks are searched for as typed, so "Hindi medium" with its single blank does
        // not match.
        QTest::newRow("blanks inside are kept") << u"hindi  medium"_s << QStringList();
        QTest::newRow("no match") << u"certificate"_s << QStringList();
    }

    void filter()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, questions);

        // The reply is set first, as the page may ask for it as soon as it is built.
        service->onJson("GET", u"/pages/faqs"_s, 200, fiveQuestions);
        Page page;
        page.waitLoaded();
        page.search()->setFocus();
        QTest::keyClicks(page.search(), typed);
        // Compared at once, without waiting, so the list has to be filtered while the key press is
        // handled. A delayed search would fail here.
        QCOMPARE(page.questions(), questions);
        // The message is expected exactly when the row lists no questions; otherwise the empty
        // text stands for a label that is not shown.
        QCOMPARE(shownText(page.screen, u"faqEmpty"_s), questions.isEmpty() ? u"No FAQs matching your search."_s : QString());
        // Redoing the list under the field must not take the focus, or the visitor could not go on
        // typing.
        QVERIFY(page.search()->hasFocus());

        // Clearing the input shows every entry again; the service is asked once only.
        page.search()->clear();
        QCOMPARE(page.questions().size(), 5);
        QCOMPARE(service->requests().size(), 1);
    }

    void answersOpenAndClose()
    {
        service->onJson("GET", u"/pages/faqs"_s, 200, fiveQuestions);
        Page page;
        page.waitLoaded();
        QCOMPARE(shownTexts(page.screen, u"faqAnswer"_s), QStringList());
        for (QAbstractButton *head : page.heads())
            QVERIFY(!head->isChecked());

        // The steps build on each other: the first entry opens, the fourth joins it, the first
        // closes, then the second and third open.
        QTest::mouseClick(page.heads().at(0), Qt::LeftButton);
        QCOMPARE(shownTexts(page.screen, u"faqAnswer"_s), QStringList{u"Within 7 days."_s});
        QVERIFY(page.heads().at(0)->isChecked());
        // An entry without an answer opens to an empty body.
        QTest::mouseClick(page.heads().at(3), Qt::LeftButton);
        // Opening one entry leaves the others open. The outer parentheses keep the macro from
        // splitting its arguments at the comma inside the braces.
        QCOMPARE(shownTexts(page.screen, u"faqAnswer"_s), (QStringList{u"Within 7 days."_s, u""_s}));
        QTest::mouseClick(page.heads().at(0), Qt::LeftButton);
        QCOMPARE(shownTexts(page.screen, u"faqAnswer"_s), QStringList{u""_s});

        // The keyboard opens one too.
        page.heads().at(1)->setFocus();
        QTest::keyClick(page.heads().at(1), Qt::Key_Space);
        QVERIFY(page.heads().at(1)->isChecked());

        // A reader hears each question open or closed and opens one by pressing it.
        QAbstractButton *third = page.heads().at(2);
        QCOMPARE(Accessibility::read(third).role, QAccessible::Button);
        QCOMPARE(Accessibility::disclosureState(third), QStringList({u"expandable"_s, u"collapsed"_s}));
        QVERIFY(Accessibility::perform(third, QAccessibleActionInterface::pressAction()).offered);
        QCOMPARE(Accessibility::disclosureState(third), QStringList({u"expandable"_s, u"expanded"_s}));
        // Looks for this answer among several, because the second and fourth entries are still
        // open here.
        QVERIFY(shownTexts(page.screen, u"faqAnswer"_s).contains(u"Yes, for every stream."_s));
    }

    // The search field's icons are buttons with names.
    void searchButtonsNamed()
    {
        service->onJson("GET", u"/pages/faqs"_s, 200, fiveQuestions);
        Page page;
        page.waitLoaded();
        QVERIFY(Accessibility::findInTree(page.search(), QAccessible::Button, u"Search"_s));
        // Something is typed first so that the clear button has a text to remove.
        QTest::keyClicks(page.search(), u"refund"_s);
        QAccessibleInterface *clear = Accessibility::findInTree(page.search(), QAccessible::Button, u"Clear search"_s);
        QVERIFY(clear);
        clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Retries, so the press may take effect a little later than the call.
        QTRY_COMPARE(page.search()->text(), QString());
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("questions");

        // The same sentence as for a search without a match, here expected with nothing typed.
        const QString none = u"No FAQs matching your search."_s;
        QTest::newRow("no faqs key") << 200 << QByteArray(R"({})") << none << QString() << QStringList();
        QTest::newRow("empty list") << 200 << QByteArray(R"({"faqs":[]})") << none << QString() << QStringList();
        // A number as question and a list as answer both count as empty, and the entry is kept.
        // The two rows are therefore an empty question and "Fees?".
        QTest::newRow("values of another kind take empty texts")
            << 200 << QByteArray(R"({"faqs":[{"question":7,"answer":["x"]},{"question":"Fees?"}]})") << QString() << QString()
            << QStringList{u""_s, u"Fees?"_s};
        // Stricter than for values inside an entry: a single item that is not an object turns the
        // whole reply into an error.
        QTest::newRow("an item not an object") << 200 << QByteArray(R"({"faqs":["How?"]})") << QString()
                                               << u"Error: The reply does not fit: \"faqs\" is not a list of objects"_s
                                               << QStringList();
        QTest::newRow("service error") << 500 << QByteArray(R"({"message":"Server busy"})") << QString() << u"Error: Server busy"_s
                                       << QStringList();
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, empty);
        QFETCH(QString, error);
        QFETCH(QStringList, questions);

        service->onJson("GET", u"/pages/faqs"_s, status, reply);
        Page page;
        page.waitLoaded();
        QCOMPARE(shownText(page.screen, u"faqEmpty"_s), empty);
        QCOMPARE(shownText(page.screen, u"faqError"_s), error);
        QCOMPARE(page.questions(), questions);
        // The search band stays, whatever the list area shows.
        QVERIFY(page.search()->isVisibleTo(page.screen));
        QCOMPARE(page.search()->placeholderText(), u"Search questions or keywords..."_s);
        // There is no list to filter after a failure, so typing must leave the error in place and
        // not put the "no match" message there.
        if (!error.isEmpty()) {
            QTest::keyClicks(page.search(), u"fees"_s);
            QCOMPARE(shownText(page.screen, u"faqError"_s), error);
        }
    }

    void spinnerWhileLoading()
    {
        StubReply slow = StubReply::json(200, fiveQuestions);
        // A held reply is kept back until release() is called, which keeps the page loading for as
        // long as the test needs.
        slow.held = true;
        service->on("GET", u"/pages/faqs"_s, slow);
        Page page;
        QVERIFY(spinnerShown(page.screen));
        QVERIFY(page.search()->isVisibleTo(page.screen));
        QCOMPARE(page.questions(), QStringList());
        // Typing while it loads filters the list once it is there.
        QTest::keyClicks(page.search(), u"upi"_s);
        // The request has to reach the service before there is anything to release, hence the
        // wait. Being held also proves that the typing did not finish the load.
        QTRY_COMPARE(service->heldCount("GET", u"/pages/faqs"_s), 1);
        QVERIFY(spinnerShown(page.screen));
        QCOMPARE(page.questions(), QStringList());
        QCOMPARE(service->release("GET", u"/pages/faqs"_s), 1);
        // The "upi" typed earlier is applied to the list on arrival, which leaves one of the five
        // entries.
        QTRY_COMPARE(page.questions(), QStringList{u"Can I pay by UPI?"_s});
    }
};

// The test class is declared in this .cpp, so its moc output has to be included after it, or its
// meta-object is missing at link time.
QTEST_MAIN(TestPublicFaqs)
#include "test_ui_public_faqs.moc"
