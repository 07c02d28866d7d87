#include "screens/teacher/teacher_dashboard_views.h"

#include "screens/student/student_page_views.h"
#include "screens/teacher/teacher_illustration_painter.h"
#include "theme/fonts.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace TeacherDashboardViews {

namespace {

const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor border(0xE2E8F0);
const QColor blue(0x1754F7);
const QColor paleBlue(0xEFF4FF);
const QColor green(0x16A34A);

} // namespace

// --- Rows that stack ---------------------------------------------------------------

void useThinSidewaysBar(QAbstractScrollArea *area)
{
    area->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }"
        " QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 3px; min-width: 24px; }"
        " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }"));
}

ResponsiveRow::ResponsiveRow(QWidget *start, QWidget *end, int from, int rowGap, int stackGap, int endWidth, QWidget *parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , end_(end)
    , from_(from)
    , rowGap_(rowGap)
    , stackGap_(stackGap)
    , endWidth_(endWidth)
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(rowGap);
    layout_->addWidget(start, 1);
    layout_->addWidget(end, 0);
    arrange(QWIDGETSIZE_MAX);
}

void ResponsiveRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width());
}

void ResponsiveRow::arrange(int width)
{
    const bool stacked = width < from_;
    if (arranged_ && stacked == stacked_)
        return;
    arranged_ = true;
    stacked_ = stacked;
    layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->setSpacing(stacked ? stackGap_ : rowGap_);
    QSizePolicy policy = end_->sizePolicy();
    policy.setHorizontalPolicy(stacked ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    end_->setSizePolicy(policy);
    if (endWidth_ > 0) {
        if (stacked) {
            end_->setMinimumWidth(0);
            end_->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            end_->setFixedWidth(endWidth_);
        }
    }
    layout_->setAlignment(end_, stacked ? Qt::Alignment() : Qt::Alignment(Qt::AlignVCenter));
}

SidewaysScroll::SidewaysScroll(QWidget *row, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    useThinSidewaysBar(this);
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

QSize SidewaysScroll::minimumSizeHint() const
{
    return {0, height()};
}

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

int WrapRow::place(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget *item : items_) {
        const QSize size = item->sizeHint();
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

// --- Greeting card ---------------------------------------------------------------------

TeacherIllustration::TeacherIllustration(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(140, 112);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TeacherIllustration::paintEvent(QPaintEvent *)
{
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

// --- Profile chip ------------------------------------------------------------------------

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
    : TapPanel(PanelLook{Qt::white, border, 12}, QMargins(6, 4, 10, 4), parent)
    , tile_(new InitialTile)
    , name_(StudentPageViews::elided(QString(), Fonts::inter(11.5, QFont::ExtraBold), dark))
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(tile_, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    name_->setMaximumWidth(100);
    lines->addWidget(name_);
    lines->addWidget(StudentPageViews::text(QStringLiteral("Instructor"), Fonts::inter(9.5, QFont::DemiBold), grey));
    row->addLayout(lines);
    column()->addLayout(row);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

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

// --- Teaching activity ------------------------------------------------------------------------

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
        const qreal top = span * i / (marks.size() - 1);
        painter.drawText(QRectF(0, top, scaleWidth(), scaleMetrics.height()), Qt::AlignRight | Qt::AlignVCenter, marks.at(i));
    }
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

// --- Recent activity -----------------------------------------------------------------------------

RecentActivityModel::RecentActivityModel(QList<TeacherDashboardRules::RecentRow> rows, QObject *parent)
    : QAbstractTableModel(parent)
    , rows_(std::move(rows))
{
}

int RecentActivityModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecentActivityModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnCount_);
}

QVariant RecentActivityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TeacherDashboardRules::RecentRow &row = rows_.at(index.row());
    if (role == Qt::AccessibleTextRole && index.column() == student)
        return QStringList{row.studentName, row.title, row.course, row.status, row.time}.join(QStringLiteral(", "));
    if (role == initialRole)
        return row.initial;
    if (role == subtitleRole)
        return index.column() == task ? row.course : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case student:
        return row.studentName;
    case task:
        return row.title;
    case status:
        return row.status;
    case time:
        return row.time;
    default:
        return {};
    }
}

QVariant RecentActivityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const headings[columnCount_] = {"STUDENT", "COURSE / TASK", "PROGRESS / STATUS", "TIME"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount_)
        return QLatin1String(headings[section]);
    return {};
}

namespace {

constexpr int minimumWidths[RecentActivityModel::columnCount_] = {190, 260, 160, 120};

class RecentRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(border, 1));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const QRect area = option.rect.adjusted(16, 0, -16, 0);
        const auto line = [&](const QRect &box, const QString &text, const QFont &font, const QColor &color) {
            painter->setFont(font);
            painter->setPen(color);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
        };
        const QString shown = index.data(Qt::DisplayRole).toString();
        switch (index.column()) {
        case RecentActivityModel::student: {
            const QRectF tile(area.left(), area.center().y() - 13.5, 28, 28);
            painter->setPen(Qt::NoPen);
            painter->setBrush(paleBlue);
            painter->drawRoundedRect(tile, 8, 8);
            painter->setPen(blue);
            painter->setFont(Fonts::inter(12, QFont::Black));
            painter->drawText(tile, Qt::AlignCenter, index.data(RecentActivityModel::initialRole).toString());
            line(area.adjusted(40, 0, 0, 0), shown, Fonts::inter(12, QFont::Bold), dark);
            break;
        }
        case RecentActivityModel::task: {
            const QRect top(area.left(), area.center().y() - 17, area.width(), 18);
            line(top, shown, Fonts::inter(12, QFont::Bold), dark);
            line(top.translated(0, 18), index.data(RecentActivityModel::subtitleRole).toString(), Fonts::inter(10.5), grey);
            break;
        }
        case RecentActivityModel::status: {
            const QFont font = Fonts::inter(10.5, QFont::Bold);
            const QFontMetrics metrics(font);
            const QString text = metrics.elidedText(shown, Qt::ElideRight, area.width() - 20);
            const QRectF pill(area.left(), area.center().y() - 11, metrics.horizontalAdvance(text) + 20, 22);
            painter->setPen(Qt::NoPen);
            painter->setBrush(faded(green, 0.1));
            painter->drawRoundedRect(pill, 11, 11);
            painter->setPen(green);
            painter->setFont(font);
            painter->drawText(pill, Qt::AlignCenter, text);
            break;
        }
        case RecentActivityModel::time:
            line(area, shown, Fonts::inter(11.5, QFont::Medium), grey);
            break;
        default:
            break;
        }
        if (option.state & QStyle::State_HasFocus && index.column() == RecentActivityModel::student) {
            painter->setPen(QPen(QColor(0x93C5FD), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return {minimumWidths[index.column()], RecentActivityTable::rowHeight};
    }
};

} // namespace

RecentActivityTable::RecentActivityTable(QList<TeacherDashboardRules::RecentRow> rows, QWidget *parent)
    : QTableView(parent)
    , model_(new RecentActivityModel(std::move(rows), this))
{
    setObjectName(QStringLiteral("recentActivityTable"));
    setAccessibleName(QStringLiteral("Recent Student Activity"));
    setModel(model_);
    setItemDelegate(new RecentRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    useThinSidewaysBar(this);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(headerHeight);
    horizontalHeader()->setFont(Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5));
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #F8FAFC; color: #64748B; border: none; border-bottom: 1px solid #E2E8F0;"
        " padding: 0 16px; }"));
    fitColumns();
    fitHeight();
}

void RecentActivityTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
    fitHeight();
}

void RecentActivityTable::fitColumns()
{
    int minimum = 0;
    for (int width : minimumWidths)
        minimum += width;
    const int room = std::max(0, viewport()->width() - minimum);
    for (int column = 0; column < RecentActivityModel::columnCount_; ++column) {
        int extra = 0;
        if (column == RecentActivityModel::task)
            extra = room / 2;
        else if (column == RecentActivityModel::student)
            extra = room - room / 2;
        setColumnWidth(column, minimumWidths[column] + extra);
    }
}

void RecentActivityTable::fitHeight()
{
    int minimum = 0;
    for (int width : minimumWidths)
        minimum += width;
    const int scrollRoom = minimum > width() ? horizontalScrollBar()->sizeHint().height() : 0;
    const int wanted = headerHeight + model_->rowCount() * rowHeight + scrollRoom;
    if (height() != wanted)
        setFixedHeight(wanted);
}

} // namespace TeacherDashboardViews
