#pragma once

// What a movie or series text search keeps of its candidate rows, best first: the fuzzy ranking, then
// each title once (movies: by TMDB id, and by title and year against the enriched ones; series: by TMDB
// id). The job reads the few fields below, copied out of the rows, so it runs on a worker.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel_sort_option.h"

#include <QDateTime>
#include <QList>

#include <optional>
#include <type_traits>
#include <vector>

struct TitleSearchCandidate {
    qint64 rowId = 0;
    QString name{};
    QString group{};
    std::optional<QString> tmdbId{};
    std::optional<QString> tmdbTitle{};
    // Movies store the release as a text, series as a time.
    std::optional<QString> releaseText{};
    std::optional<QDateTime> releaseTime{};
    std::optional<double> rating{};
    QDateTime addedAt{};

    template<typename Row>
    static TitleSearchCandidate of(const Row &row)
    {
        TitleSearchCandidate candidate{
            .rowId = row.id, .name = row.name, .tmdbId = row.tmdbId, .tmdbTitle = row.tmdbTitle, .rating = row.rating, .addedAt = row.addedAt};
        if constexpr (std::is_same_v<Row, Movie>) {
            candidate.group = row.group;
            candidate.releaseText = row.releaseDate;
        } else {
            candidate.group = row.groupTitle;
            candidate.releaseTime = row.releaseDate;
        }
        return candidate;
    }
};

struct TitleCandidateRankingInput {
    // Trimmed.
    QString query{};
    std::vector<TitleSearchCandidate> candidates{};
    ChannelSortOption sort = ChannelSortOption::alphabetical;
    std::optional<int> window{};

    template<typename Row>
    void setCandidates(const std::vector<Row> &rows)
    {
        candidates.clear();
        candidates.reserve(rows.size());
        for (const Row &row : rows)
            candidates.push_back(TitleSearchCandidate::of(row));
    }
};

// Positions in `candidates`.
QList<int> rankedMovieCandidates(const TitleCandidateRankingInput &input);
QList<int> rankedSeriesCandidates(const TitleCandidateRankingInput &input);
