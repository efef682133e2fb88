#pragma once

// TMDB data of one title as the enrichment code hands it to views, and one hit of a TMDB search.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct TmdbMetadata {
    qint64 tmdbId = 0;
    // "movie" or "tv".
    QString mediaType;
    QString title;
    QString originalTitle;
    QString overview;
    // Full image URLs once built by the TMDB client.
    QString posterPath;
    QString backdropPath;
    std::optional<double> voteAverage;
    std::optional<qint64> voteCount;
    QString releaseDate;
    std::optional<QList<qint64>> genreIds;
    std::optional<double> popularity;
    bool isManualMatch = false;

    QJsonObject toJson() const;
    QString toString() const;

    friend bool operator==(const TmdbMetadata &a, const TmdbMetadata &b);
    friend bool operator!=(const TmdbMetadata &a, const TmdbMetadata &b) { return !(a == b); }
};

size_t qHash(const TmdbMetadata &metadata, size_t seed = 0);

struct TmdbSearchResult {
    qint64 id = 0;
    QString mediaType;
    QString title;
    QString overview;
    QString posterPath;
    QString backdropPath;
    std::optional<double> voteAverage;
    QString releaseDate;
    std::optional<double> popularity;
    // Set by the title matcher after the search.
    std::optional<double> matchScore;

    // Reads one hit of TMDB's own JSON; throws ParseException when "id" is missing or not an integer.
    static TmdbSearchResult fromJson(const QJsonObject &json);
    QString toString() const;

    friend bool operator==(const TmdbSearchResult &a, const TmdbSearchResult &b);
    friend bool operator!=(const TmdbSearchResult &a, const TmdbSearchResult &b) { return !(a == b); }
};

size_t qHash(const TmdbSearchResult &result, size_t seed = 0);
