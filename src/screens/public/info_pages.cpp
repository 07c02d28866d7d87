/*
 * Builds the widgets shared by the information pages and keeps no state between calls. setUpPage
 * has to run on the empty layout before replaceBody, since both append to it and the bar must come
 * first. Most widgets are made here without a parent and belong to whatever layout or scroll area
 * takes them in.
 */
#include "screens/public/info_pages.h"

#include "utils/api_exception.h"
#include "widgets/async_view.h"
#include "widgets/page_scroll.h"
#include "widgets/page_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace InfoPages {

QLabel *label(const QString &text, const QFont &font, const QColor &color, bool wrap)
{
    QLabel *shown = plainLabel(text, font, color);
    shown->setWordWrap(wrap);
    return shown;
}

QScrollArea *scrollColumn(QVBoxLayout *&column, int padding, int maxWidth)
{
    auto *content = new QWidget;
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(padding, padding, padding, padding);
    centred->setSpacing(0);
    auto *inner = new QWidget;
    inner->setMaximumWidth(maxWidth);
    column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The inner column alone has a stretch factor, so it grows first and the sides share only what
    // its maximum width leaves over. With the defaults in a 1000 wide view, 968 remain inside the
    // padding, the column takes 760 and each side gets 104.
    centred->addStretch(0);
    centred->addWidget(inner, 1, Qt::AlignTop);
    centred->addStretch(0);
    return pageScroll(content);
}

void replaceBody(QVBoxLayout *page, QWidget *&body, QWidget *next)
{
    // Null before the first body is placed. Later it must point to a live widget, as the caller's
    // pointer is overwritten only below.
    if (body) {
        page->removeWidget(body);
        body->hide();
        body->setParent(nullptr);
        body->deleteLater();
    }
    body = next;
    page->addWidget(body, 1);
    // A layout shows a widget added to a shown page only on the next turn of
    // the event loop; the page should never stand empty in between.
    body->show();
}

void setUpPage(QWidget *page, QVBoxLayout *layout, const QString &title, const QColor &background)
{
    setUpPage(page, layout, new PageTitleBar(title), background);
}

void setUpPage(QWidget *page, QVBoxLayout *layout, PageTitleBar *bar, const QColor &background)
{
    // Without this a child widget would not paint the Window colour set below.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, background);
    page->setPalette(palette);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
}

QWidget *greyBox(int radius, const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the grey from spreading to widgets placed inside the box.
    box->setStyleSheet(QStringLiteral("#%1 { background: #E2E8F0; border-radius: %2px; }").arg(objectName).arg(radius));
    return box;
}

QWidget *spinnerPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pageLoading"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new Spinner(brandBlue), 0, Qt::AlignCenter);
    return page;
}

void setUpLoading(AsyncViewBase *view)
{
    view->setLoadingLook(&spinnerPage);
    view->setFailureWords([](const std::exception_ptr &failure) { return errorText(failure); });
}

} // namespace InfoPages
