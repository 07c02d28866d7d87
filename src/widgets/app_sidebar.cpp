/*
 * Builds and paints the navigation column: a header, a scrolling list of destination tiles and a
 * promotion card held at the bottom. A click on a tile only reports its index through onSelect_;
 * the highlight moves when the owner answers with setSelectedIndex(). Selection and hover each
 * give a tile a target colour, and an animation carries the painted background there. The sidebar
 * paints the white ground and the right border itself, so the widgets on it leave their own
 * backgrounds unfilled.
 */
#include "widgets/app_sidebar.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/cached_shadow_effect.h"
#include "widgets/korvel_brand_logo.h"
#include "widgets/launch_web_url.h"
#include "widgets/navigation_tab.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

const QColor brandBlue(0x1754F7);
const QColor selectedTint(0xEEF4FF);
const QColor ink(0x0F172A);
const QColor slate(0x64748B);
const QColor mutedIcon(0x94A3B8);
const QColor border(0xE2E8F0);

// One line of text cut with an ellipsis when it does not fit.
class ElidedLabel : public QLabel
{
public:
    // The text has been moved into full_, so the body must read full_ and not the parameter. A
    // screen reader gets the whole text even when the shown one is cut.
    ElidedLabel(QString text, const QFont &font)
        : full_(std::move(text))
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        // With an ignored width the label takes what the row leaves it, so a long title is cut
        // instead of asking for more room.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(full_);
        setText(full_);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // The cut starts from full_ and not from the shown text, so a label that grows again gets
        // its lost letters back.
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
    }

private:
    QString full_;
};

// A destination tile: icon and label, tinted by selection and hover.
class SidebarItemTile : public NavigationTab
{
public:
    SidebarItemTile(QString icon, const QString &label, bool selected)
        : icon_(std::move(icon))
    {
        setText(label);
        setAccessibleName(label);
        setChecked(selected);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The starting colour is set directly, and the checked state was set before toggled is
        // connected below, so a new tile appears in its final colour without a fade.
        background_ = target();
        fade_.setDuration(150);
        connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            background_ = value.value<QColor>();
            update();
        });
        ripple_.setDuration(350);
        ripple_.setStartValue(0.0);
        ripple_.setEndValue(1.0);
        connect(&ripple_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        // The tile is checked only by the sidebar, never by a click.
        connect(this, &QAbstractButton::toggled, this, [this] { animateBackground(); });
    }

    // The fade starts after the base call, because target() reads the checked state that the call
    // changes.
    void setSelected(bool selected)
    {
        NavigationTab::setSelected(selected);
        animateBackground();
    }

    bool hovered() const { return hovered_; }

    // The height is the taller of the 18 high icon and the label, with 10 above and below: a label
    // 16 high gives 38.
    QSize sizeHint() const override { return {200, 10 + qMax(18, QFontMetrics(labelFont()).height()) + 10}; }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        hovered_ = true;
        animateBackground();
        NavigationTab::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        hovered_ = false;
        animateBackground();
        NavigationTab::leaveEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // The wash spreads from the point pressed. The animation is stopped first because start()
        // does nothing while it is running, and a second press within 350 ms would otherwise not
        // begin a new wash.
        rippleCentre_ = event->position();
        ripple_.stop();
        ripple_.start();
        NavigationTab::mousePressEvent(event);
    }

    // Paints from the back to the front: background, press wash, focus ring, icon and label. The
    // focus ring therefore stays visible over the wash.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, background_);
        // The wash grows as it fades, and is clipped to the tile's rounded shape. Halfway through
        // on a tile 211 wide, its opacity is 0.08 * 0.75 = 0.06 and its radius 0.5 * 211 * 1.2,
        // about 127.
        if (ripple_.state() == QAbstractAnimation::Running) {
            const qreal progress = ripple_.currentValue().toReal();
            QColor wash = brandBlue;
            wash.setAlphaF(0.08 * (1.0 - progress * progress));
            painter.setClipPath(shape);
            const qreal radius = progress * qMax(width(), height()) * 1.2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawEllipse(rippleCentre_, radius, radius);
            painter.setClipping(false);
        }
        if (hasFocus()) {
            painter.setPen(QPen(brandBlue, 1.5));
            painter.setBrush(Qt::NoBrush);
            // The inset is half the pen's width, which keeps the whole stroke inside the tile.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
        }
        const bool selected = isChecked();
        const QColor iconColor = selected ? brandBlue : mutedIcon;
        const QPixmap glyph = Icons::pixmap(icon_, iconColor, 18, devicePixelRatioF());
        painter.drawPixmap(14, (height() - 18) / 2, glyph);
        const QColor labelColor = selected ? brandBlue : hovered_ ? ink : slate;
        painter.setPen(labelColor);
        painter.setFont(labelFont());
        // The label begins at 46, after a margin of 14, the icon's 18 and a gap of 14, and ends 14
        // before the right edge. A tile 211 wide leaves it 151, and a longer label is cut with an
        // ellipsis.
        const QRect textArea(14 + 18 + 14, 0, width() - (14 + 18 + 14) - 14, height());
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, textArea.width()));
    }

private:
    // The weight follows the checked state, so measuring, cutting and drawing all have to ask for
    // the font here; a bold label cut by the lighter font's widths could run past its area.
    QFont labelFont() const
    {
        return Fonts::spaced(Fonts::inter(12.5, isChecked() ? QFont::Bold : QFont::DemiBold), 0.15);
    }

    // Selection is tested before hover, so pointing at the selected tile doesn't change its tint.
    QColor target() const
    {
        if (isChecked())
            return selectedTint;
        if (hovered_)
            return QColor(0xF8FAFC);
        // Transparent, so the fade only changes the opacity.
        return QColor(0xF8, 0xFA, 0xFC, 0);
    }

    // The fade starts from the colour now on screen, not from the last target. A pointer that
    // leaves halfway through the hover fade lets the tile go back from the half-way colour without
    // a jump.
    void animateBackground()
    {
        fade_.stop();
        fade_.setStartValue(background_);
        fade_.setEndValue(target());
        fade_.start();
    }

    QString icon_;
    bool hovered_ = false;
    QColor background_;
    QVariantAnimation fade_;
    QVariantAnimation ripple_;
    QPointF rippleCentre_;
};

// The promotion card's circle with the graduation cap.
class CapBadge : public QWidget
{
public:
    CapBadge()
    {
        setFixedSize(32, 32);
        setGraphicsEffect(new CachedShadowEffect(QColor::fromRgba(0x331754F7), QPointF(0, 2), 6, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brandBlue);
        painter.drawEllipse(rect());
        // The 16 wide cap has 8 on each side in the 32 wide circle.
        painter.drawPixmap(8, 8, Icons::pixmap(QStringLiteral("school_rounded"), Qt::white, 16, devicePixelRatioF()));
    }
};

// "Go to Website" with its arrow, across the card's width.
class WebsiteButton : public QAbstractButton
{
public:
    WebsiteButton()
    {
        setText(QStringLiteral("Go to Website"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The height is built like a tile's, from the taller of the 12 high arrow and the label, with
    // 8 above and below.
    QSize sizeHint() const override { return {120, 8 + qMax(12, QFontMetrics(labelFont()).height()) + 8}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? brandBlue.darker(115) : brandBlue);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        if (hasFocus()) {
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        }
        // Text, a gap of 4 and the 12 wide arrow are centred as one group. A text 80 wide makes 96
        // in all, so on a button 187 wide it begins at 45 and the arrow at 129.
        const QFontMetrics metrics(labelFont());
        const int textWidth = metrics.horizontalAdvance(text());
        const int total = textWidth + 4 + 12;
        const int left = (width() - total) / 2;
        painter.setFont(labelFont());
        painter.setPen(Qt::white);
        painter.drawText(QRect(left, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        painter.drawPixmap(left + textWidth + 4, (height() - 12) / 2,
                           Icons::pixmap(QStringLiteral("north_east_rounded"), Qt::white, 12, devicePixelRatioF()));
    }

private:
    static QFont labelFont() { return Fonts::inter(11, QFont::Bold); }
};

// Makes a wrapping label without a parent; the layout it is added to gives it one. A line break in
// the text is kept, as in the card's heading.
QLabel *centredText(const QString &text, qreal px, int weight, QColor color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(Fonts::inter(px, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Draws the card's rounded tint and border.
class PromoCard : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xDBEAFE), 1));
        painter.setBrush(selectedTint);
        // A 1 wide pen is centred on its path, so the half-pixel inset lets the border cover whole
        // pixels within the card.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// The header's white strip with its bottom rule.
class Header : public QWidget
{
protected:
    // Only the rule is painted here; the white comes from the sidebar underneath.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xF1F5F9));
    }
};

} // namespace

AppSidebar::AppSidebar(QList<SidebarItemData> items, int selectedIndex, std::function<void(int)> onSelect, QString title,
                       QWidget *parent)
    : QWidget(parent)
    , onSelect_(std::move(onSelect))
    , selectedIndex_(selectedIndex)
{
    setObjectName(QStringLiteral("appSidebar"));
    setFixedWidth(240);
    setAccessibleName(tr("Navigation"));

    auto *column = new QVBoxLayout(this);
    // The right margin of 1 keeps the children off the column where paintEvent() draws the border.
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(title));

    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("sidebarItems"));
    auto *tiles = new QVBoxLayout(list);
    tiles->setContentsMargins(14, 12, 14, 12);
    tiles->setSpacing(3);
    // A tile's place in tiles_ is its item's index, which setSelectedIndex() and tile() rely on. A
    // selectedIndex outside the items leaves every tile unselected.
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new SidebarItemTile(items.at(i).icon, items.at(i).label, i == selectedIndex_);
        // The index is captured by value, so each tile keeps its own. The click is passed on for
        // the selected tile as well, and an empty callback is skipped.
        connect(tile, &QAbstractButton::clicked, this, [this, i] {
            if (onSelect_)
                onSelect_(i);
        });
        tiles->addWidget(tile);
        tiles_.append(tile);
    }
    // The stretch takes the spare height, so a few tiles stay together at the top instead of
    // spreading out.
    tiles->addStretch(1);

    itemList_ = new QScrollArea;
    itemList_->setObjectName(QStringLiteral("sidebarItemList"));
    itemList_->setFrameShape(QFrame::NoFrame);
    itemList_->setWidgetResizable(true);
    itemList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemList_->setWidget(list);
    // Its tiles are the stops; the bare list would be an unnamed one, where
    // Qt puts the focus when a portal opens (and a page it left is rebuilt).
    itemList_->setFocusPolicy(Qt::NoFocus);
    // Both are filled by default and would hide the sidebar's white.
    itemList_->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    // Only the list stretches: the header and the promotion card keep their heights, and when room
    // is short the tiles scroll.
    column->addWidget(itemList_, 1);

    auto *cardRow = new QVBoxLayout;
    cardRow->setContentsMargins(14, 0, 14, 14);
    cardRow->addWidget(buildBottomPromoCard());
    column->addLayout(cardRow);
}

QWidget *AppSidebar::buildHeader(const QString &title)
{
    auto *header = new Header;
    header->setObjectName(QStringLiteral("sidebarHeader"));
    header->setFixedHeight(76);
    auto *row = new QHBoxLayout(header);
    // The bottom margin of 1 leaves the header's rule uncovered.
    row->setContentsMargins(20, 0, 20, 1);
    row->setSpacing(12);
    row->addWidget(new KorvelBrandLogo(36), 0, Qt::AlignVCenter);
    auto *name = new ElidedLabel(title, Fonts::spaced(Fonts::inter(17.5, QFont::Black), -0.5));
    name->setObjectName(QStringLiteral("sidebarTitle"));
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, ink);
    name->setPalette(palette);
    row->addWidget(name, 1, Qt::AlignVCenter);
    return header;
}

QWidget *AppSidebar::buildBottomPromoCard()
{
    auto *card = new PromoCard;
    card->setObjectName(QStringLiteral("sidebarPromoCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    column->addWidget(new CapBadge, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(centredText(QStringLiteral("Build a\nBrighter Future"), 12, QFont::Black, ink));
    column->addSpacing(3);
    column->addWidget(centredText(QStringLiteral("Manage your platform with ease."), 10, QFont::Medium, slate));
    column->addSpacing(10);
    auto *button = new WebsiteButton;
    button->setObjectName(QStringLiteral("goToWebsite"));
    // Inside the class the plain name means AppSidebar::launchWebUrl(), which passes the call on
    // to the free function.
    connect(button, &QAbstractButton::clicked, this, [] { launchWebUrl(); });
    column->addWidget(button);
    websiteButton_ = button;
    return card;
}

// Moves the highlight without calling onSelect_, so an owner can call it from that callback
// without a loop. An index that matches no tile clears the highlight. The cast holds because the
// constructor puts nothing but SidebarItemTile into tiles_.
void AppSidebar::setSelectedIndex(int index)
{
    selectedIndex_ = index;
    for (int i = 0; i < tiles_.size(); ++i)
        static_cast<SidebarItemTile *>(tiles_.at(i))->setSelected(i == index);
}

QAbstractButton *AppSidebar::tile(int index) const
{
    return index >= 0 && index < tiles_.size() ? tiles_.at(index) : nullptr;
}

// The leading :: in the body picks the free function; without it the method would call itself
// without end.
void AppSidebar::launchWebUrl()
{
    ::launchWebUrl();
}

void AppSidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // At the fixed width of 240 the border is the column at x = 239, which the layout's right
    // margin leaves free.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), border);
}
