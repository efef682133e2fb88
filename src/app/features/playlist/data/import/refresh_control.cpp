#include "features/playlist/data/import/refresh_control.h"

RefreshCancelledException::RefreshCancelledException()
    : AppException(QStringLiteral("Refresh cancelled; the stored list is kept."), QLatin1String(kCode))
{
}

void RefreshCancelledException::throwIfCancelled(const CancelToken &cancel)
{
    if (cancel.isCancelled())
        throw RefreshCancelledException();
}

bool RefreshCancelledException::is(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RefreshCancelledException &) {
        return true;
    } catch (...) {
        return false;
    }
}
