#pragma once

#include <functional>

class QAccessibleEvent;

// Tells assistive technology of a change (a new value, a state, an alert).
// Qt hands the event on only while a reader is running.
void tellReader(QAccessibleEvent *event);

namespace ReaderEvents {
// Test seam: every event told goes to the listener as well, reader or not
// (an empty function removes it).
void setListener(std::function<void(QAccessibleEvent *)> listener);
} // namespace ReaderEvents
