#pragma once

// Hands the active profile's backend id and its hidden movie and series names to the server catalogue
// client, at once and again whenever one of them changes, so that catalogue requests leave those
// categories out. The main layout keeps it while it exists.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_providers.h"

#include <QSet>

#include <optional>

// The catalogue client's holder of the names its requests exclude.
class CatalogHiddenCategoriesSink {
public:
    virtual ~CatalogHiddenCategoriesSink() = default;
    virtual void publish(const std::optional<QString> &backendProfileId, const QSet<QString> &movies, const QSet<QString> &series) = 0;
};

class CatalogHiddenCategoriesFeed : public QObject {
    Q_OBJECT

public:
    // Publishes nothing while `sink` is null.
    CatalogHiddenCategoriesFeed(ProviderContainer &container, CatalogHiddenCategoriesSink *sink);

private:
    void publish();

    CatalogHiddenCategoriesSink *m_sink;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_backendId;
    std::unique_ptr<ProviderWatch<ActiveHiddenCategories>> m_movies;
    std::unique_ptr<ProviderWatch<ActiveHiddenCategories>> m_series;
};

extern const Provider<CatalogHiddenCategoriesFeed> catalogStoredHiddenCategoriesFeedProvider;
