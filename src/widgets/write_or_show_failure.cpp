/*
 * Captures the exception being handled once, so the message and the returned result describe the
 * same failure, even when the screen is gone.
 */
#include "widgets/write_or_show_failure.h"

#include "widgets/message_bar.h"

#include <exception>

namespace WriteFailure {

WriteResult show(const QPointer<QWidget> &screen, const QString &prefix, const QString &what)
{
    const std::exception_ptr failure = std::current_exception();
    if (screen)
        showMessage(screen, WriteResults::message(failure, prefix, what));
    return WriteResults::classify(failure);
}

} // namespace WriteFailure
