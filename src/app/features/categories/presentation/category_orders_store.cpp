/*
 * Holds category positions and custom names in memory, one row per category name under a pair of
 * profile id and content type, and picks between this store and a registered one. The getters ask
 * the callback for the profile, while the writers use the id they are given. Each writer changes
 * the rows first and emits `changed` last, so a listener that reads back at once sees the new
 * state. The writers contain no co_await and finish without suspending.
 */
#include "features/categories/presentation/category_orders_store.h"

#include "core/di/service_locator.h"
#include "features/categories/presentation/category_edit_context.h"

CategoryOrdersStore &CategoryOrdersStore::current()
{
    // Checked on each call, so a store registered later is found by later calls; references handed
    // out before then still lead to the in-memory store.
    if (serviceLocator().isRegistered<CategoryOrdersStore>())
        return serviceLocator().get<CategoryOrdersStore>();
    static InMemoryCategoryOrdersStore *session =
        new InMemoryCategoryOrdersStore([] { return CategoryEditContext::current().activeProfileId(); });
    return *session;
}

InMemoryCategoryOrdersStore::Rows &InMemoryCategoryOrdersStore::rows(qint64 profileId, const QString &contentType)
{
    // Creates an empty entry when the key is new; the const getters use value() instead, which
    // adds nothing.
    return m_rows[{profileId, contentType}];
}

InMemoryCategoryOrdersStore::InMemoryCategoryOrdersStore(ActiveProfile activeProfile)
    : m_activeProfile(std::move(activeProfile))
{
}

std::optional<CategoryPositions> InMemoryCategoryOrdersStore::savedOrder(const QString &contentType) const
{
    CategoryPositions positions;
    const Rows stored = m_rows.value({m_activeProfile().value_or(0), contentType});
    // A row that only holds a custom name is reported too, at 999999, so a rename alone makes the
    // result non-empty.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        positions.insert(it.key(), it.value().position);
    return positions;
}

std::optional<CategoryCustomNames> InMemoryCategoryOrdersStore::customNames(const QString &contentType) const
{
    CategoryCustomNames names;
    const Rows stored = m_rows.value({m_activeProfile().value_or(0), contentType});
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value().customName)
            names.insert(it.key(), *it.value().customName);
    }
    return names;
}

QCoro::Task<> InMemoryCategoryOrdersStore::saveCategoryOrders(QString contentType, CategoryPositions positions,
                                                              qint64 profileId)
{
    Rows &stored = rows(profileId, contentType);
    // Rows missing from the new order keep their custom name but lose their place. With A at 0 and
    // B at 1, saving only B at 0 moves A to 999999.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        it.value().position = positions.value(it.key(), kCustomNameOnlyPosition);
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        stored[it.key()].position = it.value();
    emit changed(contentType);
    co_return;
}

QCoro::Task<> InMemoryCategoryOrdersStore::setCustomName(QString categoryName, QString contentType,
                                                         std::optional<QString> customName, qint64 profileId)
{
    const QString trimmed = customName.value_or(QString()).trimmed();
    Rows &stored = rows(profileId, contentType);
    if (trimmed.isEmpty()) {
        // The check keeps the removal of a name from creating a row; an existing row stays with
        // its position.
        if (stored.contains(categoryName))
            stored[categoryName].customName.reset();
    } else {
        // A name without a stored position gets a row of its own, which sorts among the positioned ones.
        stored[categoryName].customName = trimmed;
    }
    emit changed(contentType);
    co_return;
}

QCoro::Task<> InMemoryCategoryOrdersStore::resetCategoryOrders(QString contentType, qint64 profileId)
{
    m_rows.remove({profileId, contentType});
    emit changed(contentType);
    co_return;
}
