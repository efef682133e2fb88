/*
 * Builds the application's services and registers them in the ServiceLocator, in an order where
 * each step finds what it looks up already there. setupDependencies first releases what an earlier
 * run left, then goes from preferences and HTTP clients through cipher and secure store to
 * database, session and playlists. Services registered lazily are built at their first lookup
 * instead. On release, disposers run in reverse order of registration, so the playlists finish
 * their background work before the session is disposed and the database closes.
 */
#include "di/injection.h"

#include "core/config/http_options.h"
#include "core/database/app_database.h"
#include "core/network/backend_api_client.h"
#include "core/network/proxy_resource_client.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/json_preferences_store.h"
#include "core/storage/keychain_secure_store.h"
#include "core/update/app_update_service.h"
#include "core/update/windows_app_update_installer.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "features/auth/data/auth_repository.h"
#include "features/playlist/data/m3u/backend_playlist_proxy.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include <QDir>
#include <QStandardPaths>

#include <exception>

namespace {

const QString kCategory = QStringLiteral("GENERAL");
const QString kKeyringService = QStringLiteral("Orvik Player");
// Tells the provider-facing HttpClient from the unnamed one, as both are registered under the same
// type.
const QString kPlaylistHttpClient = QStringLiteral("playlistHttpClient");

// Only joins the path; neither the directory nor the file is created or checked here.
QString dataFile(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
}

// Returns the failure instead of letting it escape, because C++ forbids co_await inside a catch
// handler and the caller has to await a delay after the first failure. A null result means that
// store was set.
std::exception_ptr tryOpen(const DependencyPlatform &platform, std::shared_ptr<PreferencesStore> &store)
{
    try {
        store = platform.openPreferencesStore();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

// The pointer must not be null, since rethrowing a null one is undefined; both callers pass a
// failure they have just tested.
QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QCoro::Task<> registerPreferencesStore(ServiceLocator &locator, const DependencyPlatform &platform)
{
    std::shared_ptr<PreferencesStore> store;
    if (const std::exception_ptr firstFailure = tryOpen(platform, store)) {
        diagnostics().warning(
            kCategory,
            QStringLiteral("[WARN] [DI] Preferences store: first attempt failed: %1").arg(describe(firstFailure)));
        co_await platform.clock->sleep(kPreferencesRetryDelay);
        if (const std::exception_ptr secondFailure = tryOpen(platform, store)) {
            diagnostics().error(
                kCategory,
                QStringLiteral("[ERROR] [DI] Preferences store failed twice: %1").arg(describe(secondFailure)));
            // A second failure ends the whole setup: the exception leaves through the awaiting
            // setupDependencies, and nothing after this step is registered.
            std::rethrow_exception(secondFailure);
        }
        diagnostics().info(kCategory, QStringLiteral("[OK] [DI] Preferences store obtained on the second attempt"));
    }
    locator.registerSingleton<PreferencesStore>(std::move(store));
    // The rules factory is a singleton outside the locator and gets a plain pointer, so
    // releaseDependencies has to take it back before the store goes.
    ChannelCleanRulesFactory::instance().setPreferencesStore(&locator.get<PreferencesStore>());
}

void registerHttpClients(ServiceLocator &locator)
{
    locator.registerSingleton<HttpClient>(std::make_shared<HttpClient>());
    locator.registerSingleton<HttpClient>(
        std::make_shared<HttpClient>(std::make_shared<HttpTransport>(), buildPlaylistHttpOptions()),
        kPlaylistHttpClient);
}

void registerProviderParsers(ServiceLocator &locator)
{
    // The factory runs at the first lookup, possibly long after setup has returned, so it captures
    // the locator and looks up its needs then.
    locator.registerLazySingleton<XtreamParser>([&locator] {
        return std::make_shared<XtreamParser>(locator.get<HttpClient>(kPlaylistHttpClient).sharedTransport(),
                                              &locator.get<PreferencesStore>());
    });
}

void registerBackendClient(ServiceLocator &locator)
{
    locator.registerSingleton<BackendApiClient>(
        std::make_shared<BackendApiClient>(locator.get<HttpClient>(), locator.get<PreferencesStore>()));
}

void registerUpdateServices(ServiceLocator &locator, const DependencyPlatform &platform)
{
    locator.registerLazySingleton<AppUpdateService>(
        [&locator] { return std::make_shared<AppUpdateService>(locator.get<HttpClient>()); });
    // Captures the messenger itself rather than platform, which belongs to the setup coroutine and
    // may be gone when this factory runs.
    locator.registerLazySingleton<WindowsAppUpdateInstaller>([messenger = platform.messenger] {
        WindowsAppUpdateInstallerOptions options;
        options.messenger = messenger;
        return std::make_shared<WindowsAppUpdateInstaller>(std::move(options));
    });
}

// The cipher's key lives in the secure store, so both come together.
QCoro::Task<std::shared_ptr<PlaylistCredentialCipher>> registerCipherAndSecureStore(ServiceLocator &locator,
                                                                                   const DependencyPlatform &platform)
{
    std::shared_ptr<SecureStore> secureStore = platform.createSecureStore();
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    // Both are registered only after the cipher has its key, so a failing initialize leaves
    // neither in the locator.
    co_await cipher->initialize(*secureStore);
    locator.registerSingleton<PlaylistCredentialCipher>(cipher);
    locator.registerSingleton<SecureStore>(std::move(secureStore));
    co_return cipher;
}

// Opening runs the schema upgrades; passwords left in clear by older versions are enciphered at once.
QCoro::Task<> registerDatabase(ServiceLocator &locator, const DependencyPlatform &platform,
                               std::shared_ptr<const PlaylistCredentialCipher> cipher)
{
    AppDatabase::Options options;
    options.cipher = std::move(cipher);
    options.documentsDirectory = platform.documentsDirectory;
    auto database = std::make_shared<AppDatabase>(std::move(options));
    // The query reads no table. Awaiting it gets the database opened, and its schema upgraded,
    // before the stored credentials are rewritten.
    co_await database->query(QStringLiteral("SELECT 1"));
    co_await database->migratePlaylistCredentialsAtRest();
    // Registered last, so other services cannot find the database before both steps are done.
    locator.registerSingleton<AppDatabase>(std::move(database), {},
                                           [](AppDatabase &db) -> QCoro::Task<> { co_await db.close(); });
}

// The stored tokens are loaded before anything can send a backend request.
QCoro::Task<> registerAuthRepository(ServiceLocator &locator)
{
    auto auth = std::make_shared<AuthRepository>(locator.get<HttpClient>(), locator.get<PreferencesStore>(),
                                                 locator.get<SecureStore>());
    co_await auth->initTokens();
    // The client gets a plain pointer, taken before the move below empties auth. The object itself
    // stays where it is, now owned by the locator.
    locator.get<BackendApiClient>().attachSession(auth.get());
    locator.registerSingleton<AuthRepository>(std::move(auth), {}, [](AuthRepository &repository) -> QCoro::Task<> {
        repository.dispose();
        co_return;
    });
}

// Provider downloads that the provider refuses are retried through the backend's resource proxy.
void registerPlaylistRepository(ServiceLocator &locator, const DependencyPlatform &platform)
{
    AuthRepository &auth = locator.get<AuthRepository>();
    auto proxyClient = std::make_shared<ProxyResourceClient>(
        locator.get<HttpClient>(), [&auth] { return auth.accessToken(); }, *platform.clock);
    auto proxy = std::make_shared<BackendPlaylistProxy>(*proxyClient);
    // The proxy was given a reference to this client, and the repository below gets a plain
    // pointer to the proxy; registering both keeps them alive in the locator.
    locator.registerSingleton<ProxyResourceClient>(std::move(proxyClient));
    locator.registerSingleton<BackendPlaylistProxy>(proxy);

    auto repository = std::make_shared<PlaylistRepository>(PlaylistRepository::Dependencies{
        .db = locator.get<AppDatabase>(),
        .backend = locator.get<HttpClient>(),
        .session = &auth,
        .providerTransport = locator.get<HttpClient>(kPlaylistHttpClient).sharedTransport(),
        .resourceProxy = proxy.get(),
        .preferences = locator.get<PreferencesStore>(),
        .clock = *platform.clock,
    });
    // Draining needs the database and the session, and this entry is disposed before them because
    // it is registered after them.
    locator.registerSingleton<PlaylistRepository>(std::move(repository), {},
                                                  [](PlaylistRepository &playlists) -> QCoro::Task<> {
                                                      co_await playlists.drainBackgroundWork();
                                                  });
}

} // namespace

DependencyPlatform DependencyPlatform::standard(engine::BinaryMessenger *messenger)
{
    DependencyPlatform platform;
    platform.messenger = messenger;
    platform.documentsDirectory = AppDatabase::defaultDocumentsDirectory();
    // Both stores are given as functions so that nothing is opened while the platform is
    // described, and so that registerPreferencesStore can call this one again after a failure.
    platform.openPreferencesStore = [] {
        return std::make_shared<JsonPreferencesStore>(dataFile(QStringLiteral("preferences.json")));
    };
    platform.createSecureStore = [] {
        return std::make_shared<KeychainSecureStore>(std::make_unique<QtKeychainKeyring>(kKeyringService),
                                                     dataFile(QStringLiteral("secure_store.json")));
    };
    return platform;
}

QCoro::Task<> releaseDependencies(ServiceLocator &locator)
{
    // Comes before the reset, which destroys the store that the factory was pointed at.
    ChannelCleanRulesFactory::instance().setPreferencesStore(nullptr);
    co_await locator.reset();
}

// Takes platform by value so that the coroutine owns it: the steps receive it by reference and use
// it across their suspensions.
QCoro::Task<> setupDependencies(ServiceLocator &locator, DependencyPlatform platform)
{
    co_await releaseDependencies(locator);
    co_await registerPreferencesStore(locator, platform);
    registerHttpClients(locator);
    registerProviderParsers(locator);
    registerBackendClient(locator);
    registerUpdateServices(locator, platform);
    std::shared_ptr<PlaylistCredentialCipher> cipher = co_await registerCipherAndSecureStore(locator, platform);
    co_await registerDatabase(locator, platform, std::move(cipher));
    co_await registerAuthRepository(locator);
    registerPlaylistRepository(locator, platform);
}
