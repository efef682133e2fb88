#pragma once

// Builds the downloads store, the engine, the manager and the player's lookup of local copies, and
// registers them; the manager starts at once without being waited for.
#include "features/downloads/data/download_trigger.h"

#include <memory>

class Clock;
class ServiceLocator;

void registerDownloadServices(ServiceLocator &locator, Clock &clock);

// The trigger over the registered services and the active profile; none before the services exist.
std::unique_ptr<DownloadTrigger> appDownloadTrigger();
