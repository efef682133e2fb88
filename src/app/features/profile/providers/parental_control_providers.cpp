/*
 * Keeps small state objects that watch providers and recompute when one of them moves, and
 * coroutines that ask for a parental PIN before a guarded action. The settings, PIN and unlock
 * holders feed SensitiveContentLock, which joins them into one boolean.
 * ensureParentalControlAccess reads the PIN and settings from the stores itself, and records what
 * the prompt opened in the unlock notifier, whose changed signal makes the lock recompute. The
 * refresh trigger is the shared counter that sends the settings and PIN holders back to the
 * stores.
 */
#include "features/profile/providers/parental_control_providers.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/providers/next_emission.h"
#include "core/providers/provider_watch.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/presentation/profile_pin_prompt.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

PreferencesStore &preferences()
{
    return serviceLocator().get<PreferencesStore>();
}

SecureStore &secureStore()
{
    return serviceLocator().get<SecureStore>();
}

// A local profile id below 1 counts as no profile.
std::optional<qint64> profileKey(qint64 id)
{
    return id >= 1 ? std::optional<qint64>(id) : std::nullopt;
}

// Holder is deduced from the provider, so a call names only the signal and the callback. The
// caller owns the returned watch.
template <typename Holder, typename Signal>
std::unique_ptr<ProviderWatch<Holder>> watchOf(ProviderContainer &container, const Provider<Holder> &provider, Signal signal,
                                               std::function<void()> onChange)
{
    return std::make_unique<ProviderWatch<Holder>>(container, provider, signal, std::move(onChange));
}

} // namespace

ParentalControlSettingsState::ParentalControlSettingsState(ProviderContainer &container)
{
    m_trigger = watchOf(container, parentalControlRefreshTriggerProvider, &ValueHolder::valueChanged, [this] { read(); });
    m_profileId = watchOf(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [this] { read(); });
    // read() dereferences m_profileId, so the first call has to come after the watches are made.
    read();
}

ParentalControlSettingsState::~ParentalControlSettingsState() = default;

void ParentalControlSettingsState::read()
{
    const ParentalControlSettings settings =
        ParentalControlSettingsService::readSettings(preferences(), profileKey((*m_profileId)->value().toLongLong()));
    // The trigger also moves for a PIN change, which leaves the flags equal; listeners then hear
    // nothing.
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit changed();
}

ParentalPinState::ParentalPinState(ProviderContainer &container, Kind kind)
    : m_kind(kind)
{
    m_trigger = watchOf(container, parentalControlRefreshTriggerProvider, &ValueHolder::valueChanged, [this] { read(); });
    m_profile = watchOf(container, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged, [this] { read(); });
    read();
}

ParentalPinState::~ParentalPinState() = default;

// Each call takes a new generation, so when a profile change overtakes a slow read of the secure
// store, the older answer is dropped. Without a profile there is no wait: the PIN becomes empty
// within the same call.
QCoro::Task<> ParentalPinState::read()
{
    const quint64 generation = ++m_generation;
    // A copy, because the notifier may clear or replace its value while the store is being read.
    const std::optional<Profile> profile = (*m_profile)->valueOrNull();
    m_loading = true;
    // Announces the loading state before the wait; m_pin still holds the previous answer here, so
    // listeners must look at isLoading() first.
    emit changed();
    std::optional<QString> pin;
    if (profile) {
        const QPointer<ParentalPinState> self(this);
        if (m_kind == Kind::effective)
            pin = co_await ParentalControlSettingsService::readEffectivePin(preferences(), secureStore(), profile->pin,
                                                                            profileKey(profile->id));
        else
            pin = co_await ParentalControlSettingsService::readDedicatedPin(preferences(), secureStore(), profileKey(profile->id));
        // Once the object is gone, even the generation test below would read freed memory.
        if (!self)
            co_return;
    }
    if (generation != m_generation)
        co_return;
    m_loading = false;
    m_pin = pin;
    emit changed();
}

ParentalControlUnlockNotifier::ParentalControlUnlockNotifier(ProviderContainer &container)
{
    m_session = watchOf(container, isProfileSessionActiveProvider, &ValueHolder::valueChanged, [this] { reset(); });
    m_profileId = watchOf(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [this] {
        // Outside a session the state is already the empty one for id 0, so a change of profile
        // has nothing to clear.
        if ((*m_session)->value().toBool())
            reset();
    });
    reset();
}

ParentalControlUnlockNotifier::~ParentalControlUnlockNotifier() = default;

// Starts over with no unlocked scope, for the active profile during a session and for id 0 outside
// one. Ending a session or changing profile within it thus drops what the PIN had opened.
void ParentalControlUnlockNotifier::reset()
{
    const bool sessionActive = (*m_session)->value().toBool();
    m_state = ParentalControlUnlockState{sessionActive ? (*m_profileId)->value().toLongLong() : 0, {}};
    emit changed();
}

void ParentalControlUnlockNotifier::unlockScopes(qint64 profileId, const QList<ParentalControlScope> &scopes)
{
    m_state = m_state.unlockScopes(profileId, scopes);
    emit changed();
}

void ParentalControlUnlockNotifier::noteLockTurnedOn(qint64 profileId, ParentalControlScope scope)
{
    // Stored before the signal, so that a slot of lockTurnedOn can read the pair through
    // lastTurnedOn().
    m_lastTurnedOn = std::pair{profileId, scope};
    emit lockTurnedOn();
}

SensitiveContentLock::SensitiveContentLock(ProviderContainer &container)
    : ValueHolder(false)
{
    // Without the stores that keep the settings and the PIN (a part of the application alone) there is
    // nothing to lock by.
    if (!serviceLocator().isRegistered<PreferencesStore>() || !serviceLocator().isRegistered<SecureStore>())
        return;
    // An early return above leaves the four watches null and the value false; update()
    // dereferences all of them, so it runs only past this point, once they are made.
    const auto again = [this] { update(); };
    m_profileId = watchOf(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again);
    m_settings = watchOf(container, currentProfileParentalControlSettingsProvider, &ParentalControlSettingsState::changed, again);
    m_pin = watchOf(container, currentProfileParentalControlPinProvider, &ParentalPinState::changed, again);
    m_unlocks = watchOf(container, parentalControlUnlockStateProvider, &ParentalControlUnlockNotifier::changed, again);
    update();
}

SensitiveContentLock::~SensitiveContentLock() = default;

// Locked needs three things at once: the scope's flag, a PIN and no unlock. With the flag on and a
// PIN loaded the value is true && true && !false, so true; after unlockScopes for this profile the
// last part turns false and the content opens. A loading PIN counts as present, while a loaded but
// empty one counts as none.
void SensitiveContentLock::update()
{
    const ParentalPinState *pin = m_pin->holder();
    const bool hasPin = pin->isLoading() || (pin->pin() && !pin->pin()->isEmpty());
    const qint64 profileId = (*m_profileId)->value().toLongLong();
    const bool unlocked = (*m_unlocks)->state().isUnlocked(profileId, ParentalControlScope::sensitiveContent);
    setValue((*m_settings)->settings().isLocked(ParentalControlScope::sensitiveContent) && hasPin && !unlocked);
}

const Provider<ValueHolder> parentalControlRefreshTriggerProvider(
    [](ProviderRef &) {
        auto trigger = std::make_unique<ValueHolder>(0);
        // Locks and PINs given back after a sign-in are read again, like a change on the settings screen.
        if (ProfileRepository *profiles = serviceLocator().tryGet<ProfileRepository>()) {
            // The holder is also the connection's context object, so Qt drops the connection when
            // the holder is destroyed and the raw pointer in the lambda is not used after that.
            // Each restore adds one, say 3 to 4, since only a changed value makes the readers run.
            // Without a registered repository the trigger still exists and starts at 0.
            ValueHolder *holder = trigger.get();
            QObject::connect(profiles, &ProfileRepository::protectionsRestored, holder,
                             [holder] { holder->setValue(holder->value().toInt() + 1); });
        }
        return trigger;
    },
    ProviderLifetime::keepForProcess);

const Provider<ParentalControlSettingsState> currentProfileParentalControlSettingsProvider(
    [](ProviderRef &ref) { return std::make_unique<ParentalControlSettingsState>(ref.container()); }, ProviderLifetime::keepForProcess);

const Provider<ParentalPinState> currentProfileParentalControlPinProvider(
    [](ProviderRef &ref) { return std::make_unique<ParentalPinState>(ref.container(), ParentalPinState::Kind::effective); },
    ProviderLifetime::keepForProcess);

const Provider<ParentalPinState> currentProfileDedicatedParentalPinProvider(
    [](ProviderRef &ref) { return std::make_unique<ParentalPinState>(ref.container(), ParentalPinState::Kind::dedicated); },
    ProviderLifetime::keepForProcess);

const Provider<ParentalControlUnlockNotifier> parentalControlUnlockStateProvider(
    [](ProviderRef &ref) { return std::make_unique<ParentalControlUnlockNotifier>(ref.container()); }, ProviderLifetime::keepForProcess);

const Provider<ValueHolder> currentProfileTvSensitiveContentLockedProvider(
    [](ProviderRef &ref) { return std::make_unique<SensitiveContentLock>(ref.container()); }, ProviderLifetime::keepForProcess);

namespace {

// A profile that is still loading is waited for: the checks never let an action through on a guess.
QCoro::Task<std::optional<Profile>> loadedActiveProfile(ProviderContainer &container)
{
    ActiveProfileNotifier *notifier = container.read(activeProfileNotifierProvider);
    while (notifier->isLoading()) {
        // One emission may only announce another loading state, hence the loop. The notifier is
        // read from the container again after each wait instead of trusting the pointer held
        // across it.
        co_await nextEmission(notifier, &ActiveProfileNotifier::stateChanged);
        notifier = container.read(activeProfileNotifierProvider);
    }
    co_return notifier->valueOrNull();
}

// A PIN dialog answers for the profile that was active when it opened, never for one made active behind it.
QCoro::Task<bool> isStillActive(ProviderContainer &container, qint64 profileId)
{
    const std::optional<Profile> active = co_await loadedActiveProfile(container);
    co_return active && active->id == profileId;
}

// The PIN that opens `profile`'s locks and whose tries it counts; none when it has no PIN.
struct ParentalPin {
    QString pin;
    PinOwner owner;
};

// Takes the profile by value because a coroutine's reference parameter could dangle across the
// waits. The dedicated PIN is read only to tell whose tries count: profile 7 with a dedicated PIN
// gives owner 7 as dedicatedParental, and with just its own PIN, owner 7 as own. The PIN to type
// comes from the effective read, and an empty one counts as none.
QCoro::Task<std::optional<ParentalPin>> parentalPinOf(Profile profile)
{
    const std::optional<QString> dedicated =
        co_await ParentalControlSettingsService::readDedicatedPin(preferences(), secureStore(), profileKey(profile.id));
    const std::optional<QString> pin = co_await ParentalControlSettingsService::readEffectivePin(preferences(), secureStore(), profile.pin,
                                                                                                 profileKey(profile.id));
    if (!pin || pin->isEmpty())
        co_return std::nullopt;
    co_return ParentalPin{*pin, PinOwner(profile.id, dedicated ? PinOwner::Kind::dedicatedParental : PinOwner::Kind::own)};
}

} // namespace

// Goes from the cheapest way out to the dialog: no profile, no PIN or no scope still locked each
// end in true without asking. Only then does the prompt open, with a message built from the locked
// scopes alone.
QCoro::Task<bool> ensureParentalControlAccess(ProviderContainer &container, ProfilePinPrompt &prompt, QList<ParentalControlScope> scopes)
{
    const std::optional<Profile> profile = co_await loadedActiveProfile(container);
    if (!profile)
        co_return true;
    const std::optional<ParentalPin> pin = co_await parentalPinOf(*profile);
    if (!pin)
        co_return true;
    const ParentalControlSettings settings = ParentalControlSettingsService::readSettings(preferences(), profileKey(profile->id));
    // Copied, so the scopes shown in the message and those unlocked afterwards come from one
    // snapshot, whatever changes while the dialog is open.
    const ParentalControlUnlockState unlocks = container.read(parentalControlUnlockStateProvider)->state();
    const QList<ParentalControlScope> locked = ParentalControlRules::lockedScopes(scopes, settings, unlocks, profile->id);
    if (locked.isEmpty())
        co_return true;
    const AppLocalizations texts = resolveCurrentAppLocalizations(&preferences());
    const QString message = ParentalControlRules::accessMessage(texts, locked);
    const QString title = texts.parentalPinTitle();
    // The order matters: the active profile is checked after the dialog closes, because a switch
    // may have happened while it was open. A right PIN for profile 3 gives false if profile 4 is
    // active by then, and nothing is unlocked.
    if (!co_await prompt.showProfilePinDialog(pin->owner, pin->pin, message, title) || !co_await isStillActive(container, profile->id))
        co_return false;
    // Unlocks just the scopes that were locked and named in the dialog, and makes
    // SensitiveContentLock recompute through the notifier's changed signal.
    container.read(parentalControlUnlockStateProvider)->unlockScopes(profile->id, locked);
    co_return true;
}

QCoro::Task<bool> confirmParentalPin(ProfilePinPrompt &prompt, Profile profile, QString message)
{
    // Looks at the stored flags and leaves the unlock state out, so a scope opened earlier in the
    // session still leads to the dialog. Nothing is unlocked on success either: the answer holds
    // for this one call.
    if (!ParentalControlSettingsService::readSettings(preferences(), profileKey(profile.id)).anyLocked())
        co_return true;
    const std::optional<ParentalPin> pin = co_await parentalPinOf(profile);
    if (!pin)
        co_return true;
    const QString title = resolveCurrentAppLocalizations(&preferences()).parentalPinTitle();
    co_return co_await prompt.showProfilePinDialog(pin->owner, pin->pin, message, title);
}

// Asks for the active profile first, then for the deleted one when it is another. With profile 3
// active, deleting 3 opens at most one dialog, and deleting 5 at most two, for 3 and then 5. The
// first refusal ends the check.
QCoro::Task<bool> ensureProfileListChangeAccess(ProviderContainer &container, ProfilePinPrompt &prompt, std::optional<Profile> deleted)
{
    const QString message = resolveCurrentAppLocalizations(&preferences()).parentalPinProfileList();
    const std::optional<Profile> active = co_await loadedActiveProfile(container);
    // isStillActive also runs when confirmParentalPin returned true without a dialog, since that
    // call too may have waited on the store.
    if (active && (!co_await confirmParentalPin(prompt, *active, message) || !co_await isStillActive(container, active->id)))
        co_return false;
    // Skipped when the deleted profile is the active one, whose PIN was dealt with just above;
    // without an active profile, the deleted one is still asked for.
    if (deleted && (!active || deleted->id != active->id))
        co_return co_await confirmParentalPin(prompt, *deleted, message);
    co_return true;
}
