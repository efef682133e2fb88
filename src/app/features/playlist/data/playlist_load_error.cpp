/*
 * Turns a caught exception into one of a fixed set of reasons, and a reason into its stored text
 * and back. The entry point hands the exception to classify, which chooses by type; an
 * AppException may carry a cause, so ofAppException calls classify again one level deeper until a
 * type, a status or a message decides. Statuses, worker texts and host lookup messages have
 * helpers of their own, shared between the branches. The texts in kCodes are the stored form, so
 * renaming one makes values written earlier read as unknown.
 */
#include "features/playlist/data/playlist_load_error.h"

#include "core/errors/app_exception.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/errors/socket_exception.h"
#include "core/network/http_error.h"
#include "features/playlist/data/m3u/isolate_stream_exception.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/playlist/data/m3u/m3u_stream_worker.h"
#include "features/playlist/data/writing/catalog_shrink_guard.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include <QRegularExpression>

#include <array>

namespace {

// Causes are followed this deep; a longer chain ends in `unknown`.
constexpr int kMaxDepth = 4;

// Searched in both directions, by code and by fromCode. A new member needs its entry here and a
// larger array size; left out, it is written as "unknown" and the reason is lost. The
// classification below does not return passwordNeeded: the password audit writes that one.
constexpr std::array<std::pair<PlaylistLoadError, const char *>, 12> kCodes = {{
    {PlaylistLoadError::hostNotFound, "hostNotFound"},
    {PlaylistLoadError::unreachable, "unreachable"},
    {PlaylistLoadError::accessRefused, "accessRefused"},
    {PlaylistLoadError::notFound, "notFound"},
    {PlaylistLoadError::serverError, "serverError"},
    {PlaylistLoadError::notPlaylist, "notPlaylist"},
    {PlaylistLoadError::unknown, "unknown"},
    {PlaylistLoadError::cutShort, "cutShort"},
    {PlaylistLoadError::largeRemoval, "largeRemoval"},
    {PlaylistLoadError::passwordNeeded, "passwordNeeded"},
    {PlaylistLoadError::tooSlow, "tooSlow"},
    {PlaylistLoadError::noEntries, "noEntries"},
}};

// Statuses that are not listed count as a server error, so 500 and 503 end there, but 400 and 429
// do too.
PlaylistLoadError ofStatus(int status)
{
    switch (status) {
    case 401:
    case 402:
    case 403:
    case 451:
        return PlaylistLoadError::accessRefused;
    case 404:
    case 410:
        return PlaylistLoadError::notFound;
    default:
        return PlaylistLoadError::serverError;
    }
}

bool describesMissingHost(const QString &text)
{
    const QString lower = text.toLower();
    // These are compared with the lowered text, so a new phrase must be written in lower case or
    // it can never match.
    for (const char *phrase : {"failed host lookup", "no address associated with hostname", "no such host",
                               "nodename nor servname", "name or service not known"})
        if (lower.contains(QLatin1String(phrase)))
            return true;
    // The network stack's own wording: "Host example.invalid not found".
    static const QRegularExpression qtHostNotFound(QStringLiteral("\\bhost \\S+ not found"));
    // The pattern needs a name between its two parts: "host example.invalid not found" matches,
    // while the bare "host not found" does not.
    return qtHostNotFound.match(lower).hasMatch();
}

PlaylistLoadError ofText(const QString &text)
{
    return describesMissingHost(text) ? PlaylistLoadError::hostNotFound : PlaylistLoadError::unknown;
}

PlaylistLoadError ofWorkerText(const QString &message)
{
    // A status in the text outranks the words looked for below: "timeout, status=404" gives
    // notFound, not unreachable.
    static const QRegularExpression status(QStringLiteral("status=(\\d{3})"));
    const QRegularExpressionMatch match = status.match(message);
    if (match.hasMatch())
        return ofStatus(match.captured(1).toInt());
    const QString lower = message.toLower();
    if (lower.contains(u"connectionerror") || lower.contains(u"timeout") || lower.contains(u"socketexception"))
        return PlaylistLoadError::unreachable;
    return PlaylistLoadError::unknown;
}

PlaylistLoadError ofHttpError(const HttpError &error)
{
    // A real status decides before the error type, because it shows that a server answered. Zero
    // and negative values count as no status and fall through to the type.
    if (const std::optional<int> status = error.statusCode(); status && *status > 0)
        return ofStatus(*status);
    switch (error.type()) {
    case HttpClientErrorType::badResponse:
        return PlaylistLoadError::serverError;
    case HttpClientErrorType::cancel:
        return PlaylistLoadError::unknown;
    case HttpClientErrorType::connectionError:
        return describesMissingHost(error.message()) ? PlaylistLoadError::hostNotFound : PlaylistLoadError::unreachable;
    case HttpClientErrorType::unknown:
        return ofText(error.message());
    case HttpClientErrorType::connectionTimeout:
    case HttpClientErrorType::sendTimeout:
    case HttpClientErrorType::receiveTimeout:
    case HttpClientErrorType::badCertificate:
        // The three timeouts and a bad certificate share the result below the switch: no usable
        // connection to the source came about.
        break;
    }
    return PlaylistLoadError::unreachable;
}

PlaylistLoadError classify(const std::exception_ptr &failure, int depth);

PlaylistLoadError ofAppException(const AppException &error, int depth)
{
    // The exception's own status comes before its cause, so a wrapped lower-level error cannot
    // hide what the server answered.
    if (const auto *network = dynamic_cast<const NetworkException *>(&error); network && network->statusCode())
        return ofStatus(*network->statusCode());
    if (error.cause()) {
        // The cause is thrown again only to compare its address with this error. An exception that
        // names itself as its cause would otherwise go round until the depth limit gave unknown,
        // and its own message would never be looked at.
        bool causeIsItself = false;
        try {
            std::rethrow_exception(error.cause());
        } catch (const AppException &cause) {
            causeIsItself = &cause == &error;
        } catch (...) {
        }
        if (!causeIsItself)
            return classify(error.cause(), depth + 1);
    }
    // Reached only when there is no cause or the cause is this error itself. A separate cause has
    // the last word, even if it yields unknown.
    if (const auto *network = dynamic_cast<const NetworkException *>(&error); network && network->isConnectionError())
        return PlaylistLoadError::unreachable;
    return ofText(error.message());
}

PlaylistLoadError classify(const std::exception_ptr &failure, int depth)
{
    // The outermost failure has depth 0, so it and up to four nested causes are examined; a fifth
    // cause gives unknown.
    if (!failure || depth > kMaxDepth)
        return PlaylistLoadError::unknown;
    // The first handler that fits wins, so specific types stand ahead of AppException and
    // std::exception. A type moved below one of its bases would lose its own reason and be judged
    // by status, cause or message instead.
    try {
        std::rethrow_exception(failure);
    } catch (const M3uNotPlaylistException &) {
        return PlaylistLoadError::notPlaylist;
    } catch (const M3uCutShortException &) {
        return PlaylistLoadError::cutShort;
    } catch (const CatalogShrinkException &) {
        return PlaylistLoadError::largeRemoval;
    } catch (const CatalogEmptyException &) {
        return PlaylistLoadError::noEntries;
    } catch (const SourceTooSlowException &) {
        return PlaylistLoadError::tooSlow;
    } catch (const M3uBodyTooLargeException &) {
        return PlaylistLoadError::notPlaylist;
    } catch (const XtreamIncompleteListException &) {
        return PlaylistLoadError::notPlaylist;
    } catch (const XtreamNotAListException &) {
        return PlaylistLoadError::notPlaylist;
    } catch (const AppException &error) {
        return ofAppException(error, depth);
    } catch (const HttpError &error) {
        return ofHttpError(error);
    } catch (const SocketException &error) {
        return describesMissingHost(QString::fromStdString(error.what())) ? PlaylistLoadError::hostNotFound
                                                                           : PlaylistLoadError::unreachable;
    } catch (const PlaylistProviderTimeoutException &) {
        return PlaylistLoadError::unreachable;
    } catch (const IsolateStreamException &error) {
        return ofWorkerText(error.message());
    } catch (const std::exception &error) {
        return ofText(QString::fromUtf8(error.what()));
    } catch (...) {
        return PlaylistLoadError::unknown;
    }
}

} // namespace

namespace PlaylistLoadErrors {

PlaylistLoadError of(const std::exception_ptr &failure)
{
    return classify(failure, 0);
}

std::optional<PlaylistLoadError> fromCode(const std::optional<QString> &code)
{
    if (!code || code->isEmpty())
        return std::nullopt;
    for (const auto &[error, name] : kCodes)
        if (*code == QLatin1String(name))
            return error;
    // A text that matches no entry still means that a failure was stored, so it must not turn into
    // the empty result that stands for no error.
    return PlaylistLoadError::unknown;
}

QString code(PlaylistLoadError error)
{
    for (const auto &[member, name] : kCodes)
        if (member == error)
            return QLatin1String(name);
    return QStringLiteral("unknown");
}

} // namespace PlaylistLoadErrors
