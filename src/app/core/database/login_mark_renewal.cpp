#include "core/database/login_mark_renewal.h"

#include "core/database/schema/schema_catalog.h"
#include "core/database/stored_source_logins.h"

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
    const QHash<qint64, QString> marks = marksBySource();
    for (auto mark = marks.cbegin(); mark != marks.cend(); ++mark)
        if (written.contains(mark.key()))
            m_before.insert(mark.key(), mark.value());
}

QHash<qint64, QString> LoginMarkRenewal::marksBySource() const
{
    QHash<qint64, QString> marks;
    for (const StoredSourceLogin &stored : StoredSourceLogins::readBySource(m_db, &m_cipher))
        if (!stored.login.mark.isEmpty())
            marks.insert(stored.sourceId, stored.login.mark);
    return marks;
}

void LoginMarkRenewal::apply()
{
    if (m_before.isEmpty())
        return;
    const QHash<qint64, QString> after = marksBySource();
    const QList<QString> held = after.values();
    for (auto before = m_before.cbegin(); before != m_before.cend(); ++before) {
        const QString renewed = after.value(before.key());
        if (renewed.isEmpty() || renewed == before.value() || held.contains(before.value()))
            continue;
        for (const TableDescription *table : SchemaCatalog::tables())
            for (const ColumnDescription &column : table->columns)
                if (column.extras.converter == ColumnConverter::sourceAddress)
                    m_db.execute(QStringLiteral("UPDATE %1 SET %2 = replace(%2, ?1, ?2) WHERE instr(%2, ?1) > 0")
                                     .arg(quoteIdentifier(table->name()), quoteIdentifier(column.name())),
                                 {before.value(), renewed});
    }
}
