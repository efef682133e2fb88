#pragma once

// The state of one player screen that its parts share: what plays, the attempt in progress and the
// flags that keep its asynchronous steps apart. Only the screen's own parts read and write it, all on
// the UI thread.
#include "core/models/aggregated_channel.h"
#include "features/player/domain/playable_item.h"
#include "features/player/domain/playback_position_tracking.h"
#include "features/player/domain/player_init_coordinator.h"
#include "features/player/domain/player_settings.h"
#include "features/player/domain/progress/player_progress_rules.h"
#include "features/player/domain/stream/playback_error_rules.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

class PlayerPlaybackHandoff;

// What the route was asked to play; every field is optional.
struct PlayerRouteInputs {
    std::optional<PlayableItem> item;
    std::optional<Channel> channel;
    std::optional<AggregatedChannel> aggregatedChannel;
    std::optional<QList<AggregatedChannel>> channels;
    std::optional<int> initialIndex;
    std::shared_ptr<PlayerPlaybackHandoff> existingPlayback;
    // Watch a live channel from this instant through catch-up; invalid when absent.
    QDateTime start;
    // The backend profile under which a catalogue film's version was listed; none: the active profile's.
    std::optional<QString> catalogV2ProfileId;
};

struct PlayerScreenFields {
    PlayerRouteInputs inputs;

    Channel currentChannel;
    bool isPlaybackTargetReady = false;
    int currentChannelIndex = 0;
    std::optional<QList<AggregatedChannel>> zapChannels;
    std::optional<AggregatedChannel> currentAggregatedChannel;

    bool isLoading = true;
    bool isBuffering = false;
    std::optional<QString> errorMessage;
    std::optional<ServerErrorKind> serverErrorKind;
    bool isResumePromptVisible = false;
    bool hasStartedPlayback = false;
    bool hasOpenedStream = false;
    bool isOpeningMedia = false;
    bool useSoftwareDecoder = false;
    bool playerDisposedOnLeave = false;

    std::optional<QString> activeProfileId;
    // The User-Agent each source asked for, once looked up.
    QHash<qint64, QString> resolvedUserAgents;
    std::optional<QString> providerKind;
    std::optional<QString> streamCookieHeader;

    PlayerInitCoordinator initCoordinator;
    PlaybackRetryPosition retryPosition;
    PlaybackProgressEvidence progressEvidence;

    // A zap, a next episode or a catch-up window is opening a stream in place.
    bool isSwitchingChannel = false;
    std::optional<int> queuedZapIndex;
    bool isSwitchingQuality = false;
    bool isLeaving = false;
    // The channel browser, the live actions or the programme details are open over the video.
    bool isLiveSheetOpen = false;
    bool isStreamInfoOpen = false;

    QList<Channel> qualityVariants;
    bool multiQuality = false;

    std::optional<QString> episodeCode;
    int episodeCodeGeneration = 0;

    bool favorite = false;
    std::optional<FavoriteSeriesRow> favoriteSeries;
    int favoriteCheckGeneration = 0;

    // Per-profile player settings, read once when the screen starts.
    bool skipIntroEnabled = true;
    bool autoNextEnabled = true;
    int volumeBoostDb = 0;
    VideoDisplayMode videoDisplayMode = VideoDisplayMode::original;
};
