/*
 * Paints the sign-in controls by hand. A change of error, role, colour or busy state is stored and
 * followed by a repaint, and the paint handlers derive colours and geometry from what is stored.
 * Buttons remember whether the keyboard brought the focus, since that is known only when the focus
 * event arrives. In RoleSwitch one position value drives both the sliding thumb and the tab
 * colours, which keeps them in step. A click there only emits chosen; the thumb moves once the
 * owner calls setRole.
 */
#include "screens/auth/auth_views.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/spinner.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace AuthViews {

namespace {

const QColor slate900(0x0F172A);
const QColor idleTabText(0x64748B);
const QColor focusRing(0x93C5FD);

// Mixes each channel linearly: t 0 gives `from`, 1 gives `to`. Between idleTabText (red 100) and
// the teacher colour (red 67), t 0.5 gives a red of about 84. Nothing is clamped, so t must stay
// within 0 to 1.
QColor blend(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// A click, a setFocus() call without a reason and a return to the window do not count. A ring
// reached by Tab is therefore gone after switching to another window and back.
bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

QPixmap iconOf(const QString &name, int size, const QColor &color)
{
    return Icons::pixmap(name, color, size, qApp->devicePixelRatio());
}

QColor faded(QColor color, qreal opacity)
{
    // Scales the alpha the colour already has instead of replacing it: a colour at 0.5 faded by
    // 0.6 ends at 0.3.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// --- InputBox -------------------------------------------------------------------

InputBox::InputBox(InputLook look, QWidget *parent)
    : QFrame(parent)
    , look_(std::move(look))
    , row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(16, 0, 10, 0);
    row_->setSpacing(10);
    setMinimumHeight(50);
    setAttribute(Qt::WA_Hover);
    // Focus moving to or from the editor sends no focus event to the box around it, so the box
    // watches the whole application to repaint its outline. Passing `this` as context ends the
    // connection with the box.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

void InputBox::setEditor(QWidget *editor)
{
    // Only remembered as the target for clicks: it is neither added to the row nor taken over, so
    // the caller does both and keeps the editor alive as long as the box can be clicked.
    editor_ = editor;
}

void InputBox::mousePressEvent(QMouseEvent *event)
{
    // A click beside the editor (on the icon or the padding) focuses it. A
    // focus proxy would do the same but would bend the Tab order around the box.
    if (editor_)
        editor_->setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}

void InputBox::setError(bool error)
{
    if (error_ == error)
        return;
    error_ = error;
    update();
}

bool InputBox::focused() const
{
    const QWidget *focus = QApplication::focusWidget();
    // Any widget inside the box counts, not just the editor, so the outline stays in its focused
    // look when an inner button takes the focus. Without a focus widget in the application the
    // result is false.
    return focus && (focus == this || isAncestorOf(focus));
}

void InputBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hasFocus = focused();
    qreal width = 1;
    QColor border = look_.border;
    // An error outranks focus: the border keeps its error colour, and focus then changes only its
    // width.
    if (error_) {
        border = look_.errorBorder;
        width = hasFocus ? look_.errorFocusWidth : 1;
    } else if (hasFocus) {
        border = look_.focusBorder;
        width = look_.focusWidth;
    }
    // A pen is centred on its path, so the shape is pulled in by half the width to keep the stroke
    // from being cut off. At width 1.5 in a box 200 wide, the path runs from 0.75 to 199.25 and
    // the stroke fills 0 to 200.
    const QRectF shape = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(border, width));
    painter.setBrush(error_ ? look_.errorFill : look_.fill);
    painter.drawRoundedRect(shape, 14, 14);
}

// --- PaintedButton --------------------------------------------------------------

PaintedButton::PaintedButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PaintedButton::focusInEvent(QFocusEvent *event)
{
    keyboardFocus_ = isKeyboardReason(event->reason());
    QAbstractButton::focusInEvent(event);
    update();
}

void PaintedButton::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

void PaintedButton::paintFocusRing(QPainter &painter, const QRectF &shape, qreal radius, const QColor &color) const
{
    // Subclasses call this from their own paintEvent, after their content, so the ring lies on
    // top. Saving and restoring the painter leaves their pen and brush as they were.
    if (!keyboardFocus_ || !hasFocus())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2));
    painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

// --- RoleSwitch -----------------------------------------------------------------

class RoleSwitch::Tab : public PaintedButton
{
public:
    Tab(RoleSwitch *owner, UserRole role, const QString &label, const QString &iconName)
        : PaintedButton(owner)
        , owner_(owner)
        , role_(role)
        , iconName_(iconName)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        // Tabs under the same parent exclude each other, so checking one unchecks the other, and a
        // click on the checked tab cannot leave both unchecked.
        setAutoExclusive(true);
    }

    QSize sizeHint() const override { return {120, 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // How far the sliding selection stands over this tab.
        const qreal selected = role_ == UserRole::teacher ? owner_->position_ : 1 - owner_->position_;
        // The colour follows the slide smoothly, but the font has just two weights and changes
        // past the middle. At position 0.25 the student tab stands at 0.75 and is extra bold, the
        // teacher tab at 0.25 and bold.
        const QColor color = blend(idleTabText, RoleSwitch::roleColor(role_), selected);
        const QFont labelFont = Fonts::inter(13, selected > 0.5 ? QFont::ExtraBold : QFont::Bold);
        const QFontMetrics metrics(labelFont);
        const int iconSize = 16;
        const int gap = 8;
        // Icon, gap and label are centred as one group, measured in the weight about to be drawn.
        // A label 50 wide makes 74 in all, and in a tab 120 wide the icon starts at 23.
        const int total = iconSize + gap + metrics.horizontalAdvance(text());
        const int x = (width() - total) / 2;
        painter.drawPixmap(x, (height() - iconSize) / 2, iconOf(iconName_, iconSize, color));
        painter.setFont(labelFont);
        painter.setPen(color);
        painter.drawText(QRect(x + iconSize + gap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        paintFocusRing(painter, rect(), 12, focusRing);
    }

private:
    RoleSwitch *owner_;
    UserRole role_;
    QString iconName_;
};

RoleSwitch::RoleSwitch(Look look, QWidget *parent)
    : QWidget(parent)
    , look_(look)
    , slide_(new QVariantAnimation(this))
    , student_(new Tab(this, UserRole::student, QStringLiteral("Student"), QStringLiteral("school_rounded")))
    , teacher_(new Tab(this, UserRole::teacher, QStringLiteral("Teacher"), QStringLiteral("work_outline_rounded")))
{
    setFixedHeight(48);
    student_->setChecked(true);
    // A duration of 0 marks the look without animation; setRole tests for it and jumps straight to
    // the target.
    slide_->setDuration(look == Look::raised ? 200 : 0);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // The tabs read position_ in their own paint code, so each step repaints them along with the
    // thumb.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        position_ = value.toReal();
        update();
        student_->update();
        teacher_->update();
    });
    // Bound to clicked, not toggled, so the setChecked call in setRole emits nothing and an owner
    // may call setRole from its chosen handler without a loop.
    connect(student_, &QAbstractButton::clicked, this, [this] { Q_EMIT chosen(UserRole::student); });
    connect(teacher_, &QAbstractButton::clicked, this, [this] { Q_EMIT chosen(UserRole::teacher); });
}

QAbstractButton *RoleSwitch::tab(UserRole role) const
{
    return role == UserRole::teacher ? teacher_ : student_;
}

QColor RoleSwitch::roleColor(UserRole role)
{
    return role == UserRole::teacher ? QColor(0x4338CA) : QColor(0x1040E3);
}

void RoleSwitch::setRole(UserRole role)
{
    // Comes before the early return on purpose: a click has already checked its tab while role_ is
    // unchanged. An owner that refuses the choice calls setRole with the old role, and this line
    // moves the check mark back.
    tab(role)->setChecked(true);
    if (role_ == role)
        return;
    role_ = role;
    const qreal target = role == UserRole::teacher ? 1 : 0;
    slide_->stop();
    if (slide_->duration() == 0) {
        position_ = target;
        update();
        student_->update();
        teacher_->update();
        return;
    }
    // Starts from where the thumb stands, so a change of mind does not make it jump. Stopped at
    // 0.4 on the way to 1, it runs from 0.4 back to 0.
    slide_->setStartValue(position_);
    slide_->setEndValue(target);
    slide_->start();
}

QRectF RoleSwitch::thumbRect() const
{
    const qreal inset = 4;
    const qreal tabWidth = (width() - 2 * inset) / 2;
    // At a width of 208 a tab is 100 wide, so the thumb starts at 4 for position 0, 54 for 0.5 and
    // 104 for 1.
    return QRectF(inset + position_ * tabWidth, inset, tabWidth, height() - 2 * inset);
}

void RoleSwitch::placeTabs()
{
    const int inset = 4;
    const int tabWidth = (width() - 2 * inset) / 2;
    student_->setGeometry(inset, inset, tabWidth, height() - 2 * inset);
    // The teacher tab takes the remainder, so an odd width leaves no gap: 207 gives 99 and 100.
    teacher_->setGeometry(inset + tabWidth, inset, width() - 2 * inset - tabWidth, height() - 2 * inset);
}

void RoleSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTabs();
}

void RoleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF1F5F9));
    painter.drawRoundedRect(QRectF(rect()), 16, 16);

    // The tabs are child widgets and are painted after this, so their labels stand over the thumb.
    const QRectF thumb = thumbRect();
    if (look_ == Look::raised) {
        // A soft shadow under the raised tab.
        for (int i = 3; i >= 1; --i) {
            // Drawn from the widest layer to the narrowest, with opacities 0.025, 0.05 and 0.075.
            // The overlaps add up, making the shadow darkest next to the tab, and the shift of 1
            // sets it slightly lower.
            painter.setBrush(faded(slate900, 0.025 * (4 - i)));
            painter.drawRoundedRect(thumb.adjusted(-i / 2.0, -i / 2.0 + 1, i / 2.0, i / 2.0 + 1), 12 + i / 2.0, 12 + i / 2.0);
        }
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(thumb, 12, 12);
    } else {
        painter.setPen(QPen(QColor(0xE2E8F0), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
}

// --- BusyButton -----------------------------------------------------------------

BusyButton::BusyButton(const QString &label, QColor color, bool forwardArrow, QWidget *parent)
    : QPushButton(label, parent)
    , color_(color)
    , forwardArrow_(forwardArrow)
    , spinner_(new Spinner(Qt::white, 20, this))
{
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spinner_->hide();
}

void BusyButton::setBusy(bool busy)
{
    busy_ = busy;
    // Disabling keeps a second click from submitting again. Busy state owns the enabled flag:
    // setBusy(false) enables the button even if a caller had disabled it for another reason.
    setEnabled(!busy);
    spinner_->setVisible(busy);
    update();
}

void BusyButton::setColor(QColor color)
{
    color_ = color;
    update();
}

void BusyButton::setLabel(const QString &label)
{
    setText(label);
    // An accessible name set explicitly does not follow the text, so both must change together.
    setAccessibleName(label);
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
    const QSize size = spinner_->sizeHint();
    // The spinner sits in no layout and has to be centred by hand on every resize.
    spinner_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
}

void BusyButton::focusInEvent(QFocusEvent *event)
{
    // Tracked here again because this class derives from QPushButton and does not get the handling
    // in PaintedButton.
    keyboardFocus_ = isKeyboardReason(event->reason());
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
    // The order matters: disabled, which includes busy, wins over pressed, and pressed over hover.
    if (!isEnabled())
        fill = faded(fill, 0.6);
    else if (isDown())
        fill = fill.darker(112);
    else if (underMouse())
        fill = fill.lighter(108);
    painter.setBrush(fill);
    const QRectF shape = QRectF(rect());
    painter.drawRoundedRect(shape, 14, 14);
    if (keyboardFocus_ && hasFocus()) {
        painter.setPen(QPen(focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), 13, 13);
    }
    // Leaves after the fill and before the label, so the spinner, a child widget, shows alone on
    // the button's colour.
    if (busy_)
        return;

    const QFont labelFont = Fonts::inter(14, QFont::ExtraBold);
    const QFontMetrics metrics(labelFont);
    const int arrow = forwardArrow_ ? 18 : 0;
    const int gap = forwardArrow_ ? 8 : 0;
    // Keeps 16 free on each side. A button 240 wide leaves 182 for the label with an arrow and 208
    // without; a longer label is elided.
    const int room = width() - 32 - arrow - gap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, room);
    const int total = metrics.horizontalAdvance(label) + gap + arrow;
    // Centres label, gap and arrow as one group: at 240 wide a label of 100 makes 126 in all, so
    // the text starts at 57 and the arrow at 165.
    const int x = (width() - total) / 2;
    painter.setFont(labelFont);
    painter.setPen(Qt::white);
    painter.drawText(QRect(x, 0, total - gap - arrow, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    if (forwardArrow_)
        painter.drawPixmap(x + total - arrow, (height() - arrow) / 2, iconOf(QStringLiteral("arrow_forward_rounded"), arrow, Qt::white));
}

} // namespace AuthViews
