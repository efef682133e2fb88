/*
 * Gives the main layout the active profile's id from one provider's value holder and passes that
 * holder's valueChanged on as activeProfileChanged; an id below 1, or a destroyed holder, reads as
 * no profile.
 */
#include "features/profile/providers/active_profile_layout_hook.h"

#include "core/providers/provider_container.h"
#include "features/profile/providers/profile_providers.h"

ActiveProfileLayoutHook::ActiveProfileLayoutHook(ProviderContainer &container)
    : m_profileId(container.read(activeProfileIdIntProvider))
{
    connect(m_profileId, &ValueHolder::valueChanged, this, &ActiveProfileHook::activeProfileChanged);
}

std::optional<int> ActiveProfileLayoutHook::activeProfileId() const
{
    const qint64 id = m_profileId ? m_profileId->value().toLongLong() : 0;
    return id > 0 ? std::optional<int>(int(id)) : std::nullopt;
}
