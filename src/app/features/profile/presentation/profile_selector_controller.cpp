/*
 * Drives the profile selector: it folds the watched profile list and sync flag into one body
 * state, and carries a profile through choosing, editing or creation. Entering a profile goes
 * through the PIN check, the active profile and then startSession(), whether it was picked or just
 * created. QML does not wait for the coroutines; their outcomes reach it as signals. As the screen
 * may close while one is suspended, they hold a QPointer to the controller and test it before
 * using members again. attach() has to come before anything that relies on the watches.
 */
#include "features/profile/presentation/profile_selector_controller.h"

#include "core/concurrency/background_task.h"
#include "core/database/tables/profiles_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/network/backend_field_refusal.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/startup/startup_content_invalidation.h"
#include "core/utils/text_spaces.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/domain/profile_pin_policy.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/presentation/profile_switch_sync.h"
#include "features/profile/providers/parental_control_providers.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("UI");

// Catches everything because the caller drops the task: nobody would see the exception, so a
// failed sync leaves only a redacted warning in the log and the profile stays entered.
QCoro::Task<> runProfileSwitchSync(ProfileSwitchSync &sync, qint64 id)
{
    try {
        co_await sync.syncOnProfileSwitch(id);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[ProfileSelector] Profile switch sync failed: ") +
                                             redactedErrorText(std::current_exception()));
    }
}

} // namespace

QString profileCreationErrorMessage(const AppLocalizations &texts, const QString &errorText)
{
    // The text is lowered first, so the phrases searched for must stay in lower case. "Maximum de
    // 5 profils atteint" gives the message about the limit; a text with neither phrase, or an
    // empty one, gives the general failure.
    const QString lowered = errorText.toLower();
    if (lowered.contains(QLatin1String("session utilisateur invalide")))
        return texts.profileCreateInvalidSession();
    if (lowered.contains(QLatin1String("maximum de 5 profils")))
        return texts.profileMaxReached();
    return texts.profileCreateFailed();
}

ProfileSelectorController::ProfileSelectorController(QObject *parent)
    : QObject(parent)
{
}

ProfileSelectorController::~ProfileSelectorController() = default;

ProviderContainer &ProfileSelectorController::container() const
{
    return m_container ? *m_container : providerContainer();
}

ProfileRepository &ProfileSelectorController::repository() const
{
    return profileRepositoryOf(container());
}

ProfilePinPrompt &ProfileSelectorController::prompt() const
{
    return m_prompt ? *m_prompt : static_cast<ProfilePinPrompt &>(ProfilePinDialogs::instance());
}

void ProfileSelectorController::attach()
{
    // `m_list` doubles as the mark that attach() has run; a second call keeps the existing
    // watches.
    if (m_list)
        return;
    m_list = std::make_unique<ProviderWatch<ProfilesState>>(container(), profilesProvider, &ProfilesState::changed, [this] { refresh(); });
    m_sync = std::make_unique<ProviderWatch<ProfileSyncNotifier>>(container(), profileSyncProvider, &ProfileSyncNotifier::valueChanged,
                                                                 [this] { refresh(); });
    // Called once both watches exist, since refresh() reads the list and may read the sync flag
    // too; it gives the screen its state without waiting for a change.
    refresh();
}

void ProfileSelectorController::refresh()
{
    // Loading and error change only the body state: the rows keep their last value, so a reload
    // does not empty the model.
    const ProfilesState &state = *m_list->holder();
    QString next;
    switch (state.status()) {
    case ProfilesState::Status::loading:
        next = QStringLiteral("loading");
        break;
    case ProfilesState::Status::error:
        next = QStringLiteral("failed");
        break;
    case ProfilesState::Status::value:
        // The rows are replaced before stateChanged() goes out, so a view that switches to the
        // grid finds them already there.
        m_profiles.setProfiles(state.profiles());
        if (!state.profiles().empty())
            next = QStringLiteral("grid");
        else
            next = (*m_sync)->value() ? QStringLiteral("syncing") : QStringLiteral("creator");
        break;
    }
    m_state = next;
    emit stateChanged();
}

QString ProfileSelectorController::bodyState() const
{
    return m_state;
}

void ProfileSelectorController::setManageMode(bool manageMode)
{
    if (manageMode == m_manageMode)
        return;
    m_manageMode = manageMode;
    emit manageModeChanged();
}

void ProfileSelectorController::activateProfile(qint64 id)
{
    // Either coroutine is started and left to run, so this returns while a PIN dialog may still be
    // open. The outcome shows as editorRequested() or profileEntered(), and a refused PIN gives
    // neither.
    if (m_manageMode)
        openProfileEditor(id);
    else
        selectProfile(id);
}

void ProfileSelectorController::addProfilePressed()
{
    // A quick check on the rows shown, before the form opens. createProfileAndActivate() counts
    // again from the repository, as the list may have changed by then.
    if (m_profiles.count() >= kMaxProfiles) {
        emit errorMessage(AppTexts::instance().table().profileMaxReached());
        return;
    }
    emit addDialogRequested();
}

void ProfileSelectorController::reloadProfiles()
{
    container().invalidate(profilesProvider);
}

void ProfileSelectorController::logBuildTime(int milliseconds) const
{
    if (PerfTrace::enabled())
        diagnostics().debug(kCategory, QStringLiteral("[PERF][UI] ProfileSelectorScreen build + layout took %1ms").arg(milliseconds));
}

QCoro::Task<bool> ProfileSelectorController::confirmPin(Profile profile, QString message)
{
    // Null and empty both mean no PIN, and the prompt accepts only a non-empty one. A PIN made of
    // blanks is not empty, so it is still asked for.
    if (!profile.pin || profile.pin->isEmpty())
        co_return true;
    const QString title = AppTexts::instance().table().profilePinProtected();
    co_return co_await prompt().showProfilePinDialog(profile.id, *profile.pin, message, title);
}

void ProfileSelectorController::startSession()
{
    // Invalidated before the flag is set: the flag makes the gate show what lies behind the
    // selector, which could otherwise start from the content of the previous profile.
    invalidateStartupContentProviders(container());
    container().read(isProfileSessionActiveProvider)->setValue(true);
    emit profileEntered();
}

QCoro::Task<> ProfileSelectorController::selectProfile(qint64 id)
{
    const Profile *shown = m_profiles.find(id);
    if (!shown)
        co_return;
    // Copied because `shown` points into the model's vector, which a refresh during the PIN dialog
    // may replace.
    const Profile profile = *shown;
    const QPointer<ProfileSelectorController> self(this);
    const QString message = AppTexts::instance().table().profileEnterPinToAccess();
    // The order matters: `self` is tested after the wait, when the controller may be gone. The
    // same pattern follows the other waits.
    if (!co_await confirmPin(profile, message) || !self)
        co_return;
    ProviderContainer &providers = container();
    // Awaited before the session starts, so the pages behind the gate do not open on the profile
    // that was active before.
    co_await providers.read(activeProfileNotifierProvider)->setActiveProfile(profile.id);
    if (!self)
        co_return;
    diagnostics().info(kCategory, QStringLiteral("[ProfileSelector] Selected profile %1 (%2); starting profile switch sync.")
                                      .arg(profile.id)
                                      .arg(profile.name));
    // Not awaited: the session starts while the sync is still running, so a slow or failing sync
    // does not hold the user at the selector. Where no sync service is registered, the switch goes
    // on without one.
    if (serviceLocator().isRegistered<ProfileSwitchSync>())
        runProfileSwitchSync(serviceLocator().get<ProfileSwitchSync>(), profile.id);
    startSession();
}

QCoro::Task<> ProfileSelectorController::openProfileEditor(qint64 id)
{
    const Profile *shown = m_profiles.find(id);
    if (!shown)
        co_return;
    const Profile profile = *shown;
    ProviderContainer &providers = container();
    // Both conditions are needed, because ending the session clears the flag and not the active
    // id. With a session on profile 3, editing 3 opens at once and editing 4 asks for its PIN;
    // after endSession(), editing 3 asks as well.
    const bool isActiveSession = providers.read(isProfileSessionActiveProvider)->value().toBool() &&
                                 providers.read(activeProfileIdIntProvider)->value().toLongLong() == profile.id;
    if (!isActiveSession) {
        const QPointer<ProfileSelectorController> self(this);
        const QString message = AppTexts::instance().table().profileEnterPinToEdit();
        if (!co_await confirmPin(profile, message) || !self)
            co_return;
    }
    emit editorRequested(profile.id);
}

void ProfileSelectorController::submitProfile(const QString &name, const QString &avatarId, const QString &pinText)
{
    // Checks run one at a time and stop at the first fault, name before PIN, so the user gets one
    // message and the matching field is told through its own signal.
    if (TextSpaces::trimmed(name).isEmpty()) {
        emit errorMessage(AppTexts::instance().table().profileNameRequired());
        emit nameRejected();
        return;
    }
    // Said before anything is sent: the account refuses a longer name, and the form keeps what was typed.
    if (const int limit = ProfilesTable::description().maxLength("name"); TextSpaces::trimmed(name).size() > limit) {
        emit errorMessage(AppTexts::instance().table().profileNameTooLong(limit));
        emit nameRejected();
        return;
    }
    // The trimmed PIN is what gets checked and stored, so blanks around it are dropped: " 1234 "
    // is saved as "1234".
    const QString pin = TextSpaces::trimmed(pinText);
    if (!isValidProfilePin(pin)) {
        emit errorMessage(AppTexts::instance().table().profilePinRule());
        emit pinRejected();
        return;
    }
    // Empty strings from the form become null here, so "no avatar" and "no PIN" reach the
    // repository as absent values.
    const std::optional<QString> avatar = avatarId.isEmpty() ? std::nullopt : std::optional<QString>(avatarId);
    const std::optional<QString> chosenPin = pin.isEmpty() ? std::nullopt : std::optional<QString>(pin);
    runCreation(name, avatar, chosenPin);
}

// Parameters are taken by value because submitProfile() returns, and its locals die, while this is
// still suspended. creationFinished() is sent for success and failure alike, so the form can stop
// waiting in both cases.
QCoro::Task<> ProfileSelectorController::runCreation(QString name, std::optional<QString> avatarId, std::optional<QString> pin)
{
    const QPointer<ProfileSelectorController> self(this);
    const bool created = co_await createProfileAndActivate(name, avatarId, pin);
    if (self)
        emit creationFinished(created);
}

// True only once the new profile is active and its session started. On false a profile may already
// have been written, since creation comes before the PIN check and the activation.
QCoro::Task<bool> ProfileSelectorController::createProfileAndActivate(QString name, std::optional<QString> avatarId,
                                                                      std::optional<QString> pin)
{
    const QString trimmed = TextSpaces::trimmed(name);
    if (trimmed.isEmpty())
        co_return false;
    const QPointer<ProfileSelectorController> self(this);
    // Held as a reference because the invalidation after a failure runs before `self` is tested,
    // and so cannot go through members.
    ProviderContainer &providers = container();
    ProfileRepository &profiles = repository();
    const AppLocalizations &texts = AppTexts::instance().table();
    std::exception_ptr failure;
    try {
        const ProfileAccount &account = profiles.account();
        const std::optional<User> user = account.isAuthenticated() ? account.getCurrentUser() : std::nullopt;
        ProfileRepository::AccountResolution resolution;
        // The signed-in user's id is the fallback, or "local" when nobody is signed in or no user
        // is known.
        resolution.fallbackUserId = user ? user->id : QStringLiteral("local");
        resolution.strictWhenAuthenticated = true;
        const QString accountId = co_await profiles.resolveCurrentUserId(resolution);
        // Read from the repository for this account, not from the rows shown. The limit is counted
        // on it, and it serves below as the picture of what existed before the creation.
        const std::vector<Profile> existing = co_await profiles.getProfilesForUserId(accountId);
        if (!self)
            co_return false;
        if (existing.size() >= size_t(kMaxProfiles)) {
            emit errorMessage(texts.profileMaxReached());
            co_return false;
        }
        // A new profile comes with no lock: the locks in force hold over making one.
        if (!co_await ensureProfileListChangeAccess(providers, prompt()) || !self)
            co_return false;
        const qint64 id = co_await profiles.createProfile(trimmed, avatarId, pin, accountId);
        if (!self)
            co_return false;
        // If createProfile() hands back the id of a profile that was already there, that profile's
        // own PIN guards it, not the one just typed. With 1 and 2 existing, a returned 3 matches
        // nothing and goes on, while a returned 2 asks for the PIN of 2 if it has one.
        for (const Profile &profile : existing) {
            if (profile.id != id)
                continue;
            const QString message = texts.profileEnterPinToAccess();
            if (!co_await confirmPin(profile, message) || !self)
                co_return false;
        }
        co_await providers.read(activeProfileNotifierProvider)->setActiveProfile(id);
        if (!self)
            co_return false;
        // The list is marked stale before the session starts, so the selector shows the new
        // profile when the user comes back to it.
        providers.invalidate(profilesProvider);
        startSession();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Needed after a failure too: the exception may come from the activation, when the profile is
    // already stored. It comes before the `self` test because the list outlives this screen.
    providers.invalidate(profilesProvider);
    if (!self)
        co_return false;
    // The account's refusal of a field is said as that field's fault; the form keeps what was typed.
    const QStringList refused = BackendFieldRefusal::fieldsOf(failure);
    if (refused.contains(QStringLiteral("name"))) {
        // The account refuses a name only over its length.
        emit errorMessage(texts.profileNameTooLong(ProfilesTable::description().maxLength("name")));
        emit nameRejected();
    } else if (refused.contains(QStringLiteral("pin"))) {
        emit errorMessage(texts.profilePinRule());
        emit pinRejected();
    } else {
        QString text;
        // Rethrown only to reach its text, by type. An exception of an unknown type leaves the
        // text empty, which ends in the general creation message.
        try {
            std::rethrow_exception(failure);
        } catch (const AppException &error) {
            text = error.message();
        } catch (const std::exception &error) {
            text = QString::fromUtf8(error.what());
        } catch (...) {
        }
        emit errorMessage(profileCreationErrorMessage(texts, text));
    }
    co_return false;
}
