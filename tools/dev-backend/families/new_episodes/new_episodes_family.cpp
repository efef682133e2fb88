/*
 * Keeps one row per profile and series in new_episodes and answers requests to list, mark, clear
 * and add notifications. Each handler runs its SQL inside a single database run and first resolves
 * the profile through AccountProfiles::requireOwned, so the statements after it can filter by
 * profile id alone. A null seen_at means unseen, and the listing splits on it. The demo handler is
 * the only one here that inserts rows: it advances the demo catalogue and records the new count.
 */
#include "families/new_episodes/new_episodes_family.h"

#include "families/demo_source/demo_catalogue.h"
#include "server/account_profiles.h"
#include "server/change_cursor.h"
#include "server/field_rules.h"

#include <QJsonArray>

namespace {

// Every demo notification names this season as its target, with has_new_season stored as 0.
constexpr int kDemoSeason = 1;

// Keeps a database null as a JSON null, so a client can tell "no value" from an empty text or 0.
// With `integer` the value goes out as a number: a target_season of 1 becomes 1, not "1".
QJsonValue orNull(const QVariant &value, bool integer = false)
{
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    return integer ? QJsonValue(value.toLongLong()) : QJsonValue(value.toString());
}

// Reads columns by position, so both SELECT lists that feed it, in listNotifications and
// addDemoEpisode, must keep the same nine columns in the same order.
QJsonObject notificationJson(const BackendDatabase::Row &row)
{
    return QJsonObject{{QStringLiteral("seriesKey"), row.at(0).toString()},
                       {QStringLiteral("seriesTmdbId"), orNull(row.at(1))},
                       {QStringLiteral("seriesName"), row.at(2).toString()},
                       {QStringLiteral("oldEpisodeCount"), row.at(3).toLongLong()},
                       {QStringLiteral("newEpisodeCount"), row.at(4).toLongLong()},
                       {QStringLiteral("hasNewSeason"), row.at(5).toBool()},
                       {QStringLiteral("targetSeason"), orNull(row.at(6), true)},
                       {QStringLiteral("detectedAt"), row.at(7).toString()},
                       {QStringLiteral("seenAt"), orNull(row.at(8))}};
}

ApiAnswer listNotifications(const ApiRequest &request, BackendContext &context)
{
    const QString seen = request.query("seen");
    // The parameter has no default: a missing or different value is refused before the database is
    // touched.
    if (seen != QLatin1String("0") && seen != QLatin1String("1"))
        throw ApiError::invalidFields({QStringLiteral("seen must be 0 or 1")});
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.pathPart(1));
        QJsonArray list;
        // The placeholder %1 only receives "NOT" or nothing, never text from the request: seen=1
        // gives "seen_at IS NOT NULL", seen=0 "seen_at IS NULL". Sorting by detected_at compares
        // texts, so every writer must store times in the one format of ChangeCursor::isoText.
        const QString sql = QStringLiteral("SELECT series_key, series_tmdb_id, series_name, old_episode_count, new_episode_count, "
                                           "has_new_season, target_season, detected_at, seen_at FROM new_episodes WHERE profile_id = ? "
                                           "AND seen_at IS %1 NULL ORDER BY detected_at DESC LIMIT ?")
                                .arg(seen == QLatin1String("1") ? QStringLiteral("NOT") : QString());
        for (const BackendDatabase::Row &row : db.query(sql, {profileId, NewEpisodesFamily::kMaxListed}))
            list.append(notificationJson(row));
        return ApiAnswer{200, list};
    });
}

ApiAnswer markSeen(const ApiRequest &request, BackendContext &context)
{
    const QString key = FieldRules::bounded(QStringLiteral("seriesKey"), request.pathPart(2), NewEpisodesFamily::kMaxSeriesKeyLength);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.pathPart(1));
        // COALESCE keeps the time of the first marking. Marking again still matches the row, so it
        // answers 200 and changes nothing; only a key without a row for this profile gives the
        // 404.
        if (db.execute(QStringLiteral("UPDATE new_episodes SET seen_at = COALESCE(seen_at, ?) WHERE profile_id = ? AND series_key = ?"),
                       {ChangeCursor::isoText(QDateTime::currentDateTimeUtc()), profileId, key})
            == 0)
            throw ApiError::notFound(QStringLiteral("Notification not found"));
        return ApiAnswer{200, QJsonObject{}};
    });
}

// Removes seen and unseen rows alike. A profile without notifications gets 200 with removed 0, not
// an error.
ApiAnswer clearAll(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.pathPart(1));
        const qint64 removed = db.execute(QStringLiteral("DELETE FROM new_episodes WHERE profile_id = ?"), {profileId});
        return ApiAnswer{200, QJsonObject{{QStringLiteral("removed"), removed}}};
    });
}

ApiAnswer addDemoEpisode(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        // Comes after the ownership check, so a request for a profile of another account does not
        // advance the series. An empty result means that no episode was added, and no row is
        // written.
        const std::optional<int> count = DemoCatalogue::addEpisode();
        if (!count)
            throw ApiError::conflict(QStringLiteral("The demo series has all the episodes it can get"));
        const QString name = DemoCatalogue::seriesName();
        const QString key = QStringLiteral("name:") + name;
        // The primary key (profile_id, series_key) makes this replace the demo series' earlier
        // row, and the null seen_at turns it unseen again even if it had been marked. If
        // addEpisode returns 4, the row says 3 old and 4 new episodes.
        db.execute(QStringLiteral("INSERT OR REPLACE INTO new_episodes (account_id, profile_id, series_key, series_tmdb_id, series_name, "
                                  "old_episode_count, new_episode_count, has_new_season, target_season, detected_at, seen_at) "
                                  "VALUES (?, ?, ?, NULL, ?, ?, ?, 0, ?, ?, NULL)"),
                   {accountId, profileId, key, name, *count - 1, *count, kDemoSeason, ChangeCursor::isoText(QDateTime::currentDateTimeUtc())});
        // Reads the row back in the same run, so the answer has the shape of a list entry. The row
        // was just written under this key, which is why the result is dereferenced unchecked.
        const auto row = db.queryOne(QStringLiteral("SELECT series_key, series_tmdb_id, series_name, old_episode_count, new_episode_count, "
                                                    "has_new_season, target_season, detected_at, seen_at FROM new_episodes "
                                                    "WHERE profile_id = ? AND series_key = ?"),
                                     {profileId, key});
        return ApiAnswer{201, notificationJson(*row)};
    });
}

} // namespace

void NewEpisodesFamily::createSchema(BackendDatabase::Session &db)
{
    // The primary key holds the rule of one notification per series and profile, on which INSERT
    // OR REPLACE depends. IF NOT EXISTS leaves an existing table as it is, so a column added here
    // does not reach databases already made.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS new_episodes (account_id TEXT NOT NULL, profile_id TEXT NOT NULL, "
                              "series_key TEXT NOT NULL, series_tmdb_id TEXT, series_name TEXT NOT NULL DEFAULT '', "
                              "old_episode_count INTEGER NOT NULL, new_episode_count INTEGER NOT NULL, "
                              "has_new_season INTEGER NOT NULL DEFAULT 0, target_season INTEGER, detected_at TEXT NOT NULL, "
                              "seen_at TEXT, PRIMARY KEY (profile_id, series_key))"));
}

void NewEpisodesFamily::install(ApiRouter &router, BackendContext &context)
{
    // The handlers keep this pointer after install returns, so the context must outlive the
    // router's use of them.
    BackendContext *ctx = &context;
    router.get(QStringLiteral("/new-episodes/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return listNotifications(r, *ctx); });
    router.post(QStringLiteral("/new-episodes/([^/]+)/demo-episode"), Access::account,
                [ctx](const ApiRequest &r) { return addDemoEpisode(r, *ctx); });
    router.post(QStringLiteral("/new-episodes/([^/]+)/([^/]+)/seen"), Access::account, [ctx](const ApiRequest &r) { return markSeen(r, *ctx); });
    router.remove(QStringLiteral("/new-episodes/([^/]+)/clear"), Access::account, [ctx](const ApiRequest &r) { return clearAll(r, *ctx); });
}
