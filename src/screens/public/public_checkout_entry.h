#pragma once

#include "screens/public/course_detail_rules.h"

class QWidget;

// Where the course page sends a visitor to buy the course. The checkout
// screen is not built yet: a placeholder page stands for it, carrying what
// the checkout will be given.
void openPublicCheckout(QWidget *from, const CourseDetailRules::CheckoutRequest &request);
