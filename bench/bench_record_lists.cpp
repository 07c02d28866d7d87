// How the lists of records stand at 5,000 and 100,000 rows: from the reply's
// bytes to the painted list in a page of 1280 x 900, and the peak memory that
// adds, each paired in the same run with a plain QListView of the same rows'
// names; then the slowest of 50 scroll steps. Goal: 100 ms and 50 MiB at
// 5,000 rows, 1 s and 400 MiB at 100,000, no step over 50 ms.
// The plain list builds its names from the same reply's bytes. Run by hand
// (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_record_lists [rows=5000] [rounds=5] [family]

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

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Kibibytes of a line of /proc/self/status.
qint64 statusKiB(const char *key)
{
    QFile file(u"/proc/self/status"_s);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts the peak resident size afresh at the present size.
void resetPeak()
{
    QFile file(u"/proc/self/clear_refs"_s);
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

std::string replyOf(const char *key, int rows, const std::function<boost::json::object(int)> &row)
{
    boost::json::array list;
    list.reserve(rows);
    for (int i = 0; i < rows; ++i)
        list.push_back(row(i));
    return boost::json::serialize(boost::json::object{{key, list}});
}

Json::Object parsed(const std::string &body)
{
    return boost::json::parse(body).as_object();
}

// The names of the rows of the reply's first list, for the plain list.
QStringList firstListNames(const std::string &body)
{
    const Json::Object reply = parsed(body);
    QStringList names;
    const boost::json::array &rows = reply.begin()->value().as_array();
    names.reserve(qsizetype(rows.size()));
    for (const boost::json::value &row : rows) {
        const Json::Object &object = row.as_object();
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
    QStringList names;
    const std::function<void(const boost::json::value &, std::size_t)> walk = [&](const boost::json::value &value,
                                                                                   std::size_t depth) {
        if (depth == path.size()) {
            names << Json::text(value.as_object(), key, QString());
            return;
        }
        const boost::json::value &next = value.as_object().at(*(path.begin() + depth));
        if (!next.is_array()) {
            walk(next, depth + 1);
            return;
        }
        for (const boost::json::value &row : next.as_array())
            walk(row, depth + 1);
    };
    walk(boost::json::parse(body), 0);
    return names;
}

struct Family
{
    const char *name;
    std::string body;
    // Parses the body and builds the list's widget over the records.
    std::function<QWidget *(const std::string &)> make;
    // The view that scrolls the rows, once the widget stands.
    std::function<QAbstractScrollArea *(QWidget *)> rows;
    // The rows' names for the plain list; the reply's first list's unless given.
    std::function<QStringList(const std::string &)> names = firstListNames;
};

QAbstractScrollArea *itself(QWidget *view)
{
    return static_cast<QAbstractScrollArea *>(view);
}

// A chapter's lessons as the service sends them, `lesson` naming each.
boost::json::array lessonsOf(int first, int count, const std::function<boost::json::object(int)> &lesson)
{
    boost::json::array lessons;
    lessons.reserve(std::size_t(count));
    for (int i = first; i < first + count; ++i)
        lessons.push_back(lesson(i));
    return lessons;
}

std::vector<Family> families(int count)
{
    std::vector<Family> out;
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
                       return static_cast<QWidget *>(new OrderHistoryTable(StudentSubscriptions::fromJson(parsed(body)).orders));
                   },
                   [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<OrderHistoryTable *>(view)); }});
    out.push_back({"exam-history",
                   replyOf("attempts", count,
                           [](int i) {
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
                       for (const TeacherRecentActivity &activity :
                            Json::listOf<TeacherRecentActivity>(parsed(body), "recent_submissions"))
                           rows << TeacherDashboardRules::RecentRow::from(activity);
                       return static_cast<QWidget *>(new TeacherDashboardViews::RecentActivityTable(rows));
                   },
                   [](QWidget *view) {
                       return static_cast<QAbstractScrollArea *>(static_cast<TeacherDashboardViews::RecentActivityTable *>(view));
                   }});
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
        return namesAt(body, {"course", "sections", "lessons"}, "title");
    };
    out.push_back({"player-lessons", oneChapter("Atoms"),
                   [](const std::string &body) {
                       const Course course = Course::fromJson(parsed(body).at("course").as_object());
                       auto *view = new PlayerCurriculum(course, course.sections.first().lessons.first(), {}, new QWidget);
                       view->setFixedHeight(640);
                       return static_cast<QWidget *>(view);
                   },
                   itself, lessonNames});
    // The curriculum editor: chapters of ten lessons each, open as it shows them.
    {
        boost::json::array sections;
        for (int first = 0; first < count; first += 10) {
            sections.push_back(boost::json::object{{"id", first / 10 + 1},
                                                   {"title", "Chapter " + std::to_string(first / 10 + 1)},
                                                   {"lessons", lessonsOf(first, std::min(10, count - first), [](int i) {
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
                       auto *page = new StudentTestResultScreen(TestResult::fromJson(parsed(body).at("result").as_object()));
                       page->setFixedHeight(640);
                       return static_cast<QWidget *>(page);
                   },
                   findList("resultScroll"), [](const std::string &body) { return namesAt(body, {"result", "answers"}, "question_text"); }});
    out.push_back({"attempt-answers", replyOf("answers", count, answer),
                   [](const std::string &body) {
                       AnswerReviewCard::Style look;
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
    auto *model = new QStringListModel(names, list);
    list->setModel(model);
    list->setUniformItemSizes(true);
    return list;
}

struct Figures
{
    std::vector<double> ms;
    std::vector<double> mib;
    std::vector<double> stallMs;
};

QString spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return u"%1 / %2 / %3"_s.arg(values.front(), 0, 'f', 1).arg(values[values.size() / 2], 0, 'f', 1).arg(values.back(), 0, 'f', 1);
}

// One round: the page shows, the reply turns into the painted list; then 50 scroll steps.
void measure(const std::string &body, const std::function<QWidget *(const std::string &)> &make,
             const std::function<QAbstractScrollArea *(QWidget *)> &rowsOf, Figures &into)
{
    QScrollArea page;
    page.setWidgetResizable(true);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addSpacing(200);
    page.setWidget(column);
    page.resize(1280, 900);
    page.show();
    QApplication::processEvents();

    const qint64 before = statusKiB("VmRSS:");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    QWidget *list = make(body);
    layout->addWidget(list);
    layout->addStretch(1);
    QApplication::processEvents();
    page.grab();
    // What the first paint leaves posted (the new cards' layouts, polish,
    // moves) is part of showing the list, not of the first scroll step.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    into.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    into.mib.push_back(double(statusKiB("VmHWM:") - before) / 1024.0);

    QAbstractScrollArea *rows = rowsOf(list);
    QScrollBar *bar = rows->verticalScrollBar()->maximum() > 0 ? rows->verticalScrollBar() : page.verticalScrollBar();
    double slowest = 0;
    for (int step = 1; step <= 50; ++step) {
        QElapsedTimer one;
        one.start();
        bar->setValue(int(qint64(bar->maximum()) * step / 50));
        rows->viewport()->repaint();
        QApplication::processEvents();
        slowest = std::max(slowest, double(one.nsecsElapsed()) / 1e6);
    }
    into.stallMs.push_back(slowest);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    std::printf("%d rows, %d rounds; min / median / max\n", count, rounds);
    std::printf("%-16s %-26s %-22s %-20s | plain QListView: %-24s %s\n", "list", "reply to painted (ms)", "peak growth (MiB)",
                "slowest step (ms)", "ms", "MiB");
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    for (const Family &family : families(count)) {
        if (!only.isEmpty() && only != QLatin1String(family.name))
            continue;
        Figures ours;
        Figures plain;
        for (int round = 0; round < rounds; ++round) {
            measure(family.body, family.make, family.rows, ours);
            measure(family.body, [&family](const std::string &body) { return plainList(family.names(body)); },
                    [](QWidget *view) { return static_cast<QAbstractScrollArea *>(static_cast<QListView *>(view)); }, plain);
        }
        std::printf("%-16s %-26s %-22s %-20s | %-41s %s\n", family.name, qPrintable(spread(ours.ms)), qPrintable(spread(ours.mib)),
                    qPrintable(spread(ours.stallMs)), qPrintable(spread(plain.ms)), qPrintable(spread(plain.mib)));
        std::fflush(stdout);
    }
    return 0;
}
