#pragma once

// The user's TMDB switch, the preference "tmdb_enabled": on when it was never stored, and when the
// locator has no preferences store.
class PreferencesStore;

bool tmdbEnabled(const PreferencesStore *preferences);
bool tmdbEnabled();
