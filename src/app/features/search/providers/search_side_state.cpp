/*
 * Maintains the recent searches and looks up TMDB titles for the results on display.
 * SearchTitleMap starts a refresh on each signal from the search or the profile, and a counter
 * lets only the latest refresh publish. A free function swaps the ids of a server catalogue movie
 * for those of its mirror row.
 */
#include "features/search/providers/search_side_state.h"

#include "core/errors/app_exception.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/search/providers/search_environment.h"
#include "features/search/providers/search_notifier.h"

void SearchHistoryNotifier::addSearch(const QString &text)
{
    if (TextSpaces::trimmedView(text).isEmpty())
        return;
    const QString lower = text.toLower();
    QStringList remaining = m_entries;
    // Removing the old entry first moves a repeated search to the front in its new spelling:
    // adding "news" to [Sport, News] gives [news, Sport].
    remaining.removeIf([&lower](const QString &entry) { return entry.toLower() == lower; });
    remaining.prepend(text);
    if (remaining.size() > kMaximumEntries)
        remaining.resize(kMaximumEntries);
    m_entries = std::move(remaining);
    emit entriesChanged();
}

SearchTitleMap::SearchTitleMap(Kind kind, SearchNotifier &search, SearchEnvironment &environment, AppDatabase &db, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_search(search)
    , m_environment(environment)
    , m_db(db)
{
    connect(&search, &SearchNotifier::stateChanged, this, [this] { refresh(); });
    connect(&environment, &SearchEnvironment::activeProfileChanged, this, [this] { refresh(); });
    // The search may already have results when the map is created, and no signal would announce
    // them.
    refresh();
}

QCoro::Task<> SearchTitleMap::refresh()
{
    QPointer<SearchTitleMap> self(this);
    // If runs 4 and 5 overlap and 4 ends last, it finds the counter at 5 and discards its titles.
    const quint64 run = ++m_refresh;
    const qint64 profileId = m_environment.activeProfileId();
    QList<qint64> ids;
    if (const std::optional<SearchResults> &results = m_search.state().results) {
        if (m_kind == Kind::movies) {
            for (const MovieItem &movie : results->movies)
                ids.append(movie.id);
        } else {
            for (const SeriesData &series : results->series)
                ids.append(series.id);
        }
    }
    QHash<qint64, QString> titles;
    if (profileId > 0 && !ids.isEmpty()) {
        // The profile id must come first, because it fills the first placeholder, ahead of the id
        // condition.
        SqlParams params{profileId};
        const QString sql = QStringLiteral("SELECT id, tmdb_title FROM %1 WHERE profile_id = ? AND")
                                .arg(m_kind == Kind::movies ? QStringLiteral("movies") : QStringLiteral("series"))
            + CatalogSql::idIn(QStringLiteral("id"), ids, params);
        // Captures copies and not the map, which may be destroyed before the read ends.
        auto job = [sql, params](DbSession &s) {
            QHash<qint64, QString> found;
            for (const SqlRow &row : s.query(sql, params)) {
                const QString title = TextSpaces::trimmed(row.at(1).toText());
                if (!title.isEmpty())
                    found.insert(row.at(0).integer(), title);
            }
            return found;
        };
        titles = co_await m_db.read(std::move(job));
    }
    if (!self || run != m_refresh)
        co_return;
    // Reached without a read when there are no ids, so titles of earlier results are cleared.
    m_titles = std::move(titles);
    emit titlesChanged();
}

QCoro::Task<MovieItem> searchMovieDetailTarget(MovieItem item, SearchCatalogMirror *mirror)
{
    // Tested before the mirror, so a local item opens even when mirror is null.
    if (!item.isServerCatalogueItem())
        co_return item;
    if (!mirror)
        throw AppException(QStringLiteral("Catalog V2 movie detail requires CatalogMirrorService"));
    const Movie row = co_await mirror->ensureMovieMirror(item);
    // Only the three ids come from the mirror row; the item's other fields are kept.
    co_return item.copyWith({.id = row.id, .profileId = row.profileId, .playlistId = row.playlistId});
}
