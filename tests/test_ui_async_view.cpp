// The loading view: spinner, error texts with "Retry" (a failing builder
// included), content with its refresh operation, and loads that end too late.

#include "function_cards.h"
#include "test_support.h"

#include "utils/api_exception.h"
#include "utils/json_fields.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"
#include "widgets/failure_text.h"
#include "widgets/failure_view.h"
#include "widgets/record_list_view.h"
#include "widgets/spinner.h"
#include "widgets/view_place.h"

#include <QAction>
#include <QApplication>
#include <QCoroSignal>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// A load's end, which the test brings about when it chooses.
class Promise : public QObject
{
    Q_OBJECT

public:
    // Resumes the load that awaits the signal. A signal sent before the load has reached its
    // co_await is lost.
    void fulfil() { Q_EMIT fulfilled(); }

Q_SIGNALS:
    void fulfilled();
};

// The text expected when the service gave no answer to describe: a refused or dropped connection,
// a time-out, or any other exception, the builder's included.
const QString unreachable =
    u"Could not reach the server. Check that the API is running and reachable, then try again."_s;

// Loads "/item" from the service and shows its "name".
QCoro::Task<QString> loadItem()
{
    // An error status throws out of the co_await, and a "name" that is not text throws on the next
    // line. Either way the exception leaves through the task, and the view turns it into its
    // failure page.
    const Json::Object reply = co_await ApiClient::instance().get(u"/item"_s);
    co_return Json::text(reply, "name");
}

// Made without a parent, for the view to take over as its content.
QWidget *label(const QString &text)
{
    auto *shown = new QLabel(text);
    shown->setObjectName(u"content"_s);
    return shown;
}

// The cast gives null both for no content and for content that is no label, so this can be polled
// while a load is still running.
QString shownText(const AsyncViewBase &view)
{
    auto *shown = qobject_cast<QLabel *>(view.content());
    return shown ? shown->text() : QString();
}

// The list is taken by value so that the coroutine owns its copy, whatever the caller does with
// its own list meanwhile.
QCoro::Task<QStringList> given(QStringList records)
{
    co_return records;
}

// Names count from 1 and indexes from 0: records(300) holds r1 to r300, with r126 at index 125.
QStringList records(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << u"r%1"_s.arg(i + 1);
    return out;
}

constexpr int keyRole = Qt::UserRole + 1;

// The records as a page of cards, two to a row, under a header with a
// filter button, each card with an "open" and a "more" button; or as the
// rows of a list. Either finds its records by their names.
QWidget *listOf(const QStringList &shown, bool cards)
{
    if (!cards) {
        auto *list = new RecordListView;
        list->setObjectName(u"rows"_s);
        list->setFollowsRows(false);
        // setModel() does not take ownership, so the list is made the model's parent and takes it
        // along when the content is dropped.
        auto *model = new QStandardItemModel(list);
        for (const QString &record : shown) {
            auto *item = new QStandardItem(record);
            item->setData(record, keyRole);
            // Rows 60 pixels high leave room for the tests to scroll 30 pixels into one.
            item->setSizeHint(QSize(100, 60));
            model->appendRow(item);
        }
        list->setModel(model);
        // Names the role that identifies a record. A row number would point at another record as
        // soon as one is added or removed above.
        ViewPlace::setKeyRole(list, keyRole);
        return list;
    }
    // The callbacks hold `shown` by value, so they stay valid for as long as the grid keeps them.
    auto *grid = FunctionCards::grid(
        int(shown.size()), [](int) { return 2; }, 10, [](int, int, int) { return 150; },
        [shown](int index, QWidget *parent) {
            auto *card = new QWidget(parent);
            // The record's name on the card lets a test go from a focused button to its parent and
            // read which record it belongs to.
            card->setObjectName(shown.at(index));
            auto *column = new QVBoxLayout(card);
            for (const QString &name : {u"open"_s, u"more"_s}) {
                auto *button = new QPushButton(name + u' ' + shown.at(index));
                // The same two names occur in every card, so a button is found by its name within
                // one card, not in the whole grid.
                button->setObjectName(name);
                column->addWidget(button);
            }
            return card;
        });
    // Keys let the grid find a record again after its index has changed.
    FunctionCards::of(grid)->setKeys([shown](int index) { return shown.at(index); });
    auto *header = new QWidget;
    auto *row = new QVBoxLayout(header);
    auto *filter = new QPushButton(u"Filter"_s);
    filter->setObjectName(u"filter"_s);
    row->addWidget(filter);
    grid->setHeader(header);
    return grid;
}

Spinner *visibleSpinner(const QWidget &view)
{
    for (Spinner *spinner : view.findChildren<Spinner *>()) {
        // isVisibleTo() leaves the view's own visibility out of account, so a spinner is also
        // found in a view that was never shown.
        if (spinner->isVisibleTo(&view))
            return spinner;
    }
    return nullptr;
}

} // namespace

// Most tests script the service's replies, build a view and follow its phase from loading to
// loaded or failed. A held reply stays with the service until release(), so the state in between
// can be checked without sleeping. The QTRY_ macros run the event loop that replies need; a plain
// QCOMPARE right after a call checks what that call did by itself.
class TestUiAsyncView : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void spinnerThenContent()
    {
        StubReply reply = StubReply::json(200, R"({"name":"Algebra"})");
        reply.held = true;
        service->on("GET", u"/item"_s, reply);
        int builds = 0;
        AsyncView<QString> view(loadItem, [&](const QString &name, const auto &) {
            ++builds;
            return label(name);
        });
        view.show();
        // The load began in the constructor; its reply cannot have come yet, as it is held.
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loading);
        QVERIFY(visibleSpinner(view));
        // The request must have arrived before release() is called, or there would be nothing to
        // let go.
        QTRY_COMPARE(service->heldCount("GET", u"/item"_s), 1);
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loading);
        QVERIFY(visibleSpinner(view));
        // release() returns how many held replies it let go; 1 shows that a single request was
        // waiting.
        QCOMPARE(service->release("GET", u"/item"_s), 1);
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(shownText(view), u"Algebra"_s);
        QVERIFY(!visibleSpinner(view));
        QCOMPARE(builds, 1);
        // One load for the view's creation, none for showing it.
        QCOMPARE(service->requests().size(), 1);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");

        // A message in the reply's JSON wins; without one the status makes the text. A 200 whose
        // body does not parse or fit counts as unreadable, while an HTML page sent with 502 falls
        // back to the status text, so its markup is not shown.
        QTest::newRow("service message") << 422 << QByteArray(R"({"message":"Course is not available."})")
                                         << u"Course is not available."_s;
        QTest::newRow("status fallback") << 500 << QByteArray()
                                         << u"Something went wrong (HTTP 500). Please try again."_s;
        // The status is fine and the JSON is valid, but "name" is a number where loadItem() asks
        // for text.
        QTest::newRow("reply not fitting the record") << 200 << QByteArray(R"({"name":7})") << FailureText::unreadable();
        QTest::newRow("an HTML page for the reply")
            << 200 << QByteArray("<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>") << FailureText::unreadable();
        QTest::newRow("an HTML error page") << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                            << u"Something went wrong (HTTP 502). Please try again."_s;
    }

    void errorTexts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        service->onJson("GET", u"/item"_s, status, body);
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) { return label(name); });
        view.show();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view.errorMessage(), shown);
        auto *message = view.findChild<QLabel *>(u"asyncFailureMessage"_s);
        QVERIFY(message);
        QCOMPARE(message->text(), shown);
        // As plain text, markup in a service's message appears as characters and is not rendered.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QVERIFY(view.findChild<QPushButton *>(u"asyncRetry"_s));
        // The failure itself stays at hand for a look that words it otherwise.
        QVERIFY(view.failure());
        QCOMPARE(FailureText::describe(view.failure()), shown);
    }

    // Replies that came but cannot be read are told apart from a service that
    // could not be reached.
    void unreadableReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        // The header announces 400 bytes and the connection closes after 12, so the body ends in
        // the middle of a string.
        QTest::newRow("cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                 "Content-Length: 400\r\n\r\n{\"name\":\"Alg")
                                   << FailureText::unreadable();
        // The few bytes sent are cut short as well, yet the size is what gets reported: the
        // announced length decides.
        QTest::newRow("too large") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                 "Content-Length: 99000000000\r\n\r\n{\"name\":")
                                   << FailureText::tooLarge();
        // The body is complete at its 21 bytes, so it fails for what it holds and not for its
        // length.
        QTest::newRow("an HTML page of its own type") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                                               "Content-Length: 21\r\n\r\n<html>Welcome!</html>")
                                                 << FailureText::unreadable();
        // The empty reply makes the test reset the connection without sending a byte, which counts
        // as not reached.
        QTest::newRow("dropped before a reply") << QByteArray() << unreachable;
    }

    void unreadableReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        service->onRaw("GET", u"/item"_s, RawReply{reply, reply.isEmpty() ? RawReply::End::reset : RawReply::End::close});
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) { return label(name); });
        // Narrow enough for the longer messages to need several lines.
        view.resize(320, 480);
        view.show();
        // Waits up to 20 seconds in place of the usual five, but ends as soon as the phase is
        // reached.
        QTRY_COMPARE_WITH_TIMEOUT(view.phase(), AsyncViewBase::Phase::failed, 20000);
        QCOMPARE(view.errorMessage(), shown);
        auto *message = view.findChild<QLabel *>(u"asyncFailureMessage"_s);
        QVERIFY(message);
        QCOMPARE(message->text(), shown);
        // The whole message is shown, on as many lines as it takes.
        QVERIFY(message->wordWrap());
        // Measured at the width the label really has, and polled because the layout may settle
        // only after the phase has changed.
        QTRY_VERIFY(message->height() >= message->heightForWidth(message->width()));
    }

    void unreachableForOtherFailures_data()
    {
        // 0 takes the service away, 1 lets the deadline pass, 2 throws from the load itself.
        QTest::addColumn<int>("kind");
        QTest::newRow("connection refused") << 0;
        QTest::newRow("time-out") << 1;
        QTest::newRow("any other exception") << 2;
    }

    void unreachableForOtherFailures()
    {
        QFETCH(int, kind);
        AsyncView<QString>::Load load;
        if (kind == 0) {
            // With the service gone nothing listens at its address, so the connection is refused.
            // The pointer is cleared so that it does not dangle.
            delete service;
            service = nullptr;
            load = loadItem;
        } else if (kind == 1) {
            // No reply comes; the deadline passes as the request arrives.
            StubReply never = StubReply::json(200, R"({"name":"x"})");
            never.held = true;
            // Expiring the deadline on arrival makes sure that a request is under way, and spares
            // the test the real waiting time.
            never.onArrival = [] { ApiClient::instance().expireDeadlinesForTesting(u"/item"_s); };
            service->on("GET", u"/item"_s, never);
            load = loadItem;
        } else {
            // The co_return after the throw is not reached, but it makes the lambda a coroutine.
            // Without it the exception would leave the call itself instead of the task.
            load = []() -> QCoro::Task<QString> {
                throw std::runtime_error("broken");
                co_return QString();
            };
        }
        // This view is not shown: a load runs and fails without that.
        AsyncView<QString> view(load, [](const QString &name, const auto &) { return label(name); });
        QTRY_COMPARE_WITH_TIMEOUT(view.phase(), AsyncViewBase::Phase::failed, 20000);
        QCOMPARE(view.errorMessage(), unreachable);
    }

    void builderFailureShowsRetry()
    {
        service->onJson("GET", u"/item"_s, 200, R"({"name":"Algebra"})");
        int builds = 0;
        AsyncView<QString> view(loadItem, [&builds](const QString &name, const auto &) -> QWidget * {
            // Only the first build throws, so the first load fails although its reply was good,
            // and the one after "Retry" succeeds. That makes two builds and two requests.
            if (++builds == 1)
                throw std::runtime_error("cannot show it");
            return label(name);
        });
        view.show();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);
        // The builder's exception gets the general text; its own words are not shown.
        QCOMPARE(view.errorMessage(), unreachable);
        QVERIFY(!visibleSpinner(view));
        QVERIFY(!view.content());

        // "Retry" loads again and this time shows the content.
        QTest::mouseClick(view.findChild<QPushButton *>(u"asyncRetry"_s), Qt::LeftButton);
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(shownText(view), u"Algebra"_s);
        QCOMPARE(builds, 2);
        QCOMPARE(service->requests().size(), 2);
    }

    void retryLoadsAgain()
    {
        service->onJson("GET", u"/item"_s, 503, R"({"message":"Down for maintenance."})");
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) { return label(name); });
        view.show();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);

        // Takes the place of the 503 for the same path, and is held so that the return to the
        // spinner can be seen.
        StubReply reply = StubReply::json(200, R"({"name":"Physics"})");
        reply.held = true;
        service->on("GET", u"/item"_s, reply);
        QTest::mouseClick(view.findChild<QPushButton *>(u"asyncRetry"_s), Qt::LeftButton);
        // Checked without waiting: by the time the click returns, the view is loading again and
        // the old message is gone.
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loading);
        QVERIFY(visibleSpinner(view));
        QVERIFY(view.errorMessage().isEmpty());
        QTRY_COMPARE(service->heldCount("GET", u"/item"_s), 1);
        QCOMPARE(service->release("GET", u"/item"_s), 1);
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(shownText(view), u"Physics"_s);
        QCOMPARE(service->requests().size(), 2);
    }

    void refreshDropsTheOldContent()
    {
        service->onJson("GET", u"/item"_s, 200, R"({"name":"First"})");
        AsyncView<QString> view(loadItem, [](const QString &name, const AsyncView<QString>::Refresh &refresh) {
            auto *page = new QWidget;
            auto *button = new QPushButton(name, page);
            button->setObjectName(u"reload"_s);
            // The operation is copied into the lambda because the button outlives the builder's
            // call. With `page` as context, the connection ends with the page that the refresh
            // drops.
            QObject::connect(button, &QPushButton::clicked, page, [refresh] { refresh(); });
            return page;
        });
        view.show();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        // A QPointer turns null when the widget is deleted, so the test can follow the old page to
        // its end.
        QPointer<QWidget> old = view.content();

        StubReply reply = StubReply::json(200, R"({"name":"Second"})");
        reply.held = true;
        service->on("GET", u"/item"_s, reply);
        QTest::mouseClick(view.findChild<QPushButton *>(u"reload"_s), Qt::LeftButton);
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loading);
        QVERIFY(!view.content());
        // Either is right at this point: the click came from a button inside the dropped page, so
        // the page may be hidden first and deleted later.
        QVERIFY(old.isNull() || !old->isVisibleTo(&view));
        QVERIFY(visibleSpinner(view));
        // Gone while the new load still waits for its reply.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loading);
        QTRY_COMPARE(service->heldCount("GET", u"/item"_s), 1);
        QCOMPARE(service->release("GET", u"/item"_s), 1);
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(view.findChild<QPushButton *>(u"reload"_s)->text(), u"Second"_s);
    }

    // F5, the context menu's "Refresh", reload() and a silent refresh keep
    // the content in place while the new load runs; what a failure then does
    // depends on which it was.
    void reloadKeepsTheContent_data()
    {
        // 0 presses F5, 1 triggers the context menu's action, 2 calls refreshSilently().
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("contentStays");
        QTest::newRow("F5, then new content") << 0 << 200 << false;
        QTest::newRow("F5, then a failure") << 0 << 503 << false;
        QTest::newRow("the Refresh action, then new content") << 1 << 200 << false;
        QTest::newRow("silent, then new content") << 2 << 200 << false;
        // The only row in which the old content outlives the load: the failure is reported through
        // refreshFailed, while the same 503 after F5 puts the failure page in its place.
        QTest::newRow("silent, then a failure") << 2 << 503 << true;
    }

    void reloadKeepsTheContent()
    {
        QFETCH(int, how);
        QFETCH(int, status);
        QFETCH(bool, contentStays);
        service->onJson("GET", u"/item"_s, 200, R"({"name":"First"})");
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) {
            auto *shown = label(name);
            // A label takes no focus by default; with this, F5 can be pressed from within the
            // content.
            shown->setFocusPolicy(Qt::StrongFocus);
            return shown;
        });
        QStringList failures;
        connect(&view, &AsyncViewBase::refreshFailed, this, [&failures](const QString &message) { failures << message; });
        QList<bool> busy;
        connect(&view, &AsyncViewBase::busyChanged, this, [&busy](bool now) { busy << now; });
        view.show();
        view.activateWindow();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        // The first load began in the constructor, before the signal was connected, so only its
        // end is recorded.
        QCOMPARE(busy, QList<bool>{false});
        // Guarded, because the content is deleted in the rows where something new replaces it.
        QPointer<QWidget> first = view.content();
        first->setFocus();

        StubReply reply = status == 200 ? StubReply::json(200, R"({"name":"Second"})")
                                        : StubReply::json(status, R"({"message":"Down for maintenance."})");
        reply.held = true;
        service->on("GET", u"/item"_s, reply);
        QVERIFY(view.contextMenuPolicy() == Qt::ActionsContextMenu && view.actions().contains(view.refreshAction()));
        QCOMPARE(view.refreshAction()->text(), u"Refresh"_s);
        if (how == 0)
            QTest::keyClick(first.data(), Qt::Key_F5);
        else if (how == 1)
            view.refreshAction()->trigger();
        else
            view.refreshSilently();
        // Busy while the phase stays at loaded: that is how a reload differs from refresh(), which
        // goes back to loading and drops the content at once.
        QVERIFY(view.isBusy());
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(view.content(), first.data());
        QVERIFY(first->isVisibleTo(&view));
        QVERIFY(!visibleSpinner(view));
        QTRY_COMPARE(service->heldCount("GET", u"/item"_s), 1);
        QCOMPARE(view.content(), first.data());
        QCOMPARE(service->release("GET", u"/item"_s), 1);
        QTRY_VERIFY(!view.isBusy());
        // The first value is the end of the first load; the pair after it encloses the reload.
        QCOMPARE(busy, (QList<bool>{false, true, false}));
        if (contentStays) {
            QCOMPARE(view.phase(), AsyncViewBase::Phase::loaded);
            QCOMPARE(view.content(), first.data());
            QCOMPARE(failures, QStringList{u"Down for maintenance."_s});
        } else if (status == 200) {
            QCOMPARE(view.phase(), AsyncViewBase::Phase::loaded);
            QCOMPARE(shownText(view), u"Second"_s);
            QVERIFY(failures.isEmpty());
        } else {
            QCOMPARE(view.phase(), AsyncViewBase::Phase::failed);
            QCOMPARE(view.errorMessage(), u"Down for maintenance."_s);
            // Here the failure page tells the user, so the signal stays silent.
            QVERIFY(failures.isEmpty());
        }
        QCOMPARE(service->requests().size(), 2);
    }

    // New content for the same list opens at the user's place: the focus on
    // the same control of the same record's card or row (or of the record
    // now in its place when it went), the same record at the top of the
    // view as far into it as before, whatever came or went above it. A new
    // query opens at the top, the focus on the control that asked for it.
    void reloadKeepsThePlace_data()
    {
        QTest::addColumn<bool>("cards");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("top");
        QTest::addColumn<QString>("focusedRecord");
        const QStringList same = records(300);
        QStringList added = same;
        // Moves every record down by one: r126 goes from index 125 to 126, so a place kept by
        // index or scroll value would be off by one.
        added.prepend(u"new"_s);
        QStringList gone = same;
        // With r126 removed, r127 moves up to index 125 and is the record expected to get the
        // focus.
        gone.removeAll(u"r126"_s);
        for (bool cards : {true, false}) {
            const char *kind = cards ? "cards" : "rows";
            QTest::addRow("%s, the same records", kind) << cards << same << false << u"r126"_s;
            QTest::addRow("%s, a record added above", kind) << cards << added << false << u"r126"_s;
            QTest::addRow("%s, the focused record gone", kind) << cards << gone << false << u"r127"_s;
        }
        // The focus is expected on the filter button and not on a record, so the name is left
        // empty.
        QTest::newRow("cards, a new query") << true << added << true << QString();
    }

    void reloadKeepsThePlace()
    {
        QFETCH(bool, cards);
        QFETCH(QStringList, after);
        QFETCH(bool, top);
        QFETCH(QString, focusedRecord);
        // The load captures this list by reference, so assigning to it later decides what the next
        // load returns.
        QStringList current = records(300);
        AsyncView<QStringList> view([&current] { return given(current); },
                                    [cards](const QStringList &shown, const auto &) { return listOf(shown, cards); });
        view.resize(600, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.activateWindow();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        // Record 125 at the top of the view, 30 pixels of it above it.
        const auto topOf = [&view, cards](const QString &record) {
            if (cards) {
                // The casts rely on listOf() having built the content for the same value of
                // `cards`.
                auto *grid = static_cast<CardGrid *>(view.content());
                return grid->cardRect(grid->indexOfKey(record)).top();
            }
            auto *list = static_cast<RecordListView *>(view.content());
            // Searches from the first row and stops at one hit. The exact match keeps r12 from
            // being taken for r125.
            const QModelIndexList found = list->model()->match(list->model()->index(0, 0), keyRole, record, 1, Qt::MatchExactly);
            // INT_MIN equals no expected position, so a record that was not found fails the
            // comparison.
            return found.isEmpty() ? INT_MIN : list->visualRect(found.first()).top();
        };
        auto *area = static_cast<QAbstractScrollArea *>(view.content());
        // topOf() is relative to the visible area, so adding it to the scroll value brings the
        // record's top to the view's edge, and 30 more pushes it above. From value 0 with the
        // record at 5000, the bar goes to 5030 and the top to -30.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + topOf(u"r125"_s) + 30);
        QCOMPARE(topOf(u"r125"_s), -30);
        // The control the user is taken to have used last: the filter, a button in r126's card, or
        // the list itself.
        QWidget *used = nullptr;
        if (top) {
            used = view.content()->findChild<QPushButton *>(u"filter"_s);
        } else if (cards) {
            auto *grid = static_cast<CardGrid *>(view.content());
            used = grid->cardAt(grid->indexOfKey(u"r126"_s))->findChild<QPushButton *>(u"more"_s);
        } else {
            auto *list = static_cast<RecordListView *>(view.content());
            // Index 125 is r126, the same record as in the card case.
            list->setCurrentIndex(list->model()->index(125, 0));
            used = list;
        }
        used->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(used->hasFocus());
        // Taking the focus must not have scrolled the view, or the comparison after the reload
        // would start from another place.
        QCOMPARE(topOf(u"r125"_s), -30);

        current = after;
        QWidgetList focused;
        // Declared after `focused`, so it is destroyed first. That ends the connection before the
        // list goes, and before the view's own destruction can move the focus.
        QObject watch;
        connect(qApp, &QApplication::focusChanged, &watch, [&focused](QWidget *, QWidget *now) { focused << now; });
        view.reload(top ? AsyncViewBase::Place::top : AsyncViewBase::Place::kept);
        QTRY_VERIFY(!view.isBusy());
        // New content was built, so the place was carried over and not just left alone in the old
        // widget.
        QVERIFY(view.content() != area);
        // The focus went straight to the new control.
        QCOMPARE(focused.size(), 1);
        QWidget *now = QApplication::focusWidget();
        QCOMPARE(now, focused.first());
        if (top) {
            QCOMPARE(static_cast<QAbstractScrollArea *>(view.content())->verticalScrollBar()->value(), 0);
            QCOMPARE(now->objectName(), u"filter"_s);
            return;
        }
        // r125 stands where it stood, although in the row with an added record its index is one
        // higher than before.
        QCOMPARE(topOf(u"r125"_s), -30);
        if (cards) {
            QCOMPARE(now->objectName(), u"more"_s);
            // The same button as before, in the card of the expected record.
            QCOMPARE(now->parentWidget()->objectName(), focusedRecord);
        } else {
            // In a list the focus is on the list itself; its current row tells the record.
            QCOMPARE(now, view.content());
            QCOMPARE(static_cast<RecordListView *>(now)->currentIndex().data(keyRole).toString(), focusedRecord);
        }
    }

    void updateInPlace_data()
    {
        QTest::addColumn<bool>("takes");
        QTest::newRow("the update takes the value") << true;
        QTest::newRow("the update declines it") << false;
    }

    void updateInPlace()
    {
        QFETCH(bool, takes);
        service->onJson("GET", u"/item"_s, 200, R"({"name":"First"})");
        int builds = 0;
        AsyncView<QString> view(loadItem, [&builds](const QString &name, const auto &) {
            ++builds;
            return label(name);
        });
        QStringList updates;
        // The return value decides what follows: true keeps the content as updated here, false has
        // the builder make a new one from the same value.
        view.setUpdate([&updates, takes](QWidget *content, const QString &name) {
            updates << name;
            if (takes)
                static_cast<QLabel *>(content)->setText(name);
            return takes;
        });
        QList<bool> busy;
        connect(&view, &AsyncViewBase::busyChanged, this, [&busy](bool now) { busy << now; });
        view.show();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        // The first content comes from the builder: there is none to update.
        QCOMPARE(builds, 1);
        QVERIFY(updates.isEmpty());
        QPointer<QWidget> first = view.content();

        service->onJson("GET", u"/item"_s, 200, R"({"name":"Second"})");
        view.reload();
        QTRY_VERIFY(!view.isBusy());
        QCOMPARE(busy, (QList<bool>{false, true, false}));
        QCOMPARE(updates, QStringList{u"Second"_s});
        QVERIFY(!view.failure());
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(shownText(view), u"Second"_s);
        // An accepted update leaves the builder at its one call; a declined one costs a second.
        QCOMPARE(builds, takes ? 1 : 2);
        // The widget itself stays only when the update took the value.
        QCOMPARE(view.content() == first.data(), takes);

        // A refresh drops the content, so the builder makes the next one.
        view.refresh();
        QTRY_VERIFY(!view.isBusy());
        // With no content left there is nothing to update, so the operation is not asked again.
        QCOMPARE(updates.size(), 1);
        QCOMPARE(builds, takes ? 2 : 3);
    }

    // Before any content, a reload or a silent refresh shows the spinner and
    // a failure as a first load would.
    void reloadWithoutContent()
    {
        // This answer stays in place for both loads, so the second fails like the first.
        service->onJson("GET", u"/item"_s, 503, R"({"message":"Down for maintenance."})");
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) { return label(name); });
        QStringList failures;
        connect(&view, &AsyncViewBase::refreshFailed, this, [&failures](const QString &message) { failures << message; });
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);
        view.refreshSilently();
        // Even a silent refresh goes back to loading here, as there is no content to keep on show.
        QCOMPARE(view.phase(), AsyncViewBase::Phase::loading);
        QVERIFY(visibleSpinner(view));
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);
        // The failure page already tells the user; the signal is for failures behind content that
        // stays.
        QVERIFY(failures.isEmpty());
        QVERIFY(view.findChild<QPushButton *>(u"asyncRetry"_s));
    }

    // A screen's own loading and failure pages stand in for the kit's, and
    // their retry loads again.
    void ownLooks()
    {
        StubReply reply = StubReply::json(500, R"({"message":"Broken."})");
        reply.held = true;
        service->on("GET", u"/item"_s, reply);
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) { return label(name); });
        // Set after the constructor has begun the load, so the new look has to replace the spinner
        // already standing there.
        view.setLoadingLook([] { return label(u"Loading courses"_s); });
        view.setFailureLook([](const QString &message, const std::function<void()> &retry) -> QWidget * {
            auto *button = new QPushButton(u"Failed: "_s + message);
            button->setObjectName(u"ownRetry"_s);
            // `retry` is copied into the lambda, since the button is clicked long after the look
            // was made.
            QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
            return button;
        });
        // Returns the text of the first label visible within the view, whichever page it belongs
        // to.
        auto shownLabel = [&view] {
            for (QLabel *shown : view.findChildren<QLabel *>())
                if (shown->isVisibleTo(&view))
                    return shown->text();
            return QString();
        };
        QCOMPARE(shownLabel(), u"Loading courses"_s);
        QVERIFY(!visibleSpinner(view));
        QTRY_COMPARE(service->heldCount("GET", u"/item"_s), 1);
        QCOMPARE(service->release("GET", u"/item"_s), 1);
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);
        // Only the screen's own button offers the retry; the kit's failure page is not made beside
        // it.
        QVERIFY(!view.findChild<QPushButton *>(u"asyncRetry"_s));
        auto *retry = view.findChild<QPushButton *>(u"ownRetry"_s);
        QVERIFY(retry);
        QCOMPARE(retry->text(), u"Failed: Broken."_s);
        QCOMPARE(view.errorMessage(), u"Broken."_s);

        service->onJson("GET", u"/item"_s, 200, R"({"name":"Algebra"})");
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(shownText(view), u"Algebra"_s);
    }

    // The kit's failure looks read whole at every window width: their text
    // as wide as it needs, up to the view's width and its most, and as tall
    // as its lines at that width.
    void failureLooksReadWhole_data()
    {
        QTest::addColumn<bool>("ownLook");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("message");
        const QString short_ = u"The reply was cut short"_s;
        const QString long_ = u"Failed to load students: the service took too long to answer and the connection was closed"
                              " before the whole list arrived, so nothing of it is shown yet."_s;
        for (bool own : {false, true}) {
            // Only names the row. The flag itself chooses whether the view keeps its built-in page
            // or gets one from failureView().
            const char *look = own ? "failure view" : "view's own";
            for (int width : {1280, 760, 420}) {
                QTest::addRow("%s, %d, short", look, width) << own << width << short_;
                QTest::addRow("%s, %d, long", look, width) << own << width << long_;
            }
        }
    }

    void failureLooksReadWhole()
    {
        QFETCH(bool, ownLook);
        QFETCH(int, windowWidth);
        QFETCH(QString, message);
        // The message goes into the JSON unescaped, which works because neither text has a quote
        // or a backslash.
        service->onJson("GET", u"/item"_s, 500, QByteArray(R"({"message":")" + message.toUtf8() + R"("})"));
        AsyncView<QString> view(loadItem, [](const QString &name, const auto &) { return label(name); });
        if (ownLook) {
            view.setFailureLook([](const QString &shown, const std::function<void()> &retry) {
                return failureView(u"error_outline_rounded"_s, u"Error: "_s + shown, u"Retry"_s, retry, u"failure"_s);
            });
        }
        view.resize(windowWidth, 820);
        view.show();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::failed);
        auto *text = view.findChild<QLabel *>(ownLook ? u"failureText"_s : u"asyncFailureMessage"_s);
        QVERIFY(text);
        QTRY_VERIFY(text->isVisible());
        // Lets pending layout work finish before anything is measured.
        QCoreApplication::processEvents();
        // A reference label with the same text, font and alignment, for asking Qt how much room
        // the text needs.
        QLabel plain(text->text());
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(text->font());
        plain.setAlignment(text->alignment());
        // Must be read before word wrap is switched on, which changes the size hint.
        const int oneLine = plain.sizeHint().width();
        plain.setWordWrap(true);
        QCOMPARE(text->height(), plain.heightForWidth(text->width()));
        // The page's margins are 24 on each side; the text's most is 520.
        const int room = std::min(520, windowWidth - 48);
        // A text that fits on one line must get at least that line's width, a longer one exactly
        // the room there is.
        QVERIFY2(text->width() >= std::min(room, oneLine) && text->width() <= room,
                 qPrintable(u"%1 wide in %2 of room for %3 on one line"_s.arg(text->width()).arg(room).arg(oneLine)));
        // Centred in the view.
        const int centre = text->mapTo(&view, text->rect().center()).x();
        // One pixel of difference is allowed for halving odd widths.
        QVERIFY2(std::abs(centre - view.width() / 2) <= 1, qPrintable(u"centred at %1 of %2"_s.arg(centre).arg(view.width())));
    }

    void onlyTheLatestLoadCounts()
    {
        // Each load ends when its promise is fulfilled.
        std::vector<std::unique_ptr<Promise>> ends;
        auto load = [&ends]() -> QCoro::Task<QString> {
            // Held by pointer, so each promise keeps its address when the vector grows while a
            // load awaits it.
            ends.push_back(std::make_unique<Promise>());
            // The number is taken before the wait, because further loads may have made the vector
            // longer by the time this one resumes.
            const int mine = int(ends.size());
            co_await qCoro(ends.back().get(), &Promise::fulfilled);
            co_return u"load %1"_s.arg(mine);
        };
        AsyncView<QString> view(load, [](const QString &text, const auto &) { return label(text); });
        view.refresh();
        // Both loads have already run as far as their wait, so the second did not hold back until
        // the first was done.
        QCOMPARE(ends.size(), size_t(2));
        // The first load ends after the second.
        ends[1]->fulfil();
        QTRY_COMPARE(view.phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(shownText(view), u"load 2"_s);
        ends[0]->fulfil();
        QVERIFY(settle());
        // The result of the first load is dropped although it came last: the start of a load
        // decides, not its end.
        QCOMPARE(shownText(view), u"load 2"_s);
    }

    void newLoadOperationWaitsForRefresh()
    {
        AsyncView<QString> view([]() -> QCoro::Task<QString> { co_return u"old"_s; },
                                [](const QString &text, const auto &) { return label(text); });
        QTRY_COMPARE(shownText(view), u"old"_s);
        view.setLoad([]() -> QCoro::Task<QString> { co_return u"new"_s; });
        // Had setLoad() started a load, this would give it the chance to deliver "new", and the
        // next check would fail.
        QCoreApplication::processEvents();
        QCOMPARE(shownText(view), u"old"_s);
        view.refresh();
        QTRY_COMPARE(shownText(view), u"new"_s);
    }

    void loadEndingAfterTheViewIsGone()
    {
        StubReply reply = StubReply::json(200, R"({"name":"Late"})");
        reply.held = true;
        service->on("GET", u"/item"_s, reply);
        int builds = 0;
        // On the heap, so that it can be deleted while its load is still under way.
        auto *view = new AsyncView<QString>(loadItem, [&builds](const QString &name, const auto &) {
            ++builds;
            return label(name);
        });
        delete view;
        // The load outlives its view: the request still arrives at the service after the view is
        // gone.
        QTRY_COMPARE(service->requests().size(), 1);
        QTRY_COMPARE(service->heldCount("GET", u"/item"_s), 1);
        QCOMPARE(service->release("GET", u"/item"_s), 1);
        QVERIFY(settle());
        // The load ran to its end with no view left to show it, so its value must not reach the
        // builder.
        QCOMPARE(builds, 0);
    }
};

// Creates the QApplication that widgets need before it runs the tests. The moc output is included
// after it because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestUiAsyncView)
#include "test_ui_async_view.moc"
