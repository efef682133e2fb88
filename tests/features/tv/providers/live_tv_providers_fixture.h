#pragma once

// The live TV holders over the application's stores, registered as the application registers them,
// over a real database file, with a provider container whose active profile the test enters. The
// catalogue is the playlist repository's, behind a wrapper that counts the pages asked for.
#include "features/tv/data/hidden_live_tv_channels_repository.h"
#include "features/tv/data/live_tv_catalog.h"
#include "features/tv/data/recent_channel_history.h"
#include "features/tv/providers/hidden_live_tv_channels_providers.h"
#include "features/tv/providers/live_tv_providers.h"

#include "core/database/tables/channels_table.h"
#include "features/categories/providers/registered_stores_fixture.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"

#include <QTest>

// Every call goes to the playlist repository's catalogue; `inFlight` tells when none runs any more, so
// that a test ends only after the reads it started.
class CountingLiveTvCatalog final : public LiveTvCatalog {
public:
    explicit CountingLiveTvCatalog(LiveTvCatalog &inner) : m_inner(inner) {}

    QCoro::Task<QList<AggregatedChannel>> page(AggregatedLiveRequest request) override
    {
        ++pages;
        const Running running(inFlight);
        co_return co_await m_inner.page(request);
    }
    QCoro::Task<qint64> count(AggregatedLiveRequest request) override
    {
        ++counts;
        if (failCounts)
            throw std::runtime_error("database is locked");
        const Running running(inFlight);
        co_return co_await m_inner.count(request);
    }
    QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed need) override
    {
        ++loads;
        const Running running(inFlight);
        co_return co_await m_inner.ensureXtreamLiveChannelsLoaded(need);
    }
    QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool reload, qint64 profileId,
                                                     IsCurrent isCurrent) override
    {
        const Running running(inFlight);
        co_return co_await m_inner.warmXtreamLivePresentationData(hiddenGroups, reload, profileId, isCurrent);
    }
    QCoro::Task<bool> warmXtreamReplayCoverage(std::optional<QSet<QString>> hiddenGroups, qint64 profileId, IsCurrent isCurrent) override
    {
        if (!replayWarmups)
            co_return false;
        const Running running(inFlight);
        co_return co_await m_inner.warmXtreamReplayCoverage(hiddenGroups, profileId, isCurrent);
    }
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64> profileId) override
    {
        if (failGroups)
            throw std::runtime_error("database is locked");
        const Running running(inFlight);
        co_return co_await m_inner.getAllGroups(profileId);
    }
    QCoro::Task<bool> hasXtreamPlaylists() override
    {
        const Running running(inFlight);
        co_return co_await m_inner.hasXtreamPlaylists();
    }
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64> profileId) override
    {
        const Running running(inFlight);
        co_return co_await m_inner.hasAnyLiveChannels(profileId);
    }

    int pages = 0;
    int counts = 0;
    int loads = 0;
    int inFlight = 0;
    // Off: the catch-up warm-up, which loads categories of its own choice, does nothing.
    bool replayWarmups = true;
    bool failGroups = false;
    bool failCounts = false;

private:
    struct Running {
        explicit Running(int &count) : m_count(count) { ++m_count; }
        ~Running() { --m_count; }
        int &m_count;
    };

    LiveTvCatalog &m_inner;
};

// The ids set by the test, or those of `stored` (a real watch history) when it is set.
class ListedHistory final : public RecentChannelHistory {
public:
    QCoro::Task<QStringList> recentChannelItemIds(QString profileId, int limit) override
    {
        asked << profileId + u':' + QString::number(limit);
        if (stored)
            co_return co_await stored->recentChannelItemIds(profileId, limit);
        // A copy: a member given to co_return as it is would be moved out, and a second read find none.
        co_return QStringList(ids);
    }
    QStringList ids;
    QStringList asked;
    RecentChannelHistory *stored = nullptr;
};

class LiveTvProvidersTest : public RegisteredStoresTest {
protected:
    LiveTvProvidersTest()
    {
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        locator.registerSingleton<CategoryOrdersRepository>(std::shared_ptr<CategoryOrdersRepository>(orders.get(), [](CategoryOrdersRepository *) {}));
        locator.registerSingleton<HiddenLiveTvChannelsRepository>(
            std::shared_ptr<HiddenLiveTvChannelsRepository>(&hiddenChannels, [](HiddenLiveTvChannelsRepository *) {}));
        locator.registerSingleton<LiveTvCatalog>(std::shared_ptr<LiveTvCatalog>(&catalog, [](LiveTvCatalog *) {}));
        locator.registerSingleton<RecentChannelHistory>(std::shared_ptr<RecentChannelHistory>(&history, [](RecentChannelHistory *) {}));
        backendServer.respond("POST", "/api/hidden-channels/sync", 200, "[]");
        backendServer.respond("POST", "/api/category-orders/sync", 200, "[]");
    }
    ~LiveTvProvidersTest() override
    {
        subscription = {};
        container.reset();
        EXPECT_TRUE(QTest::qWaitFor([this] { return catalog.inFlight == 0; }, 30000));
        ::waitFor(hiddenChannels.drainPushes());
    }

    // Rows of one source, written in one transaction: (name, group) pairs, with optional guide ids.
    void addLiveRows(qint64 playlistId, const QList<std::pair<QString, QString>> &rows, qint64 profile = 0,
                     const std::optional<QString> &tvgId = std::nullopt)
    {
        const qint64 owner = profile > 0 ? profile : profileId;
        auto job = [=](DbSession &s) {
            for (const auto &[name, group] : rows) {
                ChannelsCompanion values = ChannelsCompanion::insert(owner, playlistId, name, QStringLiteral("http://provider.test/%1/%2.ts").arg(playlistId).arg(name));
                values.group = group;
                values.tvgId = tvgId;
                s.insert(values);
            }
        };
        ::waitFor(db->write(std::move(job)));
    }

    // Opens the list (or follows it) and waits until the page asked for has come.
    LiveTvChannelsNotifier &channels()
    {
        if (!subscription.holder())
            subscription = container->listen(liveTvChannelsProvider);
        settle();
        return *subscription.holder();
    }
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return subscription.holder() && !subscription.holder()->isLoading(); }, 30000));
    }
    QStringList names()
    {
        QStringList list;
        for (const AggregatedChannel &channel : channels().items())
            list << channel.name;
        return list;
    }
    void set(const Provider<ValueHolder> &provider, const QVariant &value) { container->read(provider)->setValue(value); }
    QStringList groups()
    {
        // A change seen meanwhile starts a newer computation, whose value is the one kept.
        LiveTvMergedCategories *merged = container->read(liveTvMergedCategoriesProvider);
        SharedTask<MergedCategories> computing;
        do {
            computing = merged->current();
            ::waitFor(computing.task());
        } while (!computing.isSame(merged->current()));
        return merged->groups();
    }

    PlaylistLiveTvCatalog playlistCatalog{*repository};
    CountingLiveTvCatalog catalog{playlistCatalog};
    HiddenLiveTvChannelsRepository hiddenChannels{
        HiddenLiveTvChannelsRepository::Dependencies{.db = *db, .backend = backendClient, .session = session, .preferences = preferences}};
    ListedHistory history;
    ProviderSubscription<LiveTvChannelsNotifier> subscription;
};
