/*
 * Turns a requested address into the one to transfer, with the headers it needs. An address
 * outside the catalogue passes through trimmed; a catalogue address is put to the playback API
 * under a backend profile. If that cannot be asked or fails, the playback URL supplied by the
 * caller is used, provided it is a valid HTTP address, and DownloadSourceUnavailable is thrown
 * when there is none.
 */
#include "features/downloads/data/download_source_resolver.h"

#include "core/services/diagnostics_logger.h"

#include <QUrl>

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

DownloadSourceResolver::DownloadSourceResolver(CatalogV2PlaybackApi *playback)
    : m_playback(playback)
{
}

bool DownloadSourceResolver::isCatalogV2Url(const QString &text)
{
    return text.trimmed().startsWith(QLatin1String("catalog-v2://"));
}

// Accepts only a strictly valid http or https URL with a host and returns it trimmed; a local file
// path or a catalogue address gives none.
std::optional<QString> DownloadSourceResolver::httpOrNull(const std::optional<QString> &text)
{
    const std::optional<QString> trimmed = trimmedOrNone(text);
    if (!trimmed)
        return std::nullopt;
    const QUrl url(*trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return trimmed;
}

QCoro::Task<DownloadSource> DownloadSourceResolver::resolve(std::optional<QString> backendProfileId, QString url,
                                                            std::optional<QString> providerEpisodeId,
                                                            std::optional<QString> resolvedPlaybackUrl)
{
    const QString address = url.trimmed();
    if (!isCatalogV2Url(address))
        co_return DownloadSource{address, {}};
    // A fallback that is not HTTP is dropped here, so the code below needs to test only whether
    // one exists.
    const std::optional<QString> fallback = httpOrNull(resolvedPlaybackUrl);
    const std::optional<QString> profile = trimmedOrNone(backendProfileId);
    if (!profile || !m_playback) {
        if (fallback)
            co_return DownloadSource{*fallback, {}};
        throw DownloadSourceUnavailable(QStringLiteral("Catalog V2 download requires a backend profile id"));
    }
    std::exception_ptr failure;
    QString failureText;
    try {
        const CatalogV2PlayUrl answer = co_await m_playback->resolvePlayUrl(
            address, *profile, trimmedOrNone(providerEpisodeId).value_or(QString()), QString());
        const std::optional<QString> play = httpOrNull(answer.playUrl);
        // Thrown inside the try on purpose: an unusable answer takes the same path to the fallback
        // as a failed call.
        if (!play)
            throw DownloadSourceUnavailable(QStringLiteral("Catalog V2 returned a non-HTTP play URL"));
        co_return DownloadSource{*play, answer.headers};
    } catch (const std::exception &error) {
        // The exception is kept beyond its handler because only the code below decides whether it
        // is rethrown or just logged.
        failure = std::current_exception();
        failureText = QString::fromUtf8(error.what());
    }
    if (!fallback) {
        try {
            // Rethrown to sort by type: DownloadSourceUnavailable leaves with its own message,
            // anything else is wrapped in it, so callers meet one type for a failed play-url
            // request.
            std::rethrow_exception(failure);
        } catch (const DownloadSourceUnavailable &) {
            throw;
        } catch (...) {
            throw DownloadSourceUnavailable(QStringLiteral("Catalog V2 play-url failed: ") + failureText);
        }
    }
    DiagnosticsLogger::developerLog(
        QStringLiteral("DownloadSourceResolver"),
        QStringLiteral("Catalog V2 download play-url failed, using the playback URL already resolved by the screen: ") +
            failureText);
    // The fallback carries no headers, since those come only with the backend's answer.
    co_return DownloadSource{*fallback, {}};
}
