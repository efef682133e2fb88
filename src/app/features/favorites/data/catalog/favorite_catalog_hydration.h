#pragma once

// A movie or series favourite that no local row matches is looked up in the profile's server catalogue
// (by catalogue stream or item id, by TMDB id, else by its stored name), mirrored into a local row, and
// its favourite row rewritten to an id that the local lookup finds next time. Only the local row
// changes: nothing is sent to the account, the sync version stays. Nothing found gives none.
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"

#include <QCoro/QCoroTask>

#include <functional>

class AppDatabase;
class CatalogMirrorService;
class CatalogSeriesMirror;
class CatalogV2Repository;
class Clock;

class FavoriteCatalogHydration {
public:
    // Any of them may be missing; then nothing is hydrated.
    struct Services {
        CatalogV2Repository *catalog = nullptr;
        CatalogMirrorService *movieMirror = nullptr;
        CatalogSeriesMirror *seriesMirror = nullptr;
    };
    using ServicesLookup = std::function<Services()>;

    FavoriteCatalogHydration(AppDatabase &db, const Clock &clock, ServicesLookup services);
    // The services registered at the time of each call.
    static ServicesLookup registeredServices();

    // `profileArgument` is the profile id the list was asked for: a backend id stands in when the local
    // profile carries none. A failing mirror step (an item without an id, a source not on this device)
    // fails the call; the caller keeps that one favourite's placeholder.
    QCoro::Task<std::optional<Movie>> hydrateMovie(Favorite favorite, qint64 localProfileId, QString profileArgument);
    QCoro::Task<std::optional<SeriesData>> hydrateSeries(Favorite favorite, qint64 localProfileId,
                                                         QString profileArgument);

private:
    // The backend profile the catalogue is asked for; empty, after a skip event, without the services
    // or without a backend profile.
    QCoro::Task<QString> backendProfileFor(QString kind, qint64 favoriteId, bool hasCatalog, bool hasMirror,
                                           qint64 localProfileId, QString profileArgument);
    // Rewrites the favourite to `itemId` with the mirrored name and image; false when the write failed.
    QCoro::Task<bool> rewrite(qint64 favoriteId, QString itemId, QString name, std::optional<QString> imageUrl,
                              QString kind);

    AppDatabase &m_db;
    const Clock &m_clock;
    ServicesLookup m_services;
};
