#pragma once

#include "screens/public/course_detail_rules.h"

class QWidget;

// Where the course page sends a visitor to buy the course: the checkout,
// pushed above `from` on its navigation stack.
void openPublicCheckout(QWidget *from, const CourseDetailRules::CheckoutRequest &request);
