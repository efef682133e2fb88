/*
 * Finds the films, episodes, seasons and series that a profile's history refers to and holds them
 * in memory for lookup by several kinds of key. build gathers the keys from the rows, loads
 * matching catalogue rows in batches, and lastly chooses the version that describes each title.
 * The lookups then try their keys in a fixed order and return copies without touching the
 * database. The loading steps depend on one another: the searches for addresses without login need
 * the exact matches first, and the choice of described versions needs the films already loaded.
 */
#include "features/home/data/continue_watching/continue_watching_catalog_index.h"

#include "core/database/db_session.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/continue_watching/history_lookup_ids.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"
#include "shared/utils/described_version.h"

#include <QSet>

namespace {

// Well under SQLite's limit of bound values, so that a history of any length reads.
constexpr qsizetype kKeysPerQuery = 500;

// Each query binds the profile id plus up to 500 keys, so 1200 keys run as 500, 500 and 200. No
// keys means no query and no rows. The column and extra condition go into the SQL text unescaped,
// so they must be built from literals or numbers. A key repeated in two batches would return its
// rows twice.
template <typename Table, typename Key>
std::vector<typename Table::RowType> selectWhereIn(DbSession &session, qint64 profileId, const QString &column,
                                                   const QList<Key> &keys, const QString &extraCondition = {})
{
    std::vector<typename Table::RowType> rows;
    for (qsizetype start = 0; start < keys.size(); start += kKeysPerQuery) {
        const QList<Key> chunk = keys.mid(start, kKeysPerQuery);
        SqlParams params{profileId};
        QStringList marks;
        for (const Key &key : chunk) {
            params.push_back(SqlValue(key));
            marks.append(QStringLiteral("?"));
        }
        const QString clause = QStringLiteral("WHERE profile_id = ? AND ") + column + QStringLiteral(" IN (") + marks.join(u',') + u')' + extraCondition;
        auto found = session.select<Table>(clause, params);
        rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return rows;
}

// Blank text counts as missing, which keeps empty ids from becoming keys that unrelated rows would
// share.
std::optional<QString> trimmedPresent(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// Gives 1,2 for the numbers 1 and 2. Plain integers need no quoting, and the caller checks for an
// empty list before putting the text inside IN.
QString numberList(const QList<qint64> &numbers)
{
    QStringList texts;
    for (const qint64 n : numbers)
        texts.append(QString::number(n));
    return texts.join(u',');
}

// The list keeps the order of first appearance for the queries, while the set makes the duplicate
// test quick on a long history.
void addOnce(QStringList &keys, QSet<QString> &seen, const QString &key)
{
    if (!seen.contains(key)) {
        seen.insert(key);
        keys.append(key);
    }
}

// A null key and an unknown key both give none, so callers can pass optional keys straight from a
// parsed id. The value is copied out of the map.
template <typename Value, typename Key> std::optional<Value> valueAt(const QHash<Key, Value> &map, const std::optional<Key> &key)
{
    if (!key)
        return std::nullopt;
    const auto found = map.constFind(*key);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

} // namespace

// Picks a mirror only when the choice is unambiguous. With no picture, a single mirror is taken
// but two give none. With a picture, exactly one mirror must carry it as poster, logo or backdrop;
// a lone mirror with other pictures is refused.
std::optional<Movie> pickCatalogMirrorForHistory(const QList<Movie> &mirrors, const std::optional<QString> &imageUrl)
{
    if (mirrors.isEmpty())
        return std::nullopt;
    const QString image = imageUrl.value_or(QString()).trimmed();
    if (image.isEmpty())
        return mirrors.size() == 1 ? std::optional(mirrors.front()) : std::nullopt;
    std::optional<Movie> match;
    for (const Movie &mirror : mirrors) {
        const bool carries = trimmedPresent(mirror.posterPath) == image || trimmedPresent(mirror.logo) == image
                          || trimmedPresent(mirror.backdropPath) == image;
        if (!carries)
            continue;
        // A second mirror with the same picture makes the match ambiguous, so none is better than
        // opening the wrong film.
        if (match)
            return std::nullopt;
        match = mirror;
    }
    return match;
}

// Films and episodes are indexed step by step, and each step adds to the same maps. A row that no
// step finds is simply absent, and the lookups return none for it.
ContinueWatchingCatalogIndex ContinueWatchingCatalogIndex::build(DbSession &session, qint64 profileId,
                                                                 const std::vector<PlaybackProgressData> &movieRows,
                                                                 const std::vector<PlaybackProgressData> &episodeRows,
                                                                 const QSet<QString> &hiddenMovieGroups)
{
    ContinueWatchingCatalogIndex index;
    QStringList urlKeys, streamIdKeys, seriesTmdbKeys, seriesXtreamKeys, tmdbKeys, sourceKeys, nameKeys, mirrorNames;
    QSet<QString> seenUrls, seenStreamIds, seenSeriesTmdb, seenSeriesXtream, seenTmdb, seenSources, seenNames, seenMirrors;
    QList<qint64> localIds;
    QList<qint64> seasonNumbers;
    QList<qint64> episodeNumbers;
    bool anyKeyedEpisode = false;

    // Addresses of both kinds of rows share one list, which is later looked up in the films table
    // and in the episodes table.
    for (const auto *rows : {&movieRows, &episodeRows})
        for (const PlaybackProgressData &row : *rows)
            if (const QString id = HistoryLookupIds::normalize(row.itemId); HistoryLookupIds::looksLikePlayableUrl(id))
                addOnce(urlKeys, seenUrls, id);
    for (const PlaybackProgressData &row : episodeRows) {
        const EpisodeHistoryLookup lookup = EpisodeHistoryLookup::parse(row.itemId);
        if (lookup.streamUrl)
            addOnce(urlKeys, seenUrls, *lookup.streamUrl);
        if (lookup.xtreamStreamId)
            addOnce(streamIdKeys, seenStreamIds, *lookup.xtreamStreamId);
        if (lookup.seriesTmdbId)
            addOnce(seriesTmdbKeys, seenSeriesTmdb, *lookup.seriesTmdbId);
        if (lookup.seriesXtreamId)
            addOnce(seriesXtreamKeys, seenSeriesXtream, *lookup.seriesXtreamId);
        if (lookup.seasonNumber && !seasonNumbers.contains(*lookup.seasonNumber))
            seasonNumbers.append(*lookup.seasonNumber);
        if (lookup.episodeNumber && !episodeNumbers.contains(*lookup.episodeNumber))
            episodeNumbers.append(*lookup.episodeNumber);
        // The series, season and episode searches further down are worth running only if some row
        // has a composite key that episodeFor could use.
        anyKeyedEpisode = anyKeyedEpisode || lookup.tmdbEpisodeKey || lookup.xtreamEpisodeKey;
    }
    for (const PlaybackProgressData &row : movieRows) {
        const QString id = HistoryLookupIds::normalize(row.itemId);
        // A row id settles the film, so such a row is not also tried as an address or a name.
        // Other text that is no address is tried as a film name.
        if (const std::optional<qint64> rowId = HistoryLookupIds::localRowId(row.itemId)) {
            if (!localIds.contains(*rowId))
                localIds.append(*rowId);
        } else if (HistoryLookupIds::looksLikePlayableUrl(id)) {
            addOnce(urlKeys, seenUrls, id);
        } else if (!id.trimmed().isEmpty()) {
            addOnce(nameKeys, seenNames, id);
        }
        if (const auto key = HistoryLookupIds::tmdbKey(row.itemId))
            addOnce(tmdbKeys, seenTmdb, *key);
        if (const auto key = HistoryLookupIds::sourceKey(row.itemId))
            addOnce(sourceKeys, seenSources, *key);
        if (const auto key = HistoryLookupIds::nameKey(row.itemId))
            addOnce(nameKeys, seenNames, *key);
    }

    // Exact addresses go first, because the slower search without login is then made only for the
    // rows still missing.
    index.indexMovies(selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("stream_url"), urlKeys));
    index.registerEpisodes(session, profileId, selectWhereIn<EpisodesTable>(session, profileId, QStringLiteral("stream_url"), urlKeys));
    // History ids keep addresses without the source's login; the catalogue holds them with it.
    const auto missing = [&](const std::vector<PlaybackProgressData> &rows, const auto &found) {
        QStringList addresses;
        for (const PlaybackProgressData &row : rows) {
            // The maps also hold each loaded address without its login, so a history id stored
            // that way counts as found once its film or episode is loaded.
            const QString id = HistoryLookupIds::normalize(EpisodeHistoryLookup::parse(row.itemId).streamUrl.value_or(row.itemId));
            if (HistoryLookupIds::looksLikePlayableUrl(id) && !found.contains(id) && !addresses.contains(id))
                addresses.append(id);
        }
        return addresses;
    };
    index.indexMovies(selectWhereIn<MoviesTable>(
        session, profileId, QStringLiteral("id"),
        CatalogAddressLookup::idsWithoutLogin<MoviesTable>(session, profileId, missing(movieRows, index.m_moviesByStreamUrl))));
    index.registerEpisodes(session, profileId,
                           selectWhereIn<EpisodesTable>(session, profileId, QStringLiteral("id"),
                                                        CatalogAddressLookup::idsWithoutLogin<EpisodesTable>(
                                                            session, profileId, missing(episodeRows, index.m_episodesByStreamUrl))));
    index.registerEpisodes(session, profileId, selectWhereIn<EpisodesTable>(session, profileId, QStringLiteral("stream_id"), streamIdKeys));
    // Series are found by TMDB or Xtream id, then narrowed to the wanted seasons and episodes. The
    // numbers combine freely: rows for season 1 episode 3 and season 2 episode 5 also load season
    // 1 episode 5. Such extras do no harm, since lookups use the full composite key.
    if (anyKeyedEpisode) {
        QList<qint64> candidateSeries;
        for (const auto &[column, keys] : {std::pair{QStringLiteral("tmdb_id"), &seriesTmdbKeys}, std::pair{QStringLiteral("xtream_id"), &seriesXtreamKeys}})
            for (const SeriesData &series : selectWhereIn<SeriesTable>(session, profileId, column, *keys)) {
                // Storing the series now, and the seasons below, means registerEpisodes finds them
                // in the maps and does not read them again.
                index.m_seriesById.insert(series.id, series);
                candidateSeries.append(series.id);
            }
        if (!candidateSeries.isEmpty() && !seasonNumbers.isEmpty() && !episodeNumbers.isEmpty()) {
            // Season and episode numbers are few (one per keyed history row): they go in as literals.
            const QString inSeasons = QStringLiteral(" AND season_number IN (") + numberList(seasonNumbers) + u')';
            QList<qint64> seasonIds;
            for (const SeasonsData &season : selectWhereIn<SeasonsTable>(session, profileId, QStringLiteral("series_id"), candidateSeries, inSeasons)) {
                index.m_seasonsById.insert(season.id, season);
                seasonIds.append(season.id);
            }
            const QString inEpisodes = QStringLiteral(" AND episode_number IN (") + numberList(episodeNumbers) + u')';
            if (!seasonIds.isEmpty())
                index.registerEpisodes(session, profileId,
                                       selectWhereIn<EpisodesTable>(session, profileId, QStringLiteral("season_id"), seasonIds, inEpisodes));
        }
    }
    index.indexMovies(selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("id"), localIds));
    index.indexMovies(selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("tmdb_id"), tmdbKeys));
    index.indexMovies(selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("source_item_id"), sourceKeys));
    index.indexMovies(selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("name"), nameKeys));

    // Only catalogue streams that no address matched need a mirror, which is then sought by the
    // name in the history.
    for (const PlaybackProgressData &row : movieRows) {
        const QString id = HistoryLookupIds::normalize(row.itemId);
        if (!CatalogV2Ids::catalogV2StreamIdFromUrl(id) || index.m_moviesByStreamUrl.contains(id))
            continue;
        // SQL compares names exactly, so the trimmed and the stored form are both asked for;
        // addOnce drops the second when they are equal.
        if (const QString trimmed = row.itemName.trimmed(); !trimmed.isEmpty())
            addOnce(mirrorNames, seenMirrors, trimmed);
        addOnce(mirrorNames, seenMirrors, row.itemName);
    }
    // Filed under the trimmed name, the same form movieFor looks up. Several mirrors may share a
    // name, so a list is kept for pickCatalogMirrorForHistory to choose from.
    for (const Movie &mirror : selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("name"), mirrorNames,
                                                          QStringLiteral(" AND catalog_v2_item_id IS NOT NULL")))
        index.m_catalogMirrorsByName[mirror.name.trimmed()].append(mirror);
    // Must stay last, since it takes its TMDB ids from the films loaded by all the steps above.
    index.indexDescribedVersions(session, profileId, hiddenMovieGroups);
    return index;
}

// Keeps one film per TMDB id: among versions in groups that are not hidden, the one
// describedBefore puts first. If every version is hidden, no entry is made and describedVersionOf
// returns the film it was given.
void ContinueWatchingCatalogIndex::indexDescribedVersions(DbSession &session, qint64 profileId, const QSet<QString> &hiddenGroups)
{
    QStringList tmdbIds;
    for (const Movie &movie : std::as_const(m_moviesById))
        if (const auto tmdb = trimmedPresent(movie.tmdbId); tmdb && !tmdbIds.contains(*tmdb))
            tmdbIds.append(*tmdb);
    // Every version of these few titles is read: as the grids do, the choice is among those whose
    // category is shown.
    for (const Movie &movie : selectWhereIn<MoviesTable>(session, profileId, QStringLiteral("tmdb_id"), tmdbIds)) {
        if (hiddenGroups.contains(movie.group))
            continue;
        // The optional is certain to hold a value, because the query matched on tmdb_id.
        const QString tmdb = movie.tmdbId->trimmed();
        const auto kept = m_describedByTmdbId.constFind(tmdb);
        if (kept == m_describedByTmdbId.constEnd() || DescribedVersion::describedBefore(movie.id, kept->id))
            m_describedByTmdbId.insert(tmdb, movie);
    }
}

// A film without a TMDB id, or whose id has no described version, describes itself, so the caller
// gets a usable film in either case.
Movie ContinueWatchingCatalogIndex::describedVersionOf(const Movie &movie) const
{
    const std::optional<QString> tmdb = trimmedPresent(movie.tmdbId);
    return tmdb ? m_describedByTmdbId.value(*tmdb, movie) : movie;
}

// Every film is filed under all its keys at once, whichever query found it. Inserting replaces, so
// when two films share a name or TMDB id the one indexed last is what the lookup returns.
void ContinueWatchingCatalogIndex::indexMovies(const std::vector<Movie> &movies)
{
    for (const Movie &movie : movies) {
        m_moviesByStreamUrl.insert(movie.streamUrl, movie);
        // History ids may lack the login that the catalogue address contains; the second key lets
        // both forms find the film.
        m_moviesByStreamUrl.insert(CredentialFreeAddress::of(movie.streamUrl), movie);
        m_moviesById.insert(movie.id, movie);
        if (const auto tmdb = trimmedPresent(movie.tmdbId))
            m_moviesByTmdbId.insert(*tmdb, movie);
        if (const auto source = trimmedPresent(movie.sourceItemId))
            m_moviesBySourceItemId.insert(*source, movie);
        m_moviesByName.insert(movie.name, movie);
    }
}

// Reads only series not yet held, and each id once, so repeated calls from registerEpisodes cost
// no repeated queries. An id without a row stays absent from the map.
void ContinueWatchingCatalogIndex::addSeries(DbSession &session, qint64 profileId, const QList<qint64> &seriesIds)
{
    QList<qint64> missing;
    for (const qint64 id : seriesIds)
        if (!m_seriesById.contains(id) && !missing.contains(id))
            missing.append(id);
    for (const SeriesData &series : selectWhereIn<SeriesTable>(session, profileId, QStringLiteral("id"), missing))
        m_seriesById.insert(series.id, series);
}

// Works in two passes: the first files episodes by address and stream id and collects their
// parents; the second, once the parents are loaded, builds the keys that need the series id and
// season number.
void ContinueWatchingCatalogIndex::registerEpisodes(DbSession &session, qint64 profileId, const std::vector<EpisodesData> &episodes)
{
    if (episodes.empty())
        return;
    QList<qint64> seriesIds;
    QList<qint64> seasonIds;
    for (const EpisodesData &episode : episodes) {
        m_episodesByStreamUrl.insert(episode.streamUrl, episode);
        m_episodesByStreamUrl.insert(CredentialFreeAddress::of(episode.streamUrl), episode);
        if (const auto streamId = trimmedPresent(episode.streamId))
            m_episodesByStreamId.insert(*streamId, episode);
        // Many episodes share a season, so ids already loaded or already listed are skipped here;
        // addSeries does the same for series.
        if (!m_seasonsById.contains(episode.seasonId) && !seasonIds.contains(episode.seasonId))
            seasonIds.append(episode.seasonId);
        seriesIds.append(episode.seriesId);
    }
    addSeries(session, profileId, seriesIds);
    for (const SeasonsData &season : selectWhereIn<SeasonsTable>(session, profileId, QStringLiteral("id"), seasonIds))
        m_seasonsById.insert(season.id, season);
    for (const EpisodesData &episode : episodes) {
        const std::optional<SeriesData> series = valueAt(m_seriesById, std::optional(episode.seriesId));
        const std::optional<SeasonsData> season = valueAt(m_seasonsById, std::optional(episode.seasonId));
        if (series) {
            // The poster is taken from the series, with its logo as fallback, and is stored under
            // the full address only.
            const QString poster = trimmedPresent(series->posterPath).value_or(series->logo.value_or(QString()));
            if (!poster.isEmpty())
                m_posterByStreamUrl.insert(episode.streamUrl, poster);
        }
        // An episode with no known parents, or numbered below 1, for example in season 0, gets no
        // composite key. It can still be found by address or stream id, which were filed in the
        // first pass.
        if (!series || !season || season->seasonNumber < 1 || episode.episodeNumber < 1)
            continue;
        const int seasonNumber = static_cast<int>(season->seasonNumber);
        const int episodeNumber = static_cast<int>(episode.episodeNumber);
        // Series id 42, season 2, episode 5 is keyed from "tmdb", "42", 2 and 5. The prefix keeps
        // TMDB ids and Xtream ids with the same digits apart, and a series with both is filed in
        // both maps.
        if (const auto tmdb = trimmedPresent(series->tmdbId))
            m_episodesByTmdbKey.insert(episodeCompositeKey(QStringLiteral("tmdb"), *tmdb, seasonNumber, episodeNumber), episode);
        if (const auto xtream = trimmedPresent(series->xtreamId))
            m_episodesByXtreamKey.insert(episodeCompositeKey(QStringLiteral("xc"), *xtream, seasonNumber, episodeNumber), episode);
    }
}

// Tries the most specific key first: address, TMDB id, source item id, name key, the whole id as a
// name, and lastly a catalogue mirror. Each later key is used only if the earlier ones found
// nothing.
std::optional<Movie> ContinueWatchingCatalogIndex::movieFor(const PlaybackProgressData &row) const
{
    const QString id = HistoryLookupIds::normalize(row.itemId);
    std::optional<Movie> movie;
    // A local row id is final: if that row no longer exists the answer is none, with no attempt at
    // a looser match.
    if (const std::optional<qint64> rowId = HistoryLookupIds::localRowId(row.itemId))
        return valueAt(m_moviesById, rowId);
    movie = valueAt(m_moviesByStreamUrl, std::optional(id));
    if (!movie)
        movie = valueAt(m_moviesByTmdbId, HistoryLookupIds::tmdbKey(row.itemId));
    if (!movie)
        movie = valueAt(m_moviesBySourceItemId, HistoryLookupIds::sourceKey(row.itemId));
    if (!movie)
        movie = valueAt(m_moviesByName, HistoryLookupIds::nameKey(row.itemId));
    if (!movie)
        movie = valueAt(m_moviesByName, std::optional(id));
    // Mirrors are matched by name and picture alone, so they are tried only for catalogue streams
    // and only after all other keys.
    if (!movie && CatalogV2Ids::catalogV2StreamIdFromUrl(id))
        movie = pickCatalogMirrorForHistory(m_catalogMirrorsByName.value(row.itemName.trimmed()), row.imageUrl);
    return movie;
}

std::optional<EpisodesData> ContinueWatchingCatalogIndex::episodeFor(const QString &historyItemId) const
{
    const EpisodeHistoryLookup lookup = EpisodeHistoryLookup::parse(historyItemId);
    // The order of this list is the priority: parsed address, normalized id, stream id, TMDB key,
    // Xtream key. All five lookups run before the loop starts, and the first hit is returned.
    for (const std::optional<EpisodesData> &found :
         {valueAt(m_episodesByStreamUrl, lookup.streamUrl), valueAt(m_episodesByStreamUrl, std::optional(HistoryLookupIds::normalize(historyItemId))),
          valueAt(m_episodesByStreamId, lookup.xtreamStreamId), valueAt(m_episodesByTmdbKey, lookup.tmdbEpisodeKey),
          valueAt(m_episodesByXtreamKey, lookup.xtreamEpisodeKey)})
        if (found)
            return found;
    return std::nullopt;
}

std::optional<SeriesData> ContinueWatchingCatalogIndex::seriesById(qint64 id) const
{
    return valueAt(m_seriesById, std::optional(id));
}

std::optional<SeasonsData> ContinueWatchingCatalogIndex::seasonById(qint64 id) const
{
    return valueAt(m_seasonsById, std::optional(id));
}

// Expects the address exactly as the episode row stores it, because posters are not also filed
// under the form without login.
std::optional<QString> ContinueWatchingCatalogIndex::posterForStream(const QString &streamUrl) const
{
    return valueAt(m_posterByStreamUrl, std::optional(streamUrl));
}
