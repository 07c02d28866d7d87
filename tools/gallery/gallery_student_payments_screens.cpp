/*
 * Lists the looks of the payments page, the invoice and the profile page. The two pages are tabs
 * of the student shell and load their own data, while the invoice is handed a payment derived from
 * an order made up here. The looks further down a page share one delayed scroll step.
 */
#include "gallery_student_payments_screens.h"

#include "screens/student/payments_rules.h"
#include "screens/student/student_invoice_screen.h"
#include "screens/student/student_shell.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Once the layout has settled, the page shows the part from `fraction` of its height.
std::function<void(QWidget *)> scrolledTo(double fraction)
{
    // The fraction is captured by value in both lambdas, because scrolledTo and then the step
    // itself return before the timer fires.
    return [fraction](QWidget *screen) {
        QTimer::singleShot(150, screen, [screen, fraction] {
            for (QScrollArea *scroll : screen->findChildren<QScrollArea *>()) {
                // The fraction applies to the scroll range: with a maximum of 800, 0.5 gives 400
                // and 1.0 the very end.
                if (scroll->isVisibleTo(screen) && scroll->widget())
                    scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
            }
        });
    };
}

// The sample service's first order, as the payments page hands it over.
StudentOrder sampleOrder(bool withId)
{
    Json::Object order;
    // Leaving the key out altogether, rather than setting it to 0, gives the order behind the
    // fallback invoice.
    if (withId)
        order["id"] = 9001;
    order["order_number"] = "KB-ORD-2025-0142";
    order["course_title"] = "Class 12 Physics: Mechanics to Modern Physics";
    order["amount"] = 1999;
    order["created_at"] = "2025-02-14T10:12:00+05:30";
    return StudentOrder::fromJson(order);
}

} // namespace

QList<GalleryScreen> studentPaymentsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("student-payments"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::subscription); }});
    // scrolledTo runs here, while the list is built, and only returns the step; the scrolling
    // waits until the screen is rendered.
    screens.append({QStringLiteral("student-payments-history"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::subscription); }, scrolledTo(1.0)});
    screens.append({QStringLiteral("student-invoice"), GalleryAccount::student,
                    [] { return new StudentInvoiceScreen(PaymentsRules::paymentFor(sampleOrder(true))); }, {}, true});
    screens.append({QStringLiteral("student-invoice-fallback"), GalleryAccount::student,
                    [] { return new StudentInvoiceScreen(PaymentsRules::paymentFor(sampleOrder(false))); }, {}, true});
    screens.append({QStringLiteral("student-profile"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::settings); }});
    screens.append({QStringLiteral("student-profile-bottom"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::settings); }, scrolledTo(1.0)});
    return screens;
}
