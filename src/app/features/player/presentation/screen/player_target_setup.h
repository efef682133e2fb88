#pragma once

// How the screen comes to know what to play: the route's item or channel, or the version of a merged
// live channel it chooses (the remembered one, the row the list showed, the best quality); then, once,
// the resume decision before the first attempt, or the take-over of the live preview's engine.
#include "core/models/aggregated_channel.h"

#include <QCoro/QCoroTask>

#include <optional>

class EnginePlayerScreenState;

struct AggregatedSelection {
    QList<Channel> versions;
    Channel selected;
};

class PlayerTargetSetup {
public:
    explicit PlayerTargetSetup(EnginePlayerScreenState &screen) : m_screen(screen) {}

    // From the route's inputs: the target at once, or the merged channel's version later.
    void start();
    // The versions of a merged channel and the one to play (the zapping load uses it too).
    QCoro::Task<AggregatedSelection> resolveAggregatedSelection(AggregatedChannel channel);
    // A live channel made of the merged channel's own address; none when it has none.
    static std::optional<Channel> fallbackChannelFromAggregated(const AggregatedChannel &channel);

private:
    QCoro::Task<> resolveAggregatedChannel(AggregatedChannel channel);
    void finalizeInit();
    QCoro::Task<> checkAndInitializePlayer();
    QCoro::Task<> adoptExistingPlayback();
    void handleMissingPlaybackTarget();
    QCoro::Task<> resumeOrStart(qint64 resumeSeconds, QString historyType, QString profileId, qint64 profileNumber);

    EnginePlayerScreenState &m_screen;
};
