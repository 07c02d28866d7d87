/*
 * Shows a student's purchases as summary figures, course cards and an order history, built anew
 * from each reply of the service. The AsyncView loads the subscriptions and hands them to
 * buildPage, which derives the figures once and passes them down to the block builders, so the
 * blocks share no state through the screen. Signals from the blocks lead back into the screen: a
 * receipt opens an invoice, a course card starts a coroutine that fetches the course, and the
 * explore buttons switch the shell's tab. Invoices and courses are pushed on the navigation stack
 * around the screen, and nothing is pushed when there is none.
 */
#include "screens/student/student_payments_screen.h"

#include "screens/student/order_history_table.h"
#include "screens/student/payments_rules.h"
#include "screens/student/student_invoice_screen.h"
#include "screens/student/student_shell.h"
#include "screens/student/subscription_grid.h"
#include "utils/api_exception.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/breadcrumb.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/elided_label.h"
#include "widgets/flip_box.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace PaymentsRules;

namespace {

// QColor ignores the alpha byte of a plain RGB value, so these six-digit constants are opaque.
const QColor frameBlue(0x1754F7);
const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor green(0x16A34A);
const QColor purple(0x7C3AED);

// Margins are zeroed because these boxes are nested: the style's default margins would add up at
// each level and push inner blocks out of line with their neighbours.
QWidget *column(int spacing, QWidget *parent = nullptr)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return box;
}

// The cast is unchecked, so this may be used only on a box whose layout is a QVBoxLayout, such as
// one made by column().
QVBoxLayout *columnOf(QWidget *box)
{
    return static_cast<QVBoxLayout *>(box->layout());
}

QWidget *sectionTitle(const QString &title, const QString &line)
{
    QWidget *block = column(3);
    columnOf(block)->addWidget(wrappedLabel(title, Fonts::jakarta(18, QFont::ExtraBold), dark));
    columnOf(block)->addWidget(wrappedLabel(line, Fonts::inter(12), grey));
    return block;
}

} // namespace

StudentPaymentsScreen::StudentPaymentsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StudentPaymentsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The loader captures nothing and so does not depend on the screen. The builder does use the
    // screen, which is the view's parent.
    view_ = new AsyncView<StudentSubscriptions>([] { return StudentApi::subscriptions(); },
                                                [this](const StudentSubscriptions &reply, const auto &) {
                                                    return buildPage(reply);
                                                },
                                                this);
    layout->addWidget(view_);
}

QWidget *StudentPaymentsScreen::buildPage(const StudentSubscriptions &reply)
{
    // Every block below draws on this one result, so the figures, the course cards and the history
    // all describe the same reply.
    const Figures shown = figures(reply);
    auto *page = new PageColumn;
    QVBoxLayout *blocks = page->column();
    // The layout adds no gaps of its own; the distances between blocks are the explicit 20, 28 and
    // 32 pixel spacings.
    blocks->setSpacing(0);
    blocks->addWidget(buildHeader());
    blocks->addSpacing(20);
    blocks->addWidget(buildMetricCards(shown.activeCourses, shown.totalSpent));
    blocks->addSpacing(28);
    blocks->addWidget(buildPurchasedCoursesSection(shown.enrollments, shown.orders));
    blocks->addSpacing(32);
    blocks->addWidget(buildTransactionHistorySection(shown.orders));
    blocks->addSpacing(32);
    // Takes up the leftover height on a tall window, so that the blocks stay together at the top
    // instead of being spread out.
    blocks->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("paymentsScroll"));
    return scroll;
}

QWidget *StudentPaymentsScreen::buildHeader()
{
    QWidget *header = column(14);
    columnOf(header)->addWidget(breadcrumb(QStringLiteral("My Subscriptions"), frameBlue));

    QWidget *titles = column(6);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(iconTile(QStringLiteral("auto_awesome_rounded"), 40, 22, QColor(0xEEF4FF), frameBlue, 12));
    ElidedLabel *title = elidedLabel(QStringLiteral("My Subscriptions & Purchased Courses"), Fonts::jakarta(22, QFont::ExtraBold), dark);
    title->setObjectName(QStringLiteral("paymentsTitle"));
    // The stretch gives the title all the room beside the icon tile, and eliding lets it shorten
    // there instead of forcing a minimum width on the page.
    titleRow->addWidget(title, 1);
    columnOf(titles)->addLayout(titleRow);
    columnOf(titles)->addWidget(wrappedLabel(QStringLiteral("Track all your purchased courses, active subscription validity, access "
                                                          "status, and download tax invoices."),
                                           Fonts::inter(12.5), grey));

    ClickPanel *explore = actionButton(QStringLiteral("explore_outlined"), QStringLiteral("Explore More Courses"),
                                     ButtonLook{frameBlue, Qt::white, QColor(), 12, 12.5, QMargins(18, 11, 18, 11)});
    explore->setObjectName(QStringLiteral("exploreMoreCourses"));
    // Holds the button at its size hint; otherwise the layout could stretch it along with the
    // titles beside it.
    explore->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Naming the screen as context ends the connection with the screen, so the lambda cannot run
    // on a destroyed one.
    connect(explore, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::explore); });

    auto *block = new FlipBox(700, 16, 14);
    block->box()->addWidget(titles, 1);
    block->box()->addWidget(explore, 0, Qt::AlignLeft | Qt::AlignVCenter);
    columnOf(header)->addWidget(block);
    return header;
}

// Only the first two cards depend on the reply. The third shows the same wording to every student.
QWidget *StudentPaymentsScreen::buildMetricCards(int activeCourses, double totalSpent)
{
    auto *cards = new QWidget;
    auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(720, 3, 18, 12), cards);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(metricCard(QStringLiteral("menu_book_outlined"), QColor(0xECFDF5), QColor(0xA7F3D0), green,
                                 QStringLiteral("✓ Unlimited Access"), green, QStringLiteral("ACTIVE COURSES"),
                                 QString::number(activeCourses)));
    layout->addWidget(metricCard(QStringLiteral("account_balance_wallet_outlined"), QColor(0xEFF6FF), QColor(0xBFDBFE),
                                 frameBlue, QStringLiteral("🛡 Verified Purchases"), frameBlue, QStringLiteral("TOTAL INVESTED"),
                                 price(totalSpent)));
    // The value is a phrase instead of a short number, so it is set at 18 where the other cards
    // use the default of 24.
    layout->addWidget(metricCard(QStringLiteral("workspace_premium_outlined"), QColor(0xF5F3FF), QColor(0xDDD6FE), purple,
                                 QStringLiteral("∞ Lifetime Learning"), purple, QStringLiteral("MEMBERSHIP TIER"),
                                 QStringLiteral("LMS Full Access"), 18));
    return cards;
}

// Lays an icon tile beside a column of caption, value and coloured line. The texts take the
// stretch, so the tile keeps its 48 pixels at any card width.
QWidget *StudentPaymentsScreen::metricCard(const QString &icon, const QColor &fill, const QColor &border,
                                           const QColor &iconColor, const QString &line, const QColor &lineColor,
                                           const QString &caption, const QString &value, double valueFontSize)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *tile = new Panel(PanelLook{fill, border, 14});
    tile->setFixedSize(48, 48);
    // With the panel's own margins gone, the 24 pixel icon has an even 12 pixels on each side of
    // the 48 pixel tile.
    tile->column()->setContentsMargins(0, 0, 0, 0);
    tile->column()->addWidget(iconLabel(icon, 24, iconColor), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignVCenter);

    QWidget *texts = column(2);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(10.5, QFont::Bold), 0.8), grey};
    look.value = {Fonts::jakarta(valueFontSize, QFont::ExtraBold), dark, true};
    // Takes the gap from the surrounding column, so caption, value and the line below stay evenly
    // spaced, now 2 pixels, if that number is changed.
    look.spacing = columnOf(texts)->spacing();
    auto *figure = new CaptionedFigure(caption, value, look);
    // All the metric cards use this one object name, so a lookup by name has to collect every
    // match and tell them apart by position or caption.
    figure->valueLabel()->setObjectName(QStringLiteral("metricValue"));
    columnOf(texts)->addWidget(figure);
    columnOf(texts)->addWidget(plainLabel(line, Fonts::inter(11.5, QFont::Bold), lineColor));
    row->addWidget(texts, 1);
    return new CardContainer(content, QMargins(18, 18, 18, 18));
}

QWidget *StudentPaymentsScreen::buildPurchasedCoursesSection(const QList<StudentEnrollment> &enrollments,
                                                             const QList<StudentOrder> &orders)
{
    QWidget *section = column(16);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(sectionTitle(QStringLiteral("Purchased Courses & Subscriptions"),
                                 QStringLiteral("Your enrolled courses with active learning roadmap and lecture access")),
                    1);
    // Counts the very list the grid is built from, and not the activeCourses figure shown in the
    // cards above. The cast narrows Qt's 64-bit list size to the int the wording helper is given.
    QLabel *count = badgeLabel(courseCount(int(enrollments.size())), Fonts::inter(11.5, QFont::ExtraBold), slate,
                               QColor(0xF1F5F9), 12, 5, 12);
    count->setObjectName(QStringLiteral("courseCount"));
    head->addWidget(count, 0, Qt::AlignTop);
    columnOf(section)->addLayout(head);

    // The heading is already in place, so a student without courses still sees the title and a
    // count for zero, with the invitation to browse where the grid would be.
    if (enrollments.isEmpty()) {
        columnOf(section)->addWidget(buildEmptyPurchases());
        return section;
    }
    auto *grid = new SubscriptionGrid(enrollments, orders);
    grid->setObjectName(QStringLiteral("subscriptionGrid"));
    grid->setAccessibleName(QStringLiteral("Purchased Courses & Subscriptions"));
    // The grid goes along as a guarded pointer. A later load replaces the page and its grid, and
    // goToCourse uses the pointer to notice that the card that was clicked no longer exists.
    connect(grid, &SubscriptionGrid::courseChosen, this,
            [this, shownGrid = QPointer<QWidget>(grid)](const QString &id) { goToCourse(id, shownGrid); });
    connect(grid, &SubscriptionGrid::receiptChosen, this, &StudentPaymentsScreen::openInvoice);
    columnOf(section)->addWidget(grid);
    return section;
}

QWidget *StudentPaymentsScreen::buildEmptyPurchases()
{
    QWidget *content = column(0);
    QVBoxLayout *lines = columnOf(content);
    lines->addWidget(iconLabel(QStringLiteral("shopping_bag_outlined"), 40, frameBlue), 0, Qt::AlignHCenter);
    lines->addSpacing(12);
    lines->addWidget(plainLabel(QStringLiteral("No Subscribed Courses Found"), Fonts::inter(16, QFont::Black), dark), 0,
                     Qt::AlignHCenter);
    lines->addSpacing(4);
    lines->addWidget(plainLabel(QStringLiteral("You have not enrolled in any courses yet."), Fonts::inter(12), grey), 0,
                     Qt::AlignHCenter);
    lines->addSpacing(16);
    ClickPanel *browse = actionButton(QString(), QStringLiteral("Browse Courses"),
                                    ButtonLook{frameBlue, Qt::white, QColor(), 16, 12, QMargins(20, 10, 20, 10)});
    browse->setObjectName(QStringLiteral("browseCourses"));
    // The fixed policy and the centred alignment below keep the button as wide as its text needs
    // instead of filling the card.
    browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(browse, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::explore); });
    lines->addWidget(browse, 0, Qt::AlignHCenter);
    auto *card = new CardContainer(content, 32);
    card->setCornerRadius(24);
    card->setObjectName(QStringLiteral("emptyPurchases"));
    return card;
}

QWidget *StudentPaymentsScreen::buildTransactionHistorySection(const QList<StudentOrder> &orders)
{
    QWidget *section = column(16);
    columnOf(section)->addWidget(sectionTitle(QStringLiteral("Payment & Transaction History"),
                                              QStringLiteral("Official billing receipts and transaction logs for all course purchases")));
    // Either a label or the table goes into the same card, so the section keeps its frame when
    // there are no orders.
    QWidget *inside = nullptr;
    if (orders.isEmpty()) {
        QLabel *none = plainLabel(QStringLiteral("No transaction records found."), Fonts::inter(13, QFont::DemiBold), grey);
        none->setObjectName(QStringLiteral("noTransactions"));
        none->setAlignment(Qt::AlignCenter);
        // The 28 pixels above and below give the single line some height, as the card's own
        // padding is only 8.
        none->setContentsMargins(0, 28, 0, 28);
        inside = none;
    } else {
        auto *table = new OrderHistoryTable(orders);
        // The signal carries just a row number, which is resolved against the table's own orders
        // at the moment of the click. Holding the table as a plain pointer works because the table
        // is also the sender: once it is destroyed, the lambda can no longer be called.
        connect(table, &OrderHistoryTable::receiptRequested, this,
                [this, table](int row) { openInvoice(table->orders()->order(row)); });
        inside = table;
    }
    // Eight pixels or more: the card then needs no clip, which a long table would make costly.
    columnOf(section)->addWidget(new CardContainer(inside, 8));
    return section;
}

// Receives orders from both the course cards and the history table, so the two routes lead to the
// same invoice.
void StudentPaymentsScreen::openInvoice(const StudentOrder &order)
{
    // The invoice screen is created only when there is a stack to hand it to, since it has no
    // parent of its own until then. It works from the payment made out of the order, so the order
    // need not outlive this call.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new StudentInvoiceScreen(paymentFor(order)));
}

// Both parameters are taken by value because the coroutine outlives the click: a reference to the
// signal's argument would dangle after the first suspension.
QCoro::Task<> StudentPaymentsScreen::goToCourse(QString courseId, QPointer<QWidget> grid)
{
    QPointer<StudentPaymentsScreen> self(this);
    // Answered before any request is sent, since without an id there is no course to ask for.
    if (courseId.isEmpty()) {
        showMessage(this, QStringLiteral("Could not open the course: this enrolment names no course."));
        co_return;
    }
    // Result and error text are kept outside the try block, so that both outcomes pass the same
    // check for a vanished page before anything is shown.
    std::optional<Course> course;
    QString failure;
    try {
        course = co_await StudentApi::courseDetail(courseId);
    } catch (...) {
        // The text has to be taken inside the handler, where the current exception is still
        // available.
        failure = errorText(std::current_exception());
    }
    // While the request ran, the screen may have been destroyed or its page rebuilt. This has to
    // come before any further use of the screen. It also silences a failure whose cards are gone:
    // someone who has moved on gets neither a player nor a message.
    if (!self || !grid)
        co_return;
    // The course is missing only when the request threw, so the failure text has been set by then.
    if (!course) {
        showMessage(this, QStringLiteral("Could not open the course: ") + failure);
        co_return;
    }
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(StudentPages::coursePlayer(*course));
}
