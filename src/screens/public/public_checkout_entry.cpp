#include "screens/public/public_checkout_entry.h"

#include "screens/public/page_title_bar.h"
#include "widgets/adaptive_shell.h"
#include "widgets/navigation_stack.h"
#include "widgets/portal_shell.h"

#include <QVBoxLayout>

void openPublicCheckout(QWidget *from, const CourseDetailRules::CheckoutRequest &request)
{
    NavigationStack *stack = NavigationStack::of(from);
    if (!stack)
        return;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PublicCheckoutScreen"));
    page->setProperty("courseId", request.courseId);
    page->setProperty("title", request.title);
    page->setProperty("price", request.price);
    page->setProperty("discountPrice", request.discountPrice ? QVariant(*request.discountPrice) : QVariant());
    page->setProperty("thumbnailUrl", request.thumbnailUrl);
    page->setProperty("mediumName", request.mediumName ? QVariant(*request.mediumName) : QVariant());
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageTitleBar(QStringLiteral("Checkout")));
    layout->addWidget(PortalShell::placeholderPage(ShellDestination{QStringLiteral("shopping_bag_outlined"), QStringLiteral("Checkout")}), 1);
    stack->push(page);
}
