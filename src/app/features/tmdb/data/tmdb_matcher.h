#pragma once

// Gives a freely named playlist title its TMDB search result: the name is cleaned of tags, brackets and
// years, searched, and the best scoring candidate is kept when it scores 50 or more.
#include "core/models/channel.h"
#include "core/models/tmdb_metadata.h"
#include "features/tmdb/data/tmdb_searches.h"

class TmdbMatcher {
public:
    static constexpr double kAcceptedScore = 50;

    explicit TmdbMatcher(TmdbSearches &searches);

    // `mediaType` "movie" or "tv" searches that kind, anything else searches both. Raises the client's
    // HttpError so that an unreachable TMDB never reads as a title without a match.
    QCoro::Task<std::optional<TmdbSearchResult>> matchChannel(Channel channel, QString mediaType);

    static QString cleanTitle(const QString &rawTitle);
    static std::optional<int> extractYear(const QString &rawTitle);
    // 0 to 100, measured against the words of `first`.
    static double calculateTitleScore(const QString &first, const QString &second);

private:
    QCoro::Task<QJsonObject> search(const QString &query, const QString &mediaType, std::optional<int> year);

    TmdbSearches &m_searches;
};
