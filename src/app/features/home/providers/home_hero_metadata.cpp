/*
 * Answers whether TMDB has a record for the featured item by running a look-up against a time
 * limit. The look-up picks the series or the movie provider, waits for it to settle and reduces
 * the outcome to a yes or no. A failed look-up, an empty record and a wait that runs out after
 * three seconds all come back as no.
 */
#include "features/home/providers/home_hero_metadata.h"

#include "core/l10n/app_texts.h"
#include "core/providers/settled_value.h"
#include "core/sync/one_shot.h"
#include "features/movies/providers/enriched_movie_metadata_provider.h"
#include "features/series/providers/enriched_series_metadata_provider.h"
#include "features/tmdb/data/tmdb_text_language.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kLongestWait = 3s;
constexpr qint64 kSeriesDuration = -2;

bool isSeries(const Channel &item)
{
    return item.itemType.toUpper() == QLatin1String("SERIES") || item.duration == kSeriesDuration;
}

QCoro::Task<bool> recordFound(ProviderContainer &container, Channel featured)
{
    std::optional<TmdbMetadata> record;
    try {
        if (isSeries(featured)) {
            record = co_await settledValue(container, enrichedSeriesMetadataProvider, featured.id);
        } else {
            // The UI language is part of the key, so a record held for one language does not
            // answer for another.
            const EnrichedMovieMetadataKey key{featured.id, TmdbTextLanguage::ofTag(AppTexts::instance().table().localeName())};
            record = co_await settledValue(container, enrichedMovieMetadataProvider, key);
        }
    } catch (const std::exception &) {
        // A failed look-up finds nothing.
    }
    co_return record.has_value();
}

} // namespace

QCoro::Task<bool> homeHeroMetadataFound(ProviderContainer &container, Clock &clock, Channel featured)
{
    const SharedTask<bool> found = SharedTask<bool>::start(recordFound(container, std::move(featured)));
    const std::optional<bool> answer = co_await waitAtMost(found, clock, kLongestWait);
    co_return answer.value_or(false);
}
