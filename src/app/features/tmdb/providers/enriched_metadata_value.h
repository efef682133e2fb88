#pragma once

// The holder behind the film and series pages' TMDB record (see TmdbEnrichedMetadata): asked once per
// build and kept 900 s after its last listener. A row id below 1, or a process without TMDB, gives none.
#include "core/models/tmdb_metadata.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"

#include <memory>

class ProviderRef;
class TmdbEnrichedMetadata;

using EnrichedMetadataValue = AsyncValue<std::optional<TmdbMetadata>>;
using EnrichedMetadataAsk = QCoro::Task<std::optional<TmdbMetadata>> (TmdbEnrichedMetadata::*)(qint64);

std::unique_ptr<EnrichedMetadataValue> enrichedMetadataValue(ProviderRef &ref, qint64 rowId, EnrichedMetadataAsk ask);

// The record a watch holds once read; null while it loads, when there is none, or without a watch.
const TmdbMetadata *enrichedRecord(const std::unique_ptr<ProviderWatch<EnrichedMetadataValue>> &watch);
