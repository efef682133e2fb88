#pragma once

// The active profile's order and custom names of the categories of one content type ("CHANNEL",
// "MOVIE", "SERIES"), as the category side bars show them:
//     ProviderHandle { id: orders; provider: "categoryOrders"; key: "CHANNEL" }
//     CategoriesSidebar { groups: orders.holder ? orders.holder.ordered(rawGroups) : rawGroups
//                         customNames: orders.holder ? orders.holder.customNames : ({}) }
// It reads again when the active profile changes and after every write of the table.
#include "core/database/watched_query.h"
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/data/category_orders_repository.h"

#include <QVariantMap>

class CategoryOrdersView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap customNames READ customNames NOTIFY changed)
    // Moves with every change, so that bindings that call `ordered` run again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    CategoryOrdersView(ProviderContainer &container, QString contentType);

    const CategoryOrderMap &orders() const { return m_orders; }
    // The profile's orders have been read once (or there is no profile or store to read them from).
    bool loaded() const { return !m_watch || m_watch->value().has_value(); }
    QVariantMap customNames() const { return m_customNames; }
    int revision() const { return m_revision; }
    Q_INVOKABLE QStringList ordered(const QStringList &groups) const;

    // After a custom name was set: the names are read once per change of profile otherwise.
    Q_INVOKABLE void reloadCustomNames();

signals:
    void changed();
    // After every read of the orders, which emits `changed` only when they differ.
    void loadedChanged();

private:
    void follow(qint64 profileId);
    QCoro::Task<> readCustomNames(quint64 generation);

    QString m_contentType;
    qint64 m_profileId = 0;
    quint64 m_generation = 0;
    CategoryOrderMap m_orders;
    QVariantMap m_customNames;
    int m_revision = 0;
    std::unique_ptr<WatchedQuery<CategoryOrderMap>> m_watch;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
};

extern const ProviderFamily<CategoryOrdersView, QString> activeCategoryOrdersProvider;

void registerCategoryProviders();
