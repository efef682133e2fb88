/*
 * Exercises a service container keyed by type and an optional name: lazy construction, refused
 * lookups and asynchronous teardown. Four of the small structs form a chain of references from the
 * finder down to the HTTP client, so resolving the finder pulls in the source, and comparing
 * addresses shows whether the same instance came back. Factories capture the locator by reference
 * and look up what they need when they run, so a lazy service may be registered before its
 * dependencies.
 */
#include "di/service_locator.h"

#include "task_wait.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The text tells the unnamed registration from the named one once both are in the locator.
struct HttpClient {
    QString options;
};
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
    // The test keeps its own pointer to the built object, so its address can later be compared
    // with the one the source received.
    locator.registerLazyBuilt(offsets);
    locator.registerLazySingleton<ChannelFinder>([&] {
        built << QStringLiteral("finder");
        return std::make_shared<ChannelFinder>(ChannelFinder{locator.get<ChannelSource>()});
    });
    locator.registerLazySingleton<ChannelSource>([&] {
        built << QStringLiteral("source");
        return std::make_shared<ChannelSource>(ChannelSource{locator.get<OffsetsRepository>()});
    });
    EXPECT_TRUE(built.isEmpty());

    ChannelFinder &finder = locator.get<ChannelFinder>();
    // The finder's factory records its name before it asks for the source, so the nested build
    // gives finder first, then source.
    EXPECT_EQ(built, QStringList({"finder", "source"}));
    EXPECT_EQ(&finder.source, &locator.get<ChannelSource>());
    EXPECT_EQ(&finder.source.offsets, offsets.get());
    EXPECT_EQ(&locator.get<ChannelFinder>(), &finder);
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
    // The unnamed client is registered, yet it does not stand in for a missing name.
    EXPECT_THROW(locator.get<HttpClient>(QStringLiteral("playlistHttpClient")), ServiceLookupError);

    // This factory asks for the type it is building, so the inner lookup has to throw; otherwise
    // it would recurse without end.
    locator.registerLazySingleton<ChannelSource>(
        [&] { return std::make_shared<ChannelSource>(ChannelSource{locator.get<ChannelSource>().offsets}); });
    EXPECT_THROW(locator.get<ChannelSource>(), ServiceLookupError);
}

TEST(ServiceLocator, ResetDisposesWhatWasBuiltNewestFirstAndEmptiesTheLocator)
{
    ServiceLocator locator;
    QStringList disposed;
    // The name is copied into the disposer because the disposer runs after this call has returned,
    // while the list is shared by reference.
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
    // Nothing looks this service up, so its disposer must stay silent in the result.
    locator.registerLazySingleton<ChannelSource>(
        [&] { return std::make_shared<ChannelSource>(ChannelSource{locator.get<OffsetsRepository>()}); }, {},
        record(QStringLiteral("never built")));
    locator.registerSingleton(std::make_shared<DownloadManager>(), {},
                              ServiceLocator::Disposer<DownloadManager>(record(QStringLiteral("downloads"))));
    locator.get<OffsetsRepository>();

    ::waitFor(locator.reset());
    // Newest means last registered, not last built: the offsets were built after the downloads
    // were registered, yet the downloads go first.
    EXPECT_EQ(disposed, QStringList({"downloads", "offsets", "playlist http"}));
    EXPECT_FALSE(locator.isRegistered<HttpClient>(QStringLiteral("playlistHttpClient")));
    locator.registerSingleton(std::make_shared<HttpClient>(), QStringLiteral("playlistHttpClient"));
}
