/*
 * Builds the parts that load, store and read the catalogue and wires them together; the work
 * itself lies in those parts. Members that need only the dependencies or earlier members are set
 * up in the initialiser list. The constructor body then creates the rest, the Xtream catalogue
 * first, because the planner, the start-up run, the read side and the live page loader are built
 * from it. Several callbacks capture this, so they may run only while the repository exists.
 */
#include "features/playlist/data/playlist_repository.h"

#include "core/storage/preferences_store.h"

// Members are built in the order of their declaration in the class, whatever the order here.
// m_background and m_fetchQueue have no entry, yet they are declared ahead of the parts that
// receive them; m_background comes first and so is destroyed last.
PlaylistRepository::PlaylistRepository(Dependencies d, QObject *parent)
    : QObject(parent)
    , m_db(d.db)
    , m_preferences(d.preferences)
    , m_clock(d.clock)
    , m_guide(d.guide)
    , m_m3uParser(d.providerTransport, d.resourceProxy, d.clock)
    , m_xtreamParser(d.providerTransport, &d.preferences, d.clock, d.sourcePace)
    , m_m3uReader(m_m3uParser)
    , m_seriesRepository(d.db)
    , m_seriesOrganizer(m_seriesRepository)
    , m_rows(d.db)
    , m_metadata(d.db, d.clock)
    , m_knownKeys(d.db)
    , m_fts(d.db)
    , m_cleaner(d.db, m_fts, m_knownKeys, m_fetchQueue, m_metadata)
    , m_carryOver(d.db)
    , m_liveWriter(d.db, m_knownKeys, m_metadata)
    , m_movieWriter(d.db, m_knownKeys, m_metadata)
    , m_seriesWriter(d.db, m_knownKeys, m_metadata)
    , m_reconciler(d.db, m_knownKeys)
    , m_tmdbScans(d.tmdb, d.preferences, m_background)
    , m_import({d.db, d.preferences, m_m3uReader, m_seriesOrganizer, m_reconciler, m_metadata, m_rows, d.guide, m_tmdbScans})
    , m_backendSync({d.db, d.backend, d.session, d.preferences, m_rows, d.guide, m_background})
    , m_health(d.providerTransport, m_xtreamParser, m_m3uParser, d.preferences, d.clock)
    , m_revisions(d.db)
    , m_guideUrlSync(d.preferences, [this](PlaylistRecord row) { return m_backendSync.pushM3uEpgUrlChange(std::move(row)); })
{
    XtreamLoadedCategories::HasRows hasRows = [this](qint64 playlistId, XtreamContentType type) -> QCoro::Task<bool> {
        if (type == XtreamContentType::live)
            co_return co_await m_rows.hasAnyLiveChannels(playlistId);
        if (type == XtreamContentType::movies)
            co_return co_await m_rows.hasAnyMovies(playlistId);
        // Any type other than live and movies ends here, so a further content type would need its
        // own branch above.
        co_return co_await m_rows.hasAnySeries(playlistId);
    };
    m_xtream = std::make_unique<XtreamCatalog>(XtreamContext{
        d.db, d.preferences, d.clock, m_xtreamParser, m_rows, m_fetchQueue, m_knownKeys, m_liveWriter, m_movieWriter,
        m_seriesWriter, m_reconciler, m_metadata, m_carryOver, d.guide, nullptr, d.tmdb, m_background,
        XtreamLoadedCategories(d.preferences, d.clock, hasRows), {}, {}, {}});
    m_planner = std::make_unique<StartupMaterializationPlanner>(d.db, m_rows, *m_xtream, d.clock);
    // The run gets runParseOnce as a callback, so its parses are keyed by playlist id in
    // m_parsesInFlight instead of running beside another parse of that source.
    m_materialization = std::make_unique<StartupMaterializationRun>(
        StartupMaterializationRun::Services{d.db, d.preferences, m_rows, m_metadata, m_import, *m_xtream, m_fts,
                                            [this](qint64 playlistId, std::function<QCoro::Task<>()> parse) {
                                                return runParseOnce(playlistId, std::move(parse));
                                            }});
    m_reads = std::make_unique<CatalogReadSide>(
        CatalogReadContext{d.db, m_rows, *m_xtream, m_revisions, m_seriesRepository, d.tmdb});
    // Its count callback goes through m_reads. Being declared after m_reads, the loader is also
    // destroyed before it.
    m_livePages = std::make_unique<XtreamLivePageLoader>(m_xtream->context(), m_xtream->live(), [this](AggregatedLiveRequest request) {
        return m_reads->livePages.getAggregatedLiveChannelsCountInternal(std::move(request));
    });
    m_guideFallback = std::make_unique<XtreamGuideFallback>(d.db, d.providerTransport, &d.preferences, d.guide, d.clock);
    // The read side is built from the Xtream catalogue, yet the catalogue needs the read side's
    // counts. Setting these callbacks last, when both exist, closes that circle.
    m_xtream->movies().setCountRows([this](std::optional<QSet<QString>> hidden, qint64 profileId, std::optional<QString> search) {
        return m_reads->movies.getMoviesCountInternal(hidden.value_or(QSet<QString>()), QString(), profileId, search.value_or(QString()));
    });
    m_xtream->series().setCountRows([this](std::optional<QSet<QString>> hidden, qint64 profileId, std::optional<QString> search) {
        return m_reads->series.getSeriesCountInternal(hidden.value_or(QSet<QString>()), QString(), profileId, search.value_or(QString()));
    });
}

PlaylistRepository::~PlaylistRepository() = default;

QString PlaylistRepository::buildPlaylistKey(qint64 profileId, const QString &type, const QString &url,
                                             const std::optional<QString> &username)
{
    // Profile 5, type " m3u ", URL "a" and no username give "5|M3U|a|". Only the type ignores
    // case: URLs or usernames that differ in case give different keys.
    return QString::number(profileId) + QLatin1Char('|') + type.trimmed().toUpper() + QLatin1Char('|') + url.trimmed()
        + QLatin1Char('|') + username.value_or(QString()).trimmed();
}

SharedTask<Playlist> PlaylistRepository::runAddOnce(const QString &key, std::function<QCoro::Task<Playlist>()> add)
{
    return m_addsInFlight.run(key, add);
}

PlaylistRepository::Flight PlaylistRepository::runParseOnce(qint64 playlistId, std::function<QCoro::Task<>()> parse)
{
    // The id alone is the key, whatever the parse would do, so a caller cannot count on its own
    // function running when that source is already being parsed.
    return m_parsesInFlight.run(playlistId, parse);
}
