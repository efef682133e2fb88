#pragma once

// The bootstrap controller of a profile as the views reach it: one holder per profile id, ended when
// nobody watches it any more; invalidating it starts a new run.
#include "app/startup/startup_bootstrap_controller.h"
#include "core/providers/provider.h"

extern const ProviderFamily<StartupBootstrapController, qint64> startupBootstrapProvider;

// The services of the running application, for the process's state-holder container.
StartupBootstrapServices &applicationStartupServices(ProviderContainer &container);

// The name of the container's `BackgroundWork` that tracks the background loads of start-up; its release
// cancels and awaits them before the catalogue is released.
inline const QString kStartupWorkName = QStringLiteral("startup");
