// Pieces of the kit every screen uses: the busy guard across every way out,
// the form page that reloads its opener when it saved something, the awaited
// dialog that ends its waiter however it goes, the outlined button as a
// screen reader and a mouse use it, the service's texts in our tooltips
// and sentences, a table's columns in the width it has, and a row of chips
// whole above the bar that scrolls it.

#include "accessibility_support.h"
#include "test_support.h"

#include "utils/api_exception.h"
#include "widgets/busy_guard.h"
#include "widgets/dialog_result.h"
#include "widgets/elided_label.h"
#include "widgets/filter_chips.h"
#include "widgets/navigation_stack.h"
#include "widgets/outlined_button.h"
#include "widgets/page_title_bar.h"
#include "widgets/push_form.h"
#include "widgets/message_bar.h"
#include "widgets/service_text.h"
#include "widgets/tab_chain.h"
#include "widgets/table_or_blocks_view.h"
#include "widgets/write_or_show_failure.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <stdexcept>

// Runs the kit's widgets and coroutine helpers through one Qt Test class, where a slot ending in
// _data fills the rows that the slot of the same name fetches. The asynchronous tests share a
// pattern: a coroutine is started and runs at once to its first wait, the test checks the state in
// between, then opens a gate, closes a dialog or changes a page stack, and spins the event loop
// until the coroutine has reported back. Coroutines report through references to the test's
// locals, so those locals must outlive the wait. The widget tests show a real window first,
// because sizes, elision, scroll bars and focus settle only once it is laid out.
Q_DECLARE_METATYPE(WriteResult)

using namespace Qt::StringLiterals;
using namespace TestSupport;

// QTest columns store their values in a QVariant, so a type used in addColumn and QFETCH has to be
// known as a metatype. The macro specialises a Qt template and so must stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(NavigationStack::Result)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(OutlinedLook)

namespace {

// Counts the events of one type a widget is sent while it lives.
class EventCounter : public QObject
{
public:
    // The counter writes through the pointer for as long as it is installed, so the int has to
    // outlive it; declaring the int first does that for locals.
    EventCounter(QObject *watched, QEvent::Type type, int *count)
        : type_(type)
        , count_(count)
    {
        // Qt drops the filter by itself when either object is destroyed, so no removal is needed.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++*count_;
        // False passes the event on. Returning true would swallow the very paint being counted and
        // leave the widget undrawn.
        return false;
    }

private:
    QEvent::Type type_;
    int *count_;
};

// A wait that ends when the test opens it.
class Gate : public QObject
{
    Q_OBJECT

public:
    // A signal is not remembered: opening the gate before a coroutine waits on it wakes nobody and
    // the later wait never ends. Start the coroutine first, then open.
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

// A screen's busy flag and how often the view was told to show it.
struct Screen : QObject
{
    bool busy = false;
    int shown = 0;
    // The flag's value at each call of the callback. A list of true then false shows both that the
    // view was told twice and that the flag had already changed when it was told.
    QList<bool> seen;

    // The callback captures this screen, so a guard made here may call it only while the screen
    // lives; waitOn serves the test in which the screen goes first.
    BusyGuard guard()
    {
        return BusyGuard(this, busy, [this] {
            ++shown;
            seen << busy;
        });
    }
};

// The arguments are plain pointers kept in the coroutine's frame, so the screen and the gate must
// both live until the gate has opened and the body has ended.
QCoro::Task<> waitBusy(Screen *screen, Gate *gate, bool fail)
{
    // Held as a local of the coroutine, the guard is destroyed when the body ends, whether it
    // returns or throws, and not when the coroutine is suspended.
    const BusyGuard busy = screen->guard();
    co_await qCoro(gate, &Gate::opened);
    // Thrown after the wait, so the exception unwinds a resumed coroutine and reaches the awaiting
    // one, not the code that first called it.
    if (fail)
        throw std::runtime_error("no");
}

// The task is taken by value so that this frame owns it during the wait; the two flags are
// references to the caller's locals and are written after the call has returned.
QCoro::Task<> runCatching(QCoro::Task<> task, bool &failed, bool &done)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &) {
        failed = true;
    }
    // Set on both ways out, after failed, so a test can wait on this one flag and then read the
    // other.
    done = true;
}

// Holds a guard over the screen's flag across a wait; the screen may go meanwhile.
QCoro::Task<> waitOn(QObject *owner, Gate *gate, bool &busy, int &shown, bool &done)
{
    // The busy reference points into the owner and dangles once the owner is deleted, so from then
    // on the guard may not write it. The callback touches a counter outside the owner, which lets
    // a test notice a call that comes too late.
    const BusyGuard guard(owner, busy, [&shown] { ++shown; });
    co_await qCoro(gate, &Gate::opened);
    done = true;
}

// A write that answers when the gate opens: a value, an error reply, or a
// connection that broke after the write went out.
QCoro::Task<int> gatedWrite(Gate *gate, WriteResult ending)
{
    // Each ending is chosen after the wait, so the screen can be deleted while the write is still
    // under way.
    co_await qCoro(gate, &Gate::opened);
    if (ending == WriteResult::failed)
        throw ApiException(u"Course is not available."_s, std::nullopt, 422);
    if (ending == WriteResult::mayHaveGoneThrough)
        throw OutcomeUnknownError();
    co_return 1;
}

QCoro::Task<> recordWrite(QCoro::Task<int> write, QWidget *screen, std::optional<WriteResult> &result)
{
    // Stays empty until the write has been dealt with, so has_value() doubles as the sign that the
    // coroutine is through.
    result = co_await writeOrShowFailure(std::move(write), screen, u"Could not save: "_s, u"Your course"_s);
}

// Keeps what an awaited dialog ended with.
QCoro::Task<> recordDialog(QDialog *dialog, std::optional<int> &result, bool &done)
{
    // An empty optional is a real answer here, the one for a deleted dialog, so the end of the
    // wait needs a flag of its own.
    result = co_await dialogResult(dialog);
    done = true;
}

} // namespace

class TestUiKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busyGuardClearsOnEveryWayOut_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("co_return after co_await") << false;
        QTest::newRow("exception after co_await") << true;
    }

    void busyGuardClearsOnEveryWayOut()
    {
        QFETCH(bool, fail);
        Screen screen;
        Gate gate;
        bool failed = false;
        bool done = false;
        // The call comes back at the first wait with the guard already taken, which is why the
        // flag can be checked on the next line without running the event loop. The task is not
        // kept; the coroutine goes on by itself.
        runCatching(waitBusy(&screen, &gate, fail), failed, done);
        QVERIFY(screen.busy);
        QCOMPARE(screen.seen, QList<bool>({true}));
        QVERIFY(!done);
        gate.open();
        QTRY_VERIFY(done);
        QVERIFY(!screen.busy);
        QCOMPARE(failed, fail);
        // One further entry and no more: the guard told the view once on the way out, after the
        // flag was cleared, also when the way out was an exception.
        QCOMPARE(screen.seen, QList<bool>({true, false}));
    }

    // The same promise without a coroutine: leaving a block and unwinding from a throw each clear
    // the flag before the next statement runs.
    void busyGuardSynchronousExits()
    {
        Screen screen;
        {
            const BusyGuard busy = screen.guard();
            QVERIFY(screen.busy);
        }
        QVERIFY(!screen.busy);
        try {
            const BusyGuard busy = screen.guard();
            throw std::runtime_error("no");
        } catch (const std::exception &) {
        }
        QVERIFY(!screen.busy);
        // Two guards one after the other, each giving a true and a false; the second could start
        // because the first had let go completely.
        QCOMPARE(screen.seen, QList<bool>({true, false, true, false}));
    }

    void busyGuardMovedEndsOnce()
    {
        Screen screen;
        {
            BusyGuard first = screen.guard();
            // The move hands over the duty to clear the flag. Both objects are still destroyed at
            // the end of the block, so a guard that kept its duty after the move would clear the
            // flag a second time.
            BusyGuard second(std::move(first));
            // Ends the busy state early; the destructor that follows must then do nothing.
            second.release();
            QVERIFY(!screen.busy);
            screen.busy = true; // set by someone else afterwards: the guard is done
        }
        // Still true, so neither destructor wrote the flag, and the list of two entries below
        // shows that neither called the view.
        QVERIFY(screen.busy);
        QCOMPARE(screen.seen, QList<bool>({true, false}));
    }

    void busyGuardLeavesAClosedScreenAlone()
    {
        // On the heap, so it can be deleted while the coroutine is still waiting with a guard over
        // its flag.
        auto *screen = new Screen;
        Gate gate;
        int shownAfter = 0;
        bool done = false;
        waitOn(screen, &gate, screen->busy, shownAfter, done);
        QCOMPARE(shownAfter, 1);
        delete screen;
        gate.open();
        QTRY_VERIFY(done);
        // The count stays at the one call made when the guard was taken. A second call would mean
        // that the guard acted for a screen that no longer exists.
        QCOMPARE(shownAfter, 1);
    }

    void writeFailureGoesToTheMessageBar_data()
    {
        QTest::addColumn<WriteResult>("ending");
        QTest::addColumn<bool>("screenGone");
        QTest::addColumn<QString>("shown");
        // The unknown outcome gets a sentence built on the subject, "Your course", while the plain
        // failure is the prefix "Could not save: " followed by the error's own text. Both are
        // passed by recordWrite, so the wording here must follow it.
        const QString unknown = u"Your course may have gone through: the connection broke before the reply came. "
                                u"Check before you try again."_s;
        QTest::newRow("went through") << WriteResult::done << false << QString();
        QTest::newRow("failed") << WriteResult::failed << false << u"Could not save: Course is not available."_s;
        QTest::newRow("may have gone through") << WriteResult::mayHaveGoneThrough << false << unknown;
        // With the screen gone the bar stays empty, yet the caller still has to learn the true
        // outcome; the rows with a deleted screen check both.
        QTest::newRow("failed after the screen went") << WriteResult::failed << true << QString();
        QTest::newRow("went through after the screen went") << WriteResult::done << true << QString();
        QTest::newRow("may have gone through after the screen went") << WriteResult::mayHaveGoneThrough << true << QString();
    }

    void writeFailureGoesToTheMessageBar()
    {
        QFETCH(WriteResult, ending);
        QFETCH(bool, screenGone);
        QWidget window;
        // A child of the window and not the window itself, so the message bar can still be looked
        // up from the window after the screen is deleted.
        auto *screen = new QWidget(&window);
        Gate gate;
        std::optional<WriteResult> result;
        recordWrite(gatedWrite(&gate, ending), screen, result);
        // Nothing may be reported before the reply, since the write is still held at the gate.
        QVERIFY(!result);
        if (screenGone)
            delete screen;
        gate.open();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, ending);
        // QTEST compares with the row's "shown" column directly, so that column needs no QFETCH.
        QTEST(MessageBar::containing(&window)->text(), "shown");
    }

    void formReloadsItsOpener_data()
    {
        QTest::addColumn<NavigationStack::Result>("result");
        QTest::addColumn<bool>("openerGone");
        QTest::addColumn<int>("reloads");
        QTest::newRow("saved") << NavigationStack::Result(QVariant(true)) << false << 1;
        QTest::newRow("not saved") << NavigationStack::Result(QVariant(false)) << false << 0;
        QTest::newRow("closed without a value") << NavigationStack::Result() << false << 0;
        // QVariant would convert this text to true, so a form that merely asked for toBool() would
        // reload here. The row holds the rule to a real bool.
        QTest::newRow("a text is not true") << NavigationStack::Result(QVariant(u"true"_s)) << false << 0;
        QTest::newRow("saved, opener gone") << NavigationStack::Result(QVariant(true)) << true << 0;
    }

    void formReloadsItsOpener()
    {
        QFETCH(NavigationStack::Result, result);
        QFETCH(bool, openerGone);
        QFETCH(int, reloads);

        NavigationStack stack;
        auto *opener = new QWidget;
        stack.push(opener);
        // The form is opened from a widget inside the page, as a button would do it, so pushForm
        // has to find the stack by way of the parents.
        auto *inside = new QWidget(opener);
        int reloaded = 0;
        QPointer<QWidget> form = new QWidget;
        pushForm(inside, form, [&reloaded] { ++reloaded; });
        QCOMPARE(stack.depth(), 2);
        QCOMPARE(stack.top(), form.data());
        // Deletes the widget that opened the form but leaves its page on the stack. The final
        // check of top() thus holds in each row, while the reload must not run for a widget that
        // is gone.
        if (openerGone)
            delete inside;
        stack.pop(result);
        // The popped page is deleted by the stack's side, not by the test, and possibly later from
        // the event loop, hence the wait on a QPointer.
        QTRY_VERIFY(form.isNull());
        // The route's end reaches the form's waiter from the event loop.
        QVERIFY(settle());
        QCOMPARE(reloaded, reloads);
        QCOMPARE(stack.top(), opener);
    }

    // A form that saves and hands over to a next page in its place: the
    // opener reloads once, when it is shown again, whatever stood above it.
    void formHandingOverReloadsItsOpenerWhenShownAgain_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("reloads");
        QTest::newRow("back from the next page") << u"back"_s << 1;
        QTest::newRow("back through a page the next one opened") << u"deeper"_s << 1;
        QTest::newRow("back to the first page") << u"first"_s << 1;
        QTest::newRow("the next page replaced by another") << u"replaced"_s << 1;
        // No reload is due here: the opener leaves the stack with the others and is never shown
        // again.
        QTest::newRow("every page replaced") << u"all"_s << 0;
    }

    void formHandingOverReloadsItsOpenerWhenShownAgain()
    {
        QFETCH(QString, end);
        QFETCH(int, reloads);
        NavigationStack stack;
        auto *opener = new QWidget;
        stack.push(opener);
        int reloaded = 0;
        auto *form = new QWidget;
        pushForm(opener, form, [&reloaded] { ++reloaded; });
        auto *next = new QWidget;
        // Ends the form with a saved result while another page takes its place. The opener is
        // still covered, so the reload is owed but must not have run at the check below.
        stack.replaceTop(next, QVariant(true));
        QVERIFY(settle());
        QCOMPARE(reloaded, 0);
        if (end == u"back") {
            stack.pop();
        } else if (end == u"deeper") {
            // One page more, so the first pop uncovers the next page and not the opener: the count
            // stays 0 there and becomes 1 after the second pop.
            stack.push(new QWidget);
            QVERIFY(settle());
            stack.pop();
            QVERIFY(settle());
            QCOMPARE(reloaded, 0);
            stack.pop();
        } else if (end == u"first") {
            stack.push(new QWidget);
            // Takes two pages off in one step, so the opener is shown without the next page ever
            // having been on top again.
            stack.popToFirst();
        } else if (end == u"replaced") {
            // No result is passed this time. The reload still owed from the form must survive the
            // change of the page above the opener.
            stack.replaceTop(new QWidget);
            QVERIFY(settle());
            QCOMPARE(reloaded, 0);
            stack.pop();
        } else {
            stack.replaceAll(new QWidget);
        }
        QVERIFY(settle());
        QCOMPARE(reloaded, reloads);
        // Later changes of the stack reload nothing more.
        if (stack.top() == opener) {
            stack.push(new QWidget);
            stack.pop();
            QVERIFY(settle());
            QCOMPARE(reloaded, reloads);
        }
    }

    // With no stack among the opener's parents there is nowhere to show the form. pushForm then
    // deletes it before returning, as the check without any wait shows, so the caller must not use
    // the pointer afterwards, and the reload is not called.
    void formWithoutStackIsDropped()
    {
        QWidget loose;
        QPointer<QWidget> form = new QWidget;
        int reloaded = 0;
        pushForm(&loose, form, [&reloaded] { ++reloaded; });
        QVERIFY(form.isNull());
        QCOMPARE(reloaded, 0);
    }

    void dialogResultEndsItsWaiter_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<std::optional<int>>("expected");
        QTest::newRow("accepted") << u"accept"_s << std::optional<int>(QDialog::Accepted);
        QTest::newRow("rejected") << u"reject"_s << std::optional<int>(QDialog::Rejected);
        // Its parent screen closed while it was open.
        QTest::newRow("deleted") << u"delete"_s << std::optional<int>();
    }

    void dialogResultEndsItsWaiter()
    {
        QFETCH(QString, end);
        QFETCH(std::optional<int>, expected);
        auto *parent = new QWidget;
        auto *dialog = new QDialog(parent);
        // open() returns at once, unlike exec(), so the test can start the waiter and then end the
        // dialog itself.
        dialog->open();
        // Starts at a value that is none of the three expected ends, so a waiter that finished
        // without storing anything would be caught, in the deleted row too.
        std::optional<int> result = -1;
        bool done = false;
        recordDialog(dialog, result, done);
        QVERIFY(!done);
        if (end == u"accept"_s)
            dialog->accept();
        else if (end == u"reject"_s)
            dialog->reject();
        else
            delete parent;
        QTRY_VERIFY(done);
        QCOMPARE(result, expected);
        // In the deleted row the parent has already gone, and the dialog with it; a second delete
        // would be undefined behaviour.
        if (end != u"delete"_s)
            delete parent;
    }

    void outlinedButtonReadsAndClicks_data()
    {
        QTest::addColumn<OutlinedLook>("look");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QSize>("iconSize");
        OutlinedLook fixed;
        fixed.height = 44;
        QTest::newRow("fixed height, icon") << fixed << u"content_copy_rounded"_s << QSize(18, 18);
        OutlinedLook growing;
        growing.minimumHeight = true;
        growing.iconSize = 0;
        growing.focusFrame = false;
        growing.greyWhenDisabled = true;
        // An icon size of 0 is expected to leave the button's own default alone. That default
        // depends on the style, so it is read from a plain button and not written as a number.
        QTest::newRow("growing, no icon") << growing << QString() << QPushButton().iconSize();
    }

    void outlinedButtonReadsAndClicks()
    {
        QFETCH(OutlinedLook, look);
        QFETCH(QString, icon);
        QFETCH(QSize, iconSize);
        QWidget window;
        QPushButton *button = outlinedButton(icon, u"Share Certificate"_s, QColor(0x1754F7), look, &window);
        window.resize(320, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const Accessibility::Reading reading = Accessibility::read(button);
        QCOMPARE(reading.role, QAccessible::Button);
        QCOMPARE(reading.name, u"Share Certificate"_s);
        QCOMPARE(button->icon().isNull(), icon.isEmpty());
        QCOMPARE(button->iconSize(), iconSize);
        QCOMPARE(button->minimumHeight(), look.height);
        // A fixed look has equal minimum and maximum heights, 44 and 44 in the first row. A
        // growing one keeps its height as the minimum alone and leaves Qt's default maximum, so
        // larger text can stretch it.
        QCOMPARE(button->maximumHeight(), look.minimumHeight ? QWIDGETSIZE_MAX : look.height);
        // The screen reader's press does what a click does.
        const QStringList clicked = Accessibility::click(button).emitted;
        QVERIFY(clicked.contains(u"clicked"_s));
        // Compares the whole list of emitted signals, not just "clicked", so the accessible press
        // may neither leave one out nor add one.
        QCOMPARE(Accessibility::perform(button, QAccessibleActionInterface::pressAction()).emitted, clicked);

        // A disabled button must not offer the press action at all, and neither the action nor a
        // real click may emit anything.
        button->setEnabled(false);
        const Accessibility::Outcome pressed = Accessibility::perform(button, QAccessibleActionInterface::pressAction());
        QVERIFY(!pressed.offered);
        QVERIFY(pressed.emitted.isEmpty());
        QVERIFY(Accessibility::click(button).emitted.isEmpty());
    }

    // A faded outline keeps one shade all along each edge, where the edges
    // meet the rounded corners too.
    void fadedOutlineIsEvenAlongEachEdge_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("solid") << qreal(1);
        QTest::newRow("faded 0.45") << qreal(0.45);
        QTest::newRow("faded 0.35") << qreal(0.35);
    }

    void fadedOutlineIsEvenAlongEachEdge()
    {
        QFETCH(qreal, opacity);
        OutlinedLook look;
        look.height = 42;
        look.borderOpacity = opacity;
        look.focusFrame = false;
        QWidget window;
        QPushButton *button = outlinedButton(QString(), u"Bank / UPI Payout Info"_s, QColor(0x1754F7), look, &window);
        // Keeps the button from taking the focus when the window opens, so the picture shows it at
        // rest.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(10, 10, 220, 42);
        window.resize(240, 62);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = button->grab().toImage();
        // The grabbed image is measured in device pixels. At a ratio of 2 the 220 by 42 button
        // gives 440 by 84 pixels and a corner of 24, so the top and bottom edges are compared from
        // x = 24 to 415.
        const qreal ratio = shot.devicePixelRatio();
        // From where the 12-pixel corners end.
        const int corner = qCeil(12 * ratio);
        // The middle of the top edge, far from the corners, is the shade that the rest of the
        // outline is held to.
        const QRgb edge = shot.pixel(shot.width() / 2, 0);
        // Without this a missing outline would pass, since a blank edge is even too.
        QVERIFY(qAlpha(edge) == 255 && edge != qRgb(255, 255, 255));
        for (int x = corner; x < shot.width() - corner; ++x) {
            QCOMPARE(shot.pixel(x, 0), edge);
            QCOMPARE(shot.pixel(x, shot.height() - 1), edge);
        }
        for (int y = corner; y < shot.height() - corner; ++y) {
            QCOMPARE(shot.pixel(0, y), edge);
            QCOMPARE(shot.pixel(shot.width() - 1, y), edge);
        }
    }

    void serviceTooltipsArePlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a local picture") << u"<img src=file:///etc/hostname> Organic Chemistry"_s;
        QTest::newRow("a script link") << u"<a href=\"javascript:alert(1)\">Physics</a> for Class 12"_s;
        QTest::newRow("bold markup") << u"<b>Algebra</b> & Geometry"_s;
        QTest::newRow("ordinary") << u"Algebra & Geometry"_s;
    }

    // Qt draws a tooltip as rich text whenever it looks like markup: what it
    // draws must read as the service's characters, with no picture or link.
    void serviceTooltipsArePlainText()
    {
        QFETCH(QString, text);
        // Makes the same choice as Qt's tooltip: text that looks like markup is parsed as HTML,
        // the rest is taken as it stands. Checking the raw string would not show what the user
        // gets to see.
        const auto drawn = [](const QString &tip) {
            auto document = std::make_unique<QTextDocument>();
            if (Qt::mightBeRichText(tip))
                document->setHtml(tip);
            else
                document->setPlainText(tip);
            return document;
        };

        // A title shows its tooltip once it is cut.
        PageTitleBar bar(u"Course"_s);
        bar.setTitle(text);
        bar.resize(120, 56);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *title = bar.findChild<ElidedLabel *>(u"pageTitle"_s);
        QTRY_VERIFY(title->isElided());
        std::unique_ptr<QTextDocument> shown = drawn(title->toolTip());
        QCOMPARE(shown->toPlainText(), text);
        // Plain text containing "<img" is written by toHtml() with the bracket escaped, so finding
        // the bare tag means that a real picture was made.
        QVERIFY(!shown->toHtml().contains(u"<img"_s));
        QVERIFY(!shown->toHtml().contains(u"<a "_s));

        QWidget window;
        // The tail makes even the short ordinary title too long for 60 pixels, so the label is cut
        // in each row.
        auto *label = new ElidedLabel(text + u" and a long tail that cannot fit in the room"_s, &window);
        label->setGeometry(0, 0, 60, 20);
        window.resize(60, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(label->isElided());
        shown = drawn(label->toolTip());
        // Compared with the label's full text, because here the tooltip has to include the tail as
        // well.
        QCOMPARE(shown->toPlainText(), label->text());
        QVERIFY(!shown->toHtml().contains(u"<img"_s));
        QVERIFY(!shown->toHtml().contains(u"<a "_s));
    }

    void serviceTextIsIsolated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("placed");
        QTest::newRow("left to right") << u"Riya Verma"_s << u"Riya Verma"_s;
        // Text that can change direction is wrapped between U+2068, the first strong isolate, and
        // U+2069, which ends it. The plain Latin name above comes back unchanged, without any
        // invisible characters.
        QTest::newRow("a right-to-left override") << u"98\u202E7654"_s << u"\u206898\u202E7654\u2069"_s;
        QTest::newRow("a right-to-left name") << u"\u0631\u064A\u0627"_s << u"\u2068\u0631\u064A\u0627\u2069"_s;
        // A pop of its own would end our isolate early: it goes.
        QTest::newRow("an unmatched pop") << u"a\u2069\u202Eb"_s << u"\u2068a\u202Eb\u2069"_s;
        // An isolate it leaves open is closed before ours.
        QTest::newRow("an open isolate") << u"\u2067ab"_s << u"\u2068\u2067ab\u2069\u2069"_s;
    }

    void serviceTextIsIsolated()
    {
        QFETCH(QString, text);
        QFETCH(QString, placed);
        QCOMPARE(ServiceText::isolated(text), placed);
        // Laid out in a sentence of ours, our words keep their order.
        const QString sentence = u"Welcome, "_s + ServiceText::isolated(text) + u". Enjoy"_s;
        QTextLayout layout(sentence, QFont());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        QVERIFY(line.isValid());
        // "Welcome," is first from the left and "Enjoy" last.
        QVERIFY(line.cursorToX(0) < line.cursorToX(sentence.indexOf(u"Enjoy"_s)));
        // Position 8 is the space just after "Welcome,", and size() - 1 is the last letter of
        // "Enjoy". A leaking override would turn the closing words round and put that letter
        // further left.
        QVERIFY(line.cursorToX(sentence.size() - 1) > line.cursorToX(8));
    }

    // A table's columns fill the width its rows are shown in, beside the
    // bar they scroll by when the page is short; short of room, the column
    // with a share gives way down to its narrowest, and only past that does
    // the table scroll sideways.
    void tableColumnsFillTheirWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("sideways");
        QTest::newRow("room to spare") << 700 << 3 << false;
        QTest::newRow("room to spare, rows scrolling") << 700 << 40 << false;
        QTest::newRow("short of room") << 460 << 3 << false;
        QTest::newRow("short of room, rows scrolling") << 460 << 40 << false;
        // The narrowest widths come to 140 + 200 + 100 = 440, which is 40 more than the page, so
        // this is the row that has to scroll sideways.
        QTest::newRow("narrower than the narrowest") << 400 << 3 << true;
    }

    void tableColumnsFillTheirWidth()
    {
        QFETCH(int, width);
        QFETCH(int, rows);
        QFETCH(bool, sideways);
        auto *model = new QStandardItemModel(rows, 3);
        TableOrBlocksLook look;
        look.tableFrom = 300;
        look.minimumWidths = {200, 200, 100};
        // Only the first column has a share. At 700 the minimums take 500 and it gets the other
        // 200, less the bar if there is one; at 460 it gives up 40 and stands at 160.
        look.extraShares = {1, 0, 0};
        // One entry for three columns: the two without one are expected to stay at their minimums
        // of 200 and 100.
        look.narrowestWidths = {140};
        QScrollArea page;
        page.setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        auto *view = new TableOrBlocksView(model, look);
        column->addWidget(view);
        column->addStretch(1);
        page.setWidget(content);
        // The page's own bars are off, so the bars checked below are the table's and the page's
        // width is not reduced by one of its own.
        page.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page.setFrameShape(QFrame::NoFrame);
        page.resize(width, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTableView *table = view->table();
        // Three rows fit in a height of 500 and forty do not. Waiting for the bars comes before
        // measuring, because a vertical bar takes width from the columns.
        QTRY_COMPARE(table->verticalScrollBar()->isVisible(), rows > 10);
        QTRY_COMPARE(table->horizontalScrollBar()->isVisible(), sideways);
        const int shown = table->viewport()->width();
        int sum = 0;
        for (int i = 0; i < 3; ++i)
            sum += table->columnWidth(i);
        if (sideways) {
            QCOMPARE(sum, 440);
        } else {
            // The viewport's width already leaves out the vertical bar, so an exact match means no
            // gap at the right and nothing hidden under the bar.
            QCOMPARE(sum, shown);
            QCOMPARE(table->columnWidth(1), 200);
            QCOMPARE(table->columnWidth(2), 100);
        }
    }

    // A new width lays the columns out before the rows are painted, so the
    // rows are painted once for it, not again when the table hears of its
    // columns' widths after.
    void tableRowsPaintOnceAtANewWidth_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("standing whole") << 3;
        QTest::newRow("scrolling") << 40;
    }

    void tableRowsPaintOnceAtANewWidth()
    {
        QFETCH(int, rows);
        auto *model = new QStandardItemModel(rows, 3);
        TableOrBlocksLook look;
        look.tableFrom = 300;
        look.minimumWidths = {200, 200, 100};
        look.extraShares = {1, 0, 0};
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *view = new TableOrBlocksView(model, look);
        column->addWidget(view);
        column->addStretch(1);
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView *table = view->table();
        QTRY_VERIFY(table->isVisible());
        // Takes the place of the shared helper of this name inside the test. Layout changes post
        // further events, so several rounds are run to let them and the paints they cause finish.
        const auto settle = [] {
            for (int pass = 0; pass < 5; ++pass)
                QCoreApplication::processEvents();
        };
        settle();
        int paints = 0;
        // Item views paint on their viewport, so the filter goes there and not on the table. It is
        // installed after settling so that the first paints are not counted.
        EventCounter counter(table->viewport(), QEvent::Paint, &paints);
        const int before = table->columnWidth(0);
        window.resize(900, 500);
        settle();
        // Shows that the new width really reached the columns; otherwise a single paint would
        // prove nothing.
        QVERIFY(table->columnWidth(0) > before);
        QCOMPARE(paints, 1);
    }

    // A row of chips too long for its width scrolls sideways by a bar
    // below the chips, never over them.
    void chipsStandWholeAboveTheirBar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("chips");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("fits") << 600 << 3 << false;
        QTest::newRow("overflows") << 300 << 8 << true;
        QTest::newRow("narrowed until it overflows") << 200 << 3 << true;
    }

    void chipsStandWholeAboveTheirBar()
    {
        QFETCH(int, width);
        QFETCH(int, chips);
        QFETCH(bool, scrolls);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *row = new FilterChips;
        QStringList labels;
        for (int i = 0; i < chips; ++i)
            labels << u"Topic %1"_s.arg(i + 1);
        row->setChips(labels, 0);
        column->addWidget(row);
        column->addStretch(1);
        window.resize(600, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window opens at 600 and is narrowed only now, so in the last row three chips that
        // fitted must make room for a bar that was not there before.
        window.resize(width, 200);
        QScrollBar *bar = row->horizontalScrollBar();
        QTRY_COMPARE(bar->isVisible(), scrolls);
        // The bar's height has to be added to the row and not taken from the chips, so the room
        // for them stays at 40 or more with or without it.
        QVERIFY(row->viewport()->height() >= 40);
        const QList<QAbstractButton *> shown = row->findChildren<QAbstractButton *>(u"filterChip"_s);
        QCOMPARE(shown.size(), chips);
        // Chips and bar sit in different child widgets, so both are mapped into the row's
        // coordinates before they are compared.
        const int barTop = bar->mapTo(row, QPoint(0, 0)).y();
        for (QAbstractButton *chip : shown) {
            const QRect inRow(chip->mapTo(row, QPoint(0, 0)), chip->size());
            QVERIFY2(inRow.bottom() <= row->viewport()->geometry().bottom(), qPrintable(chip->text()));
            // A hidden bar's position means nothing, so it is compared only when the row scrolls.
            // QRect::bottom() is the last line inside the rectangle, hence strictly less than the
            // bar's top.
            if (scrolls)
                QVERIFY2(inRow.bottom() < barTop, qPrintable(chip->text()));
        }
    }

    // A page sets its chips again after a chip is pressed: the chip pressed
    // keeps the focus (Space again does not undo the choice), whether the
    // chips stay or come anew with other labels.
    void aChosenChipKeepsTheFocus_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("focused");
        const QStringList labels{u"All"_s, u"Hindi"_s, u"English"_s};
        QTest::newRow("the same chips") << labels << 2;
        QTest::newRow("new counts on them") << QStringList{u"All (9)"_s, u"Hindi (4)"_s, u"English (5)"_s} << 2;
        // The pressed chip was number 2, and two chips are left, numbered 0 and 1, so the focus is
        // expected on the last one.
        QTest::newRow("fewer chips") << QStringList{u"All"_s, u"Hindi"_s} << 1;
    }

    void aChosenChipKeepsTheFocus()
    {
        QFETCH(QStringList, after);
        QFETCH(int, focused);
        // Outlives the window, whose end moves the focus too.
        QWidgetList focusedOnTheWay;
        QWidget window;
        // Another widget that can take the focus. It would be a likely place for the focus to land
        // if the focused chip were hidden or deleted before its heir had it.
        auto *before = new QPushButton(u"Before"_s, &window);
        auto *chips = new FilterChips(&window);
        chips->setGeometry(0, 40, 400, 50);
        chips->setChips({u"All"_s, u"Hindi"_s, u"English"_s}, 0);
        // The chips are set again from inside the click's own signal, so the pressed button may
        // not be destroyed under its handler. In the row with fewer chips the index passed is 2
        // for a list of two, past its end.
        connect(chips, &FilterChips::chipClicked, chips, [chips, after](int index) { chips->setChips(after, index); });
        window.resize(400, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        const auto shownChips = [chips] {
            QList<QAbstractButton *> found;
            for (QAbstractButton *chip : chips->findChildren<QAbstractButton *>(u"filterChip"_s)) {
                // Chips that were replaced may still be children for a while, hidden, so only
                // those not hidden within the row are counted.
                if (chip->isVisibleTo(chips))
                    found << chip;
            }
            return found;
        };
        QAbstractButton *english = shownChips().at(2);
        english->setFocus();
        QTRY_VERIFY(english->hasFocus());
        // The focus goes nowhere else on its way.
        connect(qApp, &QApplication::focusChanged, chips, [&focusedOnTheWay](QWidget *, QWidget *now) { focusedOnTheWay << now; });
        QTest::keyClick(english, Qt::Key_Space);
        QTRY_COMPARE(shownChips().size(), after.size());
        QAbstractButton *heir = shownChips().at(focused);
        // Checked at once and not waited for: by the time the new chips are there, the focus must
        // be on the right one.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(heir));
        QCOMPARE(heir->text(), after.at(focused));
        QVERIFY(!focusedOnTheWay.contains(before));
        // No change at all if the same button was kept, and otherwise exactly one, straight to the
        // heir. A moment with no focus would add a null entry and fail as well.
        QCOMPARE(focusedOnTheWay.size(), heir == english ? 0 : 1);
        // Where the chosen index still exists the choice must have stayed: a toggle by the key
        // press followed by another from setChips would show here.
        if (focused == 2) {
            QVERIFY(heir->isChecked());
            QVERIFY(!shownChips().at(0)->isChecked());
        }
    }

    // The chain helper orders the widgets it is given whichever of them
    // stands where in the window's focus chain, the one that ends it too.
    void tabChainOrdersAnyWidgets_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::newRow("as made") << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("the last one first") << QStringList{u"c"_s, u"a"_s, u"b"_s};
        QTest::newRow("reversed") << QStringList{u"c"_s, u"b"_s, u"a"_s};
        QTest::newRow("the first one after the last") << QStringList{u"b"_s, u"c"_s, u"a"_s};
    }

    void tabChainOrdersAnyWidgets()
    {
        QFETCH(QStringList, order);
        QWidget window;
        QHash<QString, QWidget *> made;
        for (const QString &name : {u"a"_s, u"b"_s, u"c"_s}) {
            // Creation order sets the first focus chain to a, b, c, so the rows move the widgets
            // from the front, the middle and the end of that chain.
            auto *button = new QPushButton(name, &window);
            button->setObjectName(name);
            made.insert(name, button);
        }
        QList<QWidget *> widgets;
        for (const QString &name : std::as_const(order))
            widgets << made.value(name);
        chainTabOrder(widgets);
        QStringList chained;
        // The focus chain is a ring that comes back to the window, which ends the loop. Walking
        // all of it also catches a button that was dropped or a widget that does not belong.
        for (QWidget *at = window.nextInFocusChain(); at != &window; at = at->nextInFocusChain())
            chained << at->objectName();
        QCOMPARE(chained, order);
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because Gate and TestUiKit declare Q_OBJECT in a source file and not in a header.
QTEST_MAIN(TestUiKit)
#include "test_ui_kit.moc"
