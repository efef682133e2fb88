/*
 * Builds the shared holder for a film or series record, with the member function to ask passed in
 * as `ask`, and unwraps the record from a watch on that holder.
 */
#include "features/tmdb/providers/enriched_metadata_value.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"

namespace {

constexpr std::chrono::seconds kKeptFor{900};

} // namespace

std::unique_ptr<EnrichedMetadataValue> enrichedMetadataValue(ProviderRef &ref, qint64 rowId, EnrichedMetadataAsk ask)
{
    CacheForExtension::cacheFor(ref, kKeptFor);
    return std::make_unique<EnrichedMetadataValue>([rowId, ask]() -> QCoro::Task<std::optional<TmdbMetadata>> {
        // Looked up when the value is read, not when the holder is built, so a service registered
        // in between is found.
        TmdbEnrichedMetadata *enriched = serviceLocator().tryGet<TmdbEnrichedMetadata>();
        if (!enriched || rowId < 1)
            co_return std::nullopt;
        co_return co_await (enriched->*ask)(rowId);
    });
}

const TmdbMetadata *enrichedRecord(const std::unique_ptr<ProviderWatch<EnrichedMetadataValue>> &watch)
{
    // Two layers can be empty: the value pointer until something is read, then the optional when
    // there is no record. The returned pointer refers into the holder, so do not keep it beyond
    // the watch.
    if (!watch || !watch->holder() || !watch->holder()->value() || !*watch->holder()->value())
        return nullptr;
    return &**watch->holder()->value();
}
