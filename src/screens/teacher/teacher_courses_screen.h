#pragma once

#include "models/teacher_records.h"
#include "widgets/card_grid.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QStackedWidget;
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
    bool isLoading() const { return loading_; }
    // The reply shown now, if any.
    const std::optional<TeacherCoursesPayload> &reply() const { return reply_; }
    // The grid while the reply has courses, else nullptr.
    CardGrid *grid() const { return grid_; }

private:
    // Starts a new load with the filters as they are now; it replaces any
    // load still running.
    void fetchCourses();
    QCoro::Task<> load(quint64 generation, QString search, QString status);
    void showState();
    void showReply();
    void selectStatus(const QString &value);
    void resetFilters();
    void createCourse();
    QCoro::Task<> openCurriculum(Course course);
    void previewCourse(const Course &course);

    QWidget *buildFilterCard();
    QWidget *buildEmptyState();
    void fillGrid();
    QWidget *buildFailure(const QString &text);

    QString statusFilter_ = QStringLiteral("all");
    std::optional<TeacherCoursesPayload> reply_;
    std::optional<QString> error_;
    bool loading_ = false;
    quint64 generation_ = 0;

    QStackedWidget *body_;
    QWidget *spinner_;
    QPointer<QWidget> failure_;
    // The page: the heading and filters above the cards.
    CardGrid *scroll_;
    QVBoxLayout *column_;
    QVBoxLayout *top_;
    QVBoxLayout *bottom_;
    TeacherCoursesViews::Header *header_;
    SearchField *search_ = nullptr;
    QList<TeacherCoursesViews::StatusChip *> chips_;
    // Made again for every reply.
    QPointer<QWidget> kpis_;
    QPointer<QWidget> banner_;
    QPointer<QWidget> empty_;
    QPointer<CardGrid> grid_;
};
