#include "core/database/schema/source_login_upgrade.h"

#include "core/database/schema/fts_schema.h"
#include "core/database/schema/schema_catalog.h"
#include "core/database/stored_source_logins.h"
#include "core/security/playlist_credential_cipher.h"
#include "shared/utils/credential_free_address.h"
#include "shared/utils/source_list_login.h"
#include "shared/utils/source_login_address.h"

#include <QHash>

#include <map>

namespace {

using Context = const MigrationContext &;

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
    if (!context.cipher || !context.cipher->hasKey())
        return 0;
    qsizetype moved = 0;
    for (const SqlRow &row : context.db.query(QStringLiteral(
             "SELECT id, url FROM playlists WHERE UPPER(type) = 'M3U' AND (username IS NULL OR username = '' OR password IS NULL)"))) {
        const std::optional<SourceLogin> login = SourceListLogin::learn(row.at(1).toText(), {}, entryAddresses(context, row.at(0)));
        if (!login)
            continue;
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

    std::optional<QString> find(qint64 profileId, const QString &address)
    {
        auto found = m_byProfile.find(profileId);
        if (found == m_byProfile.end()) {
            QHash<QString, QString> addresses;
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
    if (CredentialFreeAddress::of(address, logins) != address)
        return address;
    const std::optional<SqlRow> row = context.db.queryOne(QStringLiteral("SELECT profile_id FROM downloads WHERE id = ?"), {rowId});
    if (row)
        if (const std::optional<QString> stored = catalogue.find(row->at(0).integer(), address))
            return *stored;
    return SourceLoginAddress::withLostLogin(address, logins);
}

qsizetype markColumn(Context context, const TableDescription &table, const ColumnDescription &column, const SourceLoginSet &logins,
                     CatalogueAddresses &catalogue)
{
    const QString name = quoteIdentifier(column.name());
    qsizetype marked = 0;
    for (const SqlRow &row : context.db.query(
             QStringLiteral("SELECT id, %1 FROM %2 WHERE %1 LIKE '%://%'").arg(name, quoteIdentifier(table.name())))) {
        const QString stored = row.at(1).toText();
        QString address = SourceLoginAddress::withoutLogins(stored, logins);
        if (address == stored && table.name() == u"downloads")
            address = lostLoginBack(context, catalogue, row.at(0), stored, logins);
        if (address == stored)
            continue;
        context.db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(quoteIdentifier(table.name()), name),
                           {address, row.at(0)});
        ++marked;
    }
    return marked;
}

// The addresses are no words of the full-text indexes: their update triggers rest while they change.
qsizetype markTable(Context context, const TableDescription &table, const SourceLoginSet &logins, CatalogueAddresses &catalogue)
{
    const FtsIndex *index = FtsSchema::forContentTable(table.name());
    const std::optional<QString> trigger =
        index ? context.storedSql(QStringLiteral("trigger"), index->triggerNames().at(2)) : std::nullopt;
    if (trigger)
        context.db.execute(QStringLiteral("DROP TRIGGER %1").arg(index->triggerNames().at(2)));
    qsizetype marked = 0;
    const QStringList stored = context.columnsOf(table.name());
    for (const ColumnDescription &column : table.columns)
        if (column.extras.converter == ColumnConverter::sourceAddress && stored.contains(column.name()))
            marked += markColumn(context, table, column, logins, catalogue);
    if (trigger)
        context.db.execute(*trigger);
    return marked;
}

} // namespace

namespace SourceLoginUpgrade {

void run(Context context)
{
    const qsizetype moved = moveListLogins(context);
    const PublishedSourceLogins published(StoredSourceLogins::read(context.db, context.cipher));
    const std::shared_ptr<const SourceLoginSet> logins = SourceLogins::current();
    CatalogueAddresses catalogue(context);
    qsizetype marked = 0;
    // The playlists first: the catalogue finds the downloads' addresses once its own are marked.
    for (const char *name : {"playlists", "channels", "movies", "episodes", "epg_sources", "downloads"}) {
        const TableDescription *table = SchemaCatalog::table(QLatin1String(name));
        if (table && context.tableExists(table->name()))
            marked += markTable(context, *table, *logins, catalogue);
    }
    const qint64 cached = context.db.execute(QStringLiteral("DELETE FROM playback_stream_cache_entries"));
    if (moved + marked + cached > 0)
        context.compactAfterUpgrade = true;
    context.log(QStringLiteral("[OK] Source logins kept enciphered: %1 sources, %2 addresses").arg(moved).arg(marked));
}

} // namespace SourceLoginUpgrade
