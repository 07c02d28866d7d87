/*
 * Builds the teacher dashboard as one scrolling page out of a single reply. The AsyncView fetches
 * the reply through its first lambda and hands the data to buildPage, which stacks the header over
 * four bands and passes the data to the build methods that show it. Two widgets are reached again
 * later: greeting_ and chip_ are stored while the page is built, and applyUser fills them at the
 * end of the build and whenever the auth controller reports a change. Clicks leave the page
 * through go, which switches the frame's destination, or through openCourseForm, which pushes a
 * screen on the navigation stack.
 */
#include "screens/teacher/teacher_dashboard_screen.h"

#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_dashboard_rules.h"
#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_recent_activity_table.h"
#include "screens/teacher/teacher_shell.h"
#include "services/teacher_api.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/clock.h"
#include "widgets/activity_legend.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/form_field.h"
#include "widgets/input_box.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace TeacherDashboardViews;
namespace Rules = TeacherDashboardRules;

namespace {

const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor border(0xE2E8F0);
const QColor blue(0x1754F7);
const QColor green(0x16A34A);
const QColor paleGreen(0xDCFCE7);
const QColor amber(0xD97706);
const QColor paleBlue(0xEFF4FF);
const QColor veryLight(0xF8FAFC);

constexpr int wideFrom = 980;
// The title and its actions, or three figures, share a row from this wide:
// narrower, the profile chip or a sum of money is cut.
constexpr int rowFrom = 720;

// The shared frame for the activity, quick-action and recent-activity cards. The payout card
// repeats the radius of 24 by hand, so a change here has to be made there too.
QWidget *card(QWidget *content, int padding)
{
    auto *shown = new CardContainer(content, padding);
    shown->setCornerRadius(24);
    return shown;
}

// Puts a fresh QVBoxLayout on the widget and returns the same widget, so calls can be nested. The
// widget must not have a layout yet, since Qt refuses to install a second one. Callers cast
// layout() back to QVBoxLayout with static_cast, which is only right while this function installs
// exactly that type.
QWidget *column(QWidget *parent, int spacing = 0)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return parent;
}

// A pill of text in the colour on its pale tint, with a dot when asked.
QWidget *pill(const QString &text, const QColor &color, const QColor &fill, bool dot = false)
{
    auto *shown = new Panel(PanelLook{fill, QColor(), 10}, QMargins(8, 3, 9, 3));
    shown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    if (dot)
        row->addWidget(roundDot(6, color), 0, Qt::AlignVCenter);
    QLabel *label = plainLabel(text, Fonts::inter(10, QFont::ExtraBold), color);
    label->setObjectName(QStringLiteral("pillText"));
    row->addWidget(label);
    shown->column()->addLayout(row);
    return shown;
}

// A clickable panel holding an optional icon, a label and an optional icon after it.
ClickPanel *button(const QString &text, const PanelLook &look, const QMargins &padding, const QColor &color,
                 const QString &leading, const QString &trailing, const QFont &font)
{
    // An empty icon name leaves that side out: Create Course has only a leading icon, Start
    // Teaching only a trailing one. The visible text sits in a child label, so the panel is given
    // the same text as its accessible name.
    auto *panel = new ClickPanel(look, padding);
    panel->setAccessibleName(text);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    if (!leading.isEmpty())
        row->addWidget(iconLabel(leading, 16, color));
    row->addWidget(plainLabel(text, font, color));
    if (!trailing.isEmpty())
        row->addWidget(iconLabel(trailing, 15, color));
    panel->column()->addLayout(row);
    return panel;
}

// The header's square icon buttons.
ClickPanel *squareButton(const QString &icon, const QString &name, bool dot)
{
    auto *panel = new ClickPanel(PanelLook{Qt::white, border, 10}, QMargins(8, 8, 8, 8));
    panel->setAccessibleName(name);
    panel->setToolTip(name);
    panel->setFixedSize(36, 36);
    panel->column()->addWidget(iconLabel(icon, 18, slate), 0, Qt::AlignCenter);
    if (dot) {
        QWidget *mark = roundDot(7, QColor(0xEF4444));
        // The dot is parented by hand and kept out of the layout, so it can overlap the icon. At x
        // 23 and 7 wide it ends at 30, which leaves 6 to the right edge, the same as its distance
        // from the top.
        mark->setParent(panel);
        mark->move(23, 6);
    }
    return panel;
}

QFont captionFont()
{
    return Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 0.5);
}

QLabel *caption(const QString &text, const QColor &color = grey)
{
    return plainLabel(text, captionFont(), color);
}

} // namespace

TeacherDashboardScreen::TeacherDashboardScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherDashboardScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view is a child of this screen and goes with it, which bounds the life of the captured
    // pointer. buildPage makes new widgets each time it is called, so it can run more than once.
    view_ = new AsyncView<TeacherDashboardData>(
        [] { return TeacherApi::dashboard(); },
        [this](const TeacherDashboardData &data, const auto &) { return buildPage(data); },
        this);
    layout->addWidget(view_);
    // The signal can arrive before the page has been built; the null checks in applyUser cover
    // that case. Passing this as the context ends the connection when the screen is destroyed.
    connect(&authController(), &AuthController::changed, this, &TeacherDashboardScreen::applyUser);
}

// Clicks that change the destination end here, with a TeacherTab value as the argument. The quick
// action marked -1 must not reach this method; its handler opens the course form instead.
void TeacherDashboardScreen::go(int tab)
{
    TeacherNav::to(this, tab);
}

// Unlike go, this pushes a new screen instead of switching the frame's destination. When no
// NavigationStack contains this widget, the click has no effect.
void TeacherDashboardScreen::openCourseForm()
{
    // The dashboard neither waits for the form nor reloads after it.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new TeacherCourseCreateScreen(std::nullopt));
}

// The order matters at both ends: the header comes first because PageColumn is given its title
// label, and applyUser comes last because buildTopHeader and buildHeroCard have set chip_ and
// greeting_ by then.
QWidget *TeacherDashboardScreen::buildPage(const TeacherDashboardData &data)
{
    QWidget *header = buildTopHeader();
    // The title is looked up by object name, so this string and the one set in buildTopHeader must
    // stay equal; if they differ, findChild returns null and PageColumn gets no label.
    auto *page = new PageColumn(header->findChild<QLabel *>(QStringLiteral("dashboardTitle")), 24);
    page->column()->addWidget(header);
    page->column()->addSpacing(20);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("dashboardBody"));
    // The arrangement differs only in its third value: a width of 979 gives 16 and a width of 980
    // gives 20.
    auto *bands = new BreakpointLayout(
        [](int width) { return BreakpointArrangement{1, 0, width >= wideFrom ? 20 : 16, false}; }, body);
    bands->addWidget(buildHeroAndPayoutRow(data));
    bands->addWidget(buildThreeStatCards(data));
    bands->addWidget(buildActivityAndQuickActionsRow(data));
    bands->addWidget(buildRecentActivitySection(data));
    page->column()->addWidget(body);
    page->column()->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    // The greeting and the chip were created with empty text. Without this call they would stay
    // blank until the next change of the signed-in user.
    applyUser();
    return scroll;
}

// Puts the title block and the actions into one responsive row, and stores chip_ for applyUser.
// The stored pointer is replaced with every build, and as a QPointer it turns null once its chip
// is deleted.
QWidget *TeacherDashboardScreen::buildTopHeader()
{
    auto *titleBlock = column(new QWidget, 3);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    QLabel *title = plainLabel(QStringLiteral("Teacher Dashboard"), Fonts::spaced(Fonts::inter(24, QFont::Black), -0.5), dark);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    titleRow->addWidget(title);
    titleRow->addWidget(pill(QStringLiteral("Session Active"), green, paleGreen, true), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    // This cast and the one for the date row are unchecked; they hold because column() has just
    // installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(titleBlock->layout())->addLayout(titleRow);
    auto *dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    dateRow->addWidget(iconLabel(QStringLiteral("calendar_today_outlined"), 13, lightGrey));
    // The date is read while the page is being built and is not updated afterwards, so it belongs
    // to the moment of the build.
    ElidedLabel *date = elidedLabel(Rules::dateLine(Clock::today()), Fonts::inter(11.5, QFont::Medium), lightGrey);
    date->setObjectName(QStringLiteral("dashboardDate"));
    dateRow->addWidget(date, 1);
    static_cast<QVBoxLayout *>(titleBlock->layout())->addLayout(dateRow);

    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    ClickPanel *create = button(QStringLiteral("Create Course"), PanelLook{blue, QColor(), 14}, QMargins(14, 9, 16, 9),
                              Qt::white, QStringLiteral("add_circle_outline_rounded"), QString(),
                              Fonts::inter(12, QFont::ExtraBold));
    create->setObjectName(QStringLiteral("dashboardCreateCourse"));
    connect(create, &QAbstractButton::clicked, this, &TeacherDashboardScreen::openCourseForm);
    row->addWidget(create, 0, Qt::AlignVCenter);
    ClickPanel *search = squareButton(QStringLiteral("search_rounded"), QStringLiteral("Search"), false);
    connect(search, &QAbstractButton::clicked, this, [this] { go(TeacherTab::courses); });
    row->addWidget(search, 0, Qt::AlignVCenter);
    ClickPanel *bell = squareButton(QStringLiteral("notifications_none_rounded"), QStringLiteral("Notifications"), true);
    connect(bell, &QAbstractButton::clicked, this, [this] { go(TeacherTab::messages); });
    row->addWidget(bell, 0, Qt::AlignVCenter);
    chip_ = new ProfileChip;
    chip_->setObjectName(QStringLiteral("dashboardProfile"));
    connect(chip_, &QAbstractButton::clicked, this, [this] { go(TeacherTab::settings); });
    row->addWidget(chip_, 0, Qt::AlignVCenter);

    // Below the break the two parts no longer share a row. The actions sit in a SidewaysScroll, so
    // in a window narrower than the buttons they scroll sideways rather than being cut or forcing
    // the page wider.
    auto *header = new ResponsiveRow(titleBlock, new SidewaysScroll(actions), rowFrom, 16, 14);
    header->setObjectName(QStringLiteral("dashboardHeader"));
    return header;
}

// Serves both the end of a build and a change of user. Either pointer is null before the first
// page exists or after its widget has been deleted, and that half is then skipped. The user is
// optional, and the Rules functions get the optional itself, so the texts for a signed-out state
// are decided there.
void TeacherDashboardScreen::applyUser()
{
    const std::optional<AppUser> &user = authController().user();
    if (greeting_)
        greeting_->setText(QStringLiteral("Hello, ") + ServiceText::isolated(Rules::firstName(user)) + QStringLiteral("!"));
    if (chip_)
        chip_->setUser(Rules::displayInitial(user), Rules::displayName(user));
}

// Fills the HeroCard in two places: the badge, greeting and blurb go into its text column beside
// the picture, the buttons into the outer column below both. The greeting stays empty here and
// gets its text from applyUser.
QWidget *TeacherDashboardScreen::buildHeroCard()
{
    auto *hero = new HeroCard;
    hero->setObjectName(QStringLiteral("dashboardHero"));
    auto *shadow = new QGraphicsDropShadowEffect(hero);
    QColor glow = blue;
    glow.setAlphaF(0.25);
    shadow->setColor(glow);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 10);
    hero->setGraphicsEffect(shadow);

    QVBoxLayout *text = hero->textColumn();
    auto *portal = new Panel(PanelLook{QColor(255, 255, 255, 46), QColor(255, 255, 255, 70), 10}, QMargins(9, 3, 10, 3));
    portal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    portal->column()->addWidget(plainLabel(QStringLiteral("✨ Academic Portal"), Fonts::inter(10, QFont::ExtraBold), Qt::white));
    text->addWidget(portal, 0, Qt::AlignLeft);
    text->addSpacing(12);
    greeting_ = elidedLabel(QString(), Fonts::inter(22, QFont::Black), Qt::white);
    greeting_->setObjectName(QStringLiteral("dashboardGreeting"));
    text->addWidget(greeting_);
    text->addSpacing(6);
    QLabel *blurb = wrappedLabel(QStringLiteral("Ready to inspire and guide your students today? You have active curriculum "
                                                "ready for instruction."),
                                Fonts::inter(11.5, QFont::Medium), QColor(0xDBEAFE));
    // Caps the blurb at three lines; with a line spacing of 14 that is 42 pixels. The metrics come
    // from the label itself, so its font has to be set before this line.
    blurb->setMaximumHeight(3 * blurb->fontMetrics().lineSpacing());
    text->addWidget(blurb);
    text->addStretch(1);

    // The stretch pushes the buttons to the foot of the card when it is taller than its contents,
    // and the 12 pixels remain as the least gap when it is not.
    hero->column()->addStretch(1);
    hero->column()->addSpacing(12);
    ClickPanel *start = button(QStringLiteral("Start Teaching"), PanelLook{Qt::white, QColor(), 12}, QMargins(14, 8, 14, 8),
                             blue, QString(), QStringLiteral("arrow_forward_rounded"), Fonts::inter(12, QFont::ExtraBold));
    connect(start, &QAbstractButton::clicked, this, [this] { go(TeacherTab::courses); });
    ClickPanel *students = button(QStringLiteral("My Students"), PanelLook{QColor(255, 255, 255, 36), QColor(255, 255, 255, 120), 12},
                                QMargins(14, 8, 14, 8), Qt::white, QStringLiteral("group_outlined"), QString(),
                                Fonts::inter(12, QFont::ExtraBold));
    connect(students, &QAbstractButton::clicked, this, [this] { go(TeacherTab::students); });
    auto *buttons = new WrapRow({start, students}, 10, 8);
    buttons->setObjectName(QStringLiteral("heroButtons"));
    hero->column()->addWidget(buttons);
    return hero;
}

// Stacks four blocks, the head, the pending figure, the split panel and the history button, with
// equal stretches between them. The card's height is fixed, so the stretches share whatever the
// blocks leave over.
QWidget *TeacherDashboardScreen::buildPayoutCard(const TeacherDashboardData &data)
{
    auto *content = column(new QWidget);
    content->setObjectName(QStringLiteral("dashboardPayout"));
    auto *layout = static_cast<QVBoxLayout *>(content->layout());

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(iconTile(QStringLiteral("account_balance_wallet_outlined"), 32, 18, paleGreen, green, 10));
    head->addWidget(elidedLabel(QStringLiteral("Instructor Payout"), Fonts::inter(13, QFont::Black), dark), 1);
    QWidget *share = pill(QString::number(Rules::share(data.teacherSharePercentage)) + QStringLiteral("% Share"), green, paleGreen);
    share->setObjectName(QStringLiteral("payoutShare"));
    head->addWidget(share);
    layout->addLayout(head);
    layout->addStretch(1);

    // The status pill stands between the caption and the amount; a reader
    // hears the two as one and meets the pill after them.
    CaptionedFigure::Style pendingLook;
    pendingLook.caption = {captionFont(), grey};
    pendingLook.value = {Fonts::inter(22, QFont::Black), dark};
    // With this arrangement the placing of the two labels is left to this method, so the layout
    // built on the figure below has to add both. The settled figure further down does not set it
    // and needs only a spacing.
    pendingLook.arrangement = CaptionedFigure::Arrangement::byCaller;
    pendingLook.upperCaseCaption = true;
    auto *pending = new CaptionedFigure(QStringLiteral("Pending Payout"), Rules::money(data.pendingPayout), pendingLook);
    pending->setObjectName(QStringLiteral("payoutPendingFigure"));
    pending->valueLabel()->setObjectName(QStringLiteral("payoutPending"));
    auto *pendingColumn = new QVBoxLayout(pending);
    pendingColumn->setContentsMargins(0, 0, 0, 0);
    pendingColumn->setSpacing(0);
    auto *pendingHead = new QHBoxLayout;
    pendingHead->addWidget(pending->captionLabel());
    pendingHead->addStretch(1);
    const bool due = Rules::payoutDue(data.pendingPayout);
    QWidget *status = due ? pill(QStringLiteral("Due for Transfer"), amber, QColor(0xFEF3C7))
                          : pill(QStringLiteral("All Clear"), green, paleGreen);
    status->setObjectName(QStringLiteral("payoutStatus"));
    pendingHead->addWidget(status);
    pending->keepReachable(status);
    pendingColumn->addLayout(pendingHead);
    pendingColumn->addSpacing(2);
    pendingColumn->addWidget(pending->valueLabel());
    layout->addWidget(pending);
    layout->addStretch(1);

    auto *split = new Panel(PanelLook{veryLight, QColor(0xEEF2F6), 14}, QMargins(12, 8, 12, 8));
    auto *halves = new QHBoxLayout;
    halves->setSpacing(12);
    CaptionedFigure::Style settledLook;
    settledLook.caption = {captionFont(), grey};
    settledLook.value = {Fonts::inter(13, QFont::Black), green};
    settledLook.spacing = 2;
    settledLook.upperCaseCaption = true;
    auto *settled = new CaptionedFigure(QStringLiteral("Total Settled"), Rules::money(data.settledPayout), settledLook);
    settled->valueLabel()->setObjectName(QStringLiteral("payoutSettled"));
    halves->addWidget(settled, 1);
    auto *rule = new QFrame;
    rule->setFixedWidth(1);
    rule->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    halves->addWidget(rule);
    auto *accountColumn = new QVBoxLayout;
    accountColumn->setSpacing(2);
    accountColumn->addWidget(caption(QStringLiteral("PAYOUT ACCOUNT")));
    // The same string goes to the label and to the accessible name, so a reader still gets the
    // whole text when the label is elided.
    const QString accountText = Rules::accountText(data.payoutDetails);
    auto *account = new ClickPanel(PanelLook{QColor(0, 0, 0, 0), QColor(), 6}, QMargins());
    account->setObjectName(QStringLiteral("payoutAccount"));
    account->setAccessibleName(accountText);
    auto *accountRow = new QHBoxLayout;
    accountRow->setSpacing(2);
    ElidedLabel *accountLabel = elidedLabel(accountText, Fonts::inter(12, QFont::ExtraBold), blue);
    accountLabel->setObjectName(QStringLiteral("payoutAccountText"));
    accountRow->addWidget(accountLabel, 1);
    accountRow->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 14, blue));
    account->column()->addLayout(accountRow);
    // Ignored makes the layout disregard the width hint of the account text, so a long account
    // cannot push the settled figure aside; the label elides inside the half it is given.
    account->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(account, &QAbstractButton::clicked, this, [this] { go(TeacherTab::settings); });
    accountColumn->addWidget(account);
    halves->addLayout(accountColumn, 1);
    split->column()->addLayout(halves);
    layout->addWidget(split);
    layout->addStretch(1);

    // Not made with button(), because that gives a panel fixed at its size hint with a plain
    // label. This one spans the card and elides its text when the card is narrow.
    ClickPanel *history = new ClickPanel(PanelLook{paleBlue, QColor(), 12}, QMargins(12, 8, 12, 8));
    history->setObjectName(QStringLiteral("payoutHistory"));
    history->setAccessibleName(QStringLiteral("View Payout Details & History"));
    auto *historyRow = new QHBoxLayout;
    historyRow->setSpacing(8);
    historyRow->addWidget(iconLabel(QStringLiteral("receipt_long_outlined"), 16, blue));
    historyRow->addWidget(elidedLabel(QStringLiteral("View Payout Details & History"), Fonts::inter(11.5, QFont::ExtraBold), blue), 1);
    historyRow->addWidget(iconLabel(QStringLiteral("arrow_forward_rounded"), 15, blue));
    history->column()->addLayout(historyRow);
    connect(history, &QAbstractButton::clicked, this, [this] { go(TeacherTab::earnings); });
    layout->addWidget(history);

    auto *shown = new CardContainer(content, 16);
    shown->setCornerRadius(24);
    // Equals the minimum height HeroCard sets for itself, so the two cards can match when they
    // stand side by side. Adding a block here means finding its room inside these 215 pixels.
    shown->setFixedHeight(215);
    return shown;
}

// The 65 and 35 and the break are the same as in buildActivityAndQuickActionsRow, so the columns
// of both rows line up. Change them together.
QWidget *TeacherDashboardScreen::buildHeroAndPayoutRow(const TeacherDashboardData &data)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("heroAndPayout"));
    auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(wideFrom, 2, 20, 16), row);
    layout->addWidget(buildHeroCard(), 65);
    layout->addWidget(buildPayoutCard(data), 35);
    return row;
}

// Breaks at rowFrom rather than wideFrom, so between 720 and 979 the three figures already share a
// row while the paired cards are still stacked.
QWidget *TeacherDashboardScreen::buildThreeStatCards(const TeacherDashboardData &data)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("dashboardStats"));
    auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(rowFrom, 3, 16, 12), block);
    layout->addWidget(statMiniCard(QStringLiteral("group_outlined"), blue, QStringLiteral("TOTAL STUDENTS"),
                                   QString::number(data.totalStudents), QStringLiteral("Enrolled Learners"),
                                   TeacherTab::students));
    layout->addWidget(statMiniCard(QStringLiteral("menu_book_rounded"), green, QStringLiteral("ACTIVE COURSES"),
                                   QString::number(data.activeCourses), QStringLiteral("Published & Live"), TeacherTab::courses));
    layout->addWidget(statMiniCard(QStringLiteral("account_balance_wallet_outlined"), green, QStringLiteral("MY NET EARNINGS"),
                                   Rules::money(data.teacherEarnings), Rules::shareCaption(data.teacherSharePercentage),
                                   TeacherTab::earnings));
    return block;
}

// Makes one clickable tile for a figure. Its accessible name joins caption and figure, as in
// ACTIVE COURSES: 4, while the small caption below is left out of that name.
QWidget *TeacherDashboardScreen::statMiniCard(const QString &icon, const QColor &color, const QString &captionText,
                                              const QString &figure, const QString &subCaption, int tab)
{
    auto *tile = new ClickPanel(PanelLook{Qt::white, border, 20}, QMargins(16, 14, 14, 14));
    tile->setObjectName(QStringLiteral("statCard"));
    tile->setAccessibleName(captionText + QStringLiteral(": ") + figure);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    QColor tint = color;
    tint.setAlphaF(0.1);
    row->addWidget(iconTile(icon, 44, 22, tint, color, 14));
    row->addSpacing(14);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(1);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(9.5, QFont::Bold), 0.5), grey, true};
    look.value = {Fonts::inter(18, QFont::Black), dark, true};
    look.spacing = 1;
    auto *shown = new CaptionedFigure(captionText, figure, look);
    shown->valueLabel()->setObjectName(QStringLiteral("statValue"));
    lines->addWidget(shown);
    ElidedLabel *sub = elidedLabel(subCaption, Fonts::inter(10.5, QFont::DemiBold), green);
    sub->setObjectName(QStringLiteral("statCaption"));
    lines->addWidget(sub);
    row->addLayout(lines, 1);
    row->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 18, QColor(0xCBD5E1)));
    tile->column()->addLayout(row);
    // tab is captured by value because the parameter no longer exists when the click comes.
    connect(tile, &QAbstractButton::clicked, this, [this, tab] { go(tab); });
    return tile;
}

QWidget *TeacherDashboardScreen::buildTeachingActivityCard(const TeacherDashboardData &data)
{
    auto *content = column(new QWidget);
    content->setObjectName(QStringLiteral("dashboardActivity"));
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(elidedLabel(QStringLiteral("Teaching Activity"), Fonts::inter(14, QFont::Black), dark));
    titles->addWidget(elidedLabel(QStringLiteral("Lectures, lessons & assignments overview"), Fonts::inter(10.5), grey));
    head->addLayout(titles, 1);
    auto *period = new Panel(PanelLook{QColor(0xF1F5F9), QColor(), 8}, QMargins(8, 4, 6, 4));
    period->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *periodRow = new QHBoxLayout;
    periodRow->setSpacing(3);
    periodRow->addWidget(plainLabel(QStringLiteral("Last 8 Months"), Fonts::inter(10, QFont::Bold), grey));
    periodRow->addWidget(iconLabel(QStringLiteral("keyboard_arrow_down_rounded"), 14, grey));
    period->column()->addLayout(periodRow);
    head->addWidget(period, 0, Qt::AlignTop);
    layout->addLayout(head);
    layout->addSpacing(14);
    // The legend is given names without colours or series numbers, so keep their order in step
    // with the series of the chart.
    layout->addWidget(new ActivityLegend(LegendLook{8, 4, 12, 6, Fonts::inter(10.5, QFont::DemiBold), slate},
                                         {QStringLiteral("Live Classes"), QStringLiteral("Lessons"),
                                          QStringLiteral("Assignments"), QStringLiteral("Quizzes")}));
    layout->addSpacing(18);
    auto *chart = new TeachingActivityChart(Rules::columns(data));
    chart->setObjectName(QStringLiteral("teachingActivityChart"));
    layout->addWidget(chart);
    return card(content, 20);
}

// Takes no data: the tiles come from a fixed table, and one loop turns each row of it into a tile.
// A further action needs a new row and a new count in the badge text.
QWidget *TeacherDashboardScreen::buildQuickActionsCard()
{
    auto *content = column(new QWidget);
    content->setObjectName(QStringLiteral("dashboardQuickActions"));
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    auto *head = new QHBoxLayout;
    head->addWidget(elidedLabel(QStringLiteral("Quick Actions"), Fonts::inter(14, QFont::Black), dark), 1);
    head->addWidget(badgeLabel(QStringLiteral("TOP 3 TOOLS"), Fonts::spaced(Fonts::inter(8.5, QFont::ExtraBold), 0.5), grey,
                               QColor(0xF1F5F9), 7, 3, 8));
    layout->addLayout(head);
    layout->addSpacing(14);

    struct Family
    {
        QColor strong;
        QColor tint;
        QColor border;
        QColor tile;
    };
    // A negative tab stands for the course form, which is no destination of the frame. The texts
    // are read as Latin-1 further down, so a character outside that set would come out garbled.
    const struct
    {
        const char *title;
        const char *subtitle;
        const char *icon;
        Family family;
        int tab;
    } actions[] = {
        {"Add Course", "Syllabus, pricing & lessons", "add_circle_outline_rounded",
         {QColor(0x059669), QColor(0xECFDF5), QColor(0xA7F3D0), QColor(0xD1FAE5)}, -1},
        {"Tests & Exams", "Create & manage test series, MCQs", "emoji_events_outlined",
         {QColor(0x2563EB), QColor(0xEFF6FF), QColor(0xBFDBFE), QColor(0xDBEAFE)}, TeacherTab::tests},
        {"Message", "Chat with students & resolve doubts", "chat_bubble_outline_rounded",
         {QColor(0x9333EA), QColor(0xFAF5FF), QColor(0xE9D5FF), QColor(0xF3E8FF)}, TeacherTab::messages},
    };
    bool first = true;
    for (const auto &action : actions) {
        // Spacing goes between tiles only: three tiles get two gaps of 10, and none hangs below
        // the last.
        if (!first)
            layout->addSpacing(10);
        first = false;
        auto *tile = new ClickPanel(PanelLook{action.family.tint, action.family.border, 16}, QMargins(12, 10, 12, 10));
        tile->setObjectName(QStringLiteral("quickAction"));
        tile->setAccessibleName(QLatin1String(action.title));
        tile->setAccessibleDescription(QLatin1String(action.subtitle));
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(iconTile(QLatin1String(action.icon), 36, 20, action.family.tile, action.family.strong, 12));
        row->addSpacing(12);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(1);
        lines->addWidget(plainLabel(QLatin1String(action.title), Fonts::inter(12, QFont::ExtraBold), dark));
        lines->addWidget(elidedLabel(QLatin1String(action.subtitle), Fonts::inter(10.5, QFont::Medium), grey));
        row->addLayout(lines, 1);
        row->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 18, action.family.strong));
        tile->column()->addLayout(row);
        // Copied out of the table because the table is local to this method, and a click comes
        // after it has gone out of scope.
        const int tab = action.tab;
        connect(tile, &QAbstractButton::clicked, this, [this, tab] {
            if (tab < 0)
                openCourseForm();
            else
                go(tab);
        });
        layout->addWidget(tile);
    }
    return card(content, 20);
}

QWidget *TeacherDashboardScreen::buildActivityAndQuickActionsRow(const TeacherDashboardData &data)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("activityAndQuickActions"));
    auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(wideFrom, 2, 20, 16), row);
    layout->addWidget(buildTeachingActivityCard(data), 65);
    layout->addWidget(buildQuickActionsCard(), 35);
    return row;
}

// Shows a head with the search field, then either the empty state or the table. The head appears
// in both cases, so text typed earlier is still there when a reply has no rows.
QWidget *TeacherDashboardScreen::buildRecentActivitySection(const TeacherDashboardData &data)
{
    auto *content = column(new QWidget);
    content->setObjectName(QStringLiteral("dashboardRecent"));
    auto *layout = static_cast<QVBoxLayout *>(content->layout());

    auto *titles = column(new QWidget, 2);
    titles->layout()->addWidget(elidedLabel(QStringLiteral("Recent Student Activity"), Fonts::inter(14, QFont::Black), dark));
    titles->layout()->addWidget(elidedLabel(QStringLiteral("Tasks and curriculum progress of your enrolled students"),
                                            Fonts::inter(10.5), grey));
    // Starts with the text kept from the previous build. It is passed to the constructor before
    // the signal is connected, so restoring it does not trigger the handler.
    auto *search = new QLineEdit(searchText_);
    search->setObjectName(QStringLiteral("dashboardSearch"));
    search->setFrame(false);
    search->setPlaceholderText(QStringLiteral("Search student or task..."));
    search->setAccessibleName(QStringLiteral("Search student or task..."));
    search->setFont(Fonts::inter(12, QFont::Medium));
    search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
    // Kept for the next build; the rows are not filtered by it.
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) { searchText_ = text; });
    FormField::Style look{InputLook{veryLight, QColor(0xFFF5F6), border, blue, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(10, 0, 10, 0), Fonts::inter(11), QColor(0xE11D48)};
    auto *field = new FormField(search, look);
    field->addIcon(QStringLiteral("search_rounded"), 16, lightGrey);
    field->box()->setFixedHeight(36);
    auto *head = new ResponsiveRow(titles, field, 650, 16, 12, 220);
    head->setObjectName(QStringLiteral("recentHead"));
    layout->addWidget(head);

    if (data.recentActivity.isEmpty()) {
        auto *none = new EmptyState(QStringLiteral("assignment_outlined"), QStringLiteral("No student activity recorded yet"),
                                    QStringLiteral("Student progress and task submissions will appear here live."));
        none->setObjectName(QStringLiteral("recentNone"));
        layout->addSpacing(18);
        layout->addWidget(none);
    } else {
        // Each record is converted to a display row in the order of the reply. The finished list
        // is moved into the table, so shown must not be used after that.
        QList<Rules::RecentRow> shown;
        shown.reserve(data.recentActivity.size());
        for (const TeacherRecentActivity &activity : data.recentActivity)
            shown.append(Rules::RecentRow::from(activity));
        layout->addSpacing(18);
        layout->addWidget(new RecentActivityTable(std::move(shown)));
    }
    return card(content, 20);
}
