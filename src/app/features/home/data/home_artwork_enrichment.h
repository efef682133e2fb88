#pragma once

// Completes the rows the first home screen shows from the server catalogue: a missing backdrop, TMDB
// title or TMDB id, and the catalogue's title logo, found by the row's provider stream id, else by its
// TMDB id. Only the chosen columns of that one row are written; a row that already has its backdrop,
// logo and title asks nothing.
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

class AppDatabase;
class CatalogV2Repository;

class HomeArtworkEnrichment {
public:
    HomeArtworkEnrichment(AppDatabase &db, CatalogV2Repository &catalog);

    // True when the row was written.
    QCoro::Task<bool> enrichMovie(QString backendProfileId, qint64 movieId);
    QCoro::Task<bool> enrichSeries(QString backendProfileId, qint64 seriesId);
    // The ids, in their order, of the profile's series that are not mirrored from the catalogue.
    QCoro::Task<QList<qint64>> localSeries(qint64 profileId, QList<qint64> seriesIds);

private:
    AppDatabase &m_db;
    CatalogV2Repository &m_catalog;
};
