#pragma once

// What the page of a server-catalogue series shows of the catalogue's own facts: its metadata row (the
// rating above 0, the first-air year after 1900, the seasons that have episodes, else the series' own
// count, and the status in the UI language), its first three networks, and whether TheTVDB is credited.
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/series/domain/series_hero_metadata.h"

#include <QVariantList>

std::vector<SeriesHeroMetadataItem> catalogV2SeriesHeroMetadata(const CatalogV2SeriesView &series, qint64 seasonsWithEpisodes,
                                                                const AppLocalizations &texts, const QLocale &locale);
// Maps of `name` and `logoUrl` (empty without a logo).
QVariantList catalogV2SeriesShownNetworks(const QList<CatalogV2NetworkRef> &networks);
// Only the source name exactly as the catalogue writes it: "thetvdb".
bool creditsTheTvdb(const QStringList &secondarySources);
// A catalogue episode's running time: its seconds rounded to whole minutes, none below one minute.
std::optional<QString> catalogV2EpisodeRunningTime(const AppLocalizations &texts, qint64 seconds);
