/*
 * Sorts a caught exception into an outcome by rethrowing it and letting the catch clauses pick its
 * type; message() asks classify() too, so the wording and the result agree.
 */
#include "widgets/write_result.h"

#include "utils/api_exception.h"

namespace WriteResults {

WriteResult classify(const std::exception_ptr &failure)
{
    try {
        // Rethrowing a null pointer is undefined, so an empty one skips to done.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const OutcomeUnknownError &) {
        return WriteResult::mayHaveGoneThrough;
    } catch (...) {
        return WriteResult::failed;
    }
    return WriteResult::done;
}

QString mayHaveGoneThrough(const QString &what)
{
    return what + QStringLiteral(" may have gone through: the connection broke before the reply came. "
                                 "Check before you try again.");
}

QString message(const std::exception_ptr &failure, const QString &prefix, const QString &what)
{
    return classify(failure) == WriteResult::mayHaveGoneThrough ? mayHaveGoneThrough(what) : prefix + errorText(failure);
}

} // namespace WriteResults
