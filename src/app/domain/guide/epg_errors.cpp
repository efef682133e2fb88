/*
 * Builds the size-limit failures with their codes, and turns any caught failure into text for
 * logs.
 */
#include "domain/guide/epg_errors.h"

#include "core/errors/app_exception.h"

EpgStreamLimitException EpgStreamLimitException::downloadTooLarge(qint64 limit)
{
    return EpgStreamLimitException(EpgErrorCodes::downloadTooLarge,
                                   QStringLiteral("Downloaded payload exceeds %1 bytes").arg(limit));
}

EpgStreamLimitException EpgStreamLimitException::decompressedTooLarge(qint64 limit)
{
    return EpgStreamLimitException(EpgErrorCodes::decompressedTooLarge,
                                   QStringLiteral("Decoded payload exceeds %1 bytes").arg(limit));
}

QString epgErrorText(const std::exception_ptr &error)
{
    try {
        // `error` must hold an exception, as rethrowing a null pointer is undefined. An
        // AppException is caught first to keep its own text form.
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        return failure.toString();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
