#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class DropDown;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

// The teacher frame's roster of enrolments in the teacher's courses, with
// three counters, a search and two filters that all travel to the service:
// every filter change loads anew and the page shows the latest reply,
// keeping the earlier one on screen while a newer load runs.
class TeacherStudentsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherStudentsScreen(QWidget *parent = nullptr);

    QString courseFilter() const { return courseFilter_; }
    QString statusFilter() const { return statusFilter_; }
    bool isLoading() const;
    // Whether a reply's page shows.
    bool hasReply() const;
    // The failure's text while the error view shows.
    std::optional<QString> error() const;

private:
    // Loads again with the search and the filters as they are now.
    void fetchStudents();

    QWidget *buildContent(const TeacherStudentsPayload &reply);
    QWidget *buildHeader(const TeacherStudentsPayload &reply);
    QWidget *buildKpiMetrics(const TeacherStudentsPayload &reply);
    QWidget *buildFilterAndSearchBar();
    QAbstractButton *buildStatusFilterChip(const QString &label, const QString &value, const QColor &activeColor);
    QWidget *buildStudentsCard(const QList<StudentRosterEntry> &students);
    // Puts the reply's sections in place on the page shown.
    void showReply(const TeacherStudentsPayload &reply);
    void updateFilterBar();

    void chooseCourse(int index);
    void chooseStatus(const QString &value);
    void clearSearch();
    void reset();

    QLineEdit *searchCtrl_;
    QString courseFilter_;
    QString statusFilter_;
    // The reply of the page shown.
    std::optional<TeacherStudentsPayload> reply_;

    AsyncView<TeacherStudentsPayload> *view_;
    QWidget *filterBar_;
    QPointer<QVBoxLayout> sections_;
    QPointer<QWidget> header_;
    QPointer<QWidget> kpis_;
    QPointer<QWidget> card_;
    DropDown *courseBox_;
    QList<QAbstractButton *> chips_;
    QAbstractButton *clearButton_;
    QAbstractButton *resetButton_;
};
