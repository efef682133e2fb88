#pragma once

// The one store of the order a profile gave the categories of each content kind ("CHANNEL", "MOVIE",
// "SERIES") and of the names it gave them: rows of `category_orders`. Positions are mirrored to the
// backend account, so every device of the account shows the same order; custom names stay here.
#include "core/database/app_database.h"
#include "core/database/tables/category_orders_table.h"
#include "core/database/watched_query.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/sync/local_write_ledger.h"
#include "core/sync/profile_push_queue.h"
#include "core/utils/clock.h"

#include <QHash>
#include <QStringList>

#include <memory>

using CategoryOrderMap = QHash<QString, qint64>;

class CategoryOrdersRepository {
public:
    // A category that carries only a custom name and was never placed.
    static constexpr qint64 kUnplacedPosition = 999999;
    static inline const QString kPath = QStringLiteral("/category-orders");

    // `clock` stamps the rows: the backend keeps the newer of two versions of an entry.
    CategoryOrdersRepository(AppDatabase &db, HttpClient &backend, const SessionTokens &session, Clock &clock = Clock::system());

    QCoro::Task<CategoryOrderMap> getCategoryOrders(QString contentType, qint64 profileId);
    // Emits at once and after every change of the table.
    std::unique_ptr<WatchedQuery<CategoryOrderMap>> watchCategoryOrders(QString contentType, qint64 profileId);
    // The names the map knows first, by position; the others after them in their given order.
    static QStringList applyCustomOrder(const QStringList &categoryNames, const CategoryOrderMap &orders);
    // Writes the given positions (other rows keep theirs), then queues a push.
    QCoro::Task<> saveCategoryOrders(QString contentType, QList<QPair<QString, qint64>> orders, qint64 profileId);
    // A blank name clears the custom name; nothing is pushed.
    QCoro::Task<> setCustomName(QString categoryName, QString contentType, std::optional<QString> customName, qint64 profileId);
    QCoro::Task<QHash<QString, QString>> getCustomNames(QString contentType, qint64 profileId);
    // Removes the kind's positions and custom names, then queues a push.
    QCoro::Task<> resetCategoryOrders(QString contentType, qint64 profileId);
    // Queues a push of the profile's whole set; nothing while signed out; never fails.
    SharedTask<> syncToBackend(qint64 profileId);
    // Two-way sync; true when the local table changed. Never throws.
    QCoro::Task<bool> syncCategoryOrders(QString backendProfileId, QString accessToken);
    QCoro::Task<> drainPushes() { return m_pushes.drain(); }

private:
    struct RemoteOrder {
        QString contentType;
        QString categoryName;
        qint64 position = 0;
        std::optional<QDateTime> updatedAt;
    };
    static std::optional<RemoteOrder> parseRemoteOrder(const QJsonObject &object);
    static QJsonArray wireEntries(const std::vector<CategoryOrder> &rows);
    QCoro::Task<std::vector<CategoryOrder>> rowsOf(qint64 profileId);
    QCoro::Task<QList<RemoteOrder>> pull(QString backendProfileId, QString accessToken);
    // The orders become the profile's, except those of the content types reordered here since `written` began.
    QCoro::Task<> replaceLocalOrders(qint64 profileId, QList<RemoteOrder> orders, QSet<QString> written);
    QCoro::Task<> runPush(qint64 profileId);

    AppDatabase &m_db;
    HttpClient &m_backend;
    const SessionTokens &m_session;
    Clock &m_clock;
    ProfilePushQueue m_pushes;
    // The content types whose order changed here, by profile.
    LocalWriteLedger m_writes;
};
