/*
 * Runs one extraction from start to reply on the calling thread. The HTTP helper and the manifest
 * client live on the stack and serve all attempts, so the attempt lambda may hold them by
 * reference while the chain runs. A finished chain, with or without a stream, sends one result; an
 * exception that escapes it sends an error result, and a kill sends nothing.
 */
#include "features/trailers/data/trailer_extraction_entry_point.h"

#include "core/utils/clock.h"
#include "features/trailers/data/trailer_attempt_chain.h"
#include "features/trailers/data/trailer_manifest_client.h"
#include "features/trailers/data/trailer_range_probe.h"

namespace {

TrailerWorkerResult resultOf(const TrailerChainOutcome &outcome)
{
    TrailerWorkerResult result;
    result.outcome = outcome.outcome;
    // Without a stream the addresses stay unset and only the outcome word tells why.
    if (const std::optional<TrailerStream> &stream = outcome.stream) {
        result.videoUrl = stream->videoUrl;
        result.lightVideoUrl = stream->lightVideoUrl;
        result.lightAudioUrl = stream->lightAudioUrl;
        result.hasAudio = stream->hasAudio;
        result.audioUrl = stream->audioUrl;
    }
    return result;
}

} // namespace

void trailerExtractionEntryPoint(const TrailerWorkerRequest &request)
{
    TrailerWorkerHttp http(request.killSwitch);
    TrailerManifestClient client(request.manifestBaseUrl, http);
    try {
        const TrailerAttemptFunction attempt = [&](const TrailerAttempt &entry, std::chrono::microseconds remaining) {
            // Rounded up because truncation would turn a remainder below one millisecond into a
            // limit of 0: 400 microseconds become 1 ms.
            const auto limit = std::chrono::ceil<std::chrono::milliseconds>(remaining);
            const std::optional<TrailerStreamManifest> manifest = client.fetch(request.videoId, entry.clients.front(), entry.loadWatchPage, limit);
            // The probe after the manifest has its own time-out and is not held to the remaining
            // budget.
            return manifest ? selectPlayableTrailerStream(http, *manifest) : std::nullopt;
        };
        request.replyPort.send(resultOf(runTrailerChain(attempt, request.budget, Clock::system())));
    } catch (const TrailerHttpKilled &) {
        // Nobody waits any more.
    } catch (const std::exception &error) {
        TrailerWorkerResult failed;
        failed.error = QString::fromUtf8(error.what());
        failed.outcome = TrailerOutcome::error;
        request.replyPort.send(failed);
    }
}
