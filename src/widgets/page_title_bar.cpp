/*
 * Lays out a fixed-height bar as one row: back control, title, then trailing controls. The title
 * takes all the spare width, which pushes the trailing controls to the right edge.
 */
#include "widgets/page_title_bar.h"

#include "theme/fonts.h"
#include "widgets/back_button.h"
#include "widgets/elided_label.h"

#include <QHBoxLayout>

PageTitleBar::PageTitleBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this))
    , title_(new ElidedLabel(title))
{
    setObjectName(QStringLiteral("pageTitleBar"));
    // A QWidget subclass paints its style sheet's background and border only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pageTitleBar { background: white; border-bottom: 1px solid #E2E8F0; }"));
    setFixedHeight(56);
    QHBoxLayout *row = row_;
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(new BackButton);

    // A long title ends in an ellipsis, whole in its tooltip and its name.
    title_->setObjectName(QStringLiteral("pageTitle"));
    title_->setFont(Fonts::jakarta(18, QFont::ExtraBold));
    title_->setStyleSheet(QStringLiteral("color: #0F172A;"));
    title_->setMinimumWidth(0);
    // The text's width is ignored, so a long title cannot widen the window.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title_, 1);
}

QString PageTitleBar::title() const
{
    return title_->text();
}

void PageTitleBar::setTitle(const QString &title)
{
    // A course's or an article's title from the service.
    title_->setText(title);
}

void PageTitleBar::setTitleWidget(QWidget *widget)
{
    // replaceWidget() hands back the old layout item, which the caller must delete; the label
    // itself survives, hidden, and still answers title().
    delete row_->replaceWidget(title_, widget);
    row_->setStretchFactor(widget, 1);
    title_->hide();
}

void PageTitleBar::addTrailing(QWidget *widget)
{
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}
