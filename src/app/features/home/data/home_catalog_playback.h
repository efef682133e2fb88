#pragma once

// What the home does before it opens a film version of the server catalogue: a downloaded copy plays
// from its file; otherwise the catalogue gives the active backend profile a play address, and a failure
// is said and opens nothing. Episodes of the catalogue, titles with a path already and titles of the
// sources pass unchanged: the player's gate resolves those.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

struct HomeCatalogPlaybackServices {
    // The profile's completed download of the title; none when there is none.
    std::function<QCoro::Task<std::optional<QString>>(Channel, qint64 profileId)> downloadedCopy;
    // The play address for the backend profile; none when the catalogue client is not registered.
    std::function<QCoro::Task<QString>(Channel, QString backendProfileId)> playAddress;
    std::function<qint64()> profileId;
    std::function<QString()> backendProfileId;
    // The view that asked is still there.
    std::function<bool()> mounted;
};

struct HomeCatalogPlayback {
    // None: nothing opens.
    std::optional<Channel> channel;
    // The user's words for a failed play-address request; empty otherwise.
    QString failure;
};

QCoro::Task<HomeCatalogPlayback> resolveHomeCatalogPlayback(Channel channel, HomeCatalogPlaybackServices services);
