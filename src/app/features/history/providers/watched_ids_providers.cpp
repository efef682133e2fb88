/*
 * Builds the four watched-key sets from one shared factory; the providers differ only in the item
 * type they pass to the history query. The factory looks up the repository, and profileBoundValue
 * runs the read for the active profile and repeats it after a switch.
 */
#include "features/history/providers/watched_ids_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/profile_bound_value.h"

namespace {

QCoro::Task<QSet<QString>> watchedIdsOf(HistoryRepository *history, QString profileId, QString itemType)
{
    // Without a registered repository the set is empty, not failed.
    if (!history)
        co_return QSet<QString>{};
    co_return co_await history->getWatchedItemIds(std::move(profileId), std::move(itemType));
}

Provider<WatchedIdSet>::Factory watchedIdsOfType(QString itemType)
{
    return [itemType](ProviderRef &ref) {
        CacheForExtension::cacheFor(ref, kWatchedValuesKeptFor);
        HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
        // The type is captured by value, since the read runs again on each reload, after the
        // factory call has returned.
        return profileBoundValue<QSet<QString>>(ref, activeProfileIdProvider, [history, itemType](const QVariant &profileId) {
            return watchedIdsOf(history, profileId.toString(), itemType);
        });
    };
}

} // namespace

const Provider<WatchedIdSet> watchedMovieIdsProvider(watchedIdsOfType(QStringLiteral("MOVIE")));
const Provider<WatchedIdSet> watchedSeriesIdsProvider(watchedIdsOfType(QStringLiteral("SERIES")));
const Provider<WatchedIdSet> watchedChannelIdsProvider(watchedIdsOfType(QStringLiteral("CHANNEL")));
const Provider<WatchedIdSet> watchedItemsIdsProvider(watchedIdsOfType(QString()));
