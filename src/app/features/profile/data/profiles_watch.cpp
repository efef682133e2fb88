/*
 * Stores the list before signalling, so slots reading latest() see the new one; a failure leaves
 * it unchanged.
 */
#include "features/profile/data/profiles_watch.h"

void ProfilesWatch::publish(std::vector<Profile> profiles)
{
    m_latest = std::move(profiles);
    emit profilesChanged();
}

void ProfilesWatch::fail(const QString &message)
{
    emit failed(message);
}
