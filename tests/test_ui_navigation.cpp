// The window's page stack, its results and the message bar that outlives
// pages.

#include "function_cards.h"
#include "test_support.h"

#include "widgets/back_button.h"
#include "widgets/card_grid.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

QWidget *page(const QString &name)
{
    auto *shown = new QLabel(name);
    shown->setObjectName(name);
    return shown;
}

// Keeps what a route completed with.
struct Outcome
{
    // Kept apart from the result because a route can end with no value: an empty result alone
    // would not tell a route still waiting from one that was popped without an answer.
    bool ended = false;
    NavigationStack::Result result;
};

// Both parameters are taken by value so that they live in the coroutine's frame: the co_await
// outlasts the call, and references to the caller's variables would dangle by then. The result is
// stored before the flag is raised, so a test that has seen ended can read it.
QCoro::Task<> record(QCoro::Task<NavigationStack::Result> route, std::shared_ptr<Outcome> outcome)
{
    outcome->result = co_await std::move(route);
    outcome->ended = true;
}

// The task returned by record() is dropped here; a QCoro coroutine starts at once and runs on
// without its Task. The shared pointer keeps the outcome alive for whichever ends later, the test
// or the route.
std::shared_ptr<Outcome> track(QCoro::Task<NavigationStack::Result> route)
{
    auto outcome = std::make_shared<Outcome>();
    record(std::move(route), outcome);
    return outcome;
}

// Lists the pages from the bottom up, index 0 being the bottom one, so {home, form} means that
// form is on top.
QStringList names(const NavigationStack &stack)
{
    QStringList shown;
    for (int i = 0; i < stack.depth(); ++i)
        shown << stack.page(i)->objectName();
    return shown;
}

// A page with three buttons over a grid of records, each card with an
// "open" button; buttons and cards made anew by rebuild(), the grid's
// records then the ones given.
class ListPage : public QWidget
{
public:
    explicit ListPage(QStringList records)
    {
        auto *column = new QVBoxLayout(this);
        buttons_ = new QWidget;
        column->addWidget(buttons_);
        grid_ = new CardGrid([](int) { return 2; }, 10);
        grid_->setObjectName(u"records"_s);
        column->addWidget(grid_, 1);
        rebuild(std::move(records));
    }

    void rebuild(QStringList records)
    {
        // A widget takes no second layout while it has one, so the old one goes first. Deleting a
        // layout leaves its widgets alive, which is why the buttons are deleted on their own. On
        // the first call there is neither, and both steps do nothing.
        delete buttons_->layout();
        qDeleteAll(buttons_->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly));
        auto *row = new QHBoxLayout(buttons_);
        for (const QString &name : {u"first"_s, u"second"_s, u"third"_s}) {
            auto *button = new QPushButton(name);
            button->setObjectName(name);
            row->addWidget(button);
        }
        // The lambdas hold their own copy of the list, because they are handed over and must not
        // lean on an argument that ends with this call.
        FunctionCards *cards = FunctionCards::show(
            grid_, int(records.size()), [](int, int, int) { return 80; },
            [records](int index, QWidget *parent) {
                auto *card = new QWidget(parent);
                card->setObjectName(records.at(index));
                auto *open = new QPushButton(u"Open "_s + records.at(index), card);
                open->setObjectName(u"open"_s);
                (new QVBoxLayout(card))->addWidget(open);
                return card;
            });
        // The key ties a card to its record and not to its place: r7 stands at index 6 in
        // records(20) and at index 11 in records(25, -4), and openOf() finds it in both by the
        // key.
        cards->setKeys([records](int index) { return records.at(index); });
    }

    QWidget *button(const QString &name) const { return buttons_->findChild<QPushButton *>(name); }
    QWidget *openOf(const QString &record) const
    {
        const int index = grid_->indexOfKey(record);
        QWidget *card = index < 0 ? nullptr : grid_->cardAt(index);
        return card ? card->findChild<QPushButton *>(u"open"_s) : nullptr;
    }

private:
    QWidget *buttons_;
    CardGrid *grid_;
};

// A form page whose field takes the focus, as a form does when it opens.
QWidget *form(const QString &name)
{
    auto *shown = new QWidget;
    shown->setObjectName(name);
    auto *field = new QLineEdit(shown);
    field->setObjectName(name + u"Field"_s);
    (new QVBoxLayout(shown))->addWidget(field);
    // Focus given to the page itself lands in the field, so the tests can tell by the field's name
    // which form holds the focus.
    shown->setFocusProxy(field);
    return shown;
}

// The numbers run up from the given start, below zero too: records(25, -4) is r-4 to r20, which is
// records(20) with five new ones, r-4 to r0, put in front.
QStringList records(int count, int from = 1)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << u"r%1"_s.arg(from + i);
    return out;
}

} // namespace

// The class has no fields, so no state passes from one test to the next. Routes end in the event
// loop and not inside the calls that close a page, hence the QTRY_ macros, which run the loop
// while they wait.
class TestUiNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushAndPopWithResult()
    {
        NavigationStack stack;
        stack.push(page(u"home"_s));
        auto form = track(stack.push(page(u"form"_s)));
        QCOMPARE(names(stack), QStringList({u"home"_s, u"form"_s}));
        QCOMPARE(stack.top()->objectName(), u"form"_s);

        QPointer<QWidget> closed = stack.top();
        stack.pop(QVariant(true));
        QCOMPARE(names(stack), QStringList({u"home"_s}));
        // The waiter hears the result from the event loop, not inside pop().
        QVERIFY(!form->ended);
        QTRY_VERIFY(form->ended);
        QVERIFY(form->result.has_value());
        QCOMPARE(form->result->toBool(), true);
        QTRY_VERIFY(closed.isNull());
    }

    // With one page left pop() changes nothing and maybePop() reports false, so going back does
    // not empty the stack.
    void firstPageStays()
    {
        NavigationStack stack;
        stack.push(page(u"home"_s));
        stack.pop();
        QVERIFY(!stack.maybePop());
        QCOMPARE(names(stack), QStringList({u"home"_s}));
    }

    void backActionAndRefusingPages()
    {
        NavigationStack stack;
        stack.push(page(u"home"_s));
        QWidget *exam = page(u"exam"_s);
        // The mark sits on the page and is set before the push. maybePop(), the user's way back,
        // heeds it; pop() closes the page regardless, which is how a page that refuses to go back
        // can still finish with an answer.
        NavigationStack::setBackAllowed(exam, false);
        auto route = track(stack.push(exam));
        QVERIFY(!stack.maybePop());
        QCOMPARE(stack.depth(), 2);

        // The page itself may still close.
        stack.pop(QVariant(u"submitted"_s));
        QTRY_VERIFY(route->ended);
        QCOMPARE(route->result->toString(), u"submitted"_s);

        auto detail = track(stack.push(page(u"detail"_s)));
        QVERIFY(stack.maybePop());
        QTRY_VERIFY(detail->ended);
        QVERIFY(!detail->result.has_value());
    }

    void replaceTopCompletesTheReplacedRoute()
    {
        NavigationStack stack;
        stack.push(page(u"list"_s));
        auto form = track(stack.push(page(u"form"_s)));
        // The value passed here goes to the route of the form being replaced, not to the editor's.
        // The editor has a route of its own, which stays open until the editor is closed in turn.
        auto editor = track(stack.replaceTop(page(u"editor"_s), QVariant(true)));
        QCOMPARE(names(stack), QStringList({u"list"_s, u"editor"_s}));
        QTRY_VERIFY(form->ended);
        QCOMPARE(form->result->toBool(), true);
        QVERIFY(!editor->ended);
        stack.pop();
        QTRY_VERIFY(editor->ended);
        QVERIFY(!editor->result.has_value());
    }

    void replaceAllLeavesOnePage()
    {
        NavigationStack stack;
        auto first = track(stack.push(page(u"gate"_s)));
        auto second = track(stack.push(page(u"detail"_s)));
        QPointer<QWidget> gate = stack.page(0);
        stack.replaceAll(page(u"login"_s));
        QCOMPARE(names(stack), QStringList({u"login"_s}));
        QVERIFY(!stack.canPop());
        QTRY_VERIFY(first->ended && second->ended);
        QVERIFY(!first->result && !second->result);
        QTRY_VERIFY(gate.isNull());
    }

    void popToFirst()
    {
        NavigationStack stack;
        stack.push(page(u"frame"_s));
        auto start = track(stack.push(page(u"start"_s)));
        auto result = track(stack.push(page(u"result"_s)));
        stack.popToFirst();
        QCOMPARE(names(stack), QStringList({u"frame"_s}));
        QTRY_VERIFY(start->ended && result->ended);
        // Asked relative to the stack, because the stack is not shown here and plain isVisible()
        // would be false for anything in it.
        QVERIFY(stack.top()->isVisibleTo(&stack));
    }

    void pageDeletedFromOutside()
    {
        NavigationStack stack;
        stack.push(page(u"home"_s));
        auto route = track(stack.push(page(u"detail"_s)));
        // The names are compared before the event loop runs, so the stack has to notice the
        // deletion at once and drop the page; the waiter hears of it later.
        delete stack.top();
        QCOMPARE(names(stack), QStringList({u"home"_s}));
        QTRY_VERIFY(route->ended);
    }

    void destroyingTheStackEndsEveryRoute()
    {
        auto stack = std::make_unique<NavigationStack>();
        stack->push(page(u"home"_s));
        auto detail = track(stack->push(page(u"detail"_s)));
        auto form = track(stack->push(page(u"form"_s)));
        QPointer<QWidget> home = stack->page(0);
        QPointer<QWidget> shown = stack->top();
        int changes = 0;
        // Connected after the pushes, so the count holds only what the destruction itself would
        // emit.
        connect(stack.get(), &NavigationStack::changed, this, [&changes] { ++changes; });

        // The pages die with the stack without calling back into it.
        stack.reset();
        QVERIFY(home.isNull() && shown.isNull());
        QCOMPARE(changes, 0);
        // The routes outlive the stack: at this point its pages are gone and both still wait, and
        // the event loop then ends them without a value.
        QVERIFY(!detail->ended && !form->ended);
        QTRY_VERIFY(detail->ended && form->ended);
        QVERIFY(!detail->result.has_value() && !form->result.has_value());
    }

    void findsItsStack()
    {
        NavigationStack stack;
        auto *holder = new QWidget;
        auto *inner = new QLabel(holder);
        stack.push(holder);
        QCOMPARE(NavigationStack::containing(inner), &stack);
        QCOMPARE(stack.pageOf(inner), holder);
        QLabel loose;
        QCOMPARE(NavigationStack::containing(&loose), nullptr);
        QCOMPARE(stack.pageOf(&loose), nullptr);
    }

    void backControl()
    {
        NavigationStack stack;
        auto *home = new QWidget;
        auto *homeBack = new BackButton(home);
        stack.push(home);
        stack.show();
        QVERIFY(homeBack->isHidden());

        auto *detail = new QWidget;
        auto *back = new BackButton(detail);
        auto route = track(stack.push(detail));
        QVERIFY(back->isVisible());
        QCOMPARE(back->accessibleName(), u"Back"_s);
        QCOMPARE(back->toolTip(), u"Back"_s);

        // Changed while the page is already open: the first click is refused and leaves two pages,
        // the second closes the top one, so what counts is the mark at the time of the click.
        NavigationStack::setBackAllowed(detail, false);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(stack.depth(), 2);
        NavigationStack::setBackAllowed(detail, true);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(stack.depth(), 1);
        QTRY_VERIFY(route->ended);
        QVERIFY(!route->result.has_value());
        QVERIFY(homeBack->isHidden());
    }

    void backControlBuiltBeforeItsPageIsPushed()
    {
        NavigationStack stack;
        stack.push(page(u"home"_s));
        stack.show();
        // Shortcuts act in the active window, so the key pressed below would be lost without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&stack));

        // As a screen builds its title bar: the button is laid out before the
        // page stands on the stack.
        auto *detail = new QWidget;
        auto *bar = new QHBoxLayout(detail);
        auto *back = new BackButton;
        bar->addWidget(back);
        auto route = track(stack.push(detail));
        QVERIFY(back->isVisible());

        // The standard back key follows it.
        QVERIFY(!back->shortcut().isEmpty());
        QCOMPARE(back->shortcut(), QKeySequence(QKeySequence::Back));
        QTest::keySequence(&stack, back->shortcut());
        QTRY_COMPARE(stack.depth(), 1);
        QTRY_VERIFY(route->ended);
    }

    // Twelve rows: for each of two openers, a button and a card's button, four ways of closing
    // with the page left alone, and two in which the list is built anew while it is covered.
    void aClosedPageGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("meanwhile");
        for (const QString &opener : {u"second"_s, u"r7"_s}) {
            for (const QString &closing : {u"popped"_s, u"back"_s, u"replaced"_s, u"two deep"_s})
                QTest::addRow("%s, %s", qPrintable(opener), qPrintable(closing)) << opener << closing << u"nothing"_s;
            QTest::addRow("%s, page rebuilt meanwhile", qPrintable(opener)) << opener << u"popped"_s << u"rebuilt"_s;
            QTest::addRow("%s, records added above meanwhile", qPrintable(opener)) << opener << u"popped"_s << u"added"_s;
        }
    }

    // The focus goes back to the control that opened a page when the page
    // closes, or to the same control or the same record's card when its page
    // was built anew while covered.
    void aClosedPageGivesTheFocusBack()
    {
        QFETCH(QString, opener);
        QFETCH(QString, closing);
        QFETCH(QString, meanwhile);
        NavigationStack stack;
        stack.resize(600, 700);
        auto *list = new ListPage(records(20));
        stack.push(list);
        stack.show();
        QVERIFY(QTest::qWaitForWindowActive(&stack));
        const bool onACard = opener.startsWith(u'r');
        // Looked up again at each call, since rebuild() makes new buttons and cards. The first
        // letter picks the lookup, which works because the plain button used as an opener does not
        // start with r.
        const auto openerNow = [&] { return onACard ? list->openOf(opener) : list->button(opener); };
        QWidget *used = openerNow();
        QVERIFY(used);
        used->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(used->hasFocus());

        stack.push(form(u"form"_s));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"formField"_s);
        if (closing == u"replaced") {
            // Replacing the form must not lose the memory of what opened it: closing the editor
            // has to bring the focus to the list's control, although the editor was not opened
            // from there.
            stack.replaceTop(form(u"editor"_s), QVariant(true));
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"editorField"_s);
        } else if (closing == u"two deep") {
            stack.push(form(u"detail"_s));
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"detailField"_s);
            stack.pop();
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"formField"_s);
        }
        if (meanwhile == u"rebuilt")
            list->rebuild(records(20));
        else if (meanwhile == u"added")
            list->rebuild(records(25, -4));

        if (closing == u"back")
            QVERIFY(stack.maybePop());
        else
            stack.pop();
        QCOMPARE(stack.top(), list);
        QWidget *expected = openerNow();
        QVERIFY(expected);
        // When the list was rebuilt the control has to be another object, or the row would not
        // test what its name says; when nothing happened it has to be the very same.
        QCOMPARE(expected == used, meanwhile == u"nothing");
        QTRY_COMPARE(QApplication::focusWidget(), expected);
    }

    void messageOutlivesAStackReplacement()
    {
        QWidget window;
        window.resize(800, 600);
        // The stack and the bar are siblings in the window, so throwing out all pages leaves the
        // bar alone. The message is sent from the page about to go, and the bar is then found from
        // the page that took its place.
        auto *stack = new NavigationStack(&window);
        stack->resize(window.size());
        auto *bar = new MessageBar(&window);
        window.show();
        stack->push(page(u"profile"_s));
        showMessage(stack->top(), u"Login PIN updated successfully! Please log in again."_s, MessageOptions::successful());
        stack->replaceAll(page(u"login"_s));
        QCoreApplication::processEvents();
        QCOMPARE(MessageBar::containing(stack->top()), bar);
        QCOMPARE(bar->text(), u"Login PIN updated successfully! Please log in again."_s);
        QCOMPARE(bar->background(), QColor(0x059669));
        QVERIFY(bar->isVisible());
        // Across the whole width, at the bottom edge, above the pages.
        QCOMPARE(bar->geometry().bottom(), window.rect().bottom());
        QCOMPARE(bar->width(), window.width());
        QCOMPARE(bar->findChild<QLabel *>()->textFormat(), Qt::PlainText);
    }

    void messageDurationsAndQueue()
    {
        QWidget window;
        window.resize(600, 400);
        auto *bar = new MessageBar(&window);
        window.show();
        showMessage(&window, u"Could not save course: offline"_s);
        showMessage(&window, u"Exploring courses catalog..."_s, MessageOptions::lasting(300ms));
        QCOMPARE(bar->text(), u"Could not save course: offline"_s);
        QCOMPARE(bar->duration(), 4000ms);
        QCOMPARE(bar->background(), MessageBar::defaultBackground());
        QCOMPARE(bar->waiting(), 1);
        // The passed times add up: 3500 + 499 = 3999 ms still shows the first message of 4000 ms,
        // and one more ends it. The second, of 300 ms, starts counting only then, so it lasts
        // through 299 and ends at 300.
        bar->elapseForTesting(3500ms);
        QCOMPARE(bar->text(), u"Could not save course: offline"_s);
        bar->elapseForTesting(499ms);
        QCOMPARE(bar->text(), u"Could not save course: offline"_s);
        bar->elapseForTesting(1ms);
        QCOMPARE(bar->text(), u"Exploring courses catalog..."_s);
        QCOMPARE(bar->duration(), 300ms);
        QCOMPARE(bar->background(), MessageBar::defaultBackground());
        QCOMPARE(bar->waiting(), 0);
        bar->elapseForTesting(299ms);
        QCOMPARE(bar->text(), u"Exploring courses catalog..."_s);
        QVERIFY(bar->isVisible());
        bar->elapseForTesting(1ms);
        QVERIFY(bar->text().isEmpty());
        QVERIFY(!bar->isVisible());

        showMessage(&window, u"Could not send message: offline"_s, MessageOptions::colored(QColor(0xE11D48)));
        QCOMPARE(bar->background(), QColor(0xE11D48));
    }

    // The bar's own timer ends the messages; the time a test let pass counts.
    void messageEndsByItsTimer()
    {
        QWidget window;
        auto *bar = new MessageBar(&window);
        window.show();
        // What the bar shows after each of its timer's ends: polling could
        // miss a message that lasts 50 ms on a loaded machine.
        auto *timer = bar->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(timer);
        QStringList shownAfter;
        QList<QColor> backgrounds;
        // The expected list holds the text as it stands once the bar has moved on, so this has to
        // run after the bar's own handler; Qt calls slots in the order in which they were
        // connected.
        connect(timer, &QTimer::timeout, bar, [&] {
            shownAfter << bar->text();
            backgrounds << bar->background();
        });
        showMessage(&window, u"UPI ID copied!"_s);
        showMessage(&window, u"Payout details saved"_s, MessageOptions::successful(50ms));
        // Leaves about 10 of the first message's 4000 ms to the real timer, so the test need not
        // sit through them. With the second message's 50 ms it takes some 60 ms; the 20 seconds
        // below are a ceiling for a slow machine.
        bar->elapseForTesting(3990ms);
        QCOMPARE(bar->text(), u"UPI ID copied!"_s);
        QTRY_COMPARE_WITH_TIMEOUT(shownAfter.size(), 2, 20000);
        QCOMPARE(shownAfter, (QStringList{u"Payout details saved"_s, QString()}));
        QCOMPARE(backgrounds.first(), MessageBar::successBackground());
        QVERIFY(!bar->isVisible());
    }

    void windowWithoutBarGetsOne()
    {
        QWidget window;
        auto *child = new QLabel(&window);
        // Called with a child and with no bar in the window: the bar is made in the child's
        // window, where containing() then finds it.
        showMessage(child, u"UPI ID copied!"_s);
        MessageBar *bar = window.findChild<MessageBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->text(), u"UPI ID copied!"_s);
        QCOMPARE(MessageBar::containing(child), bar);
    }
};

QTEST_MAIN(TestUiNavigation)
#include "test_ui_navigation.moc"
