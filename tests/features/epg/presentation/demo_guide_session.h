#pragma once

// The start of every guide screen's GUI test: the signed-in player on Home in the demo profile, with the
// development backend's demo guide loaded for that profile.
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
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
    ::waitFor(serviceLocator().get<EpgRepository>().loadEpg(backend.origin() + QStringLiteral("/demo/guide.xml"),
                                                            demoGuideProfileId(), std::nullopt));
    bumpEpgRefreshTrigger(providerContainer());
    return true;
}
