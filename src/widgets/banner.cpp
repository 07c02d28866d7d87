/*
 * Fills three child labels, for a badge, a title and a message, inside a rounded box that
 * paintEvent draws. setContent applies the label colours and the badge at once but keeps the tone,
 * because the box colours are read at each later repaint. The getters return the text as
 * displayText gave it, not the strings passed in.
 */
#include "widgets/banner.h"

#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

Banner::Banner(QWidget *parent)
    : QFrame(parent)
    , icon_(new QLabel(this))
    , title_(plainLabel(QString(), Fonts::inter(11.5, QFont::ExtraBold), Qt::black, this))
    , message_(plainLabel(QString(), Fonts::inter(11.5, QFont::DemiBold), Qt::black, this))
{
    title_->setObjectName(QStringLiteral("bannerTitle"));
    message_->setObjectName(QStringLiteral("bannerMessage"));
    title_->setWordWrap(true);
    message_->setWordWrap(true);
    icon_->setFixedSize(28, 28);
    icon_->setAlignment(Qt::AlignCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(message_);
    row->addLayout(texts, 1);
}

void Banner::setContent(const Tone &tone, const QString &title, const QString &message)
{
    tone_ = tone;
    QPixmap badge(28, 28);
    // A new pixmap has undefined pixels, and the corners outside the circle are never painted.
    badge.fill(Qt::transparent);
    {
        QPainter painter(&badge);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tone.iconCircle);
        painter.drawEllipse(QRectF(0, 0, 28, 28));
        // Centres the 16-pixel icon on the 28-pixel circle: (28 - 16) / 2 = 6.
        painter.drawPixmap(6, 6, iconOf(tone.iconName, 16, tone.icon));
    }
    icon_->setPixmap(badge);

    setTextColor(title_, tone.title);
    setTextColor(message_, tone.message);
    // A message is often the service's own words.
    const QString shownTitle = displayText(title);
    const QString shownMessage = displayText(message);
    title_->setText(shownTitle);
    // A box may carry the message alone.
    title_->setVisible(!title.isEmpty());
    message_->setText(shownMessage);
    // Without a title the message also becomes the name, so a screen reader does not meet an
    // unnamed box.
    setAccessibleName(title.isEmpty() ? shownMessage : shownTitle);
    setAccessibleDescription(shownMessage);
    update();
}

QString Banner::title() const
{
    return title_->text();
}

QString Banner::message() const
{
    return message_->text();
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tone_.border, 1));
    painter.setBrush(tone_.background);
    // The 1-wide pen is centred on its path, so the half-pixel inset keeps the whole border inside
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}
