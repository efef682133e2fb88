#pragma once

// The trailer and leading cast a catalogue series' page takes from TMDB's TV details when the server
// catalogue lacks them, kept 900 s after its last listener. Keyed by the TMDB id; the trailer is chosen
// for the UI language at the time of the read. None for an id below 1, with TMDB off or unregistered,
// and when TMDB has no details.
#include "core/providers/async_value.h"
#include "core/providers/provider.h"
#include "features/series/domain/catalog_v2_series_tmdb_extras.h"

using CatalogV2SeriesTmdbExtrasValue = AsyncValue<std::optional<CatalogV2SeriesTmdbExtras>>;

extern const ProviderFamily<CatalogV2SeriesTmdbExtrasValue, qint64> catalogV2SeriesTmdbExtrasProvider;
