#include "features/profile/presentation/profile_edit_controller.h"

#include "core/l10n/app_texts.h"
#include "core/utils/text_spaces.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/domain/profile_pin_policy.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

ProfileEditController::ProfileEditController(QObject *parent)
    : QObject(parent)
{
}

ProfileEditController::~ProfileEditController() = default;

ProviderContainer &ProfileEditController::container() const
{
    return m_container ? *m_container : providerContainer();
}

ProfileRepository &ProfileEditController::repository() const
{
    return profileRepositoryOf(container());
}

ProfilePinPrompt &ProfileEditController::prompt() const
{
    return m_prompt ? *m_prompt : static_cast<ProfilePinPrompt &>(ProfilePinDialogs::instance());
}

void ProfileEditController::setProfileId(qint64 id)
{
    if (id == profileId())
        return;
    m_requestedId = id;
    load(id);
}

QCoro::Task<> ProfileEditController::load(qint64 id)
{
    if (!m_session) {
        m_session = std::make_unique<ProviderWatch<ValueHolder>>(container(), isProfileSessionActiveProvider, &ValueHolder::valueChanged,
                                                                 [this] { emit connectedChanged(); });
        m_activeId = std::make_unique<ProviderWatch<ValueHolder>>(container(), activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                                  [this] { emit connectedChanged(); });
    }
    const QPointer<ProfileEditController> self(this);
    const std::optional<Profile> profile = co_await repository().getProfile(id);
    if (!self || !profile || id != m_requestedId)
        co_return;
    m_profile = profile;
    m_selectedAvatar = profile->avatar.value_or(QString());
    m_pinText.clear();
    m_pinError = false;
    emit profileChanged();
    emit selectedAvatarChanged();
    emit connectedChanged();
    emit pinStateChanged();
}

void ProfileEditController::setSelectedAvatar(const QString &avatar)
{
    if (avatar == m_selectedAvatar)
        return;
    m_selectedAvatar = avatar;
    emit selectedAvatarChanged();
}

bool ProfileEditController::connected() const
{
    if (!m_profile || !m_session || !(*m_session)->value().toBool())
        return false;
    const qint64 activeId = (*m_activeId)->value().toLongLong();
    if (activeId == m_profile->id)
        return true;
    // While the active profile loads again after an invalidation its id reads 0; the stored choice
    // stands for it, so a deletion or a PIN removal in that moment still sees the session's profile.
    return activeId == 0 && container().read(activeProfileNotifierProvider)->isLoading()
           && repository().getActiveProfileId() == m_profile->id;
}

bool ProfileEditController::hadStoredPin() const
{
    return m_profile && !TextSpaces::trimmed(m_profile->pin.value_or(QString())).isEmpty();
}

bool ProfileEditController::pinActionsShown() const
{
    return !TextSpaces::trimmed(m_pinText).isEmpty() || hadStoredPin();
}

void ProfileEditController::pinEdited(const QString &text)
{
    m_pinText = text;
    m_pinError = false;
    emit pinStateChanged();
}

void ProfileEditController::invalidateProfiles()
{
    container().invalidate(profilesProvider);
    container().invalidate(activeProfileNotifierProvider);
}

void ProfileEditController::save(const QString &name, const QString &pinText)
{
    saveProfile(name, pinText);
}

QCoro::Task<bool> ProfileEditController::saveProfile(QString name, QString pinText)
{
    if (!m_profile)
        co_return false;
    const QString trimmedName = TextSpaces::trimmed(name);
    if (trimmedName.isEmpty())
        co_return false;
    // An empty field keeps the stored PIN; a typed one is new, and is never compared with it here.
    const QString pin = TextSpaces::trimmed(pinText);
    if (!isValidProfilePin(pin)) {
        m_pinError = true;
        emit pinStateChanged();
        emit pinFocusRequested();
        co_return false;
    }
    const QPointer<ProfileEditController> self(this);
    if (!pin.isEmpty() && !co_await mayChangeStoredPin())
        co_return false;
    ProfileEdit edit;
    edit.name = trimmedName;
    if (!m_selectedAvatar.isEmpty())
        edit.avatar = m_selectedAvatar;
    if (!pin.isEmpty())
        edit.pin = pin;
    bool saved = false;
    try {
        co_await repository().updateProfile(m_profile->id, edit);
        saved = true;
    } catch (...) {
    }
    if (!self)
        co_return saved;
    // A refused write (a name longer than a profile takes) keeps the screen open, and says so.
    if (!saved) {
        emit errorMessage(AppTexts::instance().table().profileUnexpectedError());
        co_return false;
    }
    invalidateProfiles();
    emit closeRequested();
    co_return true;
}

void ProfileEditController::requestPinRemoval()
{
    if (!connected()) {
        emit errorMessage(AppTexts::instance().table().profilePinRemovalSecurity());
        return;
    }
    emit pinRemovalConfirmationRequested();
}

void ProfileEditController::removePin()
{
    removeStoredPin();
}

QCoro::Task<bool> ProfileEditController::removeStoredPin()
{
    if (!m_profile || !connected())
        co_return false;
    const QPointer<ProfileEditController> self(this);
    if (!co_await mayChangeStoredPin())
        co_return false;
    // The session may have left this profile while the PIN was asked.
    if (!connected()) {
        emit errorMessage(AppTexts::instance().table().profilePinRemovalSecurity());
        co_return false;
    }
    ProfileEdit edit;
    edit.clearPin = true;
    co_await repository().updateProfile(m_profile->id, edit);
    if (!self)
        co_return true;
    invalidateProfiles();
    emit successMessage(AppTexts::instance().table().profilePinRemoved());
    m_profile->pin.reset();
    m_pinText.clear();
    emit pinFieldCleared();
    emit pinStateChanged();
    co_return true;
}

// Asked in the PIN dialog, whose checker counts the try like any other at this PIN (which may be the
// one the profile's locks ask for).
QCoro::Task<bool> ProfileEditController::mayChangeStoredPin()
{
    const QPointer<ProfileEditController> self(this);
    const qint64 id = m_profile->id;
    std::optional<QString> confirmed;
    // Judged by the row as it is now: a PIN the sync brought since the screen opened, or while the dialog
    // asked for the one before it, is asked for too.
    for (;;) {
        const std::optional<Profile> stored = co_await repository().getProfile(id);
        // The screen may have moved to another profile while the row was read or the PIN asked.
        if (!self || !m_profile || m_profile->id != id)
            co_return false;
        if (stored && stored->pin != m_profile->pin) {
            m_profile->pin = stored->pin;
            emit pinStateChanged();
        }
        if (!hadStoredPin())
            co_return true;
        const QString pin = TextSpaces::trimmed(*m_profile->pin);
        if (confirmed == pin)
            co_return true;
        const AppLocalizations &texts = AppTexts::instance().table();
        if (!co_await prompt().showProfilePinDialog(PinOwner(id), pin, texts.profileEnterCurrentPin(), texts.profilePinProtected())
            || !self)
            co_return false;
        confirmed = pin;
    }
}

void ProfileEditController::deleteProfile()
{
    deleteEditedProfile();
}

QCoro::Task<bool> ProfileEditController::deleteEditedProfile()
{
    if (!m_profile || m_deleting)
        co_return false;
    m_deleting = true;
    emit deletingChanged();
    const bool wasConnected = connected();
    const qint64 id = m_profile->id;
    const QPointer<ProfileEditController> self(this);
    ProviderContainer &providers = container();
    // As it is stored now, with a PIN the sync may have brought since the screen opened.
    const std::optional<Profile> stored = co_await repository().getProfile(id);
    if (!self)
        co_return false;
    const std::optional<Profile> deleted = stored ? stored : m_profile;
    if (!co_await ensureProfileListChangeAccess(providers, prompt(), deleted)) {
        if (self) {
            m_deleting = false;
            emit deletingChanged();
        }
        co_return false;
    }
    try {
        co_await repository().deleteProfile(id);
        providers.invalidate(profilesProvider);
        providers.invalidate(activeProfileNotifierProvider);
        if (wasConnected)
            providers.read(isProfileSessionActiveProvider)->setValue(false);
        if (self) {
            m_deleting = false;
            emit deletingChanged();
            emit deletionFinished();
            emit closeRequested();
        }
        co_return true;
    } catch (...) {
    }
    if (self) {
        m_deleting = false;
        emit deletingChanged();
        emit errorMessage(AppTexts::instance().table().profileUnexpectedError());
    }
    co_return false;
}
