/*
 * Finds the episode that follows the playing one, and lists the episodes of its season. Both
 * requests first read the playing episode, its season and its series from the database, then
 * split: a series with a catalog item id is answered from the catalog's season views, any other by
 * one SQL query over the local tables. Catalog results carry a catalog address plus a loader that
 * resolves the playable channel only when it is called, while local results carry the stored
 * stream address and no loader. When the playing item does not qualify or the catalog cannot list
 * the series, the answer is empty.
 */
#include "features/player/data/next_episode_resolver.h"

#include "core/database/app_database.h"
#include "core/database/tables/seasons_table.h"
#include "core/di/service_locator.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

namespace {

const QString kCategory = QStringLiteral("PLAYER");
const QString kSeriesGroup = QStringLiteral("Series");
const QString kEpisodeType = QStringLiteral("EPISODE");

// A NULL column becomes a null QString, which is how localSeasonEpisodes tells a missing
// tmdb_title by isNull().
QString text(const SqlRow &row, const char *label)
{
    const SqlValue value = row.value(QString::fromLatin1(label));
    return value.isNull() ? QString() : value.toText();
}

// A value that is NULL or not stored as an integer gives none, so each caller picks its own
// fallback, such as 0 or the playing channel's playlist.
std::optional<qint64> integer(const SqlRow &row, const char *label)
{
    const SqlValue value = row.value(QString::fromLatin1(label));
    return value.isInteger() ? std::optional<qint64>(value.integer()) : std::nullopt;
}

// Blank candidates are skipped and the winner comes back trimmed: {"  ", " a.png "} gives "a.png".
// With no usable candidate the result is a null string.
QString firstNonEmpty(std::initializer_list<QString> candidates)
{
    for (const QString &candidate : candidates)
        if (!candidate.trimmed().isEmpty())
            return candidate.trimmed();
    return QString();
}

// Chooses between the catalog and the local path. A missing series row or a blank catalog id
// counts as local.
bool isCatalogSeries(const std::optional<SeriesData> &series)
{
    return series && series->catalogV2ItemId && !series->catalogV2ItemId->trimmed().isEmpty();
}

std::optional<QString> nonEmpty(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// A free coroutine that takes its arguments by value, so they are kept in its own frame and stay
// valid after the loader that started it is destroyed. The hidden categories are read when the
// loader runs, not when the episode was listed, so a change made in between is respected.
QCoro::Task<Channel> resolveListed(CatalogV2PlaybackServices *catalog,
                                   NextEpisodeResolver::HiddenCategoriesLoader hiddenSeriesCategories,
                                   CatalogV2EpisodeView episode, CatalogV2SeriesView series)
{
    const HiddenCategories hidden = co_await hiddenSeriesCategories();
    co_return co_await catalog->resolveEpisode(episode, hidden, series);
}

// Both catalog paths drop episodes that fail this test, which is what makes the later dereference
// of catalogEpisodeId in seasonEpisodes valid.
bool hasCatalogId(const CatalogV2EpisodeView &episode)
{
    return episode.catalogEpisodeId && !episode.catalogEpisodeId->trimmed().isEmpty();
}

} // namespace

// The catalog pointer may be null; the database is held by reference and has to outlive the
// resolver.
NextEpisodeResolver::NextEpisodeResolver(AppDatabase &db, CatalogV2PlaybackServices *catalog,
                                         HiddenCategoriesLoader hiddenSeriesCategories)
    : m_db(db)
    , m_catalog(catalog)
    , m_hiddenSeriesCategories(std::move(hiddenSeriesCategories))
{
}

// The catalog is looked up only if registered, and without it catalog series give empty answers.
// The database is fetched without such a check, so it must be registered before this call.
NextEpisodeResolver NextEpisodeResolver::fromServices(HiddenCategoriesLoader hiddenSeriesCategories)
{
    ServiceLocator &locator = serviceLocator();
    CatalogV2PlaybackServices *catalog =
        locator.isRegistered<CatalogV2PlaybackServices>() ? &locator.get<CatalogV2PlaybackServices>() : nullptr;
    return NextEpisodeResolver(locator.get<AppDatabase>(), catalog, std::move(hiddenSeriesCategories));
}

// Gives none unless the channel is an episode with an id and the profile id is positive. The
// channel is a reference, so it is read only before the coroutine suspends; the job carries copies
// of the ids.
QCoro::Task<std::optional<NextEpisodeResolver::PlayingEpisode>>
NextEpisodeResolver::playingEpisode(const Channel &playing, qint64 profileId)
{
    if (playing.itemType != kEpisodeType || !playing.episodeId || profileId <= 0)
        co_return std::nullopt;
    // All three lookups run in one read job, and the rows are returned by value because the
    // session belongs to the job.
    auto job = [episodeId = *playing.episodeId, profileId](DbSession &session) -> std::optional<PlayingEpisode> {
        std::optional<EpisodesData> episode =
            session.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ? AND profile_id = ?"), {episodeId, profileId});
        if (!episode)
            return std::nullopt;
        // The season row is required since its number is half of the playing position. The series
        // row may be missing, and the callers then take the local path.
        const std::optional<SeasonsData> season =
            session.selectOne<SeasonsTable>(QStringLiteral("WHERE id = ?"), {episode->seasonId});
        if (!season)
            return std::nullopt;
        std::optional<SeriesData> series =
            session.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {episode->seriesId});
        return PlayingEpisode{std::move(*episode), int(season->seasonNumber), std::move(series)};
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<NextEpisode>> NextEpisodeResolver::resolve(Channel playing, qint64 profileId)
{
    const std::optional<PlayingEpisode> current = co_await playingEpisode(playing, profileId);
    if (!current)
        co_return std::nullopt;
    if (!isCatalogSeries(current->series))
        co_return co_await nextLocalEpisode(playing, current->episode.id, profileId);

    const std::optional<CatalogV2SeriesView> series = catalogV2SeriesViewFromMirror(*current->series);
    // listedSeasons uses the catalog pointer without a check, so it is ruled out here.
    if (!series || !m_catalog)
        co_return std::nullopt;
    const QString providerEpisodeId = current->episode.catalogV2ProviderEpisodeId.value_or(QString());
    const QString label = QStringLiteral("Next episode");
    const std::optional<QList<CatalogV2SeasonView>> seasons = co_await listedSeasons(*series, providerEpisodeId, label);
    if (!seasons)
        co_return std::nullopt;
    // Pairs compare by season first and episode second. From {2, 10}, both {2, 11} and {3, 1} are
    // later while {2, 9} is not.
    const std::pair<int, int> playingAt{current->seasonNumber, int(current->episode.episodeNumber)};
    // Points into the seasons list, which lives in this coroutine's frame until it returns.
    const CatalogV2EpisodeView *chosen = nullptr;
    for (const CatalogV2SeasonView &season : *seasons) {
        for (const CatalogV2EpisodeView &episode : season.episodes) {
            const std::pair<int, int> at{episode.seasonNumber, episode.episodeNumber};
            if (!hasCatalogId(episode) || !(at > playingAt))
                continue;
            // Keeps the smallest position after the playing one, so the order of the listing does
            // not matter: with {3, 1} seen before {2, 11}, the second replaces the first. On equal
            // positions the first one seen stays.
            if (!chosen || at < std::pair<int, int>{chosen->seasonNumber, chosen->episodeNumber})
                chosen = &episode;
        }
    }
    if (!chosen)
        co_return std::nullopt;
    const Channel channel = listedCatalogChannel(playing, *chosen, current->series->playlistId, *series);
    co_return NextEpisode{
        NextEpisodeInfo{chosen->id, chosen->seasonNumber, chosen->episodeNumber, chosen->title, nonEmpty(channel.logo)},
        channel, listedLoader(*chosen, *series)};
}

// Starts at the playing episode (e1), goes through its season (s1) to the seasons of the same
// series (s2) and their episodes (e2), keeping to one profile. The filter and the ordering apply
// the same season-then-number rule as the catalog path, so after the last episode of season 1
// comes the lowest-numbered episode of the next season that has any.
QCoro::Task<std::optional<NextEpisode>> NextEpisodeResolver::nextLocalEpisode(Channel playing, qint64 episodeId,
                                                                              qint64 profileId)
{
    auto job = [episodeId, profileId](DbSession &session) {
        return session.queryOne(
            QStringLiteral(
                "SELECT e2.id AS id, e2.series_id AS series_id, e2.episode_number AS episode_number, e2.name AS name, "
                "e2.cover AS cover, e2.duration AS duration, e2.stream_url AS stream_url, "
                "s2.season_number AS season_number, sr.name AS series_name, sr.playlist_id AS playlist_id "
                "FROM episodes e1 "
                "JOIN seasons s1 ON s1.id = e1.season_id "
                "JOIN seasons s2 ON s2.series_id = s1.series_id AND s2.profile_id = e1.profile_id "
                "JOIN episodes e2 ON e2.season_id = s2.id AND e2.profile_id = e1.profile_id "
                "LEFT JOIN series sr ON sr.id = e2.series_id "
                "WHERE e1.id = ? AND e1.profile_id = ? AND (s2.season_number > s1.season_number OR "
                "(s2.season_number = s1.season_number AND e2.episode_number > e1.episode_number)) "
                "ORDER BY s2.season_number ASC, e2.episode_number ASC LIMIT 1"),
            {episodeId, profileId});
    };
    const std::optional<SqlRow> row = co_await m_db.read(std::move(job));
    // Only the nearest following episode is considered. If it has no stream address the answer is
    // none, and later episodes are not tried.
    if (!row || text(*row, "stream_url").isEmpty())
        co_return std::nullopt;
    const qint64 nextId = integer(*row, "id").value_or(0);
    const int season = int(integer(*row, "season_number").value_or(0));
    const int number = int(integer(*row, "episode_number").value_or(0));
    const QString name = text(*row, "name");
    const QString seriesName = text(*row, "series_name");
    const QString code = episodeCode(season, number);
    const QString cover = text(*row, "cover");

    Channel channel;
    channel.id = nextId;
    // The series is LEFT JOINed, so its columns can be NULL; the playing channel's playlist then
    // stands in.
    channel.playlistId = integer(*row, "playlist_id").value_or(playing.playlistId);
    // With a series name the title is that name and the episode code; without one it is the code
    // and the episode's own name.
    channel.name =
        seriesName.isEmpty() ? code + QStringLiteral(" - ") + name : seriesName + QStringLiteral(" - ") + code;
    channel.streamUrl = text(*row, "stream_url");
    channel.group = kSeriesGroup;
    channel.logo = cover.isEmpty() ? playing.logo : cover;
    channel.duration = integer(*row, "duration").value_or(0);
    channel.itemType = kEpisodeType;
    channel.episodeId = nextId;
    channel.seriesId = integer(*row, "series_id");
    // The empty loader marks a channel that already holds its stream address.
    co_return NextEpisode{NextEpisodeInfo{nextId, season, number, name, nonEmpty(channel.logo)}, channel, {}};
}

// Unlike resolve, this includes the playing episode itself, and only its own season is listed.
QCoro::Task<QList<SeasonEpisode>> NextEpisodeResolver::seasonEpisodes(Channel playing, qint64 profileId)
{
    const std::optional<PlayingEpisode> current = co_await playingEpisode(playing, profileId);
    if (!current)
        co_return {};
    if (!isCatalogSeries(current->series))
        co_return co_await localSeasonEpisodes(playing, current->episode.id, profileId);

    const std::optional<CatalogV2SeriesView> series = catalogV2SeriesViewFromMirror(*current->series);
    if (!series || !m_catalog)
        co_return {};
    const QString providerEpisodeId = current->episode.catalogV2ProviderEpisodeId.value_or(QString());
    const QString label = QStringLiteral("Episode list");
    const std::optional<QList<CatalogV2SeasonView>> seasons = co_await listedSeasons(*series, providerEpisodeId, label);
    if (!seasons)
        co_return {};
    // Flattens the views whose season number equals the playing one into one list, in listing
    // order, so that a single index can mark the playing row.
    QList<CatalogV2EpisodeView> collected;
    for (const CatalogV2SeasonView &season : *seasons)
        if (season.seasonNumber == current->seasonNumber)
            for (const CatalogV2EpisodeView &episode : season.episodes)
                if (hasCatalogId(episode))
                    collected.append(episode);

    const QString playingCatalogId = current->episode.catalogV2EpisodeId.value_or(QString()).trimmed();
    // The catalog id is the stronger match and is tried first. The second loop runs only if that
    // found nothing, and falls back to season and episode number. If both fail, the index stays -1
    // and no row is treated as playing.
    qsizetype playingAt = -1;
    for (qsizetype i = 0; i < collected.size() && playingAt < 0 && !playingCatalogId.isEmpty(); ++i)
        if (collected[i].catalogEpisodeId->trimmed() == playingCatalogId)
            playingAt = i;
    for (qsizetype i = 0; i < collected.size() && playingAt < 0; ++i)
        if (collected[i].seasonNumber == current->seasonNumber &&
            collected[i].episodeNumber == current->episode.episodeNumber)
            playingAt = i;

    QList<SeasonEpisode> episodes;
    for (qsizetype i = 0; i < collected.size(); ++i) {
        const CatalogV2EpisodeView &episode = collected[i];
        SeasonEpisode row;
        row.seasonNumber = episode.seasonNumber;
        row.episodeNumber = episode.episodeNumber;
        row.name = episode.title;
        row.imageUrl = nonEmpty(firstNonEmpty({episode.stillImageUrl, series->poster, playing.logo}));
        // The playing row reuses the current channel unchanged and gets no loader, so choosing it
        // needs no new resolution; the other rows are resolved through their loader.
        if (i == playingAt) {
            row.channel = playing;
        } else {
            row.channel = listedCatalogChannel(playing, episode, current->series->playlistId, *series);
            row.loader = listedLoader(episode, *series);
        }
        episodes.append(row);
    }
    co_return episodes;
}

// Joins episodes that share the playing episode's season id and profile, so the playing episode is
// among the rows, ordered by episode number.
QCoro::Task<QList<SeasonEpisode>> NextEpisodeResolver::localSeasonEpisodes(Channel playing, qint64 episodeId,
                                                                           qint64 profileId)
{
    auto job = [episodeId, profileId](DbSession &session) {
        return session.query(
            QStringLiteral(
                "SELECT e2.id AS id, e2.series_id AS series_id, e2.episode_number AS episode_number, e2.name AS name, "
                "e2.tmdb_title AS tmdb_title, e2.cover AS cover, e2.duration AS duration, e2.stream_url AS stream_url, "
                "s.season_number AS season_number, sr.playlist_id AS playlist_id, sr.poster_path AS poster_path, "
                "sr.logo AS logo "
                "FROM episodes e1 "
                "JOIN episodes e2 ON e2.season_id = e1.season_id AND e2.profile_id = e1.profile_id "
                "JOIN seasons s ON s.id = e2.season_id "
                "LEFT JOIN series sr ON sr.id = e2.series_id "
                "WHERE e1.id = ? AND e1.profile_id = ? ORDER BY e2.episode_number ASC"),
            {episodeId, profileId});
    };
    const SqlRows rows = co_await m_db.read(std::move(job));
    QList<SeasonEpisode> episodes;
    for (const SqlRow &row : rows) {
        const QString streamUrl = text(row, "stream_url");
        // An episode without a stream address cannot be played, so it is left out of the list and
        // not shown as a dead row.
        if (streamUrl.isEmpty())
            continue;
        const QString cover = text(row, "cover");
        const QString seriesImage = firstNonEmpty({text(row, "poster_path"), text(row, "logo")});
        // The channel logo prefers the series image, then the episode cover, then the playing
        // logo. The row image set further down uses the opposite order, cover before series image,
        // and stays empty when both are missing.
        const QString image = !seriesImage.isEmpty() ? seriesImage : (!cover.isEmpty() ? cover : playing.logo);
        const qint64 id = integer(row, "id").value_or(0);
        const int season = int(integer(row, "season_number").value_or(0));
        const int number = int(integer(row, "episode_number").value_or(0));
        const QString name = text(row, "name");
        const QString tmdbTitle = text(row, "tmdb_title");

        Channel channel;
        channel.id = id;
        channel.episodeId = id;
        channel.playlistId = integer(row, "playlist_id").value_or(playing.playlistId);
        // The fallback to the plain name depends on the title being NULL in the database, not on
        // its length.
        channel.name = episodeCode(season, number) + QStringLiteral(" - ") + (tmdbTitle.isNull() ? name : tmdbTitle);
        channel.streamUrl = streamUrl;
        channel.group = playing.group;
        channel.logo = image;
        channel.duration = integer(row, "duration").value_or(0);
        channel.itemType = kEpisodeType;
        channel.seriesId = integer(row, "series_id") ? integer(row, "series_id") : playing.seriesId;

        SeasonEpisode episode;
        episode.channel = channel;
        episode.seasonNumber = season;
        episode.episodeNumber = number;
        episode.name = name;
        episode.tmdbTitle = tmdbTitle.isNull() ? std::nullopt : std::optional<QString>(tmdbTitle);
        episode.imageUrl = nonEmpty(cover.isEmpty() ? seriesImage : cover);
        episodes.append(episode);
    }
    co_return episodes;
}

// Needs a non-null catalog, which both callers check. None means that the catalog failed to list
// the series; the label only tells the two callers apart in the log.
QCoro::Task<std::optional<QList<CatalogV2SeasonView>>>
NextEpisodeResolver::listedSeasons(CatalogV2SeriesView series, QString providerEpisodeId, QString label)
{
    const HiddenCategories hidden = co_await m_hiddenSeriesCategories();
    // The call that needs no waiting is tried first, and the awaited listing runs only when it has
    // no page.
    std::optional<CatalogV2SeriesEpisodesPage> page =
        m_catalog->listedSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId);
    if (!page) {
        std::exception_ptr failure;
        try {
            page = co_await m_catalog->listSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            diagnostics().warning(kCategory, label + QStringLiteral(": the catalog did not list the series"),
                                  QStringLiteral("catalogV2ItemId=") + series.catalogItemId, ErrorDescription(failure));
            co_return std::nullopt;
        }
    }
    // Season views are built for one preferred stream. It starts as the series' own stream, and
    // becomes the parent of the stream whose provider episode id matches the playing episode, so
    // that the list follows the source being watched. The loops do not stop at a match, so with
    // several the last one decides.
    QString preferredStreamId = series.catalogStreamId;
    for (const CatalogV2SeasonEpisodes &season : page->seasons)
        for (const CatalogV2Episode &episode : season.episodes)
            for (const CatalogV2EpisodeStreamSummary &stream : episode.streams)
                if (stream.providerEpisodeId == providerEpisodeId)
                    preferredStreamId = stream.parentStreamId;
    co_return co_await m_catalog->seasonViews(*page, series, hidden, preferredStreamId);
}

// Builds a channel from listing data alone, without asking the provider. The address is derived
// from the catalog episode id, and listedLoader supplies the channel to play.
Channel NextEpisodeResolver::listedCatalogChannel(const Channel &playing, const CatalogV2EpisodeView &episode,
                                                  qint64 seriesPlaylistId, const CatalogV2SeriesView &series) const
{
    Channel channel;
    channel.id = episode.id;
    channel.playlistId = seriesPlaylistId;
    channel.name = series.title + QStringLiteral(" - ") + episodeCode(episode.seasonNumber, episode.episodeNumber);
    channel.streamUrl = CatalogV2Ids::catalogV2EpisodeUrl(episode.catalogEpisodeId.value_or(QString()).trimmed());
    channel.group = kSeriesGroup;
    const QString still = episode.stillImageUrl.trimmed();
    // An episode without a still image keeps the logo of the playing channel.
    channel.logo = still.isEmpty() ? playing.logo : still;
    channel.duration = episode.runningTimeSeconds.value_or(0);
    channel.itemType = kEpisodeType;
    channel.seriesId = series.id;
    return channel;
}

// Captures copies of the episode, the series and the category loader, so the result may outlive
// this resolver and the listing. The catalog is captured as a bare pointer and has to live as long
// as the loader can be called.
PlayableChannelLoader NextEpisodeResolver::listedLoader(const CatalogV2EpisodeView &episode,
                                                        const CatalogV2SeriesView &series) const
{
    // The lambda is not itself a coroutine: captures belong to the lambda object, and a coroutine
    // body would lose them if that object were destroyed while it was suspended. Handing them to
    // resolveListed avoids this.
    return [catalog = m_catalog, hidden = m_hiddenSeriesCategories, episode, series] {
        return resolveListed(catalog, hidden, episode, series);
    };
}
