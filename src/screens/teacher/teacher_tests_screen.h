#pragma once

#include "models/teacher_records.h"
#include "widgets/card_grid.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

class SearchField;

// The teacher's tests by tab, course and search: the counts, the filters and
// a card per test, from which every test is authored, published, deleted and
// its results opened. Filters travel to the service; each change loads anew,
// and the last reply stays on screen until the next one arrives.
class TeacherTestsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestsScreen(QWidget *parent = nullptr);

    // Loads with the filters as they are now; a newer load wins.
    QCoro::Task<> fetchTests();

    QString tab() const { return tab_; }
    QString courseFilter() const { return courseFilter_; }
    SearchField *searchField() const { return search_; }
    // The grid of the shown reply, or nullptr.
    CardGrid *grid() const { return grid_; }
    bool loading() const { return loading_; }

private:
    void showSpinner();
    void showFailure(const QString &text);
    void showReply(const TeacherTestsPayload &payload);

    QWidget *buildHeader();
    QWidget *buildMetricsGrid(const TeacherTestsPayload &payload);
    QWidget *buildTabsAndSearch(const TeacherTestsPayload &payload);
    QWidget *buildEmptyState();
    CardGrid *buildTestsGrid(const QList<TestModel> &tests);

    void selectTab(const QString &tab);
    void selectCourse(const QString &course);
    void resetFilters();
    bool filtered() const;

    void openCreate();
    void openEdit(const TestModel &test);
    QCoro::Task<> openQuestions(TestModel test);
    void openResults(const TestModel &test);
    void openAllResults();
    QCoro::Task<> togglePublish(TestModel test);
    QCoro::Task<> confirmDelete(TestModel test);

    void detachSearch();
    void replaceBody(QWidget *next);

    QString tab_ = QStringLiteral("all");
    QString courseFilter_ = QStringLiteral("all");
    // Kept across rebuilds so typing is never lost.
    SearchField *search_;
    QVBoxLayout *layout_;
    QPointer<QWidget> body_;
    QPointer<CardGrid> grid_;
    bool searchFocused_ = false;
    bool hasReply_ = false;
    bool loading_ = false;
    quint64 generation_ = 0;
};
