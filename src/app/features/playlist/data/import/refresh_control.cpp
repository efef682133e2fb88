/*
 * Turns a cancelled token into one exception type, and recognises that type again in a stored
 * failure.
 */
#include "features/playlist/data/import/refresh_control.h"

RefreshCancelledException::RefreshCancelledException()
    : AppException(QStringLiteral("Stopped by the user: a refresh keeps the stored list, an add keeps nothing."), QLatin1String(kCode))
{
}

void RefreshCancelledException::throwIfCancelled(const CancelToken &cancel)
{
    if (cancel.isCancelled())
        throw RefreshCancelledException();
}

bool RefreshCancelledException::is(const std::exception_ptr &failure)
{
    // The type held by an exception pointer shows only when it is rethrown, so `failure` must not
    // be null here.
    try {
        std::rethrow_exception(failure);
    } catch (const RefreshCancelledException &) {
        return true;
    } catch (...) {
        return false;
    }
}

std::exception_ptr RefreshCancelledException::stopOr(const CancelToken &cancel, std::exception_ptr failure)
{
    return cancel.isCancelled() ? std::make_exception_ptr(RefreshCancelledException()) : failure;
}
