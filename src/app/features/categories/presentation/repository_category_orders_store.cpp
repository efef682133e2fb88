/*
 * Caches one entry per content type, joining a live query on the saved positions with custom names
 * read on demand. Both getters go through entry(), which builds the slot, or replaces it once the
 * active profile differs, and starts its reads; `changed` tells when an answer has arrived. Writes
 * go to the repository first, and showWritten then lays the new positions over the watched ones
 * until the watch has caught up.
 */
#include "features/categories/presentation/repository_category_orders_store.h"

#include "core/database/watched_query.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/presentation/category_order_editing.h"

#include <QPointer>

RepositoryCategoryOrdersStore::RepositoryCategoryOrdersStore(CategoryOrdersRepository &repository,
                                                             ActiveProfile activeProfile)
    : m_repository(repository), m_activeProfile(std::move(activeProfile))
{
}

RepositoryCategoryOrdersStore::~RepositoryCategoryOrdersStore() = default;

// Gives null while no profile is active. The pointer belongs to m_entries and is replaced on a
// profile switch, so don't keep it across a co_await.
RepositoryCategoryOrdersStore::Entry *RepositoryCategoryOrdersStore::entry(const QString &contentType) const
{
    const std::optional<qint64> profileId = m_activeProfile();
    if (!profileId)
        return nullptr;
    std::shared_ptr<Entry> &slot = m_entries[contentType];
    if (slot && slot->profileId == *profileId)
        return slot.get();
    slot = std::make_shared<Entry>();
    slot->profileId = *profileId;
    slot->orders = m_repository.watchCategoryOrders(contentType, *profileId);
    auto *self = const_cast<RepositoryCategoryOrdersStore *>(this);
    // The entry owns the query that sends this signal, so the captured raw pointer lasts as long
    // as the connection does.
    connect(slot->orders.get(), &WatchedQueryBase::updated, self, [self, contentType, current = slot.get()] {
        // With another run still pending, the value just delivered may be older than the write, so
        // the written positions stay on show until a run with none behind it ends.
        if (!current->orders->hasPendingRun())
            current->written.reset();
        emit self->changed(contentType);
    });
    // Started only after the connection is made, so that the first result isn't missed.
    slot->orders->start();
    runLogged(self->loadNames(contentType, *profileId), QStringLiteral("Reading the custom category names"));
    return slot.get();
}

std::optional<CategoryPositions> RepositoryCategoryOrdersStore::savedOrder(const QString &contentType) const
{
    const Entry *current = entry(contentType);
    // A written empty map counts too: after a reset it covers the old positions the watch may
    // still hold.
    if (current && current->written)
        return current->written;
    // No value means the first read hasn't ended; a table without saved positions gives an empty
    // map instead.
    if (!current || !current->orders->value())
        return std::nullopt;
    CategoryPositions positions;
    for (auto it = current->orders->value()->cbegin(); it != current->orders->value()->cend(); ++it)
        positions.insert(it.key(), static_cast<int>(it.value()));
    return positions;
}

std::optional<CategoryCustomNames> RepositoryCategoryOrdersStore::customNames(const QString &contentType) const
{
    const Entry *current = entry(contentType);
    return current ? current->names : std::nullopt;
}

QCoro::Task<> RepositoryCategoryOrdersStore::loadNames(QString contentType, qint64 profileId)
{
    const QPointer<RepositoryCategoryOrdersStore> self(this);
    const QHash<QString, QString> names = co_await m_repository.getCustomNames(contentType, profileId);
    if (!self)
        co_return;
    // Looked up with value() and not entry(), so a late answer never creates an entry or starts
    // new reads.
    const std::shared_ptr<Entry> current = m_entries.value(contentType);
    // A profile switch meanwhile made these names stale.
    if (!current || current->profileId != profileId)
        co_return;
    current->names = names;
    emit changed(contentType);
}

// The arguments are taken by value because the coroutine needs them after the write, when the
// caller's own may be gone.
QCoro::Task<> RepositoryCategoryOrdersStore::saveCategoryOrders(QString contentType, CategoryPositions positions,
                                                                qint64 profileId)
{
    QList<QPair<QString, qint64>> orders;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        orders.append({it.key(), it.value()});
    const QPointer<RepositoryCategoryOrdersStore> self(this);
    co_await m_repository.saveCategoryOrders(contentType, orders, profileId);
    if (self)
        showWritten(contentType, profileId, std::move(positions));
}

void RepositoryCategoryOrdersStore::showWritten(const QString &contentType, qint64 profileId, CategoryPositions positions)
{
    // The entry may have changed hands during the write: an order saved for profile 3 that
    // finishes after a switch to profile 4 must not show in the entry of 4.
    const std::shared_ptr<Entry> current = m_entries.value(contentType);
    if (!current || current->profileId != profileId)
        return;
    current->written = std::move(positions);
    emit changed(contentType);
}

QCoro::Task<> RepositoryCategoryOrdersStore::setCustomName(QString categoryName, QString contentType,
                                                           std::optional<QString> customName, qint64 profileId)
{
    co_await m_repository.setCustomName(categoryName, contentType, customName, profileId);
    co_await loadNames(contentType, profileId);
}

QCoro::Task<> RepositoryCategoryOrdersStore::resetCategoryOrders(QString contentType, qint64 profileId)
{
    const QPointer<RepositoryCategoryOrdersStore> self(this);
    co_await m_repository.resetCategoryOrders(contentType, profileId);
    if (!self)
        co_return;
    showWritten(contentType, profileId, {});
    co_await loadNames(contentType, profileId);
}

void RepositoryCategoryOrdersStore::reloadCustomNames(const QString &contentType)
{
    if (const Entry *current = entry(contentType))
        runLogged(loadNames(contentType, current->profileId), QStringLiteral("Reading the custom category names"));
}
