#pragma once

// The earnings page's own views: the sales as a table or a list, the metric
// cards and the status chips.

#include "models/payment.h"
#include "widgets/table_or_blocks_view.h"
#include "widgets/painted_button.h"

#include <QAbstractTableModel>
#include <QColor>

class QLabel;

namespace TeacherEarningsViews {

// The sales as rows of eight columns, in the reply's order.
class SalesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { order, student, course, gross, cut, share, status, action, columnCount_ };
    enum Role { idRole = Qt::UserRole + 1 };

    explicit SalesModel(QList<PaymentModel> sales, QObject *parent = nullptr);

    const PaymentModel &sale(int row) const { return sales_.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<PaymentModel> sales_;
};

// The sales card's rows: a table from 750 pixels of its own width, a list of
// entries below. The table's receipt button and a whole entry of the list
// ask for the sale's payout slip; so do Enter and Space on them.
class SalesView : public TableOrBlocksView
{
    Q_OBJECT

public:
    explicit SalesView(QList<PaymentModel> sales, QWidget *parent = nullptr);

    static constexpr int tableFrom = 750;
    static constexpr int rowHeight = 60;
    static constexpr int entryHeight = 124;
    // The extra height of an entry with a payout reference line.
    static constexpr int referenceHeight = 22;

    SalesModel *rows() const { return model_; }

Q_SIGNALS:
    void slipRequested(const QString &paymentId);

protected:
    int blockHeight(int row) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SalesModel *model_;
};

// One of the four totals: the caption with its icon tile, the value and a
// line under it. A card that filters is a button, drawn with a blue border
// while its filter is the page's.
class MetricCard : public PaintedButton
{
    Q_OBJECT

public:
    struct Style
    {
        QString icon;
        QColor tileFill;
        QColor iconColor;
        QColor lineColor;
        QColor valueColor;
        QColor titleColor = QColor(0x64748B);
    };

    MetricCard(const Style &look, const QString &caption, const QString &value, const QString &line, bool clickable,
               bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected_; }
    QString caption() const { return caption_; }
    QString value() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    bool selected_;
    QLabel *value_;
};

// A status filter pill: filled blue with white text while chosen, light grey
// with grey text otherwise.
class FilterChip : public PaintedButton
{
    Q_OBJECT

public:
    FilterChip(const QString &label, const QString &value, bool chosen, QWidget *parent = nullptr);

    QString value() const { return value_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QString value_;
};

} // namespace TeacherEarningsViews
