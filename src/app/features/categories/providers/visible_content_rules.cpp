/*
 * Folds changes of the lock, the three hidden-category holders and the playlist rows into one
 * signal. Every watch runs the same callback, which starts a zero-interval single-shot timer; its
 * timeout raises the revision and emits changed.
 */
#include "features/categories/providers/visible_content_rules.h"

#include "core/providers/provider_container.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/playlist/providers/playlist_rows_follower.h"
#include "features/profile/providers/parental_control_providers.h"

VisibleContentRules::VisibleContentRules(ProviderContainer &container)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        // The revision moves before the signal, so a slot that reads it gets the new number.
        ++m_revision;
        emit changed();
    });
    const auto again = [this] { schedule(); };
    m_lock = std::make_unique<ProviderWatch<ValueHolder>>(container, currentProfileTvSensitiveContentLockedProvider, &ValueHolder::valueChanged,
                                                          again);
    for (const Provider<ActiveHiddenCategories> *hidden :
         {&hiddenLiveTvCategoriesProvider, &hiddenMoviesCategoriesProvider, &hiddenSeriesCategoriesProvider})
        m_hidden.push_back(
            std::make_unique<ProviderWatch<ActiveHiddenCategories>>(container, *hidden, &ActiveHiddenCategories::changed, again));
    m_rows = std::make_unique<PlaylistRowsFollower>(container.clock(), again);
}

VisibleContentRules::~VisibleContentRules() = default;

void VisibleContentRules::schedule()
{
    // Starting a pending timer only restarts it, so three changes in one turn give one timeout and
    // one step of the revision, say from 4 to 5.
    m_turn.start();
}

const Provider<VisibleContentRules> visibleContentRulesProvider(
    [](ProviderRef &ref) { return std::make_unique<VisibleContentRules>(ref.container()); }, ProviderLifetime::keepForProcess);
