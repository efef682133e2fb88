#pragma once

// The version pickers of a catalogue series: which provider stream of an episode plays it, and which
// version (parent stream) the whole series plays in. Each builds the source picker's entries from the
// catalogue's stream summaries; a chosen entry maps back to its summary by its item id, its index.
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "shared/widgets/sources/source_option.h"

#include <optional>

struct CatalogV2VersionChoice {
    QList<SourceOption> options;
    QString title;
    // The entry shown as current.
    int current = 0;
};

// The entry of one stream summary at `index` of its list; its address is never opened.
SourceOption catalogV2VersionOption(const CatalogV2EpisodeStreamSummary &stream, int index);
// None for an episode with fewer than two versions: it plays as it is. Titled "<series> — S01E04".
std::optional<CatalogV2VersionChoice> selectEpisodeSource(const CatalogV2EpisodeView &episode, const QString &seriesTitle);
// None with fewer than two versions.
std::optional<CatalogV2VersionChoice> selectSeriesVersion(const std::optional<QString> &currentParentStreamId, const QString &title,
                                                          const QList<CatalogV2EpisodeStreamSummary> &versions);
// One summary per distinct parent stream, first seen over seasons, episodes and their streams in order.
QList<CatalogV2EpisodeStreamSummary> catalogV2SeriesVersions(const QList<CatalogV2SeasonView> &seasons);
