/*
 * These tests fill a service locator through setupDependencies and check what can be fetched from
 * it, how the fill handles a failing preferences store, and how releaseDependencies shuts the
 * database down. Fixture supplies in-memory stores, a hand-driven clock and a temporary documents
 * folder. Tests that only need the finished locator wait for the fill at once; the retry tests
 * hold the task and move the clock before they wait for it.
 */
#include "app/injection.h"

#include "app/sync/sync_manager.h"
#include "core/config/api_config.h"
#include "core/database/app_database.h"
#include "core/database/tables/profiles_table.h"
#include "core/network/backend_api_client.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/sync/account_sync.h"
#include "core/update/app_update_service.h"
#include "features/auth/data/auth_repository.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/data/playback_stream_cache_repository.h"
#include "features/player/data/replay_progress_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_parser.h"
#include "features/profile/data/profile_repository.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"
#include "log_capture.h"
#include "task_wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The locator is declared after the clock and the folder, so it is destroyed before them and its
// services do not outlive either.
struct Fixture {
    FakeClock clock;
    QTemporaryDir documents;
    ServiceLocator locator;
    // Number of openings that will throw: with 1, the first attempt fails and the second returns
    // the store.
    int failuresLeft = 0;
    int attempts = 0;
    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<InMemorySecureStore> secureStore = std::make_shared<InMemorySecureStore>();

    // The result refers back to the fixture through `this` and the clock's address, so the fixture
    // must outlive whatever is built from it.
    DependencyPlatform platform()
    {
        DependencyPlatform platform;
        platform.openPreferencesStore = [this]() -> std::shared_ptr<PreferencesStore> {
            // Counted before the throw, so that failed openings are included.
            ++attempts;
            if (failuresLeft-- > 0)
                throw std::runtime_error("storage is locked");
            return preferences;
        };
        platform.createSecureStore = [this] { return secureStore; };
        platform.clock = &clock;
        platform.documentsDirectory = documents.path();
        return platform;
    }
};

} // namespace

TEST(SetupDependencies, RegistersThePlatformStores)
{
    Fixture f;
    ::waitFor(setupDependencies(f.locator, f.platform()));
    // Addresses are compared to show that the locator hands out the very store the platform
    // supplied, not a copy or a substitute.
    EXPECT_EQ(&f.locator.get<PreferencesStore>(), f.preferences.get());
    EXPECT_EQ(&f.locator.get<SecureStore>(), f.secureStore.get());
    EXPECT_EQ(f.attempts, 1);

    // A second fill starts from an empty locator.
    ::waitFor(setupDependencies(f.locator, f.platform()));
    EXPECT_EQ(&f.locator.get<PreferencesStore>(), f.preferences.get());
}

TEST(SetupDependencies, LoadsTheStoredTokensAndKeepsTheProviderClientApart)
{
    Fixture f;
    ::waitFor(f.secureStore->write(QStringLiteral("access_token"), QStringLiteral("a1")));
    ::waitFor(setupDependencies(f.locator, f.platform()));

    EXPECT_EQ(f.locator.get<AuthRepository>().accessToken(), QStringLiteral("a1"));
    // The unnamed client and the one registered under a name must be two objects, so that provider
    // requests do not share the backend's client.
    EXPECT_NE(&f.locator.get<HttpClient>(), &f.locator.get<HttpClient>(QStringLiteral("playlistHttpClient")));
    EXPECT_TRUE(f.locator.isRegistered<BackendApiClient>());
    EXPECT_TRUE(f.locator.isRegistered<XtreamParser>());
    EXPECT_TRUE(f.locator.isRegistered<AppUpdateService>());
    EXPECT_TRUE(f.locator.isRegistered<PlaylistRepository>());
    EXPECT_TRUE(f.locator.isRegistered<ProfileRepository>());
    EXPECT_TRUE(f.locator.isRegistered<EpgRepository>());
    EXPECT_TRUE(f.locator.isRegistered<PlaybackStreamCacheRepository>());
    EXPECT_TRUE(f.locator.isRegistered<ReplayProgressRepository>());
    EXPECT_TRUE(f.locator.isRegistered<XtreamReplayRepository>());
    // The secure store held nothing but the access token before the fill, so the cipher's key
    // found here was created and saved during it.
    EXPECT_TRUE(f.locator.get<PlaylistCredentialCipher>().hasKey());
    EXPECT_TRUE(f.secureStore->values().contains(PlaylistCredentialCipher::kSecureStoreKey));
    EXPECT_TRUE(QFile::exists(f.documents.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite"))));
}

TEST(SetupDependencies, TheScreensReachTheRunningAccountSync)
{
    Fixture f;
    ::waitFor(setupDependencies(f.locator, f.platform()));
    SyncManager &sync = f.locator.get<SyncManager>();
    // Looked up by the interface type, this must lead to the same object as the concrete type; a
    // second instance would leave the running sync untouched when a screen stops it.
    AccountSync *reached = f.locator.tryGet<AccountSync>();
    // An assertion that ends the test, because `reached` is dereferenced below and may be null.
    ASSERT_EQ(reached, &sync);

    // Started through one type and stopped through the other, which shows the shared state in
    // behaviour as well as by address.
    sync.startPeriodicSync();
    ASSERT_TRUE(sync.isPeriodicSyncRunning());
    reached->stopPeriodicSync();
    EXPECT_FALSE(sync.isPeriodicSyncRunning());
}

TEST(SetupDependencies, PlayerResolvesACatalogueFilmThroughTheSignedInBackendClient)
{
    FakeHttpServer backend;
    // The spaces around the address are deliberate: the expected playback path further down has
    // none. The request path combines the profile `p1` with the `s7` taken from the film's own
    // URL.
    backend.respond("POST", "/api/catalog/v2/p1/streams/s7/play-url", 200, R"({"playUrl":" http://cdn.test/s7.mkv "})");
    ApiConfig::overrideForTesting(backend.url(QStringLiteral("/api")).toString(), QStringLiteral("orvik") + QString(64, 'c'));
    Fixture f;
    ::waitFor(f.secureStore->write(QStringLiteral("access_token"), QStringLiteral("a1")));
    ::waitFor(setupDependencies(f.locator, f.platform()));

    Channel film;
    film.streamUrl = QStringLiteral("catalog-v2://stream/s7");
    const Channel playable = ::waitFor(f.locator.get<CatalogV2PlaybackServices>().resolveMovieVersion(film, QStringLiteral("p1")));

    EXPECT_EQ(playable.localPlaybackPath(), QStringLiteral("http://cdn.test/s7.mkv"));
    const std::vector<RecordedRequest> sent = backend.requestsTo("/api/catalog/v2/p1/streams/s7/play-url");
    // Exactly one request is required before front() is read, as that call is undefined on an
    // empty vector.
    ASSERT_EQ(sent.size(), 1u);
    // The token written to the secure store before the fill has to come back as the bearer token
    // of the request.
    EXPECT_EQ(sent.front().header("Authorization"), "Bearer a1");
}

TEST(SetupDependencies, APreferencesStoreThatFailsOnceIsObtainedAgainAfterHalfASecond)
{
    Fixture f;
    f.failuresLeft = 1;
    LogCapture log;
    // A QCoro task runs as soon as it is called, so the first attempt has already failed and the
    // task is waiting on the fake clock when the clock is advanced.
    QCoro::Task<> setup = setupDependencies(f.locator, f.platform());
    // 499 ms must not trigger the retry and one more must, which pins the delay to exactly 500 ms
    // without real waiting.
    f.clock.advance(499ms);
    EXPECT_EQ(f.attempts, 1);
    f.clock.advance(1ms);
    ::waitFor(std::move(setup));

    EXPECT_EQ(f.attempts, 2);
    EXPECT_EQ(&f.locator.get<PreferencesStore>(), f.preferences.get());
    EXPECT_TRUE(f.locator.isRegistered<SecureStore>());
    // The reason given by the thrown exception has to appear in the warning, and the warning only
    // once.
    EXPECT_EQ(
        log.linesContaining(QStringLiteral("[WARN] [DI] Preferences store: first attempt failed: storage is locked"))
            .size(),
        1);
    EXPECT_EQ(log.linesContaining(QStringLiteral("[OK] [DI] Preferences store obtained on the second attempt")).size(),
              1);
}

TEST(SetupDependencies, APreferencesStoreThatFailsTwiceEndsTheFill)
{
    Fixture f;
    // One failure for each attempt, so the retry fails as well.
    f.failuresLeft = 2;
    LogCapture log;
    QCoro::Task<> setup = setupDependencies(f.locator, f.platform());
    f.clock.advance(500ms);
    // The second failure is stored in the task and rethrown when it is awaited.
    EXPECT_THROW(::waitFor(std::move(setup)), std::runtime_error);
    EXPECT_EQ(
        log.linesContaining(QStringLiteral("[ERROR] [DI] Preferences store failed twice: storage is locked")).size(),
        1);
    // The fill must leave neither store behind; the secure store is checked too, although its own
    // creation did not fail.
    EXPECT_FALSE(f.locator.isRegistered<PreferencesStore>());
    EXPECT_FALSE(f.locator.isRegistered<SecureStore>());
}

TEST(ReleaseDependencies, TheRunningDatabaseJobEndsAndTheFileIsClosed)
{
    Fixture f;
    ::waitFor(setupDependencies(f.locator, f.platform()));
    std::atomic<bool> started{false};
    // The job captures `started` by reference, so the flag has to live until the write has been
    // awaited.
    QCoro::Task<qint64> write = f.locator.get<AppDatabase>().write([&started](DbSession &s) {
        started = true;
        // Keeps the job busy long enough for the release to begin while it is still running.
        std::this_thread::sleep_for(300ms);
        return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Written while stopping")));
    });
    // Without this wait the release could arrive before the job has started, and the test would
    // cover a different case.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 20000));

    ::waitFor(releaseDependencies(f.locator));
    // The write is awaited only after the release; a positive row id shows that the job was
    // completed and not dropped.
    EXPECT_GT(::waitFor(std::move(write)), 0);
    EXPECT_FALSE(f.locator.isRegistered<AppDatabase>());
    EXPECT_FALSE(f.locator.isRegistered<PreferencesStore>());

    // Closed: the write-ahead journal is folded back into the file, which holds the row.
    const QString file = f.documents.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite"));
    // SQLite removes this journal when the last connection closes cleanly, so a remaining one
    // would point to a connection still open.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    sqlite3 *db = nullptr;
    // A separate read-only connection reads the row from the file itself, independent of the
    // application's database classes.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM profiles WHERE name = 'Written while stopping'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
