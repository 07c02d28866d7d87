/*
 * Assembles a failure page from an icon, an optional title, a text and a retry button, stacked in
 * one column. The shorter overload passes an empty title to the longer one, which does all the
 * building. Callers and tests can find the parts by their object names.
 */
#include "widgets/failure_view.h"

#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

QWidget *failureView(const QString &iconName, const QString &text, const QString &buttonText, std::function<void()> retry,
                     const QString &objectName)
{
    // An empty title makes the other overload leave the heading out altogether, so no gap remains
    // for it.
    return failureView(iconName, QString(), text, buttonText, std::move(retry), objectName);
}

QWidget *failureView(const QString &iconName, const QString &title, const QString &text, const QString &buttonText,
                     std::function<void()> retry, const QString &objectName)
{
    // Created without a parent, so the caller owns the page; the widgets added to its layout
    // become its children and go with it.
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->setSpacing(12);
    // Matches the stretch at the end: the two share the spare height and keep the content in the
    // middle.
    centre->addStretch(1);
    // A reader walks the page's children in the order they joined it, not
    // in the layout's: each is added here in the order it reads.
    centre->addWidget(iconLabel(iconName, 56, QColor(0xDC2626)), 0, Qt::AlignHCenter);
    if (!title.isEmpty()) {
        QLabel *heading = plainLabel(title, Fonts::jakarta(18, QFont::ExtraBold), QColor(0x0F172A));
        heading->setWordWrap(true);
        heading->setObjectName(QStringLiteral("failureTitle"));
        heading->setAlignment(Qt::AlignCenter);
        heading->setMaximumWidth(520);
        centre->addWidget(heading, 0, Qt::AlignHCenter);
    }
    // The words are often the service's own.
    QLabel *shown = plainLabel(displayText(text), Fonts::inter(14, QFont::DemiBold), QColor(0x334155));
    shown->setWordWrap(true);
    shown->setObjectName(QStringLiteral("failureText"));
    shown->setAlignment(Qt::AlignCenter);
    shown->setMaximumWidth(520);
    centre->addWidget(shown, 0, Qt::AlignHCenter);
    auto *button = new QPushButton(buttonText);
    button->setObjectName(QStringLiteral("retryButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(14, QFont::Bold));
    button->setMinimumHeight(42);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #1754F7; color: white; border: none; border-radius: 12px;"
                                         " padding: 0 22px; } QPushButton:focus { border: 2px solid #0B1F5C; }"));
    // The connection owns the callback and ends with the page or the button. `retry` must hold a
    // callable, since calling an empty std::function throws.
    QObject::connect(button, &QPushButton::clicked, page, [retry = std::move(retry)] { retry(); });
    centre->addWidget(button, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}
