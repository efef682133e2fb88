#pragma once

// The start of every guide screen's GUI test: the signed-in player on Home in the demo profile, with the
// development backend's demo guide loaded for that profile the way the application loads it: the demo
// playlist names its guide, and adding the source reads it into the guide store.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

inline qint64 demoGuideProfileId()
{
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

inline bool startWithDemoGuide(gui::GuiWindow &window, const DevBackendProcess &backend)
{
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    if (!gui::startInProfile(window, backend)
        || !window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }))
        return false;
    const EpgRepository &store = serviceLocator().get<EpgRepository>();
    return window.waitUntil([&] { return store.refreshRevision() > 0; }, std::chrono::seconds(30));
}

// The profile's published programmes are gone, as on a first start before its guide has loaded: a guide
// opened now shows its channels without programmes.
inline void forgetPublishedProgrammes()
{
    const qint64 profile = demoGuideProfileId();
    auto job = [profile](DbSession &s) { s.execute(QStringLiteral("DELETE FROM programs WHERE profile_id = ?"), {profile}); };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}
