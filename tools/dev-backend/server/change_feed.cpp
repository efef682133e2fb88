/*
 * Reads one sync page in up to two queries: live rows in a total order with a limit, then, on the
 * first page alone, the removed rows without a limit. Values are bound in the order in which their
 * conditions are appended, so each condition and its parameters must be added together.
 */
#include "server/change_feed.h"

#include "server/change_cursor.h"

ChangeFeedPage readChangeFeed(BackendDatabase::Session &db, const ChangeFeedQuery &query)
{
    QString where = QStringLiteral("profile_id = ? AND deleted_at IS NULL");
    QVariantList params{query.profileId};
    if (!query.since.isEmpty()) {
        where += QStringLiteral(" AND updated_at > ?");
        params << query.since;
    }
    if (!query.pageCursor.isEmpty()) {
        // The row comparison follows the ORDER BY columns, so entries sharing one `updated_at` are
        // neither skipped nor repeated across pages.
        const QStringList after = ChangeCursor::pageCursorParts(query.pageCursor);
        where += QStringLiteral(" AND (updated_at, item_type, item_id) > (?, ?, ?)");
        params << after[0] << after[1] << after[2];
    }
    // One row more than the page holds shows whether another follows: for a limit of 50, a 51st
    // row sets `hasMore` and is dropped.
    params << query.limit + 1;
    ChangeFeedPage page;
    page.live = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY updated_at, item_type, item_id LIMIT ?")
                             .arg(query.liveColumns, query.table, where),
                         params);
    page.hasMore = int(page.live.size()) > query.limit;
    if (page.hasMore)
        page.live.pop_back();
    if (query.pageCursor.isEmpty()) {
        QVariantList removedParams{query.profileId};
        QString removedWhere = QStringLiteral("profile_id = ? AND deleted_at IS NOT NULL");
        if (!query.since.isEmpty()) {
            removedWhere += QStringLiteral(" AND updated_at > ?");
            removedParams << query.since;
        }
        page.removed = db.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY updated_at").arg(query.removedColumns, query.table, removedWhere),
            removedParams);
    }
    return page;
}
