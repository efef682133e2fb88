/*
 * Wires the downloads feature together. One function builds the store, engine, storage probe,
 * manager and offline lookup over a shared database, registers them with the locator and launches
 * the manager's start. The other assembles a trigger from those registered instances, so it gives
 * a usable result after registration has run. The profile ids, the user agent and the catalogue
 * are looked up at the moment of use, which lets a trigger follow a change of profile.
 */
#include "features/downloads/providers/download_services.h"

#include "core/di/service_locator.h"
#include "core/services/diagnostics_logger.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/engine/http_download_engine.h"
#include "features/downloads/data/offline_playback_lookup.h"
#include "features/offline/providers/offline_mode_controller.h"

#include "core/config/user_agent_resolver.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>
#include <QStandardPaths>

namespace {

// The catalogue's play addresses, for as long as the trigger that asks lives.
class LocatorCatalogPlayback final : public CatalogV2PlaybackApi {
public:
    QCoro::Task<CatalogV2PlayUrl> resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId,
                                                 QString streamId) override
    {
        // Looked up at each call, so a catalogue registered after the trigger was made is still
        // found. Its absence reaches the caller when the task is awaited.
        CatalogV2Repository *catalog = serviceLocator().tryGet<CatalogV2Repository>();
        if (!catalog)
            throw DownloadSourceUnavailable(QStringLiteral("Catalog V2 is not available"));
        // Awaited here instead of handing the inner task back, so that this wrapper, which lives
        // in the coroutine's frame, lasts until the address is resolved.
        CatalogV2RepositoryPlaybackApi playback(*catalog);
        co_return co_await playback.resolvePlayUrl(std::move(itemIdOrUrl), std::move(profileId),
                                                   std::move(providerEpisodeId), std::move(streamId));
    }
};

LocatorCatalogPlayback &catalogPlayback()
{
    // The trigger is given a bare address, so the object must outlive it. It holds no state, so
    // all triggers can share the one instance.
    static LocatorCatalogPlayback playback;
    return playback;
}

} // namespace

void registerDownloadServices(ServiceLocator &locator, Clock &clock)
{
    AppDatabase &database = locator.get<AppDatabase>();
    const QString support = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    auto repository = std::make_shared<DownloadsRepository>(database);
    auto engine = std::make_shared<HttpDownloadEngine>(HttpDownloadEngine::Options{.applicationSupportDirectory = support});
    auto probe = std::make_shared<PlatformDownloadStorageProbe>(support);
    // Offline mode goes in as a function, so that asking gives the current state and not the one
    // at start-up.
    auto manager = std::make_shared<DownloadManager>(DownloadManager::Collaborators{
        *repository, *engine, *probe, clock, [] { return offlineModeActive(); }});
    auto lookup = std::make_shared<OfflinePlaybackLookup>(database, *repository, *manager);

    locator.registerSingleton<DownloadsRepository>(repository);
    locator.registerSingleton<DownloadTaskEngine>(engine);
    locator.registerSingleton<DownloadStorageProbe>(probe);
    locator.registerSingleton<DownloadManager>(manager, {}, [](DownloadManager &downloads) -> QCoro::Task<> {
        co_await downloads.dispose();
    });
    locator.registerSingleton<PlayerDownloadLookup>(lookup);
    // The manager is also the context object, so the connection ends with it.
    QObject::connect(manager.get(), &DownloadManager::replacementFailed, manager.get(), [](const QString &title) {
        AppSnackBar::instance().error(AppTexts::instance().table().downloadReplacementFailed(title));
    });
    // The weak pointer does not keep the manager alive for its start; if it is gone by the time
    // this runs, nothing happens.
    DiagnosticsLogger::runZoned([manager = QPointer<DownloadManager>(manager.get())]() -> QCoro::Task<> {
        if (manager)
            co_await manager->init();
    });
}

std::unique_ptr<DownloadTrigger> appDownloadTrigger()
{
    ServiceLocator &locator = serviceLocator();
    // The manager stands for the whole set: it is registered after the repository, and the
    // database had to exist to build both, so the three lookups below succeed once it is there.
    if (!locator.isRegistered<DownloadManager>())
        return nullptr;
    return std::make_unique<DownloadTrigger>(DownloadTrigger::Services{
        .database = locator.get<AppDatabase>(),
        .repository = locator.get<DownloadsRepository>(),
        .manager = locator.get<DownloadManager>(),
        .playback = &catalogPlayback(),
        .activeProfileId = [] { return providerContainer().read(activeProfileIdIntProvider)->value().toLongLong(); },
        .backendProfileId = []() -> std::optional<QString> {
            // A null id becomes none and not an empty string, so that a profile without an account
            // can be told apart.
            const QVariant id = providerContainer().read(activeProfileBackendIdProvider)->value();
            return id.isNull() ? std::nullopt : std::optional<QString>(id.toString());
        },
        .userAgent = [] { return UserAgentResolver::forRequest(std::nullopt, serviceLocator().tryGet<PreferencesStore>()); },
    });
}
