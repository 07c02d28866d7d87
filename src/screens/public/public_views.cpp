#include "screens/public/public_views.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_course_detail_screen.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"
#include "widgets/picture_cache.h"
#include "widgets/row_actions.h"
#include "widgets/view_helpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace PublicViews {

namespace {

const QColor idleChip(0xF1F5F9);
const QColor idleChipText(0x334155);

class Chip : public PaintedButton
{
public:
    Chip(const QString &text, bool selected)
        : selected_(selected)
    {
        setObjectName(QStringLiteral("filterChip"));
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        setChecked(selected);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFont(Fonts::inter(13, selected ? QFont::Bold : QFont::DemiBold));
    }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 32, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A tap always reports, and only the page decides what is selected.
    void nextCheckState() override { setChecked(selected_); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(selected_ ? Qt::NoPen : QPen(border, 1));
        painter.setBrush(selected_ ? brandBlue : (underMouse() ? QColor(0xE2E8F0) : idleChip));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(selected_ ? QColor(Qt::white) : idleChipText);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
        paintFocusRing(painter, box.adjusted(2, 2, -2, -2), box.height() / 2 - 2, selected_ ? QColor(Qt::white) : brandBlue);
    }

private:
    bool selected_;
};

// The clickable head of a question card.
class QuestionHead : public ChevronHead
{
public:
    explicit QuestionHead(const QString &question)
    {
        setObjectName(QStringLiteral("faqQuestion"));
        setAccessibleName(question);
        setText(question);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 12, 14);
        row->setSpacing(10);
        QLabel *text = label(question, Fonts::inter(14, QFont::Bold), ink, true);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
        addChevron(row);
    }
};

} // namespace

SearchPanel searchPanel(const QString &objectName, const QString &hint, const QString &chipsName)
{
    auto *panel = new QWidget;
    panel->setObjectName(objectName);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #E2E8F0; }").arg(objectName));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto *search = new SearchField(hint);
    column->addWidget(search);
    auto *chips = new FilterChips;
    chips->setAccessibleName(chipsName);
    chips->hide();
    column->addWidget(chips);
    return {panel, search, chips};
}

ChevronHead::ChevronHead()
{
    makeDisclosure();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ChevronHead::addChevron(QHBoxLayout *row)
{
    chevron_ = new QLabel;
    chevron_->setFixedSize(22, 22);
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::toggled, this, [this] { showChevron(); });
    showChevron();
}

void ChevronHead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 10, brandBlue);
}

void ChevronHead::showChevron()
{
    QPixmap arrow = Icons::pixmap(QStringLiteral("expand_more_rounded"), slate, 22, devicePixelRatioF());
    if (isChecked())
        arrow = arrow.transformed(QTransform().rotate(180));
    chevron_->setPixmap(arrow);
}

void openCourse(QWidget *from, const QString &courseId)
{
    // A course without an "id" has no page to fetch.
    if (courseId.isEmpty())
        return;
    openPublicCourseDetail(from, courseId);
}

SearchField::SearchField(const QString &hint, QWidget *parent)
    : QLineEdit(parent)
    , clear_(new QAction(Icons::icon(QStringLiteral("close_rounded"), slate), QStringLiteral("Clear search"), this))
{
    setObjectName(QStringLiteral("searchField"));
    setPlaceholderText(hint);
    setAccessibleName(hint);
    setFont(Fonts::inter(14, QFont::Medium));
    setMinimumHeight(46);
    setStyleSheet(QStringLiteral("QLineEdit#searchField { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 14px;"
                                 " padding: 0 8px; color: #0F172A; }"
                                 "QLineEdit#searchField:focus { border: 1.5px solid #1754F7; background: white; }"));
    // The icon is a button to a reader, named as any icon button is.
    addAction(new QAction(Icons::icon(QStringLiteral("search_rounded"), QColor(0x94A3B8)), QStringLiteral("Search"), this),
              QLineEdit::LeadingPosition);
    clear_->setObjectName(QStringLiteral("searchClear"));
    addAction(clear_, QLineEdit::TrailingPosition);
    // The field shows an added action's button whatever the action says, until the action changes.
    clear_->setVisible(true);
    clear_->setVisible(false);
    connect(this, &QLineEdit::returnPressed, this, &SearchField::submitted);
    connect(clear_, &QAction::triggered, this, [this] {
        clear();
        clear_->setVisible(false);
        Q_EMIT submitted();
    });
}

void SearchField::updateClear()
{
    clear_->setVisible(!text().isEmpty());
}

FilterChips::FilterChips(QWidget *parent)
    : QScrollArea(parent)
    , row_(new QWidget)
    , layout_(new QHBoxLayout(row_))
{
    setObjectName(QStringLiteral("filterChips"));
    setAccessibleName(QStringLiteral("Filters"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("background: transparent;"));
    viewport()->setAutoFillBackground(false);
    row_->setAutoFillBackground(false);
    layout_->setContentsMargins(0, 2, 0, 2);
    layout_->setSpacing(8);
    layout_->addStretch(1);
    setWidget(row_);
    setFixedHeight(40 + horizontalScrollBar()->sizeHint().height() / 2);
}

void FilterChips::setChips(const QStringList &labels, int selected)
{
    // A page sets its chips on every load and again with the reply; with
    // a long list the row is costly to build for nothing.
    if (layout_->count() > 1 && labels == labels_ && selected == selected_)
        return;
    labels_ = labels;
    selected_ = selected;
    while (QLayoutItem *item = layout_->takeAt(0)) {
        if (QWidget *chip = item->widget()) {
            chip->hide();
            chip->deleteLater();
        }
        delete item;
    }
    more_ = nullptr;
    const qsizetype chips = std::min<qsizetype>(labels.size(), maxChips);
    for (qsizetype i = 0; i < chips; ++i) {
        auto *chip = new Chip(displayText(labels.at(i)), i == selected);
        connect(chip, &QAbstractButton::clicked, this, [this, i] { Q_EMIT chipTapped(int(i)); });
        layout_->addWidget(chip);
    }
    if (labels.size() > maxChips) {
        QStringList rest;
        rest.reserve(labels.size() - maxChips);
        for (qsizetype i = maxChips; i < labels.size(); ++i)
            rest << displayText(labels.at(i));
        more_ = new DropDown;
        more_->setObjectName(QStringLiteral("moreChips"));
        more_->setAccessibleName(QStringLiteral("More ") + accessibleName());
        more_->setPlaceholderText(QStringLiteral("More"));
        more_->setCursor(Qt::PointingHandCursor);
        more_->setFont(Fonts::inter(13, QFont::DemiBold));
        // Measuring every item for the box's width, or laying every row out
        // for the list, would take the length of the list.
        more_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        more_->setMinimumContentsLength(14);
        more_->setModel(new QStringListModel(rest, more_));
        if (auto *list = qobject_cast<QListView *>(more_->view()))
            list->setUniformItemSizes(true);
        more_->setCurrentIndex(selected >= maxChips ? selected - maxChips : -1);
        more_->setFixedHeight(36);
        // A pale pill as the idle chips are; the row's own sheet would leave it bare.
        more_->setStyleSheet(QStringLiteral("QComboBox#moreChips { background: #F1F5F9; border: 1px solid #E2E8F0;"
                                            " border-radius: 18px; padding: 0 12px 0 16px; color: #334155; }"
                                            "QComboBox#moreChips::drop-down { border: none; width: 24px; }"));
        connect(more_, &QComboBox::activated, this, [this](int row) { Q_EMIT chipTapped(maxChips + row); });
        layout_->addWidget(more_);
    }
    layout_->addStretch(1);
}

QWidget *sectionTitle(const QString &title, const QString &subtitle, QWidget *trailing)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("sectionTitle"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    QLabel *heading = label(title, Fonts::jakarta(18, QFont::ExtraBold), ink, true);
    heading->setObjectName(QStringLiteral("sectionHeading"));
    column->addWidget(heading);
    if (!subtitle.isEmpty()) {
        QLabel *sub = label(subtitle, Fonts::inter(12.5, QFont::Medium), slate, true);
        sub->setObjectName(QStringLiteral("sectionSubtitle"));
        column->addWidget(sub);
    }
    layout->addLayout(column, 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

QPushButton *textButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(13, QFont::Bold));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #1754F7; background: transparent; border: none; padding: 6px 8px; }"
                                         "QPushButton:hover { background: #EFF6FF; border-radius: 8px; }"
                                         "QPushButton:focus { background: #DBEAFE; border-radius: 8px; }"));
    return button;
}

QWidget *failureView(const QString &iconName, const QString &text, const QString &buttonText, std::function<void()> retry,
                     const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->setSpacing(12);
    centre->addStretch(1);
    centre->addWidget(iconLabel(iconName, 56, errorRed), 0, Qt::AlignHCenter);
    QLabel *shown = label(text, Fonts::inter(14, QFont::DemiBold), QColor(0x334155), true);
    shown->setObjectName(QStringLiteral("failureText"));
    shown->setAlignment(Qt::AlignCenter);
    shown->setMaximumWidth(520);
    centre->addWidget(shown, 0, Qt::AlignHCenter);
    auto *button = new QPushButton(buttonText);
    button->setObjectName(QStringLiteral("retryButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(14, QFont::Bold));
    button->setMinimumHeight(42);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #1754F7; color: white; border: none; border-radius: 12px;"
                                         " padding: 0 22px; } QPushButton:focus { border: 2px solid #0B1F5C; }"));
    QObject::connect(button, &QPushButton::clicked, page, [retry = std::move(retry)] { retry(); });
    centre->addWidget(button, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

void showFailure(QStackedWidget *body, QWidget *&current, QWidget *next)
{
    body->addWidget(next);
    body->setCurrentWidget(next);
    if (current) {
        body->removeWidget(current);
        current->deleteLater();
    }
    current = next;
}

void setUpCardList(QListView *list, std::function<void(const QModelIndex &)> open)
{
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->verticalScrollBar()->setSingleStep(24);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    list->viewport()->setAttribute(Qt::WA_Hover);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; padding-top: 16px; }"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    RowActions::attach(list, open);
    QObject::connect(list, &QListView::activated, list, open);
    QObject::connect(list, &QListView::clicked, list, [list, open](const QModelIndex &index) {
        // A single click opens, as a tap does, whatever the platform's activation style.
        if (!list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list))
            open(index);
    });
    QObject::connect(&PictureCache::instance(), &PictureCache::ready, list->viewport(), qOverload<>(&QWidget::update));
}

QWidget *questionCard(const QString &question, const QString &answer, bool open, std::function<void(bool)> toggled)
{
    auto *card = new Panel(PanelLook{Qt::white, border, 14});
    card->setObjectName(QStringLiteral("faqCard"));
    QVBoxLayout *column = card->column();
    column->setSpacing(0);
    auto *head = new QuestionHead(question);
    column->addWidget(head);
    QLabel *body = label(answer, Fonts::inter(13.5, QFont::Normal), slate, true);
    body->setObjectName(QStringLiteral("faqAnswer"));
    body->setContentsMargins(16, 0, 16, 16);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    head->setChecked(open);
    body->setVisible(open);
    QObject::connect(head, &QAbstractButton::toggled, card, [body, toggled = std::move(toggled)](bool checked) {
        body->setVisible(checked);
        if (toggled)
            toggled(checked);
    });
    return card;
}

LazyCardRow::LazyCardRow(int count, QSize cardSize, int gap, Make make, QWidget *parent)
    : QScrollArea(parent)
    , cardSize_(cardSize)
    , gap_(gap)
    , make_(std::move(make))
    , cards_(count, nullptr)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("background: transparent;"));
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    // Room for the cards' shadows at the ends.
    const int width = count > 0 ? count * cardSize.width() + (count - 1) * gap + 8 : 0;
    content->setFixedSize(width, cardSize.height() + 8);
    setWidget(content);
    setFixedHeight(cardSize.height() + 8 + horizontalScrollBar()->sizeHint().height());
}

void LazyCardRow::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    makeVisibleCards();
}

void LazyCardRow::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    makeVisibleCards();
}

void LazyCardRow::makeVisibleCards()
{
    const int step = cardSize_.width() + gap_;
    const int left = horizontalScrollBar()->value();
    // One card beyond the edge, so Tab can always reach the next one.
    const int first = std::max(0, left / step);
    const int last = std::min(int(cards_.size()) - 1, (left + viewport()->width()) / step + 1);
    for (int i = first; i <= last; ++i) {
        if (cards_.at(i))
            continue;
        QWidget *card = make_(i);
        card->setParent(widget());
        card->setGeometry(4 + i * step, 4, cardSize_.width(), cardSize_.height());
        card->show();
        cards_[i] = card;
    }
    // Tab order follows the row.
    QWidget *previous = nullptr;
    for (QWidget *card : std::as_const(cards_)) {
        if (!card)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, card);
        previous = card;
    }
}

} // namespace PublicViews
