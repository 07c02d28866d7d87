#pragma once

#include "models/student_payments.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>

class PageViewport;

// The payment orders of the payments reply as rows of seven columns.
class OrderHistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { orderId, course, reference, date, amount, status, invoice, columnCount_ };
    // The second line of a two-line cell, and the colour of the gateway label.
    static constexpr int subtitleRole = Qt::UserRole + 1;
    static constexpr int subtitleColorRole = Qt::UserRole + 2;

    explicit OrderHistoryModel(QList<StudentOrder> orders, QObject *parent = nullptr);

    const StudentOrder &order(int row) const { return orders_.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<StudentOrder> orders_;
};

// The history table: painted rows of one height, as tall as its rows up to
// the page's visible height (and scrolled by itself beyond that), and
// sideways on its own when the page is narrow. A
// click on a row's "Receipt", or Enter on a row, asks for its invoice.
class OrderHistoryTable : public QTableView
{
    Q_OBJECT

public:
    explicit OrderHistoryTable(QList<StudentOrder> orders, QWidget *parent = nullptr);

    OrderHistoryModel *orders() const { return model_; }
    // Where the row's "Receipt" button is drawn, in viewport coordinates.
    QRect receiptRect(int row) const;
    static QRect receiptRectIn(const QRect &cell);

    static constexpr int rowHeight = 64;
    static constexpr int headerHeight = 40;

Q_SIGNALS:
    void receiptRequested(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitColumns();
    void fitHeight();

    OrderHistoryModel *model_;
    PageViewport *room_;
};
