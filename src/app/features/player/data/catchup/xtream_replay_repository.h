#pragma once

// Everything the program asks an Xtream portal about catch-up television apart from the guide: which
// live channels it really archives and for how long (applied to channel lists), one channel's catch-up
// listing with decoded titles and corrected times, the portal's time zone, and the matching of a guide
// programme against the listing before a replay starts. All caches live in memory; each entry records
// the source it was read from and is used only while that source's address, account and User-Agent are
// unchanged.
#include "core/concurrency/shared_task.h"
#include "core/models/channel.h"
#include "core/models/playlist.h"
#include "core/models/program.h"
#include "core/network/http_request.h"
#include "core/providers/bounded_insertion_map.h"
#include "core/utils/clock.h"
#include "features/player/data/catchup/xtream_replay_listing.h"

#include <QJsonValue>
#include <QObject>

#include <functional>
#include <tuple>

class HttpClient;
class PreferencesStore;

class XtreamReplayRepository : public QObject {
    Q_OBJECT
    // Grows by one whenever a background refresh changed a source's archive capabilities.
    Q_PROPERTY(int capabilitiesRevision READ capabilitiesRevision NOTIFY capabilitiesRevisionChanged)

public:
    using PlaylistLookup = std::function<QCoro::Task<std::optional<Playlist>>(qint64 playlistId)>;
    // The channel's effective guide offset in minutes for the profile.
    using OffsetLookup = std::function<QCoro::Task<int>(qint64 channelId, qint64 profileId)>;

    static constexpr std::chrono::seconds kCapabilityRefreshAge{1800};
    static constexpr std::chrono::seconds kFailureBackoff{120};
    static constexpr std::chrono::seconds kListingFreshness{120};
    static constexpr std::chrono::seconds kZoneFreshness{21600};
    static constexpr std::chrono::seconds kDefaultRequestTimeout{10};
    static constexpr std::chrono::seconds kZoneRequestTimeout{4};
    static constexpr std::chrono::seconds kLiveStreamsTimeout{60};
    static constexpr qsizetype kWorkerDecodeThreshold = 65536;

    // `sourceClient` is the client of every request to a user's provider.
    XtreamReplayRepository(HttpClient &sourceClient, PlaylistLookup playlistById, OffsetLookup offsetForChannel,
                           const PreferencesStore *preferences, Clock &clock = Clock::system());
    ~XtreamReplayRepository() override;

    // The channels with their catch-up fields replaced by what their source's cached capabilities say;
    // never waits for the network (missing or old capabilities are refreshed in the background).
    QCoro::Task<QList<Channel>> annotateChannelsFromCache(QList<Channel> channels, qint64 profileId);
    // The replayable programmes of a live channel of an Xtream source, newest start first; empty when the
    // channel or its source does not qualify. Fails with the listing request's failure.
    QCoro::Task<QList<Program>> load(Channel channel, qint64 profileId);
    // The guide programme with the listing's archive flag and time zone; none when the listing has no
    // programme with the same start and end.
    QCoro::Task<std::optional<Program>> resolve(Channel channel, Program programme, qint64 profileId);
    QCoro::Task<Channel> preparePlayback(Channel replay);
    // The IANA zone the channel's portal reports; on a failed request the last zone remembered for the
    // same source, whatever its age, else none. Never fails.
    QCoro::Task<std::optional<QString>> providerTimeZone(Channel channel, qint64 profileId);

    static QList<Program> parsePrograms(const QJsonArray &entries, const Channel &channel, int offsetMinutes,
                                        const std::optional<QString> &zone, const Clock &clock = Clock::system());

    int capabilitiesRevision() const { return m_capabilitiesRevision; }

signals:
    void capabilitiesRevisionChanged();

private:
    using SourceKey = std::pair<qint64, qint64>;
    using ListingKey = std::tuple<qint64, qint64, qint64, qint64, int>;

    struct Capabilities {
        QDateTime at;
        Playlist source;
        XtreamStreamCapabilities streams;
    };
    struct CachedListing {
        QDateTime at;
        QList<Program> programmes;
        Playlist source;
    };
    struct ListingLoad {
        SharedTask<QList<Program>> task;
        Playlist source;
    };
    struct RememberedZone {
        QDateTime at;
        Playlist source;
        std::optional<QString> zone;
    };

    static bool sameSource(const Playlist &a, const Playlist &b);
    QCoro::Task<std::optional<Playlist>> xtreamSource(qint64 playlistId, qint64 profileId);
    // Fails with FormatException "Invalid provider authority" for an unusable source address.
    QCoro::Task<QJsonValue> providerRequest(Playlist source, QueryParameters parameters,
                                            std::chrono::milliseconds timeout);
    QCoro::Task<Capabilities> loadCapabilities(Playlist source);
    QCoro::Task<std::optional<Capabilities>> ensureCapabilities(SourceKey key, Playlist source);
    void refreshCapabilitiesInBackground(const SourceKey &key, const Playlist &source);
    static void applyCapabilities(QList<Channel> &channels, qint64 playlistId, const Capabilities &capabilities);
    QCoro::Task<QList<Program>> loadListing(Channel channel, Playlist source, int offsetMinutes);
    QCoro::Task<std::optional<QString>> requestZone(Playlist source);
    void rememberZone(const SourceKey &key, const Playlist &source, const std::optional<QString> &zone);
    bool olderThan(const QDateTime &at, std::chrono::seconds age) const;

    HttpClient &m_client;
    PlaylistLookup m_playlistById;
    OffsetLookup m_offsetForChannel;
    const PreferencesStore *m_preferences;
    Clock &m_clock;

    BoundedInsertionMap<SourceKey, Capabilities> m_capabilities{8};
    RunningByKey<SourceKey, Capabilities> m_capabilityLoads;
    BoundedInsertionMap<SourceKey, QDateTime> m_capabilityFailures{8};
    BoundedInsertionMap<ListingKey, CachedListing> m_listings{32};
    std::map<ListingKey, ListingLoad> m_listingLoads;
    BoundedInsertionMap<SourceKey, RememberedZone> m_zones{8};
    RunningByKey<SourceKey, std::optional<QString>> m_zoneLoads;
    int m_capabilitiesRevision = 0;
    // Work that outlives its caller checks it before touching the repository again.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
