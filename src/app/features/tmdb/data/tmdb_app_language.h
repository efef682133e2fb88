#pragma once

// The TMDB language tag of the app's language as the user chose it last ("fr-FR" or "en-US"), read
// anew for every request, so that a change in the settings applies to the next request.
#include <QString>

#include <functional>

class PreferencesStore;

std::function<QString()> tmdbAppLanguage(const PreferencesStore &preferences);
