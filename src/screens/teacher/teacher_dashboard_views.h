#pragma once

// The teacher dashboard's own views: the rows that stack below a width, the
// wrapping button row, the greeting card with its picture, the profile chip,
// the teaching-activity chart and the recent-activity table.

#include "screens/teacher/teacher_dashboard_rules.h"
#include "widgets/activity_chart.h"
#include "widgets/panel.h"
#include "widgets/responsive_row.h"

#include <QBoxLayout>
#include <QPixmap>
#include <QScrollArea>

class AppAvatar;
class ElidedLabel;
class QLineEdit;

namespace TeacherDashboardViews {

// A slim sideways scroll bar without arrows, for rows and tables that scroll
// sideways inside a page.
void useThinSidewaysBar(QAbstractScrollArea *area);

// A frameless editor for a search field's box, its prompt both placeholder
// and accessible name.
void setUpSearchEditor(QLineEdit *editor, const QString &prompt, const QFont &font);

// A row of controls that scrolls sideways when it does not fit, as tall as
// the row (and its scroll bar while one shows).
class SidewaysScroll : public QScrollArea
{
    Q_OBJECT

public:
    explicit SidewaysScroll(QWidget *row, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
};

// Children in a line, `gap` apart, wrapping onto further lines `lineGap`
// below when the width runs short.
class WrapRow : public QWidget
{
    Q_OBJECT

public:
    WrapRow(QList<QWidget *> items, int gap, int lineGap, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int lineCount() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool apply) const;

    QList<QWidget *> items_;
    int gap_;
    int lineGap_;
};

// The greeting card's picture, painted once per size and kept.
class TeacherIllustration : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherIllustration(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap cache_;
};

// The blue greeting card: a diagonal gradient under its content. The
// picture is 140 by 112 from 520 wide, else 105 by 88.
class HeroCard : public QWidget
{
    Q_OBJECT

public:
    explicit HeroCard(QWidget *parent = nullptr);

    QVBoxLayout *textColumn() const { return text_; }
    QVBoxLayout *column() const { return column_; }
    TeacherIllustration *picture() const { return picture_; }

    static constexpr int largePictureFrom = 520;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *column_;
    QVBoxLayout *text_;
    TeacherIllustration *picture_;
};

// The header's chip: the initial on a blue square, the name over "Instructor".
class ProfileChip : public ClickPanel
{
    Q_OBJECT

public:
    explicit ProfileChip(QWidget *parent = nullptr);

    void setUser(const QString &initial, const QString &name);
    QString shownInitial() const;
    ElidedLabel *nameLabel() const { return name_; }

private:
    class InitialTile;
    InitialTile *tile_;
    ElidedLabel *name_;
};

// The teaching-activity plot: a fixed scale and one stacked bar per month.
class TeachingActivityChart : public ActivityChart
{
    Q_OBJECT

public:
    explicit TeachingActivityChart(QList<TeacherDashboardRules::Column> columns, QWidget *parent = nullptr);

    const QList<TeacherDashboardRules::Column> &columns() const { return columns_; }
    // Where the month's bar stands, for tests.
    QRectF barRect(int month) const;

    static constexpr int chartHeight = 155;

protected:
    void paintChart(QPainter &painter) const override;

private:
    int scaleWidth() const;
    int labelHeight() const;

    QList<TeacherDashboardRules::Column> columns_;
};

// A page's column inside the window's page padding, at most `maxWidth`
// wide and centred past it.
class CentredPageColumn : public QWidget
{
    Q_OBJECT

public:
    explicit CentredPageColumn(int maxWidth = 1560, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *column_;
    int maxWidth_;
};

} // namespace TeacherDashboardViews
