/*
 * Shows a teacher's enrolments as one page: a header with the total, three counters, a filter bar
 * and the roster card. The search text, the course and the status live in this widget; a change to
 * them ends in fetchStudents(), which has the async view ask the service again. buildContent()
 * makes a whole page from a reply, while showReply() swaps just the sections that depend on the
 * reply. The filter bar is one long-lived widget that stands in the page's column while a page
 * shows and goes back to the screen when the view leaves its loaded phase.
 */
#include "screens/teacher/teacher_students_screen.h"

#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_roster_view.h"
#include "screens/teacher/teacher_students_rules.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/async_view.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/drop_down.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/failure_view.h"
#include "widgets/form_field.h"
#include "widgets/input_box.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/responsive.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace Rules = TeacherStudentsRules;

namespace {

const QColor dark(0x0F172A);
const QColor slate(0x475569);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor border(0xE2E8F0);
const QColor accent(0x1754F7);
const QColor purple(0x7C3AED);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor veryLight(0xF8FAFC);

// The width from which the counters stand three in a row: at 650 they do, at 649 they stand one
// below the other.
constexpr int kpiColumnsFrom = 650;

// Shared by the failure view and error(), so both give the same words for the same failure.
QString failureText(const std::exception_ptr &failure)
{
    return QStringLiteral("Failed to load students: ") + errorText(failure);
}

// A status filter: a pill whose look moves between chosen and not over 150 ms.
class StatusChip final : public PaintedButton
{
public:
    // The label is what the user reads and what sets the width; the value is what the status
    // filter is compared with and set to.
    StatusChip(const QString &label, const QString &value, const QColor &color)
        : label_(label)
        , value_(value)
        , color_(color)
    {
        setObjectName(QStringLiteral("statusChip"));
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        animation_.setDuration(150);
        // Each step of the animation lands in shown_, the one number paintEvent() blends every
        // colour and the line width from.
        connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &shown) {
            shown_ = shown.toReal();
            update();
        });
    }

    QString value() const { return value_; }

    // Sets the checked state at once and brings the look after it. The look starts from where it
    // stands, so a chip called back at 0.4 fades from 0.4 to 0 and does not jump to 1 first.
    void setChosen(bool chosen)
    {
        setChecked(chosen);
        const qreal target = chosen ? 1 : 0;
        // A chip that is not on screen takes its final look directly, so a page opens with its
        // chips settled and not in motion.
        if (!isVisible()) {
            animation_.stop();
            shown_ = target;
            update();
            return;
        }
        // The added 1 makes the comparison usable around 0: qFuzzyCompare() has a relative
        // tolerance, which shrinks to nothing when one side is 0.
        if (qFuzzyCompare(shown_ + 1, target + 1))
            return;
        animation_.stop();
        animation_.setStartValue(shown_);
        animation_.setEndValue(target);
        animation_.start();
    }

    QSize sizeHint() const override
    {
        // Measured in the heavier of the two weights paintEvent() uses, so the label fits in both
        // states and the chip keeps its width when chosen. The 28 leaves 14 pixels on either side
        // of the centred text.
        const QFontMetrics metrics(Fonts::inter(11.5, QFont::ExtraBold));
        return {metrics.horizontalAdvance(label_) + 28, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt strokes along the middle of the path, so the box is drawn in by half the line. A
        // chosen chip has a line of 1.5 and an inset of 0.75, which keeps the whole stroke inside
        // the widget.
        const qreal line = 1 + 0.5 * shown_;
        const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        painter.setPen(QPen(mix(border, color_, shown_), line));
        painter.setBrush(mix(QColor(0xF8FAFC), faded(color_, 0.12), shown_));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(mix(slate, color_, shown_));
        // Colours can be blended but the weight here has just two values, so it changes over at
        // the halfway point.
        painter.setFont(Fonts::inter(11.5, shown_ >= 0.5 ? QFont::ExtraBold : QFont::DemiBold));
        painter.drawText(rect(), Qt::AlignCenter, label_);
        paintFocusRing(painter, QRectF(rect()), height() / 2.0, accent);
    }

private:
    QString label_;
    QString value_;
    QColor color_;
    // How far the look has moved: 0 is not chosen, 1 is chosen, and values between occur while the
    // animation runs.
    qreal shown_ = 0;
    QVariantAnimation animation_;
};

// Builds one counter, with its texts stacked on the left and a tinted icon on the right. The
// card's accessible name joins caption and figure, as in "TOTAL STUDENTS: 42", so the two are read
// together.
QWidget *counterCard(const QString &caption, int value, const QString &subtitle, const QString &icon, const QColor &color)
{
    auto *card = new Panel(PanelLook{Qt::white, border, 16}, QMargins(14, 14, 14, 14));
    card->setObjectName(QStringLiteral("rosterCounter"));
    card->setAccessibleName(caption + QStringLiteral(": ") + QString::number(value));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.6), grey, true};
    look.value = {Fonts::outfit(20, QFont::Black), dark};
    look.spacing = 4;
    auto *shown = new CaptionedFigure(caption, QString::number(value), look);
    shown->valueLabel()->setObjectName(QStringLiteral("rosterCounterValue"));
    lines->addWidget(shown);
    lines->addSpacing(2);
    lines->addWidget(elidedLabel(subtitle, Fonts::inter(10, QFont::Medium), lightGrey));
    // The texts take the spare width; the tile has no stretch and keeps its size.
    row->addLayout(lines, 1);
    row->addWidget(iconTile(icon, 38, 20, faded(color, 0.1), color, 12), 0, Qt::AlignVCenter);
    card->column()->addLayout(row);
    return card;
}

} // namespace

// The order matters: building the filter bar already uses the search field and compares the chips
// with the status filter, so these are set in the initialiser list. The bar in turn comes before
// the view, whose content builder puts it on the page.
TeacherStudentsScreen::TeacherStudentsScreen(QWidget *parent)
    : QWidget(parent)
    , searchCtrl_(new QLineEdit)
    , courseFilter_(Rules::all)
    , statusFilter_(Rules::all)
{
    setObjectName(QStringLiteral("TeacherStudentsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    filterBar_ = buildFilterAndSearchBar();
    // The screen owns the bar here but no layout places it. It stays hidden until buildContent()
    // gives it a spot, as it would otherwise appear over the view in the screen's corner.
    filterBar_->setParent(this);
    filterBar_->hide();
    // Each load reads the search and the filters as they are when it starts.
    view_ = new AsyncView<TeacherStudentsPayload>(
        [this] { return TeacherApi::studentsPayload(courseFilter_, searchCtrl_->text(), statusFilter_); },
        [this](const TeacherStudentsPayload &reply, const auto &) { return buildContent(reply); }, this);
    // A reply for a page that already stands changes it in place. The filter bar is not moved, so
    // the search field stays the same widget in the same position under the user's hands.
    view_->setUpdate([this](QWidget *, const TeacherStudentsPayload &reply) {
        showReply(reply);
        return true;
    });
    view_->setLoadingLook([] {
        auto *spinner = new QWidget;
        spinner->setObjectName(QStringLiteral("rosterSpinner"));
        auto *spinnerLayout = new QVBoxLayout(spinner);
        spinnerLayout->addWidget(new Spinner(accent), 0, Qt::AlignCenter);
        return spinner;
    });
    // The text comes from the stored failure and not from the message handed in, which keeps it
    // the same as error().
    view_->setFailureLook([this](const QString &, const std::function<void()> &retry) {
        QWidget *shown = failureView(QStringLiteral("error_outline_rounded"), failureText(view_->failure()),
                                     QStringLiteral("Try Again"), retry, QStringLiteral("rosterError"));
        // The button is found by its object name; without a match the view is used as it came,
        // just without the icon.
        if (auto *button = shown->findChild<QPushButton *>(QStringLiteral("retryButton"))) {
            button->setIcon(Icons::icon(QStringLiteral("refresh_rounded"), Qt::white));
            button->setIconSize(QSize(18, 18));
        }
        return shown;
    });
    // The filter bar outlives the pages it stands on.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        // While loaded, the bar is a descendant of the page, and a widget deletes its children
        // with itself. Left there, it would go with the page, and filterBar_, courseBox_, chips_,
        // searchCtrl_ and the two buttons would point at deleted widgets.
        if (phase != AsyncViewBase::Phase::loaded) {
            filterBar_->hide();
            filterBar_->setParent(this);
        }
    });
    layout->addWidget(view_);
}

// Independent of hasReply(): both hold while a newer load runs behind the page of an earlier
// reply.
bool TeacherStudentsScreen::isLoading() const
{
    return view_->isBusy();
}

bool TeacherStudentsScreen::hasReply() const
{
    return view_->content() != nullptr;
}

std::optional<QString> TeacherStudentsScreen::error() const
{
    if (view_->phase() != AsyncViewBase::Phase::failed)
        return std::nullopt;
    return failureText(view_->failure());
}

// Callers store the new filter values first, since the loader reads them from the fields and the
// search box.
void TeacherStudentsScreen::fetchStudents()
{
    // Done before the reload so that the chips and the clear and reset buttons follow the user's
    // choice at once and not when the reply arrives.
    updateFilterBar();
    // Each load is for other filters: the roster opens at its top.
    view_->reload(AsyncViewBase::Place::top);
}

// Makes the page and remembers its column and its three replaceable sections for showReply().
// Those are QPointers, so they turn null when the page is deleted.
QWidget *TeacherStudentsScreen::buildContent(const TeacherStudentsPayload &reply)
{
    // Stored before the sections are built, because updateFilterBar() further down takes the list
    // of courses from it.
    reply_ = reply;
    auto *page = new TeacherDashboardViews::CentredPageColumn;
    sections_ = page->column();
    header_ = buildHeader(reply);
    kpis_ = buildKpiMetrics(reply);
    card_ = buildStudentsCard(reply.students);
    sections_->addWidget(header_);
    sections_->addSpacing(18);
    sections_->addWidget(kpis_);
    sections_->addSpacing(18);
    sections_->addWidget(filterBar_);
    // Adding the bar to the column makes it a child of the page, but it was hidden explicitly and
    // would stay so without this call.
    filterBar_->show();
    sections_->addSpacing(16);
    sections_->addWidget(card_);
    // Takes up the height left over, so a short roster keeps its sections together at the top.
    sections_->addStretch(1);
    // The page is not on screen yet, so the chips take their look here without animating.
    updateFilterBar();
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("rosterScroll"));
    return scroll;
}

// Needs the page from buildContent() to be standing, as it works on that page's column and
// sections.
void TeacherStudentsScreen::showReply(const TeacherStudentsPayload &reply)
{
    reply_ = reply;
    // The new widget takes the old one's place before the old one is deleted; the other way round,
    // the layout would drop the item and the position would be lost. replaceWidget() hands the old
    // layout item to the caller and leaves the old widget alive, so both are deleted here.
    const auto swap = [this](QPointer<QWidget> &slot, QWidget *next) {
        QLayoutItem *old = sections_->replaceWidget(slot, next);
        delete old;
        delete slot.data();
        slot = next;
    };
    swap(header_, buildHeader(reply));
    swap(kpis_, buildKpiMetrics(reply));
    swap(card_, buildStudentsCard(reply.students));
    // The new reply may name other courses, so the course box is filled again.
    updateFilterBar();
}

QWidget *TeacherStudentsScreen::buildHeader(const TeacherStudentsPayload &reply)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("rosterHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconTile(QStringLiteral("group_outlined"), 44, 22, faded(purple, 0.12), purple, 14), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(elidedLabel(QStringLiteral("My Students"), Fonts::outfit(22, QFont::Black), dark));
    titles->addWidget(elidedLabel(QStringLiteral("Students enrolled in your courses across all semesters."),
                                  Fonts::inter(11.5, QFont::Medium), grey));
    row->addLayout(titles, 1);
    auto *total = new Panel(PanelLook{faded(accent, 0.08), faded(accent, 0.2), 14}, QMargins(10, 5, 12, 5));
    // The pill keeps the size of its text, and the titles, which hold the stretch, give way when
    // the header is narrow.
    total->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *totalRow = new QHBoxLayout;
    totalRow->setSpacing(6);
    totalRow->addWidget(iconLabel(QStringLiteral("school_rounded"), 16, accent));
    QLabel *count = plainLabel(QString::number(reply.totalStudents) + QStringLiteral(" Total"),
                               Fonts::inter(12, QFont::ExtraBold), accent);
    count->setObjectName(QStringLiteral("rosterTotal"));
    totalRow->addWidget(count);
    total->column()->addLayout(totalRow);
    row->addWidget(total, 0, Qt::AlignVCenter);
    return header;
}

QWidget *TeacherStudentsScreen::buildKpiMetrics(const TeacherStudentsPayload &reply)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("rosterCounters"));
    auto *layout = new BreakpointLayout(
        [](int width) {
            return width >= kpiColumnsFrom ? BreakpointArrangement{3, 12, 12, false} : BreakpointArrangement{1, 12, 12, false};
        },
        block);
    // The three figures are the ones the reply states; nothing is counted from its list of
    // students.
    layout->addWidget(counterCard(QStringLiteral("TOTAL STUDENTS"), reply.totalStudents, QStringLiteral("Unique Enrolled Learners"),
                                  QStringLiteral("group_outlined"), purple));
    layout->addWidget(counterCard(QStringLiteral("ACTIVE ENROLLMENTS"), reply.activeEnrollments,
                                  QStringLiteral("Currently Active Access"), QStringLiteral("verified_user_rounded"), green));
    layout->addWidget(counterCard(QStringLiteral("ENROLLED COURSES"), reply.coursesCount,
                                  QStringLiteral("Courses With Active Learners"), QStringLiteral("menu_book_outlined"), accent));
    return block;
}

// Called once, from the constructor. It also fills courseBox_, chips_, clearButton_ and
// resetButton_, which updateFilterBar() uses without a null check.
QWidget *TeacherStudentsScreen::buildFilterAndSearchBar()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("rosterFilters"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    searchCtrl_->setObjectName(QStringLiteral("rosterSearch"));
    TeacherDashboardViews::setUpSearchEditor(searchCtrl_, QStringLiteral("Search by student name, email, or mobile..."),
                                             Fonts::inter(12.5, QFont::Medium));
    // Enter sends the search. Text typed but not sent still goes along with the next load,
    // whichever filter starts it, because the loader reads the field itself.
    connect(searchCtrl_, &QLineEdit::returnPressed, this, &TeacherStudentsScreen::fetchStudents);
    FormField::Style look{InputLook{veryLight, QColor(0xFFF5F6), border, accent, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(12, 9, 8, 9), Fonts::inter(11), QColor(0xE11D48)};
    auto *search = new FormField(searchCtrl_, look);
    search->addIcon(QStringLiteral("search_rounded"), 18, lightGrey);
    QToolButton *clear = search->addClearButton(slate, 16);
    clear->setObjectName(QStringLiteral("rosterSearchClear"));
    connect(clear, &QToolButton::clicked, this, &TeacherStudentsScreen::clearSearch);
    clearButton_ = clear;
    column->addWidget(search);

    auto *filters = new QWidget;
    auto *row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    courseBox_ = new DropDown;
    courseBox_->setObjectName(QStringLiteral("rosterCourse"));
    courseBox_->setAccessibleName(QStringLiteral("Course"));
    courseBox_->setFont(Fonts::inter(12, QFont::DemiBold));
    courseBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so filling the
    // box again in updateFilterBar() starts no load.
    connect(courseBox_, &QComboBox::activated, this, &TeacherStudentsScreen::chooseCourse);
    row->addWidget(courseBox_);
    row->addSpacing(4);
    chips_ = {buildStatusFilterChip(QStringLiteral("All"), Rules::all, accent),
              buildStatusFilterChip(QStringLiteral("Active Access"), QStringLiteral("active"), green),
              buildStatusFilterChip(QStringLiteral("Expired"), QStringLiteral("expired"), red)};
    for (QAbstractButton *chip : std::as_const(chips_))
        row->addWidget(chip);
    row->addSpacing(4);
    auto *reset = new QToolButton;
    reset->setObjectName(QStringLiteral("rosterReset"));
    reset->setText(QStringLiteral("Reset"));
    reset->setAccessibleName(QStringLiteral("Reset"));
    reset->setIcon(Icons::icon(QStringLiteral("clear_all_rounded"), red));
    reset->setIconSize(QSize(16, 16));
    reset->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    reset->setAutoRaise(true);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setFont(Fonts::inter(12, QFont::ExtraBold));
    reset->setStyleSheet(QStringLiteral("QToolButton { color: #DC2626; border: none; padding: 4px 8px; }"
                                        " QToolButton:hover { background: #FEF2F2; border-radius: 8px; }"));
    connect(reset, &QToolButton::clicked, this, &TeacherStudentsScreen::reset);
    resetButton_ = reset;
    row->addWidget(reset);
    row->addStretch(1);
    column->addWidget(new TeacherDashboardViews::SidewaysScroll(filters));

    auto *card = new CardContainer(content, 14);
    card->setCornerRadius(18);
    return card;
}

// Returns the chip as a plain button because StatusChip is local to this source file and the class
// declaration cannot name it.
QAbstractButton *TeacherStudentsScreen::buildStatusFilterChip(const QString &label, const QString &value,
                                                              const QColor &activeColor)
{
    auto *chip = new StatusChip(label, value, activeColor);
    chip->setChosen(value == statusFilter_);
    connect(chip, &QAbstractButton::clicked, this, [this, value] { chooseStatus(value); });
    return chip;
}

// Brings the whole bar in line with the current reply, search and filters. It runs when a load is
// started and again when its reply is put on the page, and it can be called at any other time
// without starting a load.
void TeacherStudentsScreen::updateFilterBar()
{
    // Clearing and refilling moves the current index several times; with signals blocked, no
    // listener takes those steps for a choice.
    const QSignalBlocker blocker(courseBox_);
    courseBox_->clear();
    const bool courses = reply_ && !reply_->courses.isEmpty();
    if (courses) {
        for (const Rules::CourseItem &item : Rules::courseItems(reply_->courses))
            courseBox_->addItem(item.label, item.value);
        // When the reply does not list the chosen course, findData() gives -1 and the box shows no
        // choice, while courseFilter_ keeps its value.
        courseBox_->setCurrentIndex(courseBox_->findData(courseFilter_));
    }
    // Hidden before the first reply and whenever a reply names no courses.
    courseBox_->setVisible(courses);
    for (QAbstractButton *chip : std::as_const(chips_)) {
        // The cast holds because chips_ contains just what buildStatusFilterChip() returned.
        auto *status = static_cast<StatusChip *>(chip);
        status->setChosen(status->value() == statusFilter_);
    }
    clearButton_->setVisible(!searchCtrl_->text().isEmpty());
    resetButton_->setVisible(Rules::resetShown(searchCtrl_->text(), courseFilter_, statusFilter_));
}

// The filter is the item's data, not its label. The box also reports a choice of the item already
// current, and the comparison spares a load for that.
void TeacherStudentsScreen::chooseCourse(int index)
{
    const QString value = courseBox_->itemData(index).toString();
    if (value == courseFilter_)
        return;
    courseFilter_ = value;
    fetchStudents();
}

// By the time this runs, the click has already toggled the checkable chip. A click on the chosen
// chip has therefore unchecked it, and updateFilterBar() checks it again.
void TeacherStudentsScreen::chooseStatus(const QString &value)
{
    if (value == statusFilter_) {
        // The chip stays chosen; a click on it changes nothing.
        updateFilterBar();
        return;
    }
    statusFilter_ = value;
    fetchStudents();
}

void TeacherStudentsScreen::clearSearch()
{
    // Clearing the field does not count as pressing Enter, so the load has to be started
    // explicitly.
    searchCtrl_->clear();
    fetchStudents();
}

// Changes the search and both filters before the single fetchStudents(), so one load covers them
// all.
void TeacherStudentsScreen::reset()
{
    searchCtrl_->clear();
    courseFilter_ = Rules::all;
    statusFilter_ = Rules::all;
    fetchStudents();
}

// Wraps either the roster or an empty state in the card. The roster gets no padding and reaches
// the card's edges; the empty state gets 28 pixels around it.
QWidget *TeacherStudentsScreen::buildStudentsCard(const QList<StudentRosterEntry> &students)
{
    QWidget *content = nullptr;
    int padding = 0;
    if (students.isEmpty()) {
        auto *none = new EmptyState(QStringLiteral("group_outlined"), QStringLiteral("No student enrollments found."),
                                    QStringLiteral("Try clearing your search or status filters to view all enrolled students."));
        none->setObjectName(QStringLiteral("rosterNone"));
        content = none;
        padding = 28;
    } else {
        content = new TeacherRosterView(students);
    }
    auto *card = new CardContainer(content, padding);
    card->setObjectName(QStringLiteral("rosterCard"));
    return card;
}
