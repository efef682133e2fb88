/*
 * Keeps one profile's home up to date: it paints from a stored snapshot first, then replaces that
 * with what the live rails load. A change of a rail is collected by section and announced once
 * from the event loop; that announcement reads the card maps covering the section, refreshes the
 * inputs of the snapshot capture, emits `changed` and checks whether the first screen has settled.
 * The start-up readiness waits on that last signal and checks the state again each time it wakes.
 * Listeners may drop the object during a signal or while a coroutine waits, so the code tests a
 * shared alive flag before it goes on.
 */
#include "features/home/providers/home_data.h"

#include "core/providers/next_emission.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/domain/continue_watching/continue_watching_rail_artwork.h"
#include "features/home/domain/home_snapshot_cards.h"
#include "features/home/providers/home_data_reloads.h"

#include <QElapsedTimer>

namespace {

// The cover sets decide which maps a change reads again. A change of the favorites reads all four
// maps, one of the new releases only the series artwork, and one of the featured item only the two
// film maps. A section left out here would keep cards with artwork or titles from before its
// change.
constexpr HomeSectionSet kMovieArtworkCovers{HomeSection::featured, HomeSection::continueWatching, HomeSection::favorites,
                                            HomeSection::popularMovies, HomeSection::recentlyAddedMovies};
constexpr HomeSectionSet kSeriesArtworkCovers{HomeSection::continueWatching, HomeSection::favorites, HomeSection::popularSeries,
                                             HomeSection::recentlyAddedSeries, HomeSection::newReleases};
constexpr HomeSectionSet kMovieTitleCovers = kMovieArtworkCovers;
// The new releases have no title entry.
constexpr HomeSectionSet kSeriesTitleCovers{HomeSection::continueWatching, HomeSection::favorites, HomeSection::popularSeries,
                                           HomeSection::recentlyAddedSeries};

template <typename Item> bool isPending(const HomeRailView<Item> &view)
{
    return view.source == HomeRailSource::pending;
}

// The featured item, then the rails, in the order the readiness names them.
QStringList homeReadinessRailNames()
{
    // These strings must match the ones in `pendingRailNames` exactly: `readyRailNames` takes the
    // pending names out of this list by text, so a differing spelling would report a pending rail
    // as ready.
    return {QStringLiteral("featured"),
            wireName(HomeRailKey::popularMovies),
            wireName(HomeRailKey::popularSeries),
            wireName(HomeRailKey::recentlyAddedMovies),
            wireName(HomeRailKey::recentlyAddedSeries),
            wireName(HomeRailKey::continueWatching),
            wireName(HomeRailKey::myList),
            wireName(HomeRailKey::newReleases)};
}

} // namespace

// Only wires the loads up; nothing is read before `start`. The repository and the clock are held
// by reference and must outlive this object. The map names given here are the ones
// `pendingCardMaps` reports.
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
    , m_myList(std::move(loads.myList), clock)
    , m_newReleases(std::move(loads.newReleases), clock)
    , m_capture(snapshots, clock)
    , m_movieArtwork(QStringLiteral("movieArtwork"), kMovieArtworkCovers, std::move(loads.cardMaps.movieArtwork))
    , m_seriesArtwork(QStringLiteral("seriesArtwork"), kSeriesArtworkCovers, std::move(loads.cardMaps.seriesArtwork))
    , m_movieTitles(QStringLiteral("movieTitles"), kMovieTitleCovers, std::move(loads.cardMaps.movieTitles))
    , m_seriesTitles(QStringLiteral("seriesTitles"), kSeriesTitleCovers, std::move(loads.cardMaps.seriesTitles))
    , m_heroMetadata(std::move(loads.heroMetadata))
    , m_shownOfSnapshot(std::move(loads.shownOfSnapshot))
{
    // The callbacks pass on only which section changed. The items are fetched from the rail states
    // when the queued announcement runs, so it works with the values of that moment. My list's
    // section is `favorites`.
    m_popularMovies.onChanged([this] { railChanged({HomeSection::popularMovies}); });
    m_popularSeries.onChanged([this] { railChanged({HomeSection::popularSeries}); });
    m_recentlyAddedMovies.onChanged([this] { railChanged({HomeSection::recentlyAddedMovies}); });
    m_recentlyAddedSeries.onChanged([this] { railChanged({HomeSection::recentlyAddedSeries}); });
    m_continueWatching.onChanged([this] { railChanged({HomeSection::continueWatching}); });
    m_featured.onChanged([this] { railChanged({HomeSection::featured}); });
    m_myList.onChanged([this] { railChanged({HomeSection::favorites}); });
    m_newReleases.onChanged([this] { railChanged({HomeSection::newReleases}); });
}

// Waiting coroutines and the announcement hold their own reference to this flag, so they can still
// read it after the members are gone.
HomeData::~HomeData()
{
    *m_alive = false;
}

void HomeData::follow(std::unique_ptr<HomeDataReloads> reloads)
{
    m_reloads = std::move(reloads);
}

// `settleFirstScreen` looks for the warm-up at each settling, so one given late starts at the next
// settling. Once one has started, a replacement is not run.
void HomeData::warmArtworkWith(std::shared_ptr<HomeArtworkWarmup> warmup)
{
    m_warmup = std::move(warmup);
}

// The curtain does not wait for it: the pictures are a bonus of the first paint, not a condition.
QCoro::Task<> HomeData::warmArtwork()
{
    const std::shared_ptr<bool> alive = m_alive;
    // The warm-up may outlive this data.
    const std::shared_ptr<HomeArtworkWarmup> warmup = m_warmup;
    const qint64 profileId = m_profileId;
    // The selection is made once, from the sections as they stand now; rail changes during the two
    // waits below do not alter what is warmed.
    const HomeArtworkSelection selection = HomeArtworkWarmup::select(sections());
    // These defaults stand for a failure. If `enrich` throws, both stay as they are; if only
    // `cacheImages` throws, the enriched rows are kept and the artwork maps are still read again,
    // with 0 pictures reported.
    HomeArtworkEnriched enriched;
    int cached = 0;
    try {
        enriched = co_await warmup->enrich(profileId, selection);
        cached = co_await warmup->cacheImages(profileId, selection);
    } catch (...) {
        logHomeDebug(QStringLiteral("artwork_warmup_failed"), {{QStringLiteral("profileId"), profileId}});
    }
    if (!*alive)
        co_return;
    // Set after a failure too, so an empty optional means that the warm-up has not ended, while 0
    // means that it ended without a cached picture.
    m_artworkImagesCached = cached;
    m_artworkRowsEnriched = enriched;
    logHomeDebug(QStringLiteral("artwork_warmup_done"),
                 {{QStringLiteral("profileId"), m_profileId},
                  {QStringLiteral("movies"), int(selection.movieIds.size())},
                  {QStringLiteral("series"), int(selection.seriesIds.size())},
                  {QStringLiteral("moviesUpdated"), enriched.movies},
                  {QStringLiteral("seriesUpdated"), enriched.series},
                  {QStringLiteral("imagesCached"), cached}});
    // The cards read the rows the enrichment completed.
    // A reading that ends at once announces its map, and a listener may then drop this data.
    if (enriched != HomeArtworkEnriched{}) {
        // The rails themselves did not change here, so no section change would lead to these
        // readings. The title maps are not asked again.
        readMap(m_movieArtwork);
        if (!*alive)
            co_return;
        readMap(m_seriesArtwork);
        if (!*alive)
            co_return;
    }
    emit changed();
}

void HomeData::setWatchedIds(QSet<QString> movies, QSet<QString> series)
{
    // The same ids again cause no announcement, which spares the listeners and the capture a
    // needless round.
    if (movies == m_cards.watchedMovieIds && series == m_cards.watchedSeriesIds)
        return;
    m_cards.watchedMovieIds = std::move(movies);
    m_cards.watchedSeriesIds = std::move(series);
    // No map covers them: the cards and the capture follow at the next announcement.
    railChanged({});
}

// The rails' items come from their views, so the maps can be read for stored items before the live
// ones arrive. The featured item has no stored form here and stays empty until its load answers.
HomeSections HomeData::sections() const
{
    return {.featured = featured(),
            .continueWatching = continueWatching().items,
            .favorites = myList().items,
            .popularMovies = popularMovies().items,
            .recentlyAddedMovies = recentlyAddedMovies().items,
            .popularSeries = popularSeries().items,
            .recentlyAddedSeries = recentlyAddedSeries().items,
            .newReleases = newReleases().items};
}

void HomeData::start()
{
    // The returned task is dropped on purpose of running on its own: a QCoro task starts at once
    // and continues without its handle.
    readSnapshotThenLoad();
}

// The order matters: the stored home is read and judged, its maps are handed to the holders, and
// only then are the live rails asked for.
QCoro::Task<> HomeData::readSnapshotThenLoad()
{
    const std::shared_ptr<bool> alive = m_alive;
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 profileId = m_profileId;
    std::optional<HomeSnapshot> snapshot = co_await m_snapshots.read(profileId);
    logHomeDebug(QStringLiteral("snapshot_read"), {{QStringLiteral("profileId"), profileId},
                                                   {QStringLiteral("hit"), snapshot.has_value()},
                                                   {QStringLiteral("elapsedMs"), elapsed.elapsed()}});
    if (!*alive)
        co_return;
    // The home as stored is kept apart from what may be shown of it, because each later change of
    // the filters judges it afresh. Judging an already reduced copy could not bring back what an
    // earlier filter took out.
    m_storedSnapshot = snapshot;
    const quint64 judgement = ++m_snapshotJudgement;
    std::optional<HomeSnapshot> shown = co_await shownOfStored(std::move(snapshot));
    if (!*alive)
        co_return;
    // Only the newest judgement may set what is shown. The steps after this one run either way,
    // since the store has been read.
    if (judgement == m_snapshotJudgement)
        m_snapshot = std::move(shown);
    // Set on a miss as well; otherwise a cold start would never count as ready.
    m_snapshotRead = true;
    if (m_storedSnapshot) {
        // The maps come from the home as stored, so they are filled even when the judgement left
        // nothing to show. A holder that has already finished a live reading ignores its stored
        // map.
        HomeCardContext stored = homeCardContextFromSnapshot(*m_storedSnapshot);
        m_movieArtwork.takeFromSnapshot(std::move(stored.movieArtwork));
        m_seriesArtwork.takeFromSnapshot(std::move(stored.seriesArtwork));
        m_movieTitles.takeFromSnapshot(std::move(stored.movieTitles));
        m_seriesTitles.takeFromSnapshot(std::move(stored.seriesTitles));
        // `m_cards` holds copies of the maps, so without this the cards would stay without stored
        // artwork and titles although the holders already count as settled.
        composeCards();
    }
    // This only queues the announcement, so the loads below are asked for before it runs.
    railChanged(HomeSectionSet::all());
    reloadRails();
}

// Has three outcomes: no stored home gives none, a stored home without a judge comes back
// unchanged, and a judge that throws gives none, so a home that could not be judged is not shown.
QCoro::Task<std::optional<HomeSnapshot>> HomeData::shownOfStored(std::optional<HomeSnapshot> stored)
{
    if (!stored || !m_shownOfSnapshot)
        co_return stored;
    const std::function<QCoro::Task<HomeSnapshot>(HomeSnapshot)> judge = m_shownOfSnapshot;
    try {
        co_return co_await judge(std::move(*stored));
    } catch (...) {
        logHomeDebug(QStringLiteral("snapshot_not_judged"), {{QStringLiteral("profileId"), m_profileId}});
    }
    co_return std::nullopt;
}

void HomeData::filtersChanged(bool everyRail)
{
    // The task runs at once up to its first wait, so the stored home is already hidden when the
    // loads below are asked for.
    if (m_snapshotRead)
        showStoredAgain();
    // Without `everyRail`, continue watching, My list and the new releases are not loaded again.
    if (everyRail)
        reloadRails();
    else
        reloadFilteredRails();
}

QCoro::Task<> HomeData::showStoredAgain()
{
    const std::shared_ptr<bool> alive = m_alive;
    // Numbers the judgements so that a late answer cannot overwrite a newer one. If two filter
    // changes take numbers 2 and 3, the answer to 2 finds 3 here and is dropped, whichever of them
    // ends first.
    const quint64 judgement = ++m_snapshotJudgement;
    // Cleared before the wait, so that items the new filters may hide do not stay on screen
    // meanwhile. Rails without a live answer lose their stored items until the judgement ends.
    m_snapshot.reset();
    railChanged(HomeSectionSet::all());
    // Passed as a copy; `m_storedSnapshot` stays whole for the next judgement.
    std::optional<HomeSnapshot> shown = co_await shownOfStored(m_storedSnapshot);
    if (!*alive || judgement != m_snapshotJudgement)
        co_return;
    m_snapshot = std::move(shown);
    railChanged(HomeSectionSet::all());
}

void HomeData::reloadRails()
{
    m_popularMovies.reload();
    m_popularSeries.reload();
    m_recentlyAddedMovies.reload();
    m_recentlyAddedSeries.reload();
    m_continueWatching.reload();
    m_featured.reload();
    m_myList.reload();
    m_newReleases.reload();
}

void HomeData::reloadFilteredRails()
{
    reloadCatalogueRails();
    reloadFeatured();
}

void HomeData::reloadCatalogueRails()
{
    m_popularMovies.reload();
    m_popularSeries.reload();
    m_recentlyAddedMovies.reload();
    m_recentlyAddedSeries.reload();
}

void HomeData::reloadFeatured()
{
    m_featured.reload();
}

// The featured item has no case here; `reloadFeatured` loads it again.
void HomeData::reloadRail(HomeRailKey key)
{
    switch (key) {
    case HomeRailKey::newReleases:
        return m_newReleases.reload();
    case HomeRailKey::continueWatching:
        return m_continueWatching.reload();
    case HomeRailKey::myList:
        return m_myList.reload();
    case HomeRailKey::popularMovies:
        return m_popularMovies.reload();
    case HomeRailKey::popularSeries:
        return m_popularSeries.reload();
    case HomeRailKey::recentlyAddedMovies:
        return m_recentlyAddedMovies.reload();
    case HomeRailKey::recentlyAddedSeries:
        return m_recentlyAddedSeries.reload();
    }
}

std::optional<HomeRailSnapshot> HomeData::storedRail(HomeRailKey key) const
{
    // Reads the judged home and not the stored one, so what the filters took out cannot come back
    // through a rail's view.
    return m_snapshot ? m_snapshot->railFor(key) : std::nullopt;
}

// Like the other rail views below, this is worked out anew at each call from the stored rail, the
// function that turns stored cards back into items, and the live value. Its `source` tells which
// of them it shows, or that it is still pending.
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

HomeRailView<Channel> HomeData::myList() const
{
    return resolveHomeRailView<Channel>(storedRail(HomeRailKey::myList), restoreHomeChannels, m_myList.value());
}

HomeRailView<SeriesData> HomeData::newReleases() const
{
    return resolveHomeRailView<SeriesData>(storedRail(HomeRailKey::newReleases), restoreHomeSeries, m_newReleases.value());
}

std::optional<Channel> HomeData::featured() const
{
    // An unanswered load and an empty answer both give none; `pendingRailNames` tells them apart
    // through `isFirstLoad`.
    const std::optional<QList<Channel>> &found = m_featured.value().data;
    return found && !found->isEmpty() ? std::optional(found->front()) : std::nullopt;
}

QStringList HomeData::pendingRailNames() const
{
    QStringList names;
    // On a warm start the stored spotlight stands for the featured item until it is found.
    if (m_featured.value().isFirstLoad() && !(m_snapshot && m_snapshot->spotlight))
        names.append(QStringLiteral("featured"));
    // The rails are judged by their views and not by their loads, so a stored rail that stands in
    // for the live one does not hold back the first screen.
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
    if (isPending(myList()))
        names.append(wireName(HomeRailKey::myList));
    if (isPending(newReleases()))
        names.append(wireName(HomeRailKey::newReleases));
    return names;
}

bool HomeData::isRailLoading(HomeRailKey key) const
{
    // This looks at the live load alone: a rail that already shows items, stored or live, still
    // counts as loading while it is loaded again.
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
        return m_newReleases.value().loading;
    case HomeRailKey::myList:
        return m_myList.value().loading;
    }
    return false;
}

bool HomeData::firstScreenReady() const
{
    // Before the store has been read, a warm start cannot be told from a cold one, so nothing
    // counts as ready yet.
    return m_snapshotRead && pendingRailNames().isEmpty();
}

// The live maps' reading queues behind the live rails' loads, which a warm start does not wait for: there
// the snapshot's maps serve.
bool HomeData::cardMapsReady() const
{
    return m_movieArtwork.isSettled() && m_seriesArtwork.isSettled() && m_movieTitles.isSettled() && m_seriesTitles.isSettled();
}

bool HomeData::isMappingCards() const
{
    // Not the opposite of `cardMapsReady`: a map taken from the snapshot whose first live reading
    // runs (generation 1, read 0) counts as reading here and as settled there.
    return m_movieArtwork.isReading() || m_seriesArtwork.isReading() || m_movieTitles.isReading() || m_seriesTitles.isReading();
}

QStringList HomeData::pendingCardMaps() const
{
    QStringList names;
    if (!m_movieTitles.isSettled())
        names.append(m_movieTitles.name());
    if (!m_seriesTitles.isSettled())
        names.append(m_seriesTitles.name());
    if (!m_movieArtwork.isSettled())
        names.append(m_movieArtwork.name());
    if (!m_seriesArtwork.isSettled())
        names.append(m_seriesArtwork.name());
    return names;
}

// Announced from the event loop, once per turn: a listener may then drop this object, which it could
// not do from inside the rail's own load.
void HomeData::railChanged(HomeSectionSet changedSections)
{
    // Sections add up until the queued announcement runs. Two rails that answer in the same turn
    // lead to one announcement that covers both.
    m_changedSections.add(changedSections);
    if (m_announcementQueued)
        return;
    m_announcementQueued = true;
    // With `this` as context, Qt discards the call if the object is destroyed before it runs. The
    // captured flag covers the other case, a listener that drops the object while the call is
    // running.
    QMetaObject::invokeMethod(
        this,
        [this, alive = m_alive] {
            // The flag and the set are cleared before any work, so a change that happens during
            // this run queues an announcement of its own and is not lost.
            m_announcementQueued = false;
            const HomeSectionSet sectionsChanged = std::exchange(m_changedSections, HomeSectionSet{});
            // A listener of `changed` may drop this object: maps read at once announce their cards too.
            mapCards(sectionsChanged);
            if (!*alive)
                return;
            // Done before `changed`, since a listener may drop this object there.
            m_capture.setInputs(captureInputs());
            emit changed();
            if (*alive)
                settleFirstScreen();
        },
        Qt::QueuedConnection);
}

// Runs after each announcement and after the last of the running map readings, so the signal may
// be emitted many times. It does not wait for the card maps, which is why `readiness` checks them
// itself.
void HomeData::settleFirstScreen()
{
    if (!firstScreenReady())
        return;
    if (m_warmup && !m_warmupStarted) {
        // Set before the call, because the warm-up runs at once up to its first wait; later
        // settlings then do not start it again.
        m_warmupStarted = true;
        warmArtwork();
    }
    emit firstScreenSettled();
}

void HomeData::mapCards(HomeSectionSet changed)
{
    // A reading that ends at once comes back through `cardMapRead`, which emits `changed`, so the
    // flag is tested before the next map is touched. Maps without a load never cover a change and
    // are skipped.
    const std::shared_ptr<bool> alive = m_alive;
    if (m_movieArtwork.covers(changed))
        readMap(m_movieArtwork);
    if (*alive && m_seriesArtwork.covers(changed))
        readMap(m_seriesArtwork);
    if (*alive && m_movieTitles.covers(changed))
        readMap(m_movieTitles);
    if (*alive && m_seriesTitles.covers(changed))
        readMap(m_seriesTitles);
}

template <typename Map> void HomeData::readMap(HomeCardMapHolder<Map> &map)
{
    // The callback needs no flag of its own: the holder is a member of this object and does not
    // call back once it is gone.
    std::function<void(bool)> onRead = [this](bool replaced) { cardMapRead(replaced); };
    map.read(sections(), std::move(onRead));
}

void HomeData::cardMapRead(bool replaced)
{
    const std::shared_ptr<bool> alive = m_alive;
    // A failed reading leaves the old map in place, so there is nothing new to compose or
    // announce, but it still counts for the settling below.
    if (replaced) {
        composeCards();
        m_capture.setInputs(captureInputs());
        emit changed();
    }
    // The announcement that started the readings has usually signalled already, while the maps
    // were still out. This second signal, after the last reading, lets `readiness` see them as
    // settled; without it, it could wait until its time limit.
    if (*alive && !isMappingCards())
        settleFirstScreen();
}

// Copies the holders' maps into the context that the cards and the capture read. It must run after
// a map is replaced; the watched ids are left as they are.
void HomeData::composeCards()
{
    m_cards.movieArtwork = m_movieArtwork.value();
    m_cards.seriesArtwork = m_seriesArtwork.value();
    m_cards.movieTitles = m_movieTitles.value();
    m_cards.seriesTitles = m_seriesTitles.value();
    m_cards.movieArtworkFromSnapshot = m_movieArtwork.isFromSnapshot();
    m_cards.seriesArtworkFromSnapshot = m_seriesArtwork.isFromSnapshot();
}

// Uses the rails' live values and not their views, so stored items are not captured again as if
// they were fresh. The card functions refer to `m_cards` and to the local `withHistory`, so they
// must not be kept beyond this call.
HomeSnapshotCaptureInputs HomeData::captureInputs() const
{
    const HomeCardContext &context = m_cards;
    const std::function<HomeRailItemSnapshot(const Channel &)> channelCard = [&context](const Channel &c) { return channelItem(c, context); };
    const std::function<HomeRailItemSnapshot(const SeriesData &)> seriesCard = [&context](const SeriesData &s) { return seriesItem(s, context); };
    // A separate copy of the context for the continue-watching cards, extended with artwork for
    // that rail's items; the other cards use the plain one. A rail without an answer counts as an
    // empty list.
    const HomeCardContext withHistory = withContinueWatchingRailArtwork(context, m_continueWatching.value().data.value_or(QList<HistoryItem>{}));
    const std::function<HomeRailItemSnapshot(const HistoryItem &)> historyCard = [&withHistory](const HistoryItem &h) { return historyItemCard(h, withHistory); };
    const std::function<HomeRailItemSnapshot(const Channel &)> favoriteCard = [&context](const Channel &c) { return favoriteItem(c, context); };
    HomeSnapshotCaptureInputs inputs;
    inputs.profileId = m_profileId;
    // Only the popular and recently added rails count as required; a first load of continue
    // watching, My list or the new releases does not set this.
    inputs.requiredRailLoading = m_popularMovies.value().isFirstLoad() || m_popularSeries.value().isFirstLoad()
                              || m_recentlyAddedMovies.value().isFirstLoad() || m_recentlyAddedSeries.value().isFirstLoad();
    inputs.outcomes = {homeSectionOutcomeFrom(HomeRailKey::popularMovies, m_popularMovies.value(), channelCard),
                       homeSectionOutcomeFrom(HomeRailKey::popularSeries, m_popularSeries.value(), seriesCard),
                       homeSectionOutcomeFrom(HomeRailKey::recentlyAddedMovies, m_recentlyAddedMovies.value(), channelCard),
                       homeSectionOutcomeFrom(HomeRailKey::recentlyAddedSeries, m_recentlyAddedSeries.value(), seriesCard),
                       homeSectionOutcomeFrom(HomeRailKey::continueWatching, m_continueWatching.value(), historyCard),
                       homeSectionOutcomeFrom(HomeRailKey::myList, m_myList.value(), favoriteCard),
                       homeSectionOutcomeFrom(HomeRailKey::newReleases, m_newReleases.value(), seriesCard)};
    // Built from the live popular films, with an empty list as long as they have not answered; the
    // featured rail is not read here.
    inputs.spotlight = buildHomeSpotlightSnapshot(context, m_popularMovies.value().data.value_or(QList<Channel>{}));
    return inputs;
}

QStringList HomeData::readyRailNames() const
{
    const QStringList pending = pendingRailNames();
    QStringList ready;
    for (const QString &name : homeReadinessRailNames())
        if (!pending.contains(name))
            ready.append(name);
    return ready;
}

QCoro::Task<HomeStartupReadiness> HomeData::readiness(std::chrono::milliseconds limit)
{
    // The flag and the profile id are copied before the first wait, so that the ending for a
    // dropped object can run without touching its members.
    const std::shared_ptr<bool> alive = m_alive;
    const qint64 profileId = m_profileId;
    const QDateTime started = m_clock.now();
    PerfSpan trace = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("HOME_READY"), {{QStringLiteral("profileId"), profileId}});
    logHomeDebug(QStringLiteral("startup_readiness_start"), {{QStringLiteral("profileId"), profileId}});
    // Only the stage is known once this data is gone; its clock may be gone with it.
    const auto disposed = [&trace, profileId](const QString &stage) {
        trace.end({{QStringLiteral("reason"), QStringLiteral("disposed")}, {QStringLiteral("stage"), stage}});
        logHomeDebug(QStringLiteral("startup_readiness_disposed"), {{QStringLiteral("profileId"), profileId}, {QStringLiteral("stage"), stage}});
        return HomeStartupReadiness{};
    };
    bool timedOut = false;
    // When all is in already, the wait is skipped, no timer is started and `timedOut` stays false.
    if (!firstScreenReady() || !cardMapsReady()) {
        // The loop below wakes only on the signal, so the timer sets the flag first and then emits
        // it. The timer belongs to this block and is destroyed before the flag it writes to.
        const std::unique_ptr<ClockTimer> deadline = m_clock.startTimer(limit, [this, alive, &timedOut] {
            timedOut = true;
            if (*alive)
                emit firstScreenSettled();
        });
        // The settling is announced again at later changes, and may come twice before this resumes; the
        // wait also ends when this data is dropped, as when the home is rebuilt for another profile.
        do
            co_await nextEmission(this, &HomeData::firstScreenSettled);
        while (*alive && !timedOut && !(firstScreenReady() && cardMapsReady()));
    }
    if (!*alive)
        co_return disposed(QStringLiteral("after_primary_sections"));
    HomeStartupReadiness readiness;
    // Taken before the look-up of the featured item's metadata, so that look-up's time is not part
    // of `waitedMs`.
    readiness.waitedMs = started.msecsTo(m_clock.now());
    readiness.timedOut = timedOut;
    if (std::optional<Channel> item = featured()) {
        // The id is read before the item is moved into the look-up below.
        readiness.featuredId = item->id;
        // The copy keeps the function alive while its coroutine runs, even if this object is
        // dropped meanwhile.
        if (const auto heroMetadata = m_heroMetadata) {
            const bool found = co_await heroMetadata(std::move(*item));
            if (!*alive)
                co_return disposed(QStringLiteral("after_hero_metadata"));
            readiness.hasHeroMetadata = found;
        }
    }
    // The counts are taken after the look-up, from the views, so they include stored items and may
    // reflect a later state than `waitedMs`.
    readiness.continueWatchingCount = static_cast<int>(continueWatching().items.size());
    readiness.favoritesCount = static_cast<int>(myList().items.size());
    readiness.newReleasesCount = static_cast<int>(newReleases().items.size());
    readiness.popularMoviesCount = static_cast<int>(popularMovies().items.size());
    readiness.popularSeriesCount = static_cast<int>(popularSeries().items.size());
    readiness.recentMoviesCount = static_cast<int>(recentlyAddedMovies().items.size());
    readiness.recentSeriesCount = static_cast<int>(recentlyAddedSeries().items.size());
    readiness.movieTitleCount = static_cast<int>(m_cards.movieTitles.size());
    readiness.seriesTitleCount = static_cast<int>(m_cards.seriesTitles.size());
    readiness.movieArtworkCount = static_cast<int>(m_cards.movieArtwork.size());
    readiness.seriesArtworkCount = static_cast<int>(m_cards.seriesArtwork.size());
    // Selected only to count what a warm-up would cover now; nothing is warmed here.
    const HomeArtworkSelection selection = HomeArtworkWarmup::select(sections());
    readiness.artworkMovies = static_cast<int>(selection.movieIds.size());
    readiness.artworkSeries = static_cast<int>(selection.seriesIds.size());
    // Judged by the popular films alone; other rails may already show live items, or still show
    // stored ones.
    readiness.fromSnapshot = popularMovies().source == HomeRailSource::snapshot;
    readiness.readyRails = readyRailNames();
    // After a time-out this names what the screen was still missing.
    readiness.pendingRails = pendingRailNames();
    trace.end(readiness.traceMeta());
    logHomeDebug(QStringLiteral("startup_readiness_done"),
                 {{QStringLiteral("profileId"), profileId},
                  {QStringLiteral("featuredId"), readiness.featuredId ? QVariant(*readiness.featuredId) : QVariant()},
                  {QStringLiteral("continueWatchingCount"), readiness.continueWatchingCount},
                  {QStringLiteral("favoritesCount"), readiness.favoritesCount},
                  {QStringLiteral("recentMoviesCount"), readiness.recentMoviesCount},
                  {QStringLiteral("recentSeriesCount"), readiness.recentSeriesCount},
                  {QStringLiteral("popularMoviesCount"), readiness.popularMoviesCount},
                  {QStringLiteral("popularSeriesCount"), readiness.popularSeriesCount},
                  {QStringLiteral("newReleasesCount"), readiness.newReleasesCount},
                  {QStringLiteral("movieTitleCount"), readiness.movieTitleCount},
                  {QStringLiteral("seriesTitleCount"), readiness.seriesTitleCount},
                  {QStringLiteral("pendingRails"), readiness.pendingRails.join(u',')},
                  {QStringLiteral("elapsedMs"), readiness.waitedMs}});
    co_return readiness;
}
