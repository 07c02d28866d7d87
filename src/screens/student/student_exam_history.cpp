/*
 * Shows a student's test attempts in a bordered card, as a table when the widget is wide enough
 * and as a list of small cards otherwise. One model feeds both views, and a delegate for each
 * paints the rows. The buttons are painted, not widgets, so a click is matched against the same
 * geometry that painted them. Clicks, keys and the row menu all end in act, which checks that the
 * attempt offers the action and then emits a signal with the test's id. Every resize and every
 * change of the page's visible height runs arrange again, which picks the view and sets the
 * heights.
 */
#include "screens/student/student_exam_history.h"

#include "screens/student/student_tests_rules.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/page_viewport.h"
#include "widgets/page_scrolled_view.h"
#include "widgets/record_list_view.h"
#include "widgets/row_actions.h"
#include "widgets/row_paint.h"
#include "widgets/view_helpers.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor border(0xE2E8F0);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor amber(0xD97706);
const QColor stripFill(0xF8FAFC);
// What the history's card is filled with, under its rows.
const QColor cardFill(Qt::white);
const QString dash = QStringLiteral("—");

// The delegates give these heights as size hints and arrange multiplies them by the row count, so
// both must use the same constants or the card's height would not fit its rows.
constexpr int rowHeight = 58;
// The parts of a card are placed by hand against this height. Less 14 above and below, 122 remain:
// the heading and the strip of figures reach down to 88 and the buttons take the last 30, which
// leaves a gap of 4.
constexpr int cardHeight = 150;
constexpr int buttonSize = 30;
constexpr int buttonGap = 6;

// The order is shared: these values are the model's column numbers and the indexes into
// minimumWidths and the headings, and headerData centres everything from score on. A new column
// needs an entry in each, and columnTotal must stay last because it sizes the arrays.
enum Column { title, course, date, score, percentage, timeTaken, status, action, columnTotal };

// Narrowest width of each column; wider cards give the extra room to the texts.
constexpr int minimumWidths[columnTotal] = {160, 115, 170, 80, 100, 105, 115, 90};

struct PillLook
{
    QString text;
    QString icon;
    QColor color;
};

PillLook pillOf(const StudentTestAttemptModel &attempt)
{
    switch (TestsRules::review(attempt)) {
    case TestsRules::Review::underReview:
        return {QStringLiteral("Under Review"), QStringLiteral("schedule_rounded"), amber};
    case TestsRules::Review::failed:
        return {QStringLiteral("FAIL"), QStringLiteral("cancel_rounded"), QColor(0xE11D48)};
    case TestsRules::Review::passed:
        break;
    }
    return {QStringLiteral("PASS"), QStringLiteral("check_circle_rounded"), green};
}

// The separator is the caller's because the table has room for spaces round the slash and the
// narrow cards do not use them. Marks stay hidden behind a dash until the attempt is approved.
QString scoreText(const StudentTestAttemptModel &attempt, const QString &separator)
{
    if (!attempt.isApproved)
        return dash;
    return TestsRules::wholeNumber(attempt.totalMarksObtained) + separator + TestsRules::wholeNumber(attempt.totalMarks);
}

QString percentageOf(const StudentTestAttemptModel &attempt)
{
    return attempt.isApproved ? TestsRules::percentageText(attempt.percentage) : dash;
}

// The table reaches this through the model's ForegroundRole and the cards call it directly, so
// both views colour a percentage alike.
QColor percentageColor(const StudentTestAttemptModel &attempt)
{
    if (!attempt.isApproved)
        return lightGrey;
    return TestsRules::goodPercentage(attempt.percentage) ? green : red;
}

// The caller says what stands for a missing date: a dash in the table and in the spoken text,
// nothing at all on a card.
QString dateOf(const StudentTestAttemptModel &attempt, const QString &none)
{
    return attempt.submittedAt ? TestsRules::historyDateTime(*attempt.submittedAt) : none;
}

// The one place that decides what an attempt offers. Painting, click tests, the row menu, the
// accessible text and act all ask here, so a change reaches them together. The order of the list
// is the order of the buttons from left to right, and an empty list means the row is locked.
QList<StudentExamHistory::Action> actionsOf(const StudentTestAttemptModel &attempt)
{
    switch (TestsRules::review(attempt)) {
    case TestsRules::Review::underReview:
        return {};
    case TestsRules::Review::failed:
        return {StudentExamHistory::Action::view};
    case TestsRules::Review::passed:
        break;
    }
    return {StudentExamHistory::Action::certificate, StudentExamHistory::Action::view};
}

// The buttons (or the lock tile) at the right end of `area`, centred in height.
QRect buttonRect(const QRect &area, int index, int count, bool alignRight)
{
    // Two buttons take 2 * 30 + 6 = 66. In an area from 0 to 99 they start at 99 - 66 + 1 = 34
    // when aligned right, and at (100 - 66) / 2 = 17 when centred. The + 1 is there because
    // QRect::right() is the last pixel inside the rectangle, not the one after it.
    const int width = count * buttonSize + (count - 1) * buttonGap;
    const int left = alignRight ? area.right() - width + 1 : area.left() + (area.width() - width) / 2;
    return QRect(left + index * (buttonSize + buttonGap), area.top() + (area.height() - buttonSize) / 2, buttonSize, buttonSize);
}

void paintPill(QPainter *painter, const QRect &area, const PillLook &look, Qt::Alignment align)
{
    const QFont font = Fonts::inter(10, QFont::ExtraBold);
    // From the left: 8 of padding, a 12 wide icon, a gap of 4, the text and 9 of padding, so a
    // text 50 wide gives a pill of 83. The painting below repeats these numbers: its text starts
    // at 24 = 8 + 12 + 4 and stops 9 short of the end. Change them together.
    const int width = 8 + 12 + 4 + qRound(RowPaint::textWidth(font, look.text)) + 9;
    const int height = 22;
    const int left = align & Qt::AlignRight ? area.right() - width + 1 : area.left() + (area.width() - width) / 2;
    const QRectF shown(left, area.top() + (area.height() - height) / 2.0, width, height);
    // The key names the icon, the colour and the text, which are all that differ between one pill
    // and another. Anything else that comes to vary in the picture belongs in the key too.
    const QString key = QStringLiteral("exam pill %1 %2 %3").arg(look.icon, look.color.name(), look.text);
    RowPaint::drawKept(painter, shown, cardFill, key, [&](QPainter *onto, const QRectF &box) {
        onto->setPen(Qt::NoPen);
        onto->setBrush(faded(look.color, 0.1));
        onto->drawRoundedRect(box, height / 2.0, height / 2.0);
        onto->drawPixmap(QPointF(box.left() + 8, box.top() + 5), iconOf(look.icon, 12, look.color));
        onto->setPen(look.color);
        onto->setFont(font);
        RowPaint::drawText(onto, box.adjusted(24, 0, -9, 0), Qt::AlignVCenter | Qt::AlignLeft, look.text);
    });
}

void paintActions(QPainter *painter, const QRect &area, const StudentTestAttemptModel &attempt, bool alignRight)
{
    const QList<StudentExamHistory::Action> actions = actionsOf(attempt);
    // A locked row shows a single grey tile, placed as the only button of one. It takes no clicks,
    // since the click handler goes through the same empty list.
    if (actions.isEmpty()) {
        const QRect tileBox = buttonRect(area, 0, 1, alignRight);
        RowPaint::drawKept(painter, tileBox, cardFill, QStringLiteral("exam lock tile"), [](QPainter *onto, const QRectF &tile) {
            onto->setPen(Qt::NoPen);
            onto->setBrush(QColor(0xF1F5F9));
            onto->drawRoundedRect(tile, 8, 8);
            // A 14 pixel icon in a 30 pixel tile leaves (30 - 14) / 2 = 8 on each side; the 16
            // pixel icons of the buttons below leave 7.
            onto->drawPixmap(tile.topLeft().toPoint() + QPoint(8, 8), iconOf(QStringLiteral("lock_outlined"), 14, lightGrey));
        });
        return;
    }
    for (int i = 0; i < actions.size(); ++i) {
        const QRect box = buttonRect(area, i, int(actions.size()), alignRight);
        const bool certificate = actions.at(i) == StudentExamHistory::Action::certificate;
        const QColor color = certificate ? amber : QColor(0x1754F7);
        const QString icon = certificate ? QStringLiteral("military_tech_outlined") : QStringLiteral("visibility_outlined");
        // The icon's name is enough of a key because the colour is chosen by the same test as the
        // icon. A button that kept its icon but changed colour would need the colour in the key.
        RowPaint::drawKept(painter, box, cardFill, QStringLiteral("exam button ") + icon, [&](QPainter *onto, const QRectF &shape) {
            onto->setPen(QPen(faded(color, 0.35), 1));
            onto->setBrush(faded(color, 0.08));
            // Moving the edges in by half a pixel puts the 1 pixel outline on whole pixels and
            // keeps it inside the button.
            onto->drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            onto->drawPixmap(shape.topLeft().toPoint() + QPoint(7, 7), iconOf(icon, 16, color));
        });
    }
}

// Built from the same helpers as the painted cells, so what a screen reader says agrees with what
// is drawn, dashes included.
QString accessibleText(const StudentTestAttemptModel &attempt)
{
    QStringList parts{attempt.testTitle, attempt.courseTitle, dateOf(attempt, dash), scoreText(attempt, QStringLiteral(" / ")),
                      percentageOf(attempt), attempt.formattedTimeTaken, pillOf(attempt).text};
    return parts.join(QStringLiteral(", "));
}

} // namespace

namespace ExamHistoryDetail {

// Holds the attempts given at construction and has no way to change them, so it sends no change
// signals and a row number stays valid for the model's whole life. The delegates and the card read
// whole attempts through attempt(); data() serves the roles that Qt asks for.
class HistoryModel final : public QAbstractTableModel
{
public:
    explicit HistoryModel(QList<StudentTestAttemptModel> attempts, QObject *parent)
        : QAbstractTableModel(parent)
        , attempts_(std::move(attempts))
    {
    }

    // The row must be in range, as QList::at does not allow for a bad one. The reference points
    // into the model's own list and lasts as long as the model.
    const StudentTestAttemptModel &attempt(int row) const { return attempts_.at(row); }

    // A valid parent is a cell, and cells in a flat table have no children; Qt expects 0 there.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(attempts_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(Column::columnTotal); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const StudentTestAttemptModel &row = attempts_.at(index.row());
        // The first and last columns have spoken texts of their own. The others pass on to the
        // switch below, where the accessible text is the same as the displayed one.
        if (role == Qt::AccessibleTextRole) {
            // The first cell, which the narrow cards show, reads the whole row.
            if (index.column() == title)
                return accessibleText(row);
            // The action column has no display text, because its buttons are only painted; this is
            // where their meaning is put into words.
            if (index.column() == action) {
                const QList<StudentExamHistory::Action> actions = actionsOf(row);
                if (actions.isEmpty())
                    return QStringLiteral("Locked until reviewed");
                // Two actions can only be the certificate and the scorecard, as actionsOf gives
                // them. A new combination there needs its own wording here.
                return actions.size() == 2 ? QStringLiteral("Certificate, View scorecard") : QStringLiteral("View scorecard");
            }
        }
        if (role == Qt::ForegroundRole && index.column() == percentage)
            return percentageColor(row);
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        switch (index.column()) {
        case title:
            return row.testTitle;
        case course:
            return row.courseTitle;
        case date:
            return dateOf(row, dash);
        case score:
            return scoreText(row, QStringLiteral(" / "));
        case percentage:
            return percentageOf(row);
        case timeTaken:
            return row.formattedTimeTaken;
        case status:
            return pillOf(row).text;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        static const char *const headings[columnTotal] = {"TEST TITLE", "COURSE", "ATTEMPT DATE", "SCORE",
                                                          "PERCENTAGE", "TIME TAKEN", "STATUS", "ACTION"};
        if (role == Qt::DisplayRole && section >= 0 && section < columnTotal)
            return QLatin1String(headings[section]);
        // Title, course and date have their headings on the left and the rest are centred,
        // matching how RowDelegate paints the cells beneath.
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment((section >= score ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter));
        return {};
    }

private:
    QList<StudentTestAttemptModel> attempts_;
};

// Draws the table's cells: texts in their colours, the score in two tones,
// the pill and the buttons.
class RowDelegate final : public QStyledItemDelegate
{
public:
    explicit RowDelegate(HistoryModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const StudentTestAttemptModel &row = model_->attempt(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        RowPaint::drawRule(painter, option.rect.bottomLeft(), option.rect.bottomRight(), border);
        // actionCentre takes the same 14 off each side to find the buttons. If the two differ,
        // clicks land beside what is painted.
        const QRect area = option.rect.adjusted(14, 0, -14, 0);
        const auto text = [&](const QString &shown, const QFont &font, const QColor &color, Qt::Alignment align) {
            painter->setFont(font);
            painter->setPen(color);
            RowPaint::drawElidedText(painter, area, int(align | Qt::AlignVCenter), ::displayText(shown));
        };
        switch (index.column()) {
        case title:
            text(row.testTitle, Fonts::inter(12, QFont::Bold), dark, Qt::AlignLeft);
            break;
        case course:
            text(row.courseTitle, Fonts::inter(11.5), slate, Qt::AlignLeft);
            break;
        case date:
            text(dateOf(row, dash), Fonts::inter(11.5), slate, Qt::AlignLeft);
            break;
        case score:
            if (!row.isApproved) {
                text(dash, Fonts::inter(12, QFont::Bold), lightGrey, Qt::AlignHCenter);
            } else {
                const QFont strong = Fonts::inter(12, QFont::ExtraBold);
                const QFont light = Fonts::inter(11, QFont::Medium);
                const QString obtained = TestsRules::wholeNumber(row.totalMarksObtained);
                const QString rest = QStringLiteral(" / ") + TestsRules::wholeNumber(row.totalMarks);
                // The two parts differ in font, so each is measured and the pair is centred as
                // one. In an area starting at 100 and 80 wide, parts of 20 and 30 make 50: the
                // marks start at 100 + (80 - 50) / 2 = 115 and the rest at 135.
                const int obtainedWidth = qRound(RowPaint::textWidth(strong, obtained));
                const int width = obtainedWidth + qRound(RowPaint::textWidth(light, rest));
                // Only the left edge of this copy moves. The right edge stays at the area's end,
                // so the second text still has the remaining width to be drawn in.
                QRect left = area;
                left.setLeft(area.left() + (area.width() - width) / 2);
                painter->setFont(strong);
                painter->setPen(dark);
                RowPaint::drawText(painter, left, Qt::AlignVCenter | Qt::AlignLeft, obtained);
                left.setLeft(left.left() + obtainedWidth);
                painter->setFont(light);
                painter->setPen(lightGrey);
                RowPaint::drawText(painter, left, Qt::AlignVCenter | Qt::AlignLeft, rest);
            }
            break;
        case percentage:
            text(percentageOf(row), Fonts::inter(12, QFont::ExtraBold), index.data(Qt::ForegroundRole).value<QColor>(),
                 Qt::AlignHCenter);
            break;
        case timeTaken:
            text(row.formattedTimeTaken, Fonts::inter(11.5, QFont::DemiBold), slate, Qt::AlignHCenter);
            break;
        case status:
            paintPill(painter, area, pillOf(row), Qt::AlignHCenter);
            break;
        case action:
            paintActions(painter, area, row, false);
            break;
        default:
            break;
        }
        // The ring goes round the title cell when that cell has the focus. A 2 pixel pen reaches 1
        // pixel to either side of its line, so the inset of 1 keeps it within the cell.
        if (option.state & QStyle::State_HasFocus && index.column() == title) {
            painter->setPen(QPen(QColor(0x93C5FD), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // These are the least widths; fitColumns sets the real ones from the same array.
        return {minimumWidths[index.column()], rowHeight};
    }

private:
    HistoryModel *model_;
};

// Draws one narrow card per row.
class CardDelegate final : public QStyledItemDelegate
{
public:
    explicit CardDelegate(HistoryModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }

    // Static, so that actionCentre can work out where a card's buttons are from the item's
    // rectangle alone, without a paint.
    static QRect contentRect(const QRect &item) { return item.adjusted(16, 14, -16, -14); }
    static QRect actionArea(const QRect &item)
    {
        const QRect content = contentRect(item);
        // bottom() is the last row of pixels inside the content, so the + 1 makes the buttons end
        // exactly on it.
        return QRect(content.left(), content.bottom() - buttonSize + 1, content.width(), buttonSize);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const StudentTestAttemptModel &row = model_->attempt(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The line is drawn above each card but the first, so none runs along the top of the list.
        if (index.row() > 0)
            RowPaint::drawRule(painter, option.rect.topLeft(), option.rect.topRight(), border);
        const QRect content = contentRect(option.rect);
        const PillLook pill = pillOf(row);
        // Kept free at the right for the pill. The title and the course are cut off before it
        // instead of running underneath.
        const int pillRoom = 130;
        QRect heading(content.left(), content.top(), content.width() - pillRoom, 18);
        const QFont titleFont = Fonts::inter(12.5, QFont::Bold);
        painter->setFont(titleFont);
        painter->setPen(dark);
        RowPaint::drawElidedText(painter, heading, Qt::AlignLeft | Qt::AlignVCenter, ::displayText(row.testTitle));
        const QFont courseFont = Fonts::inter(11);
        heading.translate(0, 18);
        painter->setFont(courseFont);
        painter->setPen(grey);
        RowPaint::drawElidedText(painter, heading, Qt::AlignLeft | Qt::AlignVCenter, ::displayText(row.courseTitle));
        paintPill(painter, QRect(content.right() - pillRoom + 1, content.top(), pillRoom, 24), pill, Qt::AlignRight);

        // The two heading lines take 36, so the strip starts 8 below them. Its 44 hold the value
        // from 4 to 24 and the caption, moved down by 18, from 22 to 42.
        const QRectF strip(content.left(), content.top() + 44, content.width(), 44);
        painter->setPen(Qt::NoPen);
        painter->setBrush(stripFill);
        painter->drawRoundedRect(strip, 10, 10);
        const struct
        {
            QString caption;
            QString value;
            QColor color;
        } figures[] = {{QStringLiteral("Score"), scoreText(row, QStringLiteral("/")), row.isApproved ? dark : lightGrey},
                       {QStringLiteral("Percentage"), percentageOf(row), percentageColor(row)},
                       {QStringLiteral("Time Taken"), row.formattedTimeTaken, dark}};
        // Real numbers, not whole ones, so that the three cells fill the strip without a leftover
        // at the right.
        const qreal third = strip.width() / 3;
        for (int i = 0; i < 3; ++i) {
            const QRectF cell(strip.left() + i * third, strip.top() + 4, third, 20);
            painter->setFont(Fonts::inter(12.5, QFont::ExtraBold));
            painter->setPen(figures[i].color);
            RowPaint::drawText(painter, cell, Qt::AlignCenter, figures[i].value);
            painter->setFont(Fonts::inter(9.5, QFont::DemiBold));
            painter->setPen(grey);
            RowPaint::drawText(painter, cell.translated(0, 18), Qt::AlignCenter, figures[i].caption);
        }
        const QRect bottom = actionArea(option.rect);
        painter->setFont(Fonts::inter(10.5, QFont::Medium));
        painter->setPen(grey);
        // The date shares its band with the buttons: it is drawn from the left end and they are
        // placed from the right.
        RowPaint::drawText(painter, bottom, Qt::AlignLeft | Qt::AlignVCenter, dateOf(row, QString()));
        paintActions(painter, bottom, row, true);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(QColor(0x93C5FD), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(option.rect).adjusted(2, 2, -2, -2), 8, 8);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {300, cardHeight}; }

private:
    HistoryModel *model_;
};

} // namespace ExamHistoryDetail

using ExamHistoryDetail::CardDelegate;
using ExamHistoryDetail::HistoryModel;
using ExamHistoryDetail::RowDelegate;

namespace {

// The view's events that reach the card: clicks on buttons, and Enter or
// Space on a row for its scorecard.
class ClickFilter final : public QObject
{
public:
    // The view is the filter's parent and deletes it, so the caller keeps no pointer. The
    // callbacks must not outlive what they capture; here that is the card, which owns the view.
    ClickFilter(QAbstractItemView *view, std::function<void(const QPoint &)> clicked, std::function<void(int)> pressed)
        : QObject(view)
        , view_(view)
        , viewObject_(view)
        , viewport_(view->viewport())
        , clicked_(std::move(clicked))
        , pressed_(std::move(pressed))
    {
        // Qt sends mouse events of an item view to its viewport and key events to the view itself,
        // so both are watched.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
    }

protected:
    // Events still arrive while the view is being destroyed: compare the
    // pointers only, without calling into the view.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The release is passed on after the callback, so the view still does its own work with
        // it. The position is in the viewport's coordinates, which is what indexAt and visualRect
        // use.
        if (watched == viewport_ && event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                clicked_(mouse->position().toPoint());
        }
        if (watched == viewObject_ && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Return and the keypad's Enter are separate keys in Qt. With a current row the press
            // ends here and the view does not see it; without one it goes on to the view.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
                && view_->currentIndex().isValid()) {
                pressed_(view_->currentIndex().row());
                return true;
            }
        }
        return false;
    }

private:
    QAbstractItemView *view_;
    // The same object as view_, held as a QObject so that eventFilter can compare it with the
    // watched object without converting a pointer to a view that is partly destroyed. The viewport
    // is stored for the same reason, as asking for it would be a call into the view.
    QObject *viewObject_;
    QObject *viewport_;
    std::function<void(const QPoint &)> clicked_;
    std::function<void(int)> pressed_;
};

} // namespace

// The model is made first because both delegates take a pointer to it. Everything made here has
// the card or one of its views as parent, so nothing needs deleting by hand.
StudentExamHistory::StudentExamHistory(const QList<StudentTestAttemptModel> &attempts, QWidget *parent)
    : QWidget(parent)
    , model_(new HistoryModel(attempts, this))
    , table_(new QTableView(this))
    , cards_(new QListView(this))
    , room_(new PageViewport(this))
{
    setObjectName(QStringLiteral("examHistory"));
    auto *layout = new QVBoxLayout(this);
    // One pixel on each side keeps the views off the border that paintEvent draws. The 2 in the
    // width and height sums further down is this margin counted twice.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    PageScrolledOptions scrolled;
    scrolled.tracksMouse = true;
    scrolled.noSystemBackground = true;
    table_->setObjectName(QStringLiteral("historyTable"));
    table_->setAccessibleName(QStringLiteral("Exam history"));
    table_->setItemDelegate(new RowDelegate(model_, table_));
    PageTableLook look;
    look.rowHeight = rowHeight;
    look.headerHeight = 40;
    look.headerPadding = 14;
    look.scrolled = scrolled;
    makePageTable(table_, look);
    // Given the rows after the headers' looks: each look set with the rows
    // in would have the headers measured again.
    table_->setModel(model_);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RecordListView::useThinBars(table_, false);
    layout->addWidget(table_);

    cards_->setObjectName(QStringLiteral("historyCards"));
    cards_->setAccessibleName(QStringLiteral("Exam history"));
    makePageScrolledList(cards_, scrolled);
    cards_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RecordListView::useThinBars(cards_, false);
    cards_->setItemDelegate(new CardDelegate(model_, cards_));
    cards_->setModel(model_);
    layout->addWidget(cards_);

    // Both views get the same handling, whichever is shown, so switching between them on a resize
    // needs no new connections.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(table_), static_cast<QAbstractItemView *>(cards_)}) {
        new ClickFilter(
            view,
            [this, view](const QPoint &at) {
                // A release between rows or below the last one gives an invalid index, and its row
                // must not reach the model.
                const QModelIndex index = view->indexAt(at);
                if (!index.isValid())
                    return;
                for (Action action : actionsOf(model_->attempt(index.row()))) {
                    const std::optional<QPoint> centre = actionCentre(index.row(), action);
                    // Each button answers within 15 pixels of its centre, both ways. Neighbouring
                    // centres are 30 + 6 = 36 apart, so one point cannot hit two buttons.
                    if (centre && std::abs(at.x() - centre->x()) <= buttonSize / 2
                        && std::abs(at.y() - centre->y()) <= buttonSize / 2)
                        act(index.row(), action);
                }
            },
            [this](int row) { act(row, Action::view); });
        // A reader opens the scorecard as Enter does, and finds both buttons in the row's menu.
        RowActions *rows = RowActions::attach(view, [this](const QModelIndex &index) { act(index.row(), Action::view); });
        // Rows under review offer no scorecard and so do not count as ones that open.
        rows->setOpens([this](const QModelIndex &index) {
            return actionsOf(model_->attempt(index.row())).contains(Action::view);
        });
        rows->setActions([this](const QModelIndex &index) {
            QList<RowActions::Action> named;
            const int row = index.row();
            for (Action action : actionsOf(model_->attempt(row))) {
                const bool certificate = action == Action::certificate;
                // The entry captures the row and the action by value because it runs later, after
                // this loop and its variables are gone.
                named.append({certificate ? QStringLiteral("Certificate") : QStringLiteral("View scorecard"),
                              [this, row, action] { act(row, action); }});
            }
            return named;
        });
    }
    // The height limit comes from the page's visible height, which can change without this widget
    // being resized.
    connect(room_, &PageViewport::changed, this, &StudentExamHistory::arrange);
    arrange();
}

bool StudentExamHistory::showsTable() const
{
    // arrange shows a view by this test and actionCentre measures in one by it. Both must ask
    // here, or the buttons would be looked for in the hidden view.
    return width() >= tableFrom;
}

QAbstractItemView *StudentExamHistory::currentView() const
{
    if (showsTable())
        return table_;
    return cards_;
}

// The point is in the coordinates of the shown view's viewport and follows its scrolling, since
// visualRect does. Nothing comes back for a row outside the model or an action that the attempt
// does not offer.
std::optional<QPoint> StudentExamHistory::actionCentre(int row, Action action) const
{
    if (row < 0 || row >= model_->rowCount())
        return std::nullopt;
    const QList<Action> actions = actionsOf(model_->attempt(row));
    const int at = int(actions.indexOf(action));
    if (at < 0)
        return std::nullopt;
    if (showsTable()) {
        const QRect cell = table_->visualRect(model_->index(row, Column::action)).adjusted(14, 0, -14, 0);
        return buttonRect(cell, at, int(actions.size()), false).center();
    }
    const QRect item = cards_->visualRect(model_->index(row, 0));
    return buttonRect(CardDelegate::actionArea(item), at, int(actions.size()), true).center();
}

void StudentExamHistory::act(int row, Action action)
{
    const StudentTestAttemptModel &attempt = model_->attempt(row);
    // Enter, Space and a reader's open ask for the scorecard on whatever row is current, so a row
    // under review gets this far and is turned away here.
    if (!actionsOf(attempt).contains(action))
        return;
    if (action == Action::certificate)
        Q_EMIT certificateRequested(attempt.testId);
    else
        Q_EMIT scorecardRequested(attempt.testId);
}

void StudentExamHistory::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void StudentExamHistory::arrange()
{
    // The choice goes by width alone, so when the setFixedHeight at the end leads to another
    // resize, it comes out the same.
    const bool table = showsTable();
    if (table) {
        table_->show();
        cards_->hide();
        // The columns must be set before the header's length is read below, which decides whether
        // a sideways bar is needed.
        fitColumns();
        // The table's own viewport may not be laid out yet (it was hidden):
        // its width is what the card leaves it, less the bar if the rows scroll.
        const int header = table_->horizontalHeader()->height();
        // The rows scroll when the permitted height is less than the whole. With a header of 40
        // and 10 rows the whole is 40 + 580 = 620, so a cap of 500 means a vertical bar. The sum
        // is done in 64 bits because a long list could overflow an int.
        const bool rowsScroll = capped(header, rowHeight) < header + qint64(model_->rowCount()) * rowHeight;
        const int shown = width() - 2 - 2 * table_->frameWidth()
            - (rowsScroll ? table_->verticalScrollBar()->sizeHint().width() : 0);
        const QScrollBar *sideways = table_->horizontalScrollBar();
        // Columns wider than the space shown bring in a horizontal bar, which would cover part of
        // the last row unless its height is added.
        const int scrollRoom = table_->horizontalHeader()->length() > shown ? sideways->sizeHint().height() : 0;
        const int fixed = header + scrollRoom;
        table_->setFixedHeight(capped(fixed, rowHeight));
    } else {
        table_->hide();
        cards_->show();
        // Cards have no header and no sideways bar allowed for, so the rows are all there is to
        // measure.
        cards_->setFixedHeight(capped(0, cardHeight));
    }
    setFixedHeight((table ? table_->height() : cards_->height()) + 2);
}

// The parameter hides the constant of the same name: it is the table's row height or the card
// height, depending on the caller. The fixed part is what stays put while the rows scroll.
int StudentExamHistory::capped(int fixed, int rowHeight) const
{
    // Up to the page's visible height (the card's border aside); the rows scroll inside beyond it.
    const int rows = model_->rowCount();
    // A page with no usable height yet gives 0 here instead of a negative number.
    const int room = room_->height() > 2 ? room_->height() - 2 : 0;
    // The full height is summed in 64 bits and held to the largest size Qt allows a widget. The
    // second value counts at most wholeRows rows, so it stays small for any list: with 3 rows of
    // 58 under a header of 40, and wholeRows no less than 3, both are 214.
    return RecordListView::cappedHeight(int(std::min<qint64>(fixed + qint64(rows) * rowHeight, QWIDGETSIZE_MAX)),
                                        fixed + std::min(rows, RecordListView::wholeRows) * rowHeight, room);
}

void StudentExamHistory::fitColumns()
{
    int minimum = 0;
    for (int width : minimumWidths)
        minimum += width;
    // The minimum widths add up to 935. A card 1137 wide has 1137 - 2 - 935 = 200 to share out; a
    // narrower card than the minimum has 0, and the columns then keep their least widths.
    const int room = std::max(0, width() - 2 - minimum);
    QList<int> widths;
    for (int column = 0; column < columnTotal; ++column) {
        // The title gets six tenths of the extra room and the course what is left over, so
        // rounding loses no pixel: 200 splits into 120 and 80, and 101 into 60 and 41.
        int extra = 0;
        if (column == title)
            extra = room * 6 / 10;
        else if (column == course)
            extra = room - room * 6 / 10;
        widths.append(minimumWidths[column] + extra);
    }
    setColumnWidthsNow(table_, widths);
}

void StudentExamHistory::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(cardFill);
    // The half pixel inset centres the 1 pixel border on the outermost pixels, so no side of it is
    // cut off by the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
