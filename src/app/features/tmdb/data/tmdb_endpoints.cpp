#include "features/tmdb/data/tmdb_endpoints.h"

#include "build_settings.h"
#include "core/config/app_constants.h"

TmdbEndpoints TmdbEndpoints::fromBuild()
{
    return {QString::fromUtf8(BuildSettings::kTmdbApiBaseUrl), QString::fromUtf8(BuildSettings::kTmdbImageBaseUrl),
            AppConstants::tmdbApiKey()};
}
