#include "features/home/data/home_card_maps.h"

#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/data/home_catalog_rails.h"
#include "features/playlist/data/background_task.h"
#include "features/series/domain/localized_text.h"

#include <QElapsedTimer>

namespace {

constexpr qint64 kLiveDuration = -1;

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

struct MovieIds {
    IdSet local;
    // Catalogue films by id, the first channel of an id kept.
    QList<Channel> catalogue;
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

MovieIds movieIdsOf(const HomeCardMapInputs &inputs)
{
    MovieIds ids;
    if (inputs.featured && inputs.featured->duration != kLiveDuration && inputs.featured->itemType != QLatin1String("SERIES"))
        ids.add(*inputs.featured);
    for (const HistoryItem &item : inputs.continueWatching)
        if (!isEpisode(item.channel))
            ids.add(item.channel);
    for (const Channel &favorite : inputs.favorites)
        if (favorite.itemType.toUpper() == QLatin1String("MOVIE"))
            ids.add(favorite);
    for (const QList<Channel> *rail : {&inputs.popularMovies, &inputs.recentMovies})
        for (const Channel &movie : *rail)
            ids.add(movie);
    return ids;
}

// The series of the rails; the new releases only when `withNewReleases`.
IdSet seriesIdsOf(const HomeCardMapInputs &inputs, bool withNewReleases)
{
    IdSet ids;
    for (const HistoryItem &item : inputs.continueWatching)
        if (isEpisode(item.channel) && item.channel.seriesId.value_or(0) > 0)
            ids.add(*item.channel.seriesId);
    for (const Channel &favorite : inputs.favorites)
        if (favorite.itemType.toUpper() == QLatin1String("SERIES"))
            ids.add(favorite.id);
    for (const SeriesData &row : inputs.popularSeries)
        ids.add(row.id);
    for (const SeriesData &row : inputs.recentSeries)
        ids.add(row.id);
    if (withNewReleases)
        for (const SeriesData &row : inputs.newReleases)
            ids.add(row.id);
    return ids;
}

QString andIdIn(const QList<qint64> &ids, SqlParams &params)
{
    QStringList marks;
    for (const qint64 id : ids) {
        params.emplace_back(id);
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral(" AND id IN (") + marks.join(u',') + u')';
}

void putTitle(HomeTitleMap &titles, qint64 id, const std::optional<QString> &tmdbTitle)
{
    const QString title = TextSpaces::trimmed(tmdbTitle.value_or(QString()));
    if (!title.isEmpty())
        titles.insert(id, title);
}

struct LocalMaps {
    QHash<qint64, HomeCardArtwork> movieArtwork;
    QHash<qint64, HomeCardArtwork> seriesArtwork;
    HomeTitleMap movieTitles;
    HomeTitleMap seriesTitles;
};

LocalMaps readLocalMaps(DbSession &s, qint64 profileId, const QList<qint64> &movieIds, const QList<qint64> &seriesIds,
                        const QSet<qint64> &seriesTitleIds)
{
    LocalMaps maps;
    if (!movieIds.isEmpty()) {
        SqlParams params{profileId};
        const QString clause = QStringLiteral("WHERE profile_id = ?") + andIdIn(movieIds, params);
        for (const Movie &row : s.select<MoviesTable>(clause, params)) {
            maps.movieArtwork.insert(row.id, HomeCardArtwork{row.backdropPath, row.posterPath, row.logoPath, row.tmdbTitle, row.overview,
                                                             row.releaseDate, row.genres, row.rating});
            putTitle(maps.movieTitles, row.id, row.tmdbTitle);
        }
    }
    if (!seriesIds.isEmpty()) {
        SqlParams params{profileId};
        const QString clause = QStringLiteral("WHERE profile_id = ?") + andIdIn(seriesIds, params);
        for (const SeriesData &row : s.select<SeriesTable>(clause, params)) {
            maps.seriesArtwork.insert(row.id, HomeCardArtwork{row.backdropPath, row.posterPath, row.logoPath, row.tmdbTitle,
                                                              resolvedPlot(row, QStringLiteral("en")), std::nullopt, std::nullopt, row.rating});
            if (seriesTitleIds.contains(row.id))
                putTitle(maps.seriesTitles, row.id, row.tmdbTitle);
        }
    }
    return maps;
}

} // namespace

HomeCardMaps::HomeCardMaps(AppDatabase &db, std::shared_ptr<HomeCatalogRails> catalogue)
    : m_db(db)
    , m_catalogue(std::move(catalogue))
{
}

QCoro::Task<HomeCardContext> HomeCardMaps::load(qint64 profileId, std::optional<QString> catalogueProfileId, HomeCardMapInputs inputs,
                                                HomeCardContext context)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const MovieIds movies = movieIdsOf(inputs);
    const IdSet series = seriesIdsOf(inputs, true);
    const QList<qint64> titledSeries = seriesIdsOf(inputs, false).ids();
    context.movieArtwork.clear();
    context.seriesArtwork.clear();
    context.movieTitles.clear();
    context.seriesTitles.clear();
    // The films the rails did not remember are asked for all at once: each task runs from its start,
    // and they are only collected in order.
    std::optional<HomeCatalogArtwork> catalogue;
    if (m_catalogue && catalogueProfileId)
        catalogue.emplace(m_catalogue->artwork());
    std::vector<std::pair<qint64, QCoro::Task<std::optional<HomeCardArtwork>>>> asked;
    for (const Channel &channel : movies.catalogue) {
        if (const std::optional<HomeCardArtwork> remembered = HomeCatalogRails::movieArtwork(channel.id)) {
            context.movieArtwork.insert(channel.id, *remembered);
        } else if (catalogue) {
            QCoro::Task<std::optional<HomeCardArtwork>> lookup =
                catalogue->ofCatalogStream(channel.streamUrl, *catalogueProfileId, tmdbIdOf(channel), QString::number(channel.id));
            asked.emplace_back(channel.id, std::move(lookup));
        }
    }
    // Every look-up is awaited, even after one failed: the others still use `catalogue`.
    for (auto &[id, lookup] : asked) {
        std::optional<HomeCardArtwork> artwork;
        try {
            artwork = co_await lookup;
        } catch (...) {
            logHomeDebug(QStringLiteral("movie_artwork_map_catalog_stream_failed"),
                         {{QStringLiteral("tag"), QString::number(id)}, {QStringLiteral("error"), redactedErrorText(std::current_exception())}});
        }
        if (artwork)
            context.movieArtwork.insert(id, *artwork);
    }
    if (movies.local.isEmpty() && series.isEmpty())
        co_return context;
    const QList<qint64> movieIds = movies.local.ids();
    const QList<qint64> seriesIds = series.ids();
    const QSet<qint64> seriesTitleIds(titledSeries.begin(), titledSeries.end());
    auto job = [profileId, movieIds, seriesIds, seriesTitleIds](DbSession &s) { return readLocalMaps(s, profileId, movieIds, seriesIds, seriesTitleIds); };
    LocalMaps local = co_await m_db.read(std::move(job));
    context.movieArtwork.insert(local.movieArtwork);
    context.seriesArtwork = std::move(local.seriesArtwork);
    context.movieTitles = std::move(local.movieTitles);
    context.seriesTitles = std::move(local.seriesTitles);
    const qint64 elapsedMs = elapsed.elapsed();
    if (!titledSeries.isEmpty())
        logHomeDebug(QStringLiteral("series_title_map_done"),
                     {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), titledSeries.size()},
                      {QStringLiteral("recentSeries"), inputs.recentSeries.size()}, {QStringLiteral("titles"), context.seriesTitles.size()},
                      {QStringLiteral("elapsedMs"), elapsedMs}});
    if (!movieIds.isEmpty())
        logHomeDebug(QStringLiteral("movie_title_map_done"),
                     {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), movieIds.size()},
                      {QStringLiteral("recentMovies"), inputs.recentMovies.size()}, {QStringLiteral("titles"), context.movieTitles.size()},
                      {QStringLiteral("elapsedMs"), elapsedMs}});
    if (!seriesIds.isEmpty())
        logHomeDebug(QStringLiteral("series_artwork_map_done"),
                     {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), seriesIds.size()},
                      {QStringLiteral("recentSeries"), inputs.recentSeries.size()}, {QStringLiteral("artworks"), context.seriesArtwork.size()}});
    if (!movieIds.isEmpty())
        logHomeDebug(QStringLiteral("movie_artwork_map_done"),
                     {{QStringLiteral("profileId"), profileId}, {QStringLiteral("ids"), movieIds.size()},
                      {QStringLiteral("recentMovies"), inputs.recentMovies.size()}, {QStringLiteral("artworks"), context.movieArtwork.size()}});
    co_return context;
}
