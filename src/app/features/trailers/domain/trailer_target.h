#pragma once

// What a trailer belongs to: a local movie row, or a series whose trailer key may already be known.
// Targets are values: two targets are the same when their kind and fields are equal.
#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>

struct MovieTrailerTarget {
    qint64 movieId = 0;

    bool operator==(const MovieTrailerTarget &) const = default;
};

struct SeriesTrailerTarget {
    qint64 seriesId = 0;
    std::optional<QString> trailerKey;

    bool operator==(const SeriesTrailerTarget &) const = default;
};

using TrailerTarget = std::variant<MovieTrailerTarget, SeriesTrailerTarget>;

inline size_t qHash(const TrailerTarget &target, size_t seed = 0)
{
    if (const auto *movie = std::get_if<MovieTrailerTarget>(&target))
        return qHashMulti(seed, 0, movie->movieId);
    const auto &series = std::get<SeriesTrailerTarget>(target);
    return qHashMulti(seed, 1, series.seriesId, series.trailerKey.value_or(QString()), series.trailerKey.has_value());
}
