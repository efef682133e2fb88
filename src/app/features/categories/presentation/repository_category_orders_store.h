#pragma once

// The category orders and custom names of the active profile as the category lists read them, kept
// in the database by the sync subsystem's repository: the saved positions follow the table live, the
// custom names are read again after each edit, and an order written here shows at once.
#include "features/categories/presentation/category_orders_store.h"

#include <QHash>

#include <memory>

class CategoryOrdersRepository;
template<typename T> class WatchedQuery;

class RepositoryCategoryOrdersStore final : public CategoryOrdersStore {
    Q_OBJECT

public:
    using ActiveProfile = std::function<std::optional<qint64>()>;
    RepositoryCategoryOrdersStore(CategoryOrdersRepository &repository, ActiveProfile activeProfile);
    ~RepositoryCategoryOrdersStore() override;

    std::optional<CategoryPositions> savedOrder(const QString &contentType) const override;
    std::optional<CategoryCustomNames> customNames(const QString &contentType) const override;
    QCoro::Task<> saveCategoryOrders(QString contentType, CategoryPositions positions, qint64 profileId) override;
    QCoro::Task<> setCustomName(QString categoryName, QString contentType, std::optional<QString> customName,
                                qint64 profileId) override;
    QCoro::Task<> resetCategoryOrders(QString contentType, qint64 profileId) override;
    void reloadCustomNames(const QString &contentType) override;

private:
    struct Entry {
        qint64 profileId = 0;
        std::unique_ptr<WatchedQuery<QHash<QString, qint64>>> orders;
        std::optional<CategoryCustomNames> names;
        // The positions this store wrote, shown until the watch has read the table after that write.
        std::optional<CategoryPositions> written;
    };
    // The entry of a content type for the active profile, made (and its reads started) on first use.
    Entry *entry(const QString &contentType) const;
    QCoro::Task<> loadNames(QString contentType, qint64 profileId);
    void showWritten(const QString &contentType, qint64 profileId, CategoryPositions positions);

    CategoryOrdersRepository &m_repository;
    ActiveProfile m_activeProfile;
    mutable QHash<QString, std::shared_ptr<Entry>> m_entries;
};
