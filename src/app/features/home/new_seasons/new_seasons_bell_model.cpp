/*
 * Chains two watches: the active profile's id decides which unseen count is watched, and both end
 * in the single changed signal. attach() has to come first, because it builds the profile watch
 * that profileChanged() reads without a check.
 */
#include "features/home/new_seasons/new_seasons_bell_model.h"

#include "features/home/new_seasons/new_seasons_texts.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/providers/new_episodes_providers.h"

NewSeasonsBellModel::NewSeasonsBellModel(QObject *parent)
    : QObject(parent)
{
}

NewSeasonsBellModel::~NewSeasonsBellModel() = default;

void NewSeasonsBellModel::attach()
{
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                             [this] { profileChanged(); });
    profileChanged();
}

void NewSeasonsBellModel::profileChanged()
{
    const qint64 profileId = m_profile->holder()->value().toLongLong();
    // Nothing to do when the count of this profile is already watched, or when there was no
    // profile and still is none. The first call with id 0 returns here too, as m_profileId starts
    // at 0.
    if (profileId == m_profileId && (m_unseen || profileId <= 0))
        return;
    m_profileId = profileId;
    // The count goes back to 0 with the old watch, so that one profile's number is not shown for
    // the next while its own loads.
    m_count = 0;
    m_unseen.reset();
    if (profileId > 0)
        m_unseen = std::make_unique<ProviderWatch<AsyncValue<qint64>>>(*m_container, unseenNewContentCountProvider, profileId,
                                                                       &AsyncValueBase::changed, [this] { countChanged(); });
    // Takes a count that is already loaded, and emits changed even without one, so that canOpen is
    // read again.
    countChanged();
}

void NewSeasonsBellModel::countChanged()
{
    const AsyncValue<qint64> *unseen = m_unseen ? m_unseen->holder() : nullptr;
    if (unseen && unseen->value() && !unseen->isLoading() && !unseen->hasFailed())
        m_count = *unseen->value();
    emit changed();
}

QString NewSeasonsBellModel::badge() const
{
    return NewSeasonsTexts::badge(m_count);
}
