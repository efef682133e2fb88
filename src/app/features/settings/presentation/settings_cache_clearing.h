#pragma once

// "Clear cache" of the settings: the store's tables that the features fill again (guide programmes, film
// details, source counts) first, then the two image disk caches, then the pictures held in memory. An
// image disk cache that keeps some of its files is logged and the clearing goes on; a failure of the
// store or of the memory step ends it with that error.
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

struct CacheClearingSteps {
    // Empties the store's cache tables; throws when they stay as they were.
    std::function<QCoro::Task<>()> clearStoredCaches;
    // Each empties one image disk cache; false when some file stayed.
    std::function<bool()> emptyDefaultImageCache;
    std::function<bool()> emptyLogoImageCache;
    // Drops the decoded pictures, then the windows' live ones.
    std::function<void()> releaseImagesInMemory;

    // The running application's store and caches.
    static CacheClearingSteps application();
};

struct CacheClearingOutcome {
    enum class Result { cleared, imagesLeft, failed };
    Result result = Result::cleared;
    // The failure's text, when it failed.
    QString error;
};

QCoro::Task<CacheClearingOutcome> clearCaches(CacheClearingSteps steps);
