// The public frame: the rail from 768 pixels and the bar below, four pages
// loading together, switching without reloads, resizing that keeps pages and
// typed text, and the back control that closes the whole frame.

#include "public_pages_test_support.h"
#include "screens/auth/login_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_shell.h"
#include "screens/public/public_views.h"
#include "test_support.h"
#include "widgets/search_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// Shows the public frame in a window of the given width, on top of a plain page. That page below
// is what remains when the frame closes, so the back control has somewhere to return to.
struct Frame
{
    NavigationStack stack;
    // Turns null when the stack deletes the frame, which backClosesTheFrame() waits for.
    QPointer<PublicShell> shell;

    explicit Frame(int width)
    {
        stack.push(new QWidget);
        shell = new PublicShell;
        stack.push(shell);
        stack.resize(width, 800);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }

    // Lists only the tabs the user can see, so the hidden one of rail and bar adds none and the
    // indexes 0 to 3 match the pages at either width. Ask again after a resize across the limit,
    // since other buttons are shown then.
    QList<QAbstractButton *> tabs() const
    {
        QList<QAbstractButton *> shown;
        for (QAbstractButton *tab : shell->findChildren<QAbstractButton *>(u"publicTab"_s))
            if (tab->isVisibleTo(shell))
                shown << tab;
        return shown;
    }
};

// Sorted, because the pages load side by side and their requests may arrive in any order. Repeats
// are kept, so a page that loads again raises the count above four. Pictures under /storage are
// left out.
QStringList pagePaths(const FakeService &service)
{
    QStringList paths;
    for (const RecordedRequest &request : service.requests())
        if (!request.path.startsWith(u"/storage"_s))
            paths << request.path;
    paths.sort();
    return paths;
}

} // namespace

// The service answers any address with an empty object here, as these tests look at the frame and
// at the number of requests, not at what the pages show.
class TestPublicShell : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // 768 and 767 stand on the two sides of the limit, so a comparison that is off by one fails in
    // one of the rows.
    void navigation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rail");

        QTest::newRow("768 shows the rail") << 768 << true;
        QTest::newRow("767 shows the bar") << 767 << false;
        QTest::newRow("wide") << 1280 << true;
        QTest::newRow("narrow") << 420 << false;
    }

    void navigation()
    {
        QFETCH(int, width);
        QFETCH(bool, rail);
        service->onAny(StubReply::json(200, QByteArray("{}")));
        Frame frame(width);
        QCOMPARE(frame.shell->showsRail(), rail);
        QCOMPARE(frame.shell->rail()->isVisibleTo(frame.shell), rail);
        QCOMPARE(frame.shell->bottomBar()->isVisibleTo(frame.shell), !rail);
        QStringList labels;
        for (QAbstractButton *tab : frame.tabs())
            labels << tab->text();
        QCOMPARE(labels, (QStringList{u"Home"_s, u"Courses"_s, u"Articles"_s, u"Helpdesk"_s}));
        QCOMPARE(frame.shell->currentIndex(), int(PublicShell::home));
    }

    // All four pages ask for their data as soon as the frame is shown, not when their tab is first
    // opened. Switching there and back must then keep the typed text and send nothing more.
    void fourLoadsAtOnceAndNoReloadOnSwitch()
    {
        service->onAny(StubReply::json(200, QByteArray("{}")));
        Frame frame(1000);
        QTRY_COMPARE(pagePaths(*service), (QStringList{u"/articles"_s, u"/courses"_s, u"/home"_s, u"/pages/contact"_s}));
        QVERIFY(qobject_cast<PublicHomeScreen *>(frame.shell->page(0)));
        QVERIFY(qobject_cast<PublicCoursesScreen *>(frame.shell->page(1)));
        QVERIFY(qobject_cast<PublicArticlesScreen *>(frame.shell->page(2)));
        QVERIFY(qobject_cast<PublicContactScreen *>(frame.shell->page(3)));

        auto *search = frame.shell->page(1)->findChild<SearchField *>();
        QTest::mouseClick(frame.tabs().at(1), Qt::LeftButton);
        QCOMPARE(frame.shell->currentIndex(), 1);
        // Typed without Return, so the search is not sent and the count at the end stays at four.
        QTest::keyClicks(search, u"physics"_s);
        QTest::mouseClick(frame.tabs().at(2), Qt::LeftButton);
        QCOMPARE(frame.shell->currentIndex(), 2);
        QTest::mouseClick(frame.tabs().at(1), Qt::LeftButton);
        QCOMPARE(search->text(), u"physics"_s);
        QVERIFY(settle());
        QCOMPARE(pagePaths(*service).size(), 4);
    }

    // Goes from 1000 to 600 and then to 900 pixels, which crosses the limit of 768 in both
    // directions, with a half-written message on the contact page.
    void resizeKeepsPagesAndText()
    {
        service->onAny(StubReply::json(200, QByteArray("{}")));
        Frame frame(1000);
        QTRY_COMPARE(pagePaths(*service).size(), 4);
        QTest::mouseClick(frame.tabs().at(3), Qt::LeftButton);
        QWidget *contact = frame.shell->page(3);
        auto *message = contact->findChild<QPlainTextEdit *>();
        QVERIFY(message);
        message->setPlainText(u"Half-written question"_s);
        QList<QWidget *> pages;
        for (int i = 0; i < 4; ++i)
            pages << frame.shell->page(i);

        frame.stack.resize(600, 800);
        QTRY_VERIFY(!frame.shell->showsRail());
        QCOMPARE(frame.shell->currentIndex(), 3);
        frame.stack.resize(900, 800);
        QTRY_VERIFY(frame.shell->showsRail());
        // Compares the widgets themselves: a page built anew would be another object and would
        // have lost its text and its loaded data.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(frame.shell->page(i), pages.at(i));
        QCOMPARE(message->toPlainText(), u"Half-written question"_s);
        QVERIFY(settle());
        QCOMPARE(pagePaths(*service).size(), 4);
    }

    void backClosesTheFrame()
    {
        service->onAny(StubReply::json(200, QByteArray("{}")));
        Frame frame(1000);
        QTest::mouseClick(frame.tabs().at(1), Qt::LeftButton);
        QAbstractButton *back = nullptr;
        for (QAbstractButton *button : frame.shell->page(1)->findChildren<QAbstractButton *>(u"backButton"_s))
            back = button;
        // Every page has its own back control, so it has to be looked up on the page that is
        // showing.
        QVERIFY(back && back->isVisibleTo(frame.shell));
        QTest::mouseClick(back, Qt::LeftButton);
        // The frame leaves the stack at once, but its deletion may come later through the event
        // loop, so the next line waits for it.
        QCOMPARE(frame.stack.depth(), 1);
        QTRY_VERIFY(!frame.shell);
    }

    // The guest button of the sign-in page has to lead to the frame. The stack is built by hand
    // because Frame would already have the shell on it.
    void signInOpensTheFrame()
    {
        service->onAny(StubReply::json(200, QByteArray("{}")));
        NavigationStack stack;
        stack.push(new LoginScreen);
        stack.resize(1000, 800);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        auto *guest = stack.top()->findChild<QAbstractButton *>(u"guestButton"_s);
        QVERIFY(guest);
        guest->click();
        // The cast gives null for any other page, so this waits until the frame is on top.
        QTRY_VERIFY(qobject_cast<PublicShell *>(stack.top()));
    }
};

QTEST_MAIN(TestPublicShell)
#include "test_ui_public_shell.moc"
