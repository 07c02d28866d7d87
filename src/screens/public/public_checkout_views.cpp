/*
 * Builds the visual parts of a checkout page: a notice strip, numbered cards, price lines and the
 * selectable payment method card. The free functions return new widgets without a parent, for the
 * caller to place in a layout. The method card holds its selection in a flag that its painting
 * reads, and leaves the choice among several cards to its owner, which calls setSelected() on
 * each.
 */
#include "screens/public/public_checkout_views.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/card_container.h"
#include "widgets/responsive_row.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace CheckoutViews {

namespace {

// Room around a method card for its shadow when selected.
constexpr int shadowRoom = 4;

// The object name is set here so that each label can be found or styled by its role.
QLabel *plain(const QString &text, const QFont &font, const QColor &color, const QString &objectName)
{
    QLabel *label = plainLabel(text, font, color);
    label->setObjectName(objectName);
    return label;
}

// A small pill in the method's colour on a tint of it.
class Badge : public QLabel
{
public:
    Badge(const QString &text, const QColor &color)
    {
        setObjectName(QStringLiteral("gatewayBadge"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setFont(Fonts::inter(10, QFont::Bold));
        // The alpha runs from 0 to 255, so 26 gives a tint of about a tenth. A colour of 37, 99,
        // 235 becomes rgba(37, 99, 235, 26) behind text in the full colour.
        setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 26); border-radius: 6px; padding: 2px 6px; }")
                          .arg(color.name())
                          .arg(color.red())
                          .arg(color.green())
                          .arg(color.blue()));
        // Maximum keeps the pill from growing wider than its text when the row has room to spare.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
};

} // namespace

QWidget *secureStrip()
{
    auto *strip = new QFrame;
    strip->setObjectName(QStringLiteral("secureStrip"));
    // The rule is tied to the object name because a stylesheet also reaches child widgets, and the
    // labels inside would otherwise get a border of their own.
    strip->setStyleSheet(QStringLiteral("#secureStrip { background: #ECFDF5; border: 1px solid #A7F3D0; border-radius: 12px; }"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    // This stretch and its equal at the end share the free width, which centres the icon and text.
    row->addStretch(1);
    row->addWidget(iconLabel(QStringLiteral("lock_rounded"), 16, green));
    row->addWidget(plain(QStringLiteral("256-Bit SSL Encrypted Payment"), Fonts::inter(12.5, QFont::Bold), QColor(0x047857),
                         QStringLiteral("secureText")));
    row->addStretch(1);
    return strip;
}

// The content is placed in the card's body, so it belongs to the card from then on and goes with
// it. The heading doubles as the card's accessible name.
QWidget *stepCard(int number, const QString &heading, QWidget *content)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *badge = plain(QString::number(number), Fonts::inter(12, QFont::Bold), Qt::white, QStringLiteral("stepNumber"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(24, 24);
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 6px; }").arg(brandBlue.name()));
    head->addWidget(badge);
    QLabel *title = plain(heading, Fonts::jakarta(16, QFont::ExtraBold), ink, QStringLiteral("stepHeading"));
    head->addWidget(title, 1);
    column->addLayout(head);
    column->addWidget(content);
    auto *card = new CardContainer(body, QMargins(18, 18, 18, 18));
    card->setCornerRadius(16);
    card->setAccessibleName(heading);
    return card;
}

QWidget *priceRow(const QString &label, const QString &value, const QColor &color)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("priceRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The label takes all the spare width, which pushes the values of stacked rows to the same
    // right edge.
    layout->addWidget(plain(label, Fonts::inter(13.5, QFont::Medium), slate, QStringLiteral("priceLabel")), 1);
    layout->addWidget(plain(value, Fonts::inter(13.5, QFont::Bold), color, QStringLiteral("priceValue")));
    return row;
}

GatewayOption::GatewayOption(const CheckoutRules::PaymentMethod &method, QWidget *parent)
    : PaintedButton(parent)
    , key_(method.key)
    , radio_(new QLabel)
{
    setObjectName(QStringLiteral("gatewayOption"));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(method.title);
    setAccessibleDescription(method.subtitle);

    auto *row = new QHBoxLayout(this);
    // The shadow room is added to the inner padding because the painted box is inset by it: 14 + 4
    // is 18 at the sides and 12 + 4 is 16 above and below.
    row->setContentsMargins(14 + shadowRoom, 12 + shadowRoom, 14 + shadowRoom, 12 + shadowRoom);
    row->setSpacing(12);

    auto *tile = new QLabel;
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(iconOf(method.iconName, 22, method.color));
    tile->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1, %2, %3, 28); border-radius: 10px; }")
                            .arg(method.color.red())
                            .arg(method.color.green())
                            .arg(method.color.blue()));
    row->addWidget(tile, 0, Qt::AlignVCenter);

    auto *text = new QVBoxLayout;
    text->setSpacing(3);
    const QFont titleFont = Fonts::inter(14, QFont::Bold);
    QLabel *title = plain(method.title, titleFont, ink, QStringLiteral("gatewayTitle"));
    // The badge stands right after the name; where both do not fit it goes
    // under the name, which wraps where it does not fit alone: the name is
    // the choice, never cut.
    const auto standAlone = [title](bool alone) {
        title->setWordWrap(alone);
        title->setSizePolicy(alone ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Preferred);
    };
    // The signal below reports only changes, so the side-by-side state has to be set once by hand.
    standAlone(false);
    auto *badge = new QWidget;
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addWidget(new Badge(method.badge, method.color), 0, Qt::AlignVCenter);
    badgeRow->addStretch(1);
    // The width needed for one line is the name, the gap and the badge. A name 120 wide and a
    // badge of 60 give 121 + 8 + 60 = 189. The badge must already be in its row, or its size hint
    // would leave it out.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(method.title) + 1;
    auto *titleRow = new ResponsiveRow(title, badge, titleWidth + 8 + badge->sizeHint().width(), 8, 4);
    connect(titleRow, &ResponsiveRow::stackedChanged, title, standAlone);
    text->addWidget(titleRow);
    QLabel *subtitle = plain(method.subtitle, Fonts::inter(12, QFont::Medium), slate, QStringLiteral("gatewaySubtitle"));
    subtitle->setWordWrap(true);
    text->addWidget(subtitle);
    row->addLayout(text, 1);

    radio_->setFixedSize(22, 22);
    row->addWidget(radio_, 0, Qt::AlignVCenter);
    // Mouse events on the labels have to fall through to the button, or clicks on the text or icon
    // could miss it. This runs after the last child is added, since later ones would not be
    // covered.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Gives the radio its first icon, so it has to follow the creation of the row's parts.
    setSelected(false);
}

// Sets the painted flag and the button's checked state together. A click toggles only the checked
// state, so the owner must call this afterwards, even for a card whose selection did not change.
void GatewayOption::setSelected(bool selected)
{
    selected_ = selected;
    setChecked(selected);
    radio_->setPixmap(selected ? iconOf(QStringLiteral("radio_button_checked_rounded"), 22, brandBlue)
                               : iconOf(QStringLiteral("radio_button_unchecked_rounded"), 22, QColor(0x94A3B8)));
    update();
}

QSize GatewayOption::sizeHint() const
{
    return QSize(320, layout()->sizeHint().height());
}

// At 200 wide, the margins take 36, the tile 40, the radio 22 and the two gaps 24, which leaves 78
// for the text. At the hinted 320 it is 198.
QSize GatewayOption::minimumSizeHint() const
{
    return QSize(200, layout()->minimumSize().height());
}

// Paints the glow, the filled box with its border and the focus ring, in that order, so each lies
// over the one before. The child labels are drawn on top by Qt.
void GatewayOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    const qreal radius = 14;
    if (selected_) {
        // A soft blue glow: rings fading outwards.
        for (int i = shadowRoom; i > 0; --i) {
            // Rings go from the widest to the narrowest and overlap, so the faint tint builds up
            // towards the box. At i = 4 the ring reaches 4 to each side, 3 above and 5 below,
            // which lets the glow hang slightly downwards.
            QPainterPath glow;
            glow.addRoundedRect(box.adjusted(-i, -i + 1, i, i + 1), radius + i, radius + i);
            painter.fillPath(glow, faded(brandBlue, 0.05));
        }
    }
    QPainterPath shape;
    const qreal width = selected_ ? 1.8 : 1.0;
    // A pen is centred on its path, so the path moves in by half the width, 0.9 when selected and
    // 0.5 otherwise. The border's outer edge then stays on the box in both states.
    const QRectF inner = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    shape.addRoundedRect(inner, radius, radius);
    // Selection is tested first, so pressing a selected card does not change its fill.
    painter.fillPath(shape, selected_ ? QColor(0xEFF6FF) : (isDown() ? QColor(0xF8FAFC) : QColor(Qt::white)));
    painter.setPen(QPen(selected_ ? brandBlue : line, width));
    painter.drawPath(shape);
    paintFocusRing(painter, inner.adjusted(1, 1, -1, -1), radius - 1, brandBlue);
}

} // namespace CheckoutViews
