#pragma once

// The state holders of the profiles feature that the rest of the application reads: the repository,
// the active profile with the keys derived from it, the session flag that drives the profile gate, the
// account's profile list and whether a profile sync runs. All of them live for the whole process.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profiles_state.h"

class ProfileRepository;

// The ProfileRepository of the service locator.
class ProfileRepositoryHolder : public QObject {
    Q_OBJECT
public:
    explicit ProfileRepositoryHolder(ProfileRepository &repository) : m_repository(repository) {}
    ProfileRepository &repository() const { return m_repository; }

private:
    ProfileRepository &m_repository;
};

// A boolean that follows the repository's sync flag, changed only from the event loop after the flag
// moved.
class ProfileSyncNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
public:
    explicit ProfileSyncNotifier(ProfileRepository &repository);
    bool value() const { return m_value; }

signals:
    void valueChanged();

private:
    bool m_value = false;
};

extern const Provider<ProfileRepositoryHolder> profileRepositoryProvider;
extern const Provider<ActiveProfileNotifier> activeProfileNotifierProvider;
// Text: the loaded active profile's id in decimal, "default" while loading, on error or without value.
extern const Provider<ValueHolder> activeProfileIdProvider;
// Integer: activeProfileIdProvider as a number, 0 when it is not one.
extern const Provider<ValueHolder> activeProfileIdIntProvider;
// Text or null: the loaded active profile's backend id; null while loading, on error or when unlinked.
extern const Provider<ValueHolder> activeProfileBackendIdProvider;
// Boolean, false at every start: a profile has been chosen in this run.
extern const Provider<ValueHolder> isProfileSessionActiveProvider;
extern const Provider<ProfilesState> profilesProvider;
extern const Provider<ProfileSyncNotifier> profileSyncProvider;

// The repository as the views and holders reach it.
ProfileRepository &profileRepositoryOf(ProviderContainer &container);
