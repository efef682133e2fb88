/*
 * Builds complete installations of one account inside the test process, to try out syncing between
 * devices. The fixture starts one development backend for the whole suite and registers a new
 * account for each test. Its install() then makes an Installation that is signed in to this
 * account and reaches the backend through the fault proxy, while call() goes straight to the
 * backend. An Installation owns its database, preferences, repositories and sync manager, which
 * refer to each other, so they are built in order of need and taken down in reverse.
 */
#pragma once

// Installations of one account against the development backend, in one test process: each with its own
// database file, preferences and stores, and the sync manager over them, as the container builds it.
// The backend may sit behind a proxy that the test makes fail.
#include "app/sync/sync_manager.h"
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_repository.h"
#include "features/sources/data/playlist_orders_repository.h"

#include "backend_fault_proxy.h"
#include "dev_backend_process.h"
#include "fake_clock.h"
#include "in_memory_stores.h"
#include "task_wait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

// The signed-in account as one installation holds it.
class InstallationAccount final : public ProfileAccount, public SessionTokens {
public:
    // The token alone decides; a stored user without a token does not count as signed in.
    bool isAuthenticated() const override { return token.has_value(); }
    std::optional<QString> accessToken() const override { return token; }
    // There is never a refresh token, so a session whose access token is refused cannot be renewed
    // from here.
    std::optional<QString> refreshToken() const override { return std::nullopt; }
    std::optional<User> getCurrentUser() const override { return user; }
    // Gives back the user already held and sends no request.
    QCoro::Task<std::optional<User>> restoreCurrentUserFromBackend() override { co_return user; }
    QCoro::Task<> saveTokens(QString accessToken, QString) override
    {
        token = accessToken;
        co_return;
    }
    // Drops only the token. The user stays, so getCurrentUser still answers after the session has
    // been cleared.
    QCoro::Task<> clearLocalSession(QString) override
    {
        token.reset();
        co_return;
    }

    std::optional<QString> token;
    std::optional<User> user;
};

// The parts hold references to members of this object, and the offline check captures its address,
// so it must not be copied or moved; install() therefore hands it out behind a unique_ptr.
struct Installation {
    // `steps` stand for the stores of other features.
    explicit Installation(const QString &apiBaseUrl, CloudSyncSteps steps = {})
    {
        ::waitFor(cipher->initialize(secureStore));
        // The cipher has been initialized with the secure store by now, and the database shares
        // it. The file lies in this installation's own temporary folder, so two installations
        // never open the same one.
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
        HttpClientOptions options;
        options.baseUrl = apiBaseUrl;
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        backend = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
        profiles = std::make_unique<ProfileRepository>(ProfileRepository::Dependencies{
            .account = account, .db = *db, .backend = *backend, .preferences = preferences, .clock = clock, .cancelTmdbScans = {}});
        // Sources are fetched over a transport of their own, apart from the client for the
        // backend.
        playlists = std::make_unique<PlaylistRepository>(PlaylistRepository::Dependencies{.db = *db,
                                                                                          .backend = *backend,
                                                                                          .session = &account,
                                                                                          .providerTransport = std::make_shared<HttpTransport>(),
                                                                                          .preferences = preferences});
        hiddenCategories = std::make_unique<HiddenCategoriesRepository>(HiddenCategoriesRepository::Dependencies{
            .db = *db, .backend = *backend, .playlists = *playlists, .session = account, .preferences = preferences});
        categoryOrders = std::make_unique<CategoryOrdersRepository>(*db, *backend, account, clock);
        playlistOrders = std::make_unique<PlaylistOrdersRepository>(*db, *backend, account, clock);
        // Built last, because it takes references to the database, the client and each repository
        // made above.
        sync = std::make_unique<SyncManager>(SyncManager::Dependencies{.account = account,
                                                                      .db = *db,
                                                                      .backend = *backend,
                                                                      .preferences = preferences,
                                                                      .profiles = *profiles,
                                                                      .playlists = *playlists,
                                                                      .hiddenCategories = *hiddenCategories,
                                                                      .categoryOrders = *categoryOrders,
                                                                      .playlistOrders = *playlistOrders,
                                                                      .steps = steps,
                                                                      .isOffline = [this] { return offline; },
                                                                      .clock = clock});
    }
    // Work still running in the background uses the database and the client, so it is drained
    // before the database closes. Without this a late push could reach objects that are already
    // gone.
    ~Installation()
    {
        // The manager is disposed first and drained next, so that it does not hand the
        // repositories new work while they are being drained.
        sync->dispose();
        ::waitFor(sync->drainBackgroundWork());
        ::waitFor(hiddenCategories->drainPushes());
        ::waitFor(categoryOrders->drainPushes());
        ::waitFor(playlistOrders->drainPushes());
        ::waitFor(playlists->drainBackgroundWork());
        ::waitFor(profiles->drainBackgroundWork());
        // Destroyed while the database is still open, as it holds a reference to it.
        sync.reset();
        ::waitFor(db->close());
    }

    // The sign-in is written to two places, the account object and the preferences, and both must
    // name the same user. No request is made: the token comes from the fixture's registration.
    void signIn(const QString &userId, const QString &email, const QString &accessToken)
    {
        account.token = accessToken;
        account.user = User{userId, email, QDateTime::currentDateTimeUtc()};
        preferences.setString(QStringLiteral("user_id"), userId);
        preferences.setString(QStringLiteral("user_email"), email);
    }

    // The profile of that name, linked to the backend, made the active one as the profile selector does.
    qint64 enterProfile(const QString &name)
    {
        // Looks for the name among the user's local profiles first and creates one only when none
        // matches. Entering "Salon" twice thus gives the same id both times. The account must be
        // signed in, since its user id is read unchecked.
        for (const Profile &profile : ::waitFor(profiles->getProfilesForUserId(account.user->id))) {
            if (profile.name == name) {
                profiles->setActiveProfileId(profile.id);
                return profile.id;
            }
        }
        const qint64 id = ::waitFor(profiles->createProfile(name, std::nullopt, std::nullopt, account.user->id));
        profiles->setActiveProfileId(id);
        return id;
    }

    QList<Playlist> sources(qint64 profileId) { return ::waitFor(playlists->getAllPlaylists(profileId)); }
    // The first source with exactly this name, or nothing. If two share a name, the order of
    // getAllPlaylists decides.
    std::optional<Playlist> sourceNamed(qint64 profileId, const QString &name)
    {
        for (const Playlist &playlist : sources(profileId)) {
            if (playlist.name == name)
                return playlist;
        }
        return std::nullopt;
    }
    // Waits for the background work of the playlists as well, so that a test can look at the
    // results right away. The returned value is from before that wait and does not show what the
    // work changed since.
    Playlist addM3u(qint64 profileId, const QString &name, const QString &url)
    {
        PlaylistRepository::M3uAdd add;
        add.name = name;
        add.url = url;
        add.profileId = profileId;
        Playlist added = ::waitFor(playlists->addM3UPlaylist(add));
        ::waitFor(playlists->drainBackgroundWork());
        return added;
    }
    std::optional<QString> backendIdOfSource(qint64 playlistId)
    {
        // The id is captured by value, so the job can run without reaching back into this call.
        auto job = [playlistId](DbSession &s) { return s.scalar(QStringLiteral("SELECT backend_id FROM playlists WHERE id = ?"), {playlistId}).toText(); };
        const QString id = ::waitFor(db->read(std::move(job)));
        // An empty text is turned into no value, so tests can simply ask whether the source is
        // linked to the backend.
        return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    }
    // Counts the channels of all sources of the profile together, not those of a single source.
    qint64 channelCount(qint64 profileId)
    {
        auto job = [profileId](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM channels WHERE profile_id = ?"), {profileId}).integer(); };
        return ::waitFor(db->read(std::move(job)));
    }

    // The members below are destroyed in reverse order, so this folder goes last, after the
    // database whose file it holds.
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<HttpClient> backend;
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    InstallationAccount account;
    // The sync manager asks for this through a callback each time, so a test can set it in the
    // middle of a run to cut off or restore the connection.
    bool offline = false;
    std::unique_ptr<ProfileRepository> profiles;
    std::unique_ptr<PlaylistRepository> playlists;
    std::unique_ptr<HiddenCategoriesRepository> hiddenCategories;
    std::unique_ptr<CategoryOrdersRepository> categoryOrders;
    std::unique_ptr<PlaylistOrdersRepository> playlistOrders;
    // Declared after everything it refers to, so it would be destroyed first even without the
    // explicit reset in the destructor.
    std::unique_ptr<SyncManager> sync;
};

class SyncInstallationsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, and so before the constructor below reads the
    // port. One process serves all tests; the separate accounts keep their data apart.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    SyncInstallationsTest()
        : proxy(s_backend->port())
    {
        // A random address gives each test a new account on the shared backend, so nothing stored
        // by an earlier test can show up in it.
        email = QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("@example.test");
        HttpClientOptions options;
        // Registration goes directly to the backend and not through the proxy, so it does not
        // depend on the proxy's behaviour.
        options.baseUrl = s_backend->apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        HttpClient client(std::make_shared<HttpTransport>(), options);
        const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), QStringLiteral("Correct-Horse-9!")}};
        HttpRequest request = HttpRequest::withJson("POST", QStringLiteral("/auth/register"), QJsonDocument(body));
        const QJsonObject session = QJsonDocument::fromJson(::waitFor(client.send(std::move(request))).body).object();
        userId = session.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString();
        accessToken = session.value(QStringLiteral("accessToken")).toString();
    }

    // A fresh installation, signed in to the test's account, talking to the backend through the proxy.
    std::unique_ptr<Installation> install(CloudSyncSteps steps = {})
    {
        // Each call makes a new device with an empty database. Two calls in one test give two
        // devices of the same account, which can then see each other's changes only through the
        // backend.
        auto installation = std::make_unique<Installation>(proxy.apiBaseUrl(), steps);
        installation->signIn(userId, email, accessToken);
        return installation;
    }
    // A request of the account to the backend, outside any installation.
    QJsonObject call(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        HttpClientOptions options;
        // Bypasses the proxy, so a test can look at or change the server's state even while the
        // proxy makes the installations' requests fail.
        options.baseUrl = s_backend->apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        HttpClient client(std::make_shared<HttpTransport>(), options);
        HttpRequest request = HttpRequest::withJson(method, path, QJsonDocument(body));
        request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken);
        // Only a JSON object comes through: a reply that is a list, or no JSON at all, is returned
        // as an empty object.
        return QJsonDocument::fromJson(::waitFor(client.send(std::move(request))).body).object();
    }
    QString demoPlaylistUrl() const { return s_backend->origin() + QStringLiteral("/demo/playlist.m3u"); }

    static inline DevBackendProcess *s_backend = nullptr;
    // Belongs to one test, unlike the backend behind it, so faults set up in one test do not carry
    // over to the next.
    BackendFaultProxy proxy;
    QString email;
    QString userId;
    QString accessToken;
};
