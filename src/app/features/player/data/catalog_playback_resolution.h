#pragma once

// Server-catalogue items reach the views with placeholder addresses ("catalog-v2://stream/…" for a movie
// version, "catalog-v2://episode/…" for an episode) that cannot be played: before playback they are
// turned into real play addresses, unless the item was downloaded.
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "l10n/app_localizations.h"

#include <exception>

class AppDatabase;

struct CatalogEpisodePlayback {
    std::optional<qint64> episodeId;
    QString path;
    std::optional<qint64> seriesId;

    bool operator==(const CatalogEpisodePlayback &) const = default;
};

// The channel without its playback path when that is a play address of the catalogue that has expired,
// so that it is asked for again before it plays.
Channel withoutExpiredCatalogV2Address(Channel channel, CatalogV2PlaybackServices *catalog, const QDateTime &now);
// The player's headers for a play address, with those the catalogue named for it in place of the
// player's own of the same name (User-Agent, Referer, ...).
RequestHeaders withCatalogV2AddressHeaders(RequestHeaders headers, CatalogV2PlaybackServices *catalog, const QString &playUrl);

bool needsCatalogV2EpisodeResolution(const Channel &channel);
bool needsCatalogV2StreamResolution(const Channel &channel);

// None when the episode needs no resolution; never a blank address. Fails with
// CatalogEpisodeNotListedException when the episode or its series is not on this device, with a
// StateError when the catalogue resolves no address, and with the catalogue's own failures.
QCoro::Task<std::optional<CatalogEpisodePlayback>>
resolveCatalogV2EpisodePlayback(Channel channel, CatalogV2PlaybackServices &catalog, AppDatabase &db,
                                HiddenCategories hiddenSeriesCategories, qint64 profileId);
// None when the movie needs no resolution. Fails with a StateError without a backend profile or when no
// address comes back, and with the catalogue's own failures.
QCoro::Task<std::optional<QString>> resolveCatalogV2StreamPlaybackPath(std::optional<QString> backendProfileId,
                                                                       Channel channel,
                                                                       CatalogV2PlaybackServices &catalog);

// The user's words for a failed resolution.
QString catalogV2ResolveFailureMessage(const AppLocalizations &l10n, const std::exception_ptr &error);
