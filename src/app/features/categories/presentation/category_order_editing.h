#pragma once

// The store calls that both category lists make for their content type, for the active profile: the
// saved order and custom names as they stand, storing an edited order, a custom name, a reset. Every
// store asks the edit lock first, whichever list and form it comes from; refused, or without an active
// profile, nothing is stored.
#include "features/categories/presentation/category_order_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

class CategoryOrdersStore;
class CategoryEditContext;

class CategoryOrderEditing {
public:
    CategoryOrderEditing(CategoryOrdersStore &store, CategoryEditContext &context) : m_store(store), m_context(context) {}

    CategoryOrdersStore &store() const { return m_store; }
    CategoryEditContext &context() const { return m_context; }
    bool hasActiveProfile() const;

    std::optional<CategoryPositions> savedOrder(const QString &contentType) const;
    CategoryCustomNames customNames(const QString &contentType) const;
    // The groups in the saved order, or as given while that order has no value.
    QStringList ordered(const QStringList &groups, const QString &contentType) const;
    bool hasSavedOrder(const QString &contentType) const;

    // Each answers false when the lock refused it or there is no active profile, and nothing was stored.
    QCoro::Task<bool> saveOrder(QString contentType, QStringList order);
    QCoro::Task<bool> setCustomName(QString contentType, QString name, std::optional<QString> customName);
    QCoro::Task<bool> resetOrder(QString contentType);

private:
    CategoryOrdersStore &m_store;
    CategoryEditContext &m_context;
};

// Runs work that nobody awaits; a failure goes to the diagnostics log.
QCoro::Task<> runLogged(QCoro::Task<> work, QString what);
