#pragma once

// The home's data for one profile: the live rails, the stored snapshot they fall back on, and the
// start-up readiness that tells the splash when the first screen can paint. A warm start paints from
// the snapshot at once; a rail that never answers holds the curtain only up to the time limit.
#include "features/home/data/continue_watching/continue_watching_loader.h"
#include "features/home/data/home_artwork_warmup.h"
#include "features/home/data/home_card_maps.h"
#include "features/home/data/home_local_rails.h"
#include "features/home/domain/home_rail_view.h"
#include "features/home/domain/home_snapshot_cards.h"
#include "features/home/domain/home_startup_readiness.h"
#include "features/home/providers/home_card_map_holder.h"
#include "features/home/providers/home_rail_state.h"
#include "features/home/providers/home_snapshot_capture.h"

#include <QObject>

class FavoritesRepository;
class HomeCatalogRails;
class HomeDataReloads;
class HomeSnapshotRepository;
class NewEpisodesDetector;

// A rail's load for a source that is not there.
template <typename Item> typename HomeRailState<Item>::Load homeRailWithoutItems()
{
    return []() -> QCoro::Task<QList<Item>> { co_return QList<Item>{}; };
}

class HomeData : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kReadinessTimeLimit{10000};

    // How each rail loads its items.
    struct Loads {
        HomeRailState<Channel>::Load popularMovies;
        HomeRailState<SeriesData>::Load popularSeries;
        HomeRailState<Channel>::Load recentlyAddedMovies;
        HomeRailState<SeriesData>::Load recentlyAddedSeries;
        HomeRailState<HistoryItem>::Load continueWatching;
        // At most one item.
        HomeRailState<Channel>::Load featured;
        HomeRailState<Channel>::Load myList = homeRailWithoutItems<Channel>();
        HomeRailState<SeriesData>::Load newReleases = homeRailWithoutItems<SeriesData>();
        // The cards' artwork and titles for what the sections hold; a map without a load stays empty and
        // is not waited for.
        struct CardMaps {
            HomeCardMapHolder<HomeArtworkMap>::Load movieArtwork;
            HomeCardMapHolder<HomeArtworkMap>::Load seriesArtwork;
            HomeCardMapHolder<HomeTitleMap>::Load movieTitles;
            HomeCardMapHolder<HomeTitleMap>::Load seriesTitles;
        } cardMaps = {};
        // Whether the featured item's TMDB record is found; none leaves the readiness without it.
        std::function<QCoro::Task<bool>(Channel)> heroMetadata = {};
        // What of the stored home may be shown now; none shows it as it was stored.
        std::function<QCoro::Task<HomeSnapshot>(HomeSnapshot)> shownOfSnapshot = {};
    };
    struct LocalTables {
        AppDatabase &db;
        HistoryRepository &history;
        EpisodeWatchRepository &episodes;
        // None leaves My list, or the series with new episodes, empty.
        FavoritesRepository *favorites = nullptr;
        NewEpisodesDetector *newEpisodes = nullptr;
        // None orders the popular rails by rating.
        TmdbPopularity *popularity = nullptr;
        // Asked first by the popular and recently added rails and the featured item; none leaves them to
        // the local tables.
        std::shared_ptr<HomeCatalogRails> catalogue = nullptr;
        HomeCardMaps::RuntimeStats tmdbRuntimeStats = {};
        // The profile's series with news as another holder lists them; when given, the detector is not
        // asked.
        std::function<QCoro::Task<std::vector<SeriesData>>(qint64 profileId)> newContent = {};
    };
    struct Filters {
        // The hidden categories and, while sensitive content is locked, the sensitive ones.
        QSet<QString> hiddenMovieGroups;
        QSet<QString> hiddenSeriesGroups;
        // Titles of sensitive categories leave the rails, whether their categories are listed yet or not.
        bool sensitiveLocked = false;
        // The backend profile whose published catalogue the rails may read; none when it may not be read.
        std::optional<QString> catalogueProfileId = std::nullopt;
    };

    HomeData(Loads loads, HomeSnapshotRepository &snapshots, Clock &clock, qint64 profileId, QObject *parent = nullptr);
    ~HomeData() override;

    // The rails of the server catalogue when it may be read, else of the profile's own tables. The
    // filters are read at every load, so that a change of the hidden categories shows at the next reload.
    static Loads localLoadsWithSharedFilters(LocalTables tables, qint64 profileId, std::shared_ptr<const Filters> filters);
    static Loads localLoads(LocalTables tables, qint64 profileId, Filters filters);

    // Reads the stored snapshot, then loads every rail.
    void start();
    void reloadRails();
    // One rail again, as after a change of what it lists; `myList` and `newReleases` included.
    void reloadRail(HomeRailKey key);
    // The rails that hidden categories filter, and the featured item.
    void reloadFilteredRails();
    // After a change of the filters the loads read: the stored home is judged again (and not shown
    // meanwhile), then the filtered rails load again, or every rail after a change of the lock.
    void filtersChanged(bool everyRail);
    // The popular and recently added rails.
    void reloadCatalogueRails();
    void reloadFeatured();
    // Reloads that follow the outside changes, kept for as long as this data lives.
    void follow(std::unique_ptr<HomeDataReloads> reloads);
    // Warms the first screen's artwork once its rails have settled; without it, nothing is warmed.
    void warmArtworkWith(std::shared_ptr<HomeArtworkWarmup> warmup);
    // The keys of the profile's watched films and series, which mark the cards as watched.
    void setWatchedIds(QSet<QString> movies, QSet<QString> series);
    // The pictures cached by the warm-up, once it has run.
    std::optional<int> artworkImagesCached() const { return m_artworkImagesCached; }
    // The rows the warm-up completed from the server catalogue.
    HomeArtworkEnriched artworkRowsEnriched() const { return m_artworkRowsEnriched; }

    HomeRailView<Channel> popularMovies() const;
    HomeRailView<SeriesData> popularSeries() const;
    HomeRailView<Channel> recentlyAddedMovies() const;
    HomeRailView<SeriesData> recentlyAddedSeries() const;
    HomeRailView<HistoryItem> continueWatching() const;
    HomeRailView<Channel> myList() const;
    HomeRailView<SeriesData> newReleases() const;
    // The featured movie or series, once found; none while it loads or when there is none.
    std::optional<Channel> featured() const;
    // The four maps of the cards, each read again whenever a section it covers changes.
    const HomeCardContext &cards() const { return m_cards; }
    // The names of the maps not read yet ("movieTitles", "seriesTitles", "movieArtwork", "seriesArtwork").
    QStringList pendingCardMaps() const;
    const std::optional<HomeSnapshot> &snapshot() const { return m_snapshot; }
    // Stores the rails' live items as the next start's snapshot, once they are still for 2 s.
    const HomeSnapshotCapture &capture() const { return m_capture; }

    // A load of the rail runs (its first one, a retry or a reload).
    bool isRailLoading(HomeRailKey key) const;
    bool isFeaturedLoading() const { return m_featured.value().loading; }
    // The cards' maps are read again after a change of the rails.
    bool isMappingCards() const;
    // True once no rail's view is pending.
    bool firstScreenReady() const;
    // Completes when the first screen is ready and its cards' maps are in (a warm start takes them from
    // the snapshot), or when the time limit passed.
    QCoro::Task<HomeStartupReadiness> readiness(std::chrono::milliseconds limit = kReadinessTimeLimit);

signals:
    void changed();
    void firstScreenSettled();

private:
    QCoro::Task<> readSnapshotThenLoad();
    // The stored home as it may be shown now; none when it cannot be judged.
    QCoro::Task<std::optional<HomeSnapshot>> shownOfStored(std::optional<HomeSnapshot> stored);
    QCoro::Task<> showStoredAgain();
    void railChanged(HomeSectionSet changedSections);
    std::optional<HomeRailSnapshot> storedRail(HomeRailKey key) const;
    QStringList pendingRailNames() const;
    QStringList readyRailNames() const;
    HomeSections sections() const;
    bool cardMapsReady() const;
    HomeSnapshotCaptureInputs captureInputs() const;
    QCoro::Task<> warmArtwork();
    // Reads again the maps that cover a changed section.
    void mapCards(HomeSectionSet changed);
    template <typename Map> void readMap(HomeCardMapHolder<Map> &map);
    void cardMapRead(bool replaced);
    void composeCards();
    // Starts the warm-up and tells the waiting readiness, once nothing of the first screen is pending.
    void settleFirstScreen();

    HomeSnapshotRepository &m_snapshots;
    Clock &m_clock;
    qint64 m_profileId;
    HomeRailState<Channel> m_popularMovies;
    HomeRailState<SeriesData> m_popularSeries;
    HomeRailState<Channel> m_recentlyAddedMovies;
    HomeRailState<SeriesData> m_recentlyAddedSeries;
    HomeRailState<HistoryItem> m_continueWatching;
    HomeRailState<Channel> m_featured;
    HomeRailState<Channel> m_myList;
    HomeRailState<SeriesData> m_newReleases;
    HomeSnapshotCapture m_capture;
    HomeCardMapHolder<HomeArtworkMap> m_movieArtwork;
    HomeCardMapHolder<HomeArtworkMap> m_seriesArtwork;
    HomeCardMapHolder<HomeTitleMap> m_movieTitles;
    HomeCardMapHolder<HomeTitleMap> m_seriesTitles;
    // The sections changed since the maps were last asked for.
    HomeSectionSet m_changedSections;
    std::function<QCoro::Task<bool>(Channel)> m_heroMetadata;
    // The four maps and the watched marks together, as the cards read them.
    HomeCardContext m_cards;
    std::function<QCoro::Task<HomeSnapshot>(HomeSnapshot)> m_shownOfSnapshot;
    // As read from the store, and what of it shows now.
    std::optional<HomeSnapshot> m_storedSnapshot;
    std::optional<HomeSnapshot> m_snapshot;
    quint64 m_snapshotJudgement = 0;
    bool m_snapshotRead = false;
    bool m_announcementQueued = false;
    std::unique_ptr<HomeDataReloads> m_reloads;
    std::shared_ptr<HomeArtworkWarmup> m_warmup;
    bool m_warmupStarted = false;
    std::optional<int> m_artworkImagesCached;
    HomeArtworkEnriched m_artworkRowsEnriched;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
