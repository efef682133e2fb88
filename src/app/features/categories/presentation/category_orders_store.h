#pragma once

// What the category lists need of the stored category orders and custom names of a profile (kept per
// profile and content type: "MOVIE", "SERIES", "CHANNEL"). The sync subsystem's repository answers
// when it is registered in the container; until then an in-memory store keeps the edits of the
// session, with the same rules.
#include "features/categories/presentation/category_order_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

class CategoryOrdersStore : public QObject {
    Q_OBJECT

public:
    static constexpr int kCustomNameOnlyPosition = 999999;

    // None while the stored rows are still read (or could not be).
    virtual std::optional<CategoryPositions> savedOrder(const QString &contentType) const = 0;
    virtual std::optional<CategoryCustomNames> customNames(const QString &contentType) const = 0;

    virtual QCoro::Task<> saveCategoryOrders(QString contentType, CategoryPositions positions, qint64 profileId) = 0;
    // Trims `customName`; blank or none removes the custom name.
    virtual QCoro::Task<> setCustomName(QString categoryName, QString contentType, std::optional<QString> customName,
                                        qint64 profileId) = 0;
    // Also deletes the custom names of the content type.
    virtual QCoro::Task<> resetCategoryOrders(QString contentType, qint64 profileId) = 0;
    // Reads the custom names of a content type again.
    virtual void reloadCustomNames(const QString &contentType) = 0;

    // The store registered in the container, else the process's in-memory store.
    static CategoryOrdersStore &current();

signals:
    void changed(const QString &contentType);
};

class InMemoryCategoryOrdersStore final : public CategoryOrdersStore {
    Q_OBJECT

public:
    using ActiveProfile = std::function<std::optional<qint64>()>;
    // The getters answer for the profile `activeProfile` names.
    explicit InMemoryCategoryOrdersStore(ActiveProfile activeProfile);

    std::optional<CategoryPositions> savedOrder(const QString &contentType) const override;
    std::optional<CategoryCustomNames> customNames(const QString &contentType) const override;
    QCoro::Task<> saveCategoryOrders(QString contentType, CategoryPositions positions, qint64 profileId) override;
    QCoro::Task<> setCustomName(QString categoryName, QString contentType, std::optional<QString> customName,
                                qint64 profileId) override;
    QCoro::Task<> resetCategoryOrders(QString contentType, qint64 profileId) override;
    void reloadCustomNames(const QString &) override {}

private:
    struct Row {
        int position = CategoryOrdersStore::kCustomNameOnlyPosition;
        std::optional<QString> customName;
    };
    using Rows = QHash<QString, Row>;
    Rows &rows(qint64 profileId, const QString &contentType);

    ActiveProfile m_activeProfile;
    QHash<QPair<qint64, QString>, Rows> m_rows;
};
