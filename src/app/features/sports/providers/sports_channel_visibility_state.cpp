/*
 * Builds a snapshot of what the active profile hides and swaps it in as a whole. Watches on the
 * profile, smart grouping, hidden categories and hidden channels all lead to read(), which fills a
 * local copy across its waits and stores it at the end, emitting changed() only for a real
 * difference. Reads may overlap; m_generation lets only the one started last store its result.
 */
#include "features/sports/providers/sports_channel_visibility_state.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "core/services/diagnostics_service.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/providers/hidden_live_tv_channels_providers.h"

#include <QPointer>

SportsChannelVisibilityState::HiddenChannels SportsChannelVisibilityState::storedHiddenChannels()
{
    // Looked up once, when the reader is made, and captured as a plain pointer: the repository has
    // to outlive the returned function.
    HiddenLiveTvChannelsRepository *repository = serviceLocator().tryGet<HiddenLiveTvChannelsRepository>();
    return [repository](qint64 profileId) -> QCoro::Task<QList<HiddenLiveTvChannelEntry>> {
        if (!repository)
            co_return {};
        co_return co_await repository->getHiddenChannels(profileId);
    };
}

SportsChannelVisibilityState::SportsChannelVisibilityState(ProviderContainer &container, HiddenChannels hiddenChannels, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_hiddenChannels(std::move(hiddenChannels))
{
    const auto readAgain = [this] { read(); };
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, readAgain);
    m_smartGrouping =
        std::make_unique<ProviderWatch<ValueHolder>>(container, smartGroupingEnabledProvider, &ValueHolder::valueChanged, readAgain);
    m_hiddenCategories = std::make_unique<ProviderWatch<ActiveHiddenCategories>>(container, hiddenLiveTvCategoriesProvider,
                                                                                 &ActiveHiddenCategories::changed, readAgain);
    m_hiddenLiveChannels = std::make_unique<ProviderWatch<ActiveHiddenLiveTvChannels>>(
        container, hiddenLiveTvChannelsProvider, &ActiveHiddenLiveTvChannels::changed, readAgain);
    // Comes after the watches because read() dereferences m_profile and m_smartGrouping at once.
    // Without a profile it ends inside the constructor, before anyone can connect to changed(), so
    // an owner has to look at loaded() as well.
    read();
}

SportsChannelVisibilityState::~SportsChannelVisibilityState() = default;

QCoro::Task<> SportsChannelVisibilityState::read()
{
    const QPointer<SportsChannelVisibilityState> self(this);
    // Example: read 1 waits for the categories when the profile changes and read 2 starts.
    // m_generation is now 2, so read 1 finds 1 != 2 after its wait and ends without storing
    // anything.
    const quint64 generation = ++m_generation;
    const qint64 profileId = (*m_profile)->value().toLongLong();
    SportsChannelVisibility next;
    next.smartGrouping = (*m_smartGrouping)->value().toBool();
    // Without a profile, `next` keeps its default lists and nothing is awaited.
    if (profileId > 0) {
        next.hiddenCategories = co_await readLoadedHiddenLiveTvCategories(m_container);
        // `self` is tested first: it turns null when the object is destroyed during the wait, and
        // m_generation may not be touched then.
        if (!self || generation != m_generation)
            co_return;
        try {
            if (m_hiddenChannels)
                next.hiddenChannels = co_await m_hiddenChannels(profileId);
        } catch (...) {
            // The last list read for this profile stays the best knowledge of what it hides.
            diagnostics().warning(QStringLiteral("SportHub"), QStringLiteral("[SPORT-HUB] hidden channels unreadable"), std::nullopt,
                                  std::current_exception());
            if (profileId == m_profileId)
                next.hiddenChannels = m_visibility.hiddenChannels;
        }
        if (!self || generation != m_generation)
            co_return;
    }
    // m_loaded takes part so that the first read is announced even when its result equals the
    // initial values.
    const bool same = m_loaded && profileId == m_profileId && next == m_visibility;
    // The members are set before the signal, so that slots calling the getters see the new
    // snapshot.
    m_profileId = profileId;
    m_visibility = std::move(next);
    m_loaded = true;
    if (!same)
        emit changed();
}
