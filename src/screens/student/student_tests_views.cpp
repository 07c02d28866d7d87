/*
 * Provides the widgets that the test pages share: a title bar, a progress bar, a coloured pill, an
 * amber notice and a layer that covers the window during a request. LinearBar and Pill store what
 * they are given and repaint through update(). ModalSpinner belongs to the window rather than to
 * the page that opened it: it follows the window's size through an event filter and holds the
 * keyboard until dismiss() is called.
 */
#include "screens/student/student_tests_views.h"

#include "theme/fonts.h"
#include "widgets/back_button.h"
#include "widgets/banner.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"

#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace TestsViews {

TopBar::TopBar(const QString &title, bool back, QWidget *parent)
    : QWidget(parent)
    , title_(plainLabel(title, Fonts::jakarta(18, QFont::ExtraBold), QColor(0x0F172A)))
    , row_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("testTopBar"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, so the border and background do not spread to the child
    // widgets.
    setStyleSheet(QStringLiteral("#testTopBar { background: white; border-bottom: 1px solid #E2E8F0; }"));
    setFixedHeight(56);
    row_->setContentsMargins(back ? 8 : 20, 0, 16, 0);
    row_->setSpacing(8);
    if (back)
        row_->addWidget(new BackButton);
    title_->setObjectName(QStringLiteral("pageTitle"));
    // With its width hint ignored, a long title cannot force the bar wider than the page; it gets
    // the room that is left.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row_->addWidget(title_, 1);
}

void TopBar::setTitle(const QString &title)
{
    title_->setText(title);
}

void TopBar::addTrailing(QWidget *widget)
{
    // Widgets go in after the stretching title, so they stand at the right-hand end in the order
    // they were added.
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

LinearBar::LinearBar(int height, QColor fill, QColor track, QWidget *parent)
    : QWidget(parent)
    , fill_(fill)
    , track_(track)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LinearBar::setFraction(double fraction)
{
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    update();
}

void LinearBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(track_);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // At zero the track stays bare; the minimum width below would otherwise show a dot.
    if (fraction_ <= 0)
        return;
    painter.setBrush(fill_);
    // The fill is at least as wide as the bar is high, so its ends stay round. In a bar 200 wide
    // and 8 high, 0.01 would be 2 pixels and is drawn as 8.
    painter.drawRoundedRect(QRectF(0, 0, std::max<qreal>(height(), width() * fraction_), height()), radius, radius);
}

Pill::Pill(const QString &icon, const QString &text, QColor color, QColor fill, double fontSize, QWidget *parent)
    : QWidget(parent)
    , icon_(icon)
    , color_(color)
    , fill_(fill)
    , iconLabel_(new QLabel)
    , label_(plainLabel(text, Fonts::inter(fontSize, QFont::ExtraBold), color))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padStart, padY, padEnd, padY);
    row->setSpacing(iconGap);
    iconLabel_->setFixedSize(iconSide(fontSize), iconSide(fontSize));
    row->addWidget(iconLabel_, 0, Qt::AlignVCenter);
    // In the pill first: shown before, it would stand as a window of its own for a moment.
    iconLabel_->setVisible(!icon.isEmpty());
    row->addWidget(label_, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // This comes last because it needs both labels and reads the icon label's fixed width to size
    // the icon.
    setLook(text, color, fill);
}

QString Pill::text() const
{
    return label_->text();
}

void Pill::setLook(const QString &text, QColor color, QColor fill)
{
    color_ = color;
    fill_ = fill;
    label_->setText(text);
    setTextColor(label_, color);
    // The colour is drawn into the pixmap, so a new colour needs a new pixmap even for the same
    // icon.
    if (!icon_.isEmpty())
        iconLabel_->setPixmap(iconOf(icon_, iconLabel_->width(), color));
    setAccessibleName(text);
    update();
}

void Pill::setLook(const QString &icon, const QString &text, QColor color, QColor fill)
{
    // A pill made without an icon has its icon label hidden, so a name given later is ignored.
    if (!icon_.isEmpty())
        icon_ = icon;
    setLook(text, color, fill);
}

void Pill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

Banner *amberNotice(const QString &text)
{
    auto *notice = new Banner;
    notice->setContent(Banner::Tone{QColor(0xFFFBEB), QColor(0xFDE68A), QStringLiteral("info_outlined"), QColor(0xD97706),
                                    QColor(0xFEF3C7), QColor(0x92400E), QColor(0x92400E)},
                       QString(), text);
    // The title text is empty, and hiding its label keeps it from taking up room above the
    // message.
    if (auto *title = notice->findChild<QLabel *>(QStringLiteral("bannerTitle")))
        title->hide();
    notice->setAccessibleName(text);
    return notice;
}

QPointer<ModalSpinner> ModalSpinner::open(const QWidget *from)
{
    QWidget *window = from ? from->window() : nullptr;
    if (!window)
        return nullptr;
    // As a child of the window, the layer survives the page that asked for it. Callers get a
    // QPointer because the window may delete it first.
    auto *layer = new ModalSpinner(window);
    layer->setGeometry(window->rect());
    layer->show();
    // Raised above its siblings, then given the focus, so that key presses arrive here and not in
    // the page below.
    layer->raise();
    layer->setFocus();
    return layer;
}

ModalSpinner::ModalSpinner(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("modalSpinner"));
    setAccessibleName(QStringLiteral("Loading"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new Spinner(Qt::white, 40), 0, Qt::AlignCenter);
    // A child is not told when its parent is resized, so the layer watches the window for it.
    window->installEventFilter(this);
}

void ModalSpinner::dismiss()
{
    // The layer vanishes at once, while its deletion waits for the event loop, so events still
    // being handled do not lose their object.
    hide();
    deleteLater();
}

bool ModalSpinner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is just observed here; the window still receives it.
    return QWidget::eventFilter(watched, event);
}

void ModalSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The alpha of 0x8A is 138 of 255, so the page stays visible at a little under half strength.
    painter.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}

void ModalSpinner::keyPressEvent(QKeyEvent *event)
{
    // Neither Escape nor any other key closes it.
    event->accept();
}

bool ModalSpinner::focusNextPrevChild(bool)
{
    // Tab stays here: nothing under the layer can be reached.
    return true;
}

} // namespace TestsViews
