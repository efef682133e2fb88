#pragma once

// The series tab holders over the application's stores, registered as the application registers them,
// over a real database file, with a provider container whose active profile the test enters.
#include "features/series/providers/series_tab_providers.h"

#include "core/database/app_database.h"
#include "core/providers/next_emission.h"
#include "core/providers/value_holder.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/categories/providers/hidden_categories_notifier.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/categories/providers/registered_stores_fixture.h"

#include "in_memory_stores.h"

#include <QTest>

// Series categories and pages of a published server catalogue, or their failure. Each page's cursor is
// "after-<n>", n the series listed before it. The answers to the search `held` wait for `gate` to move.
class ScriptedCatalogueSeries final : public CatalogV2SeriesRepository {
public:
    QCoro::Task<bool> isAvailable() override { co_return available; }
    QCoro::Task<QStringList> listSeriesGroups(QString backendProfileId) override
    {
        asked << backendProfileId;
        if (fails)
            throw std::runtime_error("HTTP 503 from the catalogue");
        co_return groups;
    }
    QCoro::Task<CatalogPage<CatalogV2SeriesView>> listSeries(CatalogListRequest request) override
    {
        pagesAsked.append(request);
        if (!held.isEmpty() && request.query == held)
            co_await nextEmission(&gate, &ValueHolder::valueChanged);
        ++answered;
        if (pagesFail)
            throw std::runtime_error("HTTP 502 from the catalogue");
        const int from = request.cursor ? request.cursor->mid(6).toInt() : 0;
        CatalogPage<CatalogV2SeriesView> page;
        for (int i = from; i < std::min(from + request.limit, seriesCount); ++i) {
            CatalogV2SeriesView view;
            view.id = 9000 + i;
            view.title = QStringLiteral("Served %1").arg(i, 3, 10, QLatin1Char('0'));
            if (tmdbIds.contains(i))
                view.tmdbId = tmdbIds.value(i);
            page.items.append(view);
        }
        page.hasMore = from + request.limit < seriesCount;
        if (page.hasMore)
            page.nextCursor = QStringLiteral("after-%1").arg(from + request.limit);
        page.totalCount = seriesCount;
        co_return page;
    }

    bool available = true;
    bool fails = false;
    bool pagesFail = false;
    int seriesCount = 0;
    // The TMDB ids of some served series, by their place.
    QHash<int, QString> tmdbIds;
    QStringList groups;
    QStringList asked;
    QList<CatalogListRequest> pagesAsked;
    int answered = 0;
    QString held;
    ValueHolder gate;
};

class SeriesTabProvidersTest : public RegisteredStoresTest {
protected:
    SeriesTabProvidersTest()
    {
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        locator.registerSingleton<CategoryOrdersRepository>(std::shared_ptr<CategoryOrdersRepository>(orders.get(), [](CategoryOrdersRepository *) {}));
        backendServer.respond("POST", "/api/category-orders/sync", 200, "[]");
        backendServer.respond("POST", "/api/hidden-categories/sync", 200, "[]");
    }
    ~SeriesTabProvidersTest() override
    {
        subscription = {};
        readinessHeld = {};
        container.reset();
    }

    void useCatalogue()
    {
        serviceLocator().registerSingleton<CatalogV2SeriesRepository>(
            std::shared_ptr<CatalogV2SeriesRepository>(&catalogue, [](CatalogV2SeriesRepository *) {}));
        ActiveProviderReadiness readiness;
        readiness.profileId = QStringLiteral("bp-1");
        ProviderSourceReadiness source;
        source.type = QStringLiteral("XTREAM");
        source.hasPublishedCatalog = true;
        readiness.snapshot.sources.append(source);
        // The source gate holds the readiness in the application.
        readinessHeld = container->listen(providerIngestReadinessProvider);
        readinessHeld.holder()->set(std::make_shared<const ActiveProviderReadiness>(readiness));
    }

    struct Show {
        QString name;
        QString group;
        std::optional<double> rating{};
        std::optional<QString> releaseDate{};
        std::optional<QString> tmdbId{};
    };
    void addSeries(qint64 playlistId, const QList<Show> &shows)
    {
        auto job = [=, this](DbSession &s) {
            for (const Show &show : shows)
                s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title, rating, release_date, tmdb_id) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {profileId, playlistId, show.name, show.group, show.rating ? SqlValue(*show.rating) : SqlValue(),
                           show.releaseDate ? SqlValue(*show.releaseDate) : SqlValue(), show.tmdbId ? SqlValue(*show.tmdbId) : SqlValue()});
        };
        ::waitFor(db->write(std::move(job)));
    }
    // "<group> 000", "<group> 001", … in that group.
    static QList<Show> numbered(const QString &group, int count)
    {
        QList<Show> shows;
        for (int i = 0; i < count; ++i)
            shows.append({QStringLiteral("%1 %2").arg(group).arg(i, 3, 10, QLatin1Char('0')), group});
        return shows;
    }

    // Opens the list (or follows it) and waits until the page asked for has come.
    SeriesNotifier &series()
    {
        if (!subscription.holder())
            subscription = container->listen(seriesProvider);
        settle();
        return *subscription.holder();
    }
    void settle()
    {
        // A reload queued for the end of this turn starts first.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([this] { return subscription.holder() && !subscription.holder()->isLoading(); }, 30000));
    }
    QStringList names()
    {
        QStringList list;
        for (const SeriesListItem &item : series().items())
            list << (item.row() ? item.row()->name : item.view()->title);
        return list;
    }
    QStringList groups()
    {
        MediaTabGroups *holder = container->read(seriesGroupsProvider);
        SharedTask<QStringList> computing;
        do {
            computing = holder->current();
            ::waitFor(computing.task());
        } while (!computing.isSame(holder->current()));
        return holder->groups();
    }
    void set(const Provider<ValueHolder> &provider, const QVariant &value) { container->read(provider)->setValue(value); }
    void toggleHidden(const QString &group) { ::waitFor(container->read(hiddenSeriesCategoriesProvider)->notifier()->toggleCategory(group)); }

    ScriptedCatalogueSeries catalogue;
    // Registered by the tests of the parental lock, which keeps its PIN there.
    InMemorySecureStore secureStore;
    ProviderSubscription<ProviderIngestReadinessState> readinessHeld;
    ProviderSubscription<SeriesNotifier> subscription;
};
