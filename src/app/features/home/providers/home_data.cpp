#include "features/home/providers/home_data.h"

#include "features/home/data/home_featured_content.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/domain/home_snapshot_cards.h"

#include <QCoro/QCoroSignal>

namespace {

// A rail's load as the rail's failure when it fails.
template <typename Item>
std::function<QCoro::Task<QList<Item>>()> railLoad(HomeRailKey key, std::function<QCoro::Task<QList<Item>>()> local)
{
    return [key, local = std::move(local)]() -> QCoro::Task<QList<Item>> {
        std::exception_ptr failure;
        try {
            std::function<QCoro::Task<std::optional<QList<Item>>>()> noSupplement = []() -> QCoro::Task<std::optional<QList<Item>>> {
                co_return std::nullopt;
            };
            co_return co_await resolveHomeSection<Item>(key, HomeCatalogResult<Item>::notApplicable(), local, noSupplement);
        } catch (...) {
            failure = std::current_exception();
        }
        std::rethrow_exception(asHomeSectionFailure(key, failure));
    };
}

template <typename Item> bool isPending(const HomeRailView<Item> &view)
{
    return view.source == HomeRailSource::pending;
}

} // namespace

HomeData::Loads HomeData::localLoads(LocalTables tables, qint64 profileId, Filters filters)
{
    struct Readers {
        HomeLocalRails local;
        ContinueWatchingLoader continueWatching;
        HomeFeaturedContent featured;
        Filters filters;
    };
    const auto readers = std::make_shared<Readers>(Readers{HomeLocalRails(tables.db), ContinueWatchingLoader(tables.db, tables.history, tables.episodes),
                                                           HomeFeaturedContent(tables.db, tables.history), std::move(filters)});
    return {
        railLoad<Channel>(HomeRailKey::popularMovies, [readers, profileId] { return readers->local.popularMovies(profileId, readers->filters.hiddenMovieGroups); }),
        railLoad<SeriesData>(HomeRailKey::popularSeries, [readers, profileId] { return readers->local.popularSeries(profileId, readers->filters.hiddenSeriesGroups); }),
        railLoad<Channel>(HomeRailKey::recentlyAddedMovies,
                          [readers, profileId] { return readers->local.recentlyAddedMovies(profileId, readers->filters.hiddenMovieGroups); }),
        railLoad<SeriesData>(HomeRailKey::recentlyAddedSeries,
                             [readers, profileId] { return readers->local.recentlyAddedSeries(profileId, readers->filters.hiddenSeriesGroups); }),
        [readers, profileId] {
            return readers->continueWatching.load(profileId, ContinueWatchingLoader::kHomeHistoryLimit, ContinueWatchingLoader::kHomeResultLimit);
        },
        [readers, profileId]() -> QCoro::Task<QList<Channel>> {
            const std::optional<Channel> featured =
                co_await readers->featured.resolve(profileId, readers->filters.hiddenMovieGroups, readers->filters.hiddenSeriesGroups);
            co_return featured ? QList<Channel>{*featured} : QList<Channel>{};
        },
    };
}

HomeData::HomeData(Loads loads, HomeSnapshotRepository &snapshots, Clock &clock, qint64 profileId, QObject *parent)
    : QObject(parent)
    , m_snapshots(snapshots)
    , m_clock(clock)
    , m_profileId(profileId)
    , m_popularMovies(std::move(loads.popularMovies), clock)
    , m_popularSeries(std::move(loads.popularSeries), clock)
    , m_recentlyAddedMovies(std::move(loads.recentlyAddedMovies), clock)
    , m_recentlyAddedSeries(std::move(loads.recentlyAddedSeries), clock)
    , m_continueWatching(std::move(loads.continueWatching), clock)
    , m_featured(std::move(loads.featured), clock)
    , m_capture(snapshots, clock)
{
    m_popularMovies.onChanged([this] { railChanged(); });
    m_popularSeries.onChanged([this] { railChanged(); });
    m_recentlyAddedMovies.onChanged([this] { railChanged(); });
    m_recentlyAddedSeries.onChanged([this] { railChanged(); });
    m_continueWatching.onChanged([this] { railChanged(); });
    m_featured.onChanged([this] { railChanged(); });
}

HomeData::~HomeData()
{
    *m_alive = false;
}

void HomeData::start()
{
    readSnapshotThenLoad();
}

QCoro::Task<> HomeData::readSnapshotThenLoad()
{
    const std::shared_ptr<bool> alive = m_alive;
    std::optional<HomeSnapshot> snapshot = co_await m_snapshots.read(m_profileId);
    if (!*alive)
        co_return;
    m_snapshot = std::move(snapshot);
    m_snapshotRead = true;
    railChanged();
    reloadRails();
}

void HomeData::reloadRails()
{
    m_popularMovies.reload();
    m_popularSeries.reload();
    m_recentlyAddedMovies.reload();
    m_recentlyAddedSeries.reload();
    m_continueWatching.reload();
    m_featured.reload();
}

std::optional<HomeRailSnapshot> HomeData::storedRail(HomeRailKey key) const
{
    return m_snapshot ? m_snapshot->railFor(key) : std::nullopt;
}

HomeRailView<Channel> HomeData::popularMovies() const
{
    return resolveHomeRailView<Channel>(storedRail(HomeRailKey::popularMovies), restoreHomeChannels, m_popularMovies.value());
}

HomeRailView<SeriesData> HomeData::popularSeries() const
{
    return resolveHomeRailView<SeriesData>(storedRail(HomeRailKey::popularSeries), restoreHomeSeries, m_popularSeries.value());
}

HomeRailView<Channel> HomeData::recentlyAddedMovies() const
{
    return resolveHomeRailView<Channel>(storedRail(HomeRailKey::recentlyAddedMovies), restoreHomeChannels, m_recentlyAddedMovies.value());
}

HomeRailView<SeriesData> HomeData::recentlyAddedSeries() const
{
    return resolveHomeRailView<SeriesData>(storedRail(HomeRailKey::recentlyAddedSeries), restoreHomeSeries, m_recentlyAddedSeries.value());
}

HomeRailView<HistoryItem> HomeData::continueWatching() const
{
    return resolveHomeRailView<HistoryItem>(storedRail(HomeRailKey::continueWatching), restoreHomeHistory, m_continueWatching.value());
}

std::optional<Channel> HomeData::featured() const
{
    const std::optional<QList<Channel>> &found = m_featured.value().data;
    return found && !found->isEmpty() ? std::optional(found->front()) : std::nullopt;
}

QStringList HomeData::pendingRailNames() const
{
    QStringList names;
    // On a warm start the stored spotlight stands for the featured item until it is found.
    if (m_featured.value().isFirstLoad() && !(m_snapshot && m_snapshot->spotlight))
        names.append(QStringLiteral("featured"));
    if (isPending(popularMovies()))
        names.append(wireName(HomeRailKey::popularMovies));
    if (isPending(popularSeries()))
        names.append(wireName(HomeRailKey::popularSeries));
    if (isPending(recentlyAddedMovies()))
        names.append(wireName(HomeRailKey::recentlyAddedMovies));
    if (isPending(recentlyAddedSeries()))
        names.append(wireName(HomeRailKey::recentlyAddedSeries));
    if (isPending(continueWatching()))
        names.append(wireName(HomeRailKey::continueWatching));
    return names;
}

bool HomeData::isRailLoading(HomeRailKey key) const
{
    switch (key) {
    case HomeRailKey::popularMovies:
        return m_popularMovies.value().loading;
    case HomeRailKey::popularSeries:
        return m_popularSeries.value().loading;
    case HomeRailKey::recentlyAddedMovies:
        return m_recentlyAddedMovies.value().loading;
    case HomeRailKey::recentlyAddedSeries:
        return m_recentlyAddedSeries.value().loading;
    case HomeRailKey::continueWatching:
        return m_continueWatching.value().loading;
    case HomeRailKey::newReleases:
    case HomeRailKey::myList:
        return false;
    }
    return false;
}

bool HomeData::firstScreenReady() const
{
    return m_snapshotRead && pendingRailNames().isEmpty();
}

// Announced from the event loop, once per turn: a listener may then drop this object, which it could
// not do from inside the rail's own load.
void HomeData::railChanged()
{
    if (m_announcementQueued)
        return;
    m_announcementQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_announcementQueued = false;
            m_capture.setInputs(captureInputs());
            emit changed();
            if (firstScreenReady())
                emit firstScreenSettled();
        },
        Qt::QueuedConnection);
}

HomeSnapshotCaptureInputs HomeData::captureInputs() const
{
    // The artwork, title and watched maps come with the home screen; until then the cards carry what
    // their rows hold.
    const HomeCardContext context;
    const std::function<HomeRailItemSnapshot(const Channel &)> channelCard = [&context](const Channel &c) { return channelItem(c, context); };
    const std::function<HomeRailItemSnapshot(const SeriesData &)> seriesCard = [&context](const SeriesData &s) { return seriesItem(s, context); };
    const std::function<HomeRailItemSnapshot(const HistoryItem &)> historyCard = [&context](const HistoryItem &h) { return historyItemCard(h, context); };
    HomeSnapshotCaptureInputs inputs;
    inputs.profileId = m_profileId;
    inputs.requiredRailLoading = m_popularMovies.value().isFirstLoad() || m_popularSeries.value().isFirstLoad()
                              || m_recentlyAddedMovies.value().isFirstLoad() || m_recentlyAddedSeries.value().isFirstLoad();
    inputs.outcomes = {homeSectionOutcomeFrom(HomeRailKey::popularMovies, m_popularMovies.value(), channelCard),
                       homeSectionOutcomeFrom(HomeRailKey::popularSeries, m_popularSeries.value(), seriesCard),
                       homeSectionOutcomeFrom(HomeRailKey::recentlyAddedMovies, m_recentlyAddedMovies.value(), channelCard),
                       homeSectionOutcomeFrom(HomeRailKey::recentlyAddedSeries, m_recentlyAddedSeries.value(), seriesCard),
                       homeSectionOutcomeFrom(HomeRailKey::continueWatching, m_continueWatching.value(), historyCard)};
    inputs.spotlight = buildHomeSpotlightSnapshot(context, m_popularMovies.value().data.value_or(QList<Channel>{}));
    return inputs;
}

QCoro::Task<HomeStartupReadiness> HomeData::readiness(std::chrono::milliseconds limit)
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!firstScreenReady()) {
        const std::unique_ptr<ClockTimer> deadline = m_clock.startTimer(limit, [this] { emit firstScreenSettled(); });
        co_await qCoro(this, &HomeData::firstScreenSettled);
    }
    if (!*alive)
        co_return HomeStartupReadiness{};
    HomeStartupReadiness readiness;
    if (const std::optional<Channel> item = featured())
        readiness.featuredId = item->id;
    readiness.continueWatchingCount = static_cast<int>(continueWatching().items.size());
    readiness.popularMoviesCount = static_cast<int>(popularMovies().items.size());
    readiness.popularSeriesCount = static_cast<int>(popularSeries().items.size());
    readiness.recentMoviesCount = static_cast<int>(recentlyAddedMovies().items.size());
    readiness.recentSeriesCount = static_cast<int>(recentlyAddedSeries().items.size());
    readiness.fromSnapshot = popularMovies().source == HomeRailSource::snapshot;
    readiness.pendingRails = pendingRailNames();
    logHomeDebug(QStringLiteral("startup_readiness_done"),
                 {{QStringLiteral("profileId"), m_profileId},
                  {QStringLiteral("popularMoviesCount"), readiness.popularMoviesCount},
                  {QStringLiteral("pendingRails"), readiness.pendingRails.join(u',')}});
    co_return readiness;
}
