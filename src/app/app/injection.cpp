/*
 * Builds the object graph of the application and puts it in a ServiceLocator, and later takes it
 * apart again. setupDependencies first empties the locator, then calls the register functions one
 * after another. Their order matters, because most of them fetch what they need from the locator
 * at once, while lazy factories and lookup callbacks wait until they are used. Many services hold
 * plain references or pointers to each other, so the locator's shared pointers are what keeps
 * those targets alive. Work still in flight is ended by the release callbacks given at
 * registration, which releaseDependencies sets going through the locator's reset.
 */
#include "app/injection.h"

#include "app/player/app_player_environment.h"
#include "app/startup/background_initialization.h"
#include "app/startup/startup_bootstrap_provider.h"
#include "app/sync/sync_manager.h"
#include "core/config/http_options.h"
#include "core/database/app_database.h"
#include "core/network/backend_api_client.h"
#include "core/network/proxy_resource_client.h"
#include "core/providers/provider_container.h"
#include "core/security/credential_key_renewal.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/services/diagnostics_service.h"
#include "core/startup/background_content_loader.h"
#include "core/startup/startup_gate.h"
#include "core/storage/json_preferences_store.h"
#include "core/storage/keychain_secure_store.h"
#include "core/update/app_update_service.h"
#include "core/update/windows_app_update_installer.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "features/auth/data/auth_repository.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"
#include "features/catalog_v2/data/catalog_v2_movie_versions_loader.h"
#include "features/catalog_v2/data/catalog_v2_repository_playback_services.h"
#include "features/catalog_v2/data/catalog_v2_search_mirror.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/presentation/repository_category_orders_store.h"
#include "features/downloads/providers/download_services.h"
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/data/store/epg_offsets_source.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/data/store/epg_repository_now_next_reader.h"
#include "features/epg/providers/epg_cloud_sync_steps.h"
#include "features/epg/providers/epg_reminder_layout_hook.h"
#include "features/epg/services/epg_health_reporter.h"
#include "features/epg/services/epg_reminder_scheduler_service.h"
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"
#include "features/favorites/data/catalog/favorite_catalog_hydration.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/data/sync/favorites_cloud_sync_step.h"
#include "features/favorites/data/sync/favorites_sync.h"
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/data/sync/episode_progress_sync.h"
#include "features/history/providers/watch_cloud_sync_steps.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/onboarding/data/first_launch_tutorial_repository.h"
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/data/mpv_duration_probe_service.h"
#include "features/player/data/playback_stream_cache_repository.h"
#include "features/player/data/player_store_adapters.h"
#include "features/player/data/replay_progress_repository.h"
#include "features/playlist/data/m3u/backend_playlist_proxy.h"
#include "features/playlist/data/playlist_password_audit.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_parser.h"
#include "features/profile/data/auth_profile_account.h"
#include "features/profile/data/profile_repository.h"
#include "features/search/providers/app_search_environment.h"
#include "features/series/data/new_episodes/catalog_v2_new_episodes_series_hydrator.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/data/new_episodes/new_episodes_remote_repository.h"
#include "features/sources/data/playlist_orders_repository.h"
#include "features/sports/data/sports_channel_finder.h"
#include "features/sports/data/sports_channel_source.h"
#include "features/sports/data/sports_preferences.h"
#include "features/sports/data/sports_repository.h"
#include "features/tmdb/data/tmdb_app_language.h"
#include "features/tmdb/data/tmdb_automatic_id_scan.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"
#include "features/tmdb/data/tmdb_metadata_scans.h"
#include "features/tmdb/data/tmdb_playlist_scans.h"
#include "features/tmdb/data/tmdb_popularity.h"
#include "features/trailers/providers/trailer_services.h"
#include "features/tv/data/hidden_live_tv_channels_repository.h"
#include "features/tv/data/history_recent_channels.h"
#include "features/tv/data/live_tv_catalog.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QStandardPaths>

#include <exception>

namespace {

const QString kCategory = QStringLiteral("GENERAL");
const QString kKeyringService = QStringLiteral("Orvik Player");
// The name that tells the playlist client from the unnamed HttpClient. Both are registered under
// the same type, so a lookup that leaves the name out gets the client for the backend instead.
const QString kPlaylistHttpClient = QStringLiteral("playlistHttpClient");

// Joins the name to the application's data folder. Qt derives that folder from the organisation
// and application names, so changing either one makes the files written earlier seem to vanish.
// Nothing is created here, neither the folder nor the file.
QString dataFile(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
}

// Hands the failure back as a value, null meaning success, because C++ forbids co_await inside a
// catch block and the caller has to sleep between its two attempts. When the opening throws,
// `store` keeps what it held before.
std::exception_ptr tryOpen(const DependencyPlatform &platform, std::shared_ptr<PreferencesStore> &store)
{
    try {
        store = platform.openPreferencesStore();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

// An exception_ptr gives no access to what it holds, so it is thrown again here to reach the
// message. `failure` must not be null, as rethrowing a null pointer is undefined behaviour; both
// callers have tested it first.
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

// Tries to open the store at most twice with a pause between, so that a short-lived failure does
// not end start-up. Nothing is registered unless one attempt succeeds, and a second failure goes
// to the caller as the original exception.
QCoro::Task<> registerPreferencesStore(ServiceLocator &locator, const DependencyPlatform &platform)
{
    std::shared_ptr<PreferencesStore> store;
    // A null pointer converts to false, so a first attempt that succeeds skips the whole block,
    // with no wait and no log line.
    if (const std::exception_ptr firstFailure = tryOpen(platform, store)) {
        diagnostics().warning(
            kCategory,
            QStringLiteral("[WARN] [DI] Preferences store: first attempt failed: %1").arg(describe(firstFailure)));
        co_await platform.clock->sleep(kPreferencesRetryDelay);
        if (const std::exception_ptr secondFailure = tryOpen(platform, store)) {
            diagnostics().error(
                kCategory,
                QStringLiteral("[ERROR] [DI] Preferences store failed twice: %1").arg(describe(secondFailure)));
            // Throws the second failure, not the first, out of the coroutine. setupDependencies
            // does not catch it, so none of the later registrations run and the start-up sequence
            // receives the error.
            std::rethrow_exception(secondFailure);
        }
        diagnostics().info(kCategory, QStringLiteral("[OK] [DI] Preferences store obtained on the second attempt"));
    }
    locator.registerSingleton<PreferencesStore>(std::move(store));
    // The factory is a process-wide object and gets a bare pointer, which does not keep the store
    // alive. releaseDependencies therefore sets it back to null before the locator lets the store
    // go.
    ChannelCleanRulesFactory::instance().setPreferencesStore(&locator.get<PreferencesStore>());
}

// Makes two separate clients: the unnamed one, which the backend repositories use, and the named
// one with its own transport and the playlist options, for requests to playlist providers. Options
// set for one do not reach the other.
void registerHttpClients(ServiceLocator &locator)
{
    locator.registerSingleton<HttpClient>(std::make_shared<HttpClient>());
    locator.registerSingleton<HttpClient>(
        std::make_shared<HttpClient>(std::make_shared<HttpTransport>(), buildPlaylistHttpOptions()),
        kPlaylistHttpClient);
}

void registerProviderParsers(ServiceLocator &locator)
{
    // The factory runs at the first request for the parser, long after this function has returned.
    // It can capture the locator by reference because that outlives the registrations, and the
    // client and the preferences are looked up at that moment.
    locator.registerLazySingleton<XtreamParser>([&locator] {
        // Takes the transport of the playlist client, not the client itself, so the parser's
        // requests share that transport with the other users of the named client.
        return std::make_shared<XtreamParser>(locator.get<HttpClient>(kPlaylistHttpClient).sharedTransport(),
                                              &locator.get<PreferencesStore>());
    });
}

void registerBackendClient(ServiceLocator &locator)
{
    // Made before there is an account, since the database and the stored tokens come later.
    // registerAuthRepository attaches the session to this same object once the tokens are loaded.
    locator.registerSingleton<BackendApiClient>(
        std::make_shared<BackendApiClient>(locator.get<HttpClient>(), locator.get<PreferencesStore>()));
}

void registerUpdateServices(ServiceLocator &locator, const DependencyPlatform &platform)
{
    locator.registerLazySingleton<AppUpdateService>(
        [&locator] { return std::make_shared<AppUpdateService>(locator.get<HttpClient>()); });
    // Copies the messenger pointer instead of capturing `platform`. That object lives in the frame
    // of setupDependencies and may be gone when the installer is first asked for, so a captured
    // reference would dangle.
    locator.registerLazySingleton<WindowsAppUpdateInstaller>([messenger = platform.messenger] {
        WindowsAppUpdateInstallerOptions options;
        options.messenger = messenger;
        return std::make_shared<WindowsAppUpdateInstaller>(std::move(options));
    });
}

// Opening runs the schema upgrades. The cipher's key lives in the secure store; it is loaded (or made,
// while nothing enciphered is stored) once the file is open, and passwords left in clear by older
// versions are then enciphered at once.
QCoro::Task<> registerCipherAndDatabase(ServiceLocator &locator, const DependencyPlatform &platform)
{
    std::shared_ptr<SecureStore> secureStore = platform.createSecureStore();
    // The cipher is shared with the database before it has a key. The order below is fixed by
    // that: open the file, ask whether enciphered texts exist, load or make the key, and only then
    // encipher what is still in clear.
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    AppDatabase::Options options;
    options.cipher = cipher;
    options.documentsDirectory = platform.documentsDirectory;
    auto database = std::make_shared<AppDatabase>(std::move(options));
    // A query that reads no table; its purpose is to have the file opened and its upgrades
    // finished, or to fail here, before the audit looks at the stored rows.
    co_await database->query(QStringLiteral("SELECT 1"));
    // Asked before the key is initialised, because the answer decides whether a new key may be
    // made. With texts already enciphered, a fresh key could not read them; with none, nothing
    // would be lost.
    const bool encipheredTextsExist = co_await PlaylistPasswordAudit::encipheredTextsExist(*database);
    co_await cipher->initialize(*secureStore, encipheredTextsExist);
    // The callback owns copies of both shared pointers, so a renewal does not depend on the
    // locator. It must be installed before `secureStore` is moved away below, or it would capture
    // an empty pointer.
    CredentialKeyRenewal::install([cipher, store = secureStore] { return cipher->renewKey(*store); });
    // Initialising can end without a key. Passwords in clear then stay as they are for this run,
    // and start-up goes on instead of failing.
    if (cipher->hasKey())
        co_await database->migratePlaylistCredentialsAtRest();
    // Runs with or without a key, and after the migration, so that it judges the rows in the state
    // in which the migration left them.
    co_await PlaylistPasswordAudit::markSourcesNeedingPassword(*database);
    // The cipher, the secure store and the database are registered after all the steps above have
    // succeeded. If one of them throws, the locator holds none of the three, and no other service
    // can find a half-prepared database.
    locator.registerSingleton<PlaylistCredentialCipher>(cipher);
    locator.registerSingleton<SecureStore>(std::move(secureStore));
    // The empty braces stand for the name, here none; the callback after them is run on release.
    // It waits for the database to close, so the release does not go on while the file is still
    // being closed.
    locator.registerSingleton<AppDatabase>(std::move(database), {},
                                           [](AppDatabase &db) -> QCoro::Task<> { co_await db.close(); });
}

// After a sign-in in the browser the player comes back to the front.
void bringApplicationWindowsForward()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Hidden windows are left alone, since show() would bring up a window that is not meant to
        // be on screen.
        if (!window->isVisible())
            continue;
        window->show();
        window->raise();
        // Raising changes the stacking order, while this asks for the keyboard focus. It is a
        // request that the window system may turn down, so nothing may rely on the window being
        // active afterwards.
        window->requestActivate();
    }
}

// The download of a profile that goes: its transfer stopped, its file and row removed. The download
// manager is made later than the account and the profiles: it is looked up when a profile goes.
QCoro::Task<> removeDownloadOfRemovedProfile(DownloadRow row)
{
    // tryGet gives null while no download manager is registered, and the function then ends
    // without doing anything, so a profile can be removed early in start-up. The row is passed by
    // value because the coroutine may still need it after the caller's copy is gone.
    if (DownloadManager *downloads = serviceLocator().tryGet<DownloadManager>())
        co_await downloads->cancel(DownloadItem::fromRow(row));
}

// The stored tokens are loaded before anything can send a backend request.
QCoro::Task<> registerAuthRepository(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // Collects what the account needs beyond its stores. The browser opener and the clock come
    // from `platform`, so a different platform can replace them without a change to the
    // repository.
    AuthServices services;
    services.database = &locator.get<AppDatabase>();
    services.removeDownload = removeDownloadOfRemovedProfile;
    services.openInBrowser = platform.openInBrowser;
    services.bringWindowForward = bringApplicationWindowsForward;
    services.clock = platform.clock;
    auto auth = std::make_shared<AuthRepository>(locator.get<HttpClient>(), locator.get<PreferencesStore>(),
                                                 locator.get<SecureStore>(), std::move(services));
    QElapsedTimer timer;
    timer.start();
    // Awaited before the session is attached and before the repository is registered. Whoever
    // finds the repository in the locator thus finds it with its tokens already loaded; the
    // elapsed time is logged because start-up waits for this.
    co_await auth->initTokens();
    diagnostics().info(kCategory, QStringLiteral("[PERF][DI] AuthRepository initTokens=%1ms").arg(timer.elapsed()));
    // Passes a bare pointer, so it has to come before the move in the next statement, after which
    // `auth` is empty. The locator then keeps the repository alive for the client.
    locator.get<BackendApiClient>().attachSession(auth.get());
    // dispose() is an ordinary call with nothing to await; co_return is there to make the lambda a
    // coroutine, which the release callback must be to return a Task.
    locator.registerSingleton<AuthRepository>(std::move(auth), {}, [](AuthRepository &repository) -> QCoro::Task<> {
        repository.dispose();
        co_return;
    });
}

// Made on first use, when the tokens are already loaded.
void registerFirstLaunchTutorial(ServiceLocator &locator)
{
    locator.registerLazySingleton<FirstLaunchTutorialRepository>([&locator] {
        return std::make_shared<FirstLaunchTutorialRepository>(locator.get<PreferencesStore>(), locator.get<AuthRepository>(),
                                                               locator.get<AppDatabase>());
    });
}

// Provider downloads that the provider refuses are retried through the backend's resource proxy.
void registerResourceProxy(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // The reference stays good after this function because the locator owns the repository. The
    // callback below asks it for the token at each call, so a token renewed later is used without
    // rebuilding the proxy client.
    AuthRepository &auth = locator.get<AuthRepository>();
    auto proxyClient = std::make_shared<ProxyResourceClient>(
        locator.get<HttpClient>(), [&auth] { return auth.accessToken(); }, *platform.clock);
    // The playlist proxy is built on a reference to the proxy client, so the client is
    // dereferenced here first and moved into the locator in the next line. Swapping the two lines
    // would dereference an empty pointer.
    locator.registerSingleton<BackendPlaylistProxy>(std::make_shared<BackendPlaylistProxy>(*proxyClient));
    locator.registerSingleton<ProxyResourceClient>(std::move(proxyClient));
}

// The guide store downloads guides with the shared client (provider requests pass its interceptor
// untouched) and falls back to the same resource proxy as the playlists; the guide sources reach the
// playlists once those exist.
void registerGuideServices(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // Builds the guide services from the bottom up: offsets, then the guide store that reads them,
    // then the health reporter, then the sources that use both. The proxy client must already be
    // registered, and the playlists must not be needed yet.
    AppDatabase &db = locator.get<AppDatabase>();
    HttpClient &backend = locator.get<HttpClient>();
    AuthRepository &auth = locator.get<AuthRepository>();
    auto offsets = std::make_shared<EpgOffsetsRepository>(EpgOffsetsRepository::Dependencies{db, backend, auth, *platform.clock});
    // One object under two types: readers ask for the narrow interface, the sync asks for the
    // repository. The release callback is attached to the second entry alone, so the background
    // work is drained once.
    locator.registerSingleton<EpgOffsetsSource>(offsets);
    locator.registerSingleton<EpgOffsetsRepository>(offsets, {},
                                                    [](EpgOffsetsRepository &repository) -> QCoro::Task<> { co_await repository.drainBackgroundWork(); });
    locator.registerSingleton<EpgRemindersRepository>(
        std::make_shared<EpgRemindersRepository>(
            EpgRemindersRepository::Dependencies{db, backend, auth, &locator.get<PreferencesStore>(), *platform.clock}),
        {}, [](EpgRemindersRepository &repository) -> QCoro::Task<> { co_await repository.drainBackgroundWork(); });
    // The guide receives a plain pointer to the offsets and one to the proxy client. Neither keeps
    // its target alive; the locator's entries do that.
    auto guide = std::make_shared<EpgRepository>(EpgRepository::Dependencies{
        .db = db,
        .client = backend,
        .offsets = offsets.get(),
        .proxy = &locator.get<ProxyResourceClient>(),
        .clock = *platform.clock,
    });
    auto health = std::make_shared<EpgHealthReporter>(backend, db, auth);
    // Takes the guide store and the health reporter by reference while both are still held by the
    // local pointers. Its link to the playlists stays open until registerPlaylistRepository
    // attaches it.
    auto sources = std::make_shared<EpgSourcesRepository>(EpgSourcesRepository::Dependencies{
        .db = db,
        .session = auth,
        .backend = backend,
        .guide = *guide,
        .health = *health,
        .preferences = locator.get<PreferencesStore>(),
        .clock = *platform.clock,
    });
    // Has to be made before `guide` is moved in the next statement, since it is built from the
    // object that pointer refers to.
    auto nowNext = std::make_shared<EpgRepositoryNowNextReader>(*guide);
    locator.registerSingleton<EpgRepository>(std::move(guide));
    locator.registerSingleton<EpgNowNextReader>(std::move(nowNext));
    locator.registerSingleton<EpgHealthReporter>(std::move(health));
    locator.registerSingleton<EpgSourcesRepository>(std::move(sources), {},
                                                    [](EpgSourcesRepository &repository) -> QCoro::Task<> { co_await repository.drainBackgroundWork(); });
}

// The playlists and the guide sources need each other, so neither can be given the other complete.
// The sources are made first without playlists, the playlist repository is built with them, and
// attachPlaylistSide then closes the circle.
void registerPlaylistRepository(ServiceLocator &locator, const DependencyPlatform &platform)
{
    EpgSourcesRepository &guideSources = locator.get<EpgSourcesRepository>();
    // The lookups happen at once, so the TMDB services, the guide sources, the account and the
    // playlist proxy must be registered by now. Backend calls use the unnamed client, while
    // provider downloads use the transport of the named one.
    auto repository = std::make_shared<PlaylistRepository>(PlaylistRepository::Dependencies{
        .db = locator.get<AppDatabase>(),
        .backend = locator.get<HttpClient>(),
        .tmdb = &locator.get<PlaylistTmdbScans>(),
        .guide = &guideSources,
        .session = &locator.get<AuthRepository>(),
        .providerTransport = locator.get<HttpClient>(kPlaylistHttpClient).sharedTransport(),
        .resourceProxy = &locator.get<BackendPlaylistProxy>(),
        .preferences = locator.get<PreferencesStore>(),
        .clock = *platform.clock,
    });
    // Taken before the owning pointer is moved into the locator. The callbacks hold this bare
    // pointer, as a shared one would let the guide sources keep the repository alive after its
    // release.
    PlaylistRepository *playlists = repository.get();
    guideSources.attachPlaylistSide(EpgSourcesRepository::PlaylistSide{
        .loadXtreamFallback =
            [playlists](qint64 sourceId, PlaylistGuideServices::ChannelLoadProgress onProgress, qint64 playlistId) {
                return playlists->loadXtreamFallbackProgramsForSource(sourceId, std::move(onProgress), playlistId);
            },
        .invalidatePlaylistCache = [playlists](qint64 playlistId) { playlists->invalidatePlaylistCacheEntry(playlistId); },
    });
    // The TMDB scans an import started stop first, so that the drain does not wait for a whole scan.
    locator.registerSingleton<PlaylistRepository>(std::move(repository), {},
                                                  [&guideSources, &scans = locator.get<TmdbMetadataScans>()](PlaylistRepository &playlists) -> QCoro::Task<> {
                                                      // Uses references to the scans and the guide sources
                                                      // captured at registration, so both must still exist
                                                      // when the playlist repository is released.
                                                      scans.cancelRunningScans(QStringLiteral("shutdown"));
                                                      co_await playlists.drainBackgroundWork();
                                                      // An empty side replaces the callbacks that point to
                                                      // this repository, so the guide sources are not left
                                                      // calling an object that has been destroyed. It
                                                      // comes after the drain because work that is still
                                                      // ending may use them.
                                                      guideSources.attachPlaylistSide({});
                                                  });
}

// One TMDB client for the process, in the user's language, and what is built on it.
void registerTmdbServices(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // Given a transport of its own instead of one of the two registered clients, so TMDB requests
    // do not go through the backend client or take on the playlist options.
    auto service = std::make_shared<TmdbService>(std::make_shared<HttpTransport>(*platform.clock));
    // The language is attached before the service is registered or used by the repository, so the
    // first request made through either already follows the user's choice.
    service->followLanguage(tmdbAppLanguage(locator.get<PreferencesStore>()));
    locator.registerSingleton<TmdbService>(service);
    auto repository = std::make_shared<TmdbRepository>(locator.get<AppDatabase>(), *service, *platform.clock);
    locator.registerSingleton<TmdbRepository>(repository);
    // The local pointers are copied into the locator here, not moved, because the scans and the
    // popularity service are dereferenced again further down to build the playlist scans and the
    // automatic scan.
    auto scans = std::make_shared<TmdbMetadataScans>(*repository);
    locator.registerSingleton<TmdbMetadataScans>(scans);
    locator.registerSingleton<TmdbDetailsLoader>(std::make_shared<TmdbDetailsLoader>(*repository));
    locator.registerSingleton<TmdbEnrichedMetadata>(std::make_shared<TmdbEnrichedMetadata>(*repository));
    auto popularity = std::make_shared<TmdbPopularity>(*repository);
    locator.registerSingleton<TmdbPopularity>(popularity);
    locator.registerSingleton<PlaylistTmdbScans>(std::make_shared<TmdbPlaylistScans>(*scans, *popularity));
    // Has its own release callback, which waits for stop(), so the automatic scan is ended by the
    // release of this entry and not by the playlists' callback that cancels the running scans.
    locator.registerSingleton<TmdbAutomaticIdScan>(
        std::make_shared<TmdbAutomaticIdScan>(*scans, locator.get<PreferencesStore>(), *platform.clock), {},
        [](TmdbAutomaticIdScan &scan) -> QCoro::Task<> { co_await scan.stop(); });
}

// A profile switch stops the TMDB scans of the previous profile.
void registerProfileRepository(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // An adapter that shows the account repository to the profiles as a ProfileAccount. It is
    // registered too, both to stay alive behind the reference passed below and because the sync
    // manager looks it up.
    auto account = std::make_shared<AuthProfileAccount>(locator.get<AuthRepository>());
    locator.registerSingleton<ProfileAccount>(account);
    // Needs the account, the database and the TMDB scans to be registered. The cancel callback
    // captures the scans by reference, and the download callback is the same function the account
    // uses, so both ways of removing a profile treat its download alike.
    auto repository = std::make_shared<ProfileRepository>(ProfileRepository::Dependencies{
        .account = *account,
        .db = locator.get<AppDatabase>(),
        .backend = locator.get<HttpClient>(),
        .preferences = locator.get<PreferencesStore>(),
        .clock = *platform.clock,
        .cancelTmdbScans = [&scans = locator.get<TmdbMetadataScans>()](const QString &reason) { scans.cancelRunningScans(reason); },
        .removeDownload = removeDownloadOfRemovedProfile,
        .secureStore = &locator.get<SecureStore>(),
    });
    // Waits for work the repository has started and not awaited, so that it does not run on
    // against a closed database or a destroyed client.
    locator.registerSingleton<ProfileRepository>(std::move(repository), {}, [](ProfileRepository &profiles) -> QCoro::Task<> {
        co_await profiles.drainBackgroundWork();
    });
}

// The per-profile choices that follow the account: hidden categories, category and source orders.
void registerCategoryStores(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // These three repositories push changes to the backend in the background, and each entry
    // drains its pushes on release. The store for the category lists reads the active profile's id
    // through a callback, so it need not be made again when the profile changes.
    AppDatabase &db = locator.get<AppDatabase>();
    HttpClient &backend = locator.get<HttpClient>();
    AuthRepository &auth = locator.get<AuthRepository>();
    locator.registerSingleton<HiddenCategoriesRepository>(
        std::make_shared<HiddenCategoriesRepository>(HiddenCategoriesRepository::Dependencies{.db = db,
                                                                                              .backend = backend,
                                                                                              .playlists = locator.get<PlaylistRepository>(),
                                                                                              .session = auth,
                                                                                              .preferences = locator.get<PreferencesStore>()}),
        {}, [](HiddenCategoriesRepository &repository) -> QCoro::Task<> { co_await repository.drainPushes(); });
    locator.registerSingleton<CategoryOrdersRepository>(std::make_shared<CategoryOrdersRepository>(db, backend, auth, *platform.clock), {},
                                                        [](CategoryOrdersRepository &repository) -> QCoro::Task<> { co_await repository.drainPushes(); });
    // What the category lists read and edit, for the active profile.
    locator.registerSingleton<CategoryOrdersStore>(std::make_shared<RepositoryCategoryOrdersStore>(
        locator.get<CategoryOrdersRepository>(), [] { return CategoryEditContext::current().activeProfileId(); }));
    locator.registerSingleton<PlaylistOrdersRepository>(std::make_shared<PlaylistOrdersRepository>(db, backend, auth, *platform.clock), {},
                                                        [](PlaylistOrdersRepository &repository) -> QCoro::Task<> { co_await repository.drainPushes(); });
}

// What the live TV tab reads and keeps: the catalogue's live pages and the hidden channels of each
// profile, which follow the account.
void registerLiveTvServices(ServiceLocator &locator)
{
    // The tab sees the playlists through the LiveTvCatalog interface; the adapter is built on the
    // registered repository, so registerPlaylistRepository must have run.
    locator.registerSingleton<LiveTvCatalog>(std::make_shared<PlaylistLiveTvCatalog>(locator.get<PlaylistRepository>()));
    locator.registerSingleton<HiddenLiveTvChannelsRepository>(
        std::make_shared<HiddenLiveTvChannelsRepository>(HiddenLiveTvChannelsRepository::Dependencies{.db = locator.get<AppDatabase>(),
                                                                                                      .backend = locator.get<HttpClient>(),
                                                                                                      .session = locator.get<AuthRepository>(),
                                                                                                      .preferences = locator.get<PreferencesStore>()}),
        {}, [](HiddenLiveTvChannelsRepository &repository) -> QCoro::Task<> { co_await repository.drainPushes(); });
}

// The sport hub's schedule client, its reader of channels and guide, and the finder that matches them;
// none keeps state beyond the schedule's short-lived caches.
void registerSportsServices(ServiceLocator &locator)
{
    locator.registerSingleton<SportsRepository>(std::make_shared<SportsRepository>(locator.get<HttpClient>()));
    // The finder is built from this object, so it is made and registered first and the source is
    // moved into the locator after it. Reversing the two would dereference a moved-from pointer.
    auto source = std::make_shared<SportsChannelSource>(locator.get<AppDatabase>(), locator.get<EpgOffsetsSource>());
    locator.registerSingleton<SportsChannelFinder>(std::make_shared<SportsChannelFinder>(*source));
    locator.registerSingleton<SportsChannelSource>(std::move(source));
    locator.registerSingleton<SportsPreferences>(std::make_shared<SportsPreferences>(locator.get<PreferencesStore>()));
}

// After every store it runs; it follows the application's state at once. The guide sources, offsets and
// reminders have their steps; the stores of favourites, history, episode progress and hidden channels
// add theirs when they exist, and their steps are skipped until then.
void registerSyncManager(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // Wraps the three guide repositories as sync steps. The manager takes the single steps out of
    // this object, so it is handed to the locator after the manager has been built.
    auto guideSteps = std::make_shared<EpgCloudSyncSteps>(locator.get<EpgSourcesRepository>(), locator.get<EpgOffsetsRepository>(),
                                                          locator.get<EpgRemindersRepository>());
    PlaylistRepository &playlists = locator.get<PlaylistRepository>();
    // Every store named here is fetched at once, so this function has to follow the registration
    // of the profiles, categories, live TV and watch stores. The offline test is a callback, asked
    // anew each time, because the status can change while the application runs.
    auto manager = std::make_shared<SyncManager>(SyncManager::Dependencies{
        .account = locator.get<ProfileAccount>(),
        .db = locator.get<AppDatabase>(),
        .backend = locator.get<HttpClient>(),
        .preferences = locator.get<PreferencesStore>(),
        .profiles = locator.get<ProfileRepository>(),
        .playlists = playlists,
        .hiddenCategories = locator.get<HiddenCategoriesRepository>(),
        .categoryOrders = locator.get<CategoryOrdersRepository>(),
        .playlistOrders = locator.get<PlaylistOrdersRepository>(),
        .steps = {.hiddenChannels = &locator.get<HiddenLiveTvChannelsRepository>(),
                  .favorites = &locator.get<FavoritesCloudSyncStep>(),
                  .history = locator.get<WatchCloudSyncSteps>().history(),
                  .episodeProgress = locator.get<WatchCloudSyncSteps>().episodeProgress(),
                  .epgSources = guideSteps->sources(), .epgOffsets = guideSteps->offsets(), .epgReminders = guideSteps->reminders()},
        .guide = &locator.get<EpgSourcesRepository>(),
        .guideUrls = &playlists.guideUrlSync(),
        .isOffline = [] { return offlineModeActive(); },
        .clock = *platform.clock,
    });
    locator.registerSingleton<EpgCloudSyncSteps>(std::move(guideSteps));
    // Called while `manager` still holds the object; the last registration below moves it away.
    manager->attachLifecycleObserver();
    // The same manager is registered under three types, so the code for profile switches and for
    // the account sees only its own interface. Only the last entry carries the release callback,
    // so the manager is disposed and drained once.
    locator.registerSingleton<ProfileSwitchSync>(manager);
    locator.registerSingleton<AccountSync>(manager);
    locator.registerSingleton<SyncManager>(std::move(manager), {}, [](SyncManager &sync) -> QCoro::Task<> {
        sync.dispose();
        co_await sync.drainBackgroundWork();
    });
}

// The channel a reminder opens, as the main layout hands it to the player.
QCoro::Task<std::optional<PlayableChannelRef>> channelRefOf(PlaylistRepository *playlists, qint64 channelId)
{
    // The row is read again when the reminder is opened, since the channel may have gone after the
    // reminder was set; an empty result tells the caller so.
    const std::optional<Channel> channel = co_await playlists->getChannelById(channelId);
    if (!channel)
        co_return std::nullopt;
    co_return PlayableChannelRef{channel->id, channel->name};
}

// A reminder's channel plays under the locks of every title: the parental PIN first while it is locked.
QCoro::Task<bool> mayWatchReminderChannel(PlaylistRepository *playlists, qint64 channelId)
{
    const std::optional<Channel> channel = co_await playlists->getChannelById(channelId);
    // A channel that no longer exists gives true without asking about locks, because `||` stops at
    // its left side. With no row for id 42, for example, the answer is true while channelRefOf
    // returns nothing to play for the same id.
    co_return !channel || co_await mayActOnTitle(providerContainer(), *channel);
}

// The reminders fire for the active profile; the main layout shows them.
void registerReminderScheduler(ServiceLocator &locator, const DependencyPlatform &platform)
{
    ProfileRepository &profiles = locator.get<ProfileRepository>();
    EpgRemindersRepository &reminders = locator.get<EpgRemindersRepository>();
    PlaylistRepository &playlists = locator.get<PlaylistRepository>();
    // The profile is asked for through a callback and not stored, so the scheduler follows a
    // profile switch without being rebuilt.
    auto scheduler = std::make_shared<EpgReminderSchedulerService>(
        reminders, [&profiles] { return profiles.getActiveProfileId(); }, *platform.clock);
    // Refers to the scheduler and the reminders, so it is made before the scheduler is moved into
    // the locator. Its two callbacks lead to channelRefOf, for the channel to play, and to
    // mayWatchReminderChannel, for the permission.
    auto hook = std::make_shared<EpgReminderLayoutHook>(
        *scheduler, reminders, [&playlists](qint64 channelId) { return channelRefOf(&playlists, channelId); },
        [&playlists](qint64 channelId) { return mayWatchReminderChannel(&playlists, channelId); });
    locator.registerSingleton<EpgReminderSchedulerService>(std::move(scheduler), {},
                                                           [](EpgReminderSchedulerService &service) -> QCoro::Task<> {
                                                               // Disposed first and drained second: the drain then
                                                               // waits for the work already begun by a scheduler
                                                               // that has been told to end.
                                                               service.dispose();
                                                               co_await service.drainBackgroundWork();
                                                           });
    // Registered under its interface, which is how the layout can find it without knowing the
    // guide classes.
    locator.registerSingleton<ReminderHook>(std::move(hook));
}

// Run once by the start-up sequence when the root view is shown.
void registerBackgroundInitialization(ServiceLocator &locator, const DependencyPlatform &platform)
{
    ProfileRepository &profiles = locator.get<ProfileRepository>();
    PlaylistRepository &playlists = locator.get<PlaylistRepository>();
    EpgReminderSchedulerService &scheduler = locator.get<EpgReminderSchedulerService>();
    // Shared by the preload and the initialisation below. Each gets its own copy of the lambda,
    // but both copies refer to the same registered repository and ask it at each call.
    const auto activeProfileId = [&profiles] { return profiles.getActiveProfileId(); };
    auto preload = std::make_shared<StartupEpgPreloadService>(StartupEpgPreloadService::Dependencies{
        .preferences = locator.get<PreferencesStore>(),
        .sources = locator.get<EpgSourcesRepository>(),
        .guide = locator.get<EpgRepository>(),
        .activeProfileId = activeProfileId,
        .clock = *platform.clock,
    });
    // Building this starts nothing; the work begins with start(), which the start-up steps call.
    // The callbacks put off the playlist count, the reminder scheduler and the gate test until
    // then, so they see the state of that moment.
    auto initialization = std::make_shared<BackgroundInitialization>(BackgroundInitialization::Dependencies{
        .preferences = locator.get<PreferencesStore>(),
        .preload = *preload,
        .activeProfileId = activeProfileId,
        .playlistCount = [&playlists](qint64 profileId) -> QCoro::Task<int> { co_return int((co_await playlists.getAllPlaylists(profileId)).size()); },
        .startReminderScheduler = [&scheduler] { return scheduler.start(); },
        .startupGateBlocks = [] { return StartupGateRuntime::isBlocking(); },
        .clock = *platform.clock,
    });
    locator.registerSingleton<StartupEpgPreloadService>(std::move(preload));
    // The drain lets the started work finish while the services it refers to are still there. The
    // preload service registered just above has no callback of its own.
    locator.registerSingleton<BackgroundInitialization>(std::move(initialization), {},
                                                        [](BackgroundInitialization &work) -> QCoro::Task<> { co_await work.drainBackgroundWork(); });
}

// Made on first use, when the profile holders it listens to can reach the profile store.
void registerPlayerEnvironment(ServiceLocator &locator)
{
    locator.registerLazySingleton<PlayerEnvironment>([&locator] {
        // isRegistered is evaluated when the factory runs, not when it is registered. In a normal
        // start the profile repository is present by then; a locator filled without it yields
        // false and the environment is still made.
        return std::make_shared<AppPlayerEnvironment>(providerContainer(), locator.get<PreferencesStore>(),
                                                      locator.isRegistered<ProfileRepository>());
    });
}

// Made on first use, when the profile holders it listens to can reach the profile store.
void registerSearchEnvironment(ServiceLocator &locator)
{
    locator.registerLazySingleton<SearchEnvironment>([&locator] {
        return std::make_shared<AppSearchEnvironment>(providerContainer(), locator.get<PreferencesStore>(),
                                                      locator.isRegistered<ProfileRepository>());
    });
}

// The channel's guide offset, once a guide offsets source is registered; 0 until then.
QCoro::Task<int> guideOffsetFor(ServiceLocator *locator, qint64 channelId, qint64 profileId)
{
    // Tested at each call, so a source registered after the replay repository is picked up as
    // well. Without this test the lookup below would ask the locator for a service it does not
    // have.
    if (!locator->isRegistered<EpgOffsetsSource>())
        co_return 0;
    co_return co_await locator->get<EpgOffsetsSource>().getEffectiveOffsetForChannel(channelId, profileId);
}

// Stores and helpers for playback that depend on the database, the playlists and the playlist
// client, which must all be registered before.
void registerPlaybackRepositories(ServiceLocator &locator, const DependencyPlatform &platform)
{
    AppDatabase &db = locator.get<AppDatabase>();
    locator.registerSingleton<PlaybackStreamCacheRepository>(std::make_shared<PlaybackStreamCacheRepository>(db));
    locator.registerSingleton<DurationProbeService>(std::make_shared<MpvDurationProbeService>());
    locator.registerSingleton<ReplayProgressRepository>(std::make_shared<ReplayProgressRepository>(db, *platform.clock));
    PlaylistRepository &playlists = locator.get<PlaylistRepository>();
    // Uses the named client because its requests go to the playlist's provider. Playlists and
    // guide offsets are reached through callbacks, which capture the registered repository and the
    // locator by reference and read the current values at each replay.
    locator.registerSingleton<XtreamReplayRepository>(std::make_shared<XtreamReplayRepository>(
        locator.get<HttpClient>(kPlaylistHttpClient),
        [&playlists](qint64 playlistId) { return playlists.getPlaylistById(playlistId); },
        [&locator](qint64 channelId, qint64 profileId) { return guideOffsetFor(&locator, channelId, profileId); },
        &locator.get<PreferencesStore>(), *platform.clock));
}

// The watch history (synced with the account), episode progress and favourites. The player reaches them
// through its own interfaces, the channel lists through the favourites reader.
void registerWatchStores(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // The objects are all built first and registered afterwards, since they point at one another:
    // history to its backend client, episodes to their sync and to the history, favourites to
    // their sync. Moving one into the locator too early would leave an empty pointer for the next.
    AppDatabase &db = locator.get<AppDatabase>();
    auto historyBackend = std::make_shared<HistoryBackendClient>(locator.get<HttpClient>(), locator.get<AuthRepository>());
    auto history = std::make_shared<HistoryRepository>(HistoryRepository::Dependencies{
        .db = db, .preferences = locator.get<PreferencesStore>(), .clock = *platform.clock, .backend = historyBackend.get()});
    auto episodeSync = std::make_shared<EpisodeProgressSync>(EpisodeProgressSync::Dependencies{
        .db = db, .backend = locator.get<HttpClient>(), .session = locator.get<AuthRepository>(),
        .preferences = locator.get<PreferencesStore>(), .clock = *platform.clock});
    // Receives bare pointers to the episode sync and to the history. The local pointers still own
    // both here, and the locator takes over below.
    auto episodes = std::make_shared<EpisodeWatchRepository>(db, *platform.clock, episodeSync.get(), history.get());
    auto favoritesBackend = std::make_shared<FavoritesBackendClient>(locator.get<HttpClient>(), locator.get<AuthRepository>());
    ProfileRepository *profiles = &locator.get<ProfileRepository>();
    // The sync asks the profile repository for a profile's backend id only when it needs one. The
    // pointer is captured by value because the local variable ends with this function, while the
    // repository it points to does not.
    auto favoritesSync = std::make_shared<FavoritesSync>(FavoritesSync::Dependencies{
        .db = db, .preferences = locator.get<PreferencesStore>(), .backend = *favoritesBackend, .clock = *platform.clock,
        .ensureBackendId = [profiles](qint64 id) { return profiles->ensureBackendId(id); }});
    auto favorites = std::make_shared<FavoritesRepository>(
        db, *platform.clock, favoritesSync.get(),
        std::make_shared<FavoriteCatalogHydration>(db, *platform.clock, FavoriteCatalogHydration::registeredServices()));
    locator.registerSingleton<HistoryBackendClient>(std::move(historyBackend));
    // `history` is copied here, not moved, because the sync steps, the player store and the recent
    // channels below are still built from it. The same holds for `episodes` and `favorites`.
    locator.registerSingleton<HistoryRepository>(history, {},
                                                 [](HistoryRepository &repository) -> QCoro::Task<> { co_await repository.drainBackgroundWork(); });
    locator.registerSingleton<EpisodeProgressSync>(std::move(episodeSync), {},
                                                   [](EpisodeProgressSync &sync) -> QCoro::Task<> { co_await sync.drainBackgroundWork(); });
    // registerSyncManager takes its history and episode steps from this object, so the watch
    // stores have to be registered before the sync manager.
    locator.registerSingleton<WatchCloudSyncSteps>(std::make_shared<WatchCloudSyncSteps>(*history, *episodes));
    locator.registerSingleton<EpisodeWatchRepository>(episodes);
    locator.registerSingleton<HomeSnapshotRepository>(std::make_shared<HomeSnapshotRepository>(db));
    locator.registerSingleton<FavoritesBackendClient>(std::move(favoritesBackend));
    locator.registerSingleton<FavoritesSync>(std::move(favoritesSync));
    locator.registerSingleton<FavoritesRepository>(favorites, {},
                                                   [](FavoritesRepository &repository) -> QCoro::Task<> { co_await repository.drainBackgroundWork(); });
    locator.registerSingleton<FavoritesCloudSyncStep>(std::make_shared<FavoritesCloudSyncStep>(*favorites));
    // A second entry for the favourites repository, under the interface the channel lists read. It
    // has no release callback, since the entry above already drains the same object.
    locator.registerSingleton<FavoriteChannelsReader>(favorites);
    // These adapters translate between the stores and the interfaces of the player and the live
    // tab. They work on references and hold no data of their own that would need draining.
    locator.registerSingleton<PlayerHistoryStore>(std::make_shared<HistoryPlayerStore>(*history));
    locator.registerSingleton<PlayerEpisodeProgressStore>(std::make_shared<EpisodeProgressPlayerStore>(*episodes));
    locator.registerSingleton<PlayerFavoritesStore>(std::make_shared<FavoritesPlayerStore>(*favorites));
    locator.registerSingleton<RecentChannelHistory>(std::make_shared<HistoryRecentChannels>(*history));
}

// The server catalogue: one client for the process (its caches and single flights are shared), the
// mirrors of its films and series into local rows, its play addresses, and what the tabs and the player
// read of it.
void registerCatalogServices(ServiceLocator &locator, const DependencyPlatform &platform)
{
    // The repository that the play addresses, films, series and movie versions below are built on.
    // A second instance would have separate caches and could repeat a request that the first one
    // already has in flight.
    auto catalog = std::make_shared<CatalogV2Repository>(locator.get<HttpClient>(), *platform.clock);
    auto playUrls = std::make_shared<CatalogV2RepositoryPlaybackApi>(*catalog);
    // Built on the play address service while `playUrls` still owns it; that pointer is moved into
    // the locator two lines further on.
    auto resolver = std::make_shared<CatalogV2PlaybackResolver>(*playUrls, *platform.clock);
    locator.registerSingleton<CatalogV2Repository>(catalog);
    locator.registerSingleton<CatalogV2PlaybackApi>(std::move(playUrls));
    locator.registerSingleton<CatalogMirrorService>(std::make_shared<CatalogMirrorService>(locator.get<AppDatabase>(), *platform.clock));
    // The film and series adapters are each registered twice, once for the tabs and once for the
    // search, so both sides work with the same object.
    auto movies = std::make_shared<CatalogV2RepositoryMovies>(*catalog);
    auto series = std::make_shared<CatalogV2RepositorySeries>(*catalog);
    locator.registerSingleton<CatalogV2MovieRepository>(movies);
    locator.registerSingleton<CatalogV2SeriesRepository>(series);
    locator.registerSingleton<SearchMovieCatalog>(movies);
    locator.registerSingleton<SearchSeriesCatalog>(series);
    locator.registerSingleton<CatalogV2PlaybackResolver>(resolver);
    // One mirror serves the favourites, the playback and the search, so the local rows for series
    // are written through a single object.
    auto seriesMirror = std::make_shared<CatalogSeriesMirror>(locator.get<AppDatabase>(), *platform.clock);
    locator.registerSingleton<CatalogSeriesMirror>(seriesMirror);
    // Looks up the favourites repository at once, which is why the watch stores are registered
    // before the catalogue.
    locator.registerSingleton<CatalogV2FavoriteController>(
        std::make_shared<CatalogV2FavoriteController>(*seriesMirror, locator.get<FavoritesRepository>()));
    locator.registerSingleton<CatalogV2PlaybackServices>(std::make_shared<CatalogV2RepositoryPlaybackServices>(*catalog, *seriesMirror, *resolver));
    // Combines the mirror service registered above with the shared series mirror, so the search
    // writes its finds through the same mirrors as the rest of the application.
    locator.registerSingleton<SearchCatalogMirror>(
        std::make_shared<CatalogV2SearchMirror>(locator.get<CatalogMirrorService>(), *seriesMirror));
    locator.registerSingleton<CatalogV2MovieVersionsLoader>(
        std::make_shared<CatalogV2MovieVersionsLoader>(CatalogV2MovieVersionsLoader::forCatalog(*catalog, locator.get<AppDatabase>())));
}

// The new-episode notifications of the backend and their local record; the catalogue services are looked
// up when a notification needs one.
void registerNewEpisodes(ServiceLocator &locator, const DependencyPlatform &platform)
{
    AppDatabase &db = locator.get<AppDatabase>();
    ProfileRepository *profiles = &locator.get<ProfileRepository>();
    auto remote = std::make_shared<NewEpisodesRemoteRepository>(locator.get<HttpClient>(), locator.get<AuthRepository>(),
                                                                [profiles](qint64 id) { return profiles->ensureBackendId(id); });
    auto hydrator = CatalogV2NewEpisodesSeriesHydrator::lookingUpServices(db);
    // Holds a bare pointer to the hydrator and a reference to the remote repository. It must
    // therefore be made before the two are moved into the locator below.
    auto detector = std::make_shared<NewEpisodesDetector>(db, hydrator.get(), *remote, *platform.clock);
    locator.registerSingleton<NewEpisodesRemoteRepository>(std::move(remote));
    locator.registerSingleton<CatalogV2NewEpisodesSeriesHydrator>(std::move(hydrator));
    locator.registerSingleton<NewEpisodesDetector>(std::move(detector));
}

// Registered last, so released first: the background loads of start-up end while the catalogue is still there.
void registerStartupWork(ServiceLocator &locator)
{
    locator.registerSingleton<BackgroundWork>(std::make_shared<BackgroundWork>(), kStartupWorkName, [](BackgroundWork &work) -> QCoro::Task<> {
        // Cancelling comes before the drain, so that the wait is for loads that have been told to
        // stop and not for a complete load of the content.
        providerContainer().read(backgroundContentLoaderProvider)->cancelLoading();
        co_await work.drain();
    });
}

} // namespace

// Fills in the real platform: browser, preferences file, keychain. The clock is not assigned here
// and keeps the value DependencyPlatform gives it; it must not be null, as the register functions
// dereference it.
DependencyPlatform DependencyPlatform::standard(engine::BinaryMessenger *messenger)
{
    DependencyPlatform platform;
    platform.messenger = messenger;
    platform.documentsDirectory = AppDatabase::defaultDocumentsDirectory();
    platform.openInBrowser = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    // A factory, not a finished store, because registerPreferencesStore may call it a second time
    // after a failure; each call makes a new store on the same file.
    platform.openPreferencesStore = [] {
        return std::make_shared<JsonPreferencesStore>(dataFile(QStringLiteral("preferences.json")));
    };
    // Combines the system keyring, under the application's service name, with a file in the data
    // folder. It is called once per setup, and the resulting store is shared by the cipher, the
    // account and the profiles.
    platform.createSecureStore = [] {
        return std::make_shared<KeychainSecureStore>(std::make_unique<QtKeychainKeyring>(kKeyringService),
                                                     dataFile(QStringLiteral("secure_store.json")));
    };
    return platform;
}

// Used both to end the application and to clear the locator before a setup. `beforeRelease` is
// handed on to the locator's reset; at shutdown it disposes the state holders, while the setup
// passes nothing.
QCoro::Task<> releaseDependencies(ServiceLocator &locator, std::function<void()> beforeRelease)
{
    // Must come before the reset, which lets the preferences store go: the factory holds a bare
    // pointer to it and would otherwise keep the address of a destroyed object.
    ChannelCleanRulesFactory::instance().setPreferencesStore(nullptr);
    co_await locator.reset(std::move(beforeRelease));
}

// `platform` is taken by value so that it lives in the coroutine's frame across each co_await,
// even when the caller passes a temporary. The locator is a reference and has to outlive the whole
// setup. An exception from a step ends the setup and leaves what was registered so far in place.
QCoro::Task<> setupDependencies(ServiceLocator &locator, DependencyPlatform platform)
{
    // Makes a repeated setup start from an empty locator, so that services of an earlier run are
    // drained and closed before new ones open the same files.
    co_await releaseDependencies(locator);
    co_await registerPreferencesStore(locator, platform);
    registerHttpClients(locator);
    registerProviderParsers(locator);
    registerBackendClient(locator);
    registerUpdateServices(locator, platform);
    // Awaited before going on, because the register functions below fetch the open database at
    // once.
    co_await registerCipherAndDatabase(locator, platform);
    co_await registerAuthRepository(locator, platform);
    registerResourceProxy(locator, platform);
    registerGuideServices(locator, platform);
    // Comes before the playlists, which take the playlist scans and the metadata scans from it
    // when they are registered.
    registerTmdbServices(locator, platform);
    registerPlaylistRepository(locator, platform);
    registerFirstLaunchTutorial(locator);
    registerTrailerServices(locator, *platform.clock);
    registerProfileRepository(locator, platform);
    registerCategoryStores(locator, platform);
    registerLiveTvServices(locator);
    // Follows the profiles, whose repository the favourites sync needs, and precedes both the
    // catalogue, which looks up the favourites, and the sync manager, which takes its watch steps
    // from here.
    registerWatchStores(locator, platform);
    registerCatalogServices(locator, platform);
    registerNewEpisodes(locator, platform);
    registerSportsServices(locator);
    registerSyncManager(locator, platform);
    registerReminderScheduler(locator, platform);
    // Follows the reminder scheduler, which it looks up at once in order to start it later.
    registerBackgroundInitialization(locator, platform);
    registerPlaybackRepositories(locator, platform);
    registerPlayerEnvironment(locator);
    registerSearchEnvironment(locator);
    registerStartupWork(locator);
    registerDownloadServices(locator, *platform.clock);
}
