/*
 * Lays out the menu button, the logo and the bold brand title in one row, and paints its own white
 * ground with a thin line along the bottom. Nothing here connects the button's click: the code
 * that holds the bar gets the button from menuButton() and does that.
 */
#include "widgets/shell_top_bar.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/korvel_brand_logo.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

const QColor ink(0x0F172A);
const QColor divider(0xE2E8F0);

} // namespace

ShellTopBar::ShellTopBar(const QString &brandTitle, QWidget *parent)
    : QWidget(parent)
    , menu_(new QToolButton(this))
{
    setObjectName(QStringLiteral("compactTopBar"));
    // Worded in the frame's own context, where the rest of its navigation is.
    const QString openNavigation = QCoreApplication::translate("AdaptiveShell", "Open navigation");
    menu_->setObjectName(QStringLiteral("openNavigation"));
    menu_->setToolTip(openNavigation);
    menu_->setAccessibleName(openNavigation);
    menu_->setIcon(Icons::icon(QStringLiteral("menu_rounded"), ink));
    menu_->setIconSize(QSize(24, 24));
    menu_->setFixedSize(40, 40);
    menu_->setAutoRaise(true);
    menu_->setCursor(Qt::PointingHandCursor);
    menu_->setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(10);
    row->addWidget(menu_);
    // Made without a parent, as the title is: adding them to the row, already installed on this
    // widget, makes the bar their owner.
    row->addWidget(new KorvelBrandLogo(28));
    auto *title = new QLabel(brandTitle);
    title->setFont(Fonts::inter(15, QFont::ExtraBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    // The stretch gives the title the spare width, so the button and logo stay at the left.
    row->addWidget(title, 1);
}

void ShellTopBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn second, since the white fill covers this row of pixels too.
    painter.fillRect(QRect(0, height() - 1, width(), 1), divider);
}
