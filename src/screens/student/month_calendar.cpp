/*
 * Shows one month as a grid of round day buttons below a title row and the weekday names.
 * showMonth gets its days from cells(), writes each into a reused DayCell, then sets the number of
 * rows and last picks the day that Tab reaches. That order counts, because the Tab choice reads
 * both the looks of the cells and the row count. Arrow keys travel from a DayCell through its
 * callback to Grid::step, which moves the focus. Clicks leave as signals, and the picture changes
 * only when showMonth is called again.
 */
#include "screens/student/month_calendar.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/view_helpers.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QColor accent(0x176BFF);
const QColor selectedFill(0xEEF4FF);
const QColor darkSlate(0x1E293B);
const QColor grey(0x64748B);
const QColor lightGrey(0xCBD5E1);

// Also the spacing of the weekday names, which keeps them in line with the columns below.
constexpr int cellGap = 4;
constexpr int circle = 26;

// The order matters: showDay uses the value as an index into its table of descriptions.
enum class DayLook { today, selected, inMonth, outside };

// One day of the grid: a circle centred in its square cell. The days are
// one Tab stop, as a calendar's table is: the arrow keys go from day to day
// and Enter or Space chooses the day as a click does.
class DayCell final : public QAbstractButton
{
public:
    using Move = std::function<void(DayCell *, int key)>;

    DayCell(QWidget *parent, Move move)
        : QAbstractButton(parent)
        , move_(std::move(move))
    {
        setCursor(Qt::PointingHandCursor);
        // A cell starts outside the Tab order; Grid::setStop lets one of them in.
        setFocusPolicy(Qt::NoFocus);
    }

    // Cells are reused from month to month, so each call sets everything that depends on the day.
    // The text must stay a bare number, since the click handler in the MonthCalendar constructor
    // reads the day back from it.
    void showDay(int day, DayLook look, const QString &name)
    {
        look_ = look;
        // One entry for each DayLook, in its order; an ordinary day of the month gets an empty
        // description.
        static const char *const states[] = {"Today", "Selected", "", "Other month"};
        setAccessibleDescription(QLatin1String(states[int(look)]));
        setText(QString::number(day));
        setAccessibleName(name);
        // Days of the neighbouring months do not respond.
        setEnabled(look != DayLook::outside);
        setCursor(look == DayLook::outside ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }

    DayLook look() const { return look_; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Arrows and Enter on the number pad carry KeypadModifier, so that one is let through.
        // With Shift, Ctrl or Alt held the key goes to the base class and does not move between
        // days.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QAbstractButton::keyPressEvent(event);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Taken here before QAbstractButton can use the arrows for its own moves between
            // sibling buttons, which know nothing of weeks or months.
            move_(this, event->key());
            break;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Space has no case of its own: it falls to the default, where QAbstractButton presses
            // on key down and clicks on release.
            click();
            break;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Worked out in fractions so the disc stays centred in cells of odd size: in a cell 45
        // wide it starts at 22.5 - 13 = 9.5.
        const QRectF disc(QPointF(width() / 2.0 - circle / 2.0, height() / 2.0 - circle / 2.0), QSizeF(circle, circle));
        QColor text = darkSlate;
        int weight = QFont::DemiBold;
        switch (look_) {
        case DayLook::today:
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            painter.drawEllipse(disc);
            text = Qt::white;
            weight = QFont::ExtraBold;
            break;
        case DayLook::selected:
            painter.setPen(Qt::NoPen);
            painter.setBrush(selectedFill);
            painter.drawEllipse(disc);
            text = accent;
            weight = QFont::ExtraBold;
            break;
        case DayLook::inMonth:
            break;
        case DayLook::outside:
            text = lightGrey;
            break;
        }
        // The ring lies 1.5 outside the disc, making it 29 across, so it can be told from the
        // filled disc of today or of the selected day.
        if (hasFocus()) {
            painter.setPen(QPen(accent, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(disc.adjusted(-1.5, -1.5, 1.5, 1.5));
        }
        painter.setPen(text);
        painter.setFont(Fonts::inter(10.5, weight));
        painter.drawText(disc, Qt::AlignCenter, this->text());
    }

private:
    Move move_;
    DayLook look_ = DayLook::inMonth;
};

// Made with the calendar as parent ahead of the days, so Tab meets the
// chevrons first, as they stand above the days.
QToolButton *chevron(const QString &icon, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(Icons::icon(icon, darkSlate));
    button->setIconSize(QSize(20, 20));
    // The button shows only an icon, so the name is given both as the tooltip and to screen
    // readers.
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    return button;
}

} // namespace

// Seven columns of square cells, 4 pixels apart both ways; as tall as its rows.
class MonthCalendar::Grid final : public QWidget
{
public:
    explicit Grid(QWidget *parent)
        : QWidget(parent)
    {
        // Makes the layout ask heightForWidth, so the height follows from the width and the cells
        // stay square.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Six full weeks are made once and kept. setRows hides those a month does not need, so the
        // click connections made to them never have to be renewed.
        for (int i = 0; i < 42; ++i)
            cells_.append(new DayCell(this, [this](DayCell *from, int key) { step(from, key); }));
    }

    // The day Tab reaches: the one with the focus while the days have it,
    // else the chosen day, else today, else the month's first.
    void chooseStop()
    {
        const int shown = rows_ * 7;
        int stop = -1;
        for (int i = 0; i < shown; ++i) {
            // A cell can hold the focus and have just become a day of another month; being
            // disabled, it does not count.
            if (cells_.at(i)->hasFocus() && cells_.at(i)->isEnabled())
                stop = i;
        }
        // Each look is searched through the whole grid before the next is tried, and the first hit
        // ends the search. When today is also the chosen day, showMonth gives it the today look,
        // so the first pass finds nothing and the second finds it.
        for (DayLook look : {DayLook::selected, DayLook::today, DayLook::inMonth}) {
            for (int i = 0; i < shown && stop < 0; ++i) {
                if (cells_.at(i)->look() == look)
                    stop = i;
            }
        }
        setStop(stop);
    }

    void setRows(int rows)
    {
        rows_ = rows;
        // With 5 rows, cells 35 to 41 are hidden.
        for (int i = 0; i < cells_.size(); ++i)
            cells_.at(i)->setVisible(i < rows * 7);
        // The row count changes the height for the same width, so the layout must ask again. The
        // cells are then placed at once, as a resize event need not follow.
        updateGeometry();
        place();
    }

    const QList<DayCell *> &cells() const { return cells_; }
    int rows() const { return rows_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // For a width of 318 the side is (318 - 24) / 7 = 42, and five rows need 5 * 42 + 4 * 4 =
        // 226.
        const int side = cellSide(width);
        return rows_ * side + (rows_ - 1) * cellGap;
    }
    // The width is 7 * 26 + 6 * 4 = 206, at which a cell is exactly as wide as its circle.
    QSize sizeHint() const override { return {7 * circle + 6 * cellGap, heightForWidth(7 * circle + 6 * cellGap)}; }
    QSize minimumSizeHint() const override { return {7 * circle + 6 * cellGap, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // The division rounds down, so up to 6 pixels can stay unused beside the last column: 320
    // gives a side of 42 and leaves 2. Widths too small for the gaps give 0 instead of a negative
    // side.
    static int cellSide(int width) { return std::max(0, (width - 6 * cellGap) / 7); }

    void place()
    {
        const int side = cellSide(width());
        for (int i = 0; i < rows_ * 7 && i < cells_.size(); ++i) {
            const int row = i / 7;
            const int column = i % 7;
            // With a side of 42, cell 10 is in row 1, column 3, and goes to x = 138, y = 46.
            cells_.at(i)->setGeometry(column * (side + cellGap), row * (side + cellGap), side, side);
        }
    }

    void setStop(int stop)
    {
        // At most one cell is a Tab stop, and -1 leaves none. The policy is TabFocus, so a mouse
        // click does not take the focus.
        for (int i = 0; i < cells_.size(); ++i)
            cells_.at(i)->setFocusPolicy(i == stop ? Qt::TabFocus : Qt::NoFocus);
    }

    // Across a row and down a column, to the month's first or last day; the
    // neighbouring months' days are passed over, and at the month's edge
    // the focus stays where it is.
    void step(DayCell *from, int key)
    {
        const int at = int(cells_.indexOf(from));
        int first = -1;
        int last = -1;
        // The enabled cells are the days of the month and lie in one unbroken run, so its two ends
        // are enough to check a move.
        for (int i = 0; i < rows_ * 7; ++i) {
            if (cells_.at(i)->isEnabled()) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        if (at < 0 || first < 0)
            return;
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        int to = at;
        switch (key) {
        case Qt::Key_Left: to = at + (rightToLeft ? 1 : -1); break;
        case Qt::Key_Right: to = at + (rightToLeft ? -1 : 1); break;
        case Qt::Key_Up: to = at - 7; break;
        case Qt::Key_Down: to = at + 7; break;
        case Qt::Key_Home: to = first; break;
        case Qt::Key_End: to = last; break;
        default: return;
        }
        // With days at 3 to 32, Up from 5 gives -2 and Down from 28 gives 35, and both are
        // refused. Moving sideways from one week into the next is allowed.
        if (to < first || to > last)
            return;
        // The Tab stop moves along with the focus, so leaving the grid and coming back with Tab
        // returns to this day.
        setStop(to);
        cells_.at(to)->setFocus(Qt::OtherFocusReason);
    }

    QList<DayCell *> cells_;
    int rows_ = 5;
};

// Works out the grid in one pass: the tail of the previous month, the month itself, then the start
// of the next one until the last row is full.
QList<MonthCalendar::Cell> MonthCalendar::cells(int year, int month)
{
    const QDate first(year, month, 1);
    // A month that does not exist gives an empty list, which showMonth turns into a grid with no
    // rows.
    if (!first.isValid())
        return {};
    const int lead = first.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    const int days = first.daysInMonth();
    const int previousDays = first.addMonths(-1).daysInMonth();
    // A 31-day month starting on Thursday has 4 + 31 = 35 and fits five rows; starting on Friday
    // it has 36 and needs six. A 28-day month starting on Sunday still gets five, the last one all
    // from the next month.
    const int count = lead + days <= 35 ? 35 : 42;
    QList<Cell> out;
    out.reserve(count);
    for (int k = 0; k < count; ++k) {
        // With a lead of 3 after a 30-day month, k = 0, 1, 2 give 28, 29, 30, and k = 3 gives day
        // 1.
        if (k < lead)
            out.append({previousDays - lead + k + 1, false});
        else if (k < lead + days)
            out.append({k - lead + 1, true});
        else
            out.append({k - lead - days + 1, false});
    }
    return out;
}

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent)
    , title_(plainLabel(QString(), Fonts::inter(12.5, QFont::ExtraBold), darkSlate))
    , previous_(chevron(QStringLiteral("chevron_left_rounded"), QStringLiteral("Previous month"), this))
    , next_(chevron(QStringLiteral("chevron_right_rounded"), QStringLiteral("Next month"), this))
    , grid_(new Grid(this))
{
    title_->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->addWidget(previous_);
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(next_);
    column->addLayout(titleRow);
    column->addSpacing(12);

    auto *weekdays = new QHBoxLayout;
    // The same gap as the grid and an equal stretch for each name keep the names above their
    // columns.
    weekdays->setSpacing(cellGap);
    for (const char *name : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
        QLabel *label = plainLabel(QLatin1String(name), Fonts::inter(10, QFont::DemiBold), grey);
        label->setAlignment(Qt::AlignCenter);
        weekdays->addWidget(label, 1);
    }
    column->addLayout(weekdays);
    column->addSpacing(8);
    column->addWidget(grid_);

    connect(previous_, &QAbstractButton::clicked, this, &MonthCalendar::previousMonth);
    connect(next_, &QAbstractButton::clicked, this, &MonthCalendar::nextMonth);
    // Connected once for all the cells, so the day is read from the text at the time of the click.
    // Disabled cells emit no click, so a day of another month is never reported.
    for (DayCell *cell : grid_->cells()) {
        connect(cell, &QAbstractButton::clicked, this, [this, cell] { Q_EMIT daySelected(cell->text().toInt()); });
    }
}

void MonthCalendar::showMonth(int year, int month, std::optional<int> selectedDay, const QDate &today,
                              const QStringList &monthNames)
{
    // Months count from 1 and the list from 0; value() gives an empty name when the list is too
    // short.
    const QString monthName = monthNames.value(month - 1);
    title_->setText(monthName + QLatin1Char(' ') + QString::number(year));
    const QList<Cell> shown = cells(year, month);
    // An invalid date has year and month 0, so it marks no day of a valid month.
    const bool currentMonth = today.year() == year && today.month() == month;
    for (int i = 0; i < shown.size(); ++i) {
        const Cell &cell = shown.at(i);
        DayLook look = DayLook::outside;
        if (cell.inMonth) {
            // Today goes before the selection: a selected day that is also today keeps the today
            // look. An empty selectedDay equals no day.
            if (currentMonth && cell.day == today.day())
                look = DayLook::today;
            else if (selectedDay == cell.day)
                look = DayLook::selected;
            else
                look = DayLook::inMonth;
        }
        // A day of the month is named in full, day, month and year; a neighbour's day has only its
        // number, as its month name is not worked out here.
        const QString name = cell.inMonth ? QStringLiteral("%1 %2 %3").arg(cell.day).arg(monthName).arg(year)
                                          : QString::number(cell.day);
        grid_->cells().at(i)->showDay(cell.day, look, name);
    }
    // The rows come before the Tab stop, because chooseStop searches only the rows that are shown.
    grid_->setRows(int(shown.size() / 7));
    grid_->chooseStop();
}

// Includes the disabled days of the neighbouring months, and leaves out the hidden cells past the
// last row.
QList<QAbstractButton *> MonthCalendar::cellButtons() const
{
    QList<QAbstractButton *> out;
    for (int i = 0; i < grid_->rows() * 7; ++i)
        out.append(grid_->cells().at(i));
    return out;
}
