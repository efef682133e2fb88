/*
 * Maps one engine error and the state of the attempt to a single action, without carrying it out.
 * Harmless lines are filtered first, then catch-up and Xtream live addresses get their own
 * recoveries, and what remains is sorted by PlayerFailureClassifier. The first matching test
 * returns, so moving one changes which recovery wins. Retry progress is kept by the caller and
 * arrives in the context.
 */
#include "features/player/domain/stream/playback_error_dispatch.h"

#include "features/player/domain/stream/playback_error_rules.h"

PlaybackErrorAction PlaybackErrorDispatch::decide(const PlaybackErrorContext &context)
{
    if (context.error.isEmpty())
        return PlaybackErrorAction::ignore;
    // The fragments below are lower case, so they are matched against a lowered copy.
    const QString lower = context.error.toLower();
    if (lower.contains(QLatin1String("error decoding audio")))
        return PlaybackErrorAction::audioDecodeError;
    // The line the engine writes when hardware decoding is not available: it goes on in software.
    if (lower.contains(QLatin1String("could not open codec")))
        return PlaybackErrorAction::ignore;
    // The line the engine writes when no sound device can be opened: the picture plays on, silent.
    if (lower.contains(QLatin1String("could not open/initialize audio device")))
        return PlaybackErrorAction::ignore;

    // Once a stream plays, the engine skips a playlist's missing segment by itself; only a refusal ends it.
    if (const std::optional<int> status = PlaybackErrorRules::httpErrorStatus(context.error);
        status && context.hasStartedPlayback && *status != 401 && *status != 403)
        return PlaybackErrorAction::ignore;

    // After playback has started, a 404 has already been ignored above, whereas a 403 gets here.
    // Before the start, any status does.
    const bool failedToOpen = lower.contains(QLatin1String("failed to open"));
    // Catch-up addresses are left out, as they have a recovery of their own.
    const bool xtreamLive = context.isLive && !context.isCatchupAddress && context.isXtreamStyleAddress;
    const bool droppedLive = xtreamLive && context.hasStartedPlayback &&
                             (lower.contains(QLatin1String("forbidden")) ||
                              lower.contains(QLatin1String("failed to recognize file format")));

    // The flag must carry over from one error to the next; if it were reset in between, the format
    // retry would repeat and the diagnosis would not be reached.
    if (context.isCatchupAddress && failedToOpen)
        return context.catchupStartFormatRetried ? PlaybackErrorAction::diagnoseCatchup
                                                 : PlaybackErrorAction::retryCatchupStartFormat;
    // An empty variant means that the chain is used up, which ends the retries. This test precedes
    // droppedLive, so "failed to open" wins when both match.
    if (xtreamLive && failedToOpen)
        return context.nextXtreamVariant ? PlaybackErrorAction::retryXtreamVariant : PlaybackErrorAction::diagnoseXtream;
    if (droppedLive)
        return PlaybackErrorAction::recoverDroppedLive;
    // The original text will do, since classify does its own lowering.
    const PlayerFailureFamily family = PlayerFailureClassifier::classify(context.error);
    if (shouldAutoRecoverFromTransientFailure(family, context.hasStartedPlayback, context.isLeaving,
                                              context.isSwitchingChannel))
        return context.isLive ? PlaybackErrorAction::recoverLiveTransient : PlaybackErrorAction::recoverVodTransient;
    // Tested last, so a transient failure during live catch-up is recovered before catch-up is
    // abandoned.
    return context.liveCatchupRunning ? PlaybackErrorAction::abandonLiveCatchup : PlaybackErrorAction::showError;
}

bool PlaybackErrorDispatch::shouldAutoRecoverFromTransientFailure(PlayerFailureFamily family, bool hasStartedPlayback,
                                                                  bool isLeaving, bool isSwitchingChannel)
{
    if (!hasStartedPlayback || isLeaving || isSwitchingChannel)
        return false;
    // A refusal or a codec failure would be likely to recur on reopening, so those families go to
    // the caller's final choice.
    return family == PlayerFailureFamily::network || family == PlayerFailureFamily::unknown;
}
