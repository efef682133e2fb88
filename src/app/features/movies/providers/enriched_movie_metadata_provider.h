#pragma once

// The TMDB record a film page shows (see TmdbEnrichedMetadata), kept 900 s after the page leaves. The
// UI language is part of the key, so a page shown after a change of language asks again.
#include "core/models/tmdb_metadata.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

#include <utility>

// (film row id, UI language "fr" or "en").
using EnrichedMovieMetadataKey = std::pair<qint64, QString>;

extern const ProviderFamily<AsyncValue<std::optional<TmdbMetadata>>, EnrichedMovieMetadataKey> enrichedMovieMetadataProvider;

// The film's record is read again, in either UI language.
void invalidateEnrichedMovieMetadata(ProviderContainer &container, qint64 movieId);
