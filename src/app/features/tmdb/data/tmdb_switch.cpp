/*
 * Reads the switch afresh on each call, from the given store or, without an argument, from the
 * locator's.
 */
#include "features/tmdb/data/tmdb_switch.h"

#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"

bool tmdbEnabled(const PreferencesStore *preferences)
{
    return !preferences || preferences->getBool(QStringLiteral("tmdb_enabled")).value_or(true);
}

bool tmdbEnabled()
{
    return tmdbEnabled(serviceLocator().tryGet<PreferencesStore>());
}
