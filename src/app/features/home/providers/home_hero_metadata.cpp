#include "features/home/providers/home_hero_metadata.h"

#include "core/l10n/app_texts.h"
#include "core/providers/next_emission.h"
#include "core/sync/one_shot.h"
#include "features/movies/providers/enriched_movie_metadata_provider.h"
#include "features/series/providers/enriched_series_metadata_provider.h"
#include "features/tmdb/data/tmdb_text_language.h"
#include "features/tmdb/providers/enriched_metadata_value.h"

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
    std::unique_ptr<ProviderWatch<EnrichedMetadataValue>> watch;
    if (isSeries(featured)) {
        watch = std::make_unique<ProviderWatch<EnrichedMetadataValue>>(container, enrichedSeriesMetadataProvider, featured.id,
                                                                       &AsyncValueBase::changed, [] {});
    } else {
        const EnrichedMovieMetadataKey key{featured.id, TmdbTextLanguage::ofTag(AppTexts::instance().table().localeName())};
        watch = std::make_unique<ProviderWatch<EnrichedMetadataValue>>(container, enrichedMovieMetadataProvider, key,
                                                                       &AsyncValueBase::changed, [] {});
    }
    while (watch->holder() && watch->holder()->isLoading())
        co_await nextEmission(watch->holder(), &AsyncValueBase::changed);
    co_return enrichedRecord(watch) != nullptr;
}

} // namespace

QCoro::Task<bool> homeHeroMetadataFound(ProviderContainer &container, Clock &clock, Channel featured)
{
    const SharedTask<bool> found = SharedTask<bool>::start(recordFound(container, std::move(featured)));
    const std::optional<bool> answer = co_await waitAtMost(found, clock, kLongestWait);
    co_return answer.value_or(false);
}
