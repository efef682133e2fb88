#include "core/database/schema/upgrade_steps.h"

#include "core/database/schema/fts_schema.h"
#include "core/database/schema/history_id_upgrade.h"
#include "core/database/schema/index_catalog.h"
#include "core/database/schema/source_login_upgrade.h"
#include "core/database/stored_source_logins.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/retired_sync_ids_table.h"
#include "core/utils/credential_free_address.h"
#include "core/utils/favorite_stable_id.h"
#include "core/utils/integer_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Context = const MigrationContext &;

void step60(Context context)
{
    for (const char *column : {"refresh_pending", "content_etag", "content_last_modified", "content_hash", "validators_in_preferences"})
        context.addColumnIfMissing(PlaylistsTable::description(), column);
    // The validators of the sources stored so far are in the preferences; the next import of each
    // carries them over to its row.
    context.db.execute(QStringLiteral("UPDATE playlists SET validators_in_preferences = 1"));
}

qint64 playedAt(const SqlValue &value)
{
    return value.isInteger() ? value.integer() : 0;
}

// History ids made of Xtream addresses held the portal's credentials. Each such row moves to the id
// without them; where two rows of one profile and type meet under it, the one played last stays.
void step61(Context context)
{
    const SqlRows rows = context.db.query(QStringLiteral(
        "SELECT id, profile_id, item_type, item_id, last_played_at FROM playback_progress WHERE item_id LIKE '%://%'"));
    for (const SqlRow &row : rows) {
        const QString itemId = row.at(3).toText();
        const QString clean = CredentialFreeAddress::ofItemId(itemId);
        if (clean == itemId)
            continue;
        const std::optional<SqlRow> other = context.db.queryOne(
            QStringLiteral("SELECT id, last_played_at FROM playback_progress WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
            {row.at(1), row.at(2), clean});
        if (other && playedAt(other->at(1)) >= playedAt(row.at(4))) {
            context.db.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {row.at(0)});
            continue;
        }
        if (other)
            context.db.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {other->at(0)});
        context.db.execute(QStringLiteral("UPDATE playback_progress SET item_id = ? WHERE id = ?"), {clean, row.at(0)});
    }
    if (!rows.empty())
        context.log(QStringLiteral("[OK] History ids checked for source credentials: %1 rows").arg(rows.size()));
}

// The stable id of a favourite stored under a catalogue row id, read from that row of its profile;
// the id unchanged when the row is gone.
QString stableFavoriteId(Context context, qint64 profileId, const QString &itemType, const QString &itemId)
{
    const std::optional<qint64> rowId = readIntegerText(itemId);
    QString sql;
    if (itemType == u"CHANNEL")
        sql = QStringLiteral("SELECT tvg_id, NULL, stream_url, name FROM channels WHERE id = ? AND profile_id = ?");
    else if (itemType == u"MOVIE")
        sql = QStringLiteral("SELECT NULL, tmdb_id, stream_url, name FROM movies WHERE id = ? AND profile_id = ?");
    else if (itemType == u"SERIES")
        sql = QStringLiteral("SELECT NULL, tmdb_id, NULL, name FROM series WHERE id = ? AND profile_id = ?");
    if (!rowId || sql.isEmpty())
        return CredentialFreeAddress::ofItemId(itemId);
    const std::optional<SqlRow> row = context.db.queryOne(sql, {*rowId, profileId});
    if (!row)
        return itemId;
    return FavoriteStableId::ofRow(itemType, {.guideId = row->at(0).toText(),
                                              .tmdbId = row->at(1).toText(),
                                              .streamUrl = row->at(2).toText(),
                                              .name = row->at(3).toText()});
}

// Favourites saved under a catalogue row id lost their item at the next full import of the source,
// and addresses held the portal's login: each row moves to its stable id without credentials. Where
// two rows of one profile and type meet under it, the one already there stays.
void step62(Context context)
{
    const SqlRows rows = context.db.query(QStringLiteral("SELECT id, profile_id, item_type, item_id FROM favorites"));
    qsizetype moved = 0;
    for (const SqlRow &row : rows) {
        const QString itemId = row.at(3).toText();
        const QString stable = stableFavoriteId(context, row.at(1).integer(), row.at(2).toText(), itemId);
        if (stable.isEmpty() || stable == itemId)
            continue;
        const bool taken = context.db
                               .queryOne(QStringLiteral("SELECT 1 FROM favorites WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                                         {row.at(1), row.at(2), stable})
                               .has_value();
        if (taken)
            context.db.execute(QStringLiteral("DELETE FROM favorites WHERE id = ?"), {row.at(0)});
        else
            context.db.execute(QStringLiteral("UPDATE favorites SET item_id = ? WHERE id = ?"), {stable, row.at(0)});
        ++moved;
    }
    if (moved > 0)
        context.log(QStringLiteral("[OK] Favourites moved to their stable ids: %1 rows").arg(moved));
}

void step63(Context context)
{
    context.createIndex(IndexCatalog::byName("idx_movies_profile_group_tmdb_id"));
}

void step64(Context context)
{
    context.createIndex(IndexCatalog::byName("idx_series_profile_group_tmdb_id"));
}

void step65(Context context)
{
    if (!context.tableExists(QStringLiteral("retired_sync_ids")))
        context.createTable(RetiredSyncIdsTable::description(), 65);
    HistoryIdUpgrade::fromOlderAddressRule(context);
}

// Download addresses held the portal's login: the stored address and an address identity lose it (the
// transfer puts it back from the source's credentials). An identity that would meet another download of
// the same item (two logins to one portal) takes the row id after it, so that no download is lost.
void step66(Context context)
{
    context.addColumnIfMissing(DownloadsTable::description(), "replaced_by");
    const SqlRows rows = context.db.query(QStringLiteral(
        "SELECT id, profile_id, item_type, canonical_id, remote_url FROM downloads WHERE remote_url LIKE '%://%' OR canonical_id LIKE 'url:%'"));
    qsizetype cleaned = 0;
    for (const SqlRow &row : rows) {
        const QString canonicalId = row.at(3).toText();
        const QString remoteUrl = row.at(4).toText();
        QString cleanCanonical = CredentialFreeAddress::ofItemId(canonicalId);
        const QString cleanRemote = CredentialFreeAddress::of(remoteUrl);
        if (cleanCanonical != canonicalId
            && context.db
                   .queryOne(QStringLiteral("SELECT 1 FROM downloads WHERE profile_id = ? AND item_type = ? AND canonical_id = ?"),
                             {row.at(1), row.at(2), cleanCanonical})
                   .has_value())
            cleanCanonical += u'#' + row.at(0).toText();
        if (cleanCanonical == canonicalId && cleanRemote == remoteUrl)
            continue;
        context.db.execute(QStringLiteral("UPDATE downloads SET canonical_id = ?, remote_url = ? WHERE id = ?"),
                           {cleanCanonical, cleanRemote, row.at(0)});
        ++cleaned;
    }
    if (cleaned > 0)
        context.log(QStringLiteral("[OK] Download addresses cleared of source credentials: %1 rows").arg(cleaned));
}

// Words that an apostrophe joins ("Ocean's") are indexed in the form typed without it too ("oceans"):
// the stored indexes are written again, so that they hold it and their rows delete cleanly.
void step67(Context context)
{
    context.loggedStep(QStringLiteral("[ERROR] Migration error (v67 full-text words): "), [&] {
        for (const FtsIndex &index : FtsSchema::indexes()) {
            if (!context.tableExists(QLatin1String(index.name)))
                continue;
            for (const QString &sql : index.rebuildSqls())
                context.db.execute(sql);
        }
        context.log(QStringLiteral("[OK] Full-text indexes written again with joined words"));
    });
}

// The snapshot with the addresses of its cards' channels, at any depth, without their login; `changed`
// tells whether any lost one.
QJsonValue withoutCardLogins(const QJsonValue &value, bool &changed)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(withoutCardLogins(item, changed));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto field = object.begin(); field != object.end(); ++field) {
        if ((field.key() == u"streamUrl" || field.key() == u"catchupSource") && field->isString()) {
            const QString clean = CredentialFreeAddress::of(field->toString());
            changed = changed || clean != field->toString();
            *field = clean;
        } else {
            *field = withoutCardLogins(*field, changed);
        }
    }
    return object;
}

// The home cards' addresses lose the logins of the stored sources.
void clearCardLogins(Context context)
{
    qsizetype cards = 0;
    for (const SqlRow &row : context.db.query(QStringLiteral("SELECT profile_id, payload_json FROM home_snapshots"))) {
        const QJsonDocument document = QJsonDocument::fromJson(row.at(1).toText().toUtf8());
        bool changed = false;
        const QJsonValue clean = withoutCardLogins(document.object(), changed);
        if (!document.isObject() || !changed)
            continue;
        context.db.execute(QStringLiteral("UPDATE home_snapshots SET payload_json = ? WHERE profile_id = ?"),
                           {QString::fromUtf8(QJsonDocument(clean.toObject()).toJson(QJsonDocument::Compact)), row.at(0)});
        ++cards;
    }
    if (cards > 0)
        context.log(QStringLiteral("[OK] Home snapshots cleared of source logins: %1 profiles").arg(cards));
}

// A portal's M3U export lists live channels as "http://host/<user>/<password>/<id>.ts": the ids and the
// home cards that hold such an address lose the login of the stored source it names, as the other forms
// did, and the entries that then meet join.
void step68(Context context)
{
    const PublishedSourceLogins logins(StoredSourceLogins::readForUpgrade(context.db, context.cipher));
    HistoryIdUpgrade::fromAddressesWithSourceLogins(context);
    clearCardLogins(context);
}

// Stored addresses held the sources' passwords in clear: they keep their login's mark instead, and the
// ids and home cards lose the logins that the M3U sources' links taught and that stand anywhere in a path.
void step69(Context context)
{
    const PublishedSourceLogins logins(SourceLoginUpgrade::run(context));
    HistoryIdUpgrade::fromAddressesWithSourceLogins(context);
    clearCardLogins(context);
}

// A film matched to TMDB is kept under its TMDB id, whichever source plays it, and an entry remembers
// the id the account knows it by: the history joins every earlier form of one item it can tie to it.
void step70(Context context)
{
    context.addColumnIfMissing(PlaybackProgressTable::description(), "sync_item_id");
    context.addColumnIfMissing(EpisodeWatchProgressTable::description(), "sync_key");
    const PublishedSourceLogins logins(StoredSourceLogins::readForUpgrade(context.db, context.cipher));
    HistoryIdUpgrade::toIdsOfEveryForm(context);
}

// A stored address's mark named its login's user name and its source's host, which two sources of one
// user name on one host shared, so a request of one left with the other's password: each address takes
// the mark of its own source's whole login. A key that could not read a source's password left that
// password in clear in its addresses, ids and home cards: they lose it too.
void step71(Context context)
{
    const PublishedSourceLogins logins(SourceLoginUpgrade::renewMarks(context));
    HistoryIdUpgrade::fromAddressesWithSourceLogins(context);
    clearCardLogins(context);
}

// Older versions filed an M3U series under the group of its first entry, so an adult entry could hide
// in a plain series, and an unchanged list is never read again: each M3U source holding series is loaded
// in full at the next start, which files every series by all of its entries.
void step72(Context context)
{
    context.db.execute(QStringLiteral("UPDATE playlists SET refresh_pending = 1 WHERE UPPER(type) = 'M3U' AND "
                                      "EXISTS (SELECT 1 FROM series WHERE series.playlist_id = playlists.id)"));
}

// A download keeps the category of its film or series, which the locks judge it by once no row stands
// for it any more; those stored so far take it from the rows their profile still holds.
void step73(Context context)
{
    context.addColumnIfMissing(DownloadsTable::description(), "category");
    context.db.execute(QStringLiteral(
        "UPDATE downloads SET category = (SELECT m.\"group\" FROM movies m WHERE m.profile_id = downloads.profile_id "
        "AND m.stream_url = downloads.remote_url LIMIT 1) WHERE item_type = 'MOVIE' AND category IS NULL"));
    context.db.execute(QStringLiteral(
        "UPDATE downloads SET category = (SELECT s.group_title FROM episodes e JOIN series s ON s.id = e.series_id "
        "WHERE e.profile_id = downloads.profile_id AND e.stream_url = downloads.remote_url LIMIT 1) "
        "WHERE item_type = 'EPISODE' AND category IS NULL"));
}

// The catalogue's indexes that no read uses go, and the catalogue-mirror indexes keep only the rows the
// server catalogue filed, so a source's own rows no longer pay for them on every import.
void step74(Context context)
{
    for (const char *name : {"idx_channels_favorite", "idx_channels_profile_favorite", "idx_movies_name", "idx_movies_favorite",
                             "idx_movies_added_at"})
        context.db.execute(IndexCatalog::byName(name).dropSql());
    for (const IndexDescription *index : IndexCatalog::group(IndexGroup::catalogMirror)) {
        context.db.execute(index->dropSql());
        context.createIndex(*index);
    }
}

const UpgradeStep kSteps[] = {
    {60, step60},
    {61, step61},
    {62, step62},
    {63, step63},
    {64, step64},
    {65, step65},
    {66, step66},
    {67, step67},
    {68, step68},
    {69, step69, true},
    {70, step70, true},
    {71, step71, true},
    {72, step72},
    {73, step73},
    {74, step74},
};
} // namespace

namespace UpgradeSteps {
std::span<const UpgradeStep> fromVersion60()
{
    return kSteps;
}
} // namespace UpgradeSteps
