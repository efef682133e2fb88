/*
 * Clears what the application can load again, in a fixed order: the store's tables, the two image
 * disk caches, the pictures in memory. clearCaches() works only through the functions in
 * CacheClearingSteps, and application() binds those to the running services. Exceptions do not
 * leave clearCaches() from its steps: the store and memory steps turn them into a failed outcome
 * with a text, while emptied() logs those of the disk caches and reduces them to false.
 */
#include "features/settings/presentation/settings_cache_clearing.h"

#include "core/cache/app_image_caches.h"
#include "core/cache/decoded_image_memory_cache.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/errors/app_exception.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/epg/providers/epg_refresh_trigger.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace {

const QString kCategory = QStringLiteral("GENERAL");

// Rethrows the stored exception to learn its type, since an exception_ptr cannot be inspected
// directly. Known messages are redacted here because the text goes on into the outcome, which is
// shown and logged.
QString textOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        return SensitiveDataRedactor::redactText(failure.message());
    } catch (const std::exception &failure) {
        return SensitiveDataRedactor::redactText(QString::fromUtf8(failure.what()));
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

CacheClearingOutcome failed(const std::exception_ptr &error)
{
    return {CacheClearingOutcome::Result::failed, textOf(error)};
}

// Logs what a disk cache kept; the clearing goes on either way.
bool emptied(const std::function<bool()> &empty, const QString &failure)
{
    try {
        if (empty())
            return true;
        diagnostics().warning(kCategory, failure, QStringLiteral("Some files could not be removed"));
    } catch (...) {
        diagnostics().warning(kCategory, failure, std::nullopt, std::current_exception());
    }
    return false;
}

} // namespace

CacheClearingSteps CacheClearingSteps::application()
{
    CacheClearingSteps steps;
    steps.clearStoredCaches = []() -> QCoro::Task<> {
        AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
        if (!db)
            co_return;
        // The bump has to follow this await: readers woken earlier would load the rows about to be
        // removed.
        co_await db->clearNonEssentialCacheData();
        // The guides and the now/next read again: what they hold of the removed programmes goes.
        bumpEpgRefreshTrigger(providerContainer());
    };
    steps.emptyDefaultImageCache = [] { return AppDefaultImageCache::instance().emptyCache(); };
    steps.emptyLogoImageCache = [] { return ImageCacheManager::instance().emptyCache(); };
    steps.releaseImagesInMemory = [] {
        DecodedImageMemoryCache::instance().clear();
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
                quickWindow->releaseResources();
    };
    return steps;
}

QCoro::Task<CacheClearingOutcome> clearCaches(CacheClearingSteps steps)
{
    try {
        co_await steps.clearStoredCaches();
    } catch (...) {
        co_return failed(std::current_exception());
    }
    // Both results are taken before they are combined. Joining the two calls with && would skip
    // the logo cache whenever the default one kept a file. With pictures false and logos true,
    // both caches were tried and the outcome is imagesLeft.
    const bool pictures = emptied(steps.emptyDefaultImageCache, QStringLiteral("Default cache cleanup failed"));
    const bool logos = emptied(steps.emptyLogoImageCache, QStringLiteral("Image cache cleanup failed"));
    try {
        steps.releaseImagesInMemory();
    } catch (...) {
        co_return failed(std::current_exception());
    }
    co_return CacheClearingOutcome{pictures && logos ? CacheClearingOutcome::Result::cleared : CacheClearingOutcome::Result::imagesLeft, {}};
}
