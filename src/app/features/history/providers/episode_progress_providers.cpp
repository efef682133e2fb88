/*
 * Connects the episode store to the series screens through cached providers. Most are made by
 * askOnce, which turns a store query into an asynchronous value and gives a fallback when there is
 * no store. The two catalogue providers depend on the active profile instead of taking it in their
 * key: one asks again on a switch, the other follows the last played episode live and swaps its
 * watch.
 */
#include "features/history/providers/episode_progress_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/last_played_episode_watch.h"
#include "features/history/providers/profile_bound_value.h"
#include "features/history/providers/watched_ids_providers.h"

namespace {

EpisodeWatchRepository *repositoryOf(ProviderContainer &container)
{
    return container.read(episodeWatchRepositoryProvider)->repository();
}

// A holder that asks the store once, or holds `fallback` without a store.
template <typename T, typename Key, typename Ask>
typename ProviderFamily<AsyncValue<T>, Key>::Factory askOnce(Ask ask, T fallback = {})
{
    return [ask, fallback](ProviderRef &ref, const Key &key) {
        CacheForExtension::cacheFor(ref, kWatchedValuesKeptFor);
        EpisodeWatchRepository *repository = repositoryOf(ref.container());
        // Everything is captured by value, since the query may run after the references `ref` and
        // `key` have ended.
        return std::make_unique<AsyncValue<T>>([repository, ask, key, fallback]() -> QCoro::Task<T> {
            // The outer lambda returns a task without being a coroutine itself, so the fallback
            // needs a small one of its own. It is passed as a parameter, which lives in the
            // coroutine's frame; a capture would die with the temporary lambda.
            if (!repository)
                return [](T value) -> QCoro::Task<T> { co_return value; }(fallback);
            return ask(*repository, key);
        });
    };
}

// The parameters are copies because they must last through the wait. The key holds series and
// season, while the store takes the profile between them.
QCoro::Task<QSet<QString>> watchedCatalogEpisodesOf(EpisodeWatchRepository *repository, CatalogSeasonKey key, qint64 profileId)
{
    if (!repository)
        co_return QSet<QString>{};
    co_return co_await repository->getWatchedCatalogEpisodeIds(key.first, profileId, key.second);
}

} // namespace

const Provider<EpisodeWatchRepositoryHolder> episodeWatchRepositoryProvider(
    [](ProviderRef &) {
        // The pointer is looked up when the holder is made, so this holder does not notice a store
        // registered later.
        return std::make_unique<EpisodeWatchRepositoryHolder>(serviceLocator().tryGet<EpisodeWatchRepository>());
    },
    ProviderLifetime::keepForProcess);

// Both halves of the key are qint64 and go to the store in the caller's order, so swapped ids
// compile and ask about something else.
const ProviderFamily<AsyncValue<bool>, EpisodeProgressKey> isSeriesFullyWatchedProvider(askOnce<bool, EpisodeProgressKey>(
    [](EpisodeWatchRepository &episodes, EpisodeProgressKey key) { return episodes.isSeriesFullyWatched(key.first, key.second); }, false));

const ProviderFamily<AsyncValue<qsizetype>, EpisodeProgressKey> watchedEpisodeCountProvider(askOnce<qsizetype, EpisodeProgressKey>(
    [](EpisodeWatchRepository &episodes, EpisodeProgressKey key) { return episodes.getWatchedEpisodeCount(key.first, key.second); }, 0));

// No fallback is given, so without a store the value is an empty set.
const ProviderFamily<AsyncValue<QSet<qint64>>, EpisodeProgressKey> watchedEpisodeIdsProvider(askOnce<QSet<qint64>, EpisodeProgressKey>(
    [](EpisodeWatchRepository &episodes, EpisodeProgressKey key) { return episodes.getWatchedEpisodeIds(key.first, key.second); }));

const ProviderFamily<AsyncValue<std::optional<EpisodeWatchProgressData>>, EpisodeProgressKey> episodeProgressProvider(
    askOnce<std::optional<EpisodeWatchProgressData>, EpisodeProgressKey>(
        [](EpisodeWatchRepository &episodes, EpisodeProgressKey key) { return episodes.getEpisodeProgress(key.first, key.second); }));

const ProviderFamily<AsyncValue<QHash<qint64, EpisodeWatchProgressData>>, EpisodeProgressKey> seasonProgressProvider(
    askOnce<QHash<qint64, EpisodeWatchProgressData>, EpisodeProgressKey>(
        [](EpisodeWatchRepository &episodes, EpisodeProgressKey key) { return episodes.getSeasonProgress(key.first, key.second); }));

const ProviderFamily<AsyncValue<QSet<QString>>, CatalogSeasonKey> catalogV2SeasonWatchedEpisodeIdsProvider(
    [](ProviderRef &ref, const CatalogSeasonKey &key) {
        CacheForExtension::cacheFor(ref, kWatchedValuesKeptFor);
        EpisodeWatchRepository *repository = repositoryOf(ref.container());
        // The profile id arrives with each call of the lambda, not through the key, so one holder
        // can serve a changed profile.
        return profileBoundValue<QSet<QString>>(ref, activeProfileIdIntProvider, [repository, key](const QVariant &profileId) {
            return watchedCatalogEpisodesOf(repository, key, profileId.toLongLong());
        });
    });

const ProviderFamily<ValueHolder, QString> catalogV2SeriesLastPlayedVersionProvider([](ProviderRef &ref, const QString &seriesItemId) {
    auto holder = std::make_unique<ValueHolder>();
    EpisodeWatchRepository *repository = repositoryOf(ref.container());
    // Without a store the holder keeps its null value and nothing is followed.
    if (!repository)
        return holder;
    ProviderContainer *container = &ref.container();
    ValueHolder *target = holder.get();
    // A shared slot for the current watch, so that restart can replace it and the dispose callback
    // can release it. That callback is the lasting owner; restart holds the slot weakly and does
    // nothing once it is gone.
    auto live = std::make_shared<std::unique_ptr<LastPlayedEpisodeWatch>>();
    auto restart = [repository, container, seriesItemId, target, weak = std::weak_ptr(live)] {
        const auto slot = weak.lock();
        if (!slot)
            return;
        *slot = repository->watchLastPlayedCatalogProviderEpisodeId(seriesItemId,
                                                                     container->read(activeProfileIdIntProvider)->value().toLongLong());
        // Filling the slot destroyed the previous watch along with its connection, so an episode
        // of the former profile can no longer reach the holder.
        LastPlayedEpisodeWatch *watch = slot->get();
        // With `target` as context, the connection ends when the holder is destroyed.
        QObject::connect(watch, &LastPlayedEpisodeWatch::changed, target, [watch, target] {
            target->setValue(watch->providerEpisodeId() ? QVariant(*watch->providerEpisodeId()) : QVariant());
        });
    };
    auto profile = std::make_shared<ProviderWatch<ValueHolder>>(*container, activeProfileIdIntProvider, &ValueHolder::valueChanged, restart);
    // Starts following for the current profile; the watch above covers later switches.
    restart();
    // The callback keeps both objects alive after this factory returns. The profile watch goes
    // first, so that no switch can start a new watch while the current one is released.
    ref.onDispose([live, profile]() mutable {
        profile.reset();
        live->reset();
    });
    return holder;
});
