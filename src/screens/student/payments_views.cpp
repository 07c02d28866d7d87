/*
 * Builds the small pieces the payments pages share: a fixed-width font, a tappable button, a box
 * that turns between row and column, and a breadcrumb line. The builders return widgets without a
 * parent, so the caller has to place them in a layout or delete them. FlipBox runs on its own: a
 * resize hands the new width to apply, which turns the layout when the threshold is crossed.
 */
#include "screens/student/payments_views.h"

#include "screens/student/student_page_views.h"
#include "theme/fonts.h"
#include "widgets/panel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace Views = StudentPageViews;

namespace PaymentsViews {

QFont mono(double pixelSize, int weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Qt takes whole pixels here, so 12.5 is rounded to 13.
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    return font;
}

TapPanel *actionButton(const QString &icon, const QString &label, const ButtonLook &look)
{
    auto *button = new TapPanel(PanelLook{look.fill, look.border, look.radius}, look.padding);
    button->setAccessibleName(label);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch(1);
    // An empty icon name leaves the label alone between the two stretches, which keep the content
    // centred. The icon's size is cut to whole pixels: a 12.5 font gives 15.
    if (!icon.isEmpty())
        row->addWidget(Views::icon(icon, int(look.fontSize + 3), look.text));
    row->addWidget(Views::text(label, Fonts::inter(look.fontSize, QFont::ExtraBold), look.text));
    row->addStretch(1);
    button->column()->addLayout(row);
    return button;
}

FlipBox::FlipBox(int from, int rowSpacing, int columnSpacing, QWidget *parent)
    : QWidget(parent)
    , box_(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , from_(from)
    , rowSpacing_(rowSpacing)
    , columnSpacing_(columnSpacing)
{
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(columnSpacing_);
}

void FlipBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply(event->size().width());
}

void FlipBox::apply(int width)
{
    // The layout's own direction serves as the state, so a resize that stays on one side of the
    // threshold changes nothing. With a threshold of 600, a width of 600 is a row and 599 a
    // column.
    const bool row = width >= from_;
    if (row == isRow())
        return;
    box_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box_->setSpacing(row ? rowSpacing_ : columnSpacing_);
}

QWidget *breadcrumb(const QString &here, const QColor &hereColor, TapPanel **dashboard)
{
    const QColor grey(0x64748B);
    auto *crumbs = new QWidget;
    auto *row = new QHBoxLayout(crumbs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(Views::icon(QStringLiteral("grid_view_rounded"), 14, grey));
    // With an out pointer the caller gets the panel to connect its click; the crumbs own it, so
    // the pointer lasts no longer than they do.
    if (dashboard) {
        auto *link = new TapPanel(PanelLook{QColor(Qt::transparent), QColor(), 6}, QMargins(2, 0, 2, 0));
        link->setAccessibleName(QStringLiteral("Dashboard"));
        link->column()->addWidget(Views::text(QStringLiteral("Dashboard"), Fonts::inter(12, QFont::DemiBold), grey));
        row->addWidget(link);
        *dashboard = link;
    } else {
        row->addWidget(Views::text(QStringLiteral("Dashboard"), Fonts::inter(12, QFont::DemiBold), grey));
    }
    row->addWidget(Views::text(QStringLiteral("/"), Fonts::inter(12), QColor(0xCBD5E1)));
    row->addWidget(Views::text(here, Fonts::inter(12, QFont::Bold), hereColor));
    row->addStretch(1);
    return crumbs;
}

} // namespace PaymentsViews
