/*
 * Builds the small parts the views share: painted tiles and dots, labels, colour sums, list set-up
 * and layout helpers. Colours that must look right on a style sheet are worked out through mix()
 * and over(), while label colours and plain backgrounds go through the widget's palette. Widgets
 * made without a parent belong to the caller until a layout or parent takes them.
 */
#include "widgets/view_helpers.h"

#include "theme/icons.h"
#include "widgets/elided_label.h"
#include "widgets/measured_label.h"
#include "widgets/record_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

namespace {

// Paints a rounded square and an icon in its middle; the icon is tinted once, in the constructor,
// so a new colour needs a new tile.
class IconTile final : public QWidget
{
public:
    IconTile(const QString &icon, int size, int iconSize, QColor fill, const QColor &color, qreal radius)
        : icon_(Icons::icon(icon, color))
        , iconSize_(iconSize)
        , fill_(fill)
        , radius_(radius)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
        // A 40 pixel tile with a 24 pixel icon starts it at 8. An odd remainder leaves the extra
        // pixel on the right and at the bottom.
        const int at = (width() - iconSize_) / 2;
        icon_.paint(&painter, QRect(at, (height() - iconSize_) / 2, iconSize_, iconSize_));
    }

private:
    QIcon icon_;
    int iconSize_;
    QColor fill_;
    qreal radius_;
};

class Dot final : public QWidget
{
public:
    Dot(int diameter, QColor color)
        : color_(color)
    {
        setFixedSize(diameter, diameter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor color_;
};

} // namespace

QPixmap iconOf(const QString &name, int size, const QColor &color)
{
    return Icons::pixmap(name, color, size, qApp->devicePixelRatio());
}

QColor faded(QColor color, qreal opacity)
{
    // The opacity multiplies the alpha the colour already has: 0.5 faded by 0.5 gives 0.25.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    // Each channel moves on its own, so red 0.2 to 0.6 at t 0.25 gives 0.3. Nothing clamps t here;
    // callers keep it from 0 to 1.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

QColor over(const QColor &base, const QColor &top)
{
    QColor solid = top;
    // The top colour's alpha becomes the mixing share, so it is set to 1 first; otherwise mix()
    // would blend it into the result and leave that see-through. Black at alpha 0.25 over white
    // gives 0.75 in each channel, still solid.
    solid.setAlphaF(1);
    return mix(base, solid, top.alphaF());
}

QString tintedBoxStyle(const QColor &hue, int fillAlpha, int borderAlpha, int radius)
{
    const QColor fill(hue.red(), hue.green(), hue.blue(), fillAlpha);
    // The background also lies under the border, so the border is laid over the fill, and the fill
    // over white. With a black hue and both alphas 51 (0.2), white goes from 1 to 0.8 and then to
    // 0.64.
    const QColor border = over(over(Qt::white, fill), QColor(hue.red(), hue.green(), hue.blue(), borderAlpha));
    // The fill keeps its alpha through the #AARRGGBB form, while the border is already solid and
    // needs only #RRGGBB.
    return QStringLiteral("background: %1; border: 1px solid %2; border-radius: %3px;")
        .arg(fill.name(QColor::HexArgb), border.name(), QString::number(radius));
}

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new MeasuredLabel(text, parent);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QLabel *wrappedLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, font, color, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

ElidedLabel *elidedLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QLabel *iconLabel(const QString &name, int size, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(iconOf(name, size, color));
    label->setFixedSize(size, size);
    return label;
}

QWidget *iconTile(const QString &icon, int size, int iconSize, const QColor &fill, const QColor &color, qreal radius)
{
    return new IconTile(icon, size, iconSize, fill, color, radius);
}

QLabel *badgeLabel(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill, int padX, int padY,
                   int radius)
{
    auto *label = new QLabel(text);
    // Text that looks like markup is shown as written rather than read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // Keeps a layout from stretching the pill beyond the size of its text and padding.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The vertical padding comes before the horizontal one, as style sheets order them. name()
    // leaves out alpha, so both colours are drawn solid.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: %4px %5px; }")
                             .arg(textColor.name(), fill.name())
                             .arg(radius)
                             .arg(padY)
                             .arg(padX));
    return label;
}

QWidget *roundDot(int diameter, const QColor &color)
{
    return new Dot(diameter, color);
}

void setTextColor(QLabel *label, const QColor &color)
{
    // Only a colour set on the label itself counts as already there: an inherited one that happens
    // to match could still change with the parent's palette.
    QPalette palette = label->palette();
    // A re-bound card's label of the same colour is polished again otherwise.
    if (palette.isBrushSet(QPalette::Active, QPalette::WindowText) && palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void setReaderName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setReaderDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void setUpClickableRows(QListView *list)
{
    list->setFrameShape(QFrame::NoFrame);
    // Without tracking, Qt sends mouse moves only while a button is down, and the hover would not
    // follow the pointer.
    list->setMouseTracking(true);
    // The kit's list of records holds no selection of its own accord.
    if (!qobject_cast<RecordListView *>(list))
        list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    list->setStyleSheet(QStringLiteral("QListView { background: white; border: none; }"));
    // These rows fill a pane of their own and keep the standard bar.
    list->verticalScrollBar()->setStyleSheet(QString());
}

void fillBackground(QWidget *widget, const QColor &color)
{
    // Qt fills the background from the palette's Window colour only when this flag is set, so the
    // two go together.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void setPageBackground(QWidget *page)
{
    // This QColor constructor ignores the alpha byte, so the colour is solid.
    fillBackground(page, QColor(0xF0F4F9));
}

QWidget *hairline(Qt::Orientation orientation, const QColor &color)
{
    auto *line = new QWidget;
    fillBackground(line, color);
    // Only the thickness is fixed; the length is left to the layout.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

void replaceWidget(QLayout *layout, QWidget *old, QWidget *now)
{
    // Read while the old widget is still in the focus chain, since deleting it takes it out and
    // its place would be lost.
    QWidget *before = old->previousInFocusChain();
    // The layout hands back the old widget's item, which the caller must delete; the widget itself
    // is not deleted with it.
    delete layout->replaceWidget(old, now);
    // Deleted at once, so this must not be called from the old widget's own event handler or
    // signal.
    delete old;
    // Comes after the layout step, which gives the new widget its parent: both must be in the same
    // window for the Tab order to be set.
    QWidget::setTabOrder(before, now);
}

void layOutNow(QWidget *widget)
{
    // The parent goes first: its layout sizes the children, and each child's own layout then reads
    // that size from rect().
    if (QLayout *layout = widget->layout())
        layout->setGeometry(widget->rect());
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        layOutNow(child);
}
