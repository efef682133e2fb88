#include "di/injection.h"

#include "core/services/diagnostics_service.h"
#include "core/storage/json_preferences_store.h"
#include "core/storage/keychain_secure_store.h"
#include "core/utils/channel_clean_rules_factory.h"

#include <QDir>
#include <QStandardPaths>

#include <exception>

namespace {

const QString kCategory = QStringLiteral("GENERAL");
const QString kKeyringService = QStringLiteral("Orvik Player");

QString dataFile(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
}

std::exception_ptr tryOpen(const DependencyPlatform &platform, std::shared_ptr<PreferencesStore> &store)
{
    try {
        store = platform.openPreferencesStore();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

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
            std::rethrow_exception(secondFailure);
        }
        diagnostics().info(kCategory, QStringLiteral("[OK] [DI] Preferences store obtained on the second attempt"));
    }
    locator.registerSingleton<PreferencesStore>(std::move(store));
    ChannelCleanRulesFactory::instance().setPreferencesStore(&locator.get<PreferencesStore>());
}

void registerSecureStore(ServiceLocator &locator, const DependencyPlatform &platform)
{
    locator.registerSingleton<SecureStore>(platform.createSecureStore());
}

} // namespace

DependencyPlatform DependencyPlatform::standard()
{
    DependencyPlatform platform;
    platform.openPreferencesStore = [] {
        return std::make_shared<JsonPreferencesStore>(dataFile(QStringLiteral("preferences.json")));
    };
    platform.createSecureStore = [] {
        return std::make_shared<KeychainSecureStore>(std::make_unique<QtKeychainKeyring>(kKeyringService),
                                                     dataFile(QStringLiteral("secure_store.json")));
    };
    return platform;
}

QCoro::Task<> setupDependencies(ServiceLocator &locator, DependencyPlatform platform)
{
    ChannelCleanRulesFactory::instance().setPreferencesStore(nullptr);
    co_await locator.reset();
    co_await registerPreferencesStore(locator, platform);
    registerSecureStore(locator, platform);
}

QCoro::Task<> setupDependencies()
{
    co_await setupDependencies(serviceLocator(), DependencyPlatform::standard());
}
