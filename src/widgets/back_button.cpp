#include "widgets/back_button.h"

#include "theme/icons.h"
#include "widgets/navigation_stack.h"

#include <QEvent>

BackButton::BackButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("backButton"));
    setToolTip(tr("Back"));
    setAccessibleName(tr("Back"));
    setIcon(Icons::icon(QStringLiteral("arrow_back_rounded"), QColor(0x0F172A)));
    setIconSize(QSize(24, 24));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setShortcut(QKeySequence::Back);
    connect(this, &QToolButton::clicked, this, [this] {
        if (NavigationStack *stack = NavigationStack::containing(this))
            stack->maybePop();
    });
}

bool BackButton::event(QEvent *event)
{
    // The stack is known only once the button stands in a page on it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        follow();
    return QToolButton::event(event);
}

void BackButton::follow()
{
    disconnect(stackChanged_);
    if (NavigationStack *stack = NavigationStack::containing(this))
        stackChanged_ = connect(stack, &NavigationStack::changed, this, &BackButton::updateShown);
    updateShown();
}

void BackButton::updateShown()
{
    NavigationStack *stack = NavigationStack::containing(this);
    // Not on a stack yet (a screen builds its bar before it is pushed): hiding
    // now would keep the Show event, and so the next look, away.
    if (!stack)
        return;
    QWidget *page = stack->pageOf(this);
    const bool below = page && stack->page(0) != page;
    if (below != !isHidden())
        setVisible(below);
}
