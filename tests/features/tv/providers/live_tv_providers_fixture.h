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
#include "features/channels/providers/channel_providers.h"

#include <QTest>

class CountingLiveTvCatalog final : public LiveTvCatalog {
public:
    explicit CountingLiveTvCatalog(LiveTvCatalog &inner) : m_inner(inner) {}

    QCoro::Task<QList<AggregatedChannel>> page(AggregatedLiveRequest request) override
    {
        ++pages;
        return m_inner.page(std::move(request));
    }
    QCoro::Task<qint64> count(AggregatedLiveRequest request) override
    {
        ++counts;
        return m_inner.count(std::move(request));
    }
    QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed need) override
    {
        ++loads;
        return m_inner.ensureXtreamLiveChannelsLoaded(std::move(need));
    }
    QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool reload, qint64 profileId,
                                                     IsCurrent isCurrent) override
    {
        return m_inner.warmXtreamLivePresentationData(std::move(hiddenGroups), reload, profileId, std::move(isCurrent));
    }
    QCoro::Task<bool> warmXtreamReplayCoverage(std::optional<QSet<QString>> hiddenGroups, qint64 profileId, IsCurrent isCurrent) override
    {
        return m_inner.warmXtreamReplayCoverage(std::move(hiddenGroups), profileId, std::move(isCurrent));
    }
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64> profileId) override { return m_inner.getAllGroups(profileId); }
    QCoro::Task<bool> hasXtreamPlaylists() override { return m_inner.hasXtreamPlaylists(); }
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64> profileId) override { return m_inner.hasAnyLiveChannels(profileId); }

    int pages = 0;
    int counts = 0;
    int loads = 0;

private:
    LiveTvCatalog &m_inner;
};

class ListedHistory final : public RecentChannelHistory {
public:
    QCoro::Task<QStringList> recentChannelItemIds(QString profileId, int limit) override
    {
        asked << profileId + u':' + QString::number(limit);
        co_return ids;
    }
    QStringList ids;
    QStringList asked;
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
        LiveTvMergedCategories *merged = container->read(liveTvMergedCategoriesProvider);
        ::waitFor(merged->current().task());
        return merged->groups();
    }

    PlaylistLiveTvCatalog playlistCatalog{*repository};
    CountingLiveTvCatalog catalog{playlistCatalog};
    HiddenLiveTvChannelsRepository hiddenChannels{
        HiddenLiveTvChannelsRepository::Dependencies{.db = *db, .backend = backendClient, .session = session, .preferences = preferences}};
    ListedHistory history;
    ProviderSubscription<LiveTvChannelsNotifier> subscription;
};
