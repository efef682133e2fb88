/*
 * Turns a caught exception into a record that can be stored, compared and logged after the
 * exception is gone. fromError asks epgErrorTypeName for the class name, reads a code where the
 * error has one, and takes the retry block from reasonFor. EpgSourcesReloadException then bundles
 * the records of several sources into one error.
 */
#include "domain/guide/epg_reload_failure.h"

#include "core/errors/app_exception.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/errors/socket_exception.h"
#include "core/errors/state_error.h"
#include "core/network/http_error.h"
#include "domain/guide/epg_errors.h"

#include <QStringList>

namespace {

// Two failures read as "EpgSourcesReloadException(3:EPG_DOWNLOAD_TOO_LARGE, 5:SocketException)".
QString describeFailures(const QList<EpgSourceReloadFailure> &failures)
{
    QStringList parts;
    for (const EpgSourceReloadFailure &failure : failures)
        parts << failure.toString();
    return QStringLiteral("EpgSourcesReloadException(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QString EpgChannelLoadProgress::toString() const
{
    return QStringLiteral("EpgChannelLoadProgress(%1/%2)").arg(loaded).arg(total);
}

QString epgErrorTypeName(const std::exception_ptr &error)
{
    // The first matching handler wins, so EpgException has to stay below the classes derived from
    // it; placed higher, it would report them all under its own name. An error that no handler
    // names falls through to "Exception".
    try {
        std::rethrow_exception(error);
    } catch (const EpgStreamLimitException &) {
        return QStringLiteral("EpgStreamLimitException");
    } catch (const EpgGzipDecodeException &) {
        return QStringLiteral("EpgGzipDecodeException");
    } catch (const EpgEmptyResponseException &) {
        return QStringLiteral("EpgEmptyResponseException");
    } catch (const EpgXmlParseException &) {
        return QStringLiteral("EpgXmlParseException");
    } catch (const XmltvSyntaxException &) {
        return QStringLiteral("XmltvSyntaxException");
    } catch (const EpgStreamCancelledException &) {
        return QStringLiteral("EpgStreamCancelledException");
    } catch (const EpgFormatException &) {
        return QStringLiteral("EpgFormatException");
    } catch (const EpgException &) {
        return QStringLiteral("EpgException");
    } catch (const HttpClientError &) {
        return QStringLiteral("HttpClientError");
    } catch (const SocketException &) {
        return QStringLiteral("SocketException");
    } catch (const PlaylistProviderTimeoutException &) {
        return QStringLiteral("PlaylistProviderTimeoutException");
    } catch (const EpgSourcesReloadException &) {
        return QStringLiteral("EpgSourcesReloadException");
    } catch (const StateError &) {
        return QStringLiteral("StateError");
    } catch (const AppException &) {
        return QStringLiteral("AppException");
    } catch (...) {
    }
    return QStringLiteral("Exception");
}

EpgSourceReloadFailure EpgSourceReloadFailure::fromError(qint64 sourceId, const std::exception_ptr &error)
{
    EpgSourceReloadFailure failure;
    failure.sourceId = sourceId;
    failure.errorType = epgErrorTypeName(error);
    // Only these two classes carry a code. Any other error leaves it unset, and toString then
    // shows the error type in its place.
    try {
        std::rethrow_exception(error);
    } catch (const EpgStreamLimitException &limit) {
        failure.code = limit.code();
    } catch (const HttpClientError &request) {
        failure.code = HttpClientError::typeName(request.type());
    } catch (...) {
    }
    failure.blocked = EpgAutomaticRetryBlock::reasonFor(error);
    return failure;
}

QString EpgSourceReloadFailure::toString() const
{
    return QString::number(sourceId) + QLatin1Char(':') + code.value_or(errorType);
}

std::optional<QString> EpgAutomaticRetryBlock::reasonFor(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EpgStreamLimitException &limit) {
        // The other codes of the same class, such as EPG_ARCHIVE_RATIO_TOO_LARGE, fall through to
        // none and so set no block.
        if (limit.code() == EpgErrorCodes::downloadTooLarge || limit.code() == EpgErrorCodes::decompressedTooLarge)
            return limit.code();
    } catch (...) {
    }
    return std::nullopt;
}

// The base class is initialised before the member, so the text is built from `failures` before the
// list is moved away.
EpgSourcesReloadException::EpgSourcesReloadException(QList<EpgSourceReloadFailure> failures)
    : std::runtime_error(describeFailures(failures).toStdString())
    , m_failures(std::move(failures))
{
}

QString EpgSourcesReloadException::toString() const
{
    return describeFailures(m_failures);
}
