/*
 * Holds the dashboard's own widgets, which measure and in part paint themselves. SidewaysScroll
 * and WrapRow handle rows too wide for their place, one by scrolling and the other by starting a
 * new line. ProfileChip and TeachingActivityChart show state they are given through a setter or
 * the constructor. Width drives much of the rest: several classes redo their geometry in
 * resizeEvent, and some compare with the current value first, so that setting a size does not
 * start another round of layout.
 */
#include "screens/teacher/teacher_dashboard_views.h"

#include "screens/teacher/teacher_illustration_painter.h"
#include "theme/fonts.h"
#include "widgets/activity_kind.h"
#include "widgets/elided_label.h"
#include "widgets/responsive.h"
#include "widgets/view_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace TeacherDashboardViews {

namespace {

const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor border(0xE2E8F0);

} // namespace

void setUpSearchEditor(QLineEdit *editor, const QString &prompt, const QFont &font)
{
    editor->setFrame(false);
    editor->setPlaceholderText(prompt);
    editor->setAccessibleName(prompt);
    editor->setFont(font);
    editor->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
}

// SidewaysScroll::fit reads this bar's size hint, so the height set here also decides how much
// room the scroll area reserves.
void useThinSidewaysBar(QAbstractScrollArea *area)
{
    area->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }"
        " QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 3px; min-width: 24px; }"
        " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }"));
}

// Takes ownership of the row through setWidget. The row must not be null, since fit() and the size
// hints read widget() unchecked.
SidewaysScroll::SidewaysScroll(QWidget *row, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // What the row holds takes Tab, and the row scrolls to it.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    useThinSidewaysBar(this);
    // setWidget turns the row's autoFillBackground on, so turning it off has to come afterwards.
    setWidget(row);
    // The area under the row shows the card it stands on.
    row->setAutoFillBackground(false);
    row->installEventFilter(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fit();
}

QSize SidewaysScroll::sizeHint() const
{
    return {widget()->sizeHint().width(), height()};
}

// A minimum width of 0 lets the parent squeeze the area below the row's width, which is when
// scrolling starts.
QSize SidewaysScroll::minimumSizeHint() const
{
    return {0, height()};
}

// The call is queued because the filter sees the request before the row does; run at once, fit()
// could read a hint that the row's layout has not yet renewed.
bool SidewaysScroll::eventFilter(QObject *watched, QEvent *event)
{
    // The row's controls changed their size (a new name in the chip).
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &SidewaysScroll::fit, Qt::QueuedConnection);
    return QScrollArea::eventFilter(watched, event);
}

void SidewaysScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fit();
}

// Makes the area exactly as tall as its row, plus room for the bar when the row is wider than the
// area. A row of 400 by 36 in a width of 300, with a bar 6 high, gives 36 + 6 + 2 = 44; from a
// width of 400 it gives 36. The minimum width on the row is what makes it overflow instead of
// shrinking.
void SidewaysScroll::fit()
{
    const QSize wanted = widget()->sizeHint();
    if (widget()->minimumWidth() != wanted.width()) {
        widget()->setMinimumWidth(wanted.width());
        updateGeometry();
    }
    const bool scrolls = wanted.width() > width();
    const int height = wanted.height() + (scrolls ? horizontalScrollBar()->sizeHint().height() + 2 : 0);
    if (this->height() != height)
        setFixedHeight(height);
}

// Becomes the parent of the items and positions them itself, without a layout. The
// height-for-width flag makes a parent layout ask for the height that a given width needs.
WrapRow::WrapRow(QList<QWidget *> items, int gap, int lineGap, QWidget *parent)
    : QWidget(parent)
    , items_(std::move(items))
    , gap_(gap)
    , lineGap_(lineGap)
{
    for (QWidget *item : std::as_const(items_))
        item->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Walks the items from left to right and returns the height used; geometry changes only when apply
// is true, so measuring and placing follow the same rules. Items 130 and 120 wide with a gap of 10
// need 260: at 250 the second starts at 140, would end at 260 and moves down a line. With heights
// of 32 and a line gap of 8 the result is then 72.
int WrapRow::place(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget *item : items_) {
        const QSize size = item->sizeHint();
        // The test for x > 0 keeps the first item of a line where it is, so an item wider than the
        // row is narrowed below rather than preceded by an empty line.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + lineGap_;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(x, y, std::min(size.width(), std::max(width, 0)), size.height());
        x += size.width() + gap_;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight;
}

int WrapRow::heightForWidth(int width) const
{
    return place(width, false);
}

QSize WrapRow::sizeHint() const
{
    int width = 0;
    for (QWidget *item : items_)
        width += item->sizeHint().width() + (width ? gap_ : 0);
    return {width, heightForWidth(width)};
}

QSize WrapRow::minimumSizeHint() const
{
    int widest = 0;
    for (QWidget *item : items_)
        widest = std::max(widest, item->sizeHint().width());
    return {std::min(widest, 120), heightForWidth(widest)};
}

int WrapRow::lineCount() const
{
    int lines = 0;
    int top = -1;
    for (QWidget *item : items_) {
        if (item->y() != top) {
            ++lines;
            top = item->y();
        }
    }
    return lines;
}

void WrapRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(width(), true);
}

TeacherIllustration::TeacherIllustration(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(140, 112);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TeacherIllustration::paintEvent(QPaintEvent *)
{
    // The cache is compared in device pixels, so the picture is rendered again after a change of
    // size or of screen scale: 140 by 112 at a ratio of 2 is 280 by 224.
    const qreal ratio = devicePixelRatioF();
    if (cache_.size() != size() * ratio)
        cache_ = TeacherIllustrationPainter().render(size(), ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}

HeroCard::HeroCard(QWidget *parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this))
    , text_(new QVBoxLayout)
    , picture_(new TeacherIllustration)
{
    setMinimumHeight(215);
    column_->setContentsMargins(24, 22, 20, 20);
    column_->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    text_->setSpacing(0);
    top->addLayout(text_, 1);
    top->addWidget(picture_, 0, Qt::AlignTop | Qt::AlignRight);
    column_->addLayout(top);
}

void HeroCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, QColor(0x1754F7));
    fill.setColorAt(1, QColor(0x4C8DFF));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 24, 24);
}

void HeroCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = width() >= largePictureFrom ? QSize(140, 112) : QSize(105, 88);
    if (picture_->size() != size)
        picture_->setFixedSize(size);
}

class ProfileChip::InitialTile : public QWidget
{
public:
    InitialTile()
    {
        setFixedSize(26, 26);
    }

    void setInitial(const QString &initial)
    {
        initial_ = initial;
        update();
    }
    QString initial() const { return initial_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, QColor(0x1754F7));
        fill.setColorAt(1, QColor(0x3B82F6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        painter.setPen(Qt::white);
        painter.setFont(Fonts::inter(12, QFont::Black));
        painter.drawText(rect(), Qt::AlignCenter, initial_);
    }

private:
    QString initial_;
};

ProfileChip::ProfileChip(QWidget *parent)
    : ClickPanel(PanelLook{Qt::white, border, 12}, QMargins(6, 4, 10, 4), parent)
    , tile_(new InitialTile)
    , name_(elidedLabel(QString(), Fonts::inter(11.5, QFont::ExtraBold), dark))
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(tile_, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    name_->setMaximumWidth(100);
    lines->addWidget(name_);
    lines->addWidget(plainLabel(QStringLiteral("Instructor"), Fonts::inter(9.5, QFont::DemiBold), grey));
    row->addLayout(lines);
    column()->addLayout(row);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A new name can change the chip's width. updateGeometry passes that on as a layout request, which
// a surrounding SidewaysScroll picks up to run fit().
void ProfileChip::setUser(const QString &initial, const QString &name)
{
    tile_->setInitial(initial);
    name_->setText(name);
    setAccessibleName(name);
    updateGeometry();
}

QString ProfileChip::shownInitial() const
{
    return tile_->initial();
}

namespace {

constexpr int barWidth = 22;
constexpr int labelGap = 6;
constexpr int scaleGap = 10;
constexpr int scaleBottom = 22;
const QColor emptyBar(0xE2E8F0);
const QColor scaleGrey(0xCBD5E1);

QFont scaleFont()
{
    return Fonts::inter(9, QFont::DemiBold);
}

QFont monthFont()
{
    return Fonts::inter(10, QFont::Bold);
}

} // namespace

// Painted text is out of reach for a screen reader, so the totals are repeated in the description,
// in the form Jan: 4; Feb: 0.
TeachingActivityChart::TeachingActivityChart(QList<TeacherDashboardRules::Column> columns, QWidget *parent)
    : ActivityChart(parent)
    , columns_(std::move(columns))
{
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(0);
    setAccessibleName(QStringLiteral("Teaching Activity"));
    QStringList described;
    for (const TeacherDashboardRules::Column &column : std::as_const(columns_))
        described << column.label + QStringLiteral(": ") + QString::number(column.total);
    setAccessibleDescription(described.join(QStringLiteral("; ")));
}

int TeachingActivityChart::scaleWidth() const
{
    return QFontMetrics(scaleFont()).horizontalAdvance(QStringLiteral("25"));
}

int TeachingActivityChart::labelHeight() const
{
    return QFontMetrics(monthFont()).height();
}

// Returns an empty rectangle for a month out of range, which also prevents a division by zero when
// there are no columns. With a width of 430, a left edge of 22 and 8 columns, a slot is 51 wide;
// month 0 is centred at 47.5, and its bar of 22 starts at 36.5. The bar narrows with its slot but
// not below 2.
QRectF TeachingActivityChart::barRect(int month) const
{
    if (month < 0 || month >= columns_.size())
        return {};
    const int left = scaleWidth() + scaleGap;
    const qreal slot = qreal(width() - left) / columns_.size();
    const qreal free = height() - labelHeight() - labelGap;
    const qreal barHeight = free * columns_.at(month).fraction;
    const qreal centre = left + (month + 0.5) * slot;
    const qreal shownWidth = std::min<qreal>(barWidth, std::max<qreal>(slot - 2, 2));
    return QRectF(centre - shownWidth / 2, free - barHeight, shownWidth, barHeight);
}

void TeachingActivityChart::paintChart(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QStringList marks{QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("15"), QStringLiteral("10"),
                            QStringLiteral("5"), QStringLiteral("0")};
    const QFontMetrics scaleMetrics(scaleFont());
    painter.setFont(scaleFont());
    painter.setPen(scaleGrey);
    // Evenly from the top down to 22 above the plot's foot.
    const qreal span = height() - scaleBottom - scaleMetrics.height();
    for (qsizetype i = 0; i < marks.size(); ++i) {
        // With a height of 180 and text 11 high the span is 180 - 22 - 11 = 147, so the six marks
        // start 29.4 apart.
        const qreal top = span * i / (marks.size() - 1);
        painter.drawText(QRectF(0, top, scaleWidth(), scaleMetrics.height()), Qt::AlignRight | Qt::AlignVCenter, marks.at(i));
    }
    // The scale is drawn even without columns; leaving here avoids dividing by zero for the slot.
    if (columns_.isEmpty())
        return;

    const int left = scaleWidth() + scaleGap;
    const qreal slot = qreal(width() - left) / columns_.size();
    const QFontMetrics labelMetrics(monthFont());
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        const TeacherDashboardRules::Column &column = columns_.at(i);
        const QRectF labelBox(left + i * slot, height() - labelMetrics.height(), slot, labelMetrics.height());
        painter.setFont(monthFont());
        painter.setPen(lightGrey);
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignBottom,
                         labelMetrics.elidedText(column.label, Qt::ElideRight, int(slot)));

        const QRectF bar = barRect(int(i));
        painter.setPen(Qt::NoPen);
        if (column.empty()) {
            painter.setBrush(emptyBar);
            painter.drawRoundedRect(bar, 6, 6);
            continue;
        }
        // Splits the bar by weight: weights 3 and 1 in a bar 80 high give segments of 60 and 20.
        // Series without weight are left out.
        int weights = 0;
        for (int weight : column.weights)
            weights += weight;
        QList<ActivityKind::Segment> segments;
        for (int series = 0; series < TeacherDashboardRules::seriesCount; ++series) {
            if (column.weights[series] > 0)
                segments.append({series, bar.height() * column.weights[series] / weights});
        }
        ActivityKind::paintStack(painter, bar, 6, segments);
    }
}

CentredPageColumn::CentredPageColumn(int maxWidth, QWidget *parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this))
    , maxWidth_(maxWidth)
{
    column_->setSpacing(0);
}

// Splits the width beyond the maximum between both margins, the odd pixel going right: 1301 wide
// with padding of 24 and a maximum of 1000 leaves 253, so the margins become 150 and 151.
void CentredPageColumn::resizeEvent(QResizeEvent *event)
{
    QMargins margins = Responsive::forWidget(this).pagePadding();
    const int spare = width() - margins.left() - margins.right() - maxWidth_;
    if (spare > 0) {
        margins.setLeft(margins.left() + spare / 2);
        margins.setRight(margins.right() + spare - spare / 2);
    }
    if (column_->contentsMargins() != margins)
        column_->setContentsMargins(margins);
    QWidget::resizeEvent(event);
}

} // namespace TeacherDashboardViews
