/*
 * Builds a one-row trail of icon, "Dashboard", slash and current page, and hands the clickable
 * part back through a pointer so the caller can connect to it.
 */
#include "widgets/breadcrumb.h"

#include "theme/fonts.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget *breadcrumb(const QString &here, const QColor &hereColor, ClickPanel **dashboard)
{
    const QColor grey(0x64748B);
    auto *crumbs = new QWidget;
    auto *row = new QHBoxLayout(crumbs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(iconLabel(QStringLiteral("grid_view_rounded"), 14, grey));
    // Without a pointer to receive the link nobody could connect to it, so the word is then a
    // plain label.
    if (dashboard) {
        auto *link = new ClickPanel(PanelLook{QColor(Qt::transparent), QColor(), 6}, QMargins(2, 0, 2, 0));
        link->setAccessibleName(QStringLiteral("Dashboard"));
        link->column()->addWidget(plainLabel(QStringLiteral("Dashboard"), Fonts::inter(12, QFont::DemiBold), grey));
        row->addWidget(link);
        *dashboard = link;
    } else {
        row->addWidget(plainLabel(QStringLiteral("Dashboard"), Fonts::inter(12, QFont::DemiBold), grey));
    }
    row->addWidget(plainLabel(QStringLiteral("/"), Fonts::inter(12), QColor(0xCBD5E1)));
    row->addWidget(plainLabel(here, Fonts::inter(12, QFont::Bold), hereColor));
    // Takes up the spare width, keeping the crumbs together at the left.
    row->addStretch(1);
    return crumbs;
}
