#pragma once

// Whether the guide of the active profile is stale at start, and the reload of its enabled guide
// sources when it is. "last_epg_sync" holds the time of the last start-up preload that reloaded.
#include "core/config/storage_keys.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class EpgRepository;
class EpgSourcesRepository;
class PreferencesStore;

class StartupEpgPreloadService {
public:
    static inline const QString kLastSyncKey = StorageKeys::lastEpgSync();
    static constexpr std::chrono::hours kFreshFor{24};

    struct Dependencies {
        PreferencesStore &preferences;
        EpgSourcesRepository &sources;
        EpgRepository &guide;
        std::function<std::optional<qint64>()> activeProfileId;
        Clock &clock = Clock::system();
    };

    explicit StartupEpgPreloadService(Dependencies dependencies);

    QCoro::Task<bool> shouldRefresh();
    QCoro::Task<bool> shouldRefreshForProfile(qint64 profileId);
    // True when the reload of the profile's enabled sources completed; a failure is logged, never thrown.
    QCoro::Task<bool> preloadForProfile(qint64 profileId);

private:
    PreferencesStore &m_preferences;
    EpgSourcesRepository &m_sources;
    EpgRepository &m_guide;
    std::function<std::optional<qint64>()> m_activeProfileId;
    Clock &m_clock;
};
