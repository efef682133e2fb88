/*
 * Classifies a start-up exception by rethrowing it and matching its type, with a search of its
 * text where the type does not settle the matter, and supplies the retry delay and the recent-sync
 * test. The two classifiers overlap: a provider time-out or a receive time-out satisfies both, so
 * a caller that treats time-outs apart must ask isStartupTimeoutFailure first.
 */
#include "app/startup/startup_failure_rules.h"

#include "core/errors/http_client_error.h"
#include "core/errors/playlist_provider_timeout_exception.h"

#include <QStringList>

#include <algorithm>

namespace {

// The text is lower-cased before the search, so the words listed here must be in lower case. They
// match as substrings: "cancel" also finds "Cancelled".
bool textNamesNetworkFailure(const QString &text)
{
    static const QStringList words = {
        QStringLiteral("connection reset by peer"), QStringLiteral("connection refused"),
        QStringLiteral("network is unreachable"), QStringLiteral("timed out"), QStringLiteral("timeout"),
        QStringLiteral("cancel"), QStringLiteral("socketexception"),
        QStringLiteral("temporary failure in name resolution"), QStringLiteral("failed host lookup"),
        QStringLiteral("dns"), QStringLiteral("handshake"), QStringLiteral("connection error"),
    };
    const QString lower = text.toLower();
    return std::any_of(words.begin(), words.end(), [&](const QString &word) { return lower.contains(word); });
}

} // namespace

// The pointer must hold an exception, since rethrowing a null exception_ptr is undefined
// behaviour.
bool isTransientStartupFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlaylistProviderTimeoutException &) {
        return true;
    } catch (const HttpClientError &http) {
        switch (http.type()) {
        case HttpClientErrorType::connectionTimeout:
        case HttpClientErrorType::sendTimeout:
        case HttpClientErrorType::receiveTimeout:
        case HttpClientErrorType::badCertificate:
        case HttpClientErrorType::cancel:
        case HttpClientErrorType::connectionError:
            return true;
        case HttpClientErrorType::badResponse:
            // A missing status counts as 0. Status 503 is transient at once, while 404 leaves the
            // switch and is judged by its text.
            if (http.statusCode().value_or(0) >= 500)
                return true;
            break;
        case HttpClientErrorType::unknown:
            if (!http.statusCode())
                return true;
            break;
        }
        return textNamesNetworkFailure(QString::fromUtf8(http.what()));
    } catch (const std::exception &other) {
        return textNamesNetworkFailure(QString::fromUtf8(other.what()));
    } catch (...) {
        return false;
    }
}

bool isStartupTimeoutFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlaylistProviderTimeoutException &) {
        return true;
    } catch (const HttpClientError &http) {
        // Connection and send time-outs are transient but do not count here.
        return http.type() == HttpClientErrorType::receiveTimeout;
    } catch (...) {
        return false;
    }
}

std::chrono::milliseconds startupRetryDelayForAttempt(int attempt)
{
    using namespace std::chrono_literals;
    return attempt <= 1 ? std::chrono::milliseconds(2s) : std::chrono::milliseconds(5s);
}

bool startupBackgroundRefreshCoveredByRecentSync(const QDateTime &now, const SyncState &state)
{
    if (state.status != SyncStatus::success || !state.lastSyncTime)
        return false;
    // 119,999 ms is covered, 120,000 ms is not. A sync time ahead of now gives a negative
    // difference and counts as covered.
    return state.lastSyncTime->msecsTo(now) < 120000;
}
