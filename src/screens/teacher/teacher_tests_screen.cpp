/*
 * Shows a teacher's tests as a page of heading, figures, filters and cards, built anew from each
 * reply. The filters live in tab_, courseFilter_ and the text of the search field, and the loader
 * reads them when a load starts. A changed filter goes through fetchNewQuery, while a write or a
 * return from the question editor goes through fetchTests. The search field is the one widget kept
 * from page to page, so detachSearch must take it out of the old page before that page goes.
 * Actions that wait are coroutines and check that the screen still exists before they touch it
 * again.
 */
#include "screens/teacher/teacher_tests_screen.h"

#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_test_card.h"
#include "screens/teacher/teacher_test_create_screen.h"
#include "screens/teacher/teacher_test_questions_screen.h"
#include "screens/teacher/teacher_test_results_screen.h"
#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/async_view.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/dialog_result.h"
#include "widgets/drop_down.h"
#include "widgets/elided_label.h"
#include "widgets/failure_view.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/push_form.h"
#include "widgets/responsive.h"
#include "widgets/search_field.h"
#include "widgets/spinner.h"
#include "widgets/tab_chain.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Rules = TeacherTestsRules;
using namespace TeacherTestsViews;

namespace {

// Limits both forms of the page: the empty state sets it on its content, the grid as its maximum
// content width.
constexpr int maxContentWidth = 1560;
const PanelLook cardLook{Qt::white, border, 20};

// The header's title block beside its buttons from 700 of inner width, above
// them (sharing their row in halves) below that.
class HeaderCard final : public Panel
{
public:
    // The card is built with its buttons already in the row, because arrange() walks the items of
    // that row.
    HeaderCard(QWidget *titleBlock, QList<QPushButton *> buttons)
        : Panel(cardLook, QMargins(22, 20, 22, 20))
        , buttons_(std::move(buttons))
    {
        setObjectName(QStringLiteral("testsHeader"));
        box_ = new QBoxLayout(QBoxLayout::LeftToRight);
        box_->setSpacing(16);
        box_->addWidget(titleBlock, 1);
        row_ = new QHBoxLayout;
        row_->setSpacing(10);
        for (QPushButton *button : buttons_)
            row_->addWidget(button);
        box_->addLayout(row_);
        column()->addLayout(box_);
        // Gives the card an arrangement to start with; resizeEvent replaces it as soon as the real
        // width is known.
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The 44 is the card's left and right margin, 22 each, so an outer width of 744 is the
        // first to give the wide arrangement. It must change together with the margins in the
        // constructor.
        arrange(event->size().width() - 44);
        Panel::resizeEvent(event);
    }

private:
    void arrange(int innerWidth)
    {
        const bool wide = innerWidth >= 700;
        box_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // Beside the title block the button row is centred on its height. Stacked, the alignment
        // is cleared so that the row fills the width it is given. This finds row_ only because the
        // constructor has already added it to box_.
        box_->setAlignment(row_, wide ? Qt::AlignVCenter : Qt::Alignment());
        // A stretch of 1 for each button gives them equal shares of the stacked row; with 0 for
        // each they keep to their own size hints beside the title.
        for (int i = 0; i < row_->count(); ++i)
            row_->setStretch(i, wide ? 0 : 1);
    }

    QList<QPushButton *> buttons_;
    QBoxLayout *box_;
    QHBoxLayout *row_;
};

struct Metric
{
    QString caption;
    int value;
    QString icon;
    QColor tint;
};

// The tint is used twice, faded to 0.12 behind the icon and in full on the icon itself. The
// caption doubles as the card's accessible name.
QWidget *metricCard(const Metric &metric)
{
    auto *card = new Panel(PanelLook{Qt::white, border, 18}, QMargins(16, 14, 16, 14));
    card->setObjectName(QStringLiteral("testsMetric"));
    card->setAccessibleName(metric.caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(iconTile(metric.icon, 42, 22, faded(metric.tint, 0.12), metric.tint, 12), 0, Qt::AlignVCenter);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(10.5, QFont::Bold), 0.5), grey, true};
    look.value = {Fonts::jakarta(22, QFont::ExtraBold), ink};
    look.spacing = 2;
    auto *lines = new CaptionedFigure(metric.caption, QString::number(metric.value), look);
    lines->captionLabel()->setObjectName(QStringLiteral("metricCaption"));
    lines->valueLabel()->setObjectName(QStringLiteral("metricValue"));
    row->addWidget(lines, 1);
    card->column()->addLayout(row);
    return card;
}

} // namespace

// The search field is made before the view, since the loader, the filters and the page all read or
// place it.
TeacherTestsScreen::TeacherTestsScreen(QWidget *parent)
    : QWidget(parent)
    , search_(new SearchField(QStringLiteral("Search tests, subjects, chapters..."), this))
{
    setObjectName(QStringLiteral("TeacherTestsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    search_->setObjectName(QStringLiteral("testsSearch"));
    // Until a page takes it in, the field is a child of the screen without a place in its layout.
    // Left visible, it would be drawn at the screen's corner when the screen is shown.
    search_->hide();
    connect(search_, &SearchField::submitted, this, [this] { fetchNewQuery(); });

    // Each load reads the filters as they are when it starts.
    view_ = new AsyncView<TeacherTestsPayload>(
        [this] { return TeacherApi::testsPayload(courseFilter_, search_->text(), tab_); },
        [this](const TeacherTestsPayload &payload, const auto &) { return buildPage(payload); }, this);
    view_->setLoadingLook([] {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("testsLoading"));
        auto *centre = new QVBoxLayout(page);
        centre->addWidget(new Spinner(blue), 0, Qt::AlignCenter);
        return page;
    });
    // The text handed in is not used; the message is made from the view's stored failure through
    // errorText instead.
    view_->setFailureLook([this](const QString &, const std::function<void()> &retry) {
        QWidget *failure = failureView(QStringLiteral("error_outline_rounded"),
                                       QStringLiteral("Failed to load tests: ") + errorText(view_->failure()),
                                       QStringLiteral("Try Again"),
                                       retry, QStringLiteral("testsFailure"));
        // The button is found by its object name, and if there is none the view simply goes
        // without the icon.
        if (auto *button = failure->findChild<QPushButton *>(QStringLiteral("retryButton")))
            button->setIcon(QIcon(iconOf(QStringLiteral("refresh_rounded"), 18, Qt::white)));
        return failure;
    });
    // In the loaded phase the new page is in place and the focus can return to the search field.
    // In the other phases there is no page of cards, so the grid pointer is cleared and the field
    // is taken home.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase == AsyncViewBase::Phase::loaded) {
            settlePage();
            return;
        }
        grid_ = nullptr;
        detachSearch();
        // Must follow detachSearch, which has just set the flag. Clearing it keeps a later page
        // from pulling the focus back to the search field after a loading or failure view has been
        // shown.
        searchFocused_ = false;
    });
    layout->addWidget(view_);
}

bool TeacherTestsScreen::loading() const
{
    return view_->isBusy();
}

// Reads the filters as they are at the call. While a page is built this decides on the Reset
// button and on the wording of the empty state.
bool TeacherTestsScreen::filtered() const
{
    return Rules::isFiltered(search_->text(), tab_, courseFilter_);
}

// Loads the same query again, for changes to the tests rather than to the filters.
void TeacherTestsScreen::fetchTests()
{
    view_->reload();
}

// A changed filter brings a different list, so the view is asked to start at its top instead of at
// reload's default place.
void TeacherTestsScreen::fetchNewQuery()
{
    view_->reload(AsyncViewBase::Place::top);
}

void TeacherTestsScreen::detachSearch()
{
    // The search field outlives every page built around it.
    searchFocused_ = search_->hasFocus();
    // Hiding the field takes its focus away, which is why the focus is noted first. Moving it back
    // to the screen keeps it from being deleted with the card that held it. It stays hidden until
    // buildTabsAndSearch shows it again.
    if (search_->parentWidget() != this) {
        search_->hide();
        search_->setParent(this);
    }
}

// The focus goes back only if the field is really on view, so a screen covered by another page
// does not claim it. The flag is cleared in either case, so it serves one page only.
void TeacherTestsScreen::settlePage()
{
    if (searchFocused_ && search_->isVisible())
        search_->setFocus();
    searchFocused_ = false;
}

// Builds the heading, figures and filters once for both outcomes. They then become either the top
// of a scrolled empty page or the header of the card grid.
QWidget *TeacherTestsScreen::buildPage(const TeacherTestsPayload &payload)
{
    // Has to come before the filters are built: the field may still sit in the old page with the
    // focus, and giving it to the new card would lose that focus unrecorded.
    detachSearch();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addSpacing(18);
    column->addWidget(buildMetricsGrid(payload));
    column->addSpacing(18);
    column->addWidget(buildTabsAndSearch(payload));
    column->addSpacing(18);
    if (payload.tests.isEmpty()) {
        // The grid of an earlier page must not stay referenced when this page has none.
        grid_ = nullptr;
        inner->setMaximumWidth(maxContentWidth);
        column->addWidget(buildEmptyState());
        column->addStretch(1);
        auto *page = new PageColumn;
        // Up to its width the content fills the row; past it, it stays centred.
        auto *row = new QHBoxLayout;
        // With 1800 to fill, the content stops at 1560 and the two stretches take 120 each.
        row->addStretch();
        row->addWidget(inner, 1);
        row->addStretch();
        page->column()->addLayout(row);
        QScrollArea *scroll = pageScroll(page);
        scroll->setObjectName(QStringLiteral("testsScroll"));
        return scroll;
    }
    // The grid is the page: the heading and filters scroll above its cards.
    CardGrid *grid = buildTestsGrid(payload.tests);
    grid->setHeader(inner);
    return grid;
}

QWidget *TeacherTestsScreen::buildHeader()
{
    auto *titleBlock = new QWidget;
    auto *row = new QHBoxLayout(titleBlock);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(iconTile(QStringLiteral("emoji_events_outlined"), 48, 26, QColor(0xEEF2FF), blue, 14), 0,
                   Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    QLabel *title = wrappedLabel(QStringLiteral("Tests & Exams Management"), Fonts::jakarta(21, QFont::ExtraBold), ink);
    title->setObjectName(QStringLiteral("testsTitle"));
    lines->addWidget(title);
    lines->addWidget(wrappedLabel(QStringLiteral("Create MCQ tests, manage questions, configure auto-grading rules, and "
                                                 "track student results."),
                                 Fonts::inter(12.5, QFont::Medium), grey));
    row->addLayout(lines, 1);

    QPushButton *results = outlinedButton(QStringLiteral("assessment_outlined"), QStringLiteral("Student Results"), blue, 42);
    results->setObjectName(QStringLiteral("studentResults"));
    connect(results, &QPushButton::clicked, this, &TeacherTestsScreen::openAllResults);
    QPushButton *create = filledButton(QStringLiteral("add_rounded"), QStringLiteral("+ Create New Test"), blue, 42);
    create->setObjectName(QStringLiteral("createTest"));
    connect(create, &QPushButton::clicked, this, &TeacherTestsScreen::openCreate);
    // The buttons stand in the order of this list, and the card takes the title block and both
    // buttons into its layouts.
    return new HeaderCard(titleBlock, {results, create});
}

QWidget *TeacherTestsScreen::buildMetricsGrid(const TeacherTestsPayload &payload)
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("testsMetrics"));
    // The column count follows the width of this area, not of the window. At 700 the five cards
    // stand in three columns, as rows of three and two.
    auto *layout = new BreakpointLayout(
        [](int width) { return BreakpointArrangement{Rules::metricColumns(width), 12, 12, false}; }, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    // The figures come from the counts in the reply, not from the length of its test list. The
    // second card adds two of them: 4 published and 2 running show 6, while the tabs below keep
    // them apart.
    const QList<Metric> metrics{
        {QStringLiteral("TOTAL TESTS"), payload.allCount, QStringLiteral("assignment_outlined"), QColor(0x1754F7)},
        {QStringLiteral("LIVE & UPCOMING"), payload.publishedCount + payload.runningCount,
         QStringLiteral("play_circle_outline_rounded"), QColor(0x16A34A)},
        {QStringLiteral("DRAFTS"), payload.draftCount, QStringLiteral("edit_note_rounded"), QColor(0xD97706)},
        {QStringLiteral("COMPLETED"), payload.completedCount, QStringLiteral("check_circle_rounded"), QColor(0x7C3AED)},
        {QStringLiteral("STUDENT ATTEMPTS"), payload.totalAttemptsCount, QStringLiteral("people_outlined"), QColor(0x4F46E5)},
    };
    for (const Metric &metric : metrics)
        layout->addWidget(metricCard(metric));
    return grid;
}

QWidget *TeacherTestsScreen::buildTabsAndSearch(const TeacherTestsPayload &payload)
{
    auto *card = new Panel(cardLook, QMargins(16, 14, 16, 14));
    card->setObjectName(QStringLiteral("testsFilters"));
    QVBoxLayout *column = card->column();
    column->setSpacing(12);

    const QList<Rules::TabChip> chips = Rules::tabChips(payload);
    QStringList labels;
    // If no chip carries the current tab value, the first one, "all", is shown as selected.
    int selected = 0;
    for (int i = 0; i < chips.size(); ++i) {
        labels << chips.at(i).label;
        if (chips.at(i).value == tab_)
            selected = i;
    }
    auto *tabs = new FilterChips;
    tabs->setObjectName(QStringLiteral("testsTabs"));
    tabs->setAccessibleName(QStringLiteral("Test status"));
    tabs->setChips(labels, selected);
    // A thin bar: styling the whole area would paint its background too.
    tabs->horizontalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:horizontal { height: 4px; background: transparent; }"
                                       "QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 2px; }"
                                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; }"));
    // The chips are copied into the lambda because the local list is gone by the time of a click.
    // An index outside the list yields an empty value, which selectTab ignores.
    connect(tabs, &FilterChips::chipClicked, this, [this, chips](int index) {
        selectTab(chips.value(index).value);
    });
    column->addWidget(tabs);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // Stays null when the reply has no courses, just as reset stays null without a filter; both
    // are passed to chainTabOrder as they are.
    DropDown *course = nullptr;
    if (!payload.courses.isEmpty()) {
        // In the card before the search field joins it, so the window's
        // focus chain holds them in the row's order whatever orders it later.
        course = new DropDown(card);
        course->setObjectName(QStringLiteral("testsCourse"));
        course->setAccessibleName(QStringLiteral("Course"));
        course->setFont(Fonts::inter(13, QFont::DemiBold));
        course->setMinimumHeight(46);
        course->setStyleSheet(QStringLiteral("QComboBox { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 14px;"
                                             " padding: 0 14px; color: #0F172A; }"
                                             "QComboBox:focus { border: 1.5px solid #1754F7; }"
                                             "QComboBox::drop-down { border: none; width: 24px; }"));
        course->setMaximumWidth(220);
        // Narrow windows shrink it, its text cut, rather than widen the page.
        course->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        course->setMinimumContentsLength(6);
        course->view()->setTextElideMode(Qt::ElideRight);
        // This item must come first: index 0 is the fallback below, and its "all" is the value
        // that isFiltered counts as no course filter.
        course->addItem(QStringLiteral("All Courses"), QStringLiteral("all"));
        for (const CourseFilterOption &each : payload.courses)
            course->addItem(Rules::courseLabel(each), Rules::courseValue(each));
        // The drop-down is new with each page, so the chosen course is looked up again by its id.
        // A course that is not in the reply gives -1, and the box then shows "All Courses".
        const int shown = course->findData(courseFilter_);
        course->setCurrentIndex(shown >= 0 ? shown : 0);
        // activated is sent only when the user picks an item, so setting the index from code does
        // not start another load.
        connect(course, &QComboBox::activated, this, [this, course](int index) {
            selectCourse(course->itemData(index).toString());
        });
        row->addWidget(course);
    }
    // Changing the parent of a widget hides it, so the show() below is needed even if the field
    // was visible before.
    search_->setParent(card);
    search_->setMinimumWidth(90);
    search_->updateClear();
    row->addWidget(search_, 1);
    search_->show();
    QPushButton *reset = nullptr;
    if (filtered()) {
        reset = textButton(QStringLiteral("refresh_rounded"), QStringLiteral("Reset"), QColor(0xDC2626));
        reset->setObjectName(QStringLiteral("testsReset"));
        connect(reset, &QPushButton::clicked, this, &TeacherTestsScreen::resetFilters);
        row->addWidget(reset);
    }
    column->addLayout(row);
    // The search field outlives the page, so it would come first: Tab goes as the filters read.
    chainTabOrder({course, search_, reset});
    return card;
}

QWidget *TeacherTestsScreen::buildEmptyState()
{
    // This one flag picks the icon, both texts, the button and its action, so they always agree.
    // With a filter set the button clears the filters; without one it opens the form for a new
    // test.
    const bool isFiltered = filtered();
    auto *card = new Panel(cardLook, QMargins(24, 36, 24, 36));
    card->setObjectName(QStringLiteral("testsEmpty"));
    QVBoxLayout *column = card->column();
    column->setSpacing(10);
    column->addWidget(iconTile(isFiltered ? QStringLiteral("search_off_rounded") : QStringLiteral("emoji_events_outlined"),
                               64, 32, QColor(0xEEF2FF), blue, 18),
                      0, Qt::AlignHCenter);
    QLabel *title = plainLabel(isFiltered ? QStringLiteral("No Tests Match Filters") : QStringLiteral("No Tests Found"),
                               Fonts::jakarta(18, QFont::ExtraBold), ink);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *message = wrappedLabel(
        isFiltered ? QStringLiteral("There are no tests matching your search, tab, or course filter. Try resetting filters.")
                   : QStringLiteral("You have not created any tests yet. Start designing comprehensive MCQ exams with "
                                    "auto-grading for your students."),
        Fonts::inter(13, QFont::Medium), grey);
    message->setObjectName(QStringLiteral("emptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setMaximumWidth(420);
    // Centred at most 420 wide; an aligned label would lose its wrapped height.
    auto *messageRow = new QHBoxLayout;
    messageRow->addStretch();
    messageRow->addWidget(message, 1);
    messageRow->addStretch();
    column->addLayout(messageRow);
    column->addSpacing(8);
    QPushButton *button = isFiltered
        ? outlinedButton(QStringLiteral("refresh_rounded"), QStringLiteral("Reset All Filters"), blue, 42)
        : filledButton(QStringLiteral("add_rounded"), QStringLiteral("Create Your First Test"), blue, 42);
    button->setObjectName(QStringLiteral("emptyAction"));
    if (isFiltered)
        connect(button, &QPushButton::clicked, this, &TeacherTestsScreen::resetFilters);
    else
        connect(button, &QPushButton::clicked, this, &TeacherTestsScreen::openCreate);
    column->addWidget(button, 0, Qt::AlignHCenter);
    return card;
}

// The test cards of the shown list, made and re-bound from the model's tests.
class TeacherTestsScreen::TestCards final : public CardBinder
{
public:
    // Neither pointer is owned here. The records are a child of the grid that is given this
    // binder, and the grid sits inside the screen.
    TestCards(TeacherTestsScreen *screen, const CardRecords<TestModel> *tests)
        : screen_(screen)
        , tests_(tests)
    {
    }

    QWidget *make(int row, QWidget *parent) override
    {
        auto *card = new TeacherTestCard(tests_->at(row), parent);
        // The card shows other tests as the grid reuses it: each action takes the one it shows then.
        TeacherTestsScreen *screen = screen_;
        // The screen is the receiver, so the connection ends with it. The coroutine's task is
        // dropped here, which does not stop it: a QCoro task starts at once and runs on without
        // its handle.
        connect(card, &TeacherTestCard::questionsRequested, screen, [screen, card] { screen->openQuestions(card->test()); });
        connect(card, &TeacherTestCard::resultsRequested, screen, [screen, card] { screen->openResults(card->test()); });
        connect(card, &TeacherTestCard::menuChosen, screen, [screen, card](const QString &value) {
            // Copied once, before the branches, so that the action keeps its test even if the card
            // is bound to another one meanwhile. The values compared are those of
            // Rules::menuEntries, and an unknown one does nothing.
            const TestModel test = card->test();
            if (value == QLatin1String("edit"))
                screen->openEdit(test);
            else if (value == QLatin1String("toggle_publish"))
                screen->togglePublish(test);
            else if (value == QLatin1String("delete"))
                screen->confirmDelete(test);
        });
        return card;
    }
    bool rebinds() const override { return true; }
    // The cast holds because make() creates nothing but TeacherTestCard.
    void bind(int row, QWidget *card) override { static_cast<TeacherTestCard *>(card)->bind(tests_->at(row)); }
    // The height is the same for each row and width, so neither argument is used.
    int cardHeight(int, int) const override { return TeacherTestCard::height; }

private:
    TeacherTestsScreen *screen_;
    const CardRecords<TestModel> *tests_;
};

CardGrid *TeacherTestsScreen::buildTestsGrid(const QList<TestModel> &tests)
{
    auto *grid = new CardGrid(&Rules::gridColumns, 18);
    // A reload after a write finds the tests again by their ids.
    auto *records = new CardRecords<TestModel>([](const TestModel &test) { return test.id; }, &TeacherTestCard::kindOf, grid);
    records->setRecords(tests);
    // The records are filled before the grid receives them. The binder passes to the grid by
    // unique_ptr, while the records have the grid as their parent, so both go with it.
    grid->setModel(records, std::make_unique<TestCards>(this, records));
    grid->setObjectName(QStringLiteral("testsGrid"));
    grid->setAccessibleName(QStringLiteral("Tests"));
    // Given as a function rather than a number, so the padding can be worked out again for the
    // grid's current size.
    grid->setPadding([grid] { return Responsive::forWidget(grid).pagePadding(); });
    grid->setMaximumContentWidth(maxContentWidth);
    grid_ = grid;
    return grid;
}

// An empty value stands for a click without a chip, and the tab already shown needs no new load.
void TeacherTestsScreen::selectTab(const QString &tab)
{
    if (tab.isEmpty() || tab == tab_)
        return;
    tab_ = tab;
    fetchNewQuery();
}

void TeacherTestsScreen::selectCourse(const QString &course)
{
    if (course == courseFilter_)
        return;
    courseFilter_ = course;
    fetchNewQuery();
}

// Sets the filters directly instead of through selectTab and selectCourse, each of which would
// start a load of its own; one load follows when all three are reset.
void TeacherTestsScreen::resetFilters()
{
    search_->clear();
    tab_ = QStringLiteral("all");
    courseFilter_ = QStringLiteral("all");
    fetchNewQuery();
}

void TeacherTestsScreen::openCreate()
{
    pushForm(this, new TeacherTestCreateScreen(), [this] { fetchTests(); });
}

// The create screen also serves for editing when it is given the test.
void TeacherTestsScreen::openEdit(const TestModel &test)
{
    pushForm(this, new TeacherTestCreateScreen(test), [this] { fetchTests(); });
}

// The test is taken by value because a reference could dangle once the coroutine has been
// suspended. Outside a navigation stack nothing happens.
QCoro::Task<> TeacherTestsScreen::openQuestions(TestModel test)
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    // The screen may be deleted while the editor is open, so after the wait only this guarded
    // pointer is used.
    QPointer<TeacherTestsScreen> self(this);
    co_await stack->push(new TeacherTestQuestionsScreen(test));
    // Question counts may have changed, whatever the editor did.
    if (self)
        self->fetchTests();
}

// Nothing waits for the pushed page, so coming back from the results does not reload the list.
void TeacherTestsScreen::openResults(const TestModel &test)
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new TeacherTestResultsScreen(test));
}

void TeacherTestsScreen::openAllResults()
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new TeacherAllResultsScreen());
}

// Only the id is sent; the direction of the change is not chosen here. Any outcome other than
// failed reloads the list, and self is tested after the wait, when the screen may already be gone.
QCoro::Task<> TeacherTestsScreen::togglePublish(TestModel test)
{
    QPointer<TeacherTestsScreen> self(this);
    if (co_await writeOrShowFailure(TeacherApi::togglePublish(test.id), this, QString(), QStringLiteral("The publishing change"))
            != WriteResult::failed
        && self)
        self->fetchTests();
}

// Waits twice, first for the answer and then for the deletion, and checks after each wait that the
// screen still exists.
QCoro::Task<> TeacherTestsScreen::confirmDelete(TestModel test)
{
    QPointer<TeacherTestsScreen> self(this);
    auto *dialog = new ConfirmDialog(QStringLiteral("Delete Test?"), Rules::deletePrompt(test.title),
                                     QStringLiteral("Delete"), this);
    // open() returns at once, and the coroutine is suspended on the next line until there is an
    // answer.
    dialog->open();
    const std::optional<int> answer = co_await dialogResult(dialog);
    // The order matters, since the code after this uses the screen again. An empty answer compares
    // unequal to Accepted, so a dialog that ends without a result deletes nothing.
    if (!self || answer != QDialog::Accepted)
        co_return;
    if (co_await writeOrShowFailure(TeacherApi::deleteTest(test.id), this, QString(), QStringLiteral("The deletion"))
            != WriteResult::failed
        && self)
        self->fetchTests();
}
