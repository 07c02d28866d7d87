/*
 * Shows a row of filter chips above one asynchronous list of attempts. A click on a chip runs
 * setStatus, which stores the filter, updates the chips and, if the filter changed, replaces the
 * list view with one that requests the new filter. Choosing an attempt pushes its review onto the
 * navigation stack, and the current view reloads once the review is closed. Both the chips and the
 * request take their state from status_.
 */
#include "screens/teacher/teacher_all_results_screen.h"

#include "screens/teacher/attempt_list_view.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_results_views.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/empty_state.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_scroll.h"
#include "widgets/page_title_bar.h"
#include "widgets/painted_button.h"
#include "widgets/view_place.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace {

// A pill that reports every click; the page decides what is selected.
class FilterChip : public PaintedButton
{
public:
    FilterChip(const QString &label, bool selected)
        : selected_(selected)
    {
        setObjectName(QStringLiteral("resultsFilter"));
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setChecked(selected);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFont(Fonts::inter(12, QFont::Bold));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The text plus 14 at each side and 8 above and below; the fixed size policy holds the chip to
    // exactly this size.
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 28, fontMetrics().height() + 16};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void setSelected(bool selected)
    {
        selected_ = selected;
        setChecked(selected);
        update();
    }

protected:
    // Qt calls this on each click of a checkable button and would toggle it by default. Restoring
    // selected_ keeps a second click on the chosen chip from unchecking it, while clicked is still
    // emitted.
    void nextCheckState() override { setChecked(selected_); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // Half the height gives fully round ends: a chip 30 high gets a radius of 15. The limit of
        // 20 matters only above a height of 40.
        const qreal radius = std::min<qreal>(20, box.height() / 2);
        QColor fill = selected_ ? ResultsViews::indigo : QColor(0xF1F5F9);
        if (isDown())
            fill = fill.darker(108);
        else if (underMouse())
            fill = selected_ ? fill.lighter(110) : QColor(0xE2E8F0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(selected_ ? QColor(Qt::white) : QColor(0x475569));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        paintFocusRing(painter, box.adjusted(2, 2, -2, -2), radius - 2, selected_ ? QColor(Qt::white) : ResultsViews::indigo);
    }

private:
    bool selected_;
};

// A null status means no restriction. statusOf turns it into an empty optional, which keeps "All"
// distinct from any status text.
struct Filter
{
    const char *label;
    const char *status;
};

// The order here is the order of the chips, and setStatus pairs chips with entries by position.
const std::array<Filter, 3> filters{{{"All", nullptr}, {"Passed", "pass"}, {"Failed", "fail"}}};

std::optional<QString> statusOf(const Filter &filter)
{
    return filter.status ? std::optional<QString>(QString::fromLatin1(filter.status)) : std::nullopt;
}

} // namespace

TeacherAllResultsScreen::TeacherAllResultsScreen(QWidget *parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("TeacherAllResultsScreen"));
    ResultsViews::setPageBackground(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(ResultsViews::titleBar(QStringLiteral("All Test Results")));
    buildFilterRow();
    showResults();
}

void TeacherAllResultsScreen::buildFilterRow()
{
    filterRow_ = new QWidget;
    filterRow_->setObjectName(QStringLiteral("resultsFilters"));
    // On white under the title bar: the idle chips' grey would vanish on the page's own.
    filterRow_->setAttribute(Qt::WA_StyledBackground);
    filterRow_->setStyleSheet(QStringLiteral("#resultsFilters { background: white; border-bottom: 1px solid #E2E8F0; }"));
    auto *row = new QHBoxLayout(filterRow_);
    row->setContentsMargins(16, 12, 16, 8);
    row->setSpacing(8);
    for (const Filter &filter : filters) {
        const std::optional<QString> status = statusOf(filter);
        // While the constructor runs, status_ is still empty, so "All" starts out selected.
        auto *chip = new FilterChip(QString::fromLatin1(filter.label), status == status_);
        connect(chip, &QAbstractButton::clicked, this, [this, status] { setStatus(status); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    layout_->addWidget(filterRow_);
}

// The comparison has to come before the move, because afterwards status_ already holds the new
// value. The chips are matched to the filters by index, which relies on findChildren returning
// them in the order they were added to the row.
void TeacherAllResultsScreen::setStatus(std::optional<QString> status)
{
    const bool changed = status != status_;
    status_ = std::move(status);
    const QList<FilterChip *> chips = filterRow_->findChildren<FilterChip *>();
    for (qsizetype i = 0; i < chips.size() && i < qsizetype(filters.size()); ++i)
        chips.at(i)->setSelected(statusOf(filters.at(size_t(i))) == status_);
    // The same filter keeps its view and whatever it shows.
    if (changed)
        showResults();
}

void TeacherAllResultsScreen::showResults()
{
    // deleteLater removes the old view only once control returns to the event loop; hidden at
    // once, it takes no room beside its successor until then.
    if (view_) {
        view_->hide();
        view_->deleteLater();
    }
    // The loader keeps its own copy, so a reload of this view asks for the filter it was made for.
    const std::optional<QString> status = status_;
    view_ = new AsyncView<Attempts>(
        [status] { return TeacherApi::allResults(status); },
        [this](const Attempts &attempts, const auto &) { return buildContent(attempts); });
    view_->setObjectName(QStringLiteral("allResultsView"));
    layout_->addWidget(view_, 1);
}

QWidget *TeacherAllResultsScreen::buildContent(const Attempts &attempts)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setSpacing(0);
    if (attempts.isEmpty()) {
        column->setContentsMargins(16, 16, 16, 16);
        auto *empty = new EmptyState(QStringLiteral("checklist_rounded"), QStringLiteral("No results yet"),
                                     QStringLiteral("Student test attempts across all your tests will appear here."));
        empty->setObjectName(QStringLiteral("resultsEmpty"));
        column->addWidget(empty);
    } else {
        column->setContentsMargins(16, 12, 16, 16);
        AttemptRowLook look;
        // The list mixes attempts at different tests, so a row has to name its test.
        look.testTitle = true;
        auto *rows = new AttemptListView(look);
        rows->setAttempts(attempts);
        ViewPlace::setKeyRole(rows, AttemptListModel::idRole);
        connect(rows, &AttemptListView::chosen, this, [this](const QString &id) { openAttempt(id); });
        column->addWidget(rows);
    }
    column->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("allResultsScroll"));
    return scroll;
}

// Stays suspended while the review is open. The id is taken by value because the reference handed
// over by the signal need not outlive the first suspension. Outside a navigation stack nothing
// happens.
QCoro::Task<> TeacherAllResultsScreen::openAttempt(QString attemptId)
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    // The page may be destroyed while the review is open, so this guarded pointer is tested before
    // any member is touched. view_ is read only afterwards, and the reload reaches the view that
    // is current by then.
    QPointer<TeacherAllResultsScreen> self(this);
    co_await stack->push(new TeacherAttemptDetailScreen(attemptId));
    // The review may have approved the attempt: the same list again, at the
    // teacher's place on it.
    if (self && self->view_)
        self->view_->reload();
}
