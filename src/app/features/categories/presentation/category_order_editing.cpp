/*
 * Reads category orders and custom names from the store and writes edits back for the active
 * profile. Each write first passes editingProfile(), which gives the profile to store for or stops
 * the edit, and reports by its result whether it went through. Errors thrown by the store pass to
 * the caller, where runLogged can catch them.
 */
#include "features/categories/presentation/category_order_editing.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/presentation/category_orders_store.h"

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

bool CategoryOrderEditing::hasSavedOrder(const QString &contentType) const
{
    const std::optional<CategoryPositions> saved = savedOrder(contentType);
    // An empty saved order counts as none here.
    return saved && !saved->isEmpty();
}

namespace {

// The active profile once the edit lock lets the edit through; none when it is refused or there is no
// profile. The context lives for the process, past the list that asks.
QCoro::Task<std::optional<qint64>> editingProfile(CategoryEditContext &context)
{
    // The profile is tested first, so nobody is asked for access when there is nothing to store
    // for.
    if (!context.activeProfileId() || !co_await context.ensureEditAccess())
        co_return std::nullopt;
    // Read again after the wait, since the active profile may have changed meanwhile; the edit
    // goes to the one active now.
    co_return context.activeProfileId();
}

} // namespace

QCoro::Task<bool> CategoryOrderEditing::saveOrder(QString contentType, QStringList order)
{
    // Taken before the first wait: this object may be gone afterwards, so only locals and by-value
    // parameters are used from there on.
    CategoryOrdersStore &store = m_store;
    const std::optional<qint64> profile = co_await editingProfile(m_context);
    if (!profile)
        co_return false;
    CategoryPositions positions = category_order_rules::positionsOf(order);
    co_await store.saveCategoryOrders(contentType, std::move(positions), *profile);
    co_return true;
}

QCoro::Task<bool> CategoryOrderEditing::setCustomName(QString contentType, QString name,
                                                      std::optional<QString> customName)
{
    CategoryOrdersStore &store = m_store;
    const std::optional<qint64> profile = co_await editingProfile(m_context);
    if (!profile)
        co_return false;
    co_await store.setCustomName(name, contentType, customName, *profile);
    // Reloaded only after the write has finished, so that customNames() gives the new name to a
    // rebuild that follows.
    store.reloadCustomNames(contentType);
    co_return true;
}

QCoro::Task<bool> CategoryOrderEditing::resetOrder(QString contentType)
{
    CategoryOrdersStore &store = m_store;
    const std::optional<qint64> profile = co_await editingProfile(m_context);
    if (!profile)
        co_return false;
    co_await store.resetCategoryOrders(contentType, *profile);
    co_return true;
}

// Awaits the work and lets no exception of it escape, which suits callers that drop the returned
// task.
QCoro::Task<> runLogged(QCoro::Task<> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        // The error text goes through redactedErrorText before it reaches the log.
        diagnostics().error(QStringLiteral("UI"),
                            QStringLiteral("[Categories] ") + what + QStringLiteral(" failed: ") +
                                redactedErrorText(std::current_exception()));
    }
}
