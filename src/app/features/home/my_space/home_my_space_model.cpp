/*
 * Follows the active profile through one watch and passes each state change on as profileChanged.
 * The getters read the notifier afresh on every call, so no name or avatar is cached here that
 * could go stale. Until attach() has built the watch, they answer as they do without a profile.
 */
#include "features/home/my_space/home_my_space_model.h"

#include "core/l10n/app_texts.h"
#include "features/profile/providers/profile_providers.h"

HomeMySpaceModel::HomeMySpaceModel(QObject *parent)
    : QObject(parent)
{
}

HomeMySpaceModel::~HomeMySpaceModel() = default;

void HomeMySpaceModel::attach()
{
    // The chosen container is stored back because switchProfile() uses it later and does nothing
    // while it is null.
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    m_activeProfile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(container, activeProfileNotifierProvider,
                                                                             &ActiveProfileNotifier::stateChanged,
                                                                             [this] { emit profileChanged(); });
    emit profileChanged();
}

const Profile *HomeMySpaceModel::profile() const
{
    // Null before attach() as well as while no profile is loaded. The getters use the pointer at
    // once; it must not be kept across a state change.
    if (!m_activeProfile)
        return nullptr;
    const std::optional<Profile> &loaded = (*m_activeProfile)->valueOrNull();
    return loaded ? &*loaded : nullptr;
}

QString HomeMySpaceModel::displayName() const
{
    const Profile *active = profile();
    return active ? active->name : AppTexts::instance().table().mySpaceNoProfile();
}

QString HomeMySpaceModel::avatarId() const
{
    const Profile *active = profile();
    return active ? active->avatar.value_or(QString()) : QString();
}

QString HomeMySpaceModel::buttonLabel() const
{
    return AppTexts::instance().table().mySpaceButtonLabel(displayName());
}

void HomeMySpaceModel::switchProfile()
{
    if (m_container)
        m_container->read(isProfileSessionActiveProvider)->setValue(false);
}
