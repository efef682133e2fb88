#pragma once

// The favourite channels, movies and series of every profile, each stored once under a stable item id
// derived from its catalogue row; removals and membership tests look for every id under which the same
// item may have been stored. Profile ids are text: "default" (none active), a local id in decimal or a
// backend profile id.
#include "features/channels/providers/favorite_channels_reader.h"

#include <QCoro/QCoroTask>

class AppDatabase;
class Clock;

class FavoritesRepository final : public FavoriteChannelsReader {
public:
    static constexpr auto kVirtualListGroup = "__favorite_virtual_my_list__";

    FavoritesRepository(AppDatabase &db, const Clock &clock);

    // `itemId` is a catalogue row id in decimal, a stable id or another id form. Fails for "default".
    QCoro::Task<> addFavorite(QString itemId, QString itemName, QString itemType, QString profileId);
    QCoro::Task<> removeFavorite(QString itemId, QString itemType, QString profileId);
    // The new state: true when the item is now a favourite.
    QCoro::Task<bool> toggleFavorite(QString itemId, QString itemName, QString itemType, QString profileId);
    // False for "default".
    QCoro::Task<bool> isFavorite(QString itemId, QString itemType, QString profileId);

    // Newest first, one per channel; a favourite whose channel is gone comes back as a placeholder with
    // the negated favourite id and no stream.
    QCoro::Task<QList<Channel>> getFavoriteChannels(QString profileId) override;

private:
    AppDatabase &m_db;
    const Clock &m_clock;
};
