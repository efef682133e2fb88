/*
 * Stores the category order of each profile in the local database and reconciles it with the
 * backend. Saving or resetting an order writes the table first and then queues a push of the
 * profile's whole set. A sync sends the local rows, or pulls when there are none, and rewrites the
 * table if the answer differs. Both sides share the write ledger: an edit notes its content type
 * before it writes, and a sync opens its watch before it reads, so an edit made while the request
 * is under way is not overwritten by the answer.
 */
#include "features/categories/data/category_orders_repository.h"

#include "core/concurrency/background_task.h"
#include "core/errors/state_error.h"
#include "core/services/diagnostics_service.h"
#include "core/sync/profile_set_requests.h"
#include "core/utils/text_spaces.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("CategoryOrders");

// The position is part of the key, so a category that only moved counts as a difference:
// "MOVIE|Action|3" is not "MOVIE|Action|4".
QString orderKey(const QString &contentType, const QString &name, qint64 position)
{
    return contentType + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(position);
}

// Leaves the position out, unlike orderKey, because a custom name has to be found again after its
// category has moved.
QString customNameKey(const QString &contentType, const QString &name)
{
    return contentType + QLatin1Char('|') + name;
}

} // namespace

CategoryOrdersRepository::CategoryOrdersRepository(AppDatabase &db, HttpClient &backend, const SessionTokens &session, Clock &clock)
    : m_db(db)
    , m_backend(backend)
    , m_session(session)
    , m_clock(clock)
{
}

QCoro::Task<std::vector<CategoryOrder>> CategoryOrdersRepository::rowsOf(qint64 profileId)
{
    auto job = [profileId](DbSession &s) { return s.select<CategoryOrdersTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId}); };
    co_return co_await m_db.read(std::move(job));
}

namespace {

// Shared by the one-time read and the watch, so both give the same map. Rows that carry only a
// custom name are included, with kUnplacedPosition as their position.
CategoryOrderMap ordersIn(DbSession &s, const QString &contentType, qint64 profileId)
{
    CategoryOrderMap orders;
    for (const SqlRow &row :
         s.query(QStringLiteral("SELECT category_name, position FROM category_orders WHERE profile_id = ? AND content_type = ?"), {profileId, contentType}))
        orders.insert(row.at(0).toText(), row.at(1).integer());
    return orders;
}

} // namespace

QCoro::Task<CategoryOrderMap> CategoryOrdersRepository::getCategoryOrders(QString contentType, qint64 profileId)
{
    auto job = [contentType, profileId](DbSession &s) { return ordersIn(s, contentType, profileId); };
    co_return co_await m_db.read(std::move(job));
}

std::unique_ptr<WatchedQuery<CategoryOrderMap>> CategoryOrdersRepository::watchCategoryOrders(QString contentType, qint64 profileId)
{
    // The table listed here has to be the one ordersIn reads; otherwise a change of the orders
    // would not run the query again.
    auto watch = std::make_unique<WatchedQuery<CategoryOrderMap>>(
        m_db, QStringList{QStringLiteral("category_orders")},
        [contentType, profileId](DbSession &s) { return ordersIn(s, contentType, profileId); });
    watch->start();
    return watch;
}

// With the names A, B, C, D and the orders C=0 and A=2, the result is C, A, B, D. An empty map
// returns the list as it came.
QStringList CategoryOrdersRepository::applyCustomOrder(const QStringList &categoryNames, const CategoryOrderMap &orders)
{
    if (orders.isEmpty())
        return categoryNames;
    QStringList placed;
    QStringList others;
    for (const QString &name : categoryNames)
        (orders.contains(name) ? placed : others) << name;
    // A stable sort keeps names with equal positions in their given order. That matters for
    // categories that have only a custom name: they share position 999999, so they follow the ones
    // placed lower but still precede names the map does not know.
    std::stable_sort(placed.begin(), placed.end(), [&orders](const QString &a, const QString &b) { return orders.value(a) < orders.value(b); });
    return placed + others;
}

QCoro::Task<> CategoryOrdersRepository::saveCategoryOrders(QString contentType, QList<QPair<QString, qint64>> orders, qint64 profileId)
{
    // Read once, so the rows of one save carry the same time.
    const QDateTime now = m_clock.now();
    auto job = [contentType, orders, profileId, now](DbSession &s) {
        for (const auto &[name, position] : orders) {
            CategoryOrdersCompanion values;
            values.position = position;
            values.updatedAt = now;
            // Updating first keeps the existing row and with it the custom name, which `values`
            // does not set. Zero updated rows means the category has no row yet, and one is
            // inserted.
            if (s.update(values, QStringLiteral("profile_id = ? AND content_type = ? AND category_name = ?"), {profileId, contentType, name}) == 0) {
                CategoryOrdersCompanion row = CategoryOrdersCompanion::insert(profileId, contentType, name, position);
                row.updatedAt = now;
                s.insert(row);
            }
        }
    };
    // Noted before the write starts: a sync that is waiting for its answer then already knows this
    // content type is newer here, even if its own replacement runs first.
    m_writes.note(QString::number(profileId), contentType);
    co_await m_db.write(std::move(job));
    // The returned task is not awaited, so saving ends with the local write and does not wait for
    // the network.
    syncToBackend(profileId);
}

QCoro::Task<> CategoryOrdersRepository::setCustomName(QString categoryName, QString contentType, std::optional<QString> customName,
                                                      qint64 profileId)
{
    // Stays null for a missing name or one made of spaces, which clears the column; "  Kino " is
    // stored as "Kino".
    std::optional<QString> name;
    if (customName && !TextSpaces::trimmed(*customName).isEmpty())
        name = TextSpaces::trimmed(*customName);
    const QDateTime now = m_clock.now();
    auto job = [categoryName, contentType, name, profileId, now](DbSession &s) {
        CategoryOrdersCompanion values;
        values.customName = name;
        values.updatedAt = now;
        // An existing row keeps its position, since only the name and the time are set. A category
        // without a row gets one at kUnplacedPosition, so that it sorts behind the placed ones.
        if (s.update(values, QStringLiteral("profile_id = ? AND content_type = ? AND category_name = ?"), {profileId, contentType, categoryName}) == 0) {
            CategoryOrdersCompanion row = CategoryOrdersCompanion::insert(profileId, contentType, categoryName, kUnplacedPosition);
            row.customName = name;
            row.updatedAt = now;
            s.insert(row);
        }
    };
    co_await m_db.write(std::move(job));
}

QCoro::Task<QHash<QString, QString>> CategoryOrdersRepository::getCustomNames(QString contentType, qint64 profileId)
{
    auto job = [contentType, profileId](DbSession &s) {
        QHash<QString, QString> names;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT category_name, custom_name FROM category_orders"
                                                        " WHERE profile_id = ? AND content_type = ? AND custom_name IS NOT NULL"),
                                         {profileId, contentType})) {
            // The query drops NULL names and this check drops empty ones, so a category missing
            // from the result is to be shown under its own name.
            if (!row.at(1).toText().isEmpty())
                names.insert(row.at(0).toText(), row.at(1).toText());
        }
        return names;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> CategoryOrdersRepository::resetCategoryOrders(QString contentType, qint64 profileId)
{
    auto job = [contentType, profileId](DbSession &s) {
        s.remove<CategoryOrdersTable>(QStringLiteral("profile_id = ? AND content_type = ?"), {profileId, contentType});
    };
    // As in saveCategoryOrders, the note comes before the write; without it a running sync could
    // put the removed rows back.
    m_writes.note(QString::number(profileId), contentType);
    co_await m_db.write(std::move(job));
    syncToBackend(profileId);
}

// The custom name is not part of an entry, so no answer can bring it back; replaceLocalOrders has
// to carry the names over itself. Unplaced rows are sent like the others, with their position
// 999999.
QJsonArray CategoryOrdersRepository::wireEntries(const std::vector<CategoryOrder> &rows)
{
    QJsonArray entries;
    for (const CategoryOrder &row : rows)
        entries.append(QJsonObject{{QStringLiteral("contentType"), row.contentType},
                                   {QStringLiteral("categoryName"), row.categoryName},
                                   {QStringLiteral("position"), row.position},
                                   {QStringLiteral("updatedAt"), ProfileSetRequests::localIsoText(row.updatedAt)}});
    return entries;
}

SharedTask<> CategoryOrdersRepository::syncToBackend(qint64 profileId)
{
    if (!m_session.accessToken())
        return ProfilePushQueue::completed();
    // The rows are read when the push runs, not when it is queued, so a push that waited sends the
    // latest state. The lambda is no coroutine itself: runPush takes the id by value and does not
    // depend on the captures. `this` is captured too, so the repository has to outlive its pushes.
    ProfilePushQueue::Push push = [this, profileId]() { return runPush(profileId); };
    return m_pushes.enqueue(profileId, push);
}

QCoro::Task<> CategoryOrdersRepository::runPush(qint64 profileId)
{
    try {
        const std::optional<QString> backendId = co_await ProfileSetRequests::backendIdOf(m_db, profileId);
        // Read again here, because the session may have ended while the push waited in the queue.
        const QString token = m_session.accessToken().value_or(QString());
        if (!backendId || token.isEmpty())
            co_return;
        const QJsonArray orders = wireEntries(co_await rowsOf(profileId));
        const QJsonObject body{{QStringLiteral("profileId"), *backendId}, {QStringLiteral("orders"), orders}};
        co_await ProfileSetRequests::send(m_backend, kPath, body, token);
    } catch (...) {
        // A failure ends here with a warning. Nothing is kept for a retry; a later push, or a sync
        // that finds local rows, sends the whole set anyway.
        diagnostics().warning(kCategory, QStringLiteral("[CategoryOrders] Real-time sync failed: ") + redactedErrorText(std::current_exception()));
    }
}

std::optional<CategoryOrdersRepository::RemoteOrder> CategoryOrdersRepository::parseRemoteOrder(const QJsonObject &object)
{
    RemoteOrder order;
    // Going through QVariant also accepts a number, so a category sent as 2024 becomes "2024";
    // QJsonValue::toString() would give an empty string and the entry would be dropped.
    order.contentType = object.value(QStringLiteral("contentType")).toVariant().toString();
    order.categoryName = object.value(QStringLiteral("categoryName")).toVariant().toString();
    const std::optional<qint64> position = ProfileSetRequests::toInt(object.value(QStringLiteral("position")));
    if (order.contentType.isEmpty() || order.categoryName.isEmpty() || !position)
        return std::nullopt;
    order.position = *position;
    const QDateTime updatedAt = QDateTime::fromString(object.value(QStringLiteral("updatedAt")).toString(), Qt::ISODateWithMs);
    // An unreadable time does not reject the entry: it stays unset and replaceLocalOrders uses the
    // current time instead.
    if (updatedAt.isValid())
        order.updatedAt = updatedAt;
    return order;
}

// Entries without a content type, name or position are skipped. Errors of the request are not
// caught here but in syncCategoryOrders.
QCoro::Task<QList<CategoryOrdersRepository::RemoteOrder>> CategoryOrdersRepository::pull(QString backendProfileId, QString accessToken)
{
    QList<RemoteOrder> orders;
    for (const QJsonObject &object :
         co_await ProfileSetRequests::pull(m_backend, kPath, backendProfileId, accessToken, QStringLiteral("CategoryOrdersRepositoryPull"))) {
        if (const std::optional<RemoteOrder> order = parseRemoteOrder(object))
            orders.append(*order);
    }
    co_return orders;
}

// Runs as one write job: collect the custom names, remove the old rows, insert the given orders
// with their names, then add back the names left over. If "Action" is called "Films" here and the
// set places it at 2, its new row has position 2 and the name "Films".
QCoro::Task<> CategoryOrdersRepository::replaceLocalOrders(qint64 profileId, QList<RemoteOrder> orders, QSet<QString> written)
{
    const QDateTime now = m_clock.now();
    auto job = [profileId, orders, now, written](DbSession &s) {
        QHash<QString, QString> customNames;
        QList<CategoryOrder> named;
        for (const CategoryOrder &row : s.select<CategoryOrdersTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId})) {
            // Content types edited during the sync keep their rows. The loop over the new orders
            // makes the same check; the two must agree, or old entries would be inserted over the
            // fresh rows.
            if (written.contains(row.contentType))
                continue;
            // The name has to be saved before the row is removed below, since the table is its
            // only source.
            if (row.customName && !row.customName->isEmpty()) {
                customNames.insert(customNameKey(row.contentType, row.categoryName), *row.customName);
                named << row;
            }
            s.remove<CategoryOrdersTable>(QStringLiteral("id = ?"), {row.id});
        }
        QSet<QString> placed;
        for (const RemoteOrder &order : orders) {
            // An order changed here since the set was asked for is newer than the set.
            if (written.contains(order.contentType))
                continue;
            const QString key = customNameKey(order.contentType, order.categoryName);
            CategoryOrdersCompanion row = CategoryOrdersCompanion::insert(profileId, order.contentType, order.categoryName, order.position);
            row.updatedAt = order.updatedAt.value_or(now);
            row.customName = customNames.contains(key) ? std::optional<QString>(customNames.value(key)) : std::nullopt;
            s.insert(row, OnConflict::replace);
            placed.insert(key);
        }
        // A custom name whose category the set does not place stays, unplaced, on this device.
        for (const CategoryOrder &kept : named) {
            if (placed.contains(customNameKey(kept.contentType, kept.categoryName)))
                continue;
            CategoryOrdersCompanion row = CategoryOrdersCompanion::insert(profileId, kept.contentType, kept.categoryName, kUnplacedPosition);
            row.customName = kept.customName;
            row.updatedAt = now;
            s.insert(row, OnConflict::replace);
        }
    };
    co_await m_db.write(std::move(job));
}

// A missing profile is thrown as a StateError and caught below, so the caller sees false, as for
// any other failure.
QCoro::Task<bool> CategoryOrdersRepository::syncCategoryOrders(QString backendProfileId, QString accessToken)
{
    try {
        const std::optional<qint64> profileId = co_await ProfileSetRequests::localProfileOf(m_db, backendProfileId);
        if (!profileId)
            throw StateError(QStringLiteral("Profil introuvable pour l'identifiant: ") + backendProfileId);
        // Opened before the rows are read, so an edit made at any point after the snapshot is
        // noted. Its content is asked for only once the answer has arrived.
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(*profileId));
        const std::vector<CategoryOrder> rows = co_await rowsOf(*profileId);
        // Without local rows there is nothing to send, so the set is restored from the backend; an
        // empty pull leaves the table alone.
        if (rows.empty()) {
            const QList<RemoteOrder> pulled = co_await pull(backendProfileId, accessToken);
            if (pulled.isEmpty())
                co_return false;
            co_await replaceLocalOrders(*profileId, pulled, written.written());
            diagnostics().info(kCategory, QStringLiteral("[CategoryOrders] Restored %1 orders from backend").arg(pulled.size()));
            co_return true;
        }
        const QJsonObject body{{QStringLiteral("profileId"), backendProfileId}, {QStringLiteral("orders"), wireEntries(rows)}};
        QList<RemoteOrder> answer;
        for (const QJsonObject &object :
             co_await ProfileSetRequests::push(m_backend, kPath, body, accessToken, QStringLiteral("CategoryOrdersRepository"))) {
            if (const std::optional<RemoteOrder> order = parseRemoteOrder(object))
                answer.append(*order);
        }
        QSet<QString> localKeys;
        for (const CategoryOrder &row : rows)
            localKeys.insert(orderKey(row.contentType, row.categoryName, row.position));
        QSet<QString> answerKeys;
        for (const RemoteOrder &order : answer)
            answerKeys.insert(orderKey(order.contentType, order.categoryName, order.position));
        // The sizes are compared as well because sets hide duplicates: two rows and an answer of
        // three entries, one of them repeated, have equal keys but different counts. The times are
        // not in the keys, so a difference in updatedAt alone counts as no change.
        if (rows.size() == size_t(answer.size()) && localKeys == answerKeys) {
            diagnostics().info(kCategory, QStringLiteral("[CategoryOrders] Sync completed (no changes)"));
            co_return false;
        }
        co_await replaceLocalOrders(*profileId, answer, written.written());
        diagnostics().info(kCategory, QStringLiteral("[CategoryOrders] Sync completed (changes applied: %1)").arg(answer.size()));
        co_return true;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[CategoryOrders] Sync error: ") + redactedErrorText(std::current_exception()));
    }
    co_return false;
}
