/*
 * Serves any family whose data is one ordered set per profile, driven wholly by its
 * `ProfileSetShape`. A push is first checked and reduced to the declared fields, outside the
 * database; then the profile's ownership is checked, newer stored entries are optionally carried
 * over, the old rows are deleted and the new ones written. Both routes answer through `storedSet`,
 * so a client sees what the table holds, not what it sent.
 */
#include "server/profile_set_family.h"

#include "server/account_profiles.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Joins identity parts; a character that no name holds.
const QChar kKeySeparator(0x1F);

// Returns the value to keep, or Undefined for an absent optional field, which the caller then
// leaves out of the stored entry. `where` names the entry in the refusal, such as "items[2]" for a
// list key of "items".
QJsonValue checkedField(const QJsonObject &entry, const ProfileSetField &field, const QString &where)
{
    const QJsonValue value = entry.value(field.key);
    if (value.isUndefined() || value.isNull()) {
        if (field.required)
            throw ApiError::invalidFields({where + QStringLiteral(".") + field.key + QStringLiteral(" is required")});
        return QJsonValue(QJsonValue::Undefined);
    }
    switch (field.kind) {
    case ProfileSetField::Kind::text:
        // Trimming serves only this check; the text is kept with its blanks.
        if (!value.isString() || value.toString().trimmed().isEmpty())
            throw ApiError::invalidFields({where + QStringLiteral(".") + field.key + QStringLiteral(" must be a non-empty string")});
        return value;
    case ProfileSetField::Kind::integer:
        // `toInteger` gives 0 for a number that is no whole 64-bit value, so 1.5 is compared with
        // 0 and refused, while 3.0 passes as 3.
        if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
            throw ApiError::invalidFields({where + QStringLiteral(".") + field.key + QStringLiteral(" must be an integer")});
        return value.toInteger();
    case ProfileSetField::Kind::timeText:
        // Only the type is checked here. A text that is no date is stored too, and
        // `keepNewerStored` treats it as having no valid time.
        if (!value.isString())
            throw ApiError::invalidFields({where + QStringLiteral(".") + field.key + QStringLiteral(" must be a string")});
        return value;
    }
    return value;
}

} // namespace

void ProfileSetFamily::createSchema(BackendDatabase::Session &db)
{
    // The primary key holds one row per identity and profile, which is what makes repeated entries
    // collapse. `ordinal` keeps the pushed order, since the entry's JSON doesn't carry it.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" ("
                              " profile_id TEXT NOT NULL,"
                              " entry_key TEXT NOT NULL,"
                              " entry TEXT NOT NULL,"
                              " ordinal INTEGER NOT NULL,"
                              " PRIMARY KEY (profile_id, entry_key))")
                   .arg(m_shape.table));
}

QJsonArray ProfileSetFamily::storedSet(BackendDatabase::Session &db, const QString &profileId) const
{
    QJsonArray entries;
    for (const BackendDatabase::Row &row :
         db.query(QStringLiteral("SELECT entry FROM \"%1\" WHERE profile_id = ? ORDER BY ordinal").arg(m_shape.table), {profileId}))
        entries.append(QJsonDocument::fromJson(row.at(0).toString().toUtf8()).object());
    return entries;
}

// Swaps a pushed entry for the stored one of the same identity when the stored one is newer. Only
// entries present in the push are looked at, so one that was left out is still removed, however
// new it is.
void ProfileSetFamily::keepNewerStored(BackendDatabase::Session &db, const QString &profileId, QList<QPair<QString, QJsonObject>> &entries) const
{
    QHash<QString, QJsonObject> stored;
    for (const BackendDatabase::Row &row :
         db.query(QStringLiteral("SELECT entry_key, entry FROM \"%1\" WHERE profile_id = ?").arg(m_shape.table), {profileId}))
        stored.insert(row.at(0).toString(), QJsonDocument::fromJson(row.at(1).toString().toUtf8()).object());
    const auto timeOf = [this](const QJsonObject &entry) {
        return QDateTime::fromString(entry.value(m_shape.newerWinsBy).toString(), Qt::ISODateWithMs);
    };
    for (auto &[key, entry] : entries) {
        const auto it = stored.constFind(key);
        if (it == stored.cend())
            continue;
        const QDateTime storedTime = timeOf(*it);
        const QDateTime pushedTime = timeOf(entry);
        // On equal times the push wins. A valid stored time beats a missing or unreadable pushed
        // one, but a stored entry without a valid time never holds back a push.
        if (storedTime.isValid() && (!pushedTime.isValid() || storedTime > pushedTime))
            entry = *it;
    }
}

ApiAnswer ProfileSetFamily::replaceSet(const ApiRequest &request, BackendContext &context) const
{
    const QJsonObject body = request.body();
    const QJsonValue profileValue = body.value(QStringLiteral("profileId"));
    if (!profileValue.isString())
        throw ApiError::invalidFields({QStringLiteral("profileId must be a string")});
    const QJsonValue listValue = body.value(m_shape.listKey);
    if (!listValue.isArray())
        throw ApiError::invalidFields({m_shape.listKey + QStringLiteral(" must be an array")});
    QList<QPair<QString, QJsonObject>> entries;
    const QJsonArray list = listValue.toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("%1[%2]").arg(m_shape.listKey).arg(i);
        if (!list.at(i).isObject())
            throw ApiError::invalidFields({where + QStringLiteral(" must be an object")});
        // Built from the declared fields alone, so unknown keys in a pushed entry are dropped
        // without a refusal.
        QJsonObject kept;
        QStringList identity;
        for (const ProfileSetField &field : m_shape.fields) {
            const QJsonValue value = checkedField(list.at(i).toObject(), field, where);
            if (!value.isUndefined())
                kept.insert(field.key, value);
            // An absent optional identity field adds an empty part, which keeps the others in
            // place: ("a", none, "b") cannot match ("a", "b", none).
            if (field.identity)
                identity << value.toVariant().toString();
        }
        entries.append({identity.join(kKeySeparator), kept});
    }
    return context.database.run([&](BackendDatabase::Session &db) {
        // Comes before any read or write of the set, and the id it returns is the one used from
        // here on.
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), profileValue.toString());
        // Must run before the DELETE below, because it reads the rows which that removes.
        if (!m_shape.newerWinsBy.isEmpty())
            keepNewerStored(db, profileId, entries);
        db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE profile_id = ?").arg(m_shape.table), {profileId});
        // A repeated identity replaces the earlier row and takes the later position: pushing A, B,
        // A leaves B at ordinal 1 and the second A at 2. Gaps in the ordinals do no harm, as they
        // are only sorted by.
        for (int i = 0; i < entries.size(); ++i)
            db.execute(QStringLiteral("INSERT OR REPLACE INTO \"%1\" (profile_id, entry_key, entry, ordinal) VALUES (?, ?, ?, ?)").arg(m_shape.table),
                       {profileId, entries.at(i).first, QString::fromUtf8(QJsonDocument(entries.at(i).second).toJson(QJsonDocument::Compact)), i});
        return ApiAnswer{200, storedSet(db, profileId)};
    });
}

void ProfileSetFamily::install(ApiRouter &router, BackendContext &context)
{
    // The handlers keep `this` and this pointer, so the family and the context must both outlive
    // the installed routes.
    BackendContext *ctx = &context;
    router.post(m_shape.path + QStringLiteral("/sync"), Access::account, [this, ctx](const ApiRequest &r) { return replaceSet(r, *ctx); });
    router.get(m_shape.path + QStringLiteral("/([^/]+)"), Access::account, [this, ctx](const ApiRequest &r) {
        return ctx->database.run([&](BackendDatabase::Session &db) {
            return ApiAnswer{200, storedSet(db, AccountProfiles::requireOwned(db, r.accountId(), r.pathPart(1)))};
        });
    });
}
