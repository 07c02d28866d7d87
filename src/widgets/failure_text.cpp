/*
 * Sorts a stored exception into a sentence for the page by rethrowing it and letting the catch
 * clauses pick by type.
 */
#include "widgets/failure_text.h"

#include "utils/api_exception.h"

namespace FailureText {

QString unreachable()
{
    return QStringLiteral("Could not reach the server. Check that the API is running and reachable, then try again.");
}

QString unreadable()
{
    return QStringLiteral("The server's reply could not be read. Please try again later.");
}

QString tooLarge()
{
    return QStringLiteral("The server's reply was too large to read. Please try again later.");
}

QString describe(const std::exception_ptr &failure, const QString &otherwise)
{
    try {
        // Rethrowing a null pointer is undefined, so a null failure skips to `otherwise`.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const ApiException &reply) {
        return errorText(reply);
    } catch (const UnreadableReplyError &error) {
        return error.tooLarge() ? tooLarge() : unreadable();
    } catch (const RecordError &) {
        return unreadable();
    } catch (...) {
    }
    // Reached by a null failure and by any exception type without a clause above.
    return otherwise;
}

} // namespace FailureText
