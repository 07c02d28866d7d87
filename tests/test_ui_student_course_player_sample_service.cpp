// A student opens an enrolled course from the courses page against the
// sample service run in-process, plays lessons chapter by chapter and marks
// them watched, and the progress grows with each.

#include "sample_service_case.h"
#include "screens/student/student_course_player_screen.h"
#include "screens/student/student_courses_screen.h"
#include "student_destination_harness.h"
#include "ui_test_support.h"
#include "widgets/card_grid.h"
#include "widgets/video_surface.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

class FakeSurface : public VideoSurface
{
public:
    using VideoSurface::VideoSurface;
    void showPage(const QString &html) override
    {
        html_ = html;
        QTimer::singleShot(0, this, [this] { Q_EMIT pageShown(true); });
    }
    QString page() const override { return html_; }

private:
    QString html_;
};

// The lesson rows of each chapter in turn: the curriculum makes only the
// chapters near its view, so each is brought into view first. `take` sees
// each chapter's rows as soon as they stand and says whether to stop there.
void walkLessons(StudentCoursePlayerScreen *player, const std::function<bool(const QList<QAbstractButton *> &)> &take)
{
    for (int chapter = 0;; ++chapter) {
        auto *curriculum = player->findChild<CardGrid *>(u"curriculumScroll"_s);
        if (!curriculum || chapter >= curriculum->count())
            return;
        QPointer<QWidget> tile = curriculum->ensureCard(chapter);
        // Its lessons' rows come once its layout has placed them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // The course came in again meanwhile: this chapter once more.
        if (!tile) {
            --chapter;
            continue;
        }
        if (take(tile->findChildren<QAbstractButton *>(u"lessonRow"_s)))
            return;
    }
}

QAbstractButton *lessonRow(StudentCoursePlayerScreen *player, const QString &title)
{
    QAbstractButton *found = nullptr;
    walkLessons(player, [&](const QList<QAbstractButton *> &rows) {
        for (QAbstractButton *row : rows) {
            if (row->accessibleName() == title)
                found = row;
        }
        return found != nullptr;
    });
    return found;
}

// The number of lessons completed, from "N of M lessons completed".
int completed(StudentCoursePlayerScreen *player)
{
    return player->findChild<QLabel *>(u"completedCount"_s)->text().section(u' ', 0, 0).toInt();
}

} // namespace

class TestUiStudentCoursePlayerSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiStudentCoursePlayerSampleService()
        : SampleServiceCase(SampleUser::demoStudent)
    {
    }

private Q_SLOTS:
    void initTestCase()
    {
        SampleServiceCase::initTestCase();
        VideoSurface::setFactory([](QWidget *parent) -> VideoSurface * { return new FakeSurface(parent); });
    }

    void cleanupTestCase()
    {
        VideoSurface::setFactory({});
        SampleServiceCase::cleanupTestCase();
    }

    void marksLessonsChapterByChapter()
    {
        StudentDestination<StudentCoursesScreen> courses;
        courses.open(StudentTab::courses, QSize(1280, 900));

        QAbstractButton *open = nullptr;
        QTRY_VERIFY((open = courses.frame->findChild<QAbstractButton *>(u"continueLearning"_s)));
        click(open);
        QPointer<StudentCoursePlayerScreen> player;
        QTRY_VERIFY((player = qobject_cast<StudentCoursePlayerScreen *>(courses.stack.top())));
        QTRY_VERIFY(player->currentLesson());

        // Lessons not yet watched, in curriculum order: play each, mark it.
        QStringList toWatch;
        walkLessons(player, [&toWatch](const QList<QAbstractButton *> &rows) {
            for (QAbstractButton *row : rows) {
                // The lesson's state, before its place in the chapter.
                if (row->accessibleDescription().section(u", "_s, 0, 0) == u"plain"_s)
                    toWatch << row->accessibleName();
            }
            return false;
        });
        QVERIFY(toWatch.size() >= 2);
        for (const QString &title : toWatch) {
            const int before = completed(player);
            click(lessonRow(player, title));
            QTRY_COMPARE(player->currentLesson()->title, title);
            // The corner control over a playing video, or the placeholder's
            // button for a lesson whose address cannot play.
            const auto markControl = [&player]() -> QAbstractButton * {
                if (auto *corner = player->findChild<QAbstractButton *>(u"markWatched"_s))
                    return corner;
                return player->findChild<QAbstractButton *>(u"markAsWatched"_s);
            };
            QTRY_VERIFY(markControl());
            click(markControl());
            QTRY_COMPARE(completed(player), before + 1);
            QTRY_VERIFY(!player->marking());
            QVERIFY(player->currentLesson()->isCompleted);
        }
    }
};

QTEST_MAIN(TestUiStudentCoursePlayerSampleService)
#include "test_ui_student_course_player_sample_service.moc"
