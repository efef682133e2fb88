/*
 * Watches three providers and, when one of them changes, sends the backend id, the movie names and
 * the series names together, so the sink gets a complete set each time. The provider at the end
 * looks the sink up in the service locator and passes null when none is registered, which turns
 * publishing off.
 */
#include "features/categories/providers/catalog_hidden_categories_feed.h"

#include "core/di/service_locator.h"
#include "features/profile/providers/profile_providers.h"

CatalogHiddenCategoriesFeed::CatalogHiddenCategoriesFeed(ProviderContainer &container, CatalogHiddenCategoriesSink *sink)
    : m_sink(sink)
{
    const auto publishAgain = [this] { publish(); };
    m_backendId = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileBackendIdProvider, &ValueHolder::valueChanged, publishAgain);
    m_movies = std::make_unique<ProviderWatch<ActiveHiddenCategories>>(container, hiddenMoviesCategoriesProvider,
                                                                       &ActiveHiddenCategories::hiddenByUserChanged, publishAgain);
    m_series = std::make_unique<ProviderWatch<ActiveHiddenCategories>>(container, hiddenSeriesCategoriesProvider,
                                                                       &ActiveHiddenCategories::hiddenByUserChanged, publishAgain);
    publish();
}

void CatalogHiddenCategoriesFeed::publish()
{
    // The constructor fills the watches one after another, so a callback arriving in between finds
    // a later one null and is dropped; the constructor's own call then sends all three.
    if (!m_sink || !m_backendId || !m_movies || !m_series)
        return;
    const QVariant backendId = m_backendId->holder()->value();
    // Only a null value becomes nullopt; an empty string would still be passed on as an id.
    const std::optional<QString> profile = backendId.isNull() ? std::nullopt : std::optional<QString>(backendId.toString());
    // The backend keeps the user's set: a request names the locked categories on top of it.
    m_sink->publish(profile, m_movies->holder()->hiddenByUser(), m_series->holder()->hiddenByUser());
}

const Provider<CatalogHiddenCategoriesFeed> catalogStoredHiddenCategoriesFeedProvider(
    [](ProviderRef &ref) {
        CatalogHiddenCategoriesSink *sink =
            serviceLocator().isRegistered<CatalogHiddenCategoriesSink>() ? &serviceLocator().get<CatalogHiddenCategoriesSink>() : nullptr;
        return std::make_unique<CatalogHiddenCategoriesFeed>(ref.container(), sink);
    },
    ProviderLifetime::keepForProcess);
