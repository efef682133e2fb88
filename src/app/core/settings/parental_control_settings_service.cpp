/*
 * Stores lock flags in the preferences and the parental PIN in the secure store, both under keys
 * built by keyFor, so a flag and a PIN of one profile share the same scoping rule. Reading a PIN
 * can also write: readDedicatedPin moves a PIN found in the preferences to the secure store. The
 * write and clear methods therefore touch both stores, the secure one first. The PIN methods are
 * coroutines that keep references to the stores, so both stores must outlive the returned task.
 */
#include "core/settings/parental_control_settings_service.h"

#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"

namespace {

const QString kPinKey = QStringLiteral("parental_pin");

// Profile 3 gets the key scoped to 3; no profile, 0 or -1 gets the plain key. Reads, writes and
// removals must all go through here, or they would miss each other's values.
QString keyFor(const QString &key, ParentalControlSettingsService::ProfileId profileId)
{
    if (profileId && *profileId >= 1)
        return ProfileScopedSettingsService::scopedKey(key, *profileId);
    return key;
}

// Blank text counts as no PIN, and surrounding spaces are dropped: " 1234 " gives "1234", three
// spaces give none.
std::optional<QString> nonBlank(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

bool ParentalControlSettings::isLocked(ParentalControlScope scope) const
{
    switch (scope) {
    case ParentalControlScope::settings:
        return lockSettings;
    case ParentalControlScope::sources:
        return lockSources;
    case ParentalControlScope::sensitiveContent:
        return lockSensitiveContent;
    case ParentalControlScope::editActions:
        return lockEditActions;
    }
    // Reached only by a value outside the enumeration, which counts as not locked.
    return false;
}

QString ParentalControlSettingsService::scopeKey(ParentalControlScope scope)
{
    switch (scope) {
    case ParentalControlScope::settings:
        return QStringLiteral("parental_lock_settings");
    case ParentalControlScope::sources:
        return QStringLiteral("parental_lock_sources");
    case ParentalControlScope::sensitiveContent:
        return QStringLiteral("parental_lock_sensitive_content");
    case ParentalControlScope::editActions:
        return QStringLiteral("parental_lock_edit_actions");
    }
    return {};
}

ParentalControlSettings ParentalControlSettingsService::readSettings(const PreferencesStore &preferences,
                                                                     ProfileId profileId)
{
    const auto flag = [&](ParentalControlScope scope) {
        return preferences.getBool(keyFor(scopeKey(scope), profileId)).value_or(false);
    };
    // Filled by position: the order must match the members of ParentalControlSettings.
    return {flag(ParentalControlScope::settings), flag(ParentalControlScope::sources),
            flag(ParentalControlScope::sensitiveContent), flag(ParentalControlScope::editActions)};
}

void ParentalControlSettingsService::writeScopeSetting(PreferencesStore &preferences, ProfileId profileId,
                                                       ParentalControlScope scope, bool locked)
{
    preferences.setBool(keyFor(scopeKey(scope), profileId), locked);
}

QCoro::Task<std::optional<QString>> ParentalControlSettingsService::readDedicatedPin(PreferencesStore &preferences,
                                                                                     SecureStore &secureStore,
                                                                                     ProfileId profileId)
{
    const QString key = keyFor(kPinKey, profileId);
    std::optional<QString> pin = co_await secureStore.read(key);
    // A blank entry in the secure store counts as missing, so the preferences are still searched.
    if (!nonBlank(pin)) {
        if (const auto legacy = preferences.getString(key)) {
            // Written to the secure store before it leaves the preferences, so a failed write loses nothing.
            co_await secureStore.write(key, *legacy);
            preferences.remove(key);
            pin = legacy;
        }
    }
    // The moved text was stored as it was; trimming happens here, on each read.
    co_return nonBlank(pin);
}

QCoro::Task<std::optional<QString>> ParentalControlSettingsService::readEffectivePin(PreferencesStore &preferences,
                                                                                     SecureStore &secureStore,
                                                                                     std::optional<QString> profilePin,
                                                                                     ProfileId profileId)
{
    if (auto dedicated = co_await readDedicatedPin(preferences, secureStore, profileId))
        co_return dedicated;
    co_return nonBlank(profilePin);
}

QCoro::Task<> ParentalControlSettingsService::writeDedicatedPin(PreferencesStore &preferences, SecureStore &secureStore,
                                                                QString pin, ProfileId profileId)
{
    const QString key = keyFor(kPinKey, profileId);
    co_await secureStore.write(key, pin.trimmed());
    // Drops a copy still waiting to be moved, so that only the new PIN remains.
    preferences.remove(key);
}

QCoro::Task<> ParentalControlSettingsService::clearDedicatedPin(PreferencesStore &preferences, SecureStore &secureStore,
                                                                ProfileId profileId)
{
    const QString key = keyFor(kPinKey, profileId);
    co_await secureStore.remove(key);
    // Needed as well as the removal above: with the secure entry gone, the next read would find a
    // copy left here and bring the cleared PIN back.
    preferences.remove(key);
}
