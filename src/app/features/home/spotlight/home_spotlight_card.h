#pragma once

// A home rail card as the spotlight reads it (the rails' `card` map), and the richer facts that
// enrichment finds for it later.
#include "core/database/tables/movies_table.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <optional>

struct HomeSpotlightCard {
    QString kind;
    QString id;
    QString seriesId;
    QString title;
    QString posterUrl;
    QString backdropUrl;
    QString logoUrl;
    QString year;
    QString rating;
    QString plot;
    QString tmdbId;
    // The row's category, for rows that are neither film nor series.
    QString category;
    QStringList genres;
    qint64 durationSeconds = 0;
    // A film's running time as its page tells it, from its row; the card map has none.
    std::optional<std::chrono::milliseconds> rowRunningTime;
    // The card drew the stored snapshot's artwork while the live artwork is read.
    bool artworkFromSnapshot = false;

    static HomeSpotlightCard fromMap(const QVariantMap &card);

    bool isMovie() const;
    // A series card, or an episode of a known series: both spotlight the series.
    bool isSeries() const;
    // A movie that has a row id, or a series with its id: the titles enrichment can ask about.
    std::optional<qint64> movieId() const;
    std::optional<qint64> seriesRowId() const;
    // The rating above 0, when the card has one.
    std::optional<double> positiveRating() const;
    // The id a series card spotlights: its own, or an episode's series.
    const QString &spotlightSeriesId() const { return seriesId.isEmpty() ? id : seriesId; }
};

// What the catalogue and TMDB know beyond the card. Texts may be blank.
struct HomeSpotlightDetails {
    // The display title, from the catalogue row and a TMDB title; none when no TMDB title is known, so
    // that the card's own stays.
    std::optional<QString> title;
    // The TMDB title as found, which the home's cards learn.
    std::optional<QString> tmdbTitle;
    std::optional<QString> overview;
    std::optional<QString> backdropUrl;
    std::optional<QString> posterUrl;
    std::optional<QString> logoUrl;
    // ISO date or date-time text.
    std::optional<QString> releaseDate;
    // A JSON array text or a comma-separated list.
    std::optional<QString> genres;
    std::optional<double> rating;
    // The running time the film's page tells, from its row.
    std::optional<std::chrono::milliseconds> runningTime;
    std::optional<QString> trailerKey;

    bool operator==(const HomeSpotlightDetails &) const = default;
};

// The running time a film's page tells of its row: the version's own length, else TMDB's running time.
std::optional<std::chrono::milliseconds> homeMovieRunningTime(const Movie &row);

// "movie:<id>", "series:<series id>", or "channel:<KIND>:<id>" for any other row.
QString homeSpotlightKey(const HomeSpotlightCard &card);
// A card that already carries editorial text or a title logo (or, for a series, a rating) gains little
// from asking TMDB. A logo from the snapshot's artwork does not count: the snapshot keeps the logo its
// card drew, never the title's overview, release date or genres.
bool homeSpotlightCardIsEditorial(const HomeSpotlightCard &card);
