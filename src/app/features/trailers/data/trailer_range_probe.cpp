/*
 * Picks the best stream of a manifest and tests its main address with a real request before
 * handing it out. When the test fails, the muxed stream takes its place without a probe of its
 * own.
 */
#include "features/trailers/data/trailer_range_probe.h"

#include "features/trailers/domain/trailer_stream_selection.h"

#include <QUrl>

bool acceptsOpenRangeOverHttp(TrailerWorkerHttp &http, const QString &url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader(QByteArrayLiteral("range"), QByteArrayLiteral("bytes=0-"));
    const int status = http.headStatusOfGet(request, timeout);
    return status == 200 || status == 206;
}

std::optional<TrailerStream> selectPlayableTrailerStream(TrailerWorkerHttp &http, const TrailerStreamManifest &manifest)
{
    const std::optional<TrailerStream> best = selectBestTrailerStream(manifest);
    if (!best)
        return std::nullopt;
    bool accepted = false;
    try {
        accepted = acceptsOpenRangeOverHttp(http, best->videoUrl);
    } catch (const TrailerHttpKilled &) {
        // A kill must not count as a refused address, or the extraction would carry on with the
        // fallback.
        throw;
    } catch (const std::exception &) {
        accepted = false;
    }
    if (accepted)
        return best;
    const std::optional<TrailerManifestStream> muxed = TrailerStreamSelection::selectMuxed(manifest);
    // With the muxed address already refused as the best one, offering it again would only repeat
    // the failure.
    if (!muxed || muxed->url == best->videoUrl)
        return std::nullopt;
    return TrailerStreamSelection::muxedOnly(*muxed);
}
