#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;

// One month of the dashboard calendar: the month name and year between the
// previous-month and next-month buttons, the weekday row from Sunday and a
// grid of day circles. It keeps no calendar state of its own: the screen
// holds the shown month and the selected day, hears the signals and shows
// the result again.
class MonthCalendar : public QWidget
{
    Q_OBJECT

public:
    // One cell of the grid: a day of the shown month or of a neighbour.
    struct Cell
    {
        int day = 0;
        bool inMonth = false;

        bool operator==(const Cell &) const = default;
    };

    // Weeks start on Sunday; 35 cells, or 42 when the month needs a sixth row.
    static QList<Cell> cells(int year, int month);

    explicit MonthCalendar(QWidget *parent = nullptr);

    // Shows the month; `today` marks its day when it falls in that month.
    void showMonth(int year, int month, std::optional<int> selectedDay, const QDate &today,
                   const QStringList &monthNames);

    QLabel *titleLabel() const { return title_; }
    QAbstractButton *previousButton() const { return previous_; }
    QAbstractButton *nextButton() const { return next_; }
    // The cell buttons shown now, row by row.
    QList<QAbstractButton *> cellButtons() const;

Q_SIGNALS:
    void previousMonth();
    void nextMonth();
    void daySelected(int day);

private:
    class Grid;

    QLabel *title_;
    QAbstractButton *previous_;
    QAbstractButton *next_;
    Grid *grid_;
};
