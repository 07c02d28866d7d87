// How fast the long lists stand: 5,000 rows (orders, attempts, courses,
// tests, results, students, sales, doubts) from their records or reply to
// the painted view, each measured as its widget test uses it, against the
// fake service on 127.0.0.1 where a page loads its list. Goal: within
// 100 ms (the student's exam history: 300 ms to show, 400 ms for 20 scroll
// steps; the teacher's tests: 1 s from the request to the full grid).
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_lists [name|all] [rounds=5]
// Names: doubts earnings messages payments roster student-tests
// teacher-courses teacher-tests test-results.

#include "fake_service.h"
#include "models/payment.h"
#include "models/teacher_records.h"
#include "models/test_model.h"
#include "screens/student/order_history_table.h"
#include "screens/student/payments_rules.h"
#include "screens/student/student_exam_history.h"
#include "screens/teacher/attempt_list_view.h"
#include "screens/teacher/teacher_courses_screen.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "screens/teacher/teacher_earnings_views.h"
#include "screens/teacher/teacher_messages_screen.h"
#include "screens/teacher/teacher_messages_views.h"
#include "screens/teacher/teacher_roster_view.h"
#include "screens/teacher/teacher_shell.h"
#include "screens/teacher/teacher_tests_screen.h"
#include "services/api_client.h"
#include "services/teacher_api.h"
#include "state/auth_controller.h"
#include "utils/json_tree.h"
#include "widgets/adaptive_shell.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"
#include "widgets/navigation_stack.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using TeacherEarningsViews::SalesView;

namespace {

// Times list pages and views built from generated rows and prints the figures against their goals.
// main() picks entries from the benches table; an entry gets the shared fake service and the round
// count and returns one or more Figures, which report() sorts, prints and judges by their median.
// The rounds start at -1, and that first pass is a warm-up whose time is dropped. Benches that
// load a page set the service's canned reply first, open the page, poll the event loop with
// waitFor(), and call settle() so that late requests and deferred deletions don't run into the
// next measurement.
constexpr int rowsInAList = 5000;

// One measured figure: milliseconds per round, and the goal it is held to
// (none for a figure shown only beside others).
struct Figure
{
    // Holds one sample per counted round, in the order measured. report() reads the first, middle
    // and last sample, so a bench must add at least one; main() sees to that by passing at least
    // one round. An empty goal makes report() count the figure as met.
    std::string what;
    std::optional<double> goal;
    std::vector<double> ms;
};

// Reads nanoseconds and divides, because whole milliseconds would hide small differences:
// 1,500,000 ns gives 1.5.
double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until done() holds; false after the timeout.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 20000)
{
    // The condition is tested before any event is handled, so one that already holds returns at
    // once, even with a timeout of 0. The timeout is looked at between passes, so a single slow
    // event handler can overrun it.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Handles what is pending for up to 5 ms and comes back without sleeping when the queue is
        // empty. This busy polling keeps the delay between the condition coming true and the clock
        // being read short.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool waitExposed(QWidget &widget)
{
    // windowHandle() is null until the widget has a native window, so it is tested before
    // isExposed().
    return waitFor([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
}

// Lets what a round left behind go before the next: its requests answered,
// its widgets deleted.
void settle()
{
    // The order matters: answers to open requests can still post events and schedule deletions, so
    // the requests are waited for first, then events run, then deletions. Deferred deletions are
    // sent by name because processEvents(), called outside a running event loop, leaves
    // deleteLater() objects alone.
    waitFor([] { return ApiClient::instance().requestsInFlight() == 0; });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Bridges a coroutine to code that polls. The task is taken by value so that it lives in the
// coroutine's own frame, while result and done belong to the caller and must outlive the run. An
// exception is swallowed and leaves result empty; done is set last on both paths, so the waiter
// sees a finished result or none.
template<typename T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::optional<T> &result, bool &done)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
    }
    done = true;
}

// The task's result, or nothing when it failed.
template<typename T>
std::optional<T> awaitTask(QCoro::Task<T> &&task)
{
    // Both locals are written by the coroutine through references, so this function stays in
    // waitFor() until done is set. QCoro tasks start at once, so runInto() needs no further push
    // and its returned task can be dropped.
    std::optional<T> result;
    bool done = false;
    runInto(std::move(task), result, done);
    waitFor([&] { return done; });
    return result;
}

// Copies the text into the QByteArray, so the local string may go when the function returns.
QByteArray bytesOf(const boost::json::value &value)
{
    const std::string text = boost::json::serialize(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Goes through the service's whole record, which keeps growing across rounds. A caller therefore
// compares two counts, as teacherTests() does, and doesn't expect a fixed number. begin() and
// end() come from two calls of requests(), which must refer to the same container.
int requestsTo(const FakeService &service, const QString &path)
{
    return int(std::count_if(service.requests().begin(), service.requests().end(), [&](const RecordedRequest &request) {
        return request.method == "GET" && request.path == path;
    }));
}

// From the decoded payments reply to the history table's first frame.
std::vector<Figure> payments(FakeService &, int rounds)
{
    // The orders are written out as text and parsed again, so the timed code starts from a tree
    // made by the real parser. This happens once, outside the rounds, and isn't part of the
    // figure.
    Json::Array orders;
    for (int i = 0; i < rowsInAList; ++i) {
        Json::Object order;
        order["id"] = i + 1;
        order["order_number"] = Json::value(u"KB-%1"_s.arg(i + 1));
        order["course_title"] = "Course";
        order["amount"] = 999;
        orders.push_back(std::move(order));
    }
    Json::Object reply;
    reply["orders"] = std::move(orders);
    const Json::Object decoded = Json::parseObject(bytesOf(reply)).value();

    Figure made{"5000 orders: table made and first screen drawn", 100, {}};
    for (int round = -1; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // The clock covers turning the tree into records, working out the figures and building the
        // table, not just the drawing.
        auto *table = new OrderHistoryTable(PaymentsRules::figures(StudentSubscriptions::fromJson(decoded)).orders);
        table->resize(1000, table->height());
        // Grabbing the top 900 pixels forces layout and painting without a shown window. The rows
        // below that stay outside the grab, so the figure stands for a first screen and not for
        // the full table.
        const QPixmap frame = table->grab(QRect(0, 0, 1000, 900));
        // Read before the delete, so that tearing the table down isn't counted.
        const double elapsed = ms(clock);
        delete table;
        if (frame.isNull())
            std::printf("  (the table drew nothing)\n");
        if (round >= 0)
            made.ms.push_back(elapsed);
    }
    return {made};
}

// The exam history inside the page's scroll: shown, then scrolled.
std::vector<Figure> studentTests(FakeService &, int rounds)
{
    // Mixes the states so that rows don't all look the same: odd rows are approved, and rows not
    // divisible by 3 are passed. Row 6 is neither, row 7 is both, row 9 is approved but not
    // passed.
    QList<StudentTestAttemptModel> attempts(rowsInAList);
    for (int i = 0; i < attempts.size(); ++i) {
        attempts[i].testTitle = u"Test %1"_s.arg(i);
        attempts[i].isApproved = i % 2;
        attempts[i].isPassed = i % 3;
    }
    std::vector<Figure> figures;
    // The name is just a label for the printout; the width is what the history gets to choose its
    // form by. A change to the history's breakpoint must keep 1000 and 400 on their sides of it,
    // or the labels no longer fit.
    for (const auto &[form, width] : {std::pair{"table", 1000}, std::pair{"cards", 400}}) {
        Figure shown{"5000 attempts, " + std::string(form) + ": shown", 300, {}};
        Figure scrolled{"5000 attempts, " + std::string(form) + ": 20 scroll steps", 400, {}};
        for (int round = -1; round < rounds; ++round) {
            QScrollArea scroll;
            scroll.setWidgetResizable(true);
            scroll.resize(width, 800);
            QElapsedTimer clock;
            clock.start();
            auto *history = new StudentExamHistory(attempts);
            scroll.setWidget(history);
            scroll.show();
            // Waiting for exposure happens inside the clock here, so the figure includes creating
            // and showing the window. Benches that expose their window first measure less.
            waitExposed(scroll);
            QCoreApplication::processEvents();
            const double standing = ms(clock);
            clock.restart();
            for (int step = 0; step < 20; ++step) {
                // Steps of 700 in a view 800 high leave some overlap, and 20 of them cover 14,000
                // pixels. The scroll bar clamps the value at its maximum, so a shorter list would
                // repaint its end instead of failing.
                scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->value() + 700);
                // repaint() paints at once, where update() would post an event that runs after the
                // clock is read.
                scroll.repaint();
            }
            const double scrolling = ms(clock);
            if (round >= 0) {
                shown.ms.push_back(standing);
                scrolled.ms.push_back(scrolling);
            }
        }
        figures.push_back(shown);
        figures.push_back(scrolled);
    }
    return figures;
}

// A teacher frame at one destination, the only page of a stack.
template<typename Screen>
struct TeacherFrame
{
    // The stack is a member and takes the page. The QPointer turns null by itself if the shell is
    // deleted, which lets screen() answer null instead of reading a dead object.
    NavigationStack stack;
    QPointer<TeacherShell> frame;

    // The frame is pushed and sized before the stack is shown, so the first layout already has the
    // final size. The constructor returns after waiting for exposure, but the page's data may
    // still be loading; callers wait for that themselves.
    TeacherFrame(int tab, QSize size)
    {
        frame = new TeacherShell(tab);
        stack.push(frame);
        stack.resize(size);
        stack.show();
        waitExposed(stack);
    }
    // Null while the shell has no page of type Screen, so wait conditions test it before asking
    // the page anything.
    Screen *screen() const { return frame ? qobject_cast<Screen *>(frame->adaptiveShell()->page()) : nullptr; }
};

// Builds the reply as text, with ids from 1. Courses at index 0, 3, 6 and so on are pending and
// the others published, so a reply with a single course holds a pending one.
QByteArray manyCourses(int count)
{
    QByteArray json = R"({"courses":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        json += R"({"id":)" + QByteArray::number(i + 1) + R"(,"title":"Course )" + QByteArray::number(i + 1)
                + R"(","price":999,"status":")" + (i % 3 == 0 ? "pending_approval" : "published") + R"("})";
    }
    return json + "]}";
}

// The course list from opening its frame to the loaded page, for one course
// and for 5,000: the difference is what the size costs.
std::vector<Figure> teacherCourses(FakeService &service, int rounds)
{
    const QByteArray one = manyCourses(1);
    const QByteArray many = manyCourses(rowsInAList);
    Figure small{"1 course: frame opened, list loaded and shown", std::nullopt, {}};
    Figure large{"5000 courses: frame opened, list loaded and shown", std::nullopt, {}};
    Figure extra{"what 5000 courses cost over 1", 100, {}};
    // Measures one opening with the given reply. The reply must be set before the frame is made,
    // because opening the page is what sends the request.
    auto open = [&](const QByteArray &reply) {
        service.onJson("GET", u"/teacher/courses"_s, 200, reply);
        QElapsedTimer clock;
        clock.start();
        double elapsed = 0;
        {
            TeacherFrame<TeacherCoursesScreen> h(TeacherTab::courses, QSize(1280, 900));
            waitFor([&] { return h.screen() && h.screen()->reply(); });
            // The clock is read before settle(), so the cleanup isn't counted. settle() runs once
            // while the page still stands, to let its open requests finish, and again after the
            // scope has destroyed it, to clear what the destruction left behind.
            elapsed = ms(clock);
            settle();
        }
        settle();
        return elapsed;
    };
    for (int round = -1; round < rounds; ++round) {
        const double a = open(one);
        const double b = open(many);
        if (round >= 0) {
            small.ms.push_back(a);
            large.ms.push_back(b);
            // The difference is taken within a round, so both openings ran under similar
            // conditions. With 30 ms for one course and 85 ms for 5,000, the round adds 55. The
            // goal applies to the median of these differences, not to the difference of the two
            // medians.
            extra.ms.push_back(b - a);
        }
    }
    return {small, large, extra};
}

// The tests list on a shown page, from its request to the full grid.
std::vector<Figure> teacherTests(FakeService &service, int rounds)
{
    QByteArray json = "{\"tests\":[";
    for (int i = 0; i < rowsInAList; ++i) {
        if (i)
            json += ',';
        const QByteArray n = QByteArray::number(i + 1);
        json += "{\"id\":" + n + ",\"title\":\"Test " + n
            + "\",\"subject\":\"Physics\",\"status\":\"running\",\"total_questions\":5,\"total_marks\":20}";
    }
    json += "]}";
    const QString path = u"/teacher/tests"_s;
    Figure shown{"5000 tests: from the request to the full grid", 1000, {}};
    for (int round = -1; round < rounds; ++round) {
        // The page first loads an empty list, so that building the frame and its first request are
        // over before the measured load. The full reply is put in place after that.
        service.onJson("GET", path, 200, R"({"tests":[]})");
        {
            TeacherFrame<TeacherTestsScreen> h(TeacherTab::tests, QSize(1280, 1000));
            waitFor([&] { return h.screen() && !h.screen()->loading(); });
            service.onJson("GET", path, 200, json);
            // The count is taken before fetchTests(), since the page's first load has already been
            // recorded. The clock starts when the service has noted one more GET, which leaves
            // sending the request out of the figure.
            const int before = requestsTo(service, path);
            h.screen()->fetchTests();
            waitFor([&] { return requestsTo(service, path) > before; });
            QElapsedTimer clock;
            clock.start();
            // grid() is tested first because it may be null until there are tests to show. The
            // events run afterwards let layout and painting posted by the last cards count too.
            waitFor([&] { return h.screen()->grid() && h.screen()->grid()->count() == rowsInAList; });
            QCoreApplication::processEvents();
            if (round >= 0)
                shown.ms.push_back(ms(clock));
            settle();
        }
        settle();
    }
    return {shown};
}

// The results page's rows, from the records to the painted list.
std::vector<Figure> testResults(FakeService &, int rounds)
{
    // Text, parsing and records are all made before the rounds, so the figure covers the widgets
    // alone.
    QByteArray many("{\"results\":[");
    for (int i = 0; i < rowsInAList; ++i) {
        if (i)
            many += ',';
        many += "{\"id\":" + QByteArray::number(i) + ",\"student_name\":\"Student " + QByteArray::number(i)
                + "\",\"score_obtained\":7,\"total_marks\":12,\"is_passed\":true,\"is_approved\":"
                + (i % 2 ? "true" : "false") + "}";
    }
    many += "]}";
    const Json::Object reply = *Json::parseObject(many);
    QList<TeacherAttemptSummary> attempts;
    for (const auto &item : reply.at("results").as_array())
        attempts << TeacherAttemptSummary::fromJson(item.as_object());

    Figure shown{"5000 result rows shown", 100, {}};
    for (int round = -1; round < rounds; ++round) {
        // The host is shown and exposed before the clock starts, which keeps window creation out.
        // It lives on the stack and owns the scroll area, which in turn owns the column and the
        // rows, so the end of the round deletes them all.
        QWidget host;
        host.resize(900, 900);
        host.show();
        waitExposed(host);
        QElapsedTimer clock;
        clock.start();
        AttemptRowLook look;
        look.chevron = true;
        auto *rows = new AttemptListView(look);
        auto *scroll = new QScrollArea(&host);
        scroll->setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(rows);
        scroll->setWidget(column);
        scroll->resize(host.size());
        // The rows are filled when the view already sits in its layout and scroll area. A child
        // added to a shown parent stays hidden until it is shown, so the show() below is needed
        // before the repaint.
        rows->setAttempts(attempts);
        scroll->show();
        scroll->repaint();
        if (round >= 0)
            shown.ms.push_back(ms(clock));
    }
    return {shown};
}

// The roster, from its reply's tree to the painted view, in both forms.
std::vector<Figure> roster(FakeService &, int rounds)
{
    QByteArray rows = "[";
    for (int i = 0; i < rowsInAList; ++i) {
        if (i)
            rows += ',';
        // replace() swaps all '#' characters in the template for the row number, so no other field
        // may contain one. Row 12 becomes "Student 12".
        rows += QByteArray(R"({"name":"Student #","mobile":"98******41","course_title":"Physics","progress":0.5,)"
                           R"("enrolled_at":"2025-02-14T10:12:00+05:30"})")
                    .replace('#', QByteArray::number(i));
    }
    const Json::Object reply = *Json::parseObject("{\"students\":" + rows + "]}");
    std::vector<Figure> figures;
    // The label comes from the view's own threshold, so it follows a change of tableFrom. The two
    // widths must stay on either side of it for both forms to be measured.
    for (int width : {1200, 600}) {
        const std::string form = width >= TeacherRosterView::tableFrom ? "table" : "blocks";
        Figure shown{"5000 students, " + form + ": read and painted", 100, {}};
        for (int round = -1; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            // Reading the records from the tree is inside the clock, unlike in testResults().
            const TeacherStudentsPayload payload = TeacherStudentsPayload::fromJson(reply);
            TeacherRosterView view(payload.students);
            view.resize(width, 700);
            view.show();
            view.repaint();
            if (round >= 0)
                shown.ms.push_back(ms(clock));
        }
        figures.push_back(shown);
    }
    return figures;
}

// The sales card inside the page's scroll, in both forms.
std::vector<Figure> earnings(FakeService &, int rounds)
{
    QList<PaymentModel> sales;
    for (int row = 0; row < rowsInAList; ++row) {
        // The rows vary so that different cells get drawn: rows divisible by 3 are paid and odd
        // rows carry a reference. Row 3 is paid with UTR3, row 4 is pending without one. The
        // shares add up to the amount: 1599.2 + 399.8 = 1999.
        PaymentModel sale;
        sale.id = QString::number(row);
        sale.orderRef = u"ORD-%1"_s.arg(row);
        sale.studentName = u"Student %1"_s.arg(row);
        sale.courseTitle = u"Course %1"_s.arg(row % 7);
        sale.amount = 1999;
        sale.teacherAmount = 1599.2;
        sale.adminAmount = 399.8;
        sale.payoutStatus = row % 3 ? PayoutStatus::pending : PayoutStatus::paid;
        sale.payoutReference = row % 2 ? std::optional<QString>(u"UTR%1"_s.arg(row)) : std::nullopt;
        sales << sale;
    }
    std::vector<Figure> figures;
    for (int width : {1000, 400}) {
        const std::string form = width >= SalesView::tableFrom ? "table" : "list";
        Figure shown{"5000 sales, " + form + ": made and painted", 100, {}};
        for (int round = -1; round < rounds; ++round) {
            // The empty page is exposed before the clock starts, so just making, laying out and
            // painting the card is timed. setWidget() takes ownership, and grab() is called for
            // the painting it forces; its picture is dropped.
            QScrollArea page;
            page.setWidgetResizable(true);
            page.resize(width, 800);
            page.show();
            waitExposed(page);
            QElapsedTimer clock;
            clock.start();
            page.setWidget(new SalesView(sales));
            page.grab();
            if (round >= 0)
                shown.ms.push_back(ms(clock));
        }
        figures.push_back(shown);
    }
    return figures;
}

// One key typed into the messages search over 5,000 doubts.
std::vector<Figure> messages(FakeService &service, int rounds)
{
    // arg() fills both %1 marks with the same index, so doubt 14 gets id 14 and the name "Student
    // 14".
    QString doubts;
    for (int index = 0; index < rowsInAList; ++index)
        doubts += (index ? u","_s : QString()) + u"{\"id\":%1,\"student_name\":\"Student %1\",\"question\":\"Q\"}"_s.arg(index);
    // Must outlive the frame, so it is declared outside the inner scope. The global pointer to it
    // is cleared at the end, before this object is destroyed.
    AuthController auth;
    setAuthControllerForTesting(&auth);
    service.onJson("GET", u"/teacher/messages"_s, 200, (u"{\"student_doubts\":["_s + doubts + u"]}"_s).toUtf8());
    service.onJson("POST", u"/teacher/messages/mark-read"_s, 200, "{}");
    Figure typed{"5000 doubts: one key in the search, list narrowed", 100, {}};
    {
        TeacherFrame<TeacherMessagesScreen> h(TeacherTab::messages, QSize(1400, 1300));
        waitFor([&] { return h.screen() && h.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded; });
        auto *search = h.screen()->findChild<QLineEdit *>(u"messagesSearch"_s);
        auto *threads = h.screen()->findChild<TeacherMessagesViews::ThreadListView *>(u"messagesThreads"_s);
        // The row count with an empty search, against which each narrowed list is compared. The
        // page is opened once and used for all rounds.
        const int all = threads->model()->rowCount();
        for (int round = -1; round < rounds; ++round) {
            // Brings back the full list from the round before. Its events are run before the clock
            // starts, so that restoring the rows isn't charged to the key.
            search->clear();
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            // sendEvent() delivers the key directly, and the clock is read without running the
            // event loop. Narrowing must therefore happen while the key is handled; work put off
            // to a timer would escape the figure and show up in the check below. Of the indexes 0
            // to 4999, 2,084 contain a 4, so a match on it keeps some rows and drops others.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, u"4"_s);
            QCoreApplication::sendEvent(search, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, u"4"_s);
            QCoreApplication::sendEvent(search, &release);
            const double elapsed = ms(clock);
            if (threads->model()->rowCount() >= all)
                std::printf("  (the search narrowed nothing: %d of %d rows)\n", threads->model()->rowCount(), all);
            if (round >= 0)
                typed.ms.push_back(elapsed);
        }
        settle();
    }
    settle();
    setAuthControllerForTesting(nullptr);
    return {typed};
}

// The doubts list reloaded on a shown page: from the refresh to the built
// and painted list, less what the request and its reading take alone.
std::vector<Figure> teacherDoubts(FakeService &service, int rounds)
{
    QByteArray many("{\"doubts\":[");
    for (int i = 0; i < rowsInAList; ++i) {
        if (i)
            many += ',';
        many += "{\"id\":" + QByteArray::number(i) + ",\"student_name\":\"Student " + QByteArray::number(i)
                + "\",\"subject\":\"Question about chapter " + QByteArray::number(i % 12) + "\",\"question\":\""
                + (i % 3 ? "A short one?" : "A longer question that goes over the width of a narrow card, so it wraps onto a second line?")
                + "\",\"status\":\"approved\",\"created_at\":\"2025-06-13T21:10:00+05:30\",\"unread\":"
                + (i % 2 ? "true" : "false") + "}";
    }
    many += "]}";
    // One reply serves both the request made alone and the page's reload, so the two read the same
    // amount of data.
    service.onJson("GET", u"/teacher/doubts"_s, 200, many);

    Figure fetched{"5000 doubts: request and reading alone", std::nullopt, {}};
    Figure shown{"5000 doubts: the page's own build and paint", 100, {}};
    QElapsedTimer clock;
    // Milliseconds until the reload was done, or -1 while it is still running. It and the clock
    // are declared outside the scope because the handler below writes and reads them by reference.
    double built = -1;
    {
        NavigationStack stack;
        stack.push(new QWidget);
        auto *page = new TeacherDoubtsListScreen;
        stack.push(page);
        stack.resize(900, 900);
        stack.show();
        waitExposed(stack);
        waitFor([&] { return page->asyncView()->phase() == AsyncViewBase::Phase::loaded; });
        // Connected after the first load, so that load leaves no time behind. The handler runs
        // inside the signal, which catches the moment the phase changes and not the next pass of
        // waitFor().
        QObject::connect(page->asyncView(), &AsyncViewBase::phaseChanged, page, [&](AsyncViewBase::Phase phase) {
            if (phase == AsyncViewBase::Phase::loaded)
                built = ms(clock);
        });
        for (int round = -1; round < rounds; ++round) {
            clock.start();
            const std::optional<QList<Doubt>> alone = awaitTask(TeacherApi::doubts());
            const double fetch = ms(clock);
            if (!alone || alone->size() != rowsInAList)
                std::printf("  (the request alone read %lld doubts)\n", alone ? static_cast<long long>(alone->size()) : -1LL);
            // Must be reset before refresh(), or the value of the round before would end the wait
            // at once.
            built = -1;
            clock.restart();
            page->asyncView()->refresh();
            waitFor([&] { return built >= 0; });
            QElapsedTimer painting;
            painting.start();
            stack.repaint();
            if (round >= 0) {
                fetched.ms.push_back(fetch);
                // Takes the request's own cost off the reload and adds the painting, which has its
                // own timer. With 120 ms to reload, 70 ms for the request alone and 15 ms to
                // paint, the page is charged 65 ms.
                shown.ms.push_back(built - fetch + ms(painting));
            }
        }
        settle();
    }
    settle();
    return {fetched, shown};
}

// The common signature lets main() call all benches alike; those that work without a page load
// leave the service unnamed and unused.
struct Bench
{
    const char *name;
    std::vector<Figure> (*run)(FakeService &, int);
};

// With "all" the benches run in this order, and the usage text prints the names from here. A new
// bench needs an entry here to be reachable.
const Bench benches[] = {
    {"doubts", teacherDoubts},
    {"earnings", earnings},
    {"messages", messages},
    {"payments", payments},
    {"roster", roster},
    {"student-tests", studentTests},
    {"teacher-courses", teacherCourses},
    {"teacher-tests", teacherTests},
    {"test-results", testResults},
};

// Prints the figure beside its goal; false when its median misses the goal.
bool report(Figure figure)
{
    // Sorts its own copy, so the caller's samples keep their order. The median is the element at
    // size / 2: the third of five, and for an even count the upper of the two middle ones. A
    // median equal to the goal counts as met.
    std::sort(figure.ms.begin(), figure.ms.end());
    const double median = figure.ms[figure.ms.size() / 2];
    std::printf("  %-52s min %8.1f  median %8.1f  max %8.1f ms", figure.what.c_str(), figure.ms.front(), median,
                figure.ms.back());
    if (!figure.goal) {
        std::printf("   (no goal)\n");
        return true;
    }
    const bool met = median <= *figure.goal;
    std::printf("   goal %6.0f ms  %s\n", *figure.goal, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Read after QApplication is made, which has by then taken the options it knows, such as
    // -platform, out of argc and argv.
    const QByteArray chosen = argc > 1 ? QByteArray(argv[1]) : QByteArray("all");
    // atoi() gives 0 for text that isn't a number, and max() lifts that and negative counts to 1,
    // so a figure gets at least one sample.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    FakeService service;
    // Must come before the first request, so that the pages talk to the local service.
    ApiClient::instance().setBaseUrlForTesting(service.baseUrl());

    bool known = false;
    bool met = true;
    for (const Bench &bench : benches) {
        if (chosen != "all" && chosen != bench.name)
            continue;
        known = true;
        std::printf("%s (median of %d rounds after one warm-up):\n", bench.name, rounds);
        // Flushed so that the heading is seen while the bench is still running, also when the
        // output goes to a pipe.
        std::fflush(stdout);
        // report() stands left of &&, so the figures after a missed goal are still printed.
        for (const Figure &figure : bench.run(service, rounds))
            met = report(figure) && met;
        std::fflush(stdout);
    }
    if (!known) {
        std::fprintf(stderr, "usage: bench_lists [name|all] [rounds=5]; names:");
        for (const Bench &bench : benches)
            std::fprintf(stderr, " %s", bench.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // Exit status for scripts: 0 when all goals that ran were met, 1 when one was missed, 2 above
    // for an unknown name.
    return met ? 0 : 1;
}
