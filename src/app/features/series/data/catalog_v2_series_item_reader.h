#pragma once

// The server catalogue's own copy of a catalogue series, fresh within five minutes, as its page shows
// it: status, season count, networks and further sources come with it.
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <QCoroTask>

#include <optional>

class CatalogV2Repository;

// The catalogue's id of a series item: as it is when it already names its kind, else "series:" and it.
QString catalogV2SeriesItemId(const QString &catalogItemId);
// None without a catalogue, and when it fails: the page then shows what the series' row holds.
QCoro::Task<std::optional<CatalogV2SeriesView>> readCatalogV2SeriesItem(CatalogV2Repository *catalog, CatalogV2SeriesView series);
