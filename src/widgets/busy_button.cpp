/*
 * Paints a push button by hand and shows a Spinner child over it while busy. placement() works out
 * one line of lead, label and arrow from the current state; paintEvent draws by it and
 * placeSpinner positions the spinner by it, so both follow the same sums. The spinner is a real
 * child widget, so changes that move its place must call placeSpinner as well as update(). The
 * accessible interface reads the same busy flag, and setBusy announces each change of it.
 */
#include "widgets/busy_button.h"

#include "theme/fonts.h"
#include "widgets/button_accessible.h"
#include "widgets/painted_button.h"
#include "widgets/spinner.h"
#include "widgets/tell_reader.h"
#include "widgets/view_helpers.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace {

const QColor focusRing(0x93C5FD);

// Qt's own button interface knows nothing of the busy state, and a reader
// would hear a dimmed button with no reason why.
class BusyButtonAccessible final : public ButtonAccessible
{
public:
    explicit BusyButtonAccessible(QWidget *button)
        : ButtonAccessible(button)
    {
    }

    QAccessible::State state() const override
    {
        // Starts from the plain widget state, which already carries disabled and focus, and adds
        // the button's own bits.
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = busy()->isBusy();
        state.pressed = busy()->isDown();
        state.defaultButton = busy()->isDefault();
        return state;
    }

private:
    // The cast holds because the factory below makes this interface only for the BusyButton class
    // name.
    BusyButton *busy() const { return static_cast<BusyButton *>(widget()); }
};

QAccessibleInterface *busyButtonInterface(const QString &className, QObject *object)
{
    // Qt asks again with each base class name, so a subclass without its own interface is served
    // here too; null lets the other factories try.
    if (className == QLatin1String("BusyButton") && object && object->isWidgetType())
        return new BusyButtonAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

BusyButton::BusyButton(const QString &label, QColor color, bool forwardArrow, QWidget *parent)
    : QPushButton(label, parent)
    , color_(color)
    , forwardArrow_(forwardArrow)
    , spinner_(new Spinner(Qt::white, 20, this))
{
    // Before any button can be asked for its interface.
    static std::once_flag installed;
    // The factory is global to the process, so it is installed once however many buttons are made.
    std::call_once(installed, [] { QAccessible::installFactory(busyButtonInterface); });
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spinner_->hide();
}

void BusyButton::setBusy(bool busy)
{
    const bool changed = busy != busy_;
    busy_ = busy;
    // Busy and enabled are tied together: setBusy(false) enables the button even if it was
    // disabled for another reason before.
    setEnabled(!busy);
    spinner_->setVisible(busy);
    placeSpinner();
    update();
    if (!changed)
        return;
    QAccessible::State busyState;
    // The event names the states that changed, not their new values, so the bit is set on leaving
    // busy too.
    busyState.busy = true;
    QAccessibleStateChangeEvent event(this, busyState);
    tellReader(&event);
}

void BusyButton::setColor(QColor color)
{
    color_ = color;
    update();
}

void BusyButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    placeSpinner();
}

void BusyButton::setLabelShownWhileBusy(bool shown)
{
    labelWhileBusy_ = shown;
    placeSpinner();
    update();
}

QFont BusyButton::labelFont() const
{
    // Used both to measure and to paint; a different font in either place would clip or misplace
    // the label.
    return Fonts::inter(14, QFont::ExtraBold);
}

// Centres lead, label and arrow as one group. At width 240 with both icons and a label 80 wide,
// room is 240 - 32 - 18 - 8 - 18 - 8 = 156, so nothing is elided. The total is 80 + 8 + 18 = 106
// and labelX is (240 - 106 + 26) / 2 = 80. The lead starts at 54 and the arrow at 168, ending at
// 186, which leaves 54 free on each side.
BusyButton::Placement BusyButton::placement() const
{
    const QFontMetrics metrics(labelFont());
    // While busy, the spinner stands in the leading icon's place.
    const bool spinnerLeads = busy_ && labelWhileBusy_;
    const int spinner = spinner_->sizeHint().width();
    const int arrow = forwardArrow_ ? 18 : 0;
    // An icon alone stands at the centre.
    const int gap = forwardArrow_ && !text().isEmpty() ? 8 : 0;
    int lead = leadingIcon_.isEmpty() ? 0 : 18;
    // The wider of icon and spinner, so the spinner fits in the slot beside the label.
    if (spinnerLeads)
        lead = std::max(lead, spinner);
    const int leadGap = lead ? 8 : 0;
    // The 32 keeps at least 16 pixels clear on each side of the group.
    const int room = width() - 32 - arrow - gap - lead - leadGap;
    Placement out;
    out.label = metrics.elidedText(text(), Qt::ElideRight, room);
    const int total = metrics.horizontalAdvance(out.label) + gap + arrow;
    out.labelX = (width() - total + lead + leadGap) / 2;
    out.labelWidth = total - gap - arrow;
    out.lead = QRect(out.labelX - leadGap - lead, (height() - lead) / 2, lead, lead);
    out.arrow = QRect(out.labelX + total - arrow, (height() - arrow) / 2, arrow, arrow);
    return out;
}

void BusyButton::placeSpinner()
{
    const QSize size = spinner_->sizeHint();
    QRect area = rect();
    // With no label to stand beside, the spinner stays centred on the whole button.
    if (labelWhileBusy_ && busy_ && !text().isEmpty())
        area = placement().lead;
    spinner_->setGeometry(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                          size.width(), size.height());
}

void BusyButton::setLeadingIcon(const QString &iconName)
{
    leadingIcon_ = iconName;
    update();
}

void BusyButton::setTrailingIcon(const QString &iconName)
{
    trailingIcon_ = iconName;
    // Also turns the arrow slot on for a button constructed without one.
    forwardArrow_ = true;
    update();
}

void BusyButton::setCornerRadius(qreal radius)
{
    radius_ = radius;
    update();
}

void BusyButton::setSpinnerDiameter(int diameter)
{
    // isVisibleTo tells whether the spinner would show with the button; isVisible would be false
    // in a window not yet shown, and a busy button would lose its spinner.
    const bool shown = spinner_->isVisibleTo(this);
    delete spinner_;
    spinner_ = new Spinner(Qt::white, diameter, this);
    spinner_->setVisible(shown);
    placeSpinner();
}

QSize BusyButton::sizeHint() const
{
    return {240, 52};
}

QSize BusyButton::minimumSizeHint() const
{
    return {120, 52};
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void BusyButton::focusInEvent(QFocusEvent *event)
{
    // Remembered from the focus reason so that a mouse click does not bring up the ring.
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    QPushButton::focusInEvent(event);
}

void BusyButton::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus_ = false;
    QPushButton::focusOutEvent(event);
}

void BusyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = color_;
    // Disabled is tested first, so a busy button is faded whatever the mouse does.
    if (!isEnabled())
        fill = faded(fill, 0.6);
    else if (isDown())
        fill = fill.darker(112);
    else if (underMouse())
        fill = fill.lighter(108);
    painter.setBrush(fill);
    const QRectF shape = QRectF(rect());
    painter.drawRoundedRect(shape, radius_, radius_);
    if (keyboardFocus_ && hasFocus()) {
        painter.setPen(QPen(focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-wide pen is centred on its path, so an inset of 1 keeps the ring inside, and the
        // radius shrinks by 1 to follow the corner.
        painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), radius_ - 1, radius_ - 1);
    }
    // The spinner child paints itself, so only the fill and the ring are needed here.
    if (busy_ && !labelWhileBusy_)
        return;
    const Placement at = placement();
    // While busy the spinner occupies this slot.
    if (!busy_ && !leadingIcon_.isEmpty())
        painter.drawPixmap(at.lead.topLeft(), iconOf(leadingIcon_, at.lead.width(), Qt::white));
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    painter.drawText(QRect(at.labelX, 0, at.labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, at.label);
    if (forwardArrow_)
        painter.drawPixmap(at.arrow.topLeft(), iconOf(trailingIcon_, at.arrow.width(), Qt::white));
}
