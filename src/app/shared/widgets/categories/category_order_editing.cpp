/*
 * Reads and writes the order and custom names of categories per content type. Reads go straight to
 * the store; a write first takes the active profile from the context and answers false, with
 * nothing stored, when there is none. A write answers true once the store's task has finished, and
 * a failure in that task reaches whoever awaits it as an exception. runLogged ends such an
 * exception in a log entry.
 */
#include "shared/widgets/categories/category_order_editing.h"

#include "core/services/diagnostics_service.h"
#include "features/playlist/data/background_task.h"
#include "shared/widgets/categories/category_edit_context.h"
#include "shared/widgets/categories/category_orders_store.h"

bool CategoryOrderEditing::hasActiveProfile() const
{
    return m_context.activeProfileId().has_value();
}

std::optional<CategoryPositions> CategoryOrderEditing::savedOrder(const QString &contentType) const
{
    return m_store.savedOrder(contentType);
}

CategoryCustomNames CategoryOrderEditing::customNames(const QString &contentType) const
{
    return m_store.customNames(contentType).value_or(CategoryCustomNames());
}

QStringList CategoryOrderEditing::ordered(const QStringList &groups, const QString &contentType) const
{
    const std::optional<CategoryPositions> saved = savedOrder(contentType);
    return saved ? category_order_rules::applyCustomOrder(groups, *saved) : groups;
}

// An order that is saved but empty counts as none here, while ordered() still hands it to
// applyCustomOrder.
bool CategoryOrderEditing::hasSavedOrder(const QString &contentType) const
{
    const std::optional<CategoryPositions> saved = savedOrder(contentType);
    return saved && !saved->isEmpty();
}

// The arguments are taken by value because the coroutine may outlive its caller's strings while it
// is suspended.
QCoro::Task<bool> CategoryOrderEditing::saveOrder(QString contentType, QStringList order)
{
    const std::optional<qint64> profile = m_context.activeProfileId();
    if (!profile)
        co_return false;
    CategoryPositions positions = category_order_rules::positionsOf(order);
    co_await m_store.saveCategoryOrders(contentType, std::move(positions), *profile);
    co_return true;
}

QCoro::Task<bool> CategoryOrderEditing::setCustomName(QString contentType, QString name,
                                                      std::optional<QString> customName)
{
    const std::optional<qint64> profile = m_context.activeProfileId();
    if (!profile)
        co_return false;
    co_await m_store.setCustomName(name, contentType, customName, *profile);
    // Reloading comes after the awaited write so that it can pick up the new name; a write that
    // throws skips it.
    m_store.reloadCustomNames(contentType);
    co_return true;
}

QCoro::Task<bool> CategoryOrderEditing::resetOrder(QString contentType)
{
    const std::optional<qint64> profile = m_context.activeProfileId();
    if (!profile)
        co_return false;
    co_await m_store.resetCategoryOrders(contentType, *profile);
    co_return true;
}

QCoro::Task<> runLogged(QCoro::Task<> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        diagnostics().error(QStringLiteral("UI"),
                            QStringLiteral("[Categories] ") + what + QStringLiteral(" failed: ") +
                                redactedErrorText(std::current_exception()));
    }
}
