/*
 * Shows a two-tab switch in layers: the widget paints the pill and the white thumb, and two
 * checkable child buttons paint their icon and label on top. The shared position_ runs from 0 to 1
 * and both places the thumb and blends the tab colours. A click only emits chosen(); the thumb and
 * role() follow when setRole() is called, which jumps or slides depending on the style.
 */
#include "widgets/role_switch.h"

#include "theme/fonts.h"
#include "widgets/painted_button.h"
#include "widgets/view_helpers.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

const QColor slate900(0x0F172A);
const QColor idleTabText(0x64748B);
const QColor focusRing(0x93C5FD);

} // namespace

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
        // Auto-exclusive buttons under one parent uncheck each other, so no button group is
        // needed.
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
        const QColor color = mix(idleTabText, RoleSwitch::roleColor(role_), selected);
        // The weight cannot blend, so it flips halfway: at position_ 0.25 the student tab has 0.75
        // and is ExtraBold, the teacher tab has 0.25 and is Bold.
        const QFont labelFont = Fonts::inter(13, selected > 0.5 ? QFont::ExtraBold : QFont::Bold);
        const QFontMetrics metrics(labelFont);
        const int iconSize = 16;
        const int gap = 8;
        // Icon, gap and label are centred as one block: a 56 px label makes 80 in all and starts
        // at x 40 in a tab of 160.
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

RoleSwitch::RoleSwitch(Style look, QWidget *parent)
    : QWidget(parent)
    , look_(look)
    , slide_(new QVariantAnimation(this))
    , student_(new Tab(this, UserRole::student, QStringLiteral("Student"), QStringLiteral("school_rounded")))
    , teacher_(new Tab(this, UserRole::teacher, QStringLiteral("Teacher"), QStringLiteral("work_outline_rounded")))
{
    setFixedHeight(48);
    student_->setChecked(true);
    // A duration of 0 is what setRole() reads as a jump without animation.
    slide_->setDuration(look == Style::raised ? 200 : 0);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        position_ = value.toReal();
        update();
        student_->update();
        teacher_->update();
    });
    // setChecked() does not emit clicked(), so setRole() stays silent.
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
    // Done even for an unchanged role: a click checks its tab by itself, and setting the old role
    // again puts the check back.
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
    // Starting from the current position_ lets a change in mid-slide turn round without a jump.
    slide_->setStartValue(position_);
    slide_->setEndValue(target);
    slide_->start();
}

QRectF RoleSwitch::thumbRect() const
{
    const qreal inset = 4;
    const qreal tabWidth = (width() - 2 * inset) / 2;
    // At 328 wide a tab takes 160, so the left edge runs from 4 to 164.
    return QRectF(inset + position_ * tabWidth, inset, tabWidth, height() - 2 * inset);
}

void RoleSwitch::placeTabs()
{
    const int inset = 4;
    const int tabWidth = (width() - 2 * inset) / 2;
    student_->setGeometry(inset, inset, tabWidth, height() - 2 * inset);
    // The second tab takes the rounding remainder: at 329 wide the tabs get 160 and 161.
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

    const QRectF thumb = thumbRect();
    if (look_ == Style::raised) {
        // A soft shadow under the raised tab.
        for (int i = 3; i >= 1; --i) {
            // Goes from the widest, faintest layer to the narrowest: i = 3 has 0.025 and grows the
            // thumb by 1.5 on each side, i = 1 has 0.075 and 0.5. Each layer sits 1 lower than the
            // thumb.
            painter.setBrush(faded(slate900, 0.025 * (4 - i)));
            painter.drawRoundedRect(thumb.adjusted(-i / 2.0, -i / 2.0 + 1, i / 2.0, i / 2.0 + 1), 12 + i / 2.0, 12 + i / 2.0);
        }
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(thumb, 12, 12);
    } else {
        painter.setPen(QPen(QColor(0xE2E8F0), 1));
        painter.setBrush(Qt::white);
        // The half pixel inset keeps the whole 1 px border inside the thumb.
        painter.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
}
