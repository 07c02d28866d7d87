#include "screens/public/info_pages.h"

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
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(padding, padding, padding, padding);
    centred->setSpacing(0);
    auto *inner = new QWidget;
    inner->setMaximumWidth(maxWidth);
    column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    centred->addStretch(0);
    centred->addWidget(inner, 1, Qt::AlignTop);
    centred->addStretch(0);
    scroll->setWidget(content);
    return scroll;
}

void replaceBody(QVBoxLayout *page, QWidget *&body, QWidget *next)
{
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
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, background);
    page->setPalette(palette);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
}

QWidget *spinnerPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pageLoading"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new Spinner(brandBlue), 0, Qt::AlignCenter);
    return page;
}

QString textOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_string() ? Json::toQString(value->get_string()) : fallback;
}

QString textFormOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value ? Json::textForm(*value) : fallback;
}

const Json::Object *objectAt(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_object() ? &value->get_object() : nullptr;
}

QList<const Json::Object *> objectsAt(const Json::Object &object, std::string_view key)
{
    QList<const Json::Object *> out;
    const Json::Value *value = Json::field(object, key);
    if (!value || !value->is_array())
        return out;
    for (const Json::Value &item : value->get_array()) {
        if (item.is_object())
            out.push_back(&item.get_object());
    }
    return out;
}

} // namespace InfoPages
