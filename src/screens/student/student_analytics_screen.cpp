/*
 * Shows a student's learning figures as one scrolling page. The constructor sets up an AsyncView
 * that calls the dashboard service and hands the reply to buildPage, which stacks the header, the
 * metric cards, the activity and progress cards, the course list and the habit cards. The figures
 * all come from that one reply and the screen keeps no copy of it, so the build methods depend on
 * their argument and not on each other. Worded lines and the ring's fraction come from
 * DashboardRules; clicks lead away through StudentNav, or through openCourse for a course.
 */
#include "screens/student/student_analytics_screen.h"

#include "screens/student/activity_amount_chart.h"
#include "screens/student/course_progress_list.h"
#include "screens/student/proportion_bar.h"
#include "screens/student/student_dashboard_rules.h"
#include "screens/student/student_shell.h"
#include "theme/fonts.h"
#include "widgets/activity_legend.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/progress_ring.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor frameBlue(0x1754F7);
const QColor nearBlack(0x0F172A);
const QColor darkSlate(0x1E293B);
const QColor slate(0x475569);
const QColor grey(0x64748B);
const QColor lightBorder(0xE2E8F0);
const QColor pink(0xF472B6);
const QColor amber(0xFBBF24);
const QColor track(0xF1F5F9);
const QColor paleBlue(0xEFF6FF);
const QColor paleBlueBorder(0xDBEAFE);

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    // A plain frame paints no background of its own; with auto fill on, the Window colour set
    // below becomes the line.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, lightBorder);
    line->setPalette(palette);
    return line;
}

QVBoxLayout *bareColumn(QWidget *owner)
{
    // The layout is installed on the owner, which then deletes it. An owner that already has a
    // layout must not be passed, since Qt keeps one per widget.
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

StudentAnalyticsScreen::StudentAnalyticsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StudentAnalyticsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first function fetches the reply, the second turns it into the page. The view has the
    // screen as its parent, so it goes when the screen goes and does not outlive the captured
    // pointer.
    view_ = new AsyncView<StudentDashboardData>(
        [] { return StudentApi::dashboard(); },
        [this](const StudentDashboardData &data, const auto &) { return buildPage(data); },
        this);
    layout->addWidget(view_);
}

QWidget *StudentAnalyticsScreen::buildPage(const StudentDashboardData &data)
{
    auto *page = new PageColumn;
    QVBoxLayout *column = page->column();
    column->addWidget(buildHeader());
    // The gaps are separate items in the column, so moving a block means moving the spacing beside
    // it as well.
    column->addSpacing(20);
    column->addWidget(buildMetricCards(data));
    column->addSpacing(24);

    auto *activity = new QWidget;
    activity->setObjectName(QStringLiteral("analyticsActivityBlock"));
    auto *activityLayout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(960, 2, 20, 20), activity);
    activityLayout->addWidget(buildLearningActivityCard(data), 7);
    activityLayout->addWidget(buildMyProgressCard(data), 5);
    column->addWidget(activity);
    column->addSpacing(28);
    column->addWidget(buildCourseWiseProgressSection(data));
    column->addSpacing(28);
    column->addWidget(buildStudyHabitsRow(data));
    column->addSpacing(36);
    // Takes up spare height in a tall window, so the blocks keep to the top instead of spreading
    // out.
    column->addStretch(1);

    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("analyticsScroll"));
    return scroll;
}

QWidget *StudentAnalyticsScreen::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto *titleBlock = new QWidget;
    QVBoxLayout *titles = bareColumn(titleBlock);
    auto *crumbs = new QHBoxLayout;
    crumbs->setSpacing(0);
    crumbs->addWidget(iconLabel(QStringLiteral("grid_view_rounded"), 13, grey));
    crumbs->addSpacing(5);
    crumbs->addWidget(plainLabel(QStringLiteral("Dashboard"), Fonts::inter(11.5, QFont::DemiBold), grey));
    crumbs->addSpacing(6);
    crumbs->addWidget(plainLabel(QStringLiteral("/"), Fonts::inter(11.5), QColor(0x94A3B8)));
    crumbs->addSpacing(6);
    // The last crumb takes the spare width and is shortened when there is too little, so a narrow
    // window squeezes this text rather than the pill at the right.
    crumbs->addWidget(elidedLabel(QStringLiteral("Analytics & Progress"), Fonts::inter(11.5, QFont::Bold), darkSlate), 1);
    titles->addLayout(crumbs);
    titles->addSpacing(6);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto *tile = new Panel(PanelLook{paleBlue, paleBlueBorder, 9});
    tile->setFixedSize(32, 32);
    tile->column()->addWidget(iconLabel(QStringLiteral("bar_chart_rounded"), 18, frameBlue), 0, Qt::AlignCenter);
    titleRow->addWidget(tile);
    ElidedLabel *title = elidedLabel(QStringLiteral("Analytics & Progress"), Fonts::inter(22, QFont::Black), nearBlack);
    title->setObjectName(QStringLiteral("analyticsTitle"));
    titleRow->addWidget(title, 1);
    titles->addLayout(titleRow);
    row->addWidget(titleBlock, 1);

    auto *live = new Panel(PanelLook{Qt::white, lightBorder, 16}, QMargins(11, 6, 12, 6));
    // The fixed policy keeps the pill at its content's size while the title block, with stretch 1,
    // takes the rest of the row.
    live->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *liveRow = new QHBoxLayout;
    liveRow->setSpacing(5);
    liveRow->addWidget(iconLabel(QStringLiteral("bolt_rounded"), 14, QColor(0x16A34A)));
    liveRow->addWidget(plainLabel(QStringLiteral("Live Analytics"), Fonts::inter(11, QFont::Bold), slate));
    live->column()->addLayout(liveRow);
    row->addWidget(live, 0, Qt::AlignVCenter);
    return header;
}

namespace {

// _buildStatCard: the title and icon tile, the value and its unit on one
// baseline, the caption.
QWidget *statCard(const QString &icon, const QColor &tileColor, const QColor &iconColor, const QString &caption,
                  const QColor &captionColor, const QString &title, const QString &unit, const QString &value)
{
    auto *card = new Panel(PanelLook{Qt::white, lightBorder, 18}, QMargins(17, 17, 17, 17));
    card->setObjectName(QStringLiteral("metricCard"));
    card->setAccessibleName(title);
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(11.5, QFont::Bold), grey, true};
    look.value = {Fonts::inter(24, QFont::Black), nearBlack};
    // With the arrangement left to the caller, the layout for the figure's labels is made here,
    // which lets the icon tile share the title's line.
    look.arrangement = CaptionedFigure::Arrangement::byCaller;
    auto *figure = new CaptionedFigure(title, value, look);
    // The second text joins value and unit: "72%" with "Overall" gives "72% Overall". An empty
    // unit gives the value alone, with no trailing space.
    figure->setValue(value, unit.isEmpty() ? value : value + QLatin1Char(' ') + unit);
    auto *lines = new QVBoxLayout(figure);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(figure->captionLabel(), 1);
    top->addWidget(iconTile(icon, 32, 16, tileColor, iconColor, 10));
    lines->addLayout(top);
    lines->addSpacing(8);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(6);
    figure->valueLabel()->setObjectName(QStringLiteral("metricValue"));
    figures->addWidget(figure->valueLabel(), 0, Qt::AlignBaseline);
    figures->addWidget(plainLabel(unit, Fonts::inter(11.5, QFont::DemiBold), grey), 0, Qt::AlignBaseline);
    // Keeps the value and unit together at the left instead of letting them share the card's
    // width.
    figures->addStretch(1);
    lines->addLayout(figures);
    card->column()->addWidget(figure);
    card->column()->addSpacing(4);
    // The caption can run to several lines, so a long growth text makes the card taller rather
    // than wider.
    QLabel *captionLabel = wrappedLabel(caption, Fonts::inter(11, QFont::DemiBold), captionColor);
    captionLabel->setObjectName(QStringLiteral("metricCaption"));
    card->column()->addWidget(captionLabel);
    return card;
}

} // namespace

QWidget *StudentAnalyticsScreen::buildMetricCards(const StudentDashboardData &data)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("analyticsMetrics"));
    // One column below 600 pixels, two from 600 to 999 and four from 1000, so the four cards form
    // four rows, two rows or one. At exactly 600 there are two columns.
    auto *layout = new BreakpointLayout([](int width) {
        if (width < 600)
            return BreakpointArrangement{1, 0, 12, true};
        return BreakpointArrangement{width < 1000 ? 2 : 4, 14, 14, false};
    }, block);
    layout->addWidget(statCard(QStringLiteral("military_tech_rounded"), QColor(0xFEF3C7), QColor(0xD97706),
                               DashboardRules::growthLine(data.growthPercent), QColor(0x16A34A),
                               QStringLiteral("Reward Points"), QStringLiteral("Points"), QString::number(data.totalPoints)));
    // The headline uses overallProgressPercent and the caption the lesson counts, for instance
    // "45%" over "18 of 40 lessons done". The percentage is taken as delivered, not worked out
    // here from the counts.
    layout->addWidget(statCard(QStringLiteral("trending_up_rounded"), QColor(0xDBEAFE), QColor(0x2563EB),
                               QString::number(data.completedLessons) + QStringLiteral(" of ")
                                   + QString::number(data.totalLessons) + QStringLiteral(" lessons done"),
                               QColor(0x2563EB), QStringLiteral("Course Completion"), QStringLiteral("Overall"),
                               QString::number(data.overallProgressPercent) + QLatin1Char('%')));
    // The headline reads enrolledCourses from the reply, while the course section further down
    // counts the courses list itself.
    layout->addWidget(statCard(QStringLiteral("menu_book_rounded"), QColor(0xD1FAE5), QColor(0x059669),
                               QString::number(data.remainingLessons) + QStringLiteral(" lessons remaining"), grey,
                               QStringLiteral("Active Courses"), QStringLiteral("Enrolled"),
                               QString::number(data.enrolledCourses)));
    layout->addWidget(statCard(QStringLiteral("assignment_outlined"), QColor(0xEDE9FE), QColor(0x7C3AED),
                               QStringLiteral("Ready to attempt"), QColor(0x7C3AED), QStringLiteral("Assigned Tests"),
                               QStringLiteral("Open"), QString::number(data.studentNewTestsCount)));
    return block;
}

QWidget *StudentAnalyticsScreen::buildLearningActivityCard(const StudentDashboardData &data)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("analyticsActivity"));
    QVBoxLayout *column = bareColumn(content);
    auto *top = new QHBoxLayout;
    top->addWidget(elidedLabel(QStringLiteral("Learning Activity"), Fonts::inter(14, QFont::ExtraBold), nearBlack), 1);
    // This text is fixed and does not follow the data, so charting another span means changing it
    // here too.
    top->addWidget(badgeLabel(QStringLiteral("Last 8 Months"), Fonts::inter(10, QFont::Bold), grey, track, 9, 3, 10));
    column->addLayout(top);
    column->addSpacing(12);
    column->addWidget(new ActivityLegend(LegendLook{8, 6, 14, 6, Fonts::inter(11, QFont::DemiBold), grey}));
    column->addSpacing(24);
    column->addWidget(new ActivityAmountChart(data));
    column->addSpacing(16);
    column->addWidget(divider());
    column->addSpacing(12);
    auto *note = new QHBoxLayout;
    note->setSpacing(6);
    // Aligned to the top, so the icon stays beside the first line when the footnote wraps.
    note->addWidget(iconLabel(QStringLiteral("info_outlined"), 14, QColor(0x94A3B8)), 0, Qt::AlignTop);
    QLabel *footnote = wrappedLabel(displayText(DashboardRules::activityFootnote(data.months, data.totalLessons)),
                                    Fonts::inter(11), grey);
    footnote->setObjectName(QStringLiteral("activityFootnote"));
    note->addWidget(footnote, 1);
    column->addLayout(note);
    return new CardContainer(content, 20);
}

QWidget *StudentAnalyticsScreen::buildMyProgressCard(const StudentDashboardData &data)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("analyticsProgress"));
    QVBoxLayout *column = bareColumn(content);

    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(QStringLiteral("My Progress"), Fonts::inter(14, QFont::ExtraBold), nearBlack), 1);
    auto *link = new ClickPanel(PanelLook{Qt::transparent, QColor(), 6}, QMargins(3, 2, 3, 2));
    link->setObjectName(QStringLiteral("viewCourses"));
    link->setAccessibleName(QStringLiteral("View Courses"));
    link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    link->column()->addWidget(plainLabel(QStringLiteral("View Courses"), Fonts::inter(11, QFont::Bold), frameBlue));
    // This link changes the tab through StudentNav, whereas openCourse pushes a page on the
    // navigation stack.
    connect(link, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::courses); });
    top->addWidget(link);
    column->addLayout(top);
    column->addSpacing(20);

    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    auto *ring = new ProgressRing(110, RingLook{10, track, frameBlue, false});
    ring->setObjectName(QStringLiteral("analyticsRing"));
    // The arc shows the share completed, but the number in its middle is the total of lessons:
    // with 18 of 40 done it reads 40, not 18.
    ring->setFraction(DashboardRules::analyticsCompletedFraction(data.completedPercent));
    ring->setFigure(QString::number(data.totalLessons), QStringLiteral("Lessons"));
    ring->numberLabel()->setFont(Fonts::inter(22, QFont::Black));
    ring->captionLabel()->setFont(Fonts::spaced(Fonts::inter(8.5, QFont::ExtraBold), 0.5));
    row->addWidget(ring);

    // _buildProgressRow: the dot and label at the left, the value at the right.
    auto *rows = new QVBoxLayout;
    rows->setSpacing(10);
    // This stretch and the one after the loop share the spare height equally, so the three lines
    // stand centred beside the ring.
    rows->addStretch(1);
    // The three lines differ in label, colour and value alone, so they are kept as a table and
    // built by one loop. With 18 lessons done at 45 percent the first value reads "18 (45%)"; the
    // middle one shows a percentage without a count.
    const struct
    {
        const char *label;
        QColor dot;
        QString value;
    } entries[] = {
        {"Completed", frameBlue,
         QString::number(data.completedLessons) + QStringLiteral(" (") + QString::number(data.completedPercent) + QStringLiteral("%)")},
        {"In Progress", pink, QString::number(data.inProgressPercent) + QLatin1Char('%')},
        {"Not Started", amber,
         QString::number(data.remainingLessons) + QStringLiteral(" (") + QString::number(data.notStartedPercent) + QStringLiteral("%)")},
    };
    for (const auto &entry : entries) {
        CaptionedFigure::Style look;
        look.caption = {Fonts::inter(11.5, QFont::DemiBold), slate, true};
        look.value = {Fonts::inter(11.5, QFont::ExtraBold), nearBlack};
        look.arrangement = CaptionedFigure::Arrangement::byCaller;
        auto *figure = new CaptionedFigure(QLatin1String(entry.label), entry.value, look);
        figure->valueLabel()->setObjectName(QStringLiteral("progressValue"));
        auto *line = new QHBoxLayout(figure);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(roundDot(8, entry.dot));
        // The label takes the spare width, which lines the values up at the right edge.
        line->addWidget(figure->captionLabel(), 1);
        line->addWidget(figure->valueLabel());
        rows->addWidget(figure);
    }
    rows->addStretch(1);
    row->addLayout(rows, 1);
    column->addLayout(row);
    column->addSpacing(20);
    column->addWidget(divider());
    column->addSpacing(14);
    // No track colour is passed, so the parts share the full width by their sum: 45, 20 and 35
    // take that many hundredths, and rounded values that add up to 99 still fill the bar. With all
    // three at 0 it stays blank.
    auto *split = new ProportionBar({{double(data.completedPercent), frameBlue},
                                     {double(data.inProgressPercent), pink},
                                     {double(data.notStartedPercent), QColor(0xFDE68A)}},
                                    8, 6);
    split->setObjectName(QStringLiteral("progressSplit"));
    column->addWidget(split);
    return new CardContainer(content, 22);
}

QWidget *StudentAnalyticsScreen::buildCourseWiseProgressSection(const StudentDashboardData &data)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("courseWiseSection"));
    QVBoxLayout *column = bareColumn(section);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(roundDot(8, frameBlue));
    header->addWidget(elidedLabel(QStringLiteral("COURSE-WISE LEARNING ANALYTICS"),
                                  Fonts::spaced(Fonts::inter(13, QFont::ExtraBold), 0.8), nearBlack), 1);
    // The count is the length of the same list that fills the section below.
    QLabel *count = plainLabel(DashboardRules::activeCoursesLine(int(data.courses.size())),
                               Fonts::inter(11.5, QFont::Bold), grey);
    count->setObjectName(QStringLiteral("courseCount"));
    header->addWidget(count);
    column->addLayout(header);
    column->addSpacing(14);

    // Without courses the heading stays, with its count, and this panel takes the list's place;
    // returning here means that no list and no connection is made.
    if (data.courses.isEmpty()) {
        auto *empty = new Panel(PanelLook{Qt::white, lightBorder, 16}, QMargins(28, 28, 28, 28));
        empty->setObjectName(QStringLiteral("noCourses"));
        empty->column()->addWidget(iconLabel(QStringLiteral("school_outlined"), 36, QColor(0x94A3B8)), 0, Qt::AlignHCenter);
        empty->column()->addSpacing(10);
        QLabel *title = plainLabel(QStringLiteral("No Courses Enrolled Yet"), Fonts::inter(14, QFont::ExtraBold), nearBlack);
        // The label can be wider than its text, so the text is centred inside it; the icon above
        // is centred as a widget instead.
        title->setAlignment(Qt::AlignHCenter);
        empty->column()->addWidget(title);
        empty->column()->addSpacing(4);
        QLabel *text = wrappedLabel(
            QStringLiteral("Explore our courses catalog to start tracking your personalized learning progress."),
            Fonts::inter(11.5), grey);
        text->setAlignment(Qt::AlignHCenter);
        empty->column()->addWidget(text);
        column->addWidget(empty);
        return section;
    }

    auto *list = new CourseProgressList(data.courses);
    list->setObjectName(QStringLiteral("courseProgressList"));
    list->setAccessibleName(QStringLiteral("Course-wise Learning Analytics"));
    // The list reports the chosen course by signal, and where it leads is settled in openCourse.
    connect(list, &CourseProgressList::courseChosen, this, &StudentAnalyticsScreen::openCourse);
    column->addWidget(list);
    return section;
}

// The stack is looked up at the time of the call, so the screen keeps no pointer to it. When none
// is found the call does nothing.
void StudentAnalyticsScreen::openCourse(const Course &course)
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(StudentPages::coursePlayer(course));
}

QWidget *StudentAnalyticsScreen::buildStudyHabitsRow(const StudentDashboardData &data)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("studyHabits"));
    // From 768 pixels the cards stand three to a row, 16 apart; at 767 and below they form one
    // column with 12 between them.
    auto *layout = new BreakpointLayout([](int width) {
        return width >= 768 ? BreakpointArrangement{3, 16, 0, false} : BreakpointArrangement{1, 0, 12, true};
    }, block);
    // _buildHabitHighlightCard: the emoji and badge, the title, the description.
    for (const DashboardRules::HabitCard &habit : DashboardRules::habitCards(data)) {
        const PanelLook look{Qt::white, lightBorder, 16};
        const QMargins padding(17, 17, 17, 17);
        // The two panel types are both widgets, but column() is not part of QWidget, so the card
        // and its column are kept separately here and the rest of the loop treats both kinds
        // alike.
        QWidget *card = nullptr;
        QVBoxLayout *column = nullptr;
        // A card that opens the tests is a button and can be clicked; the others are plain panels
        // without a click handler.
        if (habit.opensTests) {
            auto *clickable = new ClickPanel(look, padding);
            clickable->setAccessibleName(habit.title);
            connect(clickable, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::tests); });
            card = clickable;
            column = clickable->column();
        } else {
            auto *panel = new Panel(look, padding);
            panel->setAccessibleName(habit.title);
            card = panel;
            column = panel->column();
        }
        card->setObjectName(QStringLiteral("habitCard"));
        auto *top = new QHBoxLayout;
        // This sets the size; the families given below replace the face and are tried in order, so
        // where the emoji face is not installed the next one is used.
        QFont emojiFace = Fonts::inter(22);
        // A colour face first, so "⚡" is drawn as a picture like the others.
        emojiFace.setFamilies({QStringLiteral("Noto Color Emoji"), QString::fromLatin1(Fonts::interFamily)});
        top->addWidget(plainLabel(habit.emoji, emojiFace, nearBlack));
        top->addStretch(1);
        // The badge's text and both its colours come from the rule, so this loop needs no case for
        // a particular habit.
        QLabel *badge = badgeLabel(habit.badge, Fonts::inter(10, QFont::ExtraBold), habit.badgeText, habit.badgeFill, 8, 3, 10);
        badge->setObjectName(QStringLiteral("habitBadge"));
        top->addWidget(badge, 0, Qt::AlignVCenter);
        column->addLayout(top);
        column->addSpacing(10);
        QLabel *title = wrappedLabel(habit.title, Fonts::inter(13.5, QFont::ExtraBold), nearBlack);
        title->setObjectName(QStringLiteral("habitTitle"));
        column->addWidget(title);
        column->addSpacing(4);
        QLabel *description = wrappedLabel(habit.description, Fonts::inter(11), grey);
        description->setObjectName(QStringLiteral("habitDescription"));
        column->addWidget(description);
        // Cards side by side can differ in text length; the stretch takes the extra height at the
        // bottom, so the texts keep to the top of each card.
        column->addStretch(1);
        layout->addWidget(card);
    }
    return block;
}
