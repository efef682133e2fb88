/*
 * Moves stored addresses from a source's old login to its new one by comparing two snapshots. The
 * constructor records the logins of the selected playlists, and apply() reads all logins again and
 * passes each changed pair to move(), which walks the schema catalogue for address columns. The
 * object must therefore be built before the playlist write and applied after it, while the
 * connection and cipher it refers to are still alive.
 */
#include "core/database/login_mark_renewal.h"

#include "core/database/schema/schema_catalog.h"
#include "core/database/stored_source_logins.h"
#include "core/utils/source_login_address.h"

#include <QSet>

LoginMarkRenewal::LoginMarkRenewal(SqliteConnection &db, const PlaylistCredentialCipher &cipher, const QString &where,
                                   const SqlParams &params)
    : m_db(db)
    , m_cipher(cipher)
{
    const QString condition = where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where;
    QSet<qint64> written;
    for (const SqlRow &row : m_db.query(QLatin1String("SELECT id FROM playlists") + condition, params))
        written.insert(row.at(0).integer());
    // Logins are read for all sources and then narrowed to the selected ids, so an unselected
    // source never enters m_before.
    const QHash<qint64, SourceLogin> logins = loginsBySource();
    for (auto login = logins.cbegin(); login != logins.cend(); ++login)
        if (written.contains(login.key()))
            m_before.insert(login.key(), login.value());
}

QHash<qint64, SourceLogin> LoginMarkRenewal::loginsBySource() const
{
    QHash<qint64, SourceLogin> logins;
    // A source without a mark is left out of both snapshots: there is no text to search for
    // before, or to put in place after.
    for (const StoredSourceLogin &stored : StoredSourceLogins::readBySource(m_db, &m_cipher))
        if (!stored.login.mark.isEmpty())
            logins.insert(stored.sourceId, stored.login);
    return logins;
}

void LoginMarkRenewal::apply()
{
    if (m_before.isEmpty())
        return;
    const QHash<qint64, SourceLogin> after = loginsBySource();
    // Marks are gathered from all sources, written or not. If sources 1 and 2 share mark A and
    // only source 1 moves to B, held is {A, B} and addresses with A stay.
    QSet<QString> held;
    for (const SourceLogin &login : after)
        held.insert(login.mark);
    for (auto before = m_before.cbegin(); before != m_before.cend(); ++before) {
        const auto renewed = after.constFind(before.key());
        // A source that was deleted or no longer has a mark is missing from the second snapshot,
        // and its addresses are left alone.
        if (renewed == after.cend() || renewed->mark == before->mark || held.contains(before->mark))
            continue;
        move(*before, *renewed);
    }
}

void LoginMarkRenewal::move(const SourceLogin &before, const SourceLogin &after)
{
    for (const TableDescription *table : SchemaCatalog::tables())
        for (const ColumnDescription &column : table->columns) {
            if (column.extras.converter != ColumnConverter::sourceAddress)
                continue;
            const QString name = quoteIdentifier(table->name());
            const QString address = quoteIdentifier(column.name());
            // A new password alone leaves the text around the mark as it is.
            if (after.username == before.username) {
                m_db.execute(QStringLiteral("UPDATE %1 SET %2 = replace(%2, ?1, ?2) WHERE instr(%2, ?1) > 0").arg(name, address),
                             {before.mark, after.mark});
                continue;
            }
            // With a new user name, swapping the mark is not enough, so each matching text is
            // rebuilt in code and written back by rowid.
            const SqlRows rows = m_db.query(QStringLiteral("SELECT rowid, %2 FROM %1 WHERE instr(%2, ?)").arg(name, address), {before.mark});
            for (const SqlRow &row : rows)
                m_db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(name, address),
                             {SourceLoginAddress::withLoginMoved(row.at(1).toText(), before.mark, after.username, after.mark), row.at(0)});
        }
}
