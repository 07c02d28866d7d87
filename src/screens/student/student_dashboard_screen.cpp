/*
 * Builds the student's dashboard page from one reply and keeps the little state that outlives a
 * page. The constructor sets the calendar to today and gives an AsyncView a loader and
 * buildPage(), which makes the header and seven cards and hands the cards to a BodyLayout. Two
 * things come from outside the reply: applyUser() writes the signed-in user's name, and
 * showCalendar() pushes the chosen month and day. Both reach their widgets through QPointers,
 * because a page can go away while the screen stays.
 */
#include "screens/student/student_dashboard_screen.h"

#include "screens/student/activity_kinds_chart.h"
#include "screens/student/month_calendar.h"
#include "screens/student/student_dashboard_rules.h"
#include "screens/student/student_dashboard_views.h"
#include "screens/student/student_shell.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/clock.h"
#include "widgets/activity_legend.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/elided_label.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/progress_ring.h"
#include "widgets/view_helpers.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace DashboardViews;

namespace {

const QColor accent(0x176BFF);
const QColor darkSlate(0x1E293B);
const QColor grey(0x64748B);
const QColor lightGrey(0xCBD5E1);
const QColor growthGreen(0x16A34A);
const QColor badgeFill(0xF1F5F9);
const QColor tileBlue(0xEEF4FF);

// The stretch of 1 gives the title all spare width, which pushes the end widget to the right edge.
// The row takes over both widgets as children.
QWidget *titleRow(QWidget *title, QWidget *end)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(title, 1);
    layout->addWidget(end, 0, Qt::AlignVCenter);
    return row;
}

QWidget *threeDots()
{
    return iconLabel(QStringLiteral("more_horiz_rounded"), 18, QColor(0x94A3B8));
}

// A fixedHeight of 0 leaves the height to the content. Cards that can share a row use the same
// number, 235 for the two chart cards and 195 to match the hero card, so their lower edges line
// up.
QWidget *card(QWidget *content, int padding, int fixedHeight = 0)
{
    auto *shown = new CardContainer(content, padding);
    if (fixedHeight > 0)
        shown->setFixedHeight(fixedHeight);
    return shown;
}

} // namespace

StudentDashboardScreen::StudentDashboardScreen(QWidget *parent)
    : QWidget(parent)
    , monthNames_(DashboardRules::monthNames())
{
    setObjectName(QStringLiteral("StudentDashboardScreen"));
    // One reading of the clock serves all three fields, so they can't straddle midnight. They are
    // set before the view is made, as the page it builds reads them.
    const QDate now = Clock::today();
    calendarYear_ = now.year();
    calendarMonth_ = now.month();
    selectedDay_ = now.day();

    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new AsyncView<StudentDashboardData>(
        [] { return StudentApi::dashboard(); },
        [this](const StudentDashboardData &data, const auto &) { return buildPage(data); },
        this);
    layout->addWidget(view_);
    // This can fire before the first page is built; applyUser() then finds null pointers and does
    // nothing.
    connect(&authController(), &AuthController::changed, this, &StudentDashboardScreen::applyUser);
}

// Makes a complete new page for the reply. The header, hero and calendar builders also set pill_,
// greeting_ and calendar_, so from then on those pointers mean the newest page.
QWidget *StudentDashboardScreen::buildPage(const StudentDashboardData &data)
{
    QWidget *header = buildTopHeader();
    // The title is looked up by the object name that buildTopHeader() gives it, since that method
    // returns only the whole header. The two strings must stay the same, or the lookup gives null.
    auto *page = new PageColumn(header->findChild<QLabel *>(QStringLiteral("dashboardTitle")), 24);
    page->column()->addWidget(header);
    page->column()->addSpacing(20);

    auto *body = new QWidget;
    auto *blocks = new BodyLayout(body);
    blocks->setBlock(BodyLayout::hero, buildHeroCard(data));
    blocks->setBlock(BodyLayout::performance, buildPerformanceCard(data));
    blocks->setBlock(BodyLayout::stats, buildThreeStatCards(data));
    blocks->setBlock(BodyLayout::activity, buildLearningActivityCard(data));
    blocks->setBlock(BodyLayout::progress, buildMyProgressCard(data));
    blocks->setBlock(BodyLayout::calendar, buildCalendarCard());
    blocks->setBlock(BodyLayout::quickActions, buildQuickActionsCard(data));
    page->column()->addWidget(body);
    page->column()->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    // The greeting label and the pill are made without a name. This has to come after both are
    // built, or they would stay blank until the user next changed.
    applyUser();
    return scroll;
}

QWidget *StudentDashboardScreen::buildTopHeader()
{
    auto *titleBlock = new QWidget;
    auto *titles = new QVBoxLayout(titleBlock);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    QLabel *title = plainLabel(QStringLiteral("Dashboard"), Fonts::spaced(Fonts::inter(24, QFont::Black), -0.5), darkSlate);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    titles->addWidget(title);
    ElidedLabel *date = elidedLabel(DashboardRules::dateLine(Clock::today(), monthNames_), Fonts::inter(11.5), grey);
    date->setObjectName(QStringLiteral("dashboardDate"));
    titles->addWidget(date);

    auto *search = new RoundIconButton(QStringLiteral("search_rounded"), QStringLiteral("Search"), false);
    search->setObjectName(QStringLiteral("dashboardSearch"));
    connect(search, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::courses); });
    auto *bell = new RoundIconButton(QStringLiteral("notifications_none_rounded"), QStringLiteral("Notifications"), true);
    bell->setObjectName(QStringLiteral("dashboardNotifications"));

    pill_ = new ProfilePill;
    pill_->setObjectName(QStringLiteral("dashboardProfile"));
    connect(pill_, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::settings); });
    return new HeaderRow(titleBlock, {search, bell}, pill_);
}

// Runs when a page has been built and when the signed-in user changes. The optional user is passed
// on as it is, so DashboardRules chooses what to show when there is none. One name serves greeting
// and pill, so they agree.
void StudentDashboardScreen::applyUser()
{
    const std::optional<AppUser> &user = authController().user();
    const QString name = DashboardRules::displayName(user);
    // Each pointer is null until its widget exists and null again once the widget is deleted, so
    // either may be missing.
    if (greeting_)
        greeting_->setText(DashboardRules::greeting(name));
    if (pill_)
        pill_->setUser(DashboardRules::displayInitial(user), name);
}

QWidget *StudentDashboardScreen::buildHeroCard(const StudentDashboardData &data)
{
    auto *hero = new HeroCard;
    hero->setObjectName(QStringLiteral("dashboardHero"));
    auto *shadow = new QGraphicsDropShadowEffect(hero);
    QColor glow = accent;
    glow.setAlphaF(0.28);
    shadow->setColor(glow);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 10);
    hero->setGraphicsEffect(shadow);

    greeting_ = elidedLabel(QString(), Fonts::inter(22, QFont::Black), Qt::white);
    greeting_->setObjectName(QStringLiteral("dashboardGreeting"));
    hero->column()->addWidget(greeting_);
    hero->column()->addSpacing(6);
    QLabel *blurb = wrappedLabel(QStringLiteral("Keep going! You're doing great, and your future self will thank you."),
                                 Fonts::inter(11.5), QColor(0xDBEAFE));
    // With a fixed width the text breaks into the same lines on any card. It ends about 274 pixels
    // from the left edge (24 of padding, 250 of text), so it stays clear of the picture, 175 wide
    // with a margin of 16, while the card is at least 465 wide.
    blurb->setFixedWidth(250);
    blurb->setMaximumWidth(250);
    hero->column()->addWidget(blurb);
    hero->column()->addStretch(1);

    auto *resume = new ClickPanel(PanelLook{Qt::white, QColor(), 15}, QMargins(15, 7, 15, 7));
    resume->setObjectName(QStringLiteral("continueLearning"));
    resume->setAccessibleName(QStringLiteral("Continue Learning"));
    resume->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(plainLabel(QStringLiteral("Continue Learning"), Fonts::inter(12, QFont::ExtraBold), accent));
    row->addWidget(iconLabel(QStringLiteral("arrow_forward_rounded"), 14, accent));
    resume->column()->addLayout(row);
    // The reply is captured by value: data is a reference meant for the time the page is being
    // built, and the click comes later.
    connect(resume, &QAbstractButton::clicked, this, [this, data] { continueLearning(data); });
    // Without the alignment a box layout would centre a widget of fixed size.
    hero->column()->addWidget(resume, 0, Qt::AlignLeft);
    return hero;
}

// Opens the course player on the stack around this screen if the reply names a course to resume.
// The return applies even when no stack is found, so the courses tab opens only without such a
// course.
void StudentDashboardScreen::continueLearning(const StudentDashboardData &data)
{
    if (data.continueCourse) {
        if (NavigationStack *stack = NavigationStack::containing(this))
            stack->push(StudentPages::coursePlayer(*data.continueCourse));
        return;
    }
    StudentNav::to(this, StudentTab::courses);
}

QWidget *StudentDashboardScreen::buildPerformanceCard(const StudentDashboardData &data)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleRow(plainLabel(QStringLiteral("Performance"), Fonts::inter(12, QFont::Black), darkSlate),
                               threeDots()));
    column->addStretch(1);

    auto *ring = new ProgressRing(105, RingLook{8, QColor(0xF1F5F9), accent, true});
    ring->setObjectName(QStringLiteral("performanceRing"));
    ring->setFraction(DashboardRules::pointsFraction(data.totalPoints));
    ring->setFigure(QString::number(data.totalPoints), QStringLiteral("Points"));
    ring->numberLabel()->setFont(Fonts::inter(22, QFont::Black));
    ring->captionLabel()->setFont(Fonts::spaced(Fonts::inter(9, QFont::ExtraBold), 0.5));
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto *growth = new QHBoxLayout;
    growth->setSpacing(4);
    growth->addStretch(1);
    // Zero counts as not falling: 0 and 5 get the upward arrow, -5 the downward one.
    const bool falling = data.growthPercent < 0;
    growth->addWidget(iconLabel(falling ? QStringLiteral("arrow_downward_rounded") : QStringLiteral("arrow_upward_rounded"),
                                13, growthGreen));
    QLabel *line = plainLabel(DashboardRules::growthLine(data.growthPercent), Fonts::inter(11, QFont::ExtraBold), growthGreen);
    line->setObjectName(QStringLiteral("performanceGrowth"));
    growth->addWidget(line);
    growth->addStretch(1);
    column->addLayout(growth);
    return card(content, 16, 195);
}

QWidget *StudentDashboardScreen::buildThreeStatCards(const StudentDashboardData &data)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("dashboardStats"));
    // The rule goes by the block's own width, not the window's. From 640 the tiles form three
    // columns 16 apart; below that they stack 12 apart. The two-column page gives the block at
    // least (980 - 20) * 8 / 12 = 640, so stacking happens only in the narrow page.
    auto *layout = new BreakpointLayout([](int width) {
        return width >= BodyLayout::rowFrom ? BreakpointArrangement{3, 16, 0, false} : BreakpointArrangement{1, 0, 12, false};
    }, block);
    layout->addWidget(statMiniCard(QStringLiteral("checklist_rounded"), QStringLiteral("TOTAL LESSONS"),
                                   DashboardRules::lessonsValue(data.totalLessons)));
    layout->addWidget(statMiniCard(QStringLiteral("check_box_outlined"), QStringLiteral("ACTIVE COURSES"),
                                   DashboardRules::coursesValue(data.enrolledCourses)));
    layout->addWidget(statMiniCard(QStringLiteral("emoji_events_outlined"), QStringLiteral("COMPLETED"),
                                   DashboardRules::lecturesValue(data.completedLessons)));
    return block;
}

QWidget *StudentDashboardScreen::statMiniCard(const QString &icon, const QString &caption, const QString &value)
{
    auto *tile = new ClickPanel(PanelLook{Qt::white, QColor(0xE2E8F0), 16}, QMargins(16, 14, 16, 14));
    tile->setObjectName(QStringLiteral("statCard"));
    tile->setAccessibleName(caption + QStringLiteral(": ") + value);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(iconTile(icon, 40, 20, tileBlue, accent, 12));
    row->addSpacing(14);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(9.5, QFont::Bold), 0.5), grey, true};
    look.value = {Fonts::inter(14, QFont::Black), darkSlate, true};
    auto *lines = new CaptionedFigure(caption, value, look);
    lines->valueLabel()->setObjectName(QStringLiteral("statValue"));
    row->addWidget(lines, 1);
    row->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 18, lightGrey));
    tile->column()->addLayout(row);
    connect(tile, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::courses); });
    return tile;
}

QWidget *StudentDashboardScreen::buildLearningActivityCard(const StudentDashboardData &data)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardActivity"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleRow(elidedLabel(QStringLiteral("Learning Activity"), Fonts::inter(12.5, QFont::Black), darkSlate),
                               badgeLabel(QStringLiteral("Last 8 Months"), Fonts::inter(9.5, QFont::Bold), grey,
                                          badgeFill, 8, 3, 8)));
    column->addStretch(1);
    column->addWidget(new ActivityLegend(LegendLook{7, 4, 10, 6, Fonts::inter(9.5, QFont::DemiBold), grey}));
    column->addStretch(1);
    column->addWidget(new ActivityKindsChart(data));
    return card(content, 18, 235);
}

QWidget *StudentDashboardScreen::buildMyProgressCard(const StudentDashboardData &data)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardProgress"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleRow(plainLabel(QStringLiteral("My Progress"), Fonts::inter(12.5, QFont::Black), darkSlate),
                               threeDots()));
    column->addStretch(1);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The two colours are those of the Not Started and Completed dots in the list beside it. The
    // fraction comes from completedPercent alone; the number in the middle is the count of
    // lessons, not a percentage.
    auto *ring = new ProgressRing(100, RingLook{9, QColor(0xFBBF24), accent, false});
    ring->setObjectName(QStringLiteral("progressRing"));
    ring->setFraction(DashboardRules::completedFraction(data.completedPercent));
    ring->setFigure(QString::number(data.totalLessons), QStringLiteral("Lessons"));
    ring->numberLabel()->setFont(Fonts::inter(20, QFont::Black));
    ring->captionLabel()->setFont(Fonts::spaced(Fonts::inter(8.5, QFont::ExtraBold), 0.5));
    row->addWidget(ring);
    row->addSpacing(18);

    // _progressStatRow: a dot and the label, the figure below it.
    auto *entries = new QVBoxLayout;
    entries->setSpacing(10);
    // One entry for each line of the list. The percentages are shown as they come; nothing here
    // makes them add up to 100.
    const struct
    {
        const char *label;
        QColor dot;
        int percent;
    } stats[] = {{"Completed", accent, data.completedPercent},
                 {"In Progress", QColor(0xF472B6), data.inProgressPercent},
                 {"Not Started", QColor(0xFBBF24), data.notStartedPercent}};
    entries->addStretch(1);
    for (const auto &stat : stats) {
        CaptionedFigure::Style look;
        look.caption = {Fonts::inter(10.5, QFont::DemiBold), grey, true};
        look.value = {Fonts::inter(12, QFont::Black), darkSlate};
        // The figure leaves its two labels for this method to place, because the grid below
        // becomes its layout and a widget can have only one.
        look.arrangement = CaptionedFigure::Arrangement::byCaller;
        auto *figure = new CaptionedFigure(QLatin1String(stat.label), QString::number(stat.percent) + QLatin1Char('%'), look);
        figure->valueLabel()->setObjectName(QStringLiteral("progressFigure"));
        auto *entry = new QGridLayout(figure);
        entry->setContentsMargins(0, 0, 0, 0);
        entry->setHorizontalSpacing(6);
        entry->setVerticalSpacing(0);
        entry->addWidget(roundDot(6, stat.dot), 0, 0, Qt::AlignVCenter);
        entry->addWidget(figure->captionLabel(), 0, 1);
        entry->addWidget(figure->valueLabel(), 1, 1);
        entry->setColumnStretch(1, 1);
        entries->addWidget(figure);
    }
    entries->addStretch(1);
    row->addLayout(entries, 1);
    column->addLayout(row);
    return card(content, 18, 235);
}

// The calendar only reports clicks. Each signal changes the month or day held by the screen, and
// showCalendar() then sends the result back.
QWidget *StudentDashboardScreen::buildCalendarCard()
{
    auto *calendar = new MonthCalendar;
    calendar->setObjectName(QStringLiteral("dashboardCalendar"));
    calendar_ = calendar;
    connect(calendar, &MonthCalendar::previousMonth, this, &StudentDashboardScreen::prevMonth);
    connect(calendar, &MonthCalendar::nextMonth, this, &StudentDashboardScreen::nextMonth);
    connect(calendar, &MonthCalendar::daySelected, this, &StudentDashboardScreen::selectDay);
    // Fills the new calendar from the kept fields, so a page built again opens on the month the
    // user had turned to.
    showCalendar();
    return card(calendar, 18);
}

void StudentDashboardScreen::showCalendar()
{
    // The current date is read anew on each call and passed apart from the selection. An empty
    // selectedDay_ means that no day is chosen.
    if (calendar_)
        calendar_->showMonth(calendarYear_, calendarMonth_, selectedDay_, Clock::today(), monthNames_);
}

// Going back from January also changes the year: month 1 of 2025 becomes month 12 of 2024.
// calendarMonth_ stays within 1 to 12.
void StudentDashboardScreen::prevMonth()
{
    if (calendarMonth_ == 1) {
        calendarMonth_ = 12;
        --calendarYear_;
    } else {
        --calendarMonth_;
    }
    // selectedDay_ is only a day number. Left in place it would mark the same number in another
    // month, and 31 doesn't exist in all of them.
    selectedDay_.reset();
    showCalendar();
}

// The mirror of prevMonth(): month 12 of 2024 is followed by month 1 of 2025. Turning forward and
// back again doesn't restore a cleared selection.
void StudentDashboardScreen::nextMonth()
{
    if (calendarMonth_ == 12) {
        calendarMonth_ = 1;
        ++calendarYear_;
    } else {
        ++calendarMonth_;
    }
    selectedDay_.reset();
    showCalendar();
}

void StudentDashboardScreen::selectDay(int day)
{
    selectedDay_ = day;
    showCalendar();
}

namespace {

// The shades of one quick action: strong colours the icon and the chevron, tint fills the row,
// border outlines it and tile lies behind the icon. The table below fills them by position, so a
// changed order would still compile.
struct ColorFamily
{
    QColor strong;
    QColor tint;
    QColor border;
    QColor tile;
};

} // namespace

QWidget *StudentDashboardScreen::buildQuickActionsCard(const StudentDashboardData &data)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardQuickActions"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleRow(plainLabel(QStringLiteral("Quick Actions"), Fonts::inter(12.5, QFont::Black), darkSlate),
                               badgeLabel(QStringLiteral("TOP 3 TOOLS"), Fonts::spaced(Fonts::inter(8.5, QFont::ExtraBold), 0.5),
                                          grey, badgeFill, 7, 3, 8)));
    column->addSpacing(14);

    // Drives the loop below. Only the first subtitle depends on the reply, through the count of
    // new tests, so the field is a QString. The badge above says 3 in fixed text and has to follow
    // if a row is added or removed.
    const struct
    {
        const char *title;
        QString subtitle;
        const char *icon;
        ColorFamily family;
        int tab;
    } actions[] = {
        {"Test", DashboardRules::newTestsLine(data.studentNewTestsCount), "military_tech_outlined",
         {QColor(0x059669), QColor(0xECFDF5), QColor(0xA7F3D0), QColor(0xD1FAE5)}, StudentTab::tests},
        {"Message", QStringLiteral("Ask doubts & chat with instructors"), "chat_bubble_outline_rounded",
         {QColor(0x2563EB), QColor(0xEFF6FF), QColor(0xBFDBFE), QColor(0xDBEAFE)}, StudentTab::doubts},
        {"Setting", QStringLiteral("Profile info, password & preferences"), "settings_outlined",
         {QColor(0x9333EA), QColor(0xFAF5FF), QColor(0xE9D5FF), QColor(0xF3E8FF)}, StudentTab::settings},
    };
    // _quickActionTile: an icon tile, the title over the subtitle, a chevron.
    bool first = true;
    for (const auto &action : actions) {
        // The column's own spacing is 0, so the gap of 10 is added by hand between tiles, with
        // none before the first.
        if (!first)
            column->addSpacing(10);
        first = false;
        auto *tile = new ClickPanel(PanelLook{action.family.tint, action.family.border, 16}, QMargins(13, 11, 13, 11));
        tile->setObjectName(QStringLiteral("quickAction"));
        tile->setAccessibleName(QLatin1String(action.title));
        tile->setAccessibleDescription(action.subtitle);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(iconTile(QLatin1String(action.icon), 36, 20, action.family.tile, action.family.strong, 10));
        row->addSpacing(12);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(1);
        lines->addWidget(plainLabel(QLatin1String(action.title), Fonts::inter(12, QFont::ExtraBold), darkSlate));
        QLabel *subtitle = elidedLabel(action.subtitle, Fonts::inter(10.5, QFont::Medium), grey);
        subtitle->setObjectName(QStringLiteral("quickActionSubtitle"));
        lines->addWidget(subtitle);
        row->addLayout(lines, 1);
        row->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 18, action.family.strong));
        tile->column()->addLayout(row);
        // A copy for the click handler: actions is a local array and is gone by the time the user
        // clicks, so the lambda mustn't refer to it.
        const int tab = action.tab;
        connect(tile, &QAbstractButton::clicked, this, [this, tab] { StudentNav::to(this, tab); });
        column->addWidget(tile);
    }
    return card(content, 18);
}
