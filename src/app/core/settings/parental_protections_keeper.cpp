/*
 * Files the locks, PIN and try counts of an account's profiles in one JSON preference, and writes
 * them back to the local keys later. The JSON holds only a flag that a PIN exists; the PIN itself
 * goes to the secure store under a key made of account id and backend id. keep and restore order
 * their steps so that a failing store leaves a copy to try again with. forget drops an account's
 * record together with its kept PINs.
 */
#include "core/settings/parental_protections_keeper.h"

#include "core/config/storage_keys.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// These names are part of the stored JSON: renaming one makes entries already kept unreadable
// under it.
const QString kLocks = QStringLiteral("locks");
const QString kOwnTries = QStringLiteral("ownTries");
const QString kParentalTries = QStringLiteral("parentalTries");
const QString kPin = QStringLiteral("pin");

// Account id → backend profile id → what was kept for it; the PINs themselves stay in the secure store.
QJsonObject readKept(const PreferencesStore &preferences)
{
    // A missing preference or text that is not a JSON object gives an empty object, so callers
    // need no separate check.
    return QJsonDocument::fromJson(preferences.getString(StorageKeys::keptParentalProtections()).value_or(QString()).toUtf8()).object();
}

void writeKept(PreferencesStore &preferences, const QJsonObject &kept)
{
    if (kept.isEmpty())
        preferences.remove(StorageKeys::keptParentalProtections());
    else
        preferences.setString(StorageKeys::keptParentalProtections(), QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

// An absent text leaves the name out, which lets restoreText tell "nothing kept" from a kept empty
// text.
void keepText(QJsonObject &entry, const QString &name, const std::optional<QString> &text)
{
    if (text)
        entry.insert(name, *text);
}

// Writes only where the local key is absent: a count of tries made here since is not overwritten
// by the older one.
void restoreText(PreferencesStore &preferences, const QJsonObject &entry, const QString &name, const QString &key)
{
    if (entry.contains(name) && !preferences.containsKey(key))
        preferences.setString(key, entry.value(name).toString());
}

} // namespace

ParentalProtectionsKeeper::ParentalProtectionsKeeper(PreferencesStore &preferences, SecureStore &secureStore)
    : m_preferences(preferences)
    , m_secureStore(secureStore)
{
}

QCoro::Task<> ParentalProtectionsKeeper::keep(QString accountId, QList<LinkedProfile> profiles)
{
    for (const LinkedProfile &profile : profiles) {
        // Without both ids there is nothing to file the entry under, so the profile's local values
        // are left as they are.
        if (accountId.isEmpty() || profile.backendId.trimmed().isEmpty())
            continue;
        const ParentalControlSettings settings = ParentalControlSettingsService::readSettings(m_preferences, profile.localId);
        QJsonObject entry;
        QJsonArray locks;
        for (const ParentalControlScope scope : kParentalControlScopes)
            if (settings.isLocked(scope))
                locks.append(ParentalControlSettingsService::scopeKey(scope));
        if (!locks.isEmpty())
            entry.insert(kLocks, locks);
        keepText(entry, kOwnTries, m_preferences.getString(StorageKeys::profilePinThrottle(profile.localId)));
        keepText(entry, kParentalTries, m_preferences.getString(StorageKeys::parentalPinThrottle(profile.localId)));
        // Also picks up a PIN that still lies in the preferences, since this read moves it first.
        const std::optional<QString> pin = co_await ParentalControlSettingsService::readDedicatedPin(m_preferences, m_secureStore, profile.localId);
        if (pin) {
            co_await m_secureStore.write(StorageKeys::keptParentalPin(accountId, profile.backendId), *pin);
            entry.insert(kPin, true);
        }
        // An empty entry is not filed: restore would count it as something given back.
        if (entry.isEmpty())
            continue;
        // Filed before the local PIN goes, so that nothing is lost when a step fails.
        QJsonObject kept = readKept(m_preferences);
        // Builds on the record read just above, after the waits, so entries filed meanwhile for
        // other profiles or accounts survive. An entry already kept for this backend id is
        // replaced whole.
        QJsonObject account = kept.value(accountId).toObject();
        account.insert(profile.backendId, entry);
        kept.insert(accountId, account);
        writeKept(m_preferences, kept);
        // The local id may be given to another account's profile: nothing of this one stays under it.
        if (pin)
            co_await ParentalControlSettingsService::clearDedicatedPin(m_preferences, m_secureStore, profile.localId);
    }
}

QCoro::Task<bool> ParentalProtectionsKeeper::restore(QString accountId, QList<LinkedProfile> profiles)
{
    QJsonObject kept = readKept(m_preferences);
    QJsonObject account = kept.value(accountId).toObject();
    QList<LinkedProfile> withPin;
    bool restored = false;
    for (const LinkedProfile &profile : profiles) {
        if (!account.contains(profile.backendId))
            continue;
        // Taken out of the copy in memory only; the stored record stays complete until writeKept
        // below. What remains in the copy belongs to profiles not in this list and stays kept.
        const QJsonObject entry = account.take(profile.backendId).toObject();
        // A stored name that matches no scope key is ignored.
        for (const QJsonValue &lock : entry.value(kLocks).toArray())
            for (const ParentalControlScope scope : kParentalControlScopes)
                if (ParentalControlSettingsService::scopeKey(scope) == lock.toString())
                    ParentalControlSettingsService::writeScopeSetting(m_preferences, profile.localId, scope, true);
        restoreText(m_preferences, entry, kOwnTries, StorageKeys::profilePinThrottle(profile.localId));
        restoreText(m_preferences, entry, kParentalTries, StorageKeys::parentalPinThrottle(profile.localId));
        if (entry.value(kPin).toBool())
            withPin.append(profile);
        restored = true;
    }
    if (!restored)
        co_return false;
    // The PINs go back before what was kept is dropped: a store that fails leaves them kept for the next try.
    for (const LinkedProfile &profile : withPin) {
        const std::optional<QString> pin = co_await m_secureStore.read(StorageKeys::keptParentalPin(accountId, profile.backendId));
        const std::optional<QString> current =
            co_await ParentalControlSettingsService::readDedicatedPin(m_preferences, m_secureStore, profile.localId);
        // A PIN set here since wins over the kept one. This also makes a repeated run harmless: a
        // profile whose PIN went back before a failure is skipped the second time.
        if (pin && !current)
            co_await ParentalControlSettingsService::writeDedicatedPin(m_preferences, m_secureStore, *pin, profile.localId);
    }
    if (account.isEmpty())
        kept.remove(accountId);
    else
        kept.insert(accountId, account);
    writeKept(m_preferences, kept);
    // The kept PINs go last: removed before the record, they would leave entries that announce a
    // PIN no longer stored.
    for (const LinkedProfile &profile : withPin)
        co_await m_secureStore.remove(StorageKeys::keptParentalPin(accountId, profile.backendId));
    co_return true;
}

QCoro::Task<> ParentalProtectionsKeeper::forget(QString accountId)
{
    QJsonObject kept = readKept(m_preferences);
    // The entries are needed after the record is rewritten, because they tell which backend ids
    // have a PIN to remove. An unknown account gives an empty object and no removals.
    const QJsonObject account = kept.take(accountId).toObject();
    writeKept(m_preferences, kept);
    for (auto entry = account.begin(); entry != account.end(); ++entry)
        if (entry.value().toObject().value(kPin).toBool())
            co_await m_secureStore.remove(StorageKeys::keptParentalPin(accountId, entry.key()));
}
