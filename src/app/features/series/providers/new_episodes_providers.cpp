/*
 * Offers the new-episode detector's answers as providers keyed by profile. The list of series and
 * the unseen count share one factory, followingTrigger, which reloads them when a common counter
 * changes or the hidden series categories do. Code that has changed the news calls
 * bumpNewContentRefreshTrigger() and needs no knowledge of who is listening.
 */
#include "features/series/providers/new_episodes_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"

namespace {

NewEpisodesDetector *detectorOf(ProviderContainer &container)
{
    return container.read(newEpisodesDetectorProvider)->detector();
}

// Wraps a value at hand in a task, so that a plain lambda can return either this or the detector's
// own task.
template <typename T>
QCoro::Task<T> ready(T value)
{
    co_return value;
}

// A holder that asks the detector, and asks again each time the refresh trigger goes up or the locked
// categories change: while the profile locks its sensitive content, their series have no news.
template <typename T, typename Ask>
typename ProviderFamily<AsyncValue<T>, qint64>::Factory followingTrigger(Ask ask)
{
    return [ask](ProviderRef &ref, const qint64 &profileId) {
        CacheForExtension::cacheFor(ref, kNewEpisodesKeptFor);
        NewEpisodesDetector *detector = detectorOf(ref.container());
        ProviderContainer *container = &ref.container();
        // The locked categories are read inside the ask, so each reload uses the present set and
        // not the one from when the holder was made.
        auto holder = std::make_unique<AsyncValue<T>>([detector, ask, profileId, container]() -> QCoro::Task<T> {
            if (!detector)
                return ready(T{});
            return ask(*detector, profileId, container->read(hiddenSeriesCategoriesProvider)->lockedCategories());
        });
        // Taken before the holder is handed over, because the watches below need its address for
        // as long as it lives.
        AsyncValue<T> *target = holder.get();
        // Shared pointers, as the dispose callback has to keep the watches alive after this
        // factory returns.
        auto trigger = std::make_shared<ProviderWatch<ValueHolder>>(ref.container(), newContentRefreshTriggerProvider,
                                                                    &ValueHolder::valueChanged, [target] { target->reload(); });
        auto locked = std::make_shared<ProviderWatch<ActiveHiddenCategories>>(ref.container(), hiddenSeriesCategoriesProvider,
                                                                              &ActiveHiddenCategories::changed, [target] { target->reload(); });
        // Ends both watches with the holder; one left running would call reload() through a
        // dangling pointer.
        ref.onDispose([trigger, locked]() mutable {
            trigger.reset();
            locked.reset();
        });
        return holder;
    };
}

} // namespace

const Provider<NewEpisodesDetectorHolder> newEpisodesDetectorProvider(
    [](ProviderRef &) { return std::make_unique<NewEpisodesDetectorHolder>(serviceLocator().tryGet<NewEpisodesDetector>()); },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> newContentRefreshTriggerProvider(
    [](ProviderRef &) {
        auto holder = std::make_unique<ValueHolder>();
        // Starts as a number, so the first bump turns 0 into 1 and counts as a change.
        holder->setValue(0);
        return holder;
    },
    ProviderLifetime::keepForProcess);

const ProviderFamily<AsyncValue<std::vector<SeriesData>>, qint64> seriesWithNewContentProvider(followingTrigger<std::vector<SeriesData>>(
    [](NewEpisodesDetector &detector, qint64 profileId, QSet<QString> leftOut) { return detector.getSeriesWithNewContent(profileId, leftOut); }));

const ProviderFamily<AsyncValue<qint64>, qint64> unseenNewContentCountProvider(followingTrigger<qint64>(
    [](NewEpisodesDetector &detector, qint64 profileId, QSet<QString> leftOut) { return detector.getUnseenNewContentCount(profileId, leftOut); }));

// The state of one key pair. Unlike the two providers above it follows neither the counter nor the
// locked categories.
const ProviderFamily<AsyncValue<std::optional<NewEpisodesStateData>>, NewEpisodesInfoKey> newEpisodesInfoProvider(
    [](ProviderRef &ref, const NewEpisodesInfoKey &key) {
        CacheForExtension::cacheFor(ref, kNewEpisodesKeptFor);
        NewEpisodesDetector *detector = detectorOf(ref.container());
        return std::make_unique<AsyncValue<std::optional<NewEpisodesStateData>>>(
            [detector, key]() -> QCoro::Task<std::optional<NewEpisodesStateData>> {
                if (!detector)
                    return ready(std::optional<NewEpisodesStateData>());
                return detector->getNewEpisodesInfo(key.first, key.second);
            });
    });

void bumpNewContentRefreshTrigger(ProviderContainer &container)
{
    ValueHolder *trigger = container.read(newContentRefreshTriggerProvider);
    // The number itself means nothing; it only has to differ from the last one for valueChanged to
    // reach the holders that follow it.
    trigger->setValue(trigger->value().toInt() + 1);
}
