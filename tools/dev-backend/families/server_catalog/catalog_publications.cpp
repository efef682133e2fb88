/*
 * Keeps one stored copy of each source's portal catalogue and renews it when the source's ingest
 * generation moves on. Publishing runs in three steps: list the eligible sources in a database
 * session, read the portals of the outdated ones with no session open, then store each result in a
 * session of its own. A stored copy counts as current only if its generation equals the ingest's,
 * taken as 0 when no ingest is recorded, so a new generation outdates it without any deletion.
 * Counting works on stored copies alone.
 */
#include "families/server_catalog/catalog_publications.h"

#include "families/playlists/credential_vault.h"
#include "families/provider_sources/provider_ingest.h"
#include "server/account_profiles.h"
#include "server/api_error.h"
#include "server/backend_log.h"
#include "server/change_cursor.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// An empty snapshot means that the portal still has to be read for this generation; the
// publication time is then empty as well.
struct SourceRow {
    QString id;
    QString name;
    XtreamPortal portal;
    qint64 generation = 0;
    std::optional<QJsonObject> snapshot;
    QString publishedAt;
};

QJsonObject categoryNames(const QJsonValue &categories)
{
    // Ids sent as number or text both become text, so a category 7 is found under "7", the form
    // the entries look it up in. If an id occurs twice, the later name replaces the earlier one.
    QJsonObject names;
    for (const QJsonValue category : categories.toArray())
        names.insert(category.toObject().value(QLatin1String("category_id")).toVariant().toString(),
                     category.toObject().value(QLatin1String("category_name")).toString());
    return names;
}

// Reads the portal outside the database lock: a slow portal must not hold up other requests.
QJsonObject readSnapshot(const XtreamPortal &portal)
{
    // An ApiError from any of the five reads abandons the whole object, so a half-read catalogue
    // is never stored. Of the live channels only the number is kept.
    return QJsonObject{{QStringLiteral("movieCategories"), categoryNames(portal.read(QStringLiteral("get_vod_categories")))},
                       {QStringLiteral("seriesCategories"), categoryNames(portal.read(QStringLiteral("get_series_categories")))},
                       {QStringLiteral("movies"), portal.read(QStringLiteral("get_vod_streams")).toArray()},
                       {QStringLiteral("series"), portal.read(QStringLiteral("get_series")).toArray()},
                       {QStringLiteral("liveCount"), portal.read(QStringLiteral("get_live_streams")).toArray().size()}};
}

std::vector<SourceRow> preparedSources(BackendContext &context, const CredentialVault &vault, const QString &accountId,
                                       const QString &profileId)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        // The ownership check comes first, and its result, not the raw parameter, is what the
        // query is bound to.
        const QString owned = AccountProfiles::requireOwned(db, accountId, profileId);
        // Taken once, so that all rows are judged against the same moment.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        std::vector<SourceRow> sources;
        // The left joins keep sources that have no ingest or no publication yet. The loop below
        // reads columns by position: 0 to 5 describe the source, 6 and 7 its ingest, 8 to 10 its
        // publication.
        const auto rows = db.query(
            QStringLiteral("SELECT p.id, p.name, p.url, p.username, p.password, p.user_agent, COALESCE(i.generation, 0),"
                           " COALESCE(i.requested_at, p.created_at), c.generation, c.snapshot, c.published_at"
                           " FROM playlists p LEFT JOIN provider_ingests i ON i.playlist_id = p.id"
                           " LEFT JOIN catalog_publications c ON c.playlist_id = p.id"
                           " WHERE p.account_id = ? AND p.profile_id = ? AND p.deleted_at IS NULL AND UPPER(p.type) = 'XTREAM'"
                           " ORDER BY p.created_at, p.id"),
            {accountId, owned});
        for (const BackendDatabase::Row &row : rows) {
            // A source still in preparation is left out altogether. Its time counts from the
            // ingest request or, without one, from the creation of the source.
            if (ProviderIngest::runningSeconds(context, row.at(7).toString(), now))
                continue;
            SourceRow source;
            source.id = row.at(0).toString();
            source.name = row.at(1).toString();
            // The vault is asked only when a password is stored; a null one becomes an empty text.
            source.portal = XtreamPortal{row.at(2).toString(), row.at(3).toString(),
                                         row.at(4).isNull() ? QString() : vault.open(row.at(4).toString()), row.at(5).toString()};
            source.generation = row.at(6).toLongLong();
            // With the ingest at generation 3 and a stored copy of generation 2, the snapshot
            // stays empty and the caller reads the portal again.
            if (!row.at(8).isNull() && row.at(8).toLongLong() == source.generation) {
                source.snapshot = QJsonDocument::fromJson(row.at(9).toString().toUtf8()).object();
                source.publishedAt = row.at(10).toString();
            }
            sources.push_back(std::move(source));
        }
        return sources;
    });
}

} // namespace

namespace CatalogPublications {

void createSchema(BackendDatabase::Session &db)
{
    // The primary key allows one publication per source, and the upsert in publishedSources
    // depends on it to detect the conflict.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS catalog_publications ("
                              " playlist_id TEXT PRIMARY KEY,"
                              " generation INTEGER NOT NULL,"
                              " snapshot TEXT NOT NULL,"
                              " published_at TEXT NOT NULL)"));
}

std::vector<PublishedSource> publishedSources(BackendContext &context, const QString &accountId, const QString &profileId)
{
    const CredentialVault vault(context.options.dataDirectory);
    std::vector<PublishedSource> published;
    // Taken by non-const reference, because a missing snapshot is filled in place.
    for (SourceRow &source : preparedSources(context, vault, accountId, profileId)) {
        if (!source.snapshot) {
            try {
                source.snapshot = readSnapshot(source.portal);
            } catch (const ApiError &) {
                // Nothing is stored for a source that failed, so the next call tries its portal
                // again. The other sources are still published.
                BackendLog::line(QStringLiteral("server catalogue: the portal of source %1 cannot be read").arg(source.id));
                continue;
            }
            source.publishedAt = ChangeCursor::isoText(QDateTime::currentDateTimeUtc());
            // The generation stored is the one seen before the portal was read. If it moved from 2
            // to 3 in the meantime, the row says 2 and the next call reads the portal again.
            context.database.run([&](BackendDatabase::Session &db) {
                db.execute(QStringLiteral("INSERT INTO catalog_publications (playlist_id, generation, snapshot, published_at) VALUES (?, ?, ?, ?)"
                                          " ON CONFLICT(playlist_id) DO UPDATE SET generation = excluded.generation,"
                                          " snapshot = excluded.snapshot, published_at = excluded.published_at"),
                           {source.id, source.generation, QString::fromUtf8(QJsonDocument(*source.snapshot).toJson(QJsonDocument::Compact)),
                            source.publishedAt});
            });
        }
        // The portal goes along with the snapshot, since episode lists and play addresses are
        // obtained through it later.
        published.push_back(PublishedSource{source.id, source.name, source.portal, *source.snapshot, source.publishedAt});
    }
    return published;
}

// Works in the caller's session and makes no ownership check of its own: a profile that is not the
// account's matches no rows and gives an empty result.
QHash<QString, QJsonObject> publishedCounts(BackendDatabase::Session &db, const QString &accountId, const QString &profileId)
{
    QHash<QString, QJsonObject> counts;
    // The inner join and the generation test leave out unpublished and outdated sources. A caller
    // can so tell a source without a key from one whose counts are 0.
    for (const BackendDatabase::Row &row :
         db.query(QStringLiteral("SELECT p.id, c.snapshot FROM playlists p JOIN catalog_publications c ON c.playlist_id = p.id"
                                 " LEFT JOIN provider_ingests i ON i.playlist_id = p.id"
                                 " WHERE p.account_id = ? AND p.profile_id = ? AND p.deleted_at IS NULL"
                                 " AND c.generation = COALESCE(i.generation, 0)"),
                  {accountId, profileId})) {
        const QJsonObject snapshot = QJsonDocument::fromJson(row.at(1).toString().toUtf8()).object();
        counts.insert(row.at(0).toString(), QJsonObject{{QStringLiteral("live"), snapshot.value(QLatin1String("liveCount")).toInt()},
                                                        {QStringLiteral("movie"), snapshot.value(QLatin1String("movies")).toArray().size()},
                                                        {QStringLiteral("series"), snapshot.value(QLatin1String("series")).toArray().size()}});
    }
    return counts;
}

} // namespace CatalogPublications
