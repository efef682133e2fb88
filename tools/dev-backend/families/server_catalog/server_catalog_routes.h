#pragma once

// The server catalogue that the provider-sources family builds from an account's Xtream sources:
// "/capabilities" and, per profile, "/catalog/v2/{profile}/…" (items with paging, categories, one
// item, a series' episodes, similar items, play addresses with their headers and expiry). Every profile
// route is served only to the account that owns the profile, and only from that profile's sources.
#include "server/api_router.h"
#include "server/backend_context.h"

namespace ServerCatalogRoutes {

inline constexpr int kDefaultLimit = 50;
inline constexpr int kMaxLimit = 200;
inline constexpr int kSimilarLimit = 12;

void install(ApiRouter &router, BackendContext &context);

} // namespace ServerCatalogRoutes
