/*
 * Gives out a function that resolves the language tag at each call; it refers to `preferences`,
 * which has to outlive it.
 */
#include "features/tmdb/data/tmdb_app_language.h"

#include "core/l10n/app_localizations_lookup.h"

std::function<QString()> tmdbAppLanguage(const PreferencesStore &preferences)
{
    return [&preferences] { return resolveCurrentLanguageTag(&preferences); };
}
