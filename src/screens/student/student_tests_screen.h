#pragma once

#include "services/student_api.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The student frame's "My Tests" destination: the published tests as cards
// whose footers offer what can be done with each now, and below them the
// student's exam history. One tests reply per showing; the list loads again
// after a test flow that began here. With tests the grid is the page: the
// heading scrolls above the cards and the history below them.
class StudentTestsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestsScreen(QWidget *parent = nullptr);

    AsyncView<StudentTestsPayload> *asyncView() const { return view_; }
    // The grid of the shown reply, or nullptr.
    CardGrid *grid() const { return grid_; }

    // Fetches the attempt's result behind a modal spinner and opens its scorecard.
    QCoro::Task<> openScorecard(QString testId);
    void openCertificate(const QString &testId);

private:
    class TestCards;

    QWidget *buildPage(const StudentTestsPayload &data);
    QWidget *buildHeaderBanner();
    QWidget *buildSectionHeader(const QColor &dot, const QString &title, QWidget *rightWidget = nullptr);
    CardGrid *buildTestsGrid(const QList<TestModel> &tests);
    QWidget *buildEmptyTestsCard();

    QCoro::Task<> startExam(TestModel test);
    void reloadOnReturn();

    AsyncView<StudentTestsPayload> *view_;
    QPointer<CardGrid> grid_;
    bool reloadOnReturn_ = false;
    QMetaObject::Connection stackChanged_;
};
