#include "families/provider_sources/provider_sources_family.h"

#include "families/provider_sources/provider_ingest.h"
#include "families/server_catalog/catalog_publications.h"
#include "families/server_catalog/server_catalog_routes.h"

#include "server/account_profiles.h"
#include "server/api_error.h"
#include "server/change_cursor.h"

#include <QJsonArray>

#include <algorithm>
#include <optional>

namespace {

QJsonObject emptyCounts()
{
    return QJsonObject{{QStringLiteral("live"), 0}, {QStringLiteral("movie"), 0}, {QStringLiteral("series"), 0}};
}

// Id, type, ingest generation and start of the last ingest (the creation, or the last retry) of the
// profile's live sources.
std::vector<BackendDatabase::Row> profileSources(BackendDatabase::Session &db, const QString &accountId, const QString &profileId)
{
    return db.query(QStringLiteral("SELECT p.id, p.type, COALESCE(i.generation, 0), COALESCE(i.requested_at, p.created_at)"
                                   " FROM playlists p LEFT JOIN provider_ingests i ON i.playlist_id = p.id"
                                   " WHERE p.account_id = ? AND p.profile_id = ? AND p.deleted_at IS NULL ORDER BY p.created_at, p.id"),
                    {accountId, profileId});
}

ApiAnswer readiness(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.query("profileId"));
        QJsonArray sources;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // A source is published once the server catalogue has read its portal (at its first request).
        const QHash<QString, QJsonObject> published = CatalogPublications::publishedCounts(db, request.accountId(), profileId);
        for (const BackendDatabase::Row &row : profileSources(db, request.accountId(), profileId)) {
            if (row.at(1).toString().toUpper() != QLatin1String("XTREAM"))
                continue;
            const std::optional<qint64> running = ProviderIngest::runningSeconds(context, row.at(3).toString(), now);
            const bool isPublished = !running && published.contains(row.at(0).toString());
            sources.append(QJsonObject{{QStringLiteral("providerSourceId"), row.at(0).toString()},
                                       {QStringLiteral("type"), QStringLiteral("XTREAM")},
                                       {QStringLiteral("currentVersion"), 1},
                                       {QStringLiteral("publishedVersion"), isPublished ? QJsonValue(1) : QJsonValue(QJsonValue::Null)},
                                       {QStringLiteral("publicationRevision"), 0},
                                       {QStringLiteral("ingestStatus"), running ? QStringLiteral("running") : QStringLiteral("completed")},
                                       {QStringLiteral("ingestGeneration"), row.at(2).toLongLong()},
                                       {QStringLiteral("hasPublishedCatalog"), isPublished},
                                       {QStringLiteral("isCurrent"), true},
                                       {QStringLiteral("serverVodSupported"), isPublished},
                                       {QStringLiteral("waitingElapsedSeconds"), running ? QJsonValue(*running) : QJsonValue::Null},
                                       {QStringLiteral("canOpenLive"), true},
                                       {QStringLiteral("requiresInitialPreparation"), running.has_value()},
                                       {QStringLiteral("isLiveOnlyCatalog"), false},
                                       {QStringLiteral("counts"), isPublished ? published.value(row.at(0).toString()) : emptyCounts()}});
        }
        return ApiAnswer{200, QJsonObject{{QStringLiteral("serverNow"), ChangeCursor::isoText(now)},
                                          {QStringLiteral("sources"), sources},
                                          {QStringLiteral("liveDelaySeconds"), 0},
                                          {QStringLiteral("profileHasUsableVodCatalog"), !published.isEmpty()}}};
    });
}

ApiAnswer retryIngest(const ApiRequest &request, BackendContext &context)
{
    const QString mutationId = request.requiredText(QStringLiteral("clientMutationId"));
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString id = request.pathPart(1);
        if (!db.queryOne(QStringLiteral("SELECT id FROM playlists WHERE id = ? AND account_id = ? AND deleted_at IS NULL"), {id, request.accountId()}))
            throw ApiError::notFound(QStringLiteral("Provider source not found"));
        const auto last = db.queryOne(QStringLiteral("SELECT last_mutation_id FROM provider_ingests WHERE playlist_id = ?"), {id});
        if (!last || last->at(0).toString() != mutationId)
            db.execute(QStringLiteral("INSERT INTO provider_ingests (playlist_id, generation, last_mutation_id, requested_at) VALUES (?, 1, ?, ?)"
                                      " ON CONFLICT(playlist_id) DO UPDATE SET generation = generation + 1, last_mutation_id = excluded.last_mutation_id,"
                                      " requested_at = excluded.requested_at"),
                       {id, mutationId, ChangeCursor::isoText(QDateTime::currentDateTimeUtc())});
        return ApiAnswer{202, QJsonObject{{QStringLiteral("accepted"), true}}};
    });
}

ApiAnswer contentCounts(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.query("profileId"));
        QJsonArray sources;
        const QHash<QString, QJsonObject> published = CatalogPublications::publishedCounts(db, request.accountId(), profileId);
        for (const BackendDatabase::Row &row : profileSources(db, request.accountId(), profileId))
            sources.append(QJsonObject{{QStringLiteral("providerSourceId"), row.at(0).toString()},
                                       {QStringLiteral("legacyPlaylistId"), row.at(0).toString()},
                                       {QStringLiteral("type"), row.at(1).toString().toUpper()},
                                       {QStringLiteral("hasPublishedCatalog"), published.contains(row.at(0).toString())},
                                       {QStringLiteral("counts"), published.value(row.at(0).toString(), emptyCounts())},
                                       {QStringLiteral("tmdbMatched"), QJsonObject{{QStringLiteral("movie"), 0}, {QStringLiteral("series"), 0}}}});
        return ApiAnswer{200, QJsonObject{{QStringLiteral("sources"), sources}}};
    });
}

} // namespace

void ProviderSourcesFamily::createSchema(BackendDatabase::Session &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS provider_ingests ("
                              " playlist_id TEXT PRIMARY KEY,"
                              " generation INTEGER NOT NULL DEFAULT 0,"
                              " last_mutation_id TEXT,"
                              " requested_at TEXT)"));
    CatalogPublications::createSchema(db);
}

void ProviderSourcesFamily::install(ApiRouter &router, BackendContext &context)
{
    BackendContext *ctx = &context;
    router.get(QStringLiteral("/provider-sources/readiness"), Access::account, [ctx](const ApiRequest &r) { return readiness(r, *ctx); });
    router.get(QStringLiteral("/provider-sources/content-counts"), Access::account, [ctx](const ApiRequest &r) { return contentCounts(r, *ctx); });
    router.post(QStringLiteral("/provider-sources/([^/]+)/ingest"), Access::account, [ctx](const ApiRequest &r) { return retryIngest(r, *ctx); });
    ServerCatalogRoutes::install(router, context);
}
