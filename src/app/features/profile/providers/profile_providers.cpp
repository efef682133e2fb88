/*
 * Builds the providers that join the profile repository, the active profile and the sign-in state.
 * The repository holder is the root: the active profile notifier, the profile list and the sync
 * notifier take the repository from it, and the id values are derived from the active profile
 * notifier when it reports a state change. Where the sign-in state is registered, two providers
 * watch it as well: the session flag, which drops on sign-out, and the profile list, which
 * restarts when the fallback account differs. Their dispose callbacks own those watches.
 */
#include "features/profile/providers/profile_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/derived_value.h"
#include "core/utils/text_spaces.h"
#include "features/auth/providers/auth_provider.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_repository.h"

#include <QTimer>

namespace {

QString loadedId(const ActiveProfileNotifier &notifier)
{
    return notifier.profileIdOrDefault();
}

// The sign-in state exists once the account repository does; tests of the profiles alone go without.
bool hasAuthState()
{
    return serviceLocator().isRegistered<AuthRepository>();
}

// The account to fall back on when none resolves: the signed-in user, else the stored user, else "local".
QString fallbackAccount(ProviderContainer &container, ProfileRepository &repository)
{
    if (hasAuthState()) {
        const AuthState &state = container.read(authProvider())->state();
        if (state.isAuthenticated())
            return state.user()->id;
    }
    // Reached both without a sign-in state and when nobody is signed in. A stored id that trims to
    // nothing falls through to "local", so the account returned from here is not empty.
    if (const std::optional<User> user = repository.account().getCurrentUser()) {
        const QString id = TextSpaces::trimmed(user->id);
        if (!id.isEmpty())
            return id;
    }
    return QStringLiteral("local");
}

} // namespace

// Takes the repository's flag at once, because the signal connected below reports only later
// changes: a sync already running at construction is visible without a signal.
ProfileSyncNotifier::ProfileSyncNotifier(ProfileRepository &repository)
    : m_value(repository.syncInProgress())
{
    connect(&repository, &ProfileRepository::syncInProgressChanged, this, [this](bool inProgress) {
        if (inProgress == m_value)
            return;
        // Passing this as the context object drops the pending call when the notifier is destroyed
        // before the event loop runs it.
        QTimer::singleShot(0, this, [this, inProgress] {
            if (inProgress == m_value)
                return;
            m_value = inProgress;
            emit valueChanged();
        });
    });
}

// Callable before the definition below because the header declares the provider extern.
ProfileRepository &profileRepositoryOf(ProviderContainer &container)
{
    return container.read(profileRepositoryProvider)->repository();
}

// The holder stores a reference and owns nothing, so the repository must outlive it.
const Provider<ProfileRepositoryHolder> profileRepositoryProvider(
    [](ProviderRef &) { return std::make_unique<ProfileRepositoryHolder>(serviceLocator().get<ProfileRepository>()); },
    ProviderLifetime::keepForProcess);

const Provider<ActiveProfileNotifier> activeProfileNotifierProvider(
    [](ProviderRef &ref) { return std::make_unique<ActiveProfileNotifier>(profileRepositoryOf(ref.container())); },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> activeProfileIdProvider(
    [](ProviderRef &ref) {
        return derivedValue(ref, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged,
                            [](ActiveProfileNotifier &notifier) { return QVariant(loadedId(notifier)); });
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> activeProfileIdIntProvider(
    [](ProviderRef &ref) {
        return derivedValue(ref, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged,
                            [](ActiveProfileNotifier &notifier) {
                                bool ok = false;
                                // "42" gives 42, while the "default" of an unloaded profile leaves
                                // ok false and gives 0. profileSessionValue relies on that 0 to
                                // mean that no profile is loaded.
                                const qint64 id = loadedId(notifier).toLongLong(&ok);
                                return QVariant::fromValue(ok ? id : qint64(0));
                            });
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> activeProfileBackendIdProvider(
    [](ProviderRef &ref) {
        return derivedValue(ref, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged,
                            [](ActiveProfileNotifier &notifier) {
                                // The optional profile is tested before its backendId is read;
                                // either one missing gives an invalid QVariant, which readers see
                                // as null.
                                const std::optional<Profile> &profile = notifier.valueOrNull();
                                return profile && profile->backendId ? QVariant(*profile->backendId) : QVariant();
                            });
    },
    ProviderLifetime::keepForProcess);

// Leaving the signed-in state ends the profile session and forgets the loaded active profile, so the next
// sign-in starts at the profile selector.
const Provider<ValueHolder> isProfileSessionActiveProvider(
    [](ProviderRef &ref) {
        // The code here only lowers the flag; raising it is left to whoever opens a profile.
        // Without a sign-in state nothing is watched and the flag stays as it was last set.
        auto flag = std::make_unique<ValueHolder>(false);
        if (hasAuthState()) {
            ValueHolder *target = flag.get();
            ProviderContainer &container = ref.container();
            auto signIn = std::make_shared<std::optional<ProviderWatch<AuthNotifier>>>();
            // The callback holds the watch weakly, so it does not own the object it is handed to.
            // It also uses target as a raw pointer, so the watch must not outlive the flag.
            signIn->emplace(container, authProvider(), &AuthNotifier::stateChanged, [target, &container, weak = std::weak_ptr(signIn)] {
                // The inner optional is still empty if a call arrives while emplace is
                // constructing the watch. A sign-out with the flag already false ends here too, so
                // the active profile is then not invalidated.
                const auto alive = weak.lock();
                if (!alive || !*alive || (**alive)->state().isAuthenticated() || !target->value().toBool())
                    return;
                // The flag drops before the notifier is invalidated, so whatever reacts to the
                // invalidation already reads an ended session.
                target->setValue(false);
                container.invalidate(activeProfileNotifierProvider);
            });
            // This closure holds the strong reference that keeps the watch alive after the builder
            // returns; without it the watch would end at once.
            ref.onDispose([signIn] { signIn->reset(); });
        }
        return flag;
    },
    ProviderLifetime::keepForProcess);

const Provider<ProfilesState> profilesProvider(
    [](ProviderRef &ref) {
        ProviderContainer &container = ref.container();
        ProfileRepository &repository = profileRepositoryOf(container);
        auto state = std::make_unique<ProfilesState>(repository, fallbackAccount(container, repository));
        if (hasAuthState()) {
            ProfilesState *target = state.get();
            auto signIn = std::make_shared<std::optional<ProviderWatch<AuthNotifier>>>();
            // The last account the list was started for, shared with the callback so that it
            // survives from one sign-in change to the next.
            auto watched = std::make_shared<QString>(fallbackAccount(container, repository));
            signIn->emplace(container, authProvider(), &AuthNotifier::stateChanged, [target, &container, &repository, watched] {
                const QString account = fallbackAccount(container, repository);
                // The sign-in state can change without changing the account, and a restart would
                // then throw away a good list. Going from user "7" to "local" restarts; a change
                // that still resolves to "7" does nothing.
                if (account == *watched)
                    return;
                *watched = account;
                target->restart(account);
            });
            ref.onDispose([signIn] { signIn->reset(); });
        }
        return state;
    },
    ProviderLifetime::keepForProcess);

const Provider<ProfileSyncNotifier> profileSyncProvider(
    [](ProviderRef &ref) { return std::make_unique<ProfileSyncNotifier>(profileRepositoryOf(ref.container())); },
    ProviderLifetime::keepForProcess);
