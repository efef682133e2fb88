/*
 * Stores an account's playlist sources and serves them to its devices: a push creates or updates a
 * source, a delete leaves a marked row behind, a sync reports what changed since a cursor, and a
 * separate request returns the credentials. A pushed body is first turned into a PushedSource,
 * then matched to a live row, written, and read back for the answer. Passwords pass through the
 * CredentialVault that install creates, sealed on the way in and opened only by sourceCredentials.
 * Every write stamps updated_at from ChangeCursor::nextChangeTime, which the sync compares with
 * the cursor.
 */
#include "families/playlists/playlists_family.h"

#include "server/account_profiles.h"
#include "server/backend_log.h"
#include "server/change_cursor.h"
#include "server/field_rules.h"

#include <QJsonArray>
#include <QUuid>

namespace {

constexpr int kCreated = 201;
// As the player's source rows hold them.
constexpr qsizetype kMaxNameLength = 255;
// Names the table for ChangeCursor::nextChangeTime; the SQL texts below spell it out themselves,
// so renaming it means changing both.
const QString kTable = QStringLiteral("playlists");
// Columns of a source row as the answers read them, in this order.
const QString kColumns = QStringLiteral("id, profile_id, name, type, url, username, epg_url, epg_url_known, user_agent, last_sync, updated_at");

QJsonValue nullable(const QVariant &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

// No password: the list is read by every device of the account, the credentials one source at a time.
QJsonObject playlistJson(const BackendDatabase::Row &row)
{
    // Positions follow kColumns, so a column added there belongs at the end, or every index here
    // shifts.
    QJsonObject json{{QStringLiteral("id"), row.at(0).toString()},
                     {QStringLiteral("profileId"), row.at(1).toString()},
                     {QStringLiteral("name"), row.at(2).toString()},
                     {QStringLiteral("type"), row.at(3).toString()},
                     {QStringLiteral("url"), row.at(4).toString()},
                     {QStringLiteral("updatedAt"), row.at(10).toString()}};
    if (!row.at(5).isNull())
        json.insert(QStringLiteral("username"), row.at(5).toString());
    // The guide address has three states. Unknown (flag 0) leaves the key out, while known but
    // null sends epgUrl as null, so a device can tell "never told" from "told there is none".
    if (row.at(7).toInt() != 0)
        json.insert(QStringLiteral("epgUrl"), nullable(row.at(6)));
    if (!row.at(8).isNull())
        json.insert(QStringLiteral("userAgent"), row.at(8).toString());
    if (!row.at(9).isNull())
        json.insert(QStringLiteral("lastSync"), row.at(9).toString());
    return json;
}

QString requiredText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // Trimming serves only this check: a text of blanks is refused, but " abc " is returned with
    // its blanks. Callers that want them gone trim the result, as is done for the name.
    if (!value.isString() || value.toString().trimmed().isEmpty())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a non-empty string")});
    return FieldRules::bounded(key, value.toString());
}

// A text or null; null when the key is missing.
QVariant optionalText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // A missing key and an explicit null become the same null here. A caller that must tell them
    // apart has to look at the body itself, as PushedSource does for epgUrl.
    if (value.isUndefined() || value.isNull())
        return QVariant();
    if (!value.isString())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a string")});
    return FieldRules::bounded(key, value.toString());
}

// An address or null; an empty text clears the guide address.
QVariant optionalAddress(const QJsonObject &body, const QString &key)
{
    const QVariant text = optionalText(body, key);
    // Blank text skips the address check and is passed on as it came, since it would be no valid
    // address but is a permitted value.
    if (text.isNull() || text.toString().trimmed().isEmpty())
        return text;
    return FieldRules::checkedAddress(key, text.toString());
}

// A push after validation and before any database work. Null in a QVariant member means the client
// gave no value.
struct PushedSource {
    QString profileId;
    QString name;
    QString type;
    QString url;
    QVariant username;
    QVariant password;
    // Remembers that the key was in the body, even with null, because epgUrl alone cannot show it.
    // It decides whether an update touches the stored guide address.
    bool epgUrlGiven = false;
    QVariant epgUrl;
    QVariant userAgent;
    QVariant lastSync;
    QVariant clientMutationId;

    // Checks field by field and throws ApiError at the first bad one, so a returned PushedSource
    // is complete. Whether the profile belongs to the account is not checked here; pushSource does
    // that inside its database run.
    static PushedSource from(const QJsonObject &body)
    {
        PushedSource source;
        source.profileId = requiredText(body, QStringLiteral("profileId"));
        // The limit applies to the trimmed name, so surrounding blanks do not count towards the
        // 255.
        source.name = FieldRules::bounded(QStringLiteral("name"), requiredText(body, QStringLiteral("name")).trimmed(), kMaxNameLength);
        source.url = FieldRules::checkedAddress(QStringLiteral("url"), requiredText(body, QStringLiteral("url")));
        const QVariant type = optionalText(body, QStringLiteral("type"));
        // Case and surrounding blanks do not matter: " xtream " is stored as "XTREAM". The stored
        // form must stay uniform because existingSource compares the type exactly.
        source.type = type.isNull() ? QStringLiteral("M3U") : type.toString().trimmed().toUpper();
        if (source.type != QLatin1String("M3U") && source.type != QLatin1String("XTREAM"))
            throw ApiError::invalidFields({QStringLiteral("type must be M3U or XTREAM")});
        source.username = optionalText(body, QStringLiteral("username"));
        source.password = optionalText(body, QStringLiteral("password"));
        source.epgUrlGiven = body.contains(QStringLiteral("epgUrl"));
        source.epgUrl = optionalAddress(body, QStringLiteral("epgUrl"));
        source.userAgent = optionalText(body, QStringLiteral("userAgent"));
        source.lastSync = optionalText(body, QStringLiteral("lastSync"));
        source.clientMutationId = optionalText(body, QStringLiteral("clientMutationId"));
        return source;
    }
};

// The live source the push stands for: the one of its mutation id, else the one of the same identity.
std::optional<QString> existingSource(BackendDatabase::Session &db, const QString &accountId, const PushedSource &source)
{
    // The mutation id comes first, so a repeated push finds the source it created even if its
    // name, address or user name has changed since. When no live row carries the id, the search
    // goes on by identity.
    if (!source.clientMutationId.isNull()) {
        if (const auto row = db.queryOne(QStringLiteral("SELECT id FROM playlists WHERE account_id = ? AND client_mutation_id = ? AND deleted_at IS NULL"),
                                         {accountId, source.clientMutationId}))
            return row->at(0).toString();
    }
    // Identity is profile, type, address and user name, not the display name, so a push with a new
    // name renames the source instead of adding one. If several rows match, the oldest is taken.
    // Deleted rows do not count: pushing a deleted source again creates a new one with a new id.
    const auto row = db.queryOne(QStringLiteral("SELECT id FROM playlists WHERE account_id = ? AND profile_id = ? AND type = ? AND url = ?"
                                                " AND COALESCE(username, '') = ? AND deleted_at IS NULL ORDER BY created_at LIMIT 1"),
                                 {accountId, source.profileId, source.type, source.url, source.username.toString()});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

// The account is part of the condition, so an id of another account gives the same 404 as one that
// does not exist or is deleted.
BackendDatabase::Row liveSource(BackendDatabase::Session &db, const QString &accountId, const QString &id)
{
    const auto row = db.queryOne(QStringLiteral("SELECT %1 FROM playlists WHERE id = ? AND account_id = ? AND deleted_at IS NULL").arg(kColumns),
                                 {id, accountId});
    if (!row)
        throw ApiError::notFound(QStringLiteral("Playlist not found"));
    return *row;
}

ApiAnswer pushSource(const ApiRequest &request, BackendContext &context, const CredentialVault &vault)
{
    PushedSource source = PushedSource::from(request.body());
    // Sealing happens before the database run, so a failure to encipher leaves the stored source
    // untouched. No password stays null, which the update below reads as "keep the old one"; an
    // empty one is sealed like any other text.
    const QVariant sealedPassword = source.password.isNull() ? QVariant() : QVariant(vault.seal(source.password.toString()));
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        source.profileId = AccountProfiles::requireOwned(db, accountId, source.profileId);
        // One stamp serves the whole push: a new row gets it as both created_at and updated_at.
        const QString now = ChangeCursor::nextChangeTime(db, kTable, accountId);
        if (const std::optional<QString> id = existingSource(db, accountId, source)) {
            // COALESCE keeps the stored password, user agent and last sync when the push has none,
            // so a device that does not know the password cannot wipe it. It also means that
            // sending null does not clear them. The user name, in contrast, is overwritten as
            // sent, null included. The row's id, creation time and mutation id stay as they were.
            db.execute(QStringLiteral("UPDATE playlists SET profile_id = ?, name = ?, type = ?, url = ?, username = ?,"
                                      " password = COALESCE(?, password), user_agent = COALESCE(?, user_agent),"
                                      " last_sync = COALESCE(?, last_sync), updated_at = ? WHERE id = ?"),
                       {source.profileId, source.name, source.type, source.url, source.username, sealedPassword, source.userAgent,
                        source.lastSync, now, *id});
            // A push without the epgUrl key leaves both the address and its flag alone. With the
            // key, even null is stored as a known value.
            if (source.epgUrlGiven)
                db.execute(QStringLiteral("UPDATE playlists SET epg_url = ?, epg_url_known = 1 WHERE id = ?"), {source.epgUrl, *id});
            // Read back from the table rather than built from the push, so the answer includes
            // values that COALESCE kept.
            return ApiAnswer{200, playlistJson(liveSource(db, accountId, *id))};
        }
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        db.execute(QStringLiteral("INSERT INTO playlists (id, account_id, profile_id, name, type, url, username, password, epg_url,"
                                  " epg_url_known, user_agent, last_sync, client_mutation_id, created_at, updated_at)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, accountId, source.profileId, source.name, source.type, source.url, source.username, sealedPassword, source.epgUrl,
                    source.epgUrlGiven ? 1 : 0, source.userAgent, source.lastSync, source.clientMutationId, now, now});
        BackendLog::line(QStringLiteral("playlist created: %1 (%2)").arg(id, source.type));
        return ApiAnswer{kCreated, playlistJson(liveSource(db, accountId, id))};
    });
}

ApiAnswer deleteSource(const ApiRequest &request, BackendContext &context)
{
    context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString id = request.pathPart(1);
        // Called for its exception only: it gives a 404 for an unknown, foreign or already deleted
        // source, so a second delete does not move the times of the first.
        liveSource(db, accountId, id);
        // The row stays as a marker, since syncSources can report a deletion only while the row
        // exists. Its password is erased at once, and updated_at moves on so that devices with an
        // older cursor learn of it.
        db.execute(QStringLiteral("UPDATE playlists SET deleted_at = ?, password = NULL, updated_at = ? WHERE id = ?"),
                   {ChangeCursor::isoText(QDateTime::currentDateTimeUtc()), ChangeCursor::nextChangeTime(db, kTable, accountId), id});
        BackendLog::line(QStringLiteral("playlist deleted: %1").arg(id));
    });
    return ApiAnswer{200, QJsonObject{}};
}

// Without "since" every live source of the profile; with it the sources changed after it and the ids
// deleted after it. The cursor is the latest change of the profile's sources that the answer covers.
ApiAnswer syncSources(const ApiRequest &request, BackendContext &context)
{
    const QString after = ChangeCursor::sinceOf(request.query("since"));
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.query("profileId"));
        QString sql = QStringLiteral("SELECT %1 FROM playlists WHERE account_id = ? AND profile_id = ? AND deleted_at IS NULL").arg(kColumns);
        QVariantList params{accountId, profileId};
        // The comparison is strict, so a row stamped exactly with the cursor is not sent twice. It
        // follows that a later write must carry a later time than any cursor handed out, or
        // devices would miss it.
        if (!after.isEmpty()) {
            sql += QStringLiteral(" AND updated_at > ?");
            params << after;
        }
        QJsonArray playlists;
        for (const BackendDatabase::Row &row : db.query(sql + QStringLiteral(" ORDER BY created_at, id"), params))
            playlists.append(playlistJson(row));
        QJsonArray deleted;
        // A first sync has nothing to remove on the device, so the list stays empty. Later ones
        // name each deleted source by id: one deleted at T5 is reported to a cursor of T4 but not
        // to T5.
        if (!after.isEmpty()) {
            for (const BackendDatabase::Row &row :
                 db.query(QStringLiteral("SELECT id FROM playlists WHERE account_id = ? AND profile_id = ? AND deleted_at IS NOT NULL"
                                         " AND updated_at > ? ORDER BY updated_at"),
                          {accountId, profileId, after}))
                deleted.append(QJsonObject{{QStringLiteral("playlistId"), row.at(0).toString()}});
        }
        // Deleted rows count too. With a live source changed at T3 and another deleted at T5 the
        // cursor is T5, so the deletion is not reported again. Reading it in the same run as the
        // lists keeps it from covering a change that they lack.
        const auto latest = db.queryOne(QStringLiteral("SELECT MAX(updated_at) FROM playlists WHERE account_id = ? AND profile_id = ?"),
                                        {accountId, profileId});
        // A profile that has never had a source has no latest change: a first sync then gets the
        // current time, a later one its own cursor back.
        const QString cursor = latest && !latest->at(0).isNull() ? latest->at(0).toString()
                                                                 : (after.isEmpty() ? ChangeCursor::isoText(QDateTime::currentDateTimeUtc()) : after);
        return ApiAnswer{200, QJsonObject{{QStringLiteral("playlists"), playlists},
                                          {QStringLiteral("deleted"), deleted},
                                          {QStringLiteral("serverCursor"), cursor}}};
    });
}

ApiAnswer sourceCredentials(const ApiRequest &request, BackendContext &context, const CredentialVault &vault)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString id = request.pathPart(1);
        const auto row = db.queryOne(QStringLiteral("SELECT username, password FROM playlists WHERE id = ? AND account_id = ? AND deleted_at IS NULL"),
                                     {id, request.accountId()});
        if (!row)
            throw ApiError::notFound(QStringLiteral("Playlist not found"));
        // Null means that no password is stored, which differs from a sealed empty one. Opening
        // throws if the key file is no longer the one that sealed the value, so the key file and
        // the database have to be kept together.
        const QJsonValue password = row->at(1).isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(vault.open(row->at(1).toString()));
        return ApiAnswer{200, QJsonObject{{QStringLiteral("playlistId"), id},
                                          {QStringLiteral("username"), nullable(row->at(0))},
                                          {QStringLiteral("password"), password}}};
    });
}

} // namespace

void PlaylistsFamily::createSchema(BackendDatabase::Session &db)
{
    // Only deleted_at tells live rows from deleted ones, so each query for live sources must test
    // it. No unique constraint guards the identity or the mutation id; avoiding duplicates rests
    // on existingSource running in the same database run as the insert. The cascade from accounts
    // works only while SQLite's foreign key enforcement is on.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS playlists ("
                              " id TEXT PRIMARY KEY,"
                              " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                              " profile_id TEXT NOT NULL,"
                              " name TEXT NOT NULL,"
                              " type TEXT NOT NULL,"
                              " url TEXT NOT NULL,"
                              " username TEXT,"
                              " password TEXT,"
                              " epg_url TEXT,"
                              " epg_url_known INTEGER NOT NULL DEFAULT 0,"
                              " user_agent TEXT,"
                              " last_sync TEXT,"
                              " client_mutation_id TEXT,"
                              " created_at TEXT NOT NULL,"
                              " updated_at TEXT NOT NULL,"
                              " deleted_at TEXT)"));
    // Column order matches the sync: equality on account and profile, then the range on
    // updated_at, which also serves its MAX query.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS playlists_profile ON playlists (account_id, profile_id, updated_at)"));
}

void PlaylistsFamily::install(ApiRouter &router, BackendContext &context)
{
    // Creates or reads the key file, so install throws when the data folder gives no usable key,
    // before any route is registered.
    m_vault = std::make_unique<CredentialVault>(context.options.dataDirectory);
    BackendContext *ctx = &context;
    // The handlers hold plain pointers to the vault and the context, while m_vault keeps the
    // ownership. This family and the context must therefore outlive the router's use of the
    // handlers.
    const CredentialVault *vault = m_vault.get();
    router.post(QStringLiteral("/playlists"), Access::account, [ctx, vault](const ApiRequest &r) { return pushSource(r, *ctx, *vault); });
    router.get(QStringLiteral("/playlists/sync"), Access::account, [ctx](const ApiRequest &r) { return syncSources(r, *ctx); });
    router.remove(QStringLiteral("/playlists/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return deleteSource(r, *ctx); });
    router.get(QStringLiteral("/playlists/([^/]+)/credentials"), Access::account,
               [ctx, vault](const ApiRequest &r) { return sourceCredentials(r, *ctx, *vault); });
}
