#include "features/tmdb/data/tmdb_endpoints.h"

#include "build_settings.h"
#include "core/config/app_constants.h"

namespace {

std::optional<TmdbEndpoints> &testEndpoints()
{
    static std::optional<TmdbEndpoints> endpoints;
    return endpoints;
}

} // namespace

TmdbEndpoints TmdbEndpoints::fromBuild()
{
    return {QString::fromUtf8(BuildSettings::kTmdbApiBaseUrl), QString::fromUtf8(BuildSettings::kTmdbImageBaseUrl),
            AppConstants::tmdbApiKey()};
}

TmdbEndpoints TmdbEndpoints::configured()
{
    return testEndpoints().value_or(fromBuild());
}

void TmdbEndpoints::overrideForTesting(std::optional<TmdbEndpoints> endpoints)
{
    testEndpoints() = std::move(endpoints);
}
