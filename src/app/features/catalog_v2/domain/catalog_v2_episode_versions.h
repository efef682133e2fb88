#pragma once

// Which versions of a catalogue episode (the episode as each provider stream of the series offers it)
// a profile may see, and which one plays by default.
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <QSet>

namespace CatalogV2EpisodeVersions {

// The versions with a provider episode id, the first of each id only, completed from their parent
// stream (name and category) and without those in a hidden category (by name or id).
QList<CatalogV2EpisodeStreamSummary> visibleEpisodeStreams(const QList<CatalogV2EpisodeStreamSummary> &streams, const QSet<QString> &hidden,
                                                           const QList<CatalogV2StreamSummary> &parents, bool playableOnly = true);
// The visible playable versions; when there are none, the visible ones.
QList<CatalogV2EpisodeStreamSummary> listedEpisodeStreams(const QList<CatalogV2EpisodeStreamSummary> &streams, const QSet<QString> &hidden,
                                                          const QList<CatalogV2StreamSummary> &parents);
// The version with that provider episode id, else the first of the preferred parent stream, else the first.
std::optional<CatalogV2EpisodeStreamSummary> preferredEpisodeStream(const QList<CatalogV2EpisodeStreamSummary> &streams,
                                                                    const std::optional<QString> &preferredParentStreamId,
                                                                    const std::optional<QString> &providerEpisodeId = std::nullopt);

} // namespace CatalogV2EpisodeVersions
