#include "core/di/service_locator.h"

#include "task_wait.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct HttpClient {
    QString options;
};
// Holds a reference, which keeps nothing alive: the client must outlive this object. The same goes
// for the two structs below.
struct OffsetsRepository {
    HttpClient &http;
};
struct ChannelSource {
    OffsetsRepository &offsets;
};
struct ChannelFinder {
    ChannelSource &source;
};
struct DownloadManager {};

} // namespace

TEST(ServiceLocator, LazyServicesAreBuiltOnceOnFirstLookupFromWhatIsRegisteredBefore)
{
    ServiceLocator locator;
    QStringList built;
    locator.registerSingleton(std::make_shared<HttpClient>(HttpClient{QStringLiteral("backend")}));
    locator.registerSingleton(std::make_shared<HttpClient>(HttpClient{QStringLiteral("playlist")}),
                              QStringLiteral("playlistHttpClient"));
    auto offsets = std::make_shared<OffsetsRepository>(OffsetsRepository{locator.get<HttpClient>()});
    // This object exists already, so the lookup must later give back this very address.
    locator.registerLazyBuilt(offsets);
    // Registered before the ChannelSource it needs. That works because the factory looks the
    // source up only when it runs.
    locator.registerLazySingleton<ChannelFinder>([&] {
        built << QStringLiteral("finder");
        return std::make_shared<ChannelFinder>(ChannelFinder{locator.get<ChannelSource>()});
    });
    locator.registerLazySingleton<ChannelSource>([&] {
        built << QStringLiteral("source");
        return std::make_shared<ChannelSource>(ChannelSource{locator.get<OffsetsRepository>()});
    });
    // Registering alone must run no factory.
    EXPECT_TRUE(built.isEmpty());

    ChannelFinder &finder = locator.get<ChannelFinder>();
    // The finder's factory logs its name before it asks for the source, so "finder" comes first
    // although the source is finished first.
    EXPECT_EQ(built, QStringList({"finder", "source"}));
    EXPECT_EQ(&finder.source, &locator.get<ChannelSource>());
    EXPECT_EQ(&finder.source.offsets, offsets.get());
    EXPECT_EQ(&locator.get<ChannelFinder>(), &finder);
    // Still 2 after the repeated lookups above, so neither factory ran again.
    EXPECT_EQ(built.size(), 2);
    EXPECT_EQ(locator.get<HttpClient>().options, QStringLiteral("backend"));
    EXPECT_EQ(locator.get<HttpClient>(QStringLiteral("playlistHttpClient")).options, QStringLiteral("playlist"));
}

TEST(ServiceLocator, RefusesUnknownLookupsTwiceRegisteredServicesAndCycles)
{
    ServiceLocator locator;
    EXPECT_THROW(locator.get<HttpClient>(), ServiceLookupError);
    EXPECT_FALSE(locator.isRegistered<HttpClient>());

    locator.registerSingleton(std::make_shared<HttpClient>());
    EXPECT_THROW(locator.registerSingleton(std::make_shared<HttpClient>()), ServiceLookupError);
    // A named lookup does not fall back to the unnamed registration of the same type.
    EXPECT_THROW(locator.get<HttpClient>(QStringLiteral("playlistHttpClient")), ServiceLookupError);

    // The factory asks for the service it is building. The lookup must throw here instead of
    // calling itself without end.
    locator.registerLazySingleton<ChannelSource>(
        [&] { return std::make_shared<ChannelSource>(ChannelSource{locator.get<ChannelSource>().offsets}); });
    EXPECT_THROW(locator.get<ChannelSource>(), ServiceLookupError);
}

TEST(ServiceLocator, ResetDisposesWhatWasBuiltNewestBuiltFirstAndEmptiesTheLocator)
{
    ServiceLocator locator;
    QStringList disposed;
    // Makes a disposal step that logs the given name. The auto & parameter lets one helper serve
    // each of the service types.
    const auto record = [&](const QString &name) {
        return [&disposed, name](auto &) -> QCoro::Task<> {
            disposed << name;
            co_return;
        };
    };
    locator.registerSingleton(std::make_shared<HttpClient>(), QStringLiteral("playlistHttpClient"),
                              ServiceLocator::Disposer<HttpClient>(record(QStringLiteral("playlist http"))));
    locator.registerLazySingleton<OffsetsRepository>(
        [&] {
            return std::make_shared<OffsetsRepository>(
                OffsetsRepository{locator.get<HttpClient>(QStringLiteral("playlistHttpClient"))});
        },
        {}, record(QStringLiteral("offsets")));
    // Never looked up, so there is nothing to dispose of and its step must not run.
    locator.registerLazySingleton<ChannelSource>(
        [&] { return std::make_shared<ChannelSource>(ChannelSource{locator.get<OffsetsRepository>()}); }, {},
        record(QStringLiteral("never built")));
    locator.registerSingleton(std::make_shared<DownloadManager>(), {},
                              ServiceLocator::Disposer<DownloadManager>(record(QStringLiteral("downloads"))));
    // Builds the offsets only now, after the downloads were registered, which makes them the
    // newest although they were registered earlier.
    locator.get<OffsetsRepository>();

    ::waitFor(locator.reset());
    EXPECT_EQ(disposed, QStringList({"offsets", "downloads", "playlist http"}));
    EXPECT_FALSE(locator.isRegistered<HttpClient>(QStringLiteral("playlistHttpClient")));
    // A second registration under a taken name throws, so this passes only if the reset freed the
    // name.
    locator.registerSingleton(std::make_shared<HttpClient>(), QStringLiteral("playlistHttpClient"));
}

namespace {

// Logs its disposal and its end, and whether what it was made from still existed then.
struct Traced {
    Traced(QString name, QStringList &log, Traced *madeFrom = nullptr) : name(std::move(name)), log(log), madeFrom(madeFrom) {}
    // Reads the name through a raw pointer, so what this was made from must be destroyed later
    // than this object.
    ~Traced() { log << QStringLiteral("~") + name + (madeFrom ? QStringLiteral(" after ") + madeFrom->name : QString()); }
    QString name;
    QStringList &log;
    Traced *madeFrom;
};
// Services are found by type, so each needs a type of its own even though all three behave alike.
struct Cache : Traced {
    using Traced::Traced;
};
struct Index : Traced {
    using Traced::Traced;
};
struct Search : Traced {
    using Traced::Traced;
};

// Written for the base type once. It can be wrapped as a disposer of Cache, Index or Search, since
// each of them converts to Traced &.
ServiceLocator::Disposer<Traced> logged(QStringList &log)
{
    return [&log](Traced &service) -> QCoro::Task<> {
        log << QStringLiteral("dispose ") + service.name;
        co_return;
    };
}

} // namespace

// Registered before what it is made from, a lazy service is still made after it, and it ends first.
TEST(ServiceLocator, ServicesEndNewestMadeFirstAfterAllTheirDisposalSteps)
{
    // Declared before the locator so that it is destroyed after it: the services write to it in
    // their destructors.
    QStringList log;
    ServiceLocator locator;
    locator.registerLazySingleton<Search>(
        [&] { return std::make_shared<Search>(QStringLiteral("search"), log, &locator.get<Index>()); }, {},
        ServiceLocator::Disposer<Search>(logged(log)));
    locator.registerSingleton<Cache>(std::make_shared<Cache>(QStringLiteral("cache"), log), {},
                                     ServiceLocator::Disposer<Cache>(logged(log)));
    locator.registerLazySingleton<Index>(
        [&] { return std::make_shared<Index>(QStringLiteral("index"), log, &locator.get<Cache>()); }, {},
        ServiceLocator::Disposer<Index>(logged(log)));
    // Starts the search, which asks for the index, which asks for the cache. The order of
    // completion is cache, index, search, and the reset goes through it backwards.
    locator.get<Search>();

    ::waitFor(locator.reset([&] { log << QStringLiteral("holders end"); }));
    EXPECT_EQ(log, QStringList({"dispose search", "dispose index", "dispose cache", "holders end",
                                "~search after index", "~index after cache", "~cache"}));
}

TEST(ServiceLocator, AFailingDisposalStepStillLetsGoOfEveryServiceInOrder)
{
    QStringList log;
    ServiceLocator locator;
    locator.registerSingleton<Cache>(std::make_shared<Cache>(QStringLiteral("cache"), log), {},
                                     ServiceLocator::Disposer<Cache>(logged(log)));
    Cache &cache = locator.get<Cache>();
    locator.registerSingleton<Index>(std::make_shared<Index>(QStringLiteral("index"), log, &cache), {},
                                     ServiceLocator::Disposer<Index>([](Index &) -> QCoro::Task<> {
                                         // The co_return below makes the lambda a coroutine, so
                                         // this error is kept in the task and comes out when the
                                         // task is awaited.
                                         throw std::runtime_error("sync did not end");
                                         co_return;
                                     }));

    EXPECT_THROW(::waitFor(locator.reset([&] { log << QStringLiteral("holders end"); })), std::runtime_error);
    // The index is the newest, so its step runs first and fails, and "dispose cache" is missing.
    // The callback and both destructors still run in the usual order.
    EXPECT_EQ(log, QStringList({"holders end", "~index after cache", "~cache"}));
    EXPECT_FALSE(locator.isRegistered<Index>());
}
