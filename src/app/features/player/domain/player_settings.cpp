/*
 * Reads the buffer sizes from the preferences, converts the display mode to its stored and
 * displayed texts, and gives a constant backend decision. The functions share no state.
 */
#include "features/player/domain/player_settings.h"

#include "core/storage/preferences_store.h"

#include <algorithm>
#include <cmath>

namespace {

// A missing value takes the fallback. The clamp works on the double, before the cast, because
// converting a double outside int's range is undefined: 75000.4 rounds to 75000 and ends as 60000.
int readClamped(const PreferencesStore &preferences, const char *key, int fallback, int low, int high)
{
    const double stored = preferences.getDouble(QString::fromLatin1(key)).value_or(fallback);
    return int(std::clamp<double>(std::round(stored), low, high));
}

} // namespace

ConfiguredPlayerBuffer ConfiguredPlayerBuffer::read(const PreferencesStore &preferences)
{
    return {readClamped(preferences, "player_buffer_min", kDefaultMinMs, 1000, 60000),
            readClamped(preferences, "player_buffer_max", kDefaultMaxMs, 5000, 60000)};
}

VideoDisplayMode VideoDisplayModes::fromStorageValue(const std::optional<QString> &value)
{
    // An empty optional compares unequal to any string, so a missing setting gives original.
    return value == QStringLiteral("stretch") ? VideoDisplayMode::stretch : VideoDisplayMode::original;
}

QString VideoDisplayModes::storageValue(VideoDisplayMode mode)
{
    return mode == VideoDisplayMode::stretch ? QStringLiteral("stretch") : QStringLiteral("original");
}

QString VideoDisplayModes::label(const AppLocalizations &l10n, VideoDisplayMode mode)
{
    return mode == VideoDisplayMode::stretch ? l10n.playerDisplayModeStretch() : l10n.playerDisplayModeOriginal();
}

PlayerBackendDecision PlayerBackendDecisionPolicy::decide(bool, const QString &, bool)
{
    return {};
}
