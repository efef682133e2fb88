#pragma once

// What the replay sheet reads to list and open a channel's catch-up programmes: the stored channel and
// its source, the guide, and the Xtream portal's own listing. The application's answers come from the
// player's services; a repository that is not there answers nothing.
#include "core/models/channel.h"
#include "core/models/playlist.h"
#include "core/models/program.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <optional>

class Clock;

class ReplaySheetSources {
public:
    virtual ~ReplaySheetSources() = default;

    // 0 when no profile is active.
    virtual qint64 activeProfileId() const = 0;
    virtual Clock &clock() const = 0;
    virtual QCoro::Task<std::optional<Channel>> channelById(qint64 channelId) = 0;
    virtual QCoro::Task<std::optional<Playlist>> playlistById(qint64 playlistId) = 0;
    virtual QCoro::Task<QList<Program>> guideProgrammes(qint64 channelId, QDateTime from, QDateTime to,
                                                        qint64 profileId) = 0;
    // Newest first; fails with the portal request's failure.
    virtual QCoro::Task<QList<Program>> xtreamListing(Channel channel, qint64 profileId) = 0;
    // The portal's entry with the same start and end as the guide programme; none when it lists none.
    virtual QCoro::Task<std::optional<Program>> xtreamEntry(Channel channel, Program programme, qint64 profileId) = 0;
    virtual QCoro::Task<Channel> xtreamPreparePlayback(Channel replay) = 0;

    // The application's sources.
    static ReplaySheetSources &application();
};
