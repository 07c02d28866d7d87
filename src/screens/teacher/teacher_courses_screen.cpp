/*
 * Shows the teacher's courses as a scrolling grid under a heading, figures, a revenue banner and a
 * filter card. A load reads the search text and statusFilter_; its payload goes to buildPage for a
 * new page, or into reply_ and showReply when a page already stands. showReply then remakes the
 * figures, the banner and either the grid's model or the empty card. The filter card belongs to
 * the screen and is lent to the page, so it has to be taken back before the page goes. Creating a
 * course or visiting a curriculum leads back to fetchCourses.
 */
#include "screens/teacher/teacher_courses_screen.h"

#include "area_links.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "screens/teacher/teacher_courses_rules.h"
#include "screens/teacher/teacher_courses_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/async_view.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"
#include "widgets/push_form.h"
#include "widgets/responsive.h"
#include "widgets/search_field.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Rules = TeacherCoursesRules;
using TeacherCoursesViews::CourseCard;
using TeacherCoursesViews::StatusChip;

namespace {

const QColor blue(0x1754F7);
const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
constexpr int gridGap = 18;

// The page's blocks stand at most this wide.
constexpr int maxContentWidth = 1560;

} // namespace

// Builds the filter card before the view, because the view's loader reads search_ when it runs.
TeacherCoursesScreen::TeacherCoursesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherCoursesScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The search and the chips outlive the pages they stand on.
    filterCard_ = buildFilterCard();
    // Parented to the screen and hidden, as there is no page to hold it yet; without hide() it
    // would appear loose over the view.
    filterCard_->setParent(this);
    filterCard_->hide();

    // Each load reads the search and the status as they are when it starts.
    view_ = new AsyncView<TeacherCoursesPayload>(
        [this] { return TeacherApi::coursesPayload(search_->text(), statusFilter_); },
        [this](const TeacherCoursesPayload &payload, const auto &) { return buildPage(payload); }, this);
    // A reply fills the page shown in place, so the search keeps its text and focus.
    view_->setUpdate([this](QWidget *, const TeacherCoursesPayload &payload) {
        // Stored first, because showReply takes its data from reply_ and not from an argument.
        reply_ = payload;
        showReply();
        return true;
    });
    view_->setLoadingLook([] {
        auto *spinner = new QWidget;
        spinner->setObjectName(QStringLiteral("coursesLoading"));
        auto *centre = new QVBoxLayout(spinner);
        centre->addWidget(new Spinner(blue), 0, Qt::AlignCenter);
        return spinner;
    });
    view_->setFailureLook([this](const QString &, const std::function<void()> &retry) {
        // The message comes from the view's stored failure, put into words by errorText, so the
        // text passed to the lambda is left unnamed.
        return buildFailure(QStringLiteral("Failed to load courses: ") + errorText(view_->failure()), retry);
    });
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase == AsyncViewBase::Phase::loaded)
            return;
        // Any phase but loaded means no reply is on show, so reply() and grid() must answer with
        // nothing.
        reply_.reset();
        grid_ = nullptr;
        filterCard_->hide();
        // Moves the card from the page back to the screen. A page destroyed with the card still
        // inside would delete it too, leaving filterCard_, search_ and chips_ dangling.
        filterCard_->setParent(this);
    });
    layout->addWidget(view_);
}

bool TeacherCoursesScreen::isLoading() const
{
    return view_->isBusy();
}

// Builds the fixed frame of a page once and leaves the parts that change to showReply. The order
// matters: top_, bottom_ and scroll_ must all be set before showReply fills them.
QWidget *TeacherCoursesScreen::buildPage(const TeacherCoursesPayload &payload)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new TeacherCoursesViews::Header;
    connect(header->exploreButton(), &QAbstractButton::clicked, this, [this] {
        showMessage(this, QStringLiteral("Exploring courses catalog..."), MessageOptions::lasting(std::chrono::milliseconds(1000)));
    });
    connect(header->createButton(), &QAbstractButton::clicked, this, &TeacherCoursesScreen::createCourse);
    column->addWidget(header);
    column->addSpacing(24);
    // The figures and the banner above the filter card, and the list below
    // it, are made again for every reply.
    top_ = new QVBoxLayout;
    top_->setSpacing(20);
    column->addLayout(top_);
    // Adding the card to this layout makes it a child of the page, and the show() that follows
    // undoes the explicit hide() from when it was parked on the screen.
    column->addWidget(filterCard_);
    filterCard_->show();
    column->addSpacing(22);
    bottom_ = new QVBoxLayout;
    column->addLayout(bottom_);
    // Takes up spare height, so the blocks stay together at the top of the header.
    column->addStretch(1);

    // The grid is the page: the heading, figures and filters scroll above
    // its cards, and a reply without courses shows its empty card there.
    auto *grid = new CardGrid(&Rules::gridColumns, gridGap);
    grid->setObjectName(QStringLiteral("coursesGrid"));
    grid->setAccessibleName(QStringLiteral("Courses"));
    // Asked through a callback rather than passed as a number, so the padding can follow the
    // grid's own size.
    grid->setPadding([grid] { return Responsive::forWidget(grid).pagePadding(); });
    grid->setMaximumContentWidth(maxContentWidth, Qt::AlignLeft);
    grid->setHeader(content);
    scroll_ = grid;

    // The first reply takes the same path as later ones: store it, then let showReply put it in
    // place.
    reply_ = payload;
    showReply();
    return grid;
}

// Makes the search field and the status chips, filling search_ and chips_ as it goes. The
// constructor calls it once; a second call would append a second set to chips_ and break the
// pairing with statusChips().
QWidget *TeacherCoursesScreen::buildFilterCard()
{
    auto *card = new Panel(PanelLook{Qt::white, lineGrey, 18}, QMargins(16, 16, 16, 14));
    card->setObjectName(QStringLiteral("coursesFilter"));
    search_ = new SearchField(QStringLiteral("Search courses by title, subtitle, or subject..."));
    search_->setObjectName(QStringLiteral("coursesSearch"));
    // The text takes effect on submission, and the new result opens at the top because it is a
    // different list.
    connect(search_, &SearchField::submitted, this, [this] { fetchCourses(AsyncViewBase::Place::top); });
    card->column()->addWidget(search_);
    card->column()->addSpacing(14);

    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (const Rules::StatusChip &each : Rules::statusChips()) {
        auto *chip = new StatusChip(each.label, each.color);
        chip->setObjectName(QStringLiteral("chip_") + each.value);
        // False skips the animation, so "all" stands selected from the start instead of fading in.
        chip->setSelected(each.value == statusFilter_, false);
        connect(chip, &QAbstractButton::clicked, this, [this, value = each.value] { selectStatus(value); });
        chips->addWidget(chip);
        // Appended in the order of Rules::statusChips(); showFilters and showReply rely on
        // chips_[i] matching entry i there.
        chips_.push_back(chip);
    }
    chips->addStretch(1);
    auto *strip = new QScrollArea;
    strip->setObjectName(QStringLiteral("coursesChips"));
    strip->setAccessibleName(QStringLiteral("Course status"));
    strip->setFrameShape(QFrame::NoFrame);
    // Lets the row widen to the strip when there is room; when the chips need more than that, the
    // strip scrolls sideways.
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->viewport()->setAutoFillBackground(false);
    strip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                        "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }"
                                        "QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 3px; min-width: 40px; }"
                                        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
                                        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
    strip->setWidget(row);
    // The scroll area fills what it holds; the chips stand on the card.
    row->setAutoFillBackground(false);
    // Reserves the scroll bar's height at all times, so a bar that appears on a narrow window
    // neither covers the chips nor changes the card's height.
    strip->setFixedHeight(row->sizeHint().height() + strip->horizontalScrollBar()->sizeHint().height());
    card->column()->addWidget(strip);
    return card;
}

void TeacherCoursesScreen::fetchCourses(AsyncViewBase::Place place)
{
    // The chips change at once, before the reply arrives, so a click is answered even when the
    // load is slow.
    showFilters();
    view_->reload(place);
}

// Brings the filter card in line with the search text and statusFilter_. It changes no filter and
// starts no load, so it can be called at any time once the card is built.
void TeacherCoursesScreen::showFilters()
{
    search_->updateClear();
    for (int i = 0; i < chips_.size(); ++i)
        chips_[i]->setSelected(Rules::statusChips().at(i).value == statusFilter_);
}

// Replaces everything on the page that depends on the reply, leaving the heading and the filter
// card alone. It needs reply_ to hold a payload and a page built by buildPage.
void TeacherCoursesScreen::showReply()
{
    const TeacherCoursesPayload &payload = *reply_;
    // The counts come from the payload's own totals, not from counting the courses listed in it.
    for (int i = 0; i < chips_.size(); ++i)
        chips_[i]->setCount(Rules::chipCount(payload, Rules::statusChips().at(i).value));
    for (QPointer<QWidget> *old : {&kpis_, &banner_, &empty_}) {
        if (*old) {
            (*old)->hide();
            (*old)->setParent(nullptr);
            (*old)->deleteLater();
        }
    }
    // Clears what is left in the two layouts, such as the spacing added below; otherwise the gap
    // would grow by 20 with each reply. Deleting a layout item does not delete a widget.
    while (QLayoutItem *item = top_->takeAt(0))
        delete item;
    while (QLayoutItem *item = bottom_->takeAt(0))
        delete item;
    kpis_ = TeacherCoursesViews::kpiCards(payload);
    banner_ = TeacherCoursesViews::revenueBanner(payload);
    top_->addWidget(kpis_);
    top_->addWidget(banner_);
    top_->addSpacing(20);
    if (payload.courses.isEmpty()) {
        // With no courses grid() answers nullptr, though the CardGrid itself stays, since its
        // header carries the whole page.
        grid_ = nullptr;
        QAbstractItemModel *old = scroll_->model();
        // The grid lets go of the model before the model is deleted, so it is not left reading a
        // dying one.
        scroll_->setModel(nullptr, {});
        // The model is deleted here if the grid is its parent, as it is for those fillGrid makes.
        if (old && old->parent() == scroll_)
            old->deleteLater();
        empty_ = buildEmptyState();
        bottom_->addWidget(empty_);
    } else {
        fillGrid();
    }
    // Shown now, not once the layout gets round to it.
    for (QWidget *made : {kpis_.data(), banner_.data(), empty_.data()}) {
        if (made)
            made->show();
    }
    // Last, so the clear button and the chips match the filters once the reply is in place.
    showFilters();
}

// The course cards of the shown reply, made and re-bound from the model's courses.
class TeacherCoursesScreen::CourseCards final : public CardBinder
{
public:
    // Notes once per row whether its course is pending, so the height questions below need no
    // string comparison. The records must therefore be filled before this is built and keep their
    // rows afterwards. Neither pointer is owned.
    CourseCards(TeacherCoursesScreen *screen, const CardRecords<Course> *courses)
        : screen_(screen)
        , courses_(courses)
    {
        pending_.reserve(courses->rowCount());
        for (const Course &course : courses->records())
            pending_.push_back(Rules::statusKind(course.status) == Rules::StatusKind::pending);
    }

    QWidget *make(int row, QWidget *parent) override
    {
        auto *card = new CourseCard(courses_->at(row), parent);
        // The card shows other courses as the grid reuses it: each action takes the one it shows then.
        TeacherCoursesScreen *screen = screen_;
        // Uses the screen as context, so the connection ends with it, and asks the card for its
        // course at the click, not at the time of connecting.
        connect(card, &CourseCard::editRequested, screen, [screen, card] { screen->openCurriculum(card->course()); });
        connect(card, &CourseCard::lecturesRequested, screen, [screen, card] { screen->openCurriculum(card->course()); });
        connect(card, &CourseCard::previewRequested, screen, [screen, card] { screen->previewCourse(card->course()); });
        return card;
    }
    bool rebinds() const override { return true; }
    // The cast holds because make() returns nothing but CourseCards.
    void bind(int row, QWidget *card) override { static_cast<CourseCard *>(card)->bind(courses_->at(row)); }
    int cardHeight(int row, int cardWidth) const override
    {
        return TeacherCoursesViews::courseCardHeight(pending_.at(row), cardWidth);
    }
    // A row with a pending course leaves room for its note on every card.
    int rowHeight(int first, int last, int cardWidth) const override
    {
        // Both ends count: rows 3 to 5 ask pending_ at 3, 4 and 5, and one pending course there is
        // enough for the taller height.
        bool any = false;
        for (int i = first; i <= last; ++i)
            any = any || pending_.at(i);
        return TeacherCoursesViews::courseCardHeight(any, cardWidth);
    }

private:
    TeacherCoursesScreen *screen_;
    const CardRecords<Course> *courses_;
    QList<bool> pending_;
};

// Gives the grid a new model and binder for the courses in reply_, then retires the model it had.
// Called by showReply when the reply has at least one course.
void TeacherCoursesScreen::fillGrid()
{
    // A reload after a course's curriculum or a new course finds the courses again by their ids.
    auto *records = new CardRecords<Course>([](const Course &course) { return course.id; }, &CourseCard::kindOf, scroll_);
    records->setTexts(&CourseCard::nameOf);
    // Has to come before CourseCards is made, whose constructor reads the records to work out
    // which are pending.
    records->setRecords(reply_->courses);
    // Each reply on new cards, as the filters it answers may be new.
    QAbstractItemModel *old = scroll_->model();
    // The old model was fetched above because after this call the grid no longer knows it; it is
    // deleted only once the new one is in use.
    scroll_->setModel(records, std::make_unique<CourseCards>(this, records));
    if (old && old->parent() == scroll_)
        old->deleteLater();
    grid_ = scroll_;
}

// Builds the card that stands in for the grid: with a filter set it offers to reset the filters,
// without one it offers to create a first course.
QWidget *TeacherCoursesScreen::buildEmptyState()
{
    // Asks the field and statusFilter_ as they stand now, since the payload is not consulted about
    // what it was filtered by.
    const bool filtered = Rules::isFiltered(search_->text(), statusFilter_);
    auto *card = new Panel(PanelLook{Qt::white, lineGrey, 20}, QMargins(24, 28, 24, 32));
    card->setObjectName(filtered ? QStringLiteral("coursesNoMatch") : QStringLiteral("coursesNone"));
    const QString icon = filtered ? QStringLiteral("search_off_rounded") : QStringLiteral("bookmark_add_outlined");
    const QString title = filtered ? QStringLiteral("No Matching Courses") : QStringLiteral("No Courses Yet");
    const QString message = filtered ? QStringLiteral("No courses found matching your search or status filter. Try "
                                                      "clearing filters or using different keywords.")
                                     : QStringLiteral("You haven't authored any courses yet. Add your first course now "
                                                      "and submit it for administrator review.");
    card->column()->addWidget(iconTile(icon, 64, 32, QColor(0xEFF4FF), blue, 18), 0, Qt::AlignHCenter);
    card->column()->addSpacing(16);
    QLabel *heading = plainLabel(title, Fonts::jakarta(19, QFont::ExtraBold), dark);
    heading->setObjectName(QStringLiteral("coursesEmptyTitle"));
    card->column()->addWidget(heading, 0, Qt::AlignHCenter);
    card->column()->addSpacing(8);
    QLabel *text = wrappedLabel(message, Fonts::inter(13, QFont::Medium), grey);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Stretches of 1, 4 and 1 give the text about two thirds of the width, so its lines stay short
    // on a wide card.
    auto *lines = new QHBoxLayout;
    lines->addStretch(1);
    lines->addWidget(text, 4);
    lines->addStretch(1);
    card->column()->addLayout(lines);
    card->column()->addSpacing(20);
    ClickPanel *button = filtered
                           ? actionButton(QStringLiteral("refresh_rounded"), QStringLiteral("Reset All Filters"),
                                          ButtonLook{Qt::white, blue, QColor(0xBFD0FD), 12, 13,
                                                                    QMargins(18, 11, 18, 11)})
                           : actionButton(QStringLiteral("add_rounded"), QStringLiteral("Create Your First Course"),
                                          ButtonLook{blue, Qt::white, QColor(), 12, 13, QMargins(18, 11, 18, 11)});
    button->setObjectName(filtered ? QStringLiteral("resetFilters") : QStringLiteral("createFirstCourse"));
    // Keeps the button at the size of its label instead of letting the column stretch it.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (filtered)
        connect(button, &QAbstractButton::clicked, this, &TeacherCoursesScreen::resetFilters);
    else
        connect(button, &QAbstractButton::clicked, this, &TeacherCoursesScreen::createCourse);
    card->column()->addWidget(button, 0, Qt::AlignHCenter);
    return card;
}

// Makes the page shown when a load fails, with the message and a button that runs the given retry.
QWidget *TeacherCoursesScreen::buildFailure(const QString &text, const std::function<void()> &again)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("coursesError"));
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->setSpacing(14);
    centre->addStretch(1);
    centre->addWidget(iconLabel(QStringLiteral("error_outline_rounded"), 52, QColor(0xDC2626)), 0, Qt::AlignHCenter);
    QLabel *shown = wrappedLabel(text, Fonts::inter(14, QFont::DemiBold), QColor(0x334155));
    shown->setObjectName(QStringLiteral("coursesErrorText"));
    shown->setAlignment(Qt::AlignCenter);
    // Beyond 560 a long message wraps rather than running across the whole window.
    shown->setMaximumWidth(560);
    centre->addWidget(shown, 0, Qt::AlignHCenter);
    ClickPanel *retry = actionButton(QStringLiteral("refresh_rounded"), QStringLiteral("Try Again"),
                                   ButtonLook{blue, Qt::white, QColor(), 12, 13, QMargins(20, 11, 20, 11)});
    retry->setObjectName(QStringLiteral("coursesRetry"));
    retry->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The function is copied into the slot, because the reference may be gone by the time of a
    // click. With the page as context the connection ends together with the button.
    connect(retry, &QAbstractButton::clicked, page, [again] { again(); });
    centre->addWidget(retry, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

void TeacherCoursesScreen::selectStatus(const QString &value)
{
    if (value == statusFilter_)
        return;
    // Set before fetching, since both the chips and the loader read statusFilter_.
    statusFilter_ = value;
    fetchCourses(AsyncViewBase::Place::top);
}

// Clears both filters first and then fetches, so the load sees neither the old text nor the old
// status.
void TeacherCoursesScreen::resetFilters()
{
    search_->clear();
    statusFilter_ = QStringLiteral("all");
    fetchCourses(AsyncViewBase::Place::top);
}

void TeacherCoursesScreen::createCourse()
{
    // The callback fetches with the default place, kept, as the filters have not changed and the
    // teacher should find the same spot in the list.
    pushForm(this, new TeacherCourseCreateScreen(std::nullopt), [this] { fetchCourses(); });
}

// Opens the curriculum page and reloads the list after it closes. The course is taken by value, so
// the coroutine keeps its own copy while the card it came from may be bound to another.
QCoro::Task<> TeacherCoursesScreen::openCurriculum(Course course)
{
    // Outside a navigation stack there is nowhere to push the page, so nothing happens.
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    // The screen can be destroyed while the coroutine waits; the guarded pointer then turns null
    // and the reload is skipped.
    QPointer<TeacherCoursesScreen> self(this);
    co_await stack->push(new TeacherCourseCurriculumScreen(course));
    // Whatever happened there, the chapters and lessons may have changed.
    if (self)
        self->fetchCourses();
}

// Opens the course's detail page by id. Unlike openCurriculum it neither waits for the page nor
// reloads afterwards.
void TeacherCoursesScreen::previewCourse(const Course &course)
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(AreaLinks::courseDetail(course.id));
}
