#pragma once

// Text search over the profile's movies: candidates by substring or full text, re-ranked by fuzzy score,
// each title once, one page of the ranked list.
#include "core/models/channel_sort_option.h"
#include "domain/movies/movie_item.h"
#include "features/playlist/data/queries/title_text_candidates.h"

struct MovieSearchRequest {
    QSet<QString> hiddenGroups{};
    QString group{};
    int limit = -1;
    int offset = 0;
    qint64 profileId = 0;
    // Trimmed.
    QString search{};
    ChannelSortOption sort = ChannelSortOption::alphabetical;
};

class MovieTextSearch {
public:
    explicit MovieTextSearch(AppDatabase &db) : m_candidates(db, TitleSearchTable::movies()) {}

    QCoro::Task<QList<MovieItem>> search(MovieSearchRequest request);
    // The candidates of a search that ranks them itself, and the movies it keeps of them.
    MovieTextCandidates &candidates() { return m_candidates; }
    static QList<MovieItem> itemsAt(const std::vector<Movie> &rows, const QList<int> &positions);
    QCoro::Task<qint64> count(TitleSearchFilter filter, QString search) { return m_candidates.count(std::move(filter), std::move(search)); }

private:
    MovieTextCandidates m_candidates;
};
