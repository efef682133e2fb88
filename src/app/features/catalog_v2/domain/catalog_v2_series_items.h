#pragma once

// The series view of a catalogue item as a backend profile reads it.
#include "features/catalog_v2/domain/catalog_v2_models.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

// Its id is the item's stable number until the series is mirrored.
CatalogV2SeriesView catalogV2SeriesViewFromItem(const CatalogV2Item &item, const QString &backendProfileId);
