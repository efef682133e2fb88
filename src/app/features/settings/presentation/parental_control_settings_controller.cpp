/*
 * Turns requests from the parental-control page into checked, stored changes. Four provider
 * watches supply the profile, the locks, the dedicated PIN and the PIN in force; a change in one
 * of them emits changed(), and the getters read the holders afresh instead of keeping copies. The
 * public methods test their preconditions synchronously, then start a coroutine whose task sits in
 * m_running. After storing, that coroutine raises the shared refresh trigger and reports through
 * notice(). PIN changes exclude one another through m_busy, which setScope does not consult.
 */
#include "features/settings/presentation/parental_control_settings_controller.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_watch.h"
#include "core/services/diagnostics_service.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "features/profile/domain/pin_checker.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

namespace {

const QString kCategory = QStringLiteral("SETTINGS");

// A PIN made only of spaces counts as none, the same as a missing one.
bool isSet(const std::optional<QString> &pin)
{
    return pin && !pin->trimmed().isEmpty();
}

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

} // namespace

ParentalControlSettingsController::ParentalControlSettingsController(QObject *parent)
    : ParentalControlSettingsController(providerContainer(), ProfilePinDialogs::instance(), nullptr, parent)
{
}

ParentalControlSettingsController::ParentalControlSettingsController(ProviderContainer &container, ProfilePinPrompt &prompt,
                                                                     PinChecker *checker, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_prompt(prompt)
    , m_checker(checker ? *checker : PinChecker::shared())
{
    // One callback serves the four watches: the properties share changed() as their notifier, so
    // QML reads them again whichever holder moved.
    const auto notify = [this] { emit changed(); };
    m_profile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(container, activeProfileNotifierProvider,
                                                                       &ActiveProfileNotifier::stateChanged, notify);
    m_settings = std::make_unique<ProviderWatch<ParentalControlSettingsState>>(
        container, currentProfileParentalControlSettingsProvider, &ParentalControlSettingsState::changed, notify);
    m_dedicated = std::make_unique<ProviderWatch<ParentalPinState>>(container, currentProfileDedicatedParentalPinProvider,
                                                                    &ParentalPinState::changed, notify);
    m_effective = std::make_unique<ProviderWatch<ParentalPinState>>(container, currentProfileParentalControlPinProvider,
                                                                    &ParentalPinState::changed, notify);
}

ParentalControlSettingsController::~ParentalControlSettingsController() = default;

bool ParentalControlSettingsController::hasProfile() const
{
    return (*m_profile)->valueOrNull().has_value();
}

QString ParentalControlSettingsController::profileName() const
{
    const std::optional<Profile> &profile = (*m_profile)->valueOrNull();
    // Until the holder has a profile, the loading text takes the place of the name, so the page
    // has something to show.
    return profile ? profile->name : texts().settingsParentalLoading();
}

bool ParentalControlSettingsController::profilePinSet() const
{
    const std::optional<Profile> &profile = (*m_profile)->valueOrNull();
    return profile && isSet(profile->pin);
}

bool ParentalControlSettingsController::dedicatedPinSet() const
{
    return isSet((*m_dedicated)->pin());
}

bool ParentalControlSettingsController::effectivePinAvailable() const
{
    return isSet((*m_effective)->pin());
}

QVariantList ParentalControlSettingsController::locks() const
{
    const ParentalControlSettings &settings = (*m_settings)->settings();
    // setScope takes an index into kParentalControlScopes, so a position in this list names the
    // same lock there only while both keep one order.
    return {settings.lockSettings, settings.lockSources, settings.lockSensitiveContent, settings.lockEditActions};
}

QString ParentalControlSettingsController::newPinError(const QString &pin) const
{
    const QString trimmed = pin.trimmed();
    // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts. An empty text passes all_of and is refused by the length test below. For example "
    // 1234 " is trimmed to four digits and passes, while "123" and "1234567" do not.
    const bool digits = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && trimmed.size() >= 4 && trimmed.size() <= 6 ? QString() : texts().settingsParentalPinInvalid();
}

bool ParentalControlSettingsController::pinsKnown() const
{
    // Both must be read: refusesCurrentPin compares with the effective PIN and picks the owner
    // from the dedicated one.
    return !(*m_effective)->isLoading() && !(*m_dedicated)->isLoading();
}

bool ParentalControlSettingsController::refusesCurrentPin(qint64 profileId, const QString &pin)
{
    // Must come first: a PIN still being read could look like no PIN, and the test below lets that
    // case through.
    if (!pinsKnown()) {
        emit pinRefused(texts().settingsParentalPinStillLoading());
        return true;
    }
    const std::optional<QString> &effective = (*m_effective)->pin();
    // With no PIN in force there is nothing to compare, so a first PIN can be saved whatever was
    // given as the current one.
    if (!isSet(effective))
        return false;
    // The owner tells the checker which PIN is being tried: the dedicated parental one when it is
    // set, otherwise the profile's own. The same owner is used below to ask for the remaining
    // wait.
    const PinOwner owner(profileId, dedicatedPinSet() ? PinOwner::Kind::dedicatedParental : PinOwner::Kind::own);
    switch (m_checker.check(owner, effective->trimmed(), pin.trimmed())) {
    case PinChecker::Outcome::right:
        return false;
    case PinChecker::Outcome::wrong:
        emit pinRefused(texts().settingsParentalCurrentPinWrong());
        return true;
    case PinChecker::Outcome::waiting:
        break;
    }
    const qint64 waitMs = m_checker.waitBeforeTry(owner).count();
    // Rounded up to whole seconds, so the last fraction never reads as 0: 1 ms gives 1, 2000 ms
    // gives 2 and 2500 ms gives 3.
    emit pinRefused(texts().profilePinWait(int((waitMs + 999) / 1000)));
    return true;
}

std::optional<qint64> ParentalControlSettingsController::profileId() const
{
    // A value that is not a number converts to 0, so it ends as "no profile" together with zero
    // and negative ids.
    const qint64 id = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

void ParentalControlSettingsController::setScope(int scope, bool locked)
{
    const std::optional<qint64> id = profileId();
    // The scope arrives from QML as a plain int and later indexes kParentalControlScopes, hence
    // the range test. Without a PIN in force nothing is changed, since a lock turned on then would
    // have no PIN to open it.
    if (!id || scope < 0 || scope >= int(std::size(kParentalControlScopes)) || !effectivePinAvailable())
        return;
    m_running.emplace(runSaveScope(*id, scope, locked));
}

void ParentalControlSettingsController::saveDedicatedPin(const QString &currentPin, const QString &newPin)
{
    const std::optional<qint64> id = profileId();
    // The order counts: refusesCurrentPin can emit a refusal and count a wrong try, so it runs
    // only once a profile is known and no PIN change is under way.
    if (!id || m_busy || refusesCurrentPin(*id, currentPin))
        return;
    if (const QString error = newPinError(newPin); !error.isEmpty()) {
        emit pinRefused(error);
        return;
    }
    // dedicatedPinSet() is read before the write, because it chooses between the "updated" and
    // "saved" texts; afterwards it could already report the new PIN.
    m_running.emplace(runSavePin(*id, newPin.trimmed(), dedicatedPinSet()));
}

void ParentalControlSettingsController::removeDedicatedPin(const QString &currentPin)
{
    const std::optional<qint64> id = profileId();
    if (!id || m_busy || refusesCurrentPin(*id, currentPin) || !dedicatedPinSet())
        return;
    m_running.emplace(runRemovePin(*id));
}

QCoro::Task<> ParentalControlSettingsController::settled()
{
    // The task is moved out and the slot emptied before the await, so a change started meanwhile
    // can fill m_running without touching the task being awaited. One call waits for one task.
    if (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}

QCoro::Task<> ParentalControlSettingsController::runSaveScope(qint64 profileId, int scope, bool locked)
{
    // The controller can be destroyed while the PIN prompt is open, so members are used after the
    // await only once this pointer has been tested.
    const QPointer<ParentalControlSettingsController> self(this);
    // A copy, not a reference: the active profile may change during the prompt, and the prompt
    // must keep the one it was opened for.
    const std::optional<Profile> profile = (*m_profile)->valueOrNull();
    if (!locked) {
        const QString message = ParentalControlRules::accessMessage(texts(), {kParentalControlScopes[std::size_t(scope)]});
        // Starts as refused, so an exception, a missing profile or a profile whose id differs from
        // the requested one leaves the lock on.
        bool allowed = false;
        try {
            if (profile && profile->id == profileId)
                allowed = co_await confirmParentalPin(m_prompt, *profile, message);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[Parental] PIN not checked"), std::nullopt, std::current_exception());
        }
        if (!self)
            co_return;
        // Refused: the switch shows the lock still on.
        if (!allowed) {
            emit changed();
            co_return;
        }
    }
    // Turned on here, the lock leaves this page open: the keys meant for its next switch stay on it.
    if (locked)
        m_container.read(parentalControlUnlockStateProvider)->noteLockTurnedOn(profileId, kParentalControlScopes[std::size_t(scope)]);
    // Nothing suspends from here on, so the one test of self after the prompt is enough.
    try {
        ParentalControlSettingsService::writeScopeSetting(serviceLocator().get<PreferencesStore>(), profileId,
                                                          kParentalControlScopes[std::size_t(scope)], locked);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Parental] Lock not stored"), std::nullopt, std::current_exception());
        emit notice(QStringLiteral("error"), texts().settingsSaveFailed());
        co_return;
    }
    bumpTrigger();
    emit notice(QStringLiteral("success"), texts().settingsParentalUpdated());
}

QCoro::Task<> ParentalControlSettingsController::runSavePin(qint64 profileId, QString pin, bool replacing)
{
    const QPointer<ParentalControlSettingsController> self(this);
    // Set before the first await. A QCoro task starts running when it is called, so the flag is up
    // before saveDedicatedPin returns and a second request finds it.
    setBusy(true);
    try {
        co_await ParentalControlSettingsService::writeDedicatedPin(serviceLocator().get<PreferencesStore>(),
                                                                   serviceLocator().get<SecureStore>(), pin, profileId);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Parental] PIN not stored"), std::nullopt, std::current_exception());
        if (self) {
            setBusy(false);
            emit notice(QStringLiteral("error"), texts().settingsParentalPinNotSaved());
        }
        co_return;
    }
    if (!self)
        co_return;
    // The refresh is requested before busy is cleared, so it is already under request when the
    // page may start the next change.
    bumpTrigger();
    setBusy(false);
    emit notice(QStringLiteral("success"), replacing ? texts().settingsParentalPinUpdated() : texts().settingsParentalPinSaved());
}

QCoro::Task<> ParentalControlSettingsController::runRemovePin(qint64 profileId)
{
    const QPointer<ParentalControlSettingsController> self(this);
    // Both this and the locks are read before anything is erased. ownPin decides whether the locks
    // are cleared too; the snapshot of the locks only chooses the final text.
    const bool ownPin = profilePinSet();
    const QVariantList before = locks();
    const bool anyLock = std::any_of(before.begin(), before.end(), [](const QVariant &flag) { return flag.toBool(); });
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    setBusy(true);
    try {
        // The PIN goes first: if that fails, the catch is reached with the locks untouched.
        co_await ParentalControlSettingsService::clearDedicatedPin(preferences, serviceLocator().get<SecureStore>(), profileId);
        // Without a PIN of its own the profile could never be unlocked again: its locks go too.
        if (!ownPin)
            for (const ParentalControlScope scope : kParentalControlScopes)
                ParentalControlSettingsService::writeScopeSetting(preferences, profileId, scope, false);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Parental] PIN not removed"), std::nullopt, std::current_exception());
        if (self) {
            // Unlike a failed save, this refreshes as well: the PIN may already be gone when
            // writing a lock throws, and the page should show what is really stored.
            bumpTrigger();
            setBusy(false);
            emit notice(QStringLiteral("error"), texts().settingsParentalPinNotRemoved());
        }
        co_return;
    }
    if (!self)
        co_return;
    bumpTrigger();
    setBusy(false);
    // A profile with its own PIN gets the text about that PIN, even if locks are on. Without one,
    // the text mentions locks only if at least one of them was on before the removal.
    emit notice(QStringLiteral("success"), ownPin    ? texts().settingsParentalPinRemovedProfilePin()
                                           : anyLock ? texts().settingsParentalPinRemovedLocksOff()
                                                     : texts().settingsParentalPinRemoved());
}

void ParentalControlSettingsController::setBusy(bool busy)
{
    m_busy = busy;
    emit changed();
}

void ParentalControlSettingsController::bumpTrigger()
{
    ValueHolder *trigger = m_container.read(parentalControlRefreshTriggerProvider);
    // The number has no meaning of its own here; raising it, say from 4 to 5, gives the holder a
    // new value each time. An unset value converts to 0 and becomes 1.
    trigger->setValue(trigger->value().toInt() + 1);
}
