/*
 * Loads one roadmap node through PublicApi::roadmap() and lays the reply out as a scrolling column
 * of breadcrumbs, hero, branches and courses. The constructor hands an AsyncView the callbacks for
 * fetching, building, waiting and failing. Those that build a view also set the shared title bar,
 * so title and body change together. Choosing a branch pushes another PublicRoadmapScreen for the
 * same medium, so going deeper in the roadmap means going deeper in the navigation stack. Choosing
 * a course leaves the roadmap through PublicViews::openCourse().
 */
#include "screens/public/public_roadmap_screen.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "screens/public/roadmap_branch_grid.h"
#include "screens/public/roadmap_course_list.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

// Colours the current breadcrumb. The hero's gradient starts from the same value, written out
// again in its style sheet.
const QColor darkBlue(0x0B1F5C);
// The type badge's style sheet repeats this colour in decimal: 0xFBBF24 is 251, 191, 36, used
// there with alpha 38 of 255, about 15%. Change both together.
const QColor amber(0xFBBF24);
const QColor tileBorder(0xE2E8F0);

// A heading on the left and a count on the right.
QWidget *sectionHeading(const QString &title, const QString &count)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 24, 0, 12);
    layout->setSpacing(12);
    // The stretch of 1 gives the title the spare width, which pushes the count to the right edge.
    layout->addWidget(label(title, Fonts::jakarta(17, QFont::ExtraBold), ink, true), 1);
    QLabel *shown = label(count, Fonts::inter(12.5, QFont::Bold), brandBlue);
    shown->setObjectName(QStringLiteral("sectionCount"));
    layout->addWidget(shown, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// The slugs and the name are moved into the members first, so the body has to read the members and
// not the emptied parameters. The title bar starts blank and gets its text from the view's
// callbacks.
PublicRoadmapScreen::PublicRoadmapScreen(QString mediumSlug, std::optional<QString> nodeSlug, std::optional<QString> nodeName,
                                         QWidget *parent)
    : QWidget(parent)
    , mediumSlug_(std::move(mediumSlug))
    , nodeSlug_(std::move(nodeSlug))
    , nodeName_(std::move(nodeName))
    , bar_(new PageTitleBar(QString()))
{
    setObjectName(QStringLiteral("PublicRoadmapScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, bar_, QColor(0xF1F5F9));
    // The fetch holds its own copies of the slugs instead of `this`, so running it needs nothing
    // from the screen. The build callback does use `this`, because it sets the title.
    view_ = new AsyncView<RoadmapPage>([medium = mediumSlug_, node = nodeSlug_] { return PublicApi::roadmap(medium, node); },
                                       [this](const RoadmapPage &data, const auto &) {
                                           bar_->setTitle(data.title());
                                           return buildPage(data);
                                       });
    // The waiting title is set here as well as on failure, so a reload does not keep a title left
    // by an earlier state.
    view_->setLoadingLook([this] {
        bar_->setTitle(waitingTitle());
        return InfoPages::spinnerPage();
    });
    // remove() drops the marker wherever it occurs, not just at the start: "Exception: No
    // connection" is shown as "No connection".
    view_->setFailureWords([](const std::exception_ptr &failure) {
        return errorText(failure).remove(QLatin1String("Exception: "));
    });
    view_->setFailureLook([this](const QString &message, const std::function<void()> &retry) {
        bar_->setTitle(waitingTitle());
        return buildFailure(message, retry);
    });
    page->addWidget(view_, 1);
}

// Falls back just when the name is absent. A name that is present but empty is returned as it is
// and leaves the bar blank.
QString PublicRoadmapScreen::waitingTitle() const
{
    return nodeName_.value_or(QStringLiteral("Academic Roadmap"));
}

// Builds the page afresh from one reply. A section whose list is empty is left out together with
// its heading, so a node with neither branches nor courses shows its hero and, if it has them, its
// breadcrumbs.
QWidget *PublicRoadmapScreen::buildPage(const RoadmapPage &data)
{
    // scrollColumn() fills this pointer in through its reference parameter. The sections go into
    // that column, while the scroll area around it is what gets returned.
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column);
    scroll->setObjectName(QStringLiteral("roadmapContent"));

    if (!data.breadcrumbs.isEmpty()) {
        column->addWidget(buildBreadcrumbs(data.breadcrumbs));
        column->addSpacing(14);
    }
    column->addWidget(buildHero(data));

    const QList<RoadmapBranch> &branches = data.branches;
    if (!branches.isEmpty()) {
        column->addWidget(sectionHeading(QStringLiteral("Academic Pathways & Branches"),
                                         QString::number(branches.size()) + QStringLiteral(" Branches")));
        column->addWidget(buildBranches(branches));
    }
    const QList<RoadmapCourse> &courses = data.courses;
    if (!courses.isEmpty()) {
        column->addWidget(sectionHeading(QStringLiteral("Available Specialized Courses"),
                                         QString::number(courses.size()) + QStringLiteral(" Available")));
        column->addWidget(buildCourses(courses));
    }
    // Takes up the spare height, so a short page stays at the top instead of spreading its
    // sections apart.
    column->addStretch(1);
    return scroll;
}

// Puts the trail on a single row inside its own horizontal scroll area, so a deep node scrolls
// sideways rather than wrapping or widening the page.
QWidget *PublicRoadmapScreen::buildBreadcrumbs(const QStringList &crumbs)
{
    auto *box = new Panel(PanelLook{Qt::white, tileBorder, 14}, QMargins(4, 2, 4, 2));
    box->setObjectName(QStringLiteral("breadcrumbs"));

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the row grow to the full width when the trail is short. When the row needs more than
    // that, its minimum size makes the area scroll.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *rowWidget = new QWidget;
    rowWidget->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(6);
    row->addWidget(iconLabel(QStringLiteral("home_rounded"), 18, slate));
    row->addWidget(label(QStringLiteral("Home"), Fonts::inter(13, QFont::DemiBold), slate));
    // A chevron goes before each crumb, since "Home" already stands at the front. The crumbs
    // "Science" and "Physics" give Home > Science > Physics, with Physics, the last one, darker
    // and heavier to mark the current node.
    for (qsizetype i = 0; i < crumbs.size(); ++i) {
        const bool last = i == crumbs.size() - 1;
        row->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 18, QColor(0x94A3B8)));
        QLabel *crumb = label(displayText(crumbs.at(i)), Fonts::inter(13, last ? QFont::ExtraBold : QFont::DemiBold),
                              last ? darkBlue : slate);
        crumb->setObjectName(QStringLiteral("breadcrumb"));
        row->addWidget(crumb);
    }
    row->addStretch(1);
    scroll->setWidget(rowWidget);
    // Measured after the row is filled, because the hint depends on the labels in it. Without a
    // fixed height the scroll area would take its own default height, which has nothing to do with
    // one line of text.
    scroll->setFixedHeight(rowWidget->sizeHint().height() + 2);
    box->column()->addWidget(scroll);
    return box;
}

// The gradient's rule is tied to the object name, so the labels and the badge inside the hero do
// not pick it up. Renaming the object means changing the selector too.
QWidget *PublicRoadmapScreen::buildHero(const RoadmapPage &data)
{
    auto *hero = new QFrame;
    hero->setObjectName(QStringLiteral("roadmapHero"));
    hero->setStyleSheet(QStringLiteral("#roadmapHero { border-radius: 24px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                       " stop:0 #0B1F5C, stop:1 #1D4ED8); }"));
    auto *column = new QVBoxLayout(hero);
    column->setContentsMargins(22, 22, 22, 24);
    column->setSpacing(12);

    auto *pills = new QHBoxLayout;
    pills->setSpacing(8);
    auto *badge = new QFrame;
    badge->setObjectName(QStringLiteral("typeBadge"));
    badge->setStyleSheet(QStringLiteral("#typeBadge { background: rgba(251, 191, 36, 38); border-radius: 12px; }"));
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 5, 12, 5);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(iconLabel(QStringLiteral("auto_awesome_rounded"), 14, amber));
    QLabel *typeText = label(displayText(data.nodeType.toUpper()), Fonts::inter(11, QFont::ExtraBold), amber);
    typeText->setObjectName(QStringLiteral("typeBadgeText"));
    badgeRow->addWidget(typeText);
    pills->addWidget(badge);

    // Turns an absent name into an empty one, so a single isEmpty() test covers both cases.
    const QString mediumName = data.mediumName.value_or(QString());
    QLabel *mediumPill = label(displayText(mediumName), Fonts::inter(11, QFont::Bold), Qt::white);
    mediumPill->setObjectName(QStringLiteral("mediumPill"));
    mediumPill->setStyleSheet(QStringLiteral("#mediumPill { background: rgba(255, 255, 255, 38); border-radius: 12px;"
                                             " padding: 5px 12px; }"));
    mediumPill->setVisible(!mediumName.isEmpty());
    pills->addWidget(mediumPill);
    pills->addStretch(1);
    column->addLayout(pills);

    QLabel *heading = label(displayText(data.title()), Fonts::jakarta(26, QFont::ExtraBold), Qt::white, true);
    heading->setObjectName(QStringLiteral("heroTitle"));
    column->addWidget(heading);
    const QString &description = data.nodeDescription;
    // An empty description is replaced by a general sentence, so the hero has text under its title
    // either way.
    QLabel *text = label(description.isEmpty() ? QStringLiteral("Explore comprehensive learning paths, subjects, and specialized "
                                                                "branches designed for academic excellence.")
                                               : displayText(description),
                         Fonts::inter(14, QFont::Normal), QColor(255, 255, 255, 204), true);
    text->setObjectName(QStringLiteral("heroDescription"));
    column->addWidget(text);
    return hero;
}

// The grid reports the chosen branch itself, so openBranch() has its slug and name at hand without
// looking it up in the reply.
QWidget *PublicRoadmapScreen::buildBranches(const QList<RoadmapBranch> &branches)
{
    auto *grid = new RoadmapBranchGrid(branches);
    grid->setObjectName(QStringLiteral("branchGrid"));
    grid->setAccessibleName(QStringLiteral("Academic Pathways & Branches"));
    connect(grid, &RoadmapBranchGrid::branchChosen, this, &PublicRoadmapScreen::openBranch);
    return grid;
}

QWidget *PublicRoadmapScreen::buildCourses(const QList<RoadmapCourse> &courses)
{
    auto *list = new RoadmapCourseList(courses);
    list->setObjectName(QStringLiteral("roadmapCourses"));
    list->setAccessibleName(QStringLiteral("Available Specialized Courses"));
    // openCourse() ignores an empty id, so a course that came without one does nothing when
    // chosen.
    connect(list, &RoadmapCourseList::courseChosen, this, [this](const QString &id) { PublicViews::openCourse(this, id); });
    return list;
}

// Builds the message and its button, centred between two equal stretches. The message has already
// been through the failure words set in the constructor.
QWidget *PublicRoadmapScreen::buildFailure(const QString &message, const std::function<void()> &retry)
{
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(1);
    QLabel *text = label(displayText(message), Fonts::inter(14, QFont::DemiBold),
                         QColor(0xDC2626), true);
    text->setObjectName(QStringLiteral("roadmapError"));
    text->setAlignment(Qt::AlignCenter);
    centre->addWidget(text);
    centre->addSpacing(14);
    auto *button = new QPushButton(QStringLiteral("Retry"));
    button->setObjectName(QStringLiteral("roadmapRetry"));
    button->setCursor(Qt::PointingHandCursor);
    // connect() stores a copy of `retry`, so the reference need not outlive this call. With `this`
    // as context the connection ends when the screen is destroyed.
    connect(button, &QPushButton::clicked, this, retry);
    centre->addWidget(button, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

// The new screen keeps the medium and takes the branch's slug as its node. The branch's name is
// passed along so that the bar can show it before the reply arrives.
void PublicRoadmapScreen::openBranch(const RoadmapBranch &branch)
{
    // Outside a navigation stack there is nowhere to push a page, so the choice is dropped.
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        return;
    stack->push(new PublicRoadmapScreen(mediumSlug_, branch.slug, branch.name));
}
