#pragma once

// Parental control for the active profile: its locked scopes and parental PIN as settings screens keep
// them, what has been unlocked in this profile session, and the access check that every guarded action
// awaits. The readers re-read whenever the refresh trigger moves.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "core/database/tables/profiles_table.h"
#include "features/profile/domain/parental_control_rules.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ProfilePinPrompt;
template <typename Holder> class ProviderWatch;
class ActiveProfileNotifier;

class ParentalControlSettingsState : public QObject {
    Q_OBJECT
public:
    explicit ParentalControlSettingsState(ProviderContainer &container);
    ~ParentalControlSettingsState() override;
    const ParentalControlSettings &settings() const { return m_settings; }

signals:
    void changed();

private:
    void read();

    std::unique_ptr<ProviderWatch<ValueHolder>> m_trigger;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profileId;
    ParentalControlSettings m_settings;
};

// A parental PIN of the active profile, read from the secure store; absent without an active profile.
class ParentalPinState : public QObject {
    Q_OBJECT
public:
    enum class Kind { effective, dedicated };

    ParentalPinState(ProviderContainer &container, Kind kind);
    ~ParentalPinState() override;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &pin() const { return m_pin; }

signals:
    void changed();

private:
    QCoro::Task<> read();

    Kind m_kind;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_trigger;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
    quint64 m_generation = 0;
    bool m_loading = true;
    std::optional<QString> m_pin;
};

class ParentalControlUnlockNotifier : public QObject {
    Q_OBJECT
public:
    explicit ParentalControlUnlockNotifier(ProviderContainer &container);
    ~ParentalControlUnlockNotifier() override;

    const ParentalControlUnlockState &state() const { return m_state; }
    void unlockScopes(qint64 profileId, const QList<ParentalControlScope> &scopes);

    // The parental page turns `scope` on for `profileId`: the guarded screens shown now stay open (the
    // page that turned it on among them); the next one opened is locked.
    void noteLockTurnedOn(qint64 profileId, ParentalControlScope scope);
    const std::optional<std::pair<qint64, ParentalControlScope>> &lastTurnedOn() const { return m_lastTurnedOn; }

signals:
    void changed();
    void lockTurnedOn();

private:
    void reset();

    std::unique_ptr<ProviderWatch<ValueHolder>> m_session;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profileId;
    ParentalControlUnlockState m_state;
    std::optional<std::pair<qint64, ParentalControlScope>> m_lastTurnedOn;
};

// Boolean: the profile locks its sensitive content (the flag on, with an effective PIN) and it is not
// unlocked in this profile session. Locked while the PIN is still being read, so nothing shows early.
class SensitiveContentLock : public ValueHolder {
    Q_OBJECT
public:
    explicit SensitiveContentLock(ProviderContainer &container);
    ~SensitiveContentLock() override;

private:
    void update();

    std::unique_ptr<ProviderWatch<ValueHolder>> m_profileId;
    std::unique_ptr<ProviderWatch<ParentalControlSettingsState>> m_settings;
    std::unique_ptr<ProviderWatch<ParentalPinState>> m_pin;
    std::unique_ptr<ProviderWatch<ParentalControlUnlockNotifier>> m_unlocks;
};

// Integer, from 0: the settings screens add one after changing a scope flag or the dedicated PIN.
extern const Provider<ValueHolder> parentalControlRefreshTriggerProvider;
extern const Provider<ParentalControlSettingsState> currentProfileParentalControlSettingsProvider;
// The dedicated parental PIN, else the profile's own PIN.
extern const Provider<ParentalPinState> currentProfileParentalControlPinProvider;
extern const Provider<ParentalPinState> currentProfileDedicatedParentalPinProvider;
extern const Provider<ParentalControlUnlockNotifier> parentalControlUnlockStateProvider;
// A SensitiveContentLock: what the film and series tabs, the search and the home leave out or lock.
extern const Provider<ValueHolder> currentProfileTvSensitiveContentLockedProvider;

// Whether an action that needs `scopes` may run: true when nothing of them is locked for the active
// profile, else once the parental PIN has been typed in `prompt` (which unlocks them for the session).
QCoro::Task<bool> ensureParentalControlAccess(ProviderContainer &container, ProfilePinPrompt &prompt,
                                              QList<ParentalControlScope> scopes);
// Asks `profile`'s parental PIN now when any of its locks is on, whatever this session unlocked to watch:
// what changes a lock, a PIN or the profiles goes on only with it. True at once without a lock or a PIN.
QCoro::Task<bool> confirmParentalPin(ProfilePinPrompt &prompt, Profile profile, QString message);
// Whether a profile may be made or `deleted`: once the PIN is typed of the locks that the active profile,
// and the deleted one, keep on.
QCoro::Task<bool> ensureProfileListChangeAccess(ProviderContainer &container, ProfilePinPrompt &prompt,
                                                std::optional<Profile> deleted = std::nullopt);
