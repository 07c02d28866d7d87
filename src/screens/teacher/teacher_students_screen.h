#pragma once

#include "models/teacher_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class DropDown;
class QAbstractButton;
class QLineEdit;
class QStackedWidget;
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
    bool isLoading() const { return loading_; }
    bool hasReply() const { return reply_.has_value(); }
    // The failure's text while the error view shows.
    std::optional<QString> error() const { return error_; }

private:
    void fetchStudents();
    QCoro::Task<> load(quint64 generation);
    // Shows the state as it is now: spinner, error view or the reply.
    void redraw();

    QWidget *buildContent();
    QWidget *buildHeader(const TeacherStudentsPayload &reply);
    QWidget *buildKpiMetrics(const TeacherStudentsPayload &reply);
    QWidget *buildFilterAndSearchBar();
    QAbstractButton *buildStatusFilterChip(const QString &label, const QString &value, const QColor &activeColor);
    QWidget *buildStudentsCard(const QList<StudentRosterEntry> &students);
    void showReply();
    void updateFilterBar();

    void chooseCourse(int index);
    void chooseStatus(const QString &value);
    void clearSearch();
    void reset();

    QLineEdit *searchCtrl_;
    QString courseFilter_;
    QString statusFilter_;
    std::optional<TeacherStudentsPayload> reply_;
    std::optional<QString> error_;
    bool loading_ = false;
    quint64 generation_ = 0;
    // The reply the sections were last built from.
    quint64 shownGeneration_ = 0;
    quint64 replyGeneration_ = 0;

    QStackedWidget *body_;
    QWidget *spinner_;
    QPointer<QWidget> errorView_;
    QWidget *content_;
    QVBoxLayout *sections_;
    QPointer<QWidget> header_;
    QPointer<QWidget> kpis_;
    QPointer<QWidget> card_;
    DropDown *courseBox_;
    QList<QAbstractButton *> chips_;
    QAbstractButton *clearButton_;
    QAbstractButton *resetButton_;
};
