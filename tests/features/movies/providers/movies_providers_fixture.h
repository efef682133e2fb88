#pragma once

// The movies tab holders over the application's stores, registered as the application registers them,
// over a real database file, with a provider container whose active profile the test enters.
#include "features/movies/providers/movies_providers.h"

#include "core/database/app_database.h"
#include "core/providers/next_emission.h"
#include "core/providers/value_holder.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"
#include "features/categories/providers/registered_stores_fixture.h"

#include <QTest>

// Film categories and pages of a published server catalogue, or their failure. Pages are chained by
// cursors that hold the offset of the next page. The answers to the search `held` wait for `gate` to move.
class ScriptedCatalogueMovies final : public CatalogV2MovieRepository {
public:
    QCoro::Task<bool> isAvailable() override { co_return available; }
    QCoro::Task<QStringList> listMovieGroups(QString backendProfileId) override
    {
        asked << backendProfileId;
        if (fails)
            throw std::runtime_error("HTTP 503 from the catalogue");
        co_return groups;
    }
    QCoro::Task<CatalogPage<MovieItem>> listMovies(CatalogListRequest request) override
    {
        pagesAsked.append(request);
        if (!held.isEmpty() && request.query == held)
            co_await nextEmission(&gate, &ValueHolder::valueChanged);
        ++answered;
        if (pageFails)
            throw std::runtime_error("HTTP 500 from the catalogue");
        const int offset = request.cursor ? request.cursor->toInt() : 0;
        CatalogPage<MovieItem> page;
        for (const MovieItem &film : films)
            if ((!request.group || film.group == *request.group) && !(request.excludeGroups && request.excludeGroups->contains(film.group)))
                page.items.append(film);
        page.totalCount = int(page.items.size());
        page.items = page.items.mid(offset, request.limit);
        page.hasMore = offset + request.limit < *page.totalCount;
        if (page.hasMore)
            page.nextCursor = QString::number(offset + request.limit);
        co_return page;
    }

    // A film of source `sourceId` as the catalogue lists it, its own source id `playlistId`.
    static MovieItem film(const QString &name, const QString &group, const QString &sourceId, qint64 playlistId = 0)
    {
        MovieItem item;
        item.name = name;
        item.group = group;
        item.playlistId = playlistId;
        item.stableItemId = QStringLiteral("item-") + name;
        item.catalogV2ProfileId = QStringLiteral("bp-1");
        item.catalogV2SourceId = sourceId;
        return item;
    }

    bool available = true;
    bool fails = false;
    bool pageFails = false;
    QStringList groups;
    QStringList asked;
    QList<MovieItem> films;
    QList<CatalogListRequest> pagesAsked;
    int answered = 0;
    QString held;
    ValueHolder gate;
};

class MoviesProvidersTest : public RegisteredStoresTest {
protected:
    MoviesProvidersTest()
    {
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        locator.registerSingleton<CategoryOrdersRepository>(std::shared_ptr<CategoryOrdersRepository>(orders.get(), [](CategoryOrdersRepository *) {}));
        backendServer.respond("POST", "/api/category-orders/sync", 200, "[]");
        backendServer.respond("POST", "/api/hidden-categories/sync", 200, "[]");
    }
    ~MoviesProvidersTest() override
    {
        // The card warm-ups of a browsed page run on past the list, through the repository.
        if (MoviesNotifier *list = subscription.holder())
            EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isWarmingCards(); }, 30000));
        subscription = {};
        readinessHeld = {};
        container.reset();
    }

    void useCatalogue()
    {
        serviceLocator().registerSingleton<CatalogV2MovieRepository>(
            std::shared_ptr<CatalogV2MovieRepository>(&catalogue, [](CatalogV2MovieRepository *) {}));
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

    struct Film {
        QString name;
        QString group;
        std::optional<double> rating{};
        std::optional<QString> releaseDate{};
        std::optional<QString> tmdbId{};
    };
    void addMovies(qint64 playlistId, const QList<Film> &films)
    {
        auto job = [=, this](DbSession &s) {
            for (const Film &film : films)
                s.execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, rating, release_date, tmdb_id) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {profileId, playlistId, film.name, film.group, QStringLiteral("http://provider.test/movie/%1/%2.mp4").arg(playlistId).arg(film.name),
                           film.rating ? SqlValue(*film.rating) : SqlValue(), film.releaseDate ? SqlValue(*film.releaseDate) : SqlValue(),
                           film.tmdbId ? SqlValue(*film.tmdbId) : SqlValue()});
        };
        ::waitFor(db->write(std::move(job)));
    }
    // (name, group) pairs "<group> 000", "<group> 001", ….
    static QList<Film> numbered(const QString &group, int count)
    {
        QList<Film> films;
        for (int i = 0; i < count; ++i)
            films.append({QStringLiteral("%1 %2").arg(group).arg(i, 3, 10, QLatin1Char('0')), group});
        return films;
    }

    // Opens the list (or follows it) and waits until the page asked for has come.
    MoviesNotifier &movies()
    {
        if (!subscription.holder())
            subscription = container->listen(moviesProvider);
        settle();
        return *subscription.holder();
    }
    void settle()
    {
        // A reload queued for the end of this turn starts first.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([this] { return subscription.holder() && !subscription.holder()->isLoading() && !subscription.holder()->isCounting(); }, 30000));
    }
    QStringList names()
    {
        QStringList list;
        for (const MovieItem &item : movies().items())
            list << item.name;
        return list;
    }
    QStringList groups()
    {
        MediaTabGroups *holder = container->read(moviesGroupsProvider);
        SharedTask<QStringList> computing;
        do {
            computing = holder->current();
            ::waitFor(computing.task());
        } while (!computing.isSame(holder->current()));
        return holder->groups();
    }
    void set(const Provider<ValueHolder> &provider, const QVariant &value) { container->read(provider)->setValue(value); }

    ScriptedCatalogueMovies catalogue;
    ProviderSubscription<ProviderIngestReadinessState> readinessHeld;
    ProviderSubscription<MoviesNotifier> subscription;
};
