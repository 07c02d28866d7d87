/*
 * Builds the teacher's earnings page from one loaded TeacherEarningsData and turns clicks, course
 * choices and searches into new loads. The loader reads the course, the trimmed search text and
 * the status when it runs, so a handler changes its filter first and calls refresh afterwards.
 * buildPage then puts together the header, the metric cards, the payout banner and the sales card
 * from the same result. The search box is the exception to the page swap: it belongs to the
 * screen, is lent to each page by buildSearchRow, and has to be taken back by parkSearch before
 * that page is destroyed.
 */
#include "screens/teacher/teacher_earnings_screen.h"

#include "screens/teacher/payout_slip_dialog.h"
#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_earnings_rules.h"
#include "screens/teacher/teacher_earnings_views.h"
#include "screens/teacher/teacher_payout_details_screen.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/busy_button.h"
#include "widgets/card_container.h"
#include "widgets/drop_down.h"
#include "widgets/elided_label.h"
#include "widgets/form_field.h"
#include "widgets/input_box.h"
#include "widgets/outlined_button.h"
#include "widgets/page_scroll.h"
#include "widgets/push_form.h"
#include "widgets/responsive.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rules = TeacherEarningsRules;
using TeacherDashboardViews::SidewaysScroll;
using namespace TeacherEarningsViews;

namespace {

const QColor dark(0x0F172A);
const QColor slate(0x475569);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor border(0xE2E8F0);
const QColor blue(0x1754F7);
const QColor green(0x16A34A);
const QColor amber(0xD97706);
const QColor red(0xDC2626);
const QColor veryLight(0xF8FAFC);

// Shared by the header, the payout banner and the head of the sales card, so they use one
// threshold. HeaderRow compares it with its own width, not the window's: at 649 it stacks, at 650
// it stays in a row.
constexpr int rowFrom = 650;

// The payout banner's light blue gradient behind its content.
class GradientCard final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from corner to corner of the current rectangle, so it is worked out
        // again on each paint and follows the banner's size.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0xEFF6FF));
        gradient.setColorAt(1, QColor(0xE0E7FF));
        painter.setPen(QPen(QColor(0xBFDBFE), 1));
        painter.setBrush(gradient);
        // A 1 pixel pen is centred on the path, so the path is moved in by half a pixel. For a
        // widget 400 wide it runs from 0.5 to 399.5, and the line covers 0 to 400 without being
        // cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

// The title block with the actions at its right, level with its bottom;
// narrower than 650, the actions in a row under the block.
class HeaderRow final : public QWidget
{
public:
    // Adding both widgets to the layout makes this row their parent. The actions are also kept in
    // a member, because their alignment has to change with the direction.
    HeaderRow(QWidget *block, QWidget *actions)
        : layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
        , actions_(actions)
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->addWidget(block, 1);
        layout_->addWidget(actions, 0);
        // Starts in the wide arrangement, so direction, spacing and alignment are set before the
        // first resize event brings a real width.
        arrange(QWIDGETSIZE_MAX);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The widget already has its new size when the event arrives, so width() is the width to
        // arrange for.
        arrange(width());
    }

private:
    void arrange(int width)
    {
        const bool stacked = width < rowFrom;
        layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        layout_->setSpacing(stacked ? 14 : 16);
        // The alignment belongs to the direction. In a row the buttons sit at the bottom edge of
        // the title block; stacked, they keep their own width at the left instead of being spread
        // over the row.
        layout_->setAlignment(actions_, stacked ? Qt::Alignment(Qt::AlignLeft) : Qt::Alignment(Qt::AlignBottom));
    }

    QBoxLayout *layout_;
    QWidget *actions_;
};

// The layout is installed on the parent, which then owns it. Margins start at zero, so a caller
// that wants padding sets its own on the returned layout afterwards.
QVBoxLayout *bareColumn(QWidget *parent, int spacing)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The screen starts with the status Rules::all and an empty courseId_, which stands for no chosen
// course. The editor is made here, ahead of the view whose loader reads it.
TeacherEarningsScreen::TeacherEarningsScreen(QWidget *parent)
    : QWidget(parent)
    , searchCtrl_(new QLineEdit)
    , statusFilter_(Rules::all)
{
    setObjectName(QStringLiteral("TeacherEarningsScreen"));
    setPageBackground(this);

    searchCtrl_->setObjectName(QStringLiteral("earningsSearch"));
    TeacherDashboardViews::setUpSearchEditor(searchCtrl_, QStringLiteral("Search order #, student, mobile..."),
                                             Fonts::inter(12.5, QFont::Medium));
    FormField::Style look{InputLook{QColor(0xF1F5F9), QColor(0xFFF5F6), QColor(0xF1F5F9), blue, QColor(0xE11D48), 1.5, 1.5},
                         QMargins(12, 8, 8, 8), Fonts::inter(11), QColor(0xE11D48)};
    auto *search = new FormField(searchCtrl_, look, this);
    search->addIcon(QStringLiteral("search_rounded"), 18, lightGrey);
    // Until a page takes the box it is a direct child outside the layout, so if it weren't hidden
    // it would appear over the view together with the screen.
    search->hide();
    // Held as a plain QWidget, but buildSearchRow casts it back to FormField without a check, so
    // nothing of another type may be stored here.
    searchBox_ = search;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both callbacks work on the members of this screen. The loader takes no arguments and reads
    // the filters itself, which is why a plain refresh or reload is enough to apply a changed
    // filter.
    view_ = new AsyncView<TeacherEarningsData>(
        [this] {
            // The filters as they are when the load starts.
            return TeacherApi::earnings(courseId_, searchCtrl_->text().trimmed(), statusFilter_);
        },
        [this](const TeacherEarningsData &data, const Refresh &refresh) { return buildPage(data, refresh); }, this);
    layout->addWidget(view_);
    // In every phase except loaded, the search box is taken out of the page. A widget is deleted
    // together with its parent, so a box still sitting in the old row would go with it and leave
    // searchCtrl_ and searchBox_ dangling.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase != AsyncViewBase::Phase::loaded) {
            parkSearch();
            return;
        }
        // A search sent with Enter keeps the caret in the box on the new page.
        if (searchHadFocus_ && searchCtrl_->isVisibleTo(this))
            searchCtrl_->setFocus(Qt::OtherFocusReason);
        // Cleared once a page has arrived, so a later load from a chip, the course list or the
        // reload button doesn't pull the caret into the box. The other phases return above and
        // leave the flag set, so it lasts until the page it was meant for.
        searchHadFocus_ = false;
    });
}

void TeacherEarningsScreen::parkSearch()
{
    // Several phases may pass before the next page. Once the box is back on the screen there is
    // nothing left to move.
    if (searchBox_->parentWidget() == this)
        return;
    searchBox_->hide();
    // Changing the parent takes the box out of the old row's layout and leaves it invisible, while
    // the editor keeps its text. buildSearchRow therefore has to show it again.
    searchBox_->setParent(this);
}

void TeacherEarningsScreen::showPayoutSlipModal(const QString &paymentId)
{
    // The parent is the screen and not the current page, so a load that swaps the page underneath
    // leaves the dialog standing.
    auto *dialog = new PayoutSlipDialog(paymentId, this);
    dialog->open();
}

// Stores the status before calling refresh, because the loader reads statusFilter_. An unchanged
// value loads too: clicking the chosen chip unchecks it, as with any checkable button, and the
// page built by the new load sets the check marks from statusFilter_ again.
void TeacherEarningsScreen::chooseStatus(const QString &value, const Refresh &refresh)
{
    statusFilter_ = value;
    refresh();
}

// Both the button in the header and the one in the banner end here. The callback goes through
// view_ and not through a page's Refresh, so this method needs nothing from the page that was
// clicked, and the reload uses the filters as they are by then.
void TeacherEarningsScreen::openPayoutDetails(const PayoutDetails &details)
{
    // The same page again with the saved details, at the teacher's place.
    pushForm(this, new TeacherPayoutDetailsScreen(details), [this] { view_->reload(); });
}

// Called with each successful result. All sections read the same data object, so the totals, the
// chip labels and the listed sales come from one load. Widgets made here shouldn't be kept in
// members, since they go with the page.
QWidget *TeacherEarningsScreen::buildPage(const TeacherEarningsData &data, const Refresh &refresh)
{
    auto *page = new TeacherDashboardViews::CentredPageColumn;
    page->setObjectName(QStringLiteral("earningsPage"));
    QVBoxLayout *column = page->column();
    column->addWidget(buildHeader(data, refresh));
    column->addSpacing(20);
    column->addWidget(buildMetricsGrid(data, refresh));
    column->addSpacing(20);
    column->addWidget(buildPayoutMethodBanner(data));
    column->addSpacing(22);
    column->addWidget(buildTransactionsCard(data, refresh));
    // Takes up the spare height when the window is taller than the page, so the sections stay
    // together at the top.
    column->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("earningsScroll"));
    return scroll;
}

// Builds the title block and the actions as two separate widgets, because HeaderRow moves them as
// units when the width crosses its threshold.
QWidget *TeacherEarningsScreen::buildHeader(const TeacherEarningsData &data, const Refresh &refresh)
{
    auto *block = new QWidget;
    QVBoxLayout *lines = bareColumn(block, 0);
    auto *crumbs = new QHBoxLayout;
    crumbs->setSpacing(6);
    crumbs->addWidget(iconLabel(QStringLiteral("grid_view_rounded"), 14, lightGrey));
    crumbs->addWidget(plainLabel(QStringLiteral("Dashboard"), Fonts::inter(11.5, QFont::DemiBold), grey));
    crumbs->addWidget(plainLabel(QStringLiteral("/"), Fonts::inter(11.5, QFont::DemiBold), lightGrey));
    crumbs->addWidget(plainLabel(QStringLiteral("Earnings & Revenue Split"), Fonts::inter(11.5, QFont::Bold), blue));
    crumbs->addStretch(1);
    lines->addLayout(crumbs);
    lines->addSpacing(12);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(iconTile(QStringLiteral("account_balance_wallet_rounded"), 44, 22, faded(green, 0.12), green, 14),
                        0, Qt::AlignVCenter);
    QLabel *title = wrappedLabel(QStringLiteral("My Earnings & Payouts"), Fonts::outfit(24, QFont::Black), dark);
    title->setObjectName(QStringLiteral("earningsTitle"));
    titleRow->addWidget(title, 1, Qt::AlignVCenter);
    lines->addLayout(titleRow);
    lines->addSpacing(10);
    // The percentages come from the loaded data, so the sentence follows the split the service
    // reports and isn't fixed in the text here.
    QLabel *split = wrappedLabel(Rules::splitLine(data.teacherSharePercentage, data.adminCommissionPercentage),
                                 Fonts::inter(12.5, QFont::Medium), slate);
    split->setObjectName(QStringLiteral("earningsSplit"));
    lines->addWidget(split);

    auto *actions = new QWidget;
    auto *buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto *reload = new QToolButton;
    reload->setObjectName(QStringLiteral("earningsRefresh"));
    reload->setIcon(Icons::icon(QStringLiteral("refresh_rounded"), slate));
    reload->setIconSize(QSize(20, 20));
    reload->setFixedSize(42, 42);
    // The button shows only an icon, so the tooltip and the accessible name are the only places
    // where its purpose can be read.
    reload->setToolTip(QStringLiteral("Refresh Earnings"));
    reload->setAccessibleName(QStringLiteral("Refresh Earnings"));
    reload->setCursor(Qt::PointingHandCursor);
    reload->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"
                                         " QToolButton:hover, QToolButton:focus { background: #F1F5F9; }"));
    // The lambda holds its own copy of refresh, because the parameter is a reference that need not
    // last beyond this call. It also drops the checked flag that clicked sends.
    connect(reload, &QToolButton::clicked, this, [refresh] { refresh(); });
    buttons->addWidget(reload);
    OutlinedLook look;
    look.fontSize = 13;
    look.height = 42;
    look.borderOpacity = 0.35;
    QPushButton *info = outlinedButton(QStringLiteral("account_balance_rounded"), QStringLiteral("Bank / UPI Payout Info"), blue, look);
    info->setObjectName(QStringLiteral("earningsPayoutInfo"));
    // Copied for the same reason: the click comes long after this method has returned, and data is
    // only a reference to the load's result.
    const PayoutDetails details = data.payoutDetails;
    connect(info, &QPushButton::clicked, this, [this, details] { openPayoutDetails(details); });
    buttons->addWidget(info);
    // Keeps the two buttons at their natural size; the title block has the stretch in HeaderRow
    // and takes the rest of the width.
    actions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *header = new HeaderRow(block, actions);
    header->setObjectName(QStringLiteral("earningsHeader"));
    return header;
}

// One builder for both kinds of card. With a filter the card is clickable and sets that status;
// with nullopt it only shows a figure, and refresh goes unused.
QWidget *TeacherEarningsScreen::buildMetricCard(const QString &icon, const QColor &tileFill, const QColor &iconColor,
                                                const QColor &lineColor, const QString &lineText, const QString &caption,
                                                const QColor &valueColor, const QString &valueText,
                                                const std::optional<QString> &filter, const Refresh &refresh,
                                                const QColor &titleColor)
{
    MetricCard::Style look;
    look.icon = icon;
    look.tileFill = tileFill;
    look.iconColor = iconColor;
    look.lineColor = lineColor;
    look.valueColor = valueColor;
    look.titleColor = titleColor;
    // Rules::all is a filter value like the others and not the same as nullopt. With statusFilter_
    // at Rules::all the card for total net earnings is selected; with Rules::pending it is the
    // pending card. A card without a filter is never selected.
    const bool selected = filter && *filter == statusFilter_;
    auto *card = new MetricCard(look, caption, valueText, lineText, filter.has_value(), selected);
    if (filter) {
        // The lambda needs a string of its own, because the optional is a parameter passed by
        // reference.
        const QString value = *filter;
        connect(card, &QAbstractButton::clicked, this, [this, value, refresh] { chooseStatus(value, refresh); });
    }
    return card;
}

QWidget *TeacherEarningsScreen::buildMetricsGrid(const TeacherEarningsData &data, const Refresh &refresh)
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("earningsMetrics"));
    // The number of columns is asked from Rules::metricColumns for a given width, so the
    // breakpoints live with the rules and not in this layout code.
    auto *layout = new BreakpointLayout(
        [](int width) { return BreakpointArrangement{Rules::metricColumns(width), 14, 14, false}; }, grid);
    const QString share = Rules::percent(data.teacherSharePercentage);
    // Doubles as the way back to the unfiltered list: clicking it sets the status to Rules::all.
    layout->addWidget(buildMetricCard(QStringLiteral("trending_up_rounded"), faded(green, 0.12), green, green,
                                      share + QStringLiteral("% Net Share Earned"), QStringLiteral("TOTAL NET EARNINGS"), dark,
                                      formatCurrency(data.totalEarned), Rules::all, refresh, grey));
    layout->addWidget(buildMetricCard(QStringLiteral("schedule_rounded"), faded(amber, 0.12), amber, amber,
                                      QStringLiteral("To be disbursed by Admin"), QStringLiteral("PENDING PAYOUT"), amber,
                                      formatCurrency(data.pendingPayout), Rules::pending, refresh, amber));
    layout->addWidget(buildMetricCard(QStringLiteral("done_all_rounded"), faded(blue, 0.1), blue, grey,
                                      QStringLiteral("Transferred to your Bank/UPI"), QStringLiteral("PAID / SETTLED"), blue,
                                      formatCurrency(data.paidOut), Rules::paid, refresh, blue));
    // Gross sales are not a payout status, so this card passes nullopt and can't be clicked.
    layout->addWidget(buildMetricCard(QStringLiteral("shopping_bag_outlined"), QColor(0xF1F5F9), grey, red,
                                      Rules::platformCutLine(data.adminCommissionPercentage, data.adminEarnings),
                                      QStringLiteral("GROSS COURSE SALES"), dark, formatCurrency(data.totalGrossSales),
                                      std::nullopt, refresh, grey));
    return grid;
}

QWidget *TeacherEarningsScreen::buildPayoutMethodBanner(const TeacherEarningsData &data)
{
    const PayoutDetails &details = data.payoutDetails;
    auto *start = new QWidget;
    auto *row = new QHBoxLayout(start);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    // There are only two icons. Whatever isBank doesn't accept gets the phone, so this choice
    // doesn't tell whether an account is set up; the detail line below does that.
    const QString icon = Rules::isBank(details) ? QStringLiteral("account_balance_rounded") : QStringLiteral("phone_android_rounded");
    QWidget *tile = iconTile(icon, 46, 22, Qt::white, blue, 14);
    tile->setObjectName(Rules::isBank(details) ? QStringLiteral("payoutIconBank") : QStringLiteral("payoutIconUpi"));
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel *title = wrappedLabel(Rules::destinationTitle(details), Fonts::inter(13.5, QFont::ExtraBold), dark);
    title->setObjectName(QStringLiteral("payoutDestination"));
    texts->addWidget(title);
    // One call decides both text and look. A configured account is shown in medium slate; an
    // unconfigured one in heavier amber, so it stands out as something still to be filled in.
    const Rules::PayoutLine line = Rules::payoutLine(details);
    QLabel *detail = wrappedLabel(line.text, Fonts::inter(12, line.configured ? QFont::Medium : QFont::DemiBold),
                                  line.configured ? slate : amber);
    detail->setObjectName(QStringLiteral("payoutDetail"));
    texts->addWidget(detail);
    row->addLayout(texts, 1);

    auto *update = new BusyButton(QStringLiteral("Update Payout Details"), blue, false);
    update->setObjectName(QStringLiteral("earningsUpdatePayout"));
    update->setAccessibleName(QStringLiteral("Update Payout Details"));
    update->setLeadingIcon(QStringLiteral("edit_rounded"));
    update->setFixedHeight(42);
    // The button outlives this call, so it captures a copy and not the reference into data.
    const PayoutDetails copy = details;
    connect(update, &QPushButton::clicked, this, [this, copy] { openPayoutDetails(copy); });

    auto *banner = new GradientCard;
    banner->setObjectName(QStringLiteral("earningsPayoutBanner"));
    QVBoxLayout *padding = bareColumn(banner, 0);
    // Replaces the zero margins from bareColumn. The gradient is painted over the whole widget, so
    // the padding has to come from the layout inside it.
    padding->setContentsMargins(18, 16, 18, 16);
    padding->addWidget(new ResponsiveRow(start, update, rowFrom, 16, 14, 220));
    return banner;
}

// The check mark is fixed when the chip is built, by comparing with the current status. Choosing
// another chip doesn't uncheck this one; the next page does.
QWidget *TeacherEarningsScreen::filterChip(const QString &value, const QString &label, const Refresh &refresh)
{
    auto *chip = new FilterChip(label, value, value == statusFilter_);
    connect(chip, &QAbstractButton::clicked, this, [this, value, refresh] { chooseStatus(value, refresh); });
    return chip;
}

// Puts the long-lived search box into a new row and wires it to this page's refresh. What depends
// on the current text or filters, the clear button and the selected course, is decided here once
// for each page.
QWidget *TeacherEarningsScreen::buildSearchRow(const TeacherEarningsData &data, const Refresh &refresh)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("earningsSearchRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);

    // The box and its text outlive each page; its signals are connected anew for this one.
    auto *search = static_cast<FormField *>(searchBox_);
    // Removes all connections from the editor to this screen. Without it each page would add one
    // more, and after three pages a single Enter would start three loads.
    searchCtrl_->disconnect(this);
    connect(searchCtrl_, &QLineEdit::returnPressed, this, [this, refresh] {
        // Set before refresh, so the phase handler finds it even if the new page is ready before
        // the call returns.
        searchHadFocus_ = true;
        refresh();
    });
    // The previous page may have left a clear button in the box. It is deleted at once and not
    // later, so there are never two and the lookup by name stays unambiguous.
    if (auto *old = search->findChild<QToolButton *>(QStringLiteral("earningsSearchClear")))
        delete old;
    // Looks at the text as it is when the page is built, not while the teacher types. The text is
    // not trimmed here: two spaces still give a clear button, although the loader sends an empty
    // search for them.
    if (!searchCtrl_->text().isEmpty()) {
        QToolButton *clear = search->addClearButton(slate, 16);
        clear->setObjectName(QStringLiteral("earningsSearchClear"));
        connect(clear, &QToolButton::clicked, this, [this, refresh] {
            searchCtrl_->clear();
            refresh();
        });
    }
    line->addWidget(search, 1);
    // Needed because the box was hidden while parked, and a change of parent leaves a widget
    // invisible as well.
    search->show();

    // With no courses to choose from the list is left out, and the search box has the row to
    // itself.
    if (!data.courses.isEmpty()) {
        auto *courses = new DropDown;
        courses->setObjectName(QStringLiteral("earningsCourse"));
        courses->setAccessibleName(QStringLiteral("Course"));
        courses->setFont(Fonts::inter(12, QFont::DemiBold));
        courses->setFixedSize(160, 38);
        const QList<Rules::CourseEntry> entries = Rules::courseEntries(data.courses);
        // An entry without a value is stored as an invalid QVariant, which the handler below turns
        // back into an empty courseId_.
        for (const Rules::CourseEntry &entry : entries)
            courses->addItem(entry.label, entry.value ? QVariant(*entry.value) : QVariant());
        // Entry 0 is the fallback when no course is chosen or the chosen one isn't in the list, so
        // the search starts at 1. With three entries and courseId_ equal to the value of the last,
        // current becomes 2.
        int current = 0;
        for (int index = 1; index < entries.size(); ++index) {
            if (courseId_ && entries.at(index).value == courseId_) {
                current = index;
                break;
            }
        }
        courses->setCurrentIndex(current);
        // activated is sent only when the user picks an item. The setCurrentIndex call above
        // therefore can't start a load, which would otherwise build a page and load again without
        // end.
        connect(courses, &QComboBox::activated, this, [this, courses, refresh](int index) {
            const QVariant value = courses->itemData(index);
            courseId_ = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
            refresh();
        });
        line->addWidget(courses, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget *TeacherEarningsScreen::buildRows(const TeacherEarningsData &data)
{
    // An account without sales and filters that match nothing both end here, with the same text.
    if (data.earnings.isEmpty()) {
        auto *none = new QWidget;
        none->setObjectName(QStringLiteral("earningsNone"));
        QVBoxLayout *column = bareColumn(none, 12);
        column->setContentsMargins(20, 40, 20, 40);
        column->addWidget(iconTile(QStringLiteral("payments_outlined"), 56, 28, QColor(0xF1F5F9), lightGrey, 16), 0,
                          Qt::AlignHCenter);
        QLabel *text = wrappedLabel(QStringLiteral("No earnings or payout transactions found."), Fonts::inter(13, QFont::DemiBold),
                                    grey);
        text->setAlignment(Qt::AlignCenter);
        text->setObjectName(QStringLiteral("earningsNoneText"));
        column->addWidget(text);
        return none;
    }
    // The view gets the sales of this load only. A changed filter brings a new view and doesn't
    // update this one.
    auto *rows = new SalesView(data.earnings);
    connect(rows, &SalesView::slipRequested, this, &TeacherEarningsScreen::showPayoutSlipModal);
    return rows;
}

QWidget *TeacherEarningsScreen::buildTransactionsCard(const TeacherEarningsData &data, const Refresh &refresh)
{
    auto *content = new QWidget;
    QVBoxLayout *column = bareColumn(content, 0);

    auto *head = new QWidget;
    QVBoxLayout *headColumn = bareColumn(head, 0);
    headColumn->setContentsMargins(20, 18, 20, 16);
    auto *titles = new QWidget;
    QVBoxLayout *titleLines = bareColumn(titles, 3);
    titleLines->addWidget(wrappedLabel(QStringLiteral("Sales & Payout History"), Fonts::outfit(17, QFont::Black), dark));
    titleLines->addWidget(wrappedLabel(QStringLiteral("Real-time student purchase transactions and commission split breakdown"),
                                       Fonts::inter(11.5, QFont::Medium), grey));
    auto *chips = new QWidget;
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    // The labels are made from the loaded data, so they are renewed with each page. The order of
    // this list is the order on screen.
    for (const QString &value : {Rules::all, Rules::pending, Rules::paid})
        chipRow->addWidget(filterChip(value, Rules::chipLabel(value, data), refresh));
    // Keeps the chips at the left when the strip is wider than they are.
    chipRow->addStretch(1);
    // When the chips need more width than there is, they can be moved sideways and are neither
    // squeezed nor wrapped.
    auto *chipScroll = new SidewaysScroll(chips);
    // The chips take the focus, not the strip that holds them.
    chipScroll->setFocusPolicy(Qt::NoFocus);
    headColumn->addWidget(new ResponsiveRow(titles, chipScroll, rowFrom, 16, 12));
    headColumn->addSpacing(14);
    headColumn->addWidget(buildSearchRow(data, refresh));
    column->addWidget(head);

    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    column->addWidget(line);
    column->addWidget(buildRows(data));

    // No padding from the card: the head has its own margins, while the dividing line and the rows
    // are meant to reach the card's edges.
    auto *card = new CardContainer(content, 0);
    card->setObjectName(QStringLiteral("earningsSalesCard"));
    return card;
}
