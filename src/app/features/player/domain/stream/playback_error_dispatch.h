#pragma once

// Which recovery an engine error of the running attempt starts, in the order the screen tries them:
// the audio decode policy, the other catch-up start format and then a diagnosis, the next address
// variant of an Xtream live stream and then a diagnosis, the reopening of a dropped or briefly lost
// stream, else the error card (or, during live catch-up, the way back to live). The engine's line about
// a hardware decoder it could not open is no failure: playback goes on in software; nor is its line
// about a sound device it could not open: the picture goes on without sound.
#include "features/player/domain/player_failure_classifier.h"

#include <QString>

#include <optional>

struct PlaybackErrorContext {
    QString error;
    bool isLive = false;
    bool isCatchupAddress = false;
    bool isXtreamStyleAddress = false;
    bool hasStartedPlayback = false;
    bool isLeaving = false;
    bool isSwitchingChannel = false;
    bool catchupStartFormatRetried = false;
    bool liveCatchupRunning = false;
    // The first Xtream variant of the address not tried yet in this chain.
    std::optional<QString> nextXtreamVariant;
};

enum class PlaybackErrorAction {
    ignore,
    audioDecodeError,
    retryCatchupStartFormat,
    diagnoseCatchup,
    retryXtreamVariant,
    diagnoseXtream,
    recoverDroppedLive,
    recoverLiveTransient,
    recoverVodTransient,
    showError,
    abandonLiveCatchup,
};

class PlaybackErrorDispatch {
public:
    PlaybackErrorDispatch() = delete;

    static PlaybackErrorAction decide(const PlaybackErrorContext &context);
    // A failure after playback had begun, of the families that come and go (a dropped connection, an
    // unknown engine error), while the user stays on the item.
    static bool shouldAutoRecoverFromTransientFailure(PlayerFailureFamily family, bool hasStartedPlayback,
                                                      bool isLeaving, bool isSwitchingChannel);
};
