#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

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

    // Loads with the filters as they are now, the page shown staying until
    // the reply; a newer load wins. The same list keeps the teacher's place
    // on it (after a write, or back from a page it opened).
    void fetchTests();
    // As fetchTests, for other filters: the new list opens at its top.
    void fetchNewQuery();

    QString tab() const { return tab_; }
    QString courseFilter() const { return courseFilter_; }
    SearchField *searchField() const { return search_; }
    // The grid of the shown reply, or nullptr.
    CardGrid *grid() const { return grid_; }
    bool loading() const;

private:
    QWidget *buildPage(const TeacherTestsPayload &payload);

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
    // Gives a page just shown the search's focus if the one before had it.
    void settlePage();

    QString tab_ = QStringLiteral("all");
    QString courseFilter_ = QStringLiteral("all");
    // Kept across rebuilds so typing is never lost.
    SearchField *search_;
    AsyncView<TeacherTestsPayload> *view_;
    QPointer<CardGrid> grid_;
    bool searchFocused_ = false;
};
