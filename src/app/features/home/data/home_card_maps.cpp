/*
 * Builds the maps from row id to artwork or TMDB title that the home cards are drawn with. The
 * sections are first reduced to distinct ids, then each map is filled by one read of the profile's
 * rows. Films of the server catalogue are kept apart from local ones: their artwork comes from
 * what the rails remember or from a catalogue request, and the title maps leave them out. The
 * movie and series title maps share one template and differ only in table, ids and log labels.
 */
#include "features/home/data/home_card_maps.h"

#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "core/database/tables/movies_table.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"
#include "domain/series/localized_text.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/data/home_catalog_rails.h"
#include "features/tmdb/data/tmdb_switch.h"

#include <QElapsedTimer>

namespace {

constexpr qint64 kLiveDuration = -1;

// The stream address alone decides, not the type or the id: the two kinds of film are looked up in
// different places, so each channel has to be told apart before its id is used.
bool isCatalogueMovie(const Channel &channel)
{
    return CatalogV2Ids::catalogV2StreamIdFromUrl(channel.streamUrl).has_value();
}

// None when the text is no number.
std::optional<qint64> tmdbIdOf(const Channel &channel)
{
    bool isNumber = false;
    const qint64 id = TextSpaces::trimmed(channel.tmdbId).toLongLong(&isNumber);
    return isNumber ? std::optional(id) : std::nullopt;
}

bool isEpisode(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("EPISODE");
}

// Ids in the order they are first met.
class IdSet {
public:
    void add(qint64 id)
    {
        if (!m_seen.contains(id)) {
            m_seen.insert(id);
            m_ids.append(id);
        }
    }
    bool isEmpty() const { return m_ids.isEmpty(); }
    const QList<qint64> &ids() const { return m_ids; }

private:
    QSet<qint64> m_seen;
    QList<qint64> m_ids;
};

// Local films need only their id for the database read. Catalogue films are kept as whole
// channels, because the request also needs their stream address and TMDB id.
struct MovieIds {
    IdSet local;
    // Catalogue films by id, the first channel of an id kept.
    QList<Channel> catalogue;
    // Holds the same ids as the list above, for a quick duplicate test; both must be added to
    // together.
    QSet<qint64> catalogueIds;

    void add(const Channel &channel)
    {
        if (!isCatalogueMovie(channel)) {
            local.add(channel.id);
        } else if (!catalogueIds.contains(channel.id)) {
            catalogueIds.insert(channel.id);
            catalogue.append(channel);
        }
    }
};

MovieIds movieIdsOf(const HomeSections &sections)
{
    MovieIds ids;
    // The featured card is taken as a film unless its duration is -1 or its type is SERIES.
    if (sections.featured && sections.featured->duration != kLiveDuration && sections.featured->itemType != QLatin1String("SERIES"))
        ids.add(*sections.featured);
    // Whatever is not an episode counts as a film here, while a favorite must say MOVIE. The two
    // film rails below are taken whole.
    for (const HistoryItem &item : sections.continueWatching)
        if (!isEpisode(item.channel))
            ids.add(item.channel);
    for (const Channel &favorite : sections.favorites)
        if (favorite.itemType.toUpper() == QLatin1String("MOVIE"))
            ids.add(favorite);
    for (const QList<Channel> *rail : {&sections.popularMovies, &sections.recentlyAddedMovies})
        for (const Channel &movie : *rail)
            ids.add(movie);
    return ids;
}

// The series of the sections; the new releases only when `withNewReleases`.
IdSet seriesIdsOf(const HomeSections &sections, bool withNewReleases)
{
    IdSet ids;
    // An episode stands for its parent series. Without a positive series id there is no row to
    // look up, so it adds nothing.
    for (const HistoryItem &item : sections.continueWatching)
        if (isEpisode(item.channel) && item.channel.seriesId.value_or(0) > 0)
            ids.add(*item.channel.seriesId);
    for (const Channel &favorite : sections.favorites)
        if (favorite.itemType.toUpper() == QLatin1String("SERIES"))
            ids.add(favorite.id);
    for (const SeriesData &row : sections.popularSeries)
        ids.add(row.id);
    for (const SeriesData &row : sections.recentlyAddedSeries)
        ids.add(row.id);
    // The artwork map asks for the new releases and the title map does not, so a series found only
    // there has artwork but no title entry.
    if (withNewReleases)
        for (const SeriesData &row : sections.newReleases)
            ids.add(row.id);
    return ids;
}

// Writes the marks and appends the matching values in one go, so `params` must already hold the
// values of the marks that stand earlier in the clause. With params {1} and ids 4 and 9 it returns
// " AND id IN (?,?)" and leaves {1, 4, 9}. The callers return early on an empty id list.
QString andIdIn(const QList<qint64> &ids, SqlParams &params)
{
    QStringList marks;
    for (const qint64 id : ids) {
        params.emplace_back(id);
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral(" AND id IN (") + marks.join(u',') + u')';
}

// The profile's rows of `Table` with these ids.
template <typename Table> auto rowsWithIds(DbSession &s, qint64 profileId, const QList<qint64> &ids)
{
    // The profile id goes in first, to match the first mark of the clause. The rows come in no set
    // order, which does not matter to callers that key them by id.
    SqlParams params{profileId};
    const QString clause = QStringLiteral("WHERE profile_id = ?") + andIdIn(ids, params);
    return s.select<Table>(clause, params);
}

bool isBlank(const std::optional<QString> &text)
{
    return TextSpaces::trimmed(text.value_or(QString())).isEmpty();
}

// A row without a TMDB title but with a TMDB id counts as missing.
struct TitleMap {
    HomeTitleMap titles;
    int missing = 0;

    // A row with neither title nor id is counted nowhere. Of three rows, one titled " Heat ", one
    // with only an id and one with neither, the map holds "Heat" and missing is 1.
    void put(qint64 id, const std::optional<QString> &tmdbTitle, const std::optional<QString> &tmdbId)
    {
        if (!isBlank(tmdbTitle))
            titles.insert(id, TextSpaces::trimmed(*tmdbTitle));
        else if (!isBlank(tmdbId))
            ++missing;
    }
};

// The map is filled inside the read job, so only titles and a count leave it, not whole rows. Ids
// without a row in the profile are not counted as missing.
template <typename Table> QCoro::Task<TitleMap> readTitles(AppDatabase &db, qint64 profileId, QList<qint64> ids)
{
    auto job = [profileId, ids](DbSession &s) {
        TitleMap map;
        for (const auto &row : rowsWithIds<Table>(s, profileId, ids))
            map.put(row.id, row.tmdbTitle, row.tmdbId);
        return map;
    };
    co_return co_await db.read(std::move(job));
}

// No title is fetched here: queued and updated stay 0.
void logTitleMap(const QString &name, int ids, const TitleMap &map, qint64 elapsedMs)
{
    diagnostics().debug(QStringLiteral("TMDB"), QStringLiteral("[Home][%1] ids=%2 local=%3 missing=%4 queued=0 updated=0 tmdbEnabled=%5 elapsed=%6ms")
                                                  .arg(name)
                                                  .arg(ids)
                                                  .arg(map.titles.size())
                                                  .arg(map.missing)
                                                  .arg(tmdbEnabled() ? QStringLiteral("true") : QStringLiteral("false"))
                                                  .arg(elapsedMs));
}

} // namespace

// `catalogue` may be null and `tmdbRuntimeStats` empty; both are tested before use.
HomeCardMaps::HomeCardMaps(AppDatabase &db, std::shared_ptr<HomeCatalogRails> catalogue, RuntimeStats tmdbRuntimeStats)
    : m_db(db)
    , m_catalogue(std::move(catalogue))
    , m_tmdbRuntimeStats(std::move(tmdbRuntimeStats))
{
}

// Merges three sources: artwork the rails remember, catalogue requests for the other catalogue
// films, and the local rows. A film that none of them knows is absent from the map, so callers
// must expect gaps.
QCoro::Task<HomeArtworkMap> HomeCardMaps::movieArtwork(qint64 profileId, std::optional<QString> catalogueProfileId, HomeSections sections)
{
    const MovieIds movies = movieIdsOf(sections);
    HomeArtworkMap map;
    // The films the rails did not remember are asked for all at once: each task runs from its start,
    // and they are only collected in order.
    std::optional<HomeCatalogArtwork> catalogue;
    // Needs both the rails and a catalogue profile. Without them no request is made, and only
    // remembered catalogue films get artwork.
    if (m_catalogue && catalogueProfileId)
        catalogue.emplace(m_catalogue->artwork());
    // Each task is stored with its film's id, because the result does not say which film it
    // belongs to.
    std::vector<std::pair<qint64, QCoro::Task<std::optional<HomeCardArtwork>>>> asked;
    for (const Channel &channel : movies.catalogue) {
        // This memory is reached without an instance, so it also serves when there is no catalogue
        // to ask.
        if (const std::optional<HomeCardArtwork> remembered = HomeCatalogRails::movieArtwork(channel.id)) {
            map.insert(channel.id, *remembered);
        } else if (catalogue) {
            QCoro::Task<std::optional<HomeCardArtwork>> lookup =
                catalogue->ofCatalogStream(channel.streamUrl, *catalogueProfileId, tmdbIdOf(channel), QString::number(channel.id));
            asked.emplace_back(channel.id, std::move(lookup));
        }
    }
    // Every look-up is awaited, even after one failed: the others still use `catalogue`.
    for (auto &[id, lookup] : asked) {
        // Declared afresh for each look-up, so after a failure it is empty: that one film goes
        // without artwork and the rest of the map is still built.
        std::optional<HomeCardArtwork> artwork;
        try {
            artwork = co_await lookup;
        } catch (...) {
            logHomeDebug(QStringLiteral("movie_artwork_map_catalog_stream_failed"),
                         {{QStringLiteral("tag"), QString::number(id)}, {QStringLiteral("error"), redactedErrorText(std::current_exception())}});
        }
        if (artwork)
            map.insert(id, *artwork);
    }
    // With no local films the map is returned here, before the database read and the closing log
    // line.
    const QList<qint64> ids = movies.local.ids();
    if (ids.isEmpty())
        co_return map;
    auto job = [profileId, ids](DbSession &s) {
        HomeArtworkMap rows;
        for (const Movie &row : rowsWithIds<MoviesTable>(s, profileId, ids))
            rows.insert(row.id, HomeCardArtwork{row.backdropPath, row.posterPath, row.logoPath, row.tmdbTitle, row.overview, row.releaseDate,
                                                row.genres, row.rating});
        return rows;
    };
    // Merged last, so should a local film and a catalogue film share an id, the local row's
    // artwork replaces the other.
    map.insert(co_await m_db.read(std::move(job)));
    logHomeDebug(QStringLiteral("movie_artwork_map_done"),
                 {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), ids.size()},
                  {QStringLiteral("recentMovies"), sections.recentlyAddedMovies.size()}, {QStringLiteral("artworks"), map.size()}});
    co_return map;
}

// Reads local rows only; unlike the films, no series is asked for in the catalogue.
QCoro::Task<HomeArtworkMap> HomeCardMaps::seriesArtwork(qint64 profileId, HomeSections sections)
{
    const QList<qint64> ids = seriesIdsOf(sections, true).ids();
    if (ids.isEmpty())
        co_return HomeArtworkMap{};
    // A series card gets its plot through resolvedPlot with "en" where a film has its overview.
    // The two empty values stand in the places of release date and genres, which this map does not
    // give for series; the fields are filled by position, so their order matters.
    auto job = [profileId, ids](DbSession &s) {
        HomeArtworkMap rows;
        for (const SeriesData &row : rowsWithIds<SeriesTable>(s, profileId, ids))
            rows.insert(row.id, HomeCardArtwork{row.backdropPath, row.posterPath, row.logoPath, row.tmdbTitle, resolvedPlot(row, QStringLiteral("en")),
                                                std::nullopt, std::nullopt, row.rating});
        return rows;
    };
    HomeArtworkMap map = co_await m_db.read(std::move(job));
    logHomeDebug(QStringLiteral("series_artwork_map_done"),
                 {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), ids.size()},
                  {QStringLiteral("recentSeries"), sections.recentlyAddedSeries.size()}, {QStringLiteral("artworks"), map.size()}});
    co_return map;
}

QCoro::Task<HomeTitleMap> HomeCardMaps::movieTitles(qint64 profileId, HomeSections sections)
{
    // The names under which the shared template logs and counts this map.
    const TitleMapLabels labels{QStringLiteral("MovieTitles"), QStringLiteral("home_movie_titles"), QStringLiteral("movie_title_map_done"),
                                QStringLiteral("recentMovies")};
    // The task is handed on, not awaited. That works because titles takes its arguments by value:
    // `sections` and the id set are gone once this returns, while the task may still be running.
    return titles<MoviesTable>(profileId, movieIdsOf(sections).local.ids(), sections.recentlyAddedMovies.size(), labels);
}

QCoro::Task<HomeTitleMap> HomeCardMaps::seriesTitles(qint64 profileId, HomeSections sections)
{
    const TitleMapLabels labels{QStringLiteral("SeriesTitles"), QStringLiteral("home_series_titles"), QStringLiteral("series_title_map_done"),
                                QStringLiteral("recentSeries")};
    return titles<SeriesTable>(profileId, seriesIdsOf(sections, false).ids(), sections.recentlyAddedSeries.size(), labels);
}

// Common path of both title maps. An empty id list ends it before the read, without log lines or a
// runtime-stats call.
template <typename Table>
QCoro::Task<HomeTitleMap> HomeCardMaps::titles(qint64 profileId, QList<qint64> ids, qsizetype recentCount, TitleMapLabels labels)
{
    QElapsedTimer elapsed;
    elapsed.start();
    if (ids.isEmpty())
        co_return HomeTitleMap{};
    const TitleMap map = co_await readTitles<Table>(m_db, profileId, ids);
    // Taken once, right after the read, so both log lines give the same time and neither includes
    // the logging.
    const qint64 elapsedMs = elapsed.elapsed();
    logTitleMap(labels.tmdbLine, ids.size(), map, elapsedMs);
    if (m_tmdbRuntimeStats)
        m_tmdbRuntimeStats(labels.runtimeStats);
    logHomeDebug(labels.doneEvent, {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), ids.size()}, {labels.recentKey, recentCount},
                                    {QStringLiteral("titles"), map.titles.size()}, {QStringLiteral("elapsedMs"), elapsedMs}});
    co_return map.titles;
}
