/*
 * Supplies the small painted and styled widgets that student pages assemble into cards, along with
 * a page column and a scroll area. The factory functions return new widgets without a parent, so
 * the layout or container that takes one also becomes its owner. The two painted widgets draw from
 * values fixed at construction, while the text helpers configure labels. PageColumn measures the
 * window again on each resize, so its margins and title need no call from the page.
 */
#include "screens/student/student_page_views.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/avatar_box.h"
#include "widgets/responsive.h"
#include "widgets/refresh_shortcut.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class IconTile final : public QWidget
{
public:
    // The icon is tinted here once and then painted from the stored QIcon; a different colour
    // needs a new tile.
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
        // Whole-pixel centring: a 22 pixel icon in a 40 pixel tile starts at (40 - 22) / 2 = 9.
        // With an odd difference the spare pixel falls on the right and bottom.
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

namespace StudentPageViews {

QLabel *text(const QString &text, const QFont &font, const QColor &color, bool wrap)
{
    QLabel *label = plainLabel(text, font, color);
    label->setWordWrap(wrap);
    // A wrapped label can be given more height than its lines fill, and QLabel would then centre
    // them vertically.
    if (wrap)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

ElidedLabel *elided(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new ElidedLabel(text);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QWidget *iconTile(const QString &icon, int size, int iconSize, const QColor &fill, const QColor &color, qreal radius)
{
    return new IconTile(icon, size, iconSize, fill, color, radius);
}

QWidget *checkedPhoto(const QColor &fill, AvatarBox **photo)
{
    auto *holder = new QWidget;
    holder->setFixedSize(70, 70);
    *photo = new AvatarBox(64, 18, fill, QColor(), 24, holder);
    (*photo)->setObjectName(QStringLiteral("formAvatar"));
    QWidget *check = iconTile(QStringLiteral("check_rounded"), 20, 14, QColor(0x16A34A), Qt::white, 10);
    check->setParent(holder);
    // The 20 pixel check at 50 ends exactly at the holder's edge of 70, six pixels beyond the 64
    // pixel photo. Being parented after the photo, it is drawn on top of it.
    check->move(50, 50);
    return holder;
}

QLabel *icon(const QString &name, int size, const QColor &color)
{
    return iconLabel(name, size, color);
}

QLabel *badge(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill, int padX, int padY,
              int radius)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Style sheets take vertical padding first, hence padY before padX. QColor::name() gives only
    // red, green and blue, so an alpha value in either colour has no effect.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: %4px %5px; }")
                             .arg(textColor.name(), fill.name())
                             .arg(radius)
                             .arg(padY)
                             .arg(padX));
    return label;
}

QWidget *dot(int diameter, const QColor &color)
{
    return new Dot(diameter, color);
}

void setPageBackground(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF0F4F9));
    page->setPalette(palette);
}

PageColumn::PageColumn(QLabel *title, double titleBaseSize, QWidget *parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this))
    , title_(title)
    , titleBaseSize_(titleBaseSize)
{
    column_->setSpacing(0);
}

void PageColumn::resizeEvent(QResizeEvent *event)
{
    const Responsive metrics = Responsive::of(this);
    // Margins and font are written only when they differ, since a change to either can cause
    // another layout pass from inside this handler.
    if (column_->contentsMargins() != metrics.pagePadding())
        column_->setContentsMargins(metrics.pagePadding());
    // The pointer turns null if the label is destroyed before the column, and a base size of 0
    // leaves the title's font alone.
    if (title_ && titleBaseSize_ > 0) {
        QFont font = title_->font();
        font = Fonts::sized(font, metrics.fontSize(titleBaseSize_));
        if (font != title_->font())
            title_->setFont(font);
    }
    QWidget::resizeEvent(event);
}

QScrollArea *refreshableScroll(QWidget *content, const std::function<void()> &refresh)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content follows the viewport's width; whatever cannot shrink that far is cut off, not
    // scrolled to.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    RefreshShortcut::attach(scroll, refresh);
    return scroll;
}

} // namespace StudentPageViews
