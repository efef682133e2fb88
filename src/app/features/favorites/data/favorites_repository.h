#pragma once

// The favourite channels, movies and series of every profile, each stored once under a stable item id
// derived from its catalogue row; removals and membership tests look for every id under which the same
// item may have been stored. Profile ids are text: "default" (none active), a local id in decimal or a
// backend profile id.
#include "core/concurrency/background_task.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "features/channels/providers/favorite_channels_reader.h"

#include <QCoro/QCoroTask>

#include <memory>

class AppDatabase;
class Clock;
class FavoriteCatalogHydration;
class FavoritesSync;

class FavoritesRepository final : public FavoriteChannelsReader {
public:
    static constexpr auto kVirtualListGroup = "__favorite_virtual_my_list__";

    // Without a sync the favourites stay on this device; without a hydration a movie or series that no
    // local row matches stays a placeholder.
    FavoritesRepository(AppDatabase &db, const Clock &clock, FavoritesSync *sync = nullptr,
                        std::shared_ptr<FavoriteCatalogHydration> hydration = nullptr);

    // `itemId` is a catalogue row id in decimal, a stable id or another id form. Fails for "default".
    // A change is queued for the account before it is stored (kept for the profile until it is linked to
    // a backend profile), and sent after it without being awaited.
    QCoro::Task<> addFavorite(QString itemId, QString itemName, QString itemType, QString profileId);
    QCoro::Task<> removeFavorite(QString itemId, QString itemType, QString profileId);
    // The new state: true when the item is now a favourite.
    QCoro::Task<bool> toggleFavorite(QString itemId, QString itemName, QString itemType, QString profileId);
    // False for "default".
    QCoro::Task<bool> isFavorite(QString itemId, QString itemType, QString profileId);

    // Newest first, one per channel; a favourite whose channel is gone comes back as a placeholder with
    // the negated favourite id and no stream.
    QCoro::Task<QList<Channel>> getFavoriteChannels(QString profileId) override;

    // Of several movie or series favourites that name one local row, keeps one (a prefixed id before a
    // bare one, then the oldest) and deletes the others; the number deleted. Channels are left alone.
    QCoro::Task<qint64> cleanupAllDuplicateFavorites(QString profileId);

    // Newest first, one per title: local rows, rows mirrored from the server catalogue, or placeholders
    // (negated favourite id, nothing to play) for favourites that neither matches. `limit` and `offset` page the favourite rows themselves, so a
    // page may hold fewer items; without `limit` every row is read. Empty for "default" or a limit below 1.
    QCoro::Task<std::vector<Movie>> getFavoriteMovies(QString profileId, std::optional<int> limit = std::nullopt, int offset = 0);
    QCoro::Task<std::vector<SeriesData>> getFavoriteSeries(QString profileId, std::optional<int> limit = std::nullopt,
                                                           int offset = 0);
    // The stored favourite rows of the kind; 0 for "default".
    QCoro::Task<qint64> getFavoriteMoviesCount(QString profileId);
    QCoro::Task<qint64> getFavoriteSeriesCount(QString profileId);

    // See FavoritesSync::syncFavorites; false without a sync.
    QCoro::Task<bool> syncFavorites(QString profileId);

    // Completes once every send started by a change so far, and every sync under way, has ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

private:
    QCoro::Task<qint64> countOf(QString profileId, QString itemType);
    // The backend id of a local profile, when the favourites follow the account.
    QCoro::Task<std::optional<QString>> backendProfileIdOf(qint64 localProfileId);
    void startSending(qint64 localProfileId, const QString &backendProfileId);

    AppDatabase &m_db;
    const Clock &m_clock;
    FavoritesSync *m_sync;
    std::shared_ptr<FavoriteCatalogHydration> m_hydration;
    BackgroundWork m_background;
};
