/*
 * Moves source logins out of stored addresses into the sources' own fields and leaves marks in the
 * addresses. `run` does this for addresses that still hold logins in clear, while `renewMarks`
 * first exchanges former marks for marks of whole logins and then makes the same marking pass.
 * Both send their changes through `rewriteAddresses`, which visits the tables in a fixed order and
 * asks a callback for each new address. The logins have to be read before the marking, because a
 * marked address no longer tells its password. If anything was written, the context is asked to
 * compact the file after the upgrade.
 */
#include "core/database/schema/source_login_upgrade.h"

#include "core/database/schema/fts_schema.h"
#include "core/database/schema/schema_catalog.h"
#include "core/database/stored_source_logins.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/utils/credential_free_address.h"
#include "core/utils/source_list_login.h"
#include "core/utils/source_login_address.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>
#include <map>

namespace {

using Context = const MigrationContext &;

// A sample of the source's entries, from which a path-form login can be confirmed. Channels and
// movies each give at most half of the limit, lowest ids first: a limit of 40 would allow 20 of
// each, and a source without channels would still give no more than 20 movies.
QStringList entryAddresses(Context context, const SqlValue &playlistId)
{
    QStringList addresses;
    for (const char *table : {"channels", "movies"})
        for (const SqlRow &row : context.db.query(QStringLiteral("SELECT stream_url FROM %1 WHERE playlist_id = ? ORDER BY id LIMIT %2")
                                                      .arg(QLatin1String(table))
                                                      .arg(SourceListLogin::kEntriesLookedAt / 2),
                                                  {playlistId}))
            addresses.append(row.at(0).toText());
    return addresses;
}

// The login an M3U source's link carries goes to the source's fields, enciphered.
qsizetype moveListLogins(Context context)
{
    // Without a key the password could not be enciphered, so nothing moves and the links stay as
    // they are.
    if (!context.cipher || !context.cipher->hasKey())
        return 0;
    qsizetype moved = 0;
    // Takes only sources whose user name is null or empty or whose password is null, so a login
    // already in the fields is not overwritten. The type matches in any letter case.
    for (const SqlRow &row : context.db.query(QStringLiteral(
             "SELECT id, url FROM playlists WHERE UPPER(type) = 'M3U' AND (username IS NULL OR username = '' OR password IS NULL)"))) {
        const std::optional<SourceLogin> login = SourceListLogin::learn(row.at(1).toText(), {}, entryAddresses(context, row.at(0)));
        if (!login)
            continue;
        // Only the password is enciphered; the user name is stored as it is. The link itself is
        // not changed here, as the marking pass deals with addresses.
        context.db.execute(QStringLiteral("UPDATE playlists SET username = ?, password = ? WHERE id = ?"),
                           {login->username, context.cipher->encrypt(login->password), row.at(0)});
        ++moved;
    }
    return moved;
}

// Each profile's catalogue addresses by their form without any login, read once a download needs them.
class CatalogueAddresses {
public:
    explicit CatalogueAddresses(Context context)
        : m_context(context)
    {
    }

    // `address` has to be in the form without a login already, since that form is the key. The
    // answer is the entry's full stored address, or nothing when the profile has no such entry.
    std::optional<QString> find(qint64 profileId, const QString &address)
    {
        auto found = m_byProfile.find(profileId);
        // The first request for a profile reads its movies and episodes; later ones use the kept
        // map, even when it is empty. Addresses changed after that first read are not seen.
        if (found == m_byProfile.end()) {
            QHash<QString, QString> addresses;
            // Entries that differ only in their login share one key and the last one read stays,
            // so an episode takes precedence over a movie.
            for (const char *table : {"movies", "episodes"})
                for (const SqlRow &row : m_context.db.query(
                         QStringLiteral("SELECT stream_url FROM %1 WHERE profile_id = ?").arg(QLatin1String(table)), {profileId}))
                    addresses.insert(CredentialFreeAddress::of(row.at(0).toText()), row.at(0).toText());
            found = m_byProfile.emplace(profileId, std::move(addresses)).first;
        }
        const auto address_ = found->second.constFind(address);
        return address_ == found->second.cend() ? std::nullopt : std::optional<QString>(*address_);
    }

private:
    Context m_context;
    std::map<qint64, QHash<QString, QString>> m_byProfile;
};

// The address of a download that an older version kept without any login.
QString lostLoginBack(Context context, CatalogueAddresses &catalogue, const SqlValue &rowId, const QString &address,
                      const SourceLoginSet &logins)
{
    // If taking logins out changes the address, it still carries one and nothing was lost, so it
    // is returned as it came.
    if (CredentialFreeAddress::of(address, logins) != address)
        return address;
    // The catalogue is searched within the download's own profile, so an entry of another profile
    // cannot lend its login.
    const std::optional<SqlRow> row = context.db.queryOne(QStringLiteral("SELECT profile_id FROM downloads WHERE id = ?"), {rowId});
    if (row)
        if (const std::optional<QString> stored = catalogue.find(row->at(0).integer(), address))
            return *stored;
    // Reached when the catalogue has no matching entry, for instance after the movie was removed;
    // the known logins are then all there is to go by.
    return SourceLoginAddress::withLostLogin(address, logins);
}

// Gives a stored address its new form; `rowId` names its row.
using AddressRewrite = std::function<QString(const TableDescription &table, const SqlValue &rowId, const QString &stored)>;

// `filter` goes into the statement as text between quotes, so it has to be a fixed pattern without
// a quote in it. Null addresses never match LIKE and are left alone.
qsizetype rewriteColumn(Context context, const TableDescription &table, const ColumnDescription &column, const QString &filter,
                        const AddressRewrite &rewrite)
{
    const QString name = quoteIdentifier(column.name());
    qsizetype rewritten = 0;
    for (const SqlRow &row : context.db.query(
             QStringLiteral("SELECT id, %1 FROM %2 WHERE %1 LIKE '%3'").arg(name, quoteIdentifier(table.name()), filter))) {
        const QString stored = row.at(1).toText();
        const QString address = rewrite(table, row.at(0), stored);
        // An address that keeps its form is neither written nor counted. The count therefore tells
        // real changes, which later decides whether the file is compacted.
        if (address == stored)
            continue;
        context.db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(quoteIdentifier(table.name()), name),
                           {address, row.at(0)});
        ++rewritten;
    }
    return rewritten;
}

// The addresses are no words of the full-text indexes: their update triggers rest while they change.
// `filter` is a LIKE pattern that every address to rewrite matches.
qsizetype rewriteAddresses(Context context, const QString &filter, const AddressRewrite &rewrite)
{
    qsizetype rewritten = 0;
    // The playlists first: the catalogue finds the downloads' addresses once its own are rewritten.
    for (const char *name : {"playlists", "channels", "movies", "episodes", "epg_sources", "downloads"}) {
        const TableDescription *table = SchemaCatalog::table(QLatin1String(name));
        // The file may be at an older version in which some of these tables do not exist yet.
        if (!table || !context.tableExists(table->name()))
            continue;
        const FtsIndex *index = FtsSchema::forContentTable(table->name());
        // Keeps the text of the trigger as the file has it, so that the same trigger can be put
        // back afterwards, whatever the current definition is. Position 2 has to be the update
        // trigger. Nothing is kept, dropped or restored when the table has no full-text index or
        // the file lacks the trigger.
        const std::optional<QString> trigger =
            index ? context.storedSql(QStringLiteral("trigger"), index->triggerNames().at(2)) : std::nullopt;
        if (trigger)
            context.db.execute(QStringLiteral("DROP TRIGGER %1").arg(index->triggerNames().at(2)));
        // The description lists the current columns, while the file may have fewer at this point
        // of the upgrade; selecting a missing one would fail.
        const QStringList stored = context.columnsOf(table->name());
        for (const ColumnDescription &column : table->columns)
            if (column.extras.converter == ColumnConverter::sourceAddress && stored.contains(column.name()))
                rewritten += rewriteColumn(context, *table, column, filter, rewrite);
        if (trigger)
            context.db.execute(*trigger);
    }
    return rewritten;
}

// Marks every stored address that holds one of the logins; a download an older version kept without
// any login takes its address back.
qsizetype markAddresses(Context context, const SourceLoginSet &logins)
{
    // Lives for the whole pass, so each profile's catalogue is read at most once, however many
    // downloads it has.
    CatalogueAddresses catalogue(context);
    return rewriteAddresses(context, QStringLiteral("%://%"), [&](const TableDescription &table, const SqlValue &rowId, const QString &stored) {
        const QString address = SourceLoginAddress::withoutLogins(stored, logins);
        // Only a download whose address the marking left unchanged is checked for a lost login;
        // any other address is final after the line above.
        return address == stored && table.name() == u"downloads" ? lostLoginBack(context, catalogue, rowId, stored, logins) : address;
    });
}

// The source of each stored row that has one: a source itself, its entries and guides; a download's is
// that of the catalogue entry of its address.
class RowSources {
public:
    explicit RowSources(Context context)
        : m_context(context)
    {
    }

    // Gives nothing for a table without a query, for a row that is gone and for a source that is
    // null, such as a guide linked to no playlist.
    std::optional<qint64> of(const TableDescription &table, const SqlValue &rowId)
    {
        static const QHash<QString, QString> queries{
            {QStringLiteral("playlists"), QStringLiteral("SELECT id FROM playlists WHERE id = ?")},
            {QStringLiteral("channels"), QStringLiteral("SELECT playlist_id FROM channels WHERE id = ?")},
            {QStringLiteral("movies"), QStringLiteral("SELECT playlist_id FROM movies WHERE id = ?")},
            {QStringLiteral("episodes"), QStringLiteral("SELECT s.playlist_id FROM episodes e JOIN series s ON s.id = e.series_id WHERE e.id = ?")},
            {QStringLiteral("epg_sources"), QStringLiteral("SELECT linked_playlist_id FROM epg_sources WHERE id = ?")},
        };
        if (table.name() == u"downloads")
            return ofDownload(rowId);
        const auto query = queries.constFind(table.name());
        if (query == queries.cend())
            return std::nullopt;
        const std::optional<SqlRow> row = m_context.db.queryOne(*query, {rowId});
        return row && row->at(0).isInteger() ? std::optional<qint64>(row->at(0).integer()) : std::nullopt;
    }

private:
    // A download stores no source, so it is found through the catalogue entry with the same
    // address. Both sides are compared in the form without a login, which lets them match although
    // one of them may have been rewritten already. Each profile's map is read once and kept.
    std::optional<qint64> ofDownload(const SqlValue &rowId)
    {
        const std::optional<SqlRow> row = m_context.db.queryOne(QStringLiteral("SELECT profile_id, remote_url FROM downloads WHERE id = ?"), {rowId});
        if (!row)
            return std::nullopt;
        const qint64 profileId = row->at(0).integer();
        auto found = m_byProfile.find(profileId);
        if (found == m_byProfile.end()) {
            QHash<QString, qint64> sources;
            for (const char *query : {"SELECT stream_url, playlist_id FROM movies WHERE profile_id = ?",
                                      "SELECT e.stream_url, s.playlist_id FROM episodes e JOIN series s ON s.id = e.series_id WHERE e.profile_id = ?"})
                for (const SqlRow &entry : m_context.db.query(QLatin1String(query), {profileId}))
                    sources.insert(CredentialFreeAddress::of(entry.at(0).toText()), entry.at(1).integer());
            found = m_byProfile.emplace(profileId, std::move(sources)).first;
        }
        const auto source = found->second.constFind(CredentialFreeAddress::of(row->at(1).toText()));
        return source == found->second.cend() ? std::nullopt : std::optional<qint64>(*source);
    }

    Context m_context;
    std::map<qint64, QHash<QString, qint64>> m_byProfile;
};

// The former marks (of a user name at its source's host) in `address`, each given the mark of the login
// of the row's own source among those that shared it, else of the first.
QString withRenewedMarks(const QString &address, const QHash<QString, QList<StoredSourceLogin>> &byFormerMark,
                         const std::function<std::optional<qint64>()> &rowSource)
{
    static const QRegularExpression mark(QStringLiteral("~[0-9a-f]{16}"));
    // Marks are searched in the unchanged `address` and replaced in this copy, so a mark just put
    // in is not picked up as a former one.
    QString renewed = address;
    // The outer optional tells whether the source was asked for, the inner one whether the row has
    // one. The lookup costs queries, so it is made at most once for an address and only when a
    // mark is shared.
    std::optional<std::optional<qint64>> source;
    for (const QRegularExpressionMatch &found : mark.globalMatch(address)) {
        const auto logins = byFormerMark.constFind(found.captured());
        // A mark that belongs to no known login stays as it is.
        if (logins == byFormerMark.cend())
            continue;
        const StoredSourceLogin *chosen = &logins->constFirst();
        if (logins->size() > 1) {
            if (!source)
                source = rowSource();
            // If sources 3 and 7 shared the mark, a row of source 7 gets the mark of 7. A row
            // without a source compares as 0, matches neither, and keeps the first login of the
            // list.
            for (const StoredSourceLogin &login : *logins)
                if (login.sourceId == source->value_or(0))
                    chosen = &login;
        }
        renewed.replace(found.captured(), chosen->login.mark);
    }
    return renewed;
}

// Marks the stored addresses with the logins and empties the resolved-stream cache; the file is compacted
// once the upgrade ends when this or `changed` wrote anything. Gives the addresses marked.
qsizetype markAndForgetStreams(Context context, const std::vector<SourceLogin> &logins, qsizetype changed)
{
    // Has to come before the next line, which reads the logins through `SourceLogins::current()`,
    // and stays in scope until the function returns.
    const PublishedSourceLogins published(logins);
    const qsizetype marked = markAddresses(context, *SourceLogins::current());
    // The cache is emptied whether or not an address was marked, and the number of rows deleted
    // counts as a change.
    const qint64 cached = context.db.execute(QStringLiteral("DELETE FROM playback_stream_cache_entries"));
    // The flag is only ever set here, so a request made by an earlier step stays. With nothing
    // moved, nothing marked and 3 cached streams deleted, the sum is 3 and the file is compacted.
    if (changed + marked + cached > 0)
        context.compactAfterUpgrade = true;
    return marked;
}

} // namespace

namespace SourceLoginUpgrade {

std::vector<SourceLogin> run(Context context)
{
    // Logins move to the fields first, so that the read on the next line can find them there.
    // Without a key none move, yet the marking still runs with whatever logins that read gives.
    const qsizetype moved = moveListLogins(context);
    std::vector<SourceLogin> logins = StoredSourceLogins::readForUpgrade(context.db, context.cipher);
    const qsizetype marked = markAndForgetStreams(context, logins, moved);
    context.log(QStringLiteral("[OK] Source logins kept enciphered: %1 sources, %2 addresses").arg(moved).arg(marked));
    return logins;
}

std::vector<SourceLogin> renewMarks(Context context)
{
    // Former marks are computed with the key, so without it no address changes and the list is
    // empty.
    if (!context.cipher || !context.cipher->hasKey())
        return {};
    QHash<QString, QList<StoredSourceLogin>> byFormerMark;
    // Two sources with one user name on one host give the same former mark and end up in one list,
    // which is what `withRenewedMarks` has to tell apart. A login without a new mark is left out,
    // as there would be nothing to put in place of the old one.
    for (const StoredSourceLogin &stored : StoredSourceLogins::readBySource(context.db, context.cipher))
        if (!stored.login.mark.isEmpty())
            byFormerMark[context.cipher->formerAddressMark(stored.login.username, stored.login.host)].append(stored);
    RowSources sources(context);
    // The pattern merely narrows the rows to addresses with a tilde; the expression in
    // `withRenewedMarks` decides what is a mark. The row's source is passed as a function, so it
    // is looked up only when needed.
    const qsizetype renewed = rewriteAddresses(context, QStringLiteral("%~%"), [&](const TableDescription &table, const SqlValue &rowId, const QString &stored) {
        return withRenewedMarks(stored, byFormerMark, [&] { return sources.of(table, rowId); });
    });
    // What a lost key left in clear, learnt from the addresses of its source.
    std::vector<SourceLogin> logins = StoredSourceLogins::readForUpgrade(context.db, context.cipher);
    // Runs after the renewal and receives its count, so renewed marks alone are enough to have the
    // file compacted.
    const qsizetype marked = markAndForgetStreams(context, logins, renewed);
    context.log(QStringLiteral("[OK] Address marks name their whole login: %1 addresses renewed, %2 marked").arg(renewed).arg(marked));
    return logins;
}

} // namespace SourceLoginUpgrade
