// How the lists of records stand at 5,000 and 100,000 rows, each paired in
// the same run with a plain QListView of the same rows' names: from the
// reply's bytes to the painted list in a page of 1280 x 900, and the peak
// memory that adds; the slowest of 50 scroll steps over it; and from a click
// on a button of the page, which asks the bench's service for the reply, to
// the rows painted, over the plain list's time in the same round. Goals at
// the median: painted within 100 ms and 50 MiB at 5,000 rows, 1 s and
// 400 MiB at 100,000; no step over one frame at 60 Hz; the click to the rows
// within 1.5 times the plain list's, with a screen reader's bus on too.
// The plain list builds its names from the same reply's bytes. Run by hand
// (not by CI), without a reader:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_record_lists [rows=5000] [rounds=5] [family,family...]
// and with one (Qt's accessibility on, a stand-in reader listening):
//   bench/with-reader-bus build/bench/bench_record_lists [rows=5000] [rounds=5] [family,family...]

#include "fake_service.h"
#include "models/article.h"
#include "models/course.h"
#include "models/course_detail.h"
#include "models/doubt.h"
#include "models/payment.h"
#include "models/public_pages.h"
#include "models/student_dashboard.h"
#include "models/student_roster.h"
#include "models/test_model.h"
#include "screens/public/course_chapter_list.h"
#include "screens/public/faq_list.h"
#include "screens/public/related_article_list.h"
#include "screens/public/roadmap_branch_grid.h"
#include "screens/public/roadmap_course_list.h"
#include "screens/student/course_progress_list.h"
#include "screens/student/doubt_conversation_view.h"
#include "screens/student/doubt_list_view.h"
#include "screens/student/order_history_table.h"
#include "screens/student/player_curriculum.h"
#include "screens/student/student_exam_history.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_take_screen.h"
#include "screens/student/subscription_grid.h"
#include "screens/teacher/attempt_list_view.h"
#include "screens/teacher/curriculum_chapter_list.h"
#include "screens/teacher/teacher_doubt_conversation.h"
#include "screens/teacher/teacher_earnings_views.h"
#include "screens/teacher/teacher_messages_views.h"
#include "screens/teacher/teacher_recent_activity_table.h"
#include "screens/teacher/teacher_roster_view.h"
#include "screens/teacher/test_question_list.h"
#include "utils/json_fields.h"
#include "widgets/answer_review_list.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One frame at 60 Hz.
constexpr double stepGoalMs = 1000.0 / 60;
// Compared with the median of the per-round ratios, not with a ratio of two medians, so each click
// is judged against the plain list's click of the same round.
constexpr double clickGoal = 1.5;

// Kibibytes of a line of /proc/self/status.
qint64 statusKiB(const char *key)
{
    // Both callers treat the figure as a plain number: a file that cannot be opened and a key that
    // no line begins with each give 0, not an error.
    QFile file(u"/proc/self/status"_s);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of zero, so the text is read whole and split here, which
    // does not depend on the size or on an end-of-file test.
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The key is passed with its colon, so it matches one line exactly. A line such as "VmRSS:
        // 123456 kB" loses the key, is trimmed to "123456 kB", and its first blank-separated part
        // gives 123456.
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts the peak resident size afresh at the present size.
void resetPeak()
{
    // On Linux, writing 5 here sets VmHWM back to the present resident size. Without it the peak
    // would be the highest of the whole run, and a large list measured early would hide the growth
    // of each one after it. If the file cannot be opened, the old peak stays.
    QFile file(u"/proc/self/clear_refs"_s);
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// Builds a reply whose only member is the list under the key. firstListNames relies on that shape,
// since it takes the first member of the reply to be the rows.
std::string replyOf(const char *key, int rows, const std::function<boost::json::object(int)> &row)
{
    boost::json::array list;
    list.reserve(rows);
    // The index handed to the row builder starts at 0; the builders add 1 where they make ids and
    // numbered names, so 5,000 rows run from "Student 1" to "Student 5000".
    for (int i = 0; i < rows; ++i)
        list.push_back(row(i));
    return boost::json::serialize(boost::json::object{{key, list}});
}

// Throws if the body is not JSON or its outermost value is not an object. The object is returned
// by value, so it stays valid after the parsed document it came from is gone.
Json::Object parsed(const std::string &body)
{
    return boost::json::parse(body).as_object();
}

// The names of the rows of the reply's first list, for the plain list.
QStringList firstListNames(const std::string &body)
{
    // The bytes are parsed again here on purpose: the plain list's time then includes reading the
    // reply, as the measured list's does.
    const Json::Object reply = parsed(body);
    QStringList names;
    // Works only where the reply's first member is the list itself. The families whose rows sit
    // deeper, such as the replies inside a doubt, pass their own names function built on namesAt,
    // because as_array throws on an object.
    const boost::json::array &rows = reply.begin()->value().as_array();
    names.reserve(qsizetype(rows.size()));
    for (const boost::json::value &row : rows) {
        const Json::Object &object = row.as_object();
        // The first key found wins, so the order decides for rows that hold several. A sales row
        // has both a student_name and an order_ref and is named by the student; an orders row has
        // none of the five tested keys and falls through to order_number.
        const char *key = object.contains("student_name") ? "student_name"
                          : object.contains("name")       ? "name"
                          : object.contains("test_title") ? "test_title"
                          : object.contains("teacher_name") ? "teacher_name"
                          : object.contains("title")        ? "title"
                                                            : "order_number";
        names << Json::text(object, key, QString());
    }
    return names;
}

// The texts under `key` of the rows at `path`: each key names an object or
// a list of them, and the last holds the rows. For the plain list.
QStringList namesAt(const std::string &body, std::initializer_list<const char *> path, const char *key)
{
    // Walks down one key per level and gathers the rows in document order. For the path doubt,
    // replies: depth 0 steps into the doubt object, depth 1 finds the replies array, and each
    // element reaches depth 2, the length of the path, where its text is taken.
    QStringList names;
    // Held in a std::function because the lambda calls itself by name, which it could not do if
    // its type were deduced. It captures by reference, which holds because it runs only within
    // this call.
    const std::function<void(const boost::json::value &, std::size_t)> walk = [&](const boost::json::value &value,
                                                                                   std::size_t depth) {
        // The path is used up, so this value is a row. An empty path would make the whole reply
        // the single row.
        if (depth == path.size()) {
            names << Json::text(value.as_object(), key, QString());
            return;
        }
        // A key missing on the way down throws from at(), so a path that does not fit the reply
        // stops the run instead of giving a short list of names.
        const boost::json::value &next = value.as_object().at(*(path.begin() + depth));
        if (!next.is_array()) {
            walk(next, depth + 1);
            return;
        }
        // An array and its elements take up one step of the path together. With course, sections,
        // lessons, the lessons of every section therefore end in one flat list, chapter after
        // chapter.
        for (const boost::json::value &row : next.as_array())
            walk(row, depth + 1);
    };
    walk(boost::json::parse(body), 0);
    return names;
}

// Parses the body and builds the list's widget over the records.
using Maker = std::function<QWidget *(const std::string &)>;
// The view that scrolls the rows, once the widget stands.
using RowsOf = std::function<QAbstractScrollArea *(QWidget *)>;

// One list under measurement. The name is at once the label in the table, the word matched on the
// command line and the last part of the path the reply is served at, so it must be unique and fit
// for a URL path.
struct Family
{
    const char *name;
    // Serialized once while the families are built, outside the timed parts; all rounds and the
    // plain list read these same bytes.
    std::string body;
    // Takes the raw text, not records, so that parsing and turning JSON into records count towards
    // the time. The widget comes back without an owner; Page::add hands it to the page's column.
    Maker make;
    // Needed because the widget made is not always the view that scrolls: for some lists the rows
    // are in a table or a child view inside it.
    RowsOf rows;
    // The rows' names for the plain list; the reply's first list's unless given.
    std::function<QStringList(const std::string &)> names = firstListNames;
};

// For the makers that return the scrolling view itself. The cast is not checked at run time, so it
// may be used only for a widget whose class derives from QAbstractScrollArea.
QAbstractScrollArea *itself(QWidget *view)
{
    return static_cast<QAbstractScrollArea *>(view);
}

// A chapter's lessons as the service sends them, `lesson` naming each.
boost::json::array lessonsOf(int first, int count, const std::function<boost::json::object(int)> &lesson)
{
    // Calls the builder with the running index, not the place within this batch: first 10 and
    // count 10 give it 10 to 19. Replies, answers and questions are built with it too, where an
    // array has to sit inside a larger object.
    boost::json::array lessons;
    lessons.reserve(std::size_t(count));
    for (int i = first; i < first + count; ++i)
        lessons.push_back(lesson(i));
    return lessons;
}

// Makes the table of lists main runs through, in the order they are reported. Each entry pairs a
// made-up reply of the given number of rows with the code that turns such a reply into a widget.
// Every body is built here, also for the lists the command line leaves out afterwards.
std::vector<Family> families(int count)
{
    std::vector<Family> out;
    // The typical shape of an entry: name, reply, maker, and the way from the widget to its
    // scrolling rows. No names function is given, so the default takes the plain list's names from
    // the reply's first list.
    out.push_back({"roster",
                   replyOf("students", count,
                           [](int i) {
                               return boost::json::object{{"name", "Student " + std::to_string(i + 1)},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"progress", 40},
                                                          {"status", "active"},
                                                          {"mobile", "9876543210"},
                                                          {"enrolled_at", "2025-02-14T10:10:00"}};
                           }),
                   [](const std::string &body) {
                       return new TeacherRosterView(Json::listOf<StudentRosterEntry>(parsed(body), "students"));
                   },
                   [](QWidget *view) { return static_cast<TeacherRosterView *>(view)->table(); }});
    out.push_back({"sales",
                   replyOf("earnings", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"order_ref", "ORD-" + std::to_string(i + 1)},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"student_name", "Student " + std::to_string(i + 1)},
                                                          {"amount", 1999},
                                                          {"teacher_amount", 1599.2},
                                                          {"admin_amount", 399.8},
                                                          {"payout_status", i % 2 ? "paid" : "pending"}};
                           }),
                   [](const std::string &body) {
                       return new TeacherEarningsViews::SalesView(
                           Json::list(parsed(body), "earnings", [](const Json::Object &sale) { return PaymentModel::fromTeacherJson(sale); }));
                   },
                   [](QWidget *view) { return static_cast<TeacherEarningsViews::SalesView *>(view)->table(); }});
    const auto attempt = [](int i) {
        // Approval alternates with the index, so both states of a row are among those painted.
        return boost::json::object{{"id", i + 1},
                                   {"student_name", "Student " + std::to_string(i + 1)},
                                   {"test_title", "Kinematics Chapter Test"},
                                   {"score_obtained", 9},
                                   {"total_marks", 12},
                                   {"is_passed", true},
                                   {"is_approved", i % 2 == 0}};
    };
    out.push_back({"results", replyOf("results", count, attempt),
                   [](const std::string &body) {
                       auto *list = new AttemptListView(AttemptRowLook{true, true});
                       list->setAttempts(Json::listOf<TeacherAttemptSummary>(parsed(body), "results"));
                       return static_cast<QWidget *>(list);
                   },
                   [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<AttemptListView *>(view)); }});
    out.push_back({"doubts",
                   replyOf("doubts", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"teacher_name", "Dr. Meera Iyer"},
                                                          {"subject", "Projectile range"},
                                                          {"question", "Why 45 degrees?"},
                                                          {"status", "answered"},
                                                          {"last_message_snippet", "Because the range is largest..."},
                                                          {"total_messages_count", 3}};
                           }),
                   [](const std::string &body) {
                       auto *list = new DoubtListView;
                       // The records are made from the text inside the maker and then set on the
                       // list's own model, so both steps fall within the measured time.
                       const QList<Doubt> doubts = Json::listOf<Doubt>(parsed(body), "doubts");
                       list->doubtModel()->setDoubts(doubts, std::nullopt);
                       // It fills a pane of its own height on the page.
                       list->setFixedHeight(640);
                       return static_cast<QWidget *>(list);
                   },
                   [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<DoubtListView *>(view)); }});
    out.push_back({"threads",
                   replyOf("student_doubts", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"student_name", "Student " + std::to_string(i + 1)},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"question", "Why?"},
                                                          {"status", "answered"}};
                           }),
                   [](const std::string &body) {
                       auto *list = new TeacherMessagesViews::ThreadListView;
                       list->threads()->setThreads(std::nullopt, true, Json::listOf<Doubt>(parsed(body), "student_doubts"));
                       // With a fixed height the view is a pane of the page instead of growing
                       // with its rows. Where that gives it a scroll range of its own, fromReply
                       // scrolls the view's bar and not the page's.
                       list->setFixedHeight(640);
                       return static_cast<QWidget *>(list);
                   },
                   [](QWidget *view) {
                       return static_cast<QAbstractScrollArea *>(static_cast<TeacherMessagesViews::ThreadListView *>(view));
                   }});
    out.push_back({"orders",
                   replyOf("orders", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"order_number", "KB-ORD-" + std::to_string(i + 1)},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"amount", 999},
                                                          {"status", "paid"},
                                                          {"created_at", "2025-02-14T10:10:00"}};
                           }),
                   [](const std::string &body) {
                       // The reply is read through the model of the whole subscriptions page, of
                       // which only the orders are kept here; the subscriptions list further down
                       // reads its enrolments through the same model.
                       return static_cast<QWidget *>(new OrderHistoryTable(StudentSubscriptions::fromJson(parsed(body)).orders));
                   },
                   [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<OrderHistoryTable *>(view)); }});
    out.push_back({"exam-history",
                   replyOf("attempts", count,
                           [](int i) {
                               // Every third attempt, from index 0 on, is a failed one (0, 3, 6),
                               // so both outcomes appear on the screen at any scroll position that
                               // shows three rows or more.
                               return boost::json::object{{"test_id", i + 1},
                                                          {"test_title", "Test " + std::to_string(i + 1)},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"total_marks_obtained", 9},
                                                          {"is_approved", true},
                                                          {"is_passed", i % 3 != 0}};
                           }),
                   [](const std::string &body) {
                       return new StudentExamHistory(Json::listOf<StudentTestAttemptModel>(parsed(body), "attempts"));
                   },
                   [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<StudentExamHistory *>(view)->table()); }});
    out.push_back({"recent-activity",
                   replyOf("recent_submissions", count,
                           [](int i) {
                               return boost::json::object{{"student_name", "Student " + std::to_string(i + 1)},
                                                          {"title", "Kinematics Test"},
                                                          {"course_title", "Class 12 Physics"},
                                                          {"status", "Submitted"}};
                           }),
                   [](const std::string &body) {
                       QList<TeacherDashboardRules::RecentRow> rows;
                       // The table takes rows already prepared for display, so that conversion is
                       // done here, one record at a time, and its cost is counted as part of
                       // showing the list.
                       for (const TeacherRecentActivity &activity :
                            Json::listOf<TeacherRecentActivity>(parsed(body), "recent_submissions"))
                           rows << TeacherDashboardRules::RecentRow::from(activity);
                       return static_cast<QWidget *>(new TeacherDashboardViews::RecentActivityTable(rows));
                   },
                   [](QWidget *view) {
                       return static_cast<QAbstractScrollArea *>(static_cast<TeacherDashboardViews::RecentActivityTable *>(view));
                   }});
    // The rows lie two levels down, inside the doubt object, so this entry gives its own names
    // function; the default would fail on a first member that is an object and not a list.
    out.push_back({"doubt-replies",
                   boost::json::serialize(boost::json::object{
                       {"doubt", boost::json::object{{"id", 11},
                                                     {"teacher_name", "Dr. Meera Iyer"},
                                                     {"subject", "Projectile range"},
                                                     {"question", "Why 45 degrees?"},
                                                     {"status", "answered"},
                                                     {"replies", lessonsOf(0, count, [](int i) {
                                                          return boost::json::object{{"sender_role", i % 2 ? "teacher" : "student"},
                                                                                     {"message", "Reply " + std::to_string(i + 1)},
                                                                                     {"sent_at", "2026-02-05T10:00:00Z"}};
                                                      })}}}}),
                   [](const std::string &body) {
                       // The parsed reply is a temporary that is destroyed when this statement
                       // ends. What is passed on to the view must therefore be the finished
                       // record, never a reference into the JSON.
                       auto *view = new DoubtConversationView(Doubt::fromJson(parsed(body).at("doubt").as_object()));
                       // It fills a pane of its own height on the page.
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"doubt", "replies"}, "message"); }});
    out.push_back({"doubt-thread",
                   boost::json::serialize(boost::json::object{
                       {"doubt", boost::json::object{{"id", 801},
                                                     {"student_name", "Rohan Mehta"},
                                                     {"question", "Why?"},
                                                     {"replies", lessonsOf(0, count, [](int i) {
                                                          return boost::json::object{{"sender_name", i % 2 ? "Dr. Meera Iyer" : "Rohan"},
                                                                                     {"sender_role", i % 2 ? "teacher" : "student"},
                                                                                     {"message", "Reply " + std::to_string(i + 1)}};
                                                      })}}}}),
                   [](const std::string &body) {
                       auto *view = new TeacherDoubtConversation(Doubt::fromJson(parsed(body).at("doubt").as_object()), new QWidget);
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"doubt", "replies"}, "message"); }});
    out.push_back({"subscriptions",
                   replyOf("enrollments", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"course_id", i + 1},
                                                          {"course_title", "Course " + std::to_string(i + 1)},
                                                          {"teacher_name", "Dr. Meera Iyer"},
                                                          {"order_number", "KB-ORD-" + std::to_string(i + 1)}};
                           }),
                   [](const std::string &body) {
                       // Kept in a variable because the grid is given two parts of it. The made-up
                       // reply has enrolments but no orders key.
                       const StudentSubscriptions reply = StudentSubscriptions::fromJson(parsed(body));
                       return static_cast<QWidget *>(new SubscriptionGrid(reply.enrollments, reply.orders));
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"enrollments"}, "course_title"); }});
    out.push_back({"course-progress",
                   replyOf("courses", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"title", "Course " + std::to_string(i + 1)},
                                                          {"teacher_name", "Dr. Meera Iyer"},
                                                          {"total_lessons", 8},
                                                          {"progress", 40}};
                           }),
                   [](const std::string &body) {
                       return static_cast<QWidget *>(new CourseProgressList(Json::listOf<Course>(parsed(body), "courses")));
                   },
                   itself});
    // The public page's chapters as it shows them at first: closed.
    out.push_back({"course-chapters",
                   replyOf("sections", count,
                           [](int i) {
                               // One lesson in each chapter, so the number of rows is the number
                               // of chapters and the lessons add little to the reply's size.
                               return boost::json::object{{"title", "Chapter " + std::to_string(i + 1)},
                                                          {"lessons", lessonsOf(0, 1, [](int) {
                                                               return boost::json::object{{"title", "Lecture"}, {"duration_text", "12 min"}};
                                                           })}};
                           }),
                   [](const std::string &body) {
                       return static_cast<QWidget *>(
                           new CourseChapterList(Json::listOf<CourseDetailSection>(parsed(body), "sections"), {}));
                   },
                   itself});
    // The lesson player's chapters, open as it shows them: one of all the lessons.
    const auto oneChapter = [count](const char *kind) {
        // The argument becomes the title of the only chapter, and all the lessons go into it. The
        // sections are still an array, as Course::fromJson is given a whole course, and the names
        // walk steps through that one element.
        return boost::json::serialize(boost::json::object{
            {"course", boost::json::object{{"id", 5},
                                           {"title", "Chemistry"},
                                           {"sections", boost::json::array{boost::json::object{
                                                            {"id", 1},
                                                            {"title", kind},
                                                            {"lessons", lessonsOf(0, count, [](int i) {
                                                                 return boost::json::object{{"id", i + 1},
                                                                                            {"title", "Lesson " + std::to_string(i + 1)},
                                                                                            {"duration_text", "12 min"},
                                                                                            {"duration_minutes", 12}};
                                                             })}}}}}}});
    };
    const auto lessonNames = [](const std::string &body) {
        // Serves the player, with one chapter, and the curriculum editor, with many: the walk
        // joins the lessons of all sections, so both plain lists get one name per lesson.
        return namesAt(body, {"course", "sections", "lessons"}, "title");
    };
    out.push_back({"player-lessons", oneChapter("Atoms"),
                   [](const std::string &body) {
                       const Course course = Course::fromJson(parsed(body).at("course").as_object());
                       // The player is opened on the first lesson of the first chapter, so this
                       // maker needs at least one row: first() must not be called on an empty
                       // list.
                       auto *view = new PlayerCurriculum(course, course.sections.first().lessons.first(), {}, new QWidget);
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, lessonNames});
    // The curriculum editor: chapters of ten lessons each, open as it shows them.
    {
        boost::json::array sections;
        // Steps through the lessons ten at a time. A count of 25 gives first = 0, 10 and 20, so
        // chapters 1, 2 and 3, the last with min(10, 25 - 20) = 5 lessons.
        for (int first = 0; first < count; first += 10) {
            sections.push_back(boost::json::object{{"id", first / 10 + 1},
                                                   {"title", "Chapter " + std::to_string(first / 10 + 1)},
                                                   {"lessons", lessonsOf(first, std::min(10, count - first), [](int i) {
                                                        // Ids and titles run on across the chapters, since
                                                        // the index is that of the whole course: chapter 2
                                                        // starts at "Lesson 11".
                                                        return boost::json::object{{"id", i + 1},
                                                                                   {"title", "Lesson " + std::to_string(i + 1)},
                                                                                   {"duration_minutes", 12}};
                                                    })}});
        }
        out.push_back({"curriculum-lessons",
                       boost::json::serialize(boost::json::object{
                           {"course", boost::json::object{{"id", 301}, {"title", "Physics"}, {"sections", sections}}}}),
                       [](const std::string &body) {
                           const Course course = Course::fromJson(parsed(body).at("course").as_object());
                           auto *view = new CurriculumViews::ChapterList(course.sections, new QWidget, {}, {});
                           view->setFixedHeight(640);
                           return static_cast<QWidget *>(view);
                       },
                       itself, lessonNames});
    }
    // The answers of a scorecard, as the page shows them below its score;
    // one question in ten runs to two lines, as a real test's do.
    const auto answer = [](int i) {
        // The rows vary by index so that the cards differ. The long question falls on 3, 13, 23
        // and so on; the chosen option is right where i % 4 is 1, which is one answer in four; and
        // every fifth, from 0, carries an explanation while the rest have an empty one. The number
        // is appended to either text, because adjacent literals join before the plus and the plus
        // binds before the question mark.
        return boost::json::object{
            {"question_text", i % 10 == 3 ? "A body starts from rest with uniform acceleration 2 m/s². Its velocity after five "
                                            "seconds, with no other force acting on it, is Question " + std::to_string(i + 1)
                                          : "Question " + std::to_string(i + 1)},
            {"options", boost::json::array{"5 m/s", "10 m/s", "20 m/s", "2.5 m/s"}},
            {"selected_index", i % 4},
            {"correct_index", 1},
            {"explanation", i % 5 == 0 ? "v = u + at" : ""}};
    };
    const auto findList = [](const char *name) {
        // Yields a function that looks for the grid by its object name anywhere below the widget.
        // It keeps only the pointer to the name, so it must be given a literal or another string
        // that outlives the table. If no grid has that name the result is null, and fromReply uses
        // it without a test.
        return [name](QWidget *view) { return static_cast<QAbstractScrollArea *>(view->findChild<CardGrid *>(QLatin1String(name))); };
    };
    out.push_back({"scorecard",
                   boost::json::serialize(boost::json::object{
                       {"result", boost::json::object{{"test_id", 35},
                                                      {"test_title", "Kinematics Chapter Test"},
                                                      {"score_obtained", 9},
                                                      {"total_marks", 12},
                                                      {"is_passed", true},
                                                      {"answers", lessonsOf(0, count, answer)}}}}),
                   [](const std::string &body) {
                       // Builds the whole result page, not just a list, so the score above the
                       // answers is part of the time. The scrolling rows then have to be found
                       // inside the page.
                       auto *page = new StudentTestResultScreen(TestResult::fromJson(parsed(body).at("result").as_object()));
                       page->setFixedHeight(640);
                       return static_cast<QWidget *>(page);
                   },
                   findList("resultScroll"), [](const std::string &body) { return namesAt(body, {"result", "answers"}, "question_text"); }});
    out.push_back({"attempt-answers", replyOf("answers", count, answer),
                   [](const std::string &body) {
                       AnswerReviewCard::Style look;
                       // A QColor made from a plain number ignores the alpha part and is opaque,
                       // so six hex digits are enough here.
                       look.correct = QColor(0x16A34A);
                       look.wrong = QColor(0xE11D48);
                       look.optionText = QColor(0x475569);
                       look.padding = 16;
                       auto *view = new AnswerReviewList(Json::listOf<TestAnswerReview>(parsed(body), "answers"), look);
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"answers"}, "question_text"); }});
    out.push_back({"test-questions",
                   replyOf("questions", count,
                           [](int i) {
                               // The index alone chooses the long text, so the rows of unequal
                               // height come at the same places in every run: 3, 13, 23 and so on.
                               return boost::json::object{{"id", i + 1},
                                                          {"question_text", i % 10 == 3 ? "Which of these is the SI unit of force, "
                                                                                          "named after the scientist who stated the "
                                                                                          "laws of motion? Question " + std::to_string(i + 1)
                                                                                        : "Question " + std::to_string(i + 1)},
                                                          {"options", boost::json::array{"Newton", "Joule", "Watt", "Pascal"}},
                                                          {"correct_index", 0},
                                                          {"marks", 4}};
                           }),
                   [](const std::string &body) {
                       auto *view = new TestQuestionList(Json::listOf<TestQuestionModel>(parsed(body), "questions"));
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"questions"}, "question_text"); }});
    // A test taken: the reply's questions to the first one painted.
    out.push_back({"test-taking",
                   boost::json::serialize(boost::json::object{
                       {"test", boost::json::object{{"id", 31},
                                                    {"title", "Motion and Force"},
                                                    {"duration_minutes", 60},
                                                    {"questions", lessonsOf(0, count, [](int i) {
                                                         return boost::json::object{
                                                             {"id", i + 1},
                                                             {"question_text", "Question " + std::to_string(i + 1)},
                                                             {"options", boost::json::array{"Newton", "Joule", "Watt", "Pascal"}},
                                                             {"marks", 4}};
                                                     })}}}}),
                   [](const std::string &body) {
                       // All the questions are parsed and handed to the page. The rows function
                       // then takes the first scroll area found below the page, so a scroll area
                       // added ahead of it would change what is scrolled and timed.
                       auto *page = new StudentTestTakeScreen(TestModel::fromJson(parsed(body).at("test").as_object()));
                       page->setFixedHeight(640);
                       return static_cast<QWidget *>(page);
                   },
                   [](QWidget *view) { return static_cast<QAbstractScrollArea *>(view->findChild<QScrollArea *>()); },
                   [](const std::string &body) { return namesAt(body, {"test", "questions"}, "question_text"); }});
    out.push_back({"faqs",
                   replyOf("faqs", count,
                           [](int i) {
                               return boost::json::object{{"question", "How do refunds work for course " + std::to_string(i + 1) + "?"},
                                                          {"answer", "Within seven days of the purchase."}};
                           }),
                   [](const std::string &body) {
                       const QList<FaqEntry> entries = Json::listOf<FaqEntry>(parsed(body), "faqs");
                       // Lists the positions of all the entries in order, 0, 1, 2 for three of
                       // them, so that the list is built over the full set and not a selection.
                       QList<qsizetype> all(entries.size());
                       std::iota(all.begin(), all.end(), 0);
                       auto *view = new FaqList(entries, all, {});
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"faqs"}, "question"); }});
    out.push_back({"related-articles",
                   replyOf("related_articles", count,
                           [](int i) {
                               return boost::json::object{{"slug", "article-" + std::to_string(i + 1)},
                                                          {"title", i % 10 == 3 ? "Board exam: a thirty-day plan for the last month of "
                                                                                  "revision, subject by subject, " + std::to_string(i + 1)
                                                                                : "Article " + std::to_string(i + 1)},
                                                          {"published_at", "12 Jan 2026"}};
                           }),
                   [](const std::string &body) {
                       // The reply holds nothing of the article but its related list; the other
                       // members of the detail are left to whatever its model does without them.
                       return static_cast<QWidget *>(new RelatedArticleList(ArticleDetail::fromJson(parsed(body)).related));
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"related_articles"}, "title"); }});
    out.push_back({"roadmap-branches",
                   replyOf("sub_nodes", count,
                           [](int i) {
                               return boost::json::object{{"name", "Branch " + std::to_string(i + 1)},
                                                          {"slug", "branch-" + std::to_string(i + 1)},
                                                          {"courses_count", 3}};
                           }),
                   [](const std::string &body) {
                       // Goes through the model of the whole roadmap page, as the roadmap's
                       // courses do below. Each of the two replies fills only the part its own
                       // list shows.
                       return static_cast<QWidget *>(new RoadmapBranchGrid(RoadmapPage::fromJson(parsed(body)).branches));
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"sub_nodes"}, "name"); }});
    out.push_back({"roadmap-courses",
                   replyOf("courses", count,
                           [](int i) {
                               return boost::json::object{{"id", i + 1},
                                                          {"title", i % 10 == 3 ? "Class 12 Physics: electrostatics, current electricity "
                                                                                  "and magnetism " + std::to_string(i + 1)
                                                                                : "Course " + std::to_string(i + 1)},
                                                          {"teacher_name", "Dr. Meera Iyer"},
                                                          {"effective_price", 499}};
                           }),
                   [](const std::string &body) {
                       return static_cast<QWidget *>(new RoadmapCourseList(RoadmapPage::fromJson(parsed(body)).courses));
                   },
                   itself, [](const std::string &body) { return namesAt(body, {"courses"}, "title"); }});
    return out;
}

// The yardstick: the same rows' names in a plain list.
QWidget *plainList(const QStringList &names)
{
    auto *list = new QListView;
    // The list is the model's parent, so deleting the list with its page frees the names as well
    // and nothing carries over to the next round.
    auto *model = new QStringListModel(names, list);
    list->setModel(model);
    // Lets the view take one item's size for all instead of measuring each row. This holds because
    // every row is a single plain name, and it keeps the yardstick fast at 100,000 rows.
    list->setUniformItemSizes(true);
    return list;
}

// The results of one list, each vector with one value per round in the order of the rounds.
// ratios() pairs two of these by index, so they must stay in that order and be of equal length.
struct Figures
{
    std::vector<double> ms;
    // Growth of the peak resident size over the size just before the list was made, not what the
    // list still holds once shown.
    std::vector<double> mib;
    // The slowest single step of a round, so the median later taken over these is a median of
    // worst cases.
    std::vector<double> stallMs;
    std::vector<double> clickMs;
};

// Takes a copy, so the caller's values keep the order of the rounds.
std::vector<double> sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

double median(const std::vector<double> &values)
{
    // Takes the middle of an odd number of values and the upper of the two middle ones of an even
    // number: index 2 for five values and also for four. There must be at least one value.
    return sorted(values)[values.size() / 2];
}

QString spread(const std::vector<double> &values, int decimals = 1)
{
    const std::vector<double> in = sorted(values);
    // Writes smallest, median and largest: 15, 10 and 12.3 come out as "10.0 / 12.3 / 15.0". The
    // calls can be chained because each argument is a formatted number and cannot bring in a new
    // place marker.
    return u"%1 / %2 / %3"_s.arg(in.front(), 0, 'f', decimals)
        .arg(in[in.size() / 2], 0, 'f', decimals)
        .arg(in.back(), 0, 'f', decimals);
}

// Each of ours over the plain one of the same round.
std::vector<double> ratios(const std::vector<double> &ours, const std::vector<double> &plain)
{
    std::vector<double> out;
    // Dividing round by round cancels a slowdown that hit both lists. Rounds of 30 and 60 ms
    // against 20 and 40 ms both give 1.5, though the second took twice as long.
    for (std::size_t round = 0; round < ours.size(); ++round)
        out.push_back(ours[round] / plain[round]);
    return out;
}

const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The page the lists stand in: a column in a scroll area of 1280 x 900, with
// room above the list as a page has its heading there.
struct Page
{
    // The area is a member and owns the column once it is set, the column owns its layout and the
    // lists put into it. When a Page goes out of scope at the end of a round, the list measured in
    // it goes too.
    QScrollArea area;
    QWidget *column = new QWidget;
    // Must be declared after the column, because members are initialized in order of declaration
    // and this one uses the column.
    QVBoxLayout *layout = new QVBoxLayout(column);

    Page()
    {
        // Lets the area size the column: it follows the viewport's width and can become taller
        // than the viewport, which gives the page a scroll bar when a list asks for more height
        // than there is.
        area.setWidgetResizable(true);
        area.setWidget(column);
        area.resize(1280, 900);
        area.show();
        // Gets the empty page shown and laid out before any timer starts, so its own cost is not
        // charged to the list.
        QApplication::processEvents();
    }

    void add(QWidget *list)
    {
        layout->addWidget(list);
        // Takes up the spare height below, so a short list is not stretched to fill the page.
        layout->addStretch(1);
    }

    // What the first paint leaves posted (the new cards' layouts, polish,
    // moves) is part of showing the list, not of the first scroll step.
    void settle()
    {
        // Handling posted events can post new ones, so one pass may leave work behind. A fixed
        // number of passes keeps the cost alike for both lists and cannot go on for ever.
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
    }
};

// One step of a scroll: the bar set, the rows painted. Kept a function of
// its own, so a profiler can collect the steps alone (callgrind
// --toggle-collect='*scrollStep*').
Q_NEVER_INLINE double scrollStep(QScrollBar *bar, int value, QAbstractScrollArea *rows)
{
    QElapsedTimer one;
    one.start();
    // Setting the value moves the contents and posts or makes updates; the repaint that follows
    // draws the rows at once instead of waiting for the loop, and the events are then handled so
    // that nothing a step causes slips into the next one.
    bar->setValue(value);
    rows->viewport()->repaint();
    QApplication::processEvents();
    return double(one.nsecsElapsed()) / 1e6;
}

// The reply turns into the painted list; then 50 scroll steps over it.
void fromReply(const std::string &body, const Maker &make, const RowsOf &rowsOf, Figures &into)
{
    Page page;
    // Read after the page stands and before the list is made, so the page itself is left out of
    // the growth. The peak is reset right after it, which makes the later VmHWM comparable with
    // this figure.
    const qint64 before = statusKiB("VmRSS:");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    QWidget *list = make(body);
    page.add(list);
    // A widget added to the layout of a visible parent is shown and placed through posted events,
    // so the loop has to turn before there is anything to paint.
    QApplication::processEvents();
    // Renders the whole page into a pixmap at once, which forces the first paint without waiting
    // for the window system. The picture itself is thrown away.
    page.area.grab();
    page.settle();
    into.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    // Read after the list is painted and settled. A size of 102,400 KiB before and a peak of
    // 133,120 KiB give 30 MiB. The peak also covers what was held only for a while, such as the
    // parsed JSON and the grabbed picture.
    into.mib.push_back(double(statusKiB("VmHWM:") - before) / 1024.0);

    QAbstractScrollArea *rows = rowsOf(list);
    // A view with a scroll range of its own is scrolled by its own bar. One as tall as its rows
    // has a maximum of 0, and then it is the page's bar that moves over them. This can be decided
    // only now, after the layout has set the ranges.
    QScrollBar *bar = rows->verticalScrollBar()->maximum() > 0 ? rows->verticalScrollBar() : page.area.verticalScrollBar();
    double slowest = 0;
    // Fifty equal parts, the last landing on the end: a maximum of 1,000 gives 20, 40 and so on to
    // 1,000. The product is taken in 64 bits because a long list can pass the range of int:
    // 100,000,000 times 50 is 5,000,000,000.
    for (int step = 1; step <= 50; ++step)
        slowest = std::max(slowest, scrollStep(bar, int(qint64(bar->maximum()) * step / 50), rows));
    into.stallMs.push_back(slowest);
}

// Asks the bench's service for the path: the whole reply, as the client's
// network manager hands it over.
class Fetch
{
public:
    explicit Fetch(const QString &baseUrl)
        : baseUrl_(baseUrl)
    {
    }

    // The reply belongs to the caller, who has to release it after it has finished; fromClick does
    // so in its handler. The path must start with a slash, as it is joined straight to the base
    // address.
    QNetworkReply *get(const QString &path) { return network_.get(QNetworkRequest(QUrl(baseUrl_ + path))); }

private:
    QString baseUrl_;
    // One manager for the whole run. A new one for each click would open its connection anew and
    // add that time to the figure.
    QNetworkAccessManager network_;
};

// From a click on the page's button to the rows painted: the click asks the
// service for the reply, and its arrival builds the list below the button.
void fromClick(Fetch &fetch, const QString &path, const Maker &make, Figures &into)
{
    Page page;
    auto *button = new QPushButton(u"Show"_s);
    page.layout->addWidget(button);
    // Set by the reply's handler and watched by the loop below. The handlers hold references to
    // this and to the other locals, which is sound because the function does not go on until the
    // list has been added.
    bool shown = false;
    QObject::connect(button, &QPushButton::clicked, button, [&] {
        QNetworkReply *reply = fetch.get(path);
        // The reply is captured by value because it is a local of the click handler, which has
        // returned long before the answer arrives. All else is captured by reference and lives in
        // fromClick.
        QObject::connect(reply, &QNetworkReply::finished, button, [&, reply] {
            const QByteArray bytes = reply->readAll();
            // Deleted later and not at once, since this code is running inside a signal that the
            // reply itself sends.
            reply->deleteLater();
            page.add(make(bytes.toStdString()));
            shown = true;
        });
    });
    // Lays out and shows the button first, so that the click finds it in place and this work stays
    // outside the timer.
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    // Sends the press and the release directly, so the clicked handler has run and the request is
    // under way when this returns.
    QTest::mouseClick(button, Qt::LeftButton);
    // Sleeps until there is something to do instead of spinning, which leaves the processor free
    // while the answer is on its way. The loop ends only when the handler has added the list.
    while (!shown)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Shows and lays out the list just added; the repaint after it draws the page at once, and
    // settling covers the work that this first paint posts.
    QApplication::processEvents();
    page.area.repaint();
    page.settle();
    into.clickMs.push_back(double(timer.nsecsElapsed()) / 1e6);
}

// Whether a reader's bus made Qt's accessibility active; it answers within
// a few turns of the loop after the start, if at all.
bool readerBus()
{
    QElapsedTimer waited;
    waited.start();
    // Leaves as soon as accessibility is active. Without a reader the full two seconds pass, once
    // at the start of the run.
    while (!QAccessible::isActive() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return QAccessible::isActive();
}

QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    // The file reads like "0.42 0.37 0.30 1/523 12345"; the first three parts, the averages over
    // 1, 5 and 15 minutes, are kept. A question mark stands in when it cannot be read.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').mid(0, 3).join(' ')) : u"?"_s;
}

} // namespace

// Runs the chosen lists one after another and prints two lines for each, ours and the plain one's.
// Returns 0 if every goal was met, 1 if one or more were missed and 2 if the names given match no
// list.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    // The lists to run, named and parted by commas; all of them by default.
    const QStringList only = argc > 3 ? QString::fromLocal8Bit(argv[3]).split(u',', Qt::SkipEmptyParts) : QStringList();
    // Asked once, before any list is made, so that all of them are built and measured in the same
    // state, and the heading can say which.
    const bool reader = readerBus();
    // There are two sets of goals and no scale between them: up to 5,000 rows the strict one
    // holds, and from 5,001 on the one meant for 100,000.
    const double firstGoal = count > 5000 ? 1000 : 100;
    const double memoryGoal = count > 5000 ? 400 : 50;
    std::printf("%d rows, %d rounds; min / median / max; accessibility %s; load average %s\n", count, rounds,
                reader ? "on (a reader's bus)" : "off", qPrintable(loadAverage()));
    std::printf("goals at the median: painted from the reply within %.0f ms, %.0f MiB; slowest step %.1f ms; "
                "click to rows within %.1f x the plain list\n",
                firstGoal, memoryGoal, stepGoalMs, clickGoal);
    std::printf("%-18s %-22s %-19s %-22s %-25s %-23s %s\n", "list", "reply to painted (ms)", "peak growth (MiB)",
                "slowest step (ms)", "click to rows (ms)", "x plain (same round)", "goals");

    FakeService service;
    Fetch fetch(service.baseUrl());
    std::vector<Family> all = families(count);
    // No names on the command line keeps every list. A name that fits none is passed over in
    // silence as long as another one fits; only when nothing is left does the run stop below.
    std::erase_if(all, [&](const Family &family) { return !only.isEmpty() && !only.contains(QLatin1String(family.name)); });
    if (all.empty()) {
        std::fprintf(stderr, "no list named %s\n", qPrintable(only.join(u',')));
        return 2;
    }
    // The first request opens the connection every later one reuses.
    service.onJson("GET", u"/bench/warm"_s, 200, "{}");
    Figures warm;
    // Goes through the same steps as a measured click, with an empty widget for the list; the
    // figure it collects is never printed.
    fromClick(fetch, u"/bench/warm"_s, [](const std::string &) { return new QWidget; }, warm);

    bool met = true;
    for (const Family &family : all) {
        const QString path = u"/bench/"_s + QLatin1String(family.name);
        service.onJson("GET", path, 200, QByteArray::fromStdString(family.body));
        // Works on the bytes it is handed and not on the stored body, so after a click the plain
        // list too is built from what came over the connection. The captured family is an element
        // of the table, which does not change during the loop.
        const Maker plainMaker = [&family](const std::string &body) { return plainList(family.names(body)); };
        // Goes through the list's real class first, since the maker returns it as a plain widget.
        const RowsOf plainRows = [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<QListView *>(view)); };
        Figures ours;
        Figures plain;
        // Ours and the plain list follow each other closely in each of the two measurements, so
        // the values at the same index were taken under much the same load.
        for (int round = 0; round < rounds; ++round) {
            fromReply(family.body, family.make, family.rows, ours);
            fromReply(family.body, plainMaker, plainRows, plain);
            fromClick(fetch, path, family.make, ours);
            fromClick(fetch, path, plainMaker, plain);
        }
        const std::vector<double> clickRatio = ratios(ours.clickMs, plain.clickMs);
        // Only our list is held to these limits; the plain one's figures are printed below for
        // comparison. Reaching a limit exactly still counts as met.
        const bool shownMet = median(ours.ms) <= firstGoal && median(ours.mib) <= memoryGoal;
        const bool stepMet = median(ours.stallMs) <= stepGoalMs;
        const bool clickMet = median(clickRatio) <= clickGoal;
        // One miss settles the exit code but does not end the loop, so the table is complete
        // either way.
        met = met && shownMet && stepMet && clickMet;
        std::printf("%-18s %-22s %-19s %-22s %-25s %-23s shown %s, step %s, click %s\n", family.name, qPrintable(spread(ours.ms)),
                    qPrintable(spread(ours.mib)), qPrintable(spread(ours.stallMs)), qPrintable(spread(ours.clickMs)),
                    qPrintable(spread(clickRatio, 2)), verdict(shownMet), verdict(stepMet), verdict(clickMet));
        std::printf("%-18s %-22s %-19s %-22s %-25s\n", "  plain QListView", qPrintable(spread(plain.ms)),
                    qPrintable(spread(plain.mib)), qPrintable(spread(plain.stallMs)), qPrintable(spread(plain.clickMs)));
        // Output to a pipe or a file is buffered in blocks; flushing after each list lets a long
        // run be followed as it goes and keeps the finished lines if it is stopped.
        std::fflush(stdout);
    }
    return met ? 0 : 1;
}
