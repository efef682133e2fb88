#pragma once

// The season and episode views of a series' episode listing as a profile sees them: an episode whose
// versions are all hidden is left out, and each episode is bound to its default version.
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <QSet>

QList<CatalogV2SeasonView> catalogV2SeasonViews(const CatalogV2SeriesEpisodesPage &page, const CatalogV2SeriesView &series,
                                                const QSet<QString> &hidden, const QString &preferredParentStreamId);
// The view bound to another version of the episode; its listed versions stay.
CatalogV2EpisodeView catalogV2EpisodeWithStream(CatalogV2EpisodeView episode, const CatalogV2EpisodeStreamSummary &stream);
// "S01E05": both numbers at least two digits.
QString catalogV2EpisodeCode(qint64 seasonNumber, qint64 episodeNumber);
