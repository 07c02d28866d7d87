#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

class SearchField;
namespace TeacherCoursesViews {
class Header;
class StatusChip;
} // namespace TeacherCoursesViews

// The teacher frame's "My Courses": the teacher's courses with their counts
// and the revenue split, filtered by status and search on the service's
// side; where authoring starts. An earlier reply stays on screen while a
// newer load runs.
class TeacherCoursesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherCoursesScreen(QWidget *parent = nullptr);

    const QString &statusFilter() const { return statusFilter_; }
    bool isLoading() const;
    // The reply shown now, if any.
    const std::optional<TeacherCoursesPayload> &reply() const { return reply_; }
    // The grid while the reply has courses, else nullptr.
    CardGrid *grid() const { return grid_; }

private:
    // Starts a new load with the filters as they are now; it replaces any
    // load still running. The same list keeps the teacher's place on it,
    // other filters open at the top.
    void fetchCourses(AsyncViewBase::Place place = AsyncViewBase::Place::kept);
    QWidget *buildPage(const TeacherCoursesPayload &payload);
    // Puts the reply's figures, banner and list in place on the page shown.
    void showReply();
    void showFilters();
    void selectStatus(const QString &value);
    void resetFilters();
    void createCourse();
    QCoro::Task<> openCurriculum(Course course);
    void previewCourse(const Course &course);

    QWidget *buildFilterCard();
    QWidget *buildEmptyState();
    void fillGrid();
    QWidget *buildFailure(const QString &text, const std::function<void()> &again);

    QString statusFilter_ = QStringLiteral("all");
    std::optional<TeacherCoursesPayload> reply_;

    AsyncView<TeacherCoursesPayload> *view_;
    // The page: the heading and filters above the cards.
    QPointer<CardGrid> scroll_;
    QPointer<QVBoxLayout> top_;
    QPointer<QVBoxLayout> bottom_;
    QWidget *filterCard_;
    SearchField *search_ = nullptr;
    QList<TeacherCoursesViews::StatusChip *> chips_;
    // Made again for every reply.
    QPointer<QWidget> kpis_;
    QPointer<QWidget> banner_;
    QPointer<QWidget> empty_;
    QPointer<CardGrid> grid_;
};
