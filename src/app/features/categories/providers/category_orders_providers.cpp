/*
 * Follows the active profile and keeps the order map and custom names of one content type for it.
 * A profile change empties both and restarts the reads; after that, a result that differs from
 * what is shown raises the revision and emits `changed`. The orders arrive through a watched
 * query, while the names are read once and again on reloadCustomNames().
 */
#include "features/categories/providers/category_orders_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/qml_provider_registry.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

CategoryOrdersView::CategoryOrdersView(ProviderContainer &container, QString contentType)
    : m_contentType(std::move(contentType))
{
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                             [this] { follow(m_profile->holder()->value().toLongLong()); });
    follow(m_profile->holder()->value().toLongLong());
}

QStringList CategoryOrdersView::ordered(const QStringList &groups) const
{
    return CategoryOrdersRepository::applyCustomOrder(groups, m_orders);
}

void CategoryOrdersView::follow(qint64 profileId)
{
    // An equal id is not enough to stop here: without a watch the method goes on, so that the
    // first call runs through and a later one can attach once the repository is registered.
    if (m_watch && profileId == m_profileId)
        return;
    m_profileId = profileId;
    // Makes a names read still running for the former profile drop its answer, also when the
    // method returns early below.
    ++m_generation;
    m_watch.reset();
    m_orders.clear();
    m_customNames.clear();
    ++m_revision;
    emit changed();
    if (profileId <= 0 || !serviceLocator().isRegistered<CategoryOrdersRepository>())
        return;
    m_watch = serviceLocator().get<CategoryOrdersRepository>().watchCategoryOrders(m_contentType, profileId);
    // A read that finds what is shown already changes nothing: the lists that follow it would reload for
    // nothing, and a key pressed meanwhile would land on a list being rebuilt.
    connect(m_watch.get(), &WatchedQueryBase::updated, this, &CategoryOrdersView::loadedChanged);
    connect(m_watch.get(), &WatchedQueryBase::updated, this, [this] {
        CategoryOrderMap next = m_watch->value().value_or(CategoryOrderMap());
        if (next == m_orders)
            return;
        m_orders = std::move(next);
        ++m_revision;
        emit changed();
    });
    reloadCustomNames();
}

void CategoryOrdersView::reloadCustomNames()
{
    // Each call outdates the reads before it, so of two overlapping reads only the later one may
    // fill the names.
    readCustomNames(++m_generation);
}

QCoro::Task<> CategoryOrdersView::readCustomNames(quint64 generation)
{
    QPointer<CategoryOrdersView> self(this);
    if (m_profileId <= 0 || !serviceLocator().isRegistered<CategoryOrdersRepository>())
        co_return;
    QHash<QString, QString> names;
    try {
        names = co_await serviceLocator().get<CategoryOrdersRepository>().getCustomNames(m_contentType, m_profileId);
    } catch (...) {
        // A failed read leaves the names as they are shown.
        co_return;
    }
    if (!self || generation != m_generation)
        co_return;
    QVariantMap map;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(it.key(), it.value());
    if (map == m_customNames)
        co_return;
    m_customNames = map;
    ++m_revision;
    emit changed();
}

const ProviderFamily<CategoryOrdersView, QString> activeCategoryOrdersProvider(
    [](ProviderRef &ref, const QString &contentType) { return std::make_unique<CategoryOrdersView>(ref.container(), contentType); });

void registerCategoryProviders()
{
    QmlProviderRegistry::instance().add(QStringLiteral("categoryOrders"), activeCategoryOrdersProvider);
}
