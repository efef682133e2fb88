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
    // Read for every image address: the build's texts are made once and then shared.
    static const TmdbEndpoints build = fromBuild();
    return testEndpoints().value_or(build);
}

void TmdbEndpoints::overrideForTesting(std::optional<TmdbEndpoints> endpoints)
{
    testEndpoints() = std::move(endpoints);
}
