// A student opens an enrolled course from the courses page against the
// sample service run in-process, plays lessons chapter by chapter and marks
// them watched, and the progress grows with each.

#include "sample_service_case.h"
#include "screens/student/student_course_player_screen.h"
#include "screens/student/student_courses_screen.h"
#include "student_destination_harness.h"
#include "widgets/video_surface.h"

#include <QAbstractButton>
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

void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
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
        for (QAbstractButton *row : player->findChildren<QAbstractButton *>(u"lessonRow"_s)) {
            if (row->accessibleDescription() == u"plain"_s)
                toWatch << row->accessibleName();
        }
        QVERIFY(toWatch.size() >= 2);
        for (const QString &title : toWatch) {
            const int before = completed(player);
            QAbstractButton *row = nullptr;
            for (QAbstractButton *candidate : player->findChildren<QAbstractButton *>(u"lessonRow"_s)) {
                if (candidate->accessibleName() == title)
                    row = candidate;
            }
            click(row);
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
