#pragma once

#include "models/student_payments.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class OrderHistoryTable;

// The student's "Subscription" destination: what was bought, as three
// figures, one card per enrolled course and the history of orders, each
// with its receipt. The reply is read as loose objects; the page keeps no
// state of its own and loads again at every showing.
class StudentPaymentsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentPaymentsScreen(QWidget *parent = nullptr);

    AsyncView<StudentSubscriptions> *asyncView() const { return view_; }

    // Pushes the invoice of the order; the page does not wait for it.
    void openInvoice(const StudentOrder &order);

private:
    QWidget *buildPage(const StudentSubscriptions &reply);
    QWidget *buildHeader();
    QWidget *buildMetricCards(int activeCourses, double totalSpent);
    QWidget *metricCard(const QString &icon, const QColor &fill, const QColor &border, const QColor &iconColor,
                        const QString &line, const QColor &lineColor, const QString &caption, const QString &value,
                        double valueFontSize = 24);
    QWidget *buildPurchasedCoursesSection(const QList<StudentEnrollment> &enrollments, const QList<StudentOrder> &orders);
    QWidget *buildEmptyPurchases();
    QWidget *buildTransactionHistorySection(const QList<StudentOrder> &orders);

    // Opens the lesson player of a card's own course, or says why it cannot;
    // nothing opens once the cards have gone.
    QCoro::Task<> goToCourse(QString courseId, QPointer<QWidget> grid);

    AsyncView<StudentSubscriptions> *view_;
};
