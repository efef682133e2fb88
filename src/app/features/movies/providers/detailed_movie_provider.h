#pragma once

// The complete row of one local film (see DetailedMovieLoad), as its page and the home's focused film
// cards read it: none when no row has that id. Kept 1800 s after its last listener leaves; a run started
// by the portal's information, or by a view, replaces it.
#include "core/database/tables/movies_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

extern const ProviderFamily<AsyncValue<std::optional<Movie>>, qint64> detailedMovieProvider;
