/*
 * Reads a series' TV details from TMDB and reduces them to the extras its page needs. Each early
 * exit gives an empty value and not an error, so the page can treat "none" as a normal answer.
 */
#include "features/series/providers/catalog_v2_series_tmdb_extras_provider.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/cache_for.h"
#include "domain/series/localized_text.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/data/tmdb_switch.h"

namespace {

constexpr std::chrono::seconds kKeptFor{900};

} // namespace

const ProviderFamily<CatalogV2SeriesTmdbExtrasValue, qint64> catalogV2SeriesTmdbExtrasProvider(
    [](ProviderRef &ref, const qint64 &tmdbId) {
        CacheForExtension::cacheFor(ref, kKeptFor);
        // The id is captured by value because the read runs later than the factory, whose
        // parameter is a reference.
        return std::make_unique<CatalogV2SeriesTmdbExtrasValue>([tmdbId]() -> QCoro::Task<std::optional<CatalogV2SeriesTmdbExtras>> {
            TmdbRepository *tmdb = serviceLocator().tryGet<TmdbRepository>();
            // Tested at each read, not when the holder is made, so a new read sees the present
            // TMDB switch.
            if (tmdbId < 1 || !tmdb || !tmdbEnabled())
                co_return std::nullopt;
            const std::optional<QJsonObject> details = co_await tmdb->getTvDetails(tmdbId);
            if (!details)
                co_return std::nullopt;
            co_return CatalogV2SeriesTmdbExtras::fromTvDetails(*details, normalizeLocalizedTextLanguage(AppTexts::instance().table().localeName()));
        });
    });
