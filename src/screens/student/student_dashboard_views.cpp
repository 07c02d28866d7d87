/*
 * Paints the dashboard's own controls and computes where the cards go. Resizing the header folds
 * or unfolds the profile pill, and resizing the hero card moves its picture back to the corner.
 * BodyLayout keeps one numbered slot per block, null while empty, and runs the same arrange() to
 * measure and to place, so the two agree. The measured height is cached for one width, and
 * invalidate() has to follow each change to the slots.
 */
#include "screens/student/student_dashboard_views.h"

#include "screens/student/student_illustration_painter.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/app_avatar.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace DashboardViews {

namespace {

const QColor frameBlue(0x1754F7);
const QColor darkSlate(0x1E293B);
const QColor grey(0x64748B);
const QColor focusRing(0x176BFF);

// Stands in for a block that was never set.
QLayoutItem *itemOrNull(const QList<QLayoutItem *> &items, int block)
{
    return block < items.size() ? items.at(block) : nullptr;
}

// A hidden or missing block counts as no height.
int heightOf(QLayoutItem *item, int width)
{
    return item && !item->isEmpty() ? BreakpointLayout::itemHeight(item, width) : 0;
}

} // namespace

RoundIconButton::RoundIconButton(const QString &icon, const QString &name, bool dot, QWidget *parent)
    : PaintedButton(parent)
    , icon_(Icons::icon(icon, darkSlate))
    , dot_(dot)
{
    setFixedSize(36, 36);
    setToolTip(name);
    setAccessibleName(name);
}

void RoundIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? QColor(0xF1F5F9) : QColor(Qt::white));
    painter.drawEllipse(QRectF(rect()));
    paintFocusRing(painter, QRectF(rect()), 18, focusRing);
    icon_.paint(&painter, QRect(8, 8, 20, 20));
    if (dot_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xEF4444));
        painter.drawEllipse(QRectF(width() - 8 - 7, 7, 7, 7));
    }
}

ProfilePill::ProfilePill(QWidget *parent)
    : ClickPanel(PanelLook{Qt::white, QColor(), 19}, QMargins(9, 4, 9, 4), parent)
    , row_(new QHBoxLayout)
    , details_(new QWidget)
    , name_(elidedLabel(QString(), Fonts::inter(11.5, QFont::ExtraBold), darkSlate))
{
    column()->addLayout(row_);
    row_->setSpacing(0);
    auto *details = new QHBoxLayout(details_);
    // The gap of 8 after the avatar belongs to details_, so it goes when the compact pill hides
    // them.
    details->setContentsMargins(8, 0, 0, 0);
    details->setSpacing(6);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    name_->setMaximumWidth(100);
    lines->addWidget(name_);
    lines->addWidget(plainLabel(QStringLiteral("Student"), Fonts::inter(9.5), grey));
    details->addLayout(lines);
    details->addWidget(iconLabel(QStringLiteral("keyboard_arrow_down_rounded"), 18, grey));
    row_->addWidget(details_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ProfilePill::setUser(const QString &initial, const QString &name)
{
    // On the first call there is no avatar, and deleting null does nothing. Deleting the widget
    // also takes it out of the row; index 0 then puts the new one before the details.
    delete avatar_;
    avatar_ = new AppAvatar(initial, 28, frameBlue);
    row_->insertWidget(0, avatar_);
    name_->setText(name);
    setAccessibleName(name);
}

void ProfilePill::setCompact(bool compact)
{
    // The header calls this on each resize, so it stops here unless the state really changes.
    if (compact == compact_)
        return;
    compact_ = compact;
    details_->setVisible(!compact);
    // 10 and 5 pixels either side, less the border's pixel.
    const int side = compact ? 4 : 9;
    column()->setContentsMargins(side + 1, 5, side + 1, 5);
}

QString ProfilePill::shownInitial() const
{
    return avatar_ ? avatar_->shownText() : QString();
}

HeaderRow::HeaderRow(QWidget *title, QList<QWidget *> controls, ProfilePill *pill, QWidget *parent)
    : QWidget(parent)
    , pill_(pill)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(title, 1);
    for (QWidget *control : controls)
        row->addWidget(control, 0, Qt::AlignVCenter);
    row->addWidget(pill, 0, Qt::AlignVCenter);
}

void HeaderRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pill_->setCompact(width() < narrowBelow);
}

Illustration::Illustration(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(175, 140);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Illustration::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap's size is in device pixels: 175 by 140 at a ratio of 2 is 350 by 280. A screen
    // with another ratio therefore causes a new rendering, as does the first paint, when the cache
    // is empty.
    if (cache_.size() != size() * ratio)
        cache_ = StudentIllustrationPainter().render(size(), ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}

HeroCard::HeroCard(QWidget *parent)
    : Panel(PanelLook{QColor(0x176BFF), QColor(), 20}, padding - QMargins(1, 1, 1, 1), parent)
    , picture_(new Illustration(this))
{
    setFixedHeight(195);
    picture_->lower();
}

void HeroCard::resizeEvent(QResizeEvent *event)
{
    Panel::resizeEvent(event);
    // The picture is in no layout, so it is placed by hand. On a card 600 wide it goes to x = 600
    // - 16 - 175 = 409 and y = 195 - 20 - 140 = 35.
    picture_->move(width() - padding.right() - picture_->width(), height() - padding.bottom() - picture_->height());
    picture_->lower();
}

BodyLayout::BodyLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    items_.resize(blockCount, nullptr);
}

BodyLayout::~BodyLayout()
{
    for (QLayoutItem *item : std::as_const(items_))
        delete item;
}

// The widget becomes a child of the widget being laid out. Deleting an earlier item doesn't delete
// its widget, which is why each block is to be set once.
void BodyLayout::setBlock(Block block, QWidget *widget)
{
    addChildWidget(widget);
    delete items_.at(block);
    items_[block] = new QWidgetItem(widget);
    invalidate();
}

void BodyLayout::addItem(QLayoutItem *item)
{
    // Blocks come only through setBlock(); anything else is kept last.
    items_.append(item);
    invalidate();
}

int BodyLayout::count() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](QLayoutItem *item) { return item != nullptr; }));
}

// The index counts filled slots only, as it goes down just when the slot isn't null. With slot 0
// empty, index 0 gives the item in slot 1. Past the last item the result is null.
QLayoutItem *BodyLayout::itemAt(int index) const
{
    for (QLayoutItem *item : items_) {
        if (item && index-- == 0)
            return item;
    }
    return nullptr;
}

QLayoutItem *BodyLayout::takeAt(int index)
{
    for (QLayoutItem *&item : items_) {
        if (item && index-- == 0) {
            QLayoutItem *taken = item;
            // The slot is emptied, not removed, so the other blocks keep their numbers. The caller
            // now owns the item.
            item = nullptr;
            invalidate();
            return taken;
        }
    }
    return nullptr;
}

QSize BodyLayout::minimumSize() const
{
    int width = 0;
    for (QLayoutItem *item : items_) {
        if (item && !item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    }
    // No minimum height is given, as the height depends on the width and comes from
    // heightForWidth().
    return {width, 0};
}

QSize BodyLayout::sizeHint() const
{
    return {wideFrom, heightForWidth(wideFrom)};
}

int BodyLayout::heightForWidth(int width) const
{
    if (width != cachedWidth_) {
        cachedHeight_ = arrange(QRect(0, 0, width, 0), false);
        cachedWidth_ = width;
    }
    return cachedHeight_;
}

void BodyLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void BodyLayout::invalidate()
{
    cachedWidth_ = -1;
    QLayout::invalidate();
}

// Returns the height needed at the area's width and, only if apply is set, also moves the items.
int BodyLayout::arrange(const QRect &area, bool apply) const
{
    auto at = [this](int block) { return itemOrNull(items_, block); };
    auto present = [](std::initializer_list<QLayoutItem *> items) {
        QList<QLayoutItem *> out;
        for (QLayoutItem *item : items) {
            if (item)
                out.append(item);
        }
        return out;
    };
    if (area.width() < wideFrom) {
        const QList<QLayoutItem *> all = present({at(hero), at(performance), at(stats), at(activity), at(progress),
                                                  at(calendar), at(quickActions)});
        return BreakpointLayout::place(all, {}, area, BreakpointArrangement{1, 0, 16, false}, apply);
    }

    // At 1000 wide the free width is 980; the left column gets 653 and the right one the remaining
    // 327, so rounding loses no pixel. At 980 the left column is just 640, the value of rowFrom,
    // so its rows are side by side throughout the two-column page.
    const int free = area.width() - 20;
    const int leftWidth = free * 8 / 12;
    const QRect left(area.left(), area.top(), leftWidth, 0);
    const QRect right(area.left() + leftWidth + 20, area.top(), area.width() - leftWidth - 20, 0);
    const BreakpointLayout::Rule rowRule = BreakpointLayout::sideBySideFrom(rowFrom, 2, 18, 16);

    int y = left.top();
    y += BreakpointLayout::place(present({at(hero), at(performance)}), {65, 35}, left.translated(0, y - left.top()),
                                 rowRule(leftWidth), apply);
    y += 18;
    // Without a stats block neither its height nor its gap is added.
    if (QLayoutItem *item = at(stats)) {
        const int height = heightOf(item, leftWidth);
        if (apply)
            item->setGeometry(QRect(left.left(), y, leftWidth, height));
        y += height + 18;
    }
    y += BreakpointLayout::place(present({at(activity), at(progress)}), {58, 42},
                                 QRect(left.left(), y, leftWidth, 0), rowRule(leftWidth), apply);

    const int rightHeight = BreakpointLayout::place(present({at(calendar), at(quickActions)}), {}, right,
                                                    BreakpointArrangement{1, 0, 18, false}, apply);
    // y is a position in the parent, so the area's top is taken off before the columns are
    // compared; the taller one sets the height.
    return std::max(y - area.top(), rightHeight);
}

} // namespace DashboardViews
