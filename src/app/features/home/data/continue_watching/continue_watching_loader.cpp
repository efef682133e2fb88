/*
 * Turns a profile's playback history into its list of continue-watching cards. A load gathers the
 * rows through the repositories, then resolves them in one database job that yields a catalogue
 * index and the parent series of the episodes that index lacks. Parents still missing after the
 * job may be hydrated, which is awaited outside it. The cards are then built from these results in
 * memory: movies first, collapsed by title, then episodes from the history, then episodes from the
 * watch progress. An exception along the way is logged and rethrown as the failure of the home
 * rail.
 */
#include "features/home/data/continue_watching/continue_watching_loader.h"

#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/domain/history_item_ids.h"
#include "features/home/data/continue_watching/continue_watching_cards.h"
#include "features/home/data/continue_watching/continue_watching_series_hydration.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/continue_watching/history_lookup_ids.h"
#include "features/home/domain/home_section_result.h"

#include <QSet>

#include <algorithm>

namespace {

// The limit applies to the loose LIKE match, before the exact key comparison, so at most ten rows
// per name are read and compared.
constexpr int kSeriesNameMatches = 10;

// Drops rows whose id is empty once normalized, as no lookup could start from it, and rows that
// play a catch-up stream.
bool isContinueWatchingRow(const PlaybackProgressData &row)
{
    const QString id = HistoryLookupIds::normalize(row.itemId);
    return !id.isEmpty() && !HistoryLookupIds::isCatchupStreamUrl(id);
}

// The series of that name in the source, or, for an entry that names no source of this home (played on
// another home), the one series of the profile that has it: a name shared by two titles is none.
std::optional<SeriesData> localSeriesByName(DbSession &session, qint64 profileId, const QString &name, std::optional<qint64> source)
{
    // This key decides whether two names are equal; the LIKE pattern built from it only narrows
    // the rows to compare.
    const QString key = normalizeSeriesMatchKey(name);
    if (key.isEmpty())
        return std::nullopt;
    // One-letter words stay out of the pattern but still count in the key comparison below. A key
    // "x files" searches for %files% and then accepts only a name whose whole key is "x files".
    QStringList words;
    for (const QString &word : key.split(u' '))
        if (word.size() > 1)
            words.append(word);
    // A key of one-letter words alone would leave the pattern %%, which matches any name.
    if (words.isEmpty())
        return std::nullopt;
    // The words hold only a-z and 0-9, so they need no escaping in the pattern.
    QString clause = QStringLiteral("WHERE profile_id = ? AND name LIKE ?");
    // The placeholders are positional, so the source has to be appended after these two, in the
    // order of the clauses.
    SqlParams params{profileId, u'%' + words.join(u'%') + u'%'};
    if (source) {
        clause += QStringLiteral(" AND playlist_id = ?");
        params.emplace_back(*source);
    }
    std::optional<SeriesData> found;
    for (const SeriesData &series : session.select<SeriesTable>(clause + QStringLiteral(" LIMIT %1").arg(kSeriesNameMatches), params)) {
        if (normalizeSeriesMatchKey(series.name) != key)
            continue;
        // Within one source the first equal key is enough; the uniqueness test below is for
        // searches over the whole profile.
        if (source)
            return series;
        // A second equal key makes the name ambiguous, and no series is better than the wrong one.
        if (found)
            return std::nullopt;
        found = series;
    }
    return found;
}

// The TMDB id is matched across the whole profile, whatever the source; the source narrows only
// the search by name, which also runs when no local row has the id.
std::optional<SeriesData> localParentSeries(DbSession &session, qint64 profileId, const QString &seriesName,
                                            const std::optional<QString> &seriesTmdbId, std::optional<qint64> source)
{
    if (const QString tmdb = seriesTmdbId.value_or(QString()).trimmed(); !tmdb.isEmpty())
        if (auto series = session.selectOne<SeriesTable>(QStringLiteral("WHERE profile_id = ? AND tmdb_id = ? LIMIT 1"), {profileId, tmdb}))
            return series;
    return localSeriesByName(session, profileId, seriesName, source);
}

// The source of the profile that a history row names; none for an id of another home's source.
std::optional<qint64> sourceOf(DbSession &session, qint64 profileId, const PlaybackProgressData &row)
{
    if (!row.playlistId)
        return std::nullopt;
    // An id that is not a source of this profile must not reach localSeriesByName as a filter,
    // where it would hide a series that the profile has under a source of its own.
    const std::optional<SqlRow> source =
        session.queryOne(QStringLiteral("SELECT 1 FROM playlists WHERE id = ? AND profile_id = ?"), {*row.playlistId, profileId});
    return source ? row.playlistId : std::nullopt;
}

struct ContinueWatchingRows {
    std::vector<PlaybackProgressData> movies;
    std::vector<PlaybackProgressData> episodes;
};

// The series an episode the index does not know belongs to, asked for once per series key.
struct ParentSeriesKey {
    // Starts with "tmdb:" or "name:", so it is never empty.
    QString key;
    QString seriesName;
    std::optional<QString> seriesTmdbId;
    // Empty when no local row matched; the loader may then fill it by hydration.
    std::optional<SeriesData> series;
};

struct ParentSeriesLookups {
    QList<ParentSeriesKey> keys;
    // Maps a history row's item id to its series key, so that several episodes of one series share
    // a single entry in `keys`.
    QHash<QString, QString> keyOfHistoryId;
};

// The local series by TMDB id, else by name, of each episode the index does not know.
ParentSeriesLookups localParentSeriesOfUnknownEpisodes(DbSession &session, qint64 profileId, const std::vector<PlaybackProgressData> &episodes,
                                                      const ContinueWatchingCatalogIndex &index)
{
    ParentSeriesLookups lookups;
    QSet<QString> seen;
    for (const PlaybackProgressData &row : episodes) {
        if (index.episodeFor(row.itemId))
            continue;
        const EpisodeHistoryLookup lookup = EpisodeHistoryLookup::parse(row.itemId);
        const QString seriesName = EpisodeDisplayInfo::fromHistoryName(row.itemName).seriesName;
        const QString tmdb = lookup.seriesTmdbId.value_or(QString()).trimmed();
        const QString name = normalizeSeriesMatchKey(seriesName);
        // With neither an id nor a name there is nothing to search by; the row gets no key and its
        // card is built without a parent series.
        if (tmdb.isEmpty() && name.isEmpty())
            continue;
        const std::optional<qint64> source = sourceOf(session, profileId, row);
        // An id of 1399 gives "tmdb:1399" for any source. A name alone gives "name:3:dark" in
        // source 3 and "name:0:dark" without a source, because the same name can resolve to
        // different series depending on the source.
        const QString key = !tmdb.isEmpty() ? QStringLiteral("tmdb:") + tmdb
                                            : QStringLiteral("name:%1:").arg(source.value_or(0)) + name;
        // Recorded before the test for repeats, so that later episodes of a series also find its
        // key.
        lookups.keyOfHistoryId.insert(row.itemId, key);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        lookups.keys.append(
            {key, seriesName, lookup.seriesTmdbId, localParentSeries(session, profileId, seriesName, lookup.seriesTmdbId, source)});
    }
    return lookups;
}

} // namespace

// Holds references only, so the database and both repositories must outlive the loader.
ContinueWatchingLoader::ContinueWatchingLoader(AppDatabase &db, HistoryRepository &history, EpisodeWatchRepository &episodes)
    : m_db(db)
    , m_history(history)
    , m_episodes(episodes)
{
}

void ContinueWatchingLoader::hydrateSeriesWith(std::shared_ptr<ContinueWatchingSeriesHydration> hydration, CatalogueProfile profile)
{
    m_hydration = std::move(hydration);
    m_catalogueProfile = std::move(profile);
}

QCoro::Task<QList<HistoryItem>> ContinueWatchingLoader::load(qint64 profileId, std::optional<int> historyLimit, std::optional<int> resultLimit,
                                                             QSet<QString> hiddenMovieGroups)
{
    std::exception_ptr failure;
    try {
        co_return co_await loadUnguarded(profileId, historyLimit, resultLimit, std::move(hiddenMovieGroups));
    } catch (...) {
        // Keeps the exception alive past the handler, to be described in the log and then wrapped
        // for the caller.
        failure = std::current_exception();
    }
    DiagnosticsLogger::developerLog(QStringLiteral("home_providers"),
                                    QStringLiteral("Error in continueWatchingProvider: ") + ErrorDescription(failure).text);
    std::rethrow_exception(asHomeSectionFailure(HomeRailKey::continueWatching, failure));
}

QCoro::Task<QList<HistoryItem>> ContinueWatchingLoader::loadUnguarded(qint64 profileId, std::optional<int> historyLimit,
                                                                      std::optional<int> resultLimit, QSet<QString> hiddenMovieGroups)
{
    if (profileId < 1)
        co_return {};
    const QString profile = QString::number(profileId);
    ContinueWatchingRows rows;
    std::vector<PlaybackProgressData> inProgress = co_await m_history.getContinueWatching(profile, historyLimit);
    for (PlaybackProgressData &row : inProgress) {
        const QString type = HistoryItemIds::normalizeItemType(row.itemType);
        if (!isContinueWatchingRow(row))
            continue;
        // Rows of any other type are left out.
        if (type == QLatin1String("MOVIE"))
            rows.movies.push_back(std::move(row));
        else if (type == QLatin1String("EPISODE"))
            rows.episodes.push_back(std::move(row));
    }
    if (!rows.movies.empty()) {
        const auto earliest = std::min_element(rows.movies.begin(), rows.movies.end(),
                                               [](const auto &a, const auto &b) { return a.lastPlayedAt < b.lastPlayedAt; });
        // Copied out of the vector, because the push_back calls below may reallocate it and
        // invalidate `earliest`.
        const QDateTime since = earliest->lastPlayedAt;
        std::vector<PlaybackProgressData> watched = co_await m_history.getWatchedMoviesSince(profile, historyLimit, since);
        for (PlaybackProgressData &row : watched)
            if (isContinueWatchingRow(row))
                rows.movies.push_back(std::move(row));
    }
    const std::vector<EpisodeContinueWatchingData> progress = co_await m_episodes.getContinueWatchingEpisodes(profileId, historyLimit);

    struct Looked {
        ContinueWatchingCatalogIndex index;
        ParentSeriesLookups parents;
    };
    // The job captures copies: it owns its input while it runs, and `rows` and `progress` are
    // needed again below for the cards.
    auto job = [profileId, rows, progress, hiddenMovieGroups](DbSession &session) {
        Looked looked{ContinueWatchingCatalogIndex::build(session, profileId, rows.movies, rows.episodes, hiddenMovieGroups), {}};
        // Needs the finished index, which tells it which episodes are unknown.
        looked.parents = localParentSeriesOfUnknownEpisodes(session, profileId, rows.episodes, looked.index);
        QList<qint64> seriesIds;
        for (const EpisodeContinueWatchingData &row : progress)
            seriesIds.append(row.seriesId);
        looked.index.addSeries(session, profileId, seriesIds);
        return looked;
    };
    Looked looked = co_await m_db.read(std::move(job));
    // Asked once per load, so that all parents are read from the same catalogue profile. A value
    // here also implies that m_hydration is set.
    const std::optional<QString> catalogueProfile = m_hydration && m_catalogueProfile ? m_catalogueProfile() : std::nullopt;
    QHash<QString, SeriesData> parentSeriesByKey;
    for (ParentSeriesKey &parent : looked.parents.keys) {
        // A series found locally is kept as it is. Hydration reports its own failures as none, so
        // one lost series does not fail the load.
        if (!parent.series && catalogueProfile)
            parent.series = co_await m_hydration->hydrate(*catalogueProfile, parent.seriesName, parent.seriesTmdbId);
        if (parent.series)
            parentSeriesByKey.insert(parent.key, *parent.series);
    }

    std::vector<ContinueWatchingMovieCandidate> candidates;
    for (const PlaybackProgressData &row : rows.movies)
        if (auto candidate = ContinueWatchingCards::movieCandidate(row, looked.index))
            candidates.push_back(std::move(*candidate));
    // The TMDB keys are shared between candidates before the collapse, which therefore sees the
    // completed keys.
    QList<HistoryItem> cards = collapseContinueWatchingMovies(shareTmdbKeysByTitle(std::move(candidates)));
    for (const PlaybackProgressData &row : rows.episodes) {
        // An episode without a recorded key yields an empty string here, which matches no entry,
        // so `series` stays empty.
        const auto parent = parentSeriesByKey.constFind(looked.parents.keyOfHistoryId.value(row.itemId));
        const std::optional<SeriesData> series = parent == parentSeriesByKey.cend() ? std::nullopt : std::optional(*parent);
        if (auto card = ContinueWatchingCards::episodeHistoryCard(row, looked.index, series))
            cards.append(std::move(*card));
    }
    for (const EpisodeContinueWatchingData &row : progress)
        cards.append(ContinueWatchingCards::episodeProgressCard(row, looked.index));
    // The result limit is applied only now, because several rows can merge into one card. With the
    // home bounds, three reads of up to 72 rows each end as at most 24 cards.
    co_return finishContinueWatching(cards, resultLimit);
}
