#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;

// What the teacher earned from sales and what has been paid out: the revenue
// split, four totals, the payout account on file and the sales, narrowed by
// payout status, course and a search, all applied by the service. Each load
// replaces the whole page; the filters and the search text live as long as
// the page.
class TeacherEarningsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherEarningsScreen(QWidget *parent = nullptr);

    AsyncView<TeacherEarningsData> *asyncView() const { return view_; }
    QString statusFilter() const { return statusFilter_; }
    std::optional<QString> courseId() const { return courseId_; }
    QLineEdit *searchField() const { return searchCtrl_; }

    // Opens the payout slip of the sale over this page and returns at once.
    void showPayoutSlipModal(const QString &paymentId);

private:
    using Refresh = std::function<void()>;

    QWidget *buildPage(const TeacherEarningsData &data, const Refresh &refresh);
    QWidget *buildHeader(const TeacherEarningsData &data, const Refresh &refresh);
    QWidget *buildMetricsGrid(const TeacherEarningsData &data, const Refresh &refresh);
    QWidget *buildMetricCard(const QString &icon, const QColor &tileFill, const QColor &iconColor, const QColor &lineColor,
                             const QString &lineText, const QString &caption, const QColor &valueColor,
                             const QString &valueText, const std::optional<QString> &filter, const Refresh &refresh,
                             const QColor &titleColor);
    QWidget *buildPayoutMethodBanner(const TeacherEarningsData &data);
    QWidget *buildTransactionsCard(const TeacherEarningsData &data, const Refresh &refresh);
    QWidget *buildSearchRow(const TeacherEarningsData &data, const Refresh &refresh);
    QWidget *filterChip(const QString &value, const QString &label, const Refresh &refresh);
    QWidget *buildRows(const TeacherEarningsData &data);

    void chooseStatus(const QString &value, const Refresh &refresh);
    void openPayoutDetails(const PayoutDetails &details);
    // Keeps the search box out of a page that is about to go.
    void parkSearch();

    QLineEdit *searchCtrl_;
    QWidget *searchBox_;
    bool searchHadFocus_ = false;
    QString statusFilter_;
    std::optional<QString> courseId_;
    AsyncView<TeacherEarningsData> *view_;
};
