#include "features/tmdb/data/tmdb_endpoints.h"

#include "core/config/api_config.h"
#include "core/config/app_constants.h"

TmdbEndpoints TmdbEndpoints::fromBuild()
{
    return {ApiConfig::tmdbApiBaseUrl(), ApiConfig::tmdbImageBaseUrl(), AppConstants::tmdbApiKey()};
}
