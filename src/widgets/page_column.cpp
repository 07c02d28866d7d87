/*
 * Refits a page's margins and optional title font to the current Responsive metrics on every
 * resize.
 */
#include "widgets/page_column.h"

#include "theme/fonts.h"
#include "widgets/responsive.h"

#include <QLabel>
#include <QVBoxLayout>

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
    const Responsive metrics = Responsive::forWidget(this);
    // Setting margins makes the layout run again, so equal ones are left alone.
    if (column_->contentsMargins() != metrics.pagePadding())
        column_->setContentsMargins(metrics.pagePadding());
    // The guarded pointer turns null if the label is deleted first.
    if (title_ && titleBaseSize_ > 0) {
        QFont font = title_->font();
        font = Fonts::sized(font, metrics.fontSize(titleBaseSize_));
        if (font != title_->font())
            title_->setFont(font);
    }
    QWidget::resizeEvent(event);
}
