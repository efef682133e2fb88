#pragma once

// Fills the service locator once per process, before the root view exists. Services are registered in
// a fixed order, each after the ones its constructor takes: the preferences store; the HTTP clients and
// the parsers on them; the backend client; the server catalogue and update services (built on first
// use); the credential cipher key; the secure store; the database; the catalogue mirror; the account
// session; the feature repositories; the sync manager; the download manager.
#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "core/utils/clock.h"
#include "engine/binary_messenger.h"

#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

// Where the container gets what the platform provides; tests hand in their own.
struct DependencyPlatform {
    // May throw; it is given one more try after kPreferencesRetryDelay.
    std::function<std::shared_ptr<PreferencesStore>()> openPreferencesStore;
    std::function<std::shared_ptr<SecureStore>()> createSecureStore;
    Clock *clock = &Clock::system();
    // The host's side of the update channel; none where no host runs.
    engine::BinaryMessenger *messenger = nullptr;
    // The database file lies in ".orvikPlayer" under this folder.
    QString documentsDirectory;
    // The system browser, for sign-ins that happen there; false when it could not be opened.
    std::function<bool(const QUrl &)> openInBrowser;

    // The installation's files under the application data folder, the platform keyring and the host.
    static DependencyPlatform standard(engine::BinaryMessenger *messenger);
};

inline constexpr std::chrono::milliseconds kPreferencesRetryDelay{500};

// Resets the locator (running the disposal steps of what it held), then registers every service.
// Fails with the first error that start-up cannot go on without.
QCoro::Task<> setupDependencies(ServiceLocator &locator, DependencyPlatform platform);

// Releases every service, newest first: background work ends, the database finishes the jobs queued on
// it and closes (its write-ahead journal is folded back into the file); `beforeRelease` runs then, while
// the services still exist, and they are let go of after. The locator is empty after.
QCoro::Task<> releaseDependencies(ServiceLocator &locator, std::function<void()> beforeRelease = {});
