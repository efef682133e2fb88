#pragma once

// The bootstrap controller of a profile as the views reach it: one holder per profile id, ended when
// nobody watches it any more; invalidating it starts a new run.
#include "core/providers/provider.h"
#include "core/startup/startup_bootstrap_controller.h"

extern const ProviderFamily<StartupBootstrapController, qint64> startupBootstrapProvider;

// The services of the running application, for the process's state-holder container.
StartupBootstrapServices &applicationStartupServices(ProviderContainer &container);
