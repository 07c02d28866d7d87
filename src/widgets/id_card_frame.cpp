/*
 * Builds the card's fixed parts from top to bottom in the constructor and paints the gradient
 * behind them. Subclasses extend it through the two protected layouts. Both already hold their
 * fixed parts when the constructor returns, so what a subclass appends lands beside the avatar or
 * below the rule.
 */
#include "widgets/id_card_frame.h"

#include "theme/fonts.h"
#include "widgets/avatar_box.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor accent(0x1754F7);
const QColor paleBlue(0xBFDBFE);

} // namespace

IdCardFrame::IdCardFrame(const QString &brand, const QString &badge, QWidget *parent)
    : QWidget(parent)
    , lines_(new QVBoxLayout(this))
    , person_(new QHBoxLayout)
{
    // The effect shades what the widget has painted, so the shadow follows the rounded corners
    // instead of the rectangle.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(faded(accent, 0.3));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    setGraphicsEffect(shadow);

    lines_->setContentsMargins(22, 20, 22, 20);
    // With no spacing of its own, the column shows exactly the gaps added between its parts.
    lines_->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(brand, Fonts::spaced(Fonts::inter(10, QFont::Black), 1.0), paleBlue));
    // The stretch takes the spare width and pushes the pill to the right edge.
    top->addStretch(1);
    auto *pill = new Panel(PanelLook{faded(Qt::white, 0.18), faded(Qt::white, 0.3), 10}, QMargins(10, 3, 10, 3));
    pill->column()->addWidget(plainLabel(badge, Fonts::inter(10.5, QFont::Bold), Qt::white));
    top->addWidget(pill);
    lines_->addLayout(top);
    lines_->addSpacing(18);

    person_->setSpacing(14);
    avatar_ = new AvatarBox(54, 16, faded(Qt::white, 0.18), Qt::white, 22);
    avatar_->setObjectName(QStringLiteral("idCardAvatar"));
    person_->addWidget(avatar_, 0, Qt::AlignVCenter);
    // The row was created without a parent; adding it here hands it to the column.
    lines_->addLayout(person_);
    lines_->addSpacing(18);

    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 40);"));
    lines_->addWidget(rule);
    lines_->addSpacing(14);
}

QLabel *IdCardFrame::caption(const QString &text)
{
    return plainLabel(text, Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 0.8), paleBlue);
}

void IdCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Made anew from the current size, so the gradient runs from corner to corner after a resize.
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0, accent);
    fill.setColorAt(1, QColor(0x1E3A8A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 24, 24);
}
