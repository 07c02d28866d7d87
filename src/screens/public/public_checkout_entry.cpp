/*
 * Pushes a new checkout page for the request above the calling widget, or does nothing outside a
 * navigation stack.
 */
#include "screens/public/public_checkout_entry.h"

#include "screens/public/public_checkout_screen.h"
#include "widgets/navigation_stack.h"

void openPublicCheckout(QWidget *from, const CourseDetailRules::CheckoutRequest &request)
{
    NavigationStack *stack = NavigationStack::containing(from);
    if (!stack)
        return;
    stack->push(new PublicCheckoutScreen(request));
}
