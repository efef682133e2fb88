/*
 * Keeps one progress row per profile and episode key and serves it over three routes: push, list
 * and remove. A push is checked and normalised field by field before the database is opened.
 * Within the session it is compared with the stored row by play time, and either replaces that row
 * or only adds its aliases. Each handler first resolves the profile through
 * AccountProfiles::requireOwned and uses the returned id in its SQL. Times are kept as text in one
 * fixed form, so plain string comparison and ORDER BY follow time order.
 */
#include "families/episode_progress/episode_progress_family.h"

#include "server/account_profiles.h"
#include "server/change_cursor.h"
#include "server/field_rules.h"

#include <QJsonArray>

namespace {

// A date-time in the stored form (UTC, milliseconds).
QVariant timeOf(const QJsonObject &body, const QString &key, bool required)
{
    // When optional, a missing or null key gives a null QVariant, which is stored as NULL. A value
    // that is present but malformed is refused even then, and a number fails like bad text because
    // only strings are parsed.
    const QJsonValue value = body.value(key);
    if (!required && (value.isNull() || value.isUndefined()))
        return QVariant();
    const QDateTime time = value.isString() ? ChangeCursor::parseIso(value.toString()) : QDateTime();
    if (!time.isValid())
        throw ApiError::invalidFields({key + QStringLiteral(" must be an ISO-8601 date-time")});
    // Rewriting the time in one form is what lets pushEntry compare two times as strings; storing
    // the client's own spelling would break that order.
    return ChangeCursor::isoText(time);
}

QString keyOf(const QJsonValue &value)
{
    // Trimming serves only the blank check: "  " is refused, while the key is passed on with its
    // outer spaces, so " a" and "a" are not made equal here.
    if (!value.isString() || value.toString().trimmed().isEmpty())
        throw ApiError::invalidFields({QStringLiteral("episodeKey must be a non-empty string")});
    return FieldRules::bounded(QStringLiteral("episodeKey"), value.toString());
}

QJsonValue orNull(const QVariant &value, bool integer = false)
{
    // SQL NULL has to be caught first, since toLongLong() would turn an unknown duration into 0
    // and toString() a missing time into "".
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    return integer ? QJsonValue(value.toLongLong()) : QJsonValue(value.toString());
}

ApiAnswer pushEntry(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const QString key = keyOf(body.value(QStringLiteral("episodeKey")));
    const QJsonValue watched = body.value(QStringLiteral("isWatched"));
    if (!watched.isBool())
        throw ApiError::invalidFields({QStringLiteral("isWatched must be a boolean")});
    const QJsonValue name = body.value(QStringLiteral("seriesName"));
    // The order of this list is a contract: items 0 to 7 follow the columns series_name to
    // watched_at, 6 is the play time and 8 the pushed aliases, all read by index below. A missing
    // seriesName reads as empty text. watchedAt is looked at only when isWatched is true, so
    // marking an episode unwatched clears the stored time.
    const QVariantList fields{FieldRules::bounded(QStringLiteral("seriesName"), name.toString()),
                              FieldRules::nonNegativeInteger(body, QStringLiteral("seasonNumber"), true),
                              FieldRules::nonNegativeInteger(body, QStringLiteral("episodeNumber"), true),
                              FieldRules::nonNegativeInteger(body, QStringLiteral("position"), true),
                              FieldRules::nonNegativeInteger(body, QStringLiteral("duration"), false),
                              watched.toBool(),
                              timeOf(body, QStringLiteral("lastPlayedAt"), true),
                              watched.toBool() ? timeOf(body, QStringLiteral("watchedAt"), false) : QVariant(),
                              FieldRules::aliasesText(body, QStringLiteral("aliases"))};
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.requiredText(QStringLiteral("profileId")));
        const auto stored = db.queryOne(
            QStringLiteral("SELECT last_played_at, aliases FROM episode_progress WHERE profile_id = ? AND episode_key = ?"), {profileId, key});
        // The aliases are joined before the choice below because both branches write them; INSERT
        // OR REPLACE drops the old row, so aliases not carried over here would be lost.
        const QString aliases = FieldRules::joinedAliases(stored ? stored->at(1) : QVariant(), fields.at(8).toString());
        // An older play keeps the stored progress; the entry still learns the aliases it was pushed with.
        if (stored && stored->at(0).toString() >= fields.at(6).toString()) {
            // Equal times land here too: with 10:05 stored, a push of 10:05 or 10:00 answers
            // applied false and changes the aliases alone, while 10:06 goes on to the replacement.
            // Sending the same push twice therefore does no harm to the progress.
            db.execute(QStringLiteral("UPDATE episode_progress SET aliases = ? WHERE profile_id = ? AND episode_key = ?"), {aliases, profileId, key});
            return ApiAnswer{200, QJsonObject{{QStringLiteral("applied"), false}}};
        }
        QVariantList params{accountId, profileId, key};
        // mid(0, 8) leaves out item 8, the aliases as pushed, and the joined ones take their
        // place. Three ids, eight fields and the aliases make the twelve values that the statement
        // binds.
        params << fields.mid(0, 8) << aliases;
        db.execute(QStringLiteral("INSERT OR REPLACE INTO episode_progress (account_id, profile_id, episode_key, series_name, season_number, "
                                  "episode_number, position, duration, is_watched, last_played_at, watched_at, aliases) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   params);
        return ApiAnswer{200, QJsonObject{{QStringLiteral("applied"), true}}};
    });
}

ApiAnswer listEntries(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.pathPart(1));
        QJsonArray entries;
        // The cells are read by position, so a change to the SELECT list must be matched in the
        // row.at() numbers. The oldest play comes first, and a profile without entries answers an
        // empty array.
        for (const BackendDatabase::Row &row :
             db.query(QStringLiteral("SELECT episode_key, series_name, season_number, episode_number, position, duration, is_watched, "
                                     "last_played_at, watched_at, aliases FROM episode_progress WHERE profile_id = ? ORDER BY last_played_at"),
                      {profileId}))
            entries.append(QJsonObject{{QStringLiteral("episodeKey"), row.at(0).toString()},
                                       {QStringLiteral("seriesName"), row.at(1).toString()},
                                       {QStringLiteral("seasonNumber"), row.at(2).toLongLong()},
                                       {QStringLiteral("episodeNumber"), row.at(3).toLongLong()},
                                       {QStringLiteral("position"), row.at(4).toLongLong()},
                                       {QStringLiteral("duration"), orNull(row.at(5), true)},
                                       {QStringLiteral("isWatched"), row.at(6).toBool()},
                                       {QStringLiteral("lastPlayedAt"), row.at(7).toString()},
                                       {QStringLiteral("watchedAt"), orNull(row.at(8))},
                                       {QStringLiteral("aliases"), FieldRules::aliasesOf(row.at(9))}});
        return ApiAnswer{200, entries};
    });
}

ApiAnswer removeEntry(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = AccountProfiles::requireOwned(db, request.accountId(), request.pathPart(1));
        // The row is really deleted and leaves no tombstone. A later push of the same key finds
        // nothing stored and is applied whatever its play time, and removing the key twice answers
        // not found the second time.
        if (db.execute(QStringLiteral("DELETE FROM episode_progress WHERE profile_id = ? AND episode_key = ?"), {profileId, request.pathPart(2)}) == 0)
            throw ApiError::notFound(QStringLiteral("Episode progress not found"));
        return ApiAnswer{200, QJsonObject{}};
    });
}

} // namespace

void EpisodeProgressFamily::createSchema(BackendDatabase::Session &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS episode_progress (account_id TEXT NOT NULL, profile_id TEXT NOT NULL, "
                              "episode_key TEXT NOT NULL, series_name TEXT NOT NULL DEFAULT '', season_number INTEGER NOT NULL, "
                              "episode_number INTEGER NOT NULL, position INTEGER NOT NULL, duration INTEGER, "
                              "is_watched INTEGER NOT NULL DEFAULT 0, last_played_at TEXT NOT NULL, watched_at TEXT, "
                              "PRIMARY KEY (profile_id, episode_key))"));
    // CREATE TABLE IF NOT EXISTS leaves a table that is already there as it is, so this column is
    // ensured separately, and only after the table is sure to exist.
    db.ensureColumn(QStringLiteral("episode_progress"), QStringLiteral("aliases"), QStringLiteral("TEXT"));
}

void EpisodeProgressFamily::install(ApiRouter &router, BackendContext &context)
{
    // The handlers keep a copy of this pointer, so the context must live as long as the router can
    // call them.
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/episode-watch-progress"), Access::account, [ctx](const ApiRequest &r) { return pushEntry(r, *ctx); });
    router.get(QStringLiteral("/episode-watch-progress/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return listEntries(r, *ctx); });
    // The last group is (.+) and not ([^/]+), so a key that contains slashes still arrives whole:
    // p1/a/b means profile p1 and key a/b.
    router.remove(QStringLiteral("/episode-watch-progress/([^/]+)/(.+)"), Access::account,
                  [ctx](const ApiRequest &r) { return removeEntry(r, *ctx); });
}
