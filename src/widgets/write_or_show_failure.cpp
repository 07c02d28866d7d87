#include "widgets/write_or_show_failure.h"

#include "utils/api_exception.h"
#include "widgets/message_bar.h"

#include <exception>

namespace WriteFailure {

void show(const QPointer<QWidget> &screen, const QString &prefix)
{
    if (screen)
        showMessage(screen, prefix + errorText(std::current_exception()));
}

} // namespace WriteFailure
