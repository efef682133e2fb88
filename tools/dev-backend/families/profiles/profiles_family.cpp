#include "families/profiles/profiles_family.h"

#include "server/backend_log.h"
#include "server/change_cursor.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

constexpr int kCreated = 201;
constexpr int kMaxProfiles = 5;
constexpr int kMaxNameLength = 100;
constexpr int kMinPinLength = 4;
constexpr int kMaxPinLength = 6;

// Columns of a profile row, in this order.
const QString kColumns = QStringLiteral("id, name, avatar, pin, version, updated_at");

QJsonValue nullable(const QVariant &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

QJsonObject profileJson(const BackendDatabase::Row &row)
{
    return {{QStringLiteral("id"), row.at(0).toString()},
            {QStringLiteral("name"), row.at(1).toString()},
            {QStringLiteral("avatar"), nullable(row.at(2))},
            {QStringLiteral("pin"), nullable(row.at(3))},
            {QStringLiteral("version"), row.at(4).toLongLong()},
            {QStringLiteral("updatedAt"), row.at(5).toString()}};
}

QString checkedName(const QJsonValue &value)
{
    if (!value.isString())
        throw ApiError::invalidFields({QStringLiteral("name must be a string")});
    const QString name = value.toString().trimmed();
    if (name.isEmpty() || name.size() > kMaxNameLength)
        throw ApiError::invalidFields({QStringLiteral("name must be between 1 and 100 characters")});
    return name;
}

// A text or null; null when the key is missing.
QVariant checkedOptionalText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return QVariant();
    if (!value.isString())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a string")});
    return value.toString();
}

// Four to six characters, as profile rows hold them; a PIN kept from an older rule need not be digits.
QVariant checkedPin(const QJsonObject &body)
{
    const QVariant pin = checkedOptionalText(body, QStringLiteral("pin"));
    if (!pin.isNull() && (pin.toString().size() < kMinPinLength || pin.toString().size() > kMaxPinLength))
        throw ApiError::invalidFields({QStringLiteral("pin must be 4 to 6 characters")});
    return pin;
}

// A live profile of the account, else 404.
BackendDatabase::Row liveProfile(BackendDatabase::Session &db, const QString &accountId, const QString &profileId)
{
    const auto row = db.queryOne(QStringLiteral("SELECT %1 FROM profiles WHERE id = ? AND account_id = ? AND deleted_at IS NULL").arg(kColumns),
                                 {profileId, accountId});
    if (!row)
        throw ApiError::notFound(QStringLiteral("Profile not found"));
    return *row;
}

QJsonArray liveProfiles(BackendDatabase::Session &db, const QString &accountId, const QString &changedAfter = {})
{
    QString sql = QStringLiteral("SELECT %1 FROM profiles WHERE account_id = ? AND deleted_at IS NULL").arg(kColumns);
    QVariantList params{accountId};
    if (!changedAfter.isEmpty()) {
        sql += QStringLiteral(" AND updated_at > ?");
        params << changedAfter;
    }
    QJsonArray profiles;
    for (const BackendDatabase::Row &row : db.query(sql + QStringLiteral(" ORDER BY created_at, id"), params))
        profiles.append(profileJson(row));
    return profiles;
}

ApiAnswer listProfiles(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) { return ApiAnswer{200, liveProfiles(db, request.accountId())}; });
}

ApiAnswer createProfile(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const QString name = checkedName(body.value(QStringLiteral("name")));
    const QVariant avatar = checkedOptionalText(body, QStringLiteral("avatar"));
    const QVariant pin = checkedPin(body);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const auto count = db.queryOne(QStringLiteral("SELECT COUNT(*) FROM profiles WHERE account_id = ? AND deleted_at IS NULL"), {accountId});
        if (count && count->at(0).toInt() >= kMaxProfiles)
            throw ApiError::badRequest(QStringLiteral("Maximum number of profiles reached"), QStringLiteral("PROFILE_LIMIT_REACHED"));
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString now = ChangeCursor::nextChangeTime(db, QStringLiteral("profiles"), accountId);
        db.execute(QStringLiteral("INSERT INTO profiles (id, account_id, name, avatar, pin, version, updated_at, created_at)"
                                  " VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
                   {id, accountId, name, avatar, pin, now, now});
        BackendLog::line(QStringLiteral("profile created: %1").arg(id));
        return ApiAnswer{kCreated, profileJson(liveProfile(db, accountId, id))};
    });
}

ApiAnswer updateProfile(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const QJsonValue expected = body.value(QStringLiteral("expectedVersion"));
    if (!expected.isDouble())
        throw ApiError::invalidFields({QStringLiteral("expectedVersion must be an integer")});
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString id = request.pathPart(1);
        const BackendDatabase::Row current = liveProfile(db, accountId, id);
        if (current.at(4).toLongLong() != qint64(expected.toDouble()))
            throw ApiError::conflict(QStringLiteral("The profile changed since version %1").arg(qint64(expected.toDouble())),
                                     QStringLiteral("PROFILE_VERSION_CONFLICT"));
        QString name = current.at(1).toString();
        QVariant avatar = current.at(2);
        QVariant pin = current.at(3);
        if (body.contains(QStringLiteral("name")))
            name = checkedName(body.value(QStringLiteral("name")));
        if (body.contains(QStringLiteral("avatar")))
            avatar = checkedOptionalText(body, QStringLiteral("avatar"));
        if (body.contains(QStringLiteral("pin")))
            pin = checkedPin(body);
        db.execute(QStringLiteral("UPDATE profiles SET name = ?, avatar = ?, pin = ?, version = version + 1, updated_at = ? WHERE id = ?"),
                   {name, avatar, pin, ChangeCursor::nextChangeTime(db, QStringLiteral("profiles"), accountId), id});
        return ApiAnswer{200, profileJson(liveProfile(db, accountId, id))};
    });
}

ApiAnswer deleteProfile(const ApiRequest &request, BackendContext &context)
{
    context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString id = request.pathPart(1);
        liveProfile(db, accountId, id);
        db.execute(QStringLiteral("UPDATE profiles SET deleted_at = ?, updated_at = ?, version = version + 1 WHERE id = ?"),
                   {ChangeCursor::isoText(QDateTime::currentDateTimeUtc()), ChangeCursor::nextChangeTime(db, QStringLiteral("profiles"), accountId), id});
        db.execute(QStringLiteral("DELETE FROM profile_settings WHERE profile_id = ?"), {id});
        BackendLog::line(QStringLiteral("profile deleted: %1").arg(id));
    });
    return ApiAnswer{200, QJsonObject{}};
}

// Without "since" every live profile; with it the profiles changed after it and the ids deleted after
// it. The cursor is the latest change the answer covers.
ApiAnswer syncProfiles(const ApiRequest &request, BackendContext &context)
{
    const QString after = ChangeCursor::sinceOf(request.query("since"));
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        QJsonArray deleted;
        if (!after.isEmpty()) {
            for (const BackendDatabase::Row &row :
                 db.query(QStringLiteral("SELECT id FROM profiles WHERE account_id = ? AND deleted_at IS NOT NULL AND updated_at > ?"
                                         " ORDER BY updated_at"),
                          {accountId, after}))
                deleted.append(QJsonObject{{QStringLiteral("profileId"), row.at(0).toString()}});
        }
        const auto latest = db.queryOne(QStringLiteral("SELECT MAX(updated_at) FROM profiles WHERE account_id = ?"), {accountId});
        const QString cursor = latest && !latest->at(0).isNull() ? latest->at(0).toString()
                                                                 : (after.isEmpty() ? ChangeCursor::isoText(QDateTime::currentDateTimeUtc()) : after);
        return ApiAnswer{200, QJsonObject{{QStringLiteral("profiles"), liveProfiles(db, accountId, after)},
                                          {QStringLiteral("deleted"), deleted},
                                          {QStringLiteral("serverCursor"), cursor}}};
    });
}

ApiAnswer profileSettings(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString id = request.pathPart(1);
        liveProfile(db, request.accountId(), id);
        const auto row = db.queryOne(QStringLiteral("SELECT settings FROM profile_settings WHERE profile_id = ?"), {id});
        const QJsonObject settings = row ? QJsonDocument::fromJson(row->at(0).toString().toUtf8()).object() : QJsonObject();
        return ApiAnswer{200, settings};
    });
}

// The keys sent replace the stored ones; keys not sent stay.
ApiAnswer saveProfileSettings(const ApiRequest &request, BackendContext &context)
{
    const QJsonValue sent = request.body().value(QStringLiteral("settings"));
    if (!sent.isObject())
        throw ApiError::invalidFields({QStringLiteral("settings must be an object")});
    context.database.run([&](BackendDatabase::Session &db) {
        const QString id = request.pathPart(1);
        liveProfile(db, request.accountId(), id);
        const auto row = db.queryOne(QStringLiteral("SELECT settings FROM profile_settings WHERE profile_id = ?"), {id});
        QJsonObject settings = row ? QJsonDocument::fromJson(row->at(0).toString().toUtf8()).object() : QJsonObject();
        const QJsonObject changes = sent.toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            settings.insert(it.key(), it.value());
        db.execute(QStringLiteral("INSERT INTO profile_settings (profile_id, settings) VALUES (?, ?)"
                                  " ON CONFLICT(profile_id) DO UPDATE SET settings = excluded.settings"),
                   {id, QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact))});
    });
    return ApiAnswer{200, QJsonObject{}};
}

} // namespace

void ProfilesFamily::createSchema(BackendDatabase::Session &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS profiles ("
                              " id TEXT PRIMARY KEY,"
                              " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                              " name TEXT NOT NULL,"
                              " avatar TEXT,"
                              " pin TEXT,"
                              " version INTEGER NOT NULL DEFAULT 1,"
                              " updated_at TEXT NOT NULL,"
                              " created_at TEXT NOT NULL,"
                              " deleted_at TEXT)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS profiles_account ON profiles (account_id, updated_at)"));
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS profile_settings ("
                              " profile_id TEXT PRIMARY KEY REFERENCES profiles(id) ON DELETE CASCADE,"
                              " settings TEXT NOT NULL)"));
}

void ProfilesFamily::install(ApiRouter &router, BackendContext &context)
{
    BackendContext *ctx = &context;
    router.get(QStringLiteral("/profiles"), Access::account, [ctx](const ApiRequest &r) { return listProfiles(r, *ctx); });
    router.post(QStringLiteral("/profiles"), Access::account, [ctx](const ApiRequest &r) { return createProfile(r, *ctx); });
    router.get(QStringLiteral("/profiles/sync"), Access::account, [ctx](const ApiRequest &r) { return syncProfiles(r, *ctx); });
    router.put(QStringLiteral("/profiles/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return updateProfile(r, *ctx); });
    router.remove(QStringLiteral("/profiles/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return deleteProfile(r, *ctx); });
    router.get(QStringLiteral("/profiles/([^/]+)/settings"), Access::account, [ctx](const ApiRequest &r) { return profileSettings(r, *ctx); });
    router.patch(QStringLiteral("/profiles/([^/]+)/settings"), Access::account,
                 [ctx](const ApiRequest &r) { return saveProfileSettings(r, *ctx); });
}
