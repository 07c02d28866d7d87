#include "widgets/filter_chips.h"

#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/painted_button.h"
#include "widgets/tab_chain.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>

namespace {

const QColor brandBlue(0x1754F7);
const QColor paleLine(0xE2E8F0);
const QColor idleChip(0xF1F5F9);
const QColor idleChipText(0x334155);

class Chip : public PaintedButton
{
public:
    Chip(const QString &text, bool selected)
    {
        setObjectName(QStringLiteral("filterChip"));
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSelected(selected);
    }

    void setSelected(bool selected)
    {
        selected_ = selected;
        setChecked(selected);
        setFont(Fonts::inter(13, selected ? QFont::Bold : QFont::DemiBold));
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 32, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A click always reports, and only the page decides what is selected.
    void nextCheckState() override { setChecked(selected_); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(selected_ ? Qt::NoPen : QPen(paleLine, 1));
        painter.setBrush(selected_ ? brandBlue : (underMouse() ? paleLine : idleChip));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(selected_ ? QColor(Qt::white) : idleChipText);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
        paintFocusRing(painter, box.adjusted(2, 2, -2, -2), box.height() / 2 - 2, selected_ ? QColor(Qt::white) : brandBlue);
    }

private:
    bool selected_ = false;
};

} // namespace

FilterChips::FilterChips(QWidget *parent)
    : QScrollArea(parent)
    , row_(new QWidget)
    , layout_(new QHBoxLayout(row_))
{
    setObjectName(QStringLiteral("filterChips"));
    setAccessibleName(QStringLiteral("Filters"));
    setFrameShape(QFrame::NoFrame);
    // The chips are the stops; the row scrolls to the one Tab reaches.
    setFocusPolicy(Qt::NoFocus);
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
    // The chips' row with some room below it and, while the chips overflow
    // the row, room for the whole bar that scrolls them: over the chips the
    // bar would cut off their lower part.
    constexpr int rowHeight = 36 + 2 + 2;
    const auto fitBar = [this] {
        QScrollBar *bar = horizontalScrollBar();
        const int barHeight = bar->sizeHint().height();
        setFixedHeight(rowHeight + (bar->maximum() > bar->minimum() ? barHeight : barHeight / 2));
    };
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, fitBar);
    fitBar();
}

void FilterChips::setChips(const QStringList &labels, int selected)
{
    // A page sets its chips on every load and again with the reply; with
    // a long list the row is costly to build for nothing. Another chip
    // chosen among the same ones is shown on them, so the chip that was
    // pressed keeps the focus.
    if (layout_->count() > 1 && labels == labels_) {
        if (selected != selected_)
            select(selected);
        return;
    }
    // New chips: the focus goes to the one in the place of the chip that had it.
    int focused = -1;
    for (int i = 0; i < layout_->count() && focused < 0; ++i) {
        const QWidget *chip = layout_->itemAt(i)->widget();
        if (chip && chip->hasFocus())
            focused = i;
    }
    labels_ = labels;
    selected_ = selected;
    // The old chips go once the focus is on a new one, so it never passes
    // through whatever follows them.
    QList<QWidget *> old;
    while (QLayoutItem *item = layout_->takeAt(0)) {
        if (QWidget *chip = item->widget())
            old << chip;
        delete item;
    }
    more_ = nullptr;
    const qsizetype chips = std::min<qsizetype>(labels.size(), maxChips);
    for (qsizetype i = 0; i < chips; ++i) {
        auto *chip = new Chip(displayText(labels.at(i)), i == selected);
        connect(chip, &QAbstractButton::clicked, this, [this, i] { Q_EMIT chipClicked(int(i)); });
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
        connect(more_, &QComboBox::activated, this, [this](int row) { Q_EMIT chipClicked(maxChips + row); });
        layout_->addWidget(more_);
    }
    layout_->addStretch(1);
    // New chips join the window's focus chain at its end, past the sidebar
    // and the list below them: Tab takes them where the row stands, after
    // the stop before the row (Qt orders only widgets that take the focus).
    QWidget *before = previousInFocusChain();
    while (before && before != window() && (before->focusPolicy() == Qt::NoFocus || isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before && before != window()) {
        QList<QWidget *> order{before};
        for (int i = 0; i < layout_->count(); ++i)
            order << layout_->itemAt(i)->widget();
        chainTabOrder(order);
    }
    if (focused >= 0 && layout_->count() > 1) {
        if (QWidget *heir = layout_->itemAt(std::min(focused, layout_->count() - 2))->widget()) {
            // Shown now rather than when the layout gets to it, to take the focus.
            heir->setVisible(isVisible());
            heir->setFocus(Qt::OtherFocusReason);
        }
    }
    for (QWidget *chip : std::as_const(old)) {
        chip->hide();
        chip->deleteLater();
    }
}

void FilterChips::select(int selected)
{
    selected_ = selected;
    for (int i = 0; i < layout_->count(); ++i) {
        if (auto *chip = dynamic_cast<Chip *>(layout_->itemAt(i)->widget()))
            chip->setSelected(i == selected);
    }
    if (more_)
        more_->setCurrentIndex(selected >= maxChips ? selected - maxChips : -1);
}
